#pragma once

#include <QLineEdit>

class FileDialogSpec;

// An edit for a folder path with a browse button at its right end that asks
// for the folder in a folder dialog titled with the dialog text.
class DirectoryEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit DirectoryEdit(QWidget* parent = nullptr);

    QString dialogText() const;
    void setDialogText(const QString& text);

    // Asks for a folder, starting at the current text; a chosen folder becomes the text.
    void browse();

private:
    FileDialogSpec* m_dialog;
};
