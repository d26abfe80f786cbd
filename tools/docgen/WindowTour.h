#pragma once

#include "DesktopStandIns.h"
#include "ExampleJob.h"
#include "core/app/ProgramState.h"
#include "gui/main/ImageModule.h"

#include <QImage>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

class QWidget;
class TfTranslate;

// The windows did not do what the example expects of them.
class TourFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Takes the quick-start documents' pictures from the program's own windows:
// in a program folder of its own, in one interface language and the light
// skin, it runs the example job from the job list through the wizard to the
// compare window, shows each window without waiting on it and grabs it.
class WindowTour
{
public:
    // `resourceFolder` holds the delivered Data/the_zov.ini and Lang/.
    WindowTour(const QString& resourceFolder, const QString& languageCode);

    // The pictures by name: main-window, wizard-step1, wizard-step2,
    // wizard-step3, compare and wizard-service (step 2 with a translation
    // service). Throws TourFailure when a window went astray.
    QMap<QString, QImage> takePictures();

private:
    void prepareProgramFolder(const QString& resourceFolder, const QString& languageCode);
    TrcTrans runWizard(const QList<TrcTrans>& jobs);
    void showServiceRoute(const QList<TrcTrans>& jobs);
    void fillStep1(TfTranslate& wizard, const QString& translatorName);
    void translateBlocks(TfTranslate& wizard);
    void showResult(TfTranslate& wizard, const QString& sourceFile, const QString& destinationFile);
    void grab(const QString& name, QWidget& window);
    void expectNoBox(const char* when);

    QTemporaryDir m_programFolder;
    QTemporaryDir m_jobFolder;
    TdmImg24Icons m_images;
    RecordedMessageBoxes m_boxes;
    RecordedShell m_shell;
    ExampleClipboard m_clipboard;
    std::unique_ptr<ProgramState> m_state;
    std::unique_ptr<ExampleJob> m_example;
    QMap<QString, QImage> m_pictures;
};
