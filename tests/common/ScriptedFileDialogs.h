#pragma once

#include "gui/widgets/FileDialogSpec.h"

#include <QList>
#include <QQueue>

// Answers file dialogs without a human: records every dialog shown (kind,
// title, filter, start path) and returns the queued paths in order, or an
// empty path (cancelled) when none is queued. Installs itself for its lifetime.
class ScriptedFileDialogs : public FileDialogRunner
{
public:
    struct Shown
    {
        FileDialogSpec::Mode mode;
        QString title;
        QString filter;
        QString startPath;
    };

    ScriptedFileDialogs() { setFileDialogRunner(this); }
    ~ScriptedFileDialogs() override { setFileDialogRunner(nullptr); }

    void setNextAnswer(const QString& path) { m_answers.enqueue(path); }

    QString run(const FileDialogSpec& dialog, QWidget*, const QString& startPath) override
    {
        shown.append({dialog.mode(), dialog.title(), dialog.filter(), startPath});
        return m_answers.isEmpty() ? QString() : m_answers.dequeue();
    }

    QList<Shown> shown;

private:
    QQueue<QString> m_answers;
};
