/*
 * Gives a line edit a trailing folder icon that runs a folder dialog owned by the edit. The
 * dialog's title is the dialog text. A chosen folder replaces the text, in native separators.
 */
#include "gui/widgets/DirectoryEdit.h"

#include "gui/widgets/FileDialogSpec.h"

#include <QAction>
#include <QDir>
#include <QStyle>

DirectoryEdit::DirectoryEdit(QWidget* parent)
    : QLineEdit(parent)
    , m_dialog(new FileDialogSpec(FileDialogSpec::Mode::Folder, this))
{
    QAction* browseAction = addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    connect(browseAction, &QAction::triggered, this, &DirectoryEdit::browse);
}

QString DirectoryEdit::dialogText() const
{
    return m_dialog->title();
}

void DirectoryEdit::setDialogText(const QString& text)
{
    m_dialog->setTitle(text);
}

void DirectoryEdit::browse()
{
    const QString folder = m_dialog->run(this, text());
    // A cancelled dialog returns an empty text, and the typed path stays as it was.
    if (!folder.isEmpty())
        setText(QDir::toNativeSeparators(folder));
}
