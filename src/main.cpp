#include "gui/main/ImageModule.h"
#include "gui/main/MainWindow.h"
#include "core/lang/Messages.h"
#include "gui/wizard/TranslateWizard.h"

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
