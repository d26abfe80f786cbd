/*
 * Runs a described dialog either through the Qt static file dialogs or through a runner installed
 * with setFileDialogRunner. An installed runner replaces the Qt dialogs for every spec until it is
 * set back to null.
 */
#include "gui/widgets/FileDialogSpec.h"

#include <QFileDialog>

namespace {

class QtFileDialogRunner : public FileDialogRunner
{
public:
    QString run(const FileDialogSpec& dialog, QWidget* parent, const QString& startPath) override
    {
        switch (dialog.mode()) {
        case FileDialogSpec::Mode::OpenFile:
            return QFileDialog::getOpenFileName(parent, dialog.title(), startPath, dialog.filter());
        case FileDialogSpec::Mode::SaveFile:
            return QFileDialog::getSaveFileName(parent, dialog.title(), startPath, dialog.filter());
        case FileDialogSpec::Mode::Folder:
            break;
        }
        // Folder mode falls through to the existing-directory dialog, which takes no name filter.
        return QFileDialog::getExistingDirectory(parent, dialog.title(), startPath);
    }
};

// Only pointed to, never deleted here, so the caller keeps an installed runner alive while it is
// set.
FileDialogRunner* g_runner = nullptr;

} // namespace

FileDialogSpec::FileDialogSpec(Mode mode, QObject* parent)
    : QObject(parent)
    , m_mode(mode)
{
}

QString FileDialogSpec::run(QWidget* parent, const QString& startPath) const
{
    static QtFileDialogRunner qtDialogs;
    // An installed runner takes precedence; the function-local Qt runner is built on the first
    // call.
    return (g_runner ? *g_runner : static_cast<FileDialogRunner&>(qtDialogs)).run(*this, parent, startPath);
}

void setFileDialogRunner(FileDialogRunner* runner)
{
    g_runner = runner;
}
