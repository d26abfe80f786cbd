// The wizard's construction: its actions, dialogs, pages and button bar.

#include "gui/wizard/TranslateWizard.h"

#include "core/app/ProgramState.h"
#include "core/text/LineEncoding.h"
#include "gui/compare/CompareWindow.h"
#include "gui/widgets/ActivationWatch.h"
#include "gui/widgets/BoundLabel.h"
#include "gui/widgets/FileDialogSpec.h"
#include "gui/widgets/ListEscape.h"
#include "gui/widgets/WindowActions.h"
#include "gui/widgets/WindowPlacement.h"
#include "gui/update/NetworkModule.h"
#include "gui/wizard/BrowserHandOver.h"
#include "gui/wizard/ReuseOffer.h"
#include "gui/wizard/ServiceHandOver.h"
#include "gui/wizard/UpperCaseValidator.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>
#include <limits>

namespace {

// Creates a named combo box. Editable boxes get NoInsert, because Qt's default would add whatever
// the user types and confirms with Enter as a new list entry.
QComboBox* makeComboBox(QWidget* parent, const char* name, bool editable)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(editable);
    if (editable)
        box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

// Creates an empty line edit that carries the given object name.
QLineEdit* makeEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// Adds a form row whose label is the input's attached caption label.
void addLabelledRow(QFormLayout* form, QWidget* input, const QString& caption, QWidget* field = nullptr)
{
    // The label gets the input's parent, so it lives in the same group as the input. setBoundLabel
    // ties it to the input; alignLabelColumns later finds it again through boundLabel. When
    // `field` is given, as for the path with its browse button, the row shows `field`, but the
    // caption stays bound to the input itself.
    auto* label = new QLabel(caption, input->parentWidget());
    setBoundLabel(input, label);
    form->addRow(label, field ? field : input);
}

// Notes start hidden and show only when their text is set and made visible. PlainText keeps
// characters such as '<' in file names from being read as rich text. Word wrap lets long paths
// break inside the page's fixed width.
QLabel* makeNote(QWidget* page, const char* name)
{
    auto* note = new QLabel(page);
    note->setObjectName(QLatin1String(name));
    note->setWordWrap(true);
    note->setTextFormat(Qt::PlainText);
    note->setVisible(false);
    return note;
}

// The buttons side by side at the left of a row, hidden until their route shows them.
QHBoxLayout* hiddenButtonRow(std::initializer_list<QPushButton*> buttons)
{
    // The row has no parent; the caller's addLayout takes it over. The trailing stretch pushes the
    // buttons to the left. All of them start hidden, because only the active hand-over route shows
    // its own buttons.
    auto* row = new QHBoxLayout;
    for (QPushButton* button : buttons) {
        button->setVisible(false);
        row->addWidget(button);
    }
    row->addStretch();
    return row;
}

} // namespace

// The order of construction matters. The actions come first because the browse and bar buttons
// take them as their default actions. The pages and button bar come next because both hand-over
// routes receive pointers to their widgets and would get null pointers if built earlier.
// FormCreate runs only once every control exists.
TfTranslate::TfTranslate(ProgramState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("fTranslate"));
    setWindowTitle(QStringLiteral("Zovanta - Translate"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSize(10);
    setFont(verdana);
    // The lambda reads the separator, the not-to-translate start text, the empty-row count,
    // newLines and translatorProblems when it is called, not when it is built. The compare window
    // therefore sees the values as they stand at the finish.
    runCompare = [this](const QString& sourceFile, const QString& destinationFile) {
        const CompareCheck check{scbTrenner->currentText(), sedtNotTranslateBeginDest->text(),
                                 sspnedtEmptyRowsDest->value()};
        runCompareWindow(m_state, sourceFile, destinationFile, this, newLines, check, translatorProblems);
    };
    // Builds the network transfers for the service route from the program path in m_state.
    createTransfer = [this](QObject* parent) { return createNetworkTransfer(m_state.sPath, parent); };

    actNext = createWindowAction(this, "actNext", QStringLiteral("_Weiter"), 4, QKeySequence(),
                                 &TfTranslate::actNextExecute);
    actPrior = createWindowAction(this, "actPrior", QStringLiteral("_Zurück"), 3, QKeySequence(),
                                  &TfTranslate::actPriorExecute);
    // Cancel is bound to Escape, so Esc goes through actCancelExecute like the Cancel button.
    actCancel = createWindowAction(this, "actCancel", QStringLiteral("_Abbrechen"), 2,
                                   QKeySequence(Qt::Key_Escape), &TfTranslate::actCancelExecute);
    actPath = createWindowAction(this, "actPath", QStringLiteral("..."), -1, QKeySequence(),
                                 &TfTranslate::actPathExecute);
    actPathDest = createWindowAction(this, "actPathDest", QStringLiteral("..."), -1, QKeySequence(),
                                     &TfTranslate::actPathDestExecute);
    // The browser route runs these two.
    actOpenTranslator = createNamedAction(this, "actOpenTranslator", QStringLiteral("_Übersetzer öffnen"), -1);
    actTakeBlock = createNamedAction(this, "actTakeBlock", QStringLiteral("_Übersetzung übernehmen"), -1);
    // The service route runs these two.
    actTranslateNow = createNamedAction(this, "actTranslateNow", QStringLiteral("_Jetzt übersetzen"), -1);
    actCancelService = createNamedAction(this, "actCancelService", QStringLiteral("_Übersetzung abbrechen"), -1);
    // Buttons drop a trailing "..." from an action's text, so the browse buttons keep it as icon text.
    actPath->setIconText(QStringLiteral("..."));
    actPathDest->setIconText(QStringLiteral("..."));
    // The wizard opens on step 1, where there is no step to go back to. Next stays off until the
    // step-1 fields allow moving on, and slblNextHint says why it is off.
    actNext->setEnabled(false);
    actPrior->setEnabled(false);

    sOpenDialog1 = new FileDialogSpec(FileDialogSpec::Mode::OpenFile, this);
    sOpenDialog1->setObjectName(QStringLiteral("sOpenDialog1"));
    // Two filter choices, with all files listed first; the second limits the list to .lng files.
    sOpenDialog1->setFilter(QStringLiteral("All Files (*);;LNG-Files (*.lng)"));
    sSaveDialog1 = new FileDialogSpec(FileDialogSpec::Mode::SaveFile, this);
    sSaveDialog1->setObjectName(QStringLiteral("sSaveDialog1"));

    createPages();
    createButtonBar();
    setTabOrder();
    // expandedTo takes the larger value in each dimension. A size hint of 600x520, for example,
    // gives a fixed 633x520, so the window never gets smaller than 633x493.
    setFixedSize(sizeHint().expandedTo(QSize(633, 493)));
    // The browser route gets the step-2 and step-3 controls it shows, hides and drives, so it has
    // to be built after createPages and createButtonBar.
    m_browserRoute = new BrowserHandOver({slblNote2, slblBlock, actOpenTranslator, actTakeBlock, sbbtnOpenTranslator,
                                          sbbtnTakeBlock, slblNotes3, slblBlocks3},
                                         m_state, this);
    // The route receives keyRow, the parent of the key field, so hiding it hides the caption
    // together with the field.
    m_serviceRoute = new ServiceHandOver({slblService2, sedtApiKey->parentWidget(), sedtApiKey, slblApiKeyStore,
                                          actTranslateNow, actCancelService, sbbtnTranslateNow, sbbtnCancelService,
                                          sprbService, slblServiceProgress, slblService3},
                                         m_state, [this](QObject* parent) { return createTransfer(parent); }, this);
    // The browser route is the one in use at the start, until another translator is chosen.
    setHandOver(m_browserRoute);
    closeListsAloneOnEscape(this);
    FormCreate();
    watchActivation(this, [this] { FormActivate(); });
    // The place is read as the window is shown, so that it appears where it
    // was closed; the wizard keeps the fixed size its content needs.
    restoreWindowBoundsWhenShown(this, [this] { return storedBounds(); }, false);
}

void TfTranslate::createSourceGroup()
{
    // The group is parented to the step-1 page, so createPages must create stbsStep1 before this
    // runs.
    sgbSource = new QGroupBox(QStringLiteral("_Quelle"), stbsStep1);
    sgbSource->setObjectName(QStringLiteral("sgbSource"));
    auto* form = new QFormLayout(sgbSource);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    scbProgname = makeComboBox(sgbSource, "scbProgname", true);
    sedtRelease = makeEdit(sgbSource, "sedtRelease");
    scbTrenner = makeComboBox(sgbSource, "scbTrenner", true);
    scbLang = makeComboBox(sgbSource, "scbLang", true);
    scbLang->setValidator(new UpperCaseValidator(scbLang));
    sedtPath = makeEdit(sgbSource, "sedtPath");
    sbbtnPath = new QToolButton(sgbSource);
    sbbtnPath->setObjectName(QStringLiteral("sbbtnPath"));
    sbbtnPath->setDefaultAction(actPath);
    // Not editable, so the encoding can only be one of the listed entries.
    scbEncoding = makeComboBox(sgbSource, "scbEncoding", false);
    scbEncoding->addItems(encodingItemTexts());

    // A container puts the path edit and its browse button in one form row. Zero margins keep the
    // edit aligned with the fields above and below it.
    auto* pathField = new QWidget(sgbSource);
    auto* pathRow = new QHBoxLayout(pathField);
    pathRow->setContentsMargins(0, 0, 0, 0);
    pathRow->addWidget(sedtPath);
    pathRow->addWidget(sbbtnPath);

    addLabelledRow(form, scbProgname, QStringLiteral("_Programm-Name:"));
    addLabelledRow(form, sedtRelease, QStringLiteral("_Release:"));
    addLabelledRow(form, scbTrenner, QStringLiteral("_Trennzeichen:"));
    addLabelledRow(form, scbLang, QStringLiteral("_Sprache:"));
    // The caption is bound to sedtPath, not to its container, so alignLabelColumns finds it
    // through the edit.
    addLabelledRow(form, sedtPath, QStringLiteral("_Pfad:"), pathField);
    addLabelledRow(form, scbEncoding, QStringLiteral("_Kodierung:"));
}

void TfTranslate::createDestinationGroup()
{
    sgbDest = new QGroupBox(QStringLiteral("_Ziel"), stbsStep1);
    sgbDest->setObjectName(QStringLiteral("sgbDest"));
    auto* form = new QFormLayout(sgbDest);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    scbLangDest = makeComboBox(sgbDest, "scbLangDest", true);
    scbLangDest->setValidator(new UpperCaseValidator(scbLangDest));
    sedtPathDest = makeEdit(sgbDest, "sedtPathDest");
    sbbtnPathDest = new QToolButton(sgbDest);
    sbbtnPathDest->setObjectName(QStringLiteral("sbbtnPathDest"));
    sbbtnPathDest->setDefaultAction(actPathDest);
    sspnedtEmptyRowsDest = new QSpinBox(sgbDest);
    sspnedtEmptyRowsDest->setObjectName(QStringLiteral("sspnedtEmptyRowsDest"));
    // Without this range QSpinBox would stop at 99; this lets any non-negative number of leading
    // rows be skipped.
    sspnedtEmptyRowsDest->setRange(0, std::numeric_limits<int>::max());
    sspnedtEmptyRowsDest->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sspnedtEmptyRowsDest->setToolTip(QStringLiteral("_Anzahl der ersten, nicht zu übersetzenden Zeilen"));
    sedtNotTranslateBeginDest = makeEdit(sgbDest, "sedtNotTranslateBeginDest");
    scbLineBreaks = makeComboBox(sgbDest, "scbLineBreaks", false);
    // The order sets the indexes: 0 is CR LF and 1 keeps the line breaks of the source.
    scbLineBreaks->addItems({QStringLiteral("CR LF"), QStringLiteral("_wie die Quelle")});

    auto* pathField = new QWidget(sgbDest);
    auto* pathRow = new QHBoxLayout(pathField);
    pathRow->setContentsMargins(0, 0, 0, 0);
    pathRow->addWidget(sedtPathDest);
    pathRow->addWidget(sbbtnPathDest);

    addLabelledRow(form, scbLangDest, QStringLiteral("_Sprache"));
    addLabelledRow(form, sedtPathDest, QStringLiteral("_Pfad:"), pathField);
    addLabelledRow(form, sspnedtEmptyRowsDest, QStringLiteral("_Nicht zu übersetzende Zeilen:"));
    addLabelledRow(form, sedtNotTranslateBeginDest, QStringLiteral("_Start = Zeile nicht übersetzen:"));
    addLabelledRow(form, scbLineBreaks, QStringLiteral("_Zeilenumbrüche:"));
}

void TfTranslate::createPages()
{
    // The three pages are tabs of one widget. Each page's content is built before its tab is
    // added.
    spcTranslate = new QTabWidget(this);
    spcTranslate->setObjectName(QStringLiteral("spcTranslate"));
    stbsStep1 = new QWidget(spcTranslate);
    stbsStep1->setObjectName(QStringLiteral("stbsStep1"));
    stbsStep2 = new QWidget(spcTranslate);
    stbsStep2->setObjectName(QStringLiteral("stbsStep2"));
    stbsStep3 = new QWidget(spcTranslate);
    stbsStep3->setObjectName(QStringLiteral("stbsStep3"));
    createStep1Page();
    createStep2Page();
    createStep3Page();
    // The tabs have empty captions.
    spcTranslate->addTab(stbsStep1, QString());
    spcTranslate->addTab(stbsStep2, QString());
    spcTranslate->addTab(stbsStep3, QString());
}

void TfTranslate::createStep1Page()
{
    createSourceGroup();
    createDestinationGroup();
    slblNextHint = new QLabel(stbsStep1);
    slblNextHint->setObjectName(QStringLiteral("slblNextHint"));
    slblNextHint->setWordWrap(true);
    slblNextHint->setTextFormat(Qt::PlainText);
    spnReuse = new ReuseOffer(stbsStep1);
    auto* step1 = new QVBoxLayout(stbsStep1);
    step1->addWidget(sgbSource);
    step1->addWidget(sgbDest);
    step1->addWidget(spnReuse);
    step1->addWidget(slblNextHint);
    step1->addStretch();
}

void TfTranslate::createStep2Page()
{
    slblNote2 = new QLabel(stbsStep2);
    slblNote2->setObjectName(QStringLiteral("slblNote2"));
    // The text is plain text, so the << >> around the file name stay literal. The \r\n puts the
    // name on its own line.
    slblNote2->setText(QStringLiteral(
        "_Schritt 2: Klicken Sie auf \"Weiter\". Es öffnet sich der Browser mit Google Translate. "
        "Wählen Sie im Browser \"Dokumente\" aus und den folgenden Dateinamen und klicken Sie auf "
        "\"Übersetzen\":\r\n<<Filename>>"));
    slblNote2->setWordWrap(true);
    slblNote2->setTextFormat(Qt::PlainText);
    // Selectable by mouse, so the user can copy the file name from the note.
    slblNote2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    slblReuse2 = makeNote(stbsStep2, "slblReuse2");
    slblBackup2 = makeNote(stbsStep2, "slblBackup2");
    slblBackup2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    scbTranslator = makeComboBox(stbsStep2, "scbTranslator", false);
    // This form has no parent until the page layout adds it. Keeping it separate gives the
    // translator row a caption column of its own.
    auto* translatorForm = new QFormLayout;
    translatorForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    addLabelledRow(translatorForm, scbTranslator, QStringLiteral("_Übersetzer:"));
    slblBlock = makeNote(stbsStep2, "slblBlock");
    // Selectable by mouse, so the user can copy the block details.
    slblBlock->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sbbtnOpenTranslator = createActionPushButton(stbsStep2, "sbbtnOpenTranslator", actOpenTranslator);
    sbbtnTakeBlock = createActionPushButton(stbsStep2, "sbbtnTakeBlock", actTakeBlock);
    auto* step2 = new QVBoxLayout(stbsStep2);
    step2->addLayout(translatorForm);
    step2->addWidget(slblReuse2);
    step2->addWidget(slblBackup2);
    step2->addWidget(slblNote2);
    step2->addWidget(slblBlock);
    step2->addLayout(hiddenButtonRow({sbbtnOpenTranslator, sbbtnTakeBlock}));
    // The service controls join the same layout below the browser controls and before the closing
    // stretch. Both sets start hidden, and the active route shows its own.
    createServiceControls(step2);
    step2->addStretch();
}

void TfTranslate::createServiceControls(QVBoxLayout* step2)
{
    slblService2 = makeNote(stbsStep2, "slblService2");
    // The key's caption hides and shows with its field.
    auto* keyRow = new QWidget(stbsStep2);
    keyRow->setVisible(false);
    auto* keyLayout = new QHBoxLayout(keyRow);
    keyLayout->setContentsMargins(0, 0, 0, 0);
    sedtApiKey = makeEdit(keyRow, "sedtApiKey");
    // Password echo shows the service key as dots.
    sedtApiKey->setEchoMode(QLineEdit::Password);
    auto* keyLabel = new QLabel(QStringLiteral("_Schlüssel:"), keyRow);
    setBoundLabel(sedtApiKey, keyLabel);
    keyLayout->addWidget(keyLabel);
    // Stretch factor 1 gives the key field all the width its caption leaves free.
    keyLayout->addWidget(sedtApiKey, 1);
    slblApiKeyStore = makeNote(stbsStep2, "slblApiKeyStore");
    sbbtnTranslateNow = createActionPushButton(stbsStep2, "sbbtnTranslateNow", actTranslateNow);
    sbbtnCancelService = createActionPushButton(stbsStep2, "sbbtnCancelService", actCancelService);
    sprbService = new QProgressBar(stbsStep2);
    sprbService->setObjectName(QStringLiteral("sprbService"));
    // Hidden like the notes, until the service route reports progress.
    sprbService->setVisible(false);
    slblServiceProgress = makeNote(stbsStep2, "slblServiceProgress");
    slblServiceProgress->setTextInteractionFlags(Qt::TextSelectableByMouse);
    step2->addWidget(slblService2);
    step2->addWidget(keyRow);
    step2->addWidget(slblApiKeyStore);
    step2->addLayout(hiddenButtonRow({sbbtnTranslateNow, sbbtnCancelService}));
    step2->addWidget(sprbService);
    step2->addWidget(slblServiceProgress);
}

void TfTranslate::createStep3Page()
{
    slblNotes3 = new QLabel(stbsStep3);
    slblNotes3->setObjectName(QStringLiteral("slblNotes3"));
    slblNotes3->setText(QStringLiteral(
        "_Schritt 3: Markieren Sie im Browser die Ergebnisseite (die übersetzte Seite) mit <Strg> + <A> "
        "und kopieren Sie deren Inhalt in die Zwischenablage (<Strg> + <C>). Klicken Sie auf \"Weiter\", "
        "solange der Browser noch geöffnet ist: Schließt er, kann sich die Zwischenablage leeren. "
        "Bis zur Anzeige des Resultats (empfohlen) "
        "bzw. dem Schließen des Fensters kann es, je nach Dateigröße, einige Sekunden dauern."));
    slblNotes3->setWordWrap(true);
    slblNotes3->setTextFormat(Qt::PlainText);
    // Step 3 offers two choices. Display Result opens the compare window at the finish, and Save
    // Settings fills finishedJob.
    sckbDisplayResult = new QCheckBox(QStringLiteral("_Display Result"), stbsStep3);
    sckbDisplayResult->setObjectName(QStringLiteral("sckbDisplayResult"));
    sckbSave = new QCheckBox(QStringLiteral("_Save Settings"), stbsStep3);
    sckbSave->setObjectName(QStringLiteral("sckbSave"));
    slblReuse3 = makeNote(stbsStep3, "slblReuse3");
    slblBlocks3 = makeNote(stbsStep3, "slblBlocks3");
    slblService3 = makeNote(stbsStep3, "slblService3");
    auto* step3 = new QVBoxLayout(stbsStep3);
    step3->addWidget(slblReuse3);
    step3->addWidget(slblBlocks3);
    step3->addWidget(slblService3);
    step3->addWidget(slblNotes3);
    // A gap sets the check boxes apart from the notes above them.
    step3->addSpacing(12);
    step3->addWidget(sckbDisplayResult);
    step3->addWidget(sckbSave);
    step3->addStretch();
}

void TfTranslate::createButtonBar()
{
    // Each bar button is at least 110 pixels wide, so Back, Cancel and Next stay about the same
    // width whatever their captions.
    auto makeBarButton = [this](const char* name, QAction* action) {
        QPushButton* button = createActionPushButton(this, name, action);
        button->setMinimumWidth(110);
        return button;
    };
    sbbtnBack = makeBarButton("sbbtnBack", actPrior);
    sbbtnCancel = makeBarButton("sbbtnCancel", actCancel);
    sbbtnNext = makeBarButton("sbbtnNext", actNext);
    sbbtnNext->setDefault(true);
    // The arrow of Next points the way on; its text stands before it.
    sbbtnNext->setLayoutDirection(Qt::RightToLeft);

    auto* bar = new QHBoxLayout;
    bar->addWidget(sbbtnBack);
    // The two stretches put Back at the left, Cancel in the middle and Next at the right.
    bar->addStretch();
    bar->addWidget(sbbtnCancel);
    bar->addStretch();
    bar->addWidget(sbbtnNext);

    auto* layout = new QVBoxLayout(this);
    // Stretch factor 1 gives the tab widget all the height left over above the button bar.
    layout->addWidget(spcTranslate, 1);
    layout->addLayout(bar);
}

void TfTranslate::setTabOrder()
{
    // The fields in reading order, then Next before the other buttons.
    const QList<QWidget*> chain{scbProgname,     sedtRelease,  scbTrenner,           scbLang,
                                sedtPath,        sbbtnPath,    scbEncoding,          scbLangDest,
                                sedtPathDest,    sbbtnPathDest, sspnedtEmptyRowsDest, sedtNotTranslateBeginDest,
                                scbLineBreaks,   scbTranslator, sbbtnOpenTranslator,  sbbtnTakeBlock,
                                sedtApiKey,      sbbtnTranslateNow, sbbtnCancelService, sckbDisplayResult,
                                sckbSave,        sbbtnNext,    sbbtnBack,     sbbtnCancel};
    // Each pass links one widget to the next: pass 1 puts sedtRelease after scbProgname.
    // Twenty-four widgets give twenty-three links, which ends with Next, Back and Cancel.
    for (int index = 1; index < chain.size(); ++index)
        QWidget::setTabOrder(chain.at(index - 1), chain.at(index));
}

// Every input in the list must have got its caption through addLabelledRow, because boundLabel
// looks it up. scbTranslator is left out because it sits in its own form on step 2.
void TfTranslate::alignLabelColumns()
{
    // Both groups' inputs start at the same place, whatever the captions' lengths.
    const QList<QWidget*> inputs{scbProgname, sedtRelease, scbTrenner, scbLang, sedtPath, scbEncoding,
                                 scbLangDest, sedtPathDest, sspnedtEmptyRowsDest, sedtNotTranslateBeginDest,
                                 scbLineBreaks};
    // The first pass finds the widest caption hint and the second sets that as every caption's
    // minimum. Captions 90 and 150 pixels wide, for example, both become 150, so the inputs of
    // both groups start at the same x.
    int width = 0;
    for (const QWidget* input : inputs)
        width = qMax(width, boundLabel(input)->sizeHint().width());
    for (const QWidget* input : inputs)
        boundLabel(input)->setMinimumWidth(width);
}
