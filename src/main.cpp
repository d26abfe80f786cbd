#include "core/app/ProgramState.h"
#include "core/lang/Messages.h"
#include "gui/about/ProgramPicture.h"
#include "gui/lang/QtTranslations.h"
#include "gui/main/ImageModule.h"
#include "gui/main/MainWindow.h"
#include "gui/wizard/TranslateWizard.h"

#include <QApplication>
#include <QIcon>
#include <QStandardPaths>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zovanta"));
    setApplicationTitle(QStringLiteral("Zovanta"));

    TdmImg24Icons images;
    dmImg24Icons = &images;

    // Installed read-only, the settings, the job file and Temp/ go to the user's data folder.
    ProgramState state(QCoreApplication::applicationDirPath(),
                       QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    QApplication::setWindowIcon(QIcon(programPicturePath(state.sPath)));
    // The desktop entry the installed package adds, for desktops that match windows to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("zovanta"));
    TfMainZOV mainWindow(state); // reads the settings, the interface language among them
    installQtTranslations(state.sLang); // and again at every change of language, by the main window
    mainWindow.runWizard = [&state, &mainWindow](bool isNew, const TrcTrans& job, const QList<TrcTrans>& jobs) {
        return runTranslateWizard(state, &mainWindow, isNew, job, jobs);
    };
    mainWindow.show();
    return application.exec();
}
