#include "LocalisedWindows.h"

#include "gui/main/MainWindow.h"
#include "gui/compare/CompareWindow.h"
#include "gui/wizard/TranslateWizard.h"

const QList<LocalisedWindow>& localisedWindows()
{
    static const QList<LocalisedWindow> windows = {
        {QStringLiteral("fMainZOV"),
         [](TfMainZOV& mainWindow) -> QWidget* {
             mainWindow.FormActivate(); // its first activation localises it
             return &mainWindow;
         }},
        {QStringLiteral("fCompare"),
         [](TfMainZOV& mainWindow) -> QWidget* {
             // Both panes show the language file itself, which can always be read.
             mainWindow.rcTrans.sLangFileSrc = mainWindow.sLangFile;
             mainWindow.rcTrans.sLangFileDest = mainWindow.sLangFile;
             auto* window = new TfCompare(mainWindow, &mainWindow);
             window->FormActivate(); // its first activation localises it
             return window;
         }},
        {QStringLiteral("fTranslate"),
         [](TfMainZOV& mainWindow) -> QWidget* {
             auto* window = new TfTranslate(mainWindow, &mainWindow);
             window->FormActivate(); // its first activation localises it
             return window;
         }},
    };
    return windows;
}
