#pragma once

#include <QObject>
#include <QString>

class QWidget;

// A file or folder dialog as a window describes it: kind, title and name
// filter. The window keeps one per dialog (the localisation sets its title)
// and runs it when the user asks to browse.
class FileDialogSpec : public QObject
{
    Q_OBJECT

public:
    enum class Mode { OpenFile, SaveFile, Folder };

    explicit FileDialogSpec(Mode mode, QObject* parent = nullptr);

    Mode mode() const { return m_mode; }
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    // Qt name filters separated by ";;", e.g. "Language files (*.lng *.ini);;All files (*)".
    QString filter() const { return m_filter; }
    void setFilter(const QString& filter) { m_filter = filter; }

    // Shows the dialog modally over `parent`, starting at `startPath`;
    // returns the chosen path, or an empty text when the user cancelled.
    QString run(QWidget* parent, const QString& startPath = QString()) const;

private:
    Mode m_mode;
    QString m_title;
    QString m_filter;
};

// Runs file dialogs; tests replace it so that no dialog waits for a human.
class FileDialogRunner
{
public:
    virtual ~FileDialogRunner() = default;
    virtual QString run(const FileDialogSpec& dialog, QWidget* parent, const QString& startPath) = 0;
};

void setFileDialogRunner(FileDialogRunner* runner); // nullptr restores the real dialogs
