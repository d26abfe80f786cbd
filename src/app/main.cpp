/*
 * Starts the Qt application under the name Zovanta, installs the shared icon module and main
 * window through global pointers, connects the translation wizard to runWizard, then runs the
 * event loop.
 */
#include "app/ImageModule.h"
#include "app/MainWindow.h"
#include "lang/Messages.h"
#include "translate/TranslateWizard.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zovanta"));
    setApplicationTitle(QStringLiteral("Zovanta"));

    TdmImg24Icons images;
    dmImg24Icons = &images;

    TfMainZOV mainWindow;
    fMainZOV = &mainWindow;
    mainWindow.runWizard = [&mainWindow](bool isNew) { runTranslateWizard(mainWindow, isNew); };
    mainWindow.show();
    return application.exec();
}
