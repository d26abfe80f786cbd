#include "LocalisedWindows.h"

#include "core/app/ProgramState.h"
#include "gui/about/AboutZOV.h"
#include "gui/compare/CompareWindow.h"
#include "gui/main/MainWindow.h"
#include "gui/options/OptionsDialog.h"
#include "gui/skins/SkinChooser.h"
#include "gui/update/DownloadWindow.h"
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
             const QString languageFile = mainWindow.state().sLangFile;
             auto* window = new TfCompare(mainWindow.state(), languageFile, languageFile, &mainWindow);
             window->FormActivate(); // its first activation localises it
             return window;
         }},
        {QStringLiteral("fTranslate"),
         [](TfMainZOV& mainWindow) -> QWidget* {
             auto* window = new TfTranslate(mainWindow.state(), &mainWindow);
             window->FormActivate(); // its first activation localises it
             return window;
         }},
        {QStringLiteral("fAboutZOV"),
         [](TfMainZOV& mainWindow) -> QWidget* {
             return new TfAboutZOV(mainWindow.state(), &mainWindow); // it localises itself when created
         }},
        {QStringLiteral("fDownload"),
         [](TfMainZOV& mainWindow) -> QWidget* {
             auto* window = new TfDownload(mainWindow.state(), nullptr, &mainWindow);
             window->sProggi = QStringLiteral("THE_ZOV");
             window->sLangFile = mainWindow.state().sLangFile;
             window->FormActivate(); // its first activation localises it
             return window;
         }},
        {QStringLiteral("fOpt"),
         [](TfMainZOV& mainWindow) -> QWidget* {
             // Its creation localises it; the first activation fills in the skin and mail state.
             auto* window = new TfOpt(mainWindow.state(), *mainWindow.sSkinManager1,
                                      [](QString*) { return true; }, &mainWindow);
             window->FormActivate();
             return window;
         }},
        {QStringLiteral("fSkinSelect"),
         [](TfMainZOV& mainWindow) -> QWidget* {
             return new TfSkinSelect(*mainWindow.sSkinManager1, mainWindow.state().sLangFile, &mainWindow);
         }},
    };
    return windows;
}
