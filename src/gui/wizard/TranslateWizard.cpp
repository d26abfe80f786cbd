#include "gui/wizard/TranslateWizard.h"

#include "core/app/ProgramState.h"
#include "core/files/FileFailure.h"
#include "core/files/SameFile.h"
#include "core/lang/MessageText.h"
#include "core/settings/IniFile.h"
#include "core/text/CodePages.h"
#include "core/text/LineEncoding.h"
#include "core/translate/EarlierJob.h"
#include "core/translate/EncodingCheck.h"
#include "core/translate/Extraction.h"
#include "core/translate/Merge.h"
#include "core/translate/WizardLists.h"
#include "gui/compare/CompareWindow.h"
#include "gui/lang/FailureTexts.h"
#include "gui/lang/MessageBoxes.h"
#include "gui/lang/TranslateForm.h"
#include "gui/main/ImageModule.h"
#include "gui/platform/Shell.h"
#include "gui/platform/SystemClipboard.h"
#include "gui/widgets/ActivationWatch.h"
#include "gui/widgets/BoundLabel.h"
#include "gui/widgets/FileDialogSpec.h"
#include "gui/widgets/WaitCursor.h"
#include "gui/widgets/WindowActions.h"
#include "gui/widgets/WindowPlacement.h"
#include "gui/wizard/ReuseOffer.h"
#include "gui/wizard/UpperCaseValidator.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

const QString kTranslate = QStringLiteral("TRANSLATE");
const WindowBounds kTranslateBounds{false, 50, 50, 649, 500};
const QString kLanguageList = QStringLiteral("TRANSLANG");
const QString kProgramList = QStringLiteral("TRANSPROGS");
const QString kSeparatorList = QStringLiteral("TRANSTRENNER");
// The first item of every remembered list: a blank that counts as empty.
const QString kBlankItem = QStringLiteral(" ");

QComboBox* makeComboBox(QWidget* parent, const char* name, bool editable)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(editable);
    if (editable)
        box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QLineEdit* makeEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// Adds a form row whose label is the input's attached caption label.
void addLabelledRow(QFormLayout* form, QWidget* input, const QString& caption, QWidget* field = nullptr)
{
    auto* label = new QLabel(caption, input->parentWidget());
    setBoundLabel(input, label);
    form->addRow(label, field ? field : input);
}

// Fills a box with the blank first item followed by the values.
void fillList(QComboBox* box, const QStringList& values)
{
    box->clear();
    box->addItem(kBlankItem);
    box->addItems(values);
    box->setCurrentIndex(0);
}

// Selects the remembered value when it is one of the items after the blank one.
void preselect(QComboBox* box, const QString& value)
{
    if (value.isEmpty())
        return;
    for (int index = 1; index < box->count(); ++index) {
        if (box->itemText(index) == value) {
            box->setCurrentIndex(index);
            return;
        }
    }
}

QStringList itemsOf(const QComboBox* box)
{
    QStringList items;
    for (int index = 0; index < box->count(); ++index)
        items.append(box->itemText(index));
    return items;
}

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

QLabel* makeNote(QWidget* page, const char* name)
{
    auto* note = new QLabel(page);
    note->setObjectName(QLatin1String(name));
    note->setWordWrap(true);
    note->setTextFormat(Qt::PlainText);
    note->setVisible(false);
    return note;
}

QString textOf(const QWidget* field)
{
    if (const auto* box = qobject_cast<const QComboBox*>(field))
        return box->currentText();
    return qobject_cast<const QLineEdit*>(field)->text();
}

} // namespace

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
    runCompare = [this](const QString& sourceFile, const QString& destinationFile) {
        const CompareCheck check{scbTrenner->currentText(), sedtNotTranslateBeginDest->text(),
                                 sspnedtEmptyRowsDest->value()};
        runCompareWindow(m_state, sourceFile, destinationFile, this, newLines, check);
    };

    actNext = createWindowAction(this, "actNext", QStringLiteral("_Weiter"), 4, QKeySequence(),
                                 &TfTranslate::actNextExecute);
    actPrior = createWindowAction(this, "actPrior", QStringLiteral("_Zurück"), 3, QKeySequence(),
                                  &TfTranslate::actPriorExecute);
    actCancel = createWindowAction(this, "actCancel", QStringLiteral("_Abbrechen"), 2,
                                   QKeySequence(Qt::Key_Escape), &TfTranslate::actCancelExecute);
    actPath = createWindowAction(this, "actPath", QStringLiteral("..."), -1, QKeySequence(),
                                 &TfTranslate::actPathExecute);
    actPathDest = createWindowAction(this, "actPathDest", QStringLiteral("..."), -1, QKeySequence(),
                                     &TfTranslate::actPathDestExecute);
    actOpenTranslator = createWindowAction(this, "actOpenTranslator", QStringLiteral("_Übersetzer öffnen"), -1,
                                           QKeySequence(), &TfTranslate::actOpenTranslatorExecute);
    actTakeBlock = createWindowAction(this, "actTakeBlock", QStringLiteral("_Übersetzung übernehmen"), -1,
                                      QKeySequence(), &TfTranslate::actTakeBlockExecute);
    // Buttons drop a trailing "..." from an action's text, so the browse buttons keep it as icon text.
    actPath->setIconText(QStringLiteral("..."));
    actPathDest->setIconText(QStringLiteral("..."));
    actNext->setEnabled(false);
    actPrior->setEnabled(false);

    sOpenDialog1 = new FileDialogSpec(FileDialogSpec::Mode::OpenFile, this);
    sOpenDialog1->setObjectName(QStringLiteral("sOpenDialog1"));
    sOpenDialog1->setFilter(QStringLiteral("All Files (*);;LNG-Files (*.lng)"));
    sSaveDialog1 = new FileDialogSpec(FileDialogSpec::Mode::SaveFile, this);
    sSaveDialog1->setObjectName(QStringLiteral("sSaveDialog1"));

    createPages();
    createButtonBar();
    setTabOrder();
    setFixedSize(sizeHint().expandedTo(QSize(633, 493)));
    FormCreate();
    watchActivation(this, [this] { FormActivate(); });
    // The place is read as the window is shown, so that it appears where it
    // was closed; the wizard keeps the fixed size its content needs.
    restoreWindowBoundsWhenShown(
        this, [this] { return readWindowBounds(IniFile(m_state.settingsFilePath()), kTranslate, kTranslateBounds); },
        false);
}

void TfTranslate::createSourceGroup()
{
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
    scbEncoding = makeComboBox(sgbSource, "scbEncoding", false);
    scbEncoding->addItems(encodingItemTexts());

    auto* pathField = new QWidget(sgbSource);
    auto* pathRow = new QHBoxLayout(pathField);
    pathRow->setContentsMargins(0, 0, 0, 0);
    pathRow->addWidget(sedtPath);
    pathRow->addWidget(sbbtnPath);

    addLabelledRow(form, scbProgname, QStringLiteral("_Programm-Name:"));
    addLabelledRow(form, sedtRelease, QStringLiteral("_Release:"));
    addLabelledRow(form, scbTrenner, QStringLiteral("_Trennzeichen:"));
    addLabelledRow(form, scbLang, QStringLiteral("_Sprache:"));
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
    sspnedtEmptyRowsDest->setRange(0, std::numeric_limits<int>::max());
    sspnedtEmptyRowsDest->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sspnedtEmptyRowsDest->setToolTip(QStringLiteral("_Anzahl der ersten, nicht zu übersetzenden Zeilen"));
    sedtNotTranslateBeginDest = makeEdit(sgbDest, "sedtNotTranslateBeginDest");

    auto* pathField = new QWidget(sgbDest);
    auto* pathRow = new QHBoxLayout(pathField);
    pathRow->setContentsMargins(0, 0, 0, 0);
    pathRow->addWidget(sedtPathDest);
    pathRow->addWidget(sbbtnPathDest);

    addLabelledRow(form, scbLangDest, QStringLiteral("_Sprache"));
    addLabelledRow(form, sedtPathDest, QStringLiteral("_Pfad:"), pathField);
    addLabelledRow(form, sspnedtEmptyRowsDest, QStringLiteral("_Nicht zu übersetzende Zeilen:"));
    addLabelledRow(form, sedtNotTranslateBeginDest, QStringLiteral("_Start = Zeile nicht übersetzen:"));
}

void TfTranslate::createPages()
{
    spcTranslate = new QTabWidget(this);
    spcTranslate->setObjectName(QStringLiteral("spcTranslate"));
    stbsStep1 = new QWidget(spcTranslate);
    stbsStep1->setObjectName(QStringLiteral("stbsStep1"));
    stbsStep2 = new QWidget(spcTranslate);
    stbsStep2->setObjectName(QStringLiteral("stbsStep2"));
    stbsStep3 = new QWidget(spcTranslate);
    stbsStep3->setObjectName(QStringLiteral("stbsStep3"));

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

    slblNote2 = new QLabel(stbsStep2);
    slblNote2->setObjectName(QStringLiteral("slblNote2"));
    slblNote2->setText(QStringLiteral(
        "_Schritt 2: Klicken Sie auf \"Weiter\". Es öffnet sich der Browser mit Google Translate. "
        "Wählen Sie im Browser \"Dokumente\" aus und den folgenden Dateinamen und klicken Sie auf "
        "\"Übersetzen\":\r\n<<Filename>>"));
    slblNote2->setWordWrap(true);
    slblNote2->setTextFormat(Qt::PlainText);
    slblNote2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    slblReuse2 = makeNote(stbsStep2, "slblReuse2");
    scbTranslator = makeComboBox(stbsStep2, "scbTranslator", false);
    auto* translatorForm = new QFormLayout;
    translatorForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    addLabelledRow(translatorForm, scbTranslator, QStringLiteral("_Übersetzer:"));
    slblBlock = makeNote(stbsStep2, "slblBlock");
    slblBlock->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sbbtnOpenTranslator = createActionPushButton(stbsStep2, "sbbtnOpenTranslator", actOpenTranslator);
    sbbtnOpenTranslator->setVisible(false);
    sbbtnTakeBlock = createActionPushButton(stbsStep2, "sbbtnTakeBlock", actTakeBlock);
    sbbtnTakeBlock->setVisible(false);
    auto* takeRow = new QHBoxLayout;
    takeRow->addWidget(sbbtnOpenTranslator);
    takeRow->addWidget(sbbtnTakeBlock);
    takeRow->addStretch();
    auto* step2 = new QVBoxLayout(stbsStep2);
    step2->addLayout(translatorForm);
    step2->addWidget(slblReuse2);
    step2->addWidget(slblNote2);
    step2->addWidget(slblBlock);
    step2->addLayout(takeRow);
    step2->addStretch();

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
    sckbDisplayResult = new QCheckBox(QStringLiteral("_Display Result"), stbsStep3);
    sckbDisplayResult->setObjectName(QStringLiteral("sckbDisplayResult"));
    sckbSave = new QCheckBox(QStringLiteral("_Save Settings"), stbsStep3);
    sckbSave->setObjectName(QStringLiteral("sckbSave"));
    slblReuse3 = makeNote(stbsStep3, "slblReuse3");
    slblBlocks3 = makeNote(stbsStep3, "slblBlocks3");
    auto* step3 = new QVBoxLayout(stbsStep3);
    step3->addWidget(slblReuse3);
    step3->addWidget(slblBlocks3);
    step3->addWidget(slblNotes3);
    step3->addSpacing(12);
    step3->addWidget(sckbDisplayResult);
    step3->addWidget(sckbSave);
    step3->addStretch();

    spcTranslate->addTab(stbsStep1, QString());
    spcTranslate->addTab(stbsStep2, QString());
    spcTranslate->addTab(stbsStep3, QString());
}

void TfTranslate::createButtonBar()
{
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
    bar->addStretch();
    bar->addWidget(sbbtnCancel);
    bar->addStretch();
    bar->addWidget(sbbtnNext);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(spcTranslate, 1);
    layout->addLayout(bar);
}

void TfTranslate::setTabOrder()
{
    // The fields in reading order, then Next before the other buttons.
    const QList<QWidget*> chain{scbProgname,     sedtRelease,  scbTrenner,           scbLang,
                                sedtPath,        sbbtnPath,    scbEncoding,          scbLangDest,
                                sedtPathDest,    sbbtnPathDest, sspnedtEmptyRowsDest, sedtNotTranslateBeginDest,
                                scbTranslator,   sbbtnOpenTranslator, sbbtnTakeBlock, sckbDisplayResult,
                                sckbSave,        sbbtnNext,    sbbtnBack,     sbbtnCancel};
    for (int index = 1; index < chain.size(); ++index)
        QWidget::setTabOrder(chain.at(index - 1), chain.at(index));
}

void TfTranslate::FormCreate()
{
    spcTranslate->tabBar()->hide();
    sckbDisplayResult->setChecked(true);
    sckbSave->setChecked(true);

    for (QComboBox* box : {scbProgname, scbTrenner, scbLang, scbLangDest})
        connect(box, &QComboBox::currentTextChanged, this, &TfTranslate::scbPrognameChange);
    for (QLineEdit* edit : {sedtRelease, sedtPath, sedtPathDest, sedtNotTranslateBeginDest})
        connect(edit, &QLineEdit::textChanged, this, &TfTranslate::scbPrognameChange);
    connect(sspnedtEmptyRowsDest, &QSpinBox::valueChanged, this, &TfTranslate::scbPrognameChange);
    connect(scbEncoding, &QComboBox::currentIndexChanged, this, &TfTranslate::scbEncodingChange);
    connect(scbTranslator, &QComboBox::currentIndexChanged, this, &TfTranslate::scbTranslatorChange);
    connect(&ClipboardWatch::instance(), &ClipboardWatch::changed, this, &TfTranslate::clipboardChanged);
    for (QComboBox* box : {scbProgname, scbLang, scbLangDest})
        connect(box, &QComboBox::currentTextChanged, this, &TfTranslate::offerReuse);
    connect(sedtRelease, &QLineEdit::textChanged, this, &TfTranslate::offerReuse);

    bNew = true;
    DestEncoding = 0;
    bStart = true;
}

void TfTranslate::FormActivate()
{
    if (!bStart)
        return;
    LoadSettings();
    scbEncoding->setCurrentIndex(0);
    scbEncodingChange();
    if (bNew) {
        sckbSave->setChecked(true);
    } else {
        LoadJob();
        sckbSave->setChecked(false);
    }
    offerReuse();
    sTempFile = m_state.sPathTemp + QStringLiteral("the_zov_tmp.txt");
    iStep = 1;
    ShowStep();
    // Typing replaces the shown name (for a new job the blank first item) instead of adding to it.
    scbProgname->setFocus();
    scbProgname->lineEdit()->selectAll();
    // Enter would take the selected name for an inline completion of nothing
    // typed and put the first item (the blank) in its place: the completer
    // starts from the whole name instead.
    if (QCompleter* completer = scbProgname->completer())
        completer->setCompletionPrefix(scbProgname->currentText());
    bStart = false;
}

void TfTranslate::LoadSettings()
{
    const IniFile settings(m_state.settingsFilePath());
    if (!settings.ok())
        ShowErrorMsg(fileFailureText(settings.failure(), m_state.sLangFile));

    fillList(scbTrenner, readNumberedList(settings, kSeparatorList));
    preselect(scbTrenner, settings.readString(kTranslate, QStringLiteral("LastTrenner"), QString()));
    fillList(scbProgname, readNumberedList(settings, kProgramList));

    QStringList languages = readNumberedList(settings, kLanguageList);
    sortWithoutCase(languages);
    fillList(scbLang, languages);
    preselect(scbLang, settings.readString(kTranslate, QStringLiteral("LastLang"), QString()));
    fillList(scbLangDest, languages);
    preselect(scbLangDest, settings.readString(kTranslate, QStringLiteral("LastLangDest"), QString()));
    m_translators = readTranslators(settings, m_state.sPathGT);
    {
        const QSignalBlocker filling(scbTranslator);
        scbTranslator->clear();
        for (const Translator& translator : m_translators)
            scbTranslator->addItem(translator.name);
    }
    scbTranslator->setCurrentIndex(
        translatorIndex(m_translators, settings.readString(kTranslate, QStringLiteral("LastTranslator"), QString())));

    if (m_state.hasLanguageFile())
        TranslateForm(this, m_state.sLangFile, false);
    alignLabelColumns();
}

void TfTranslate::alignLabelColumns()
{
    // Both groups' inputs start at the same place, whatever the captions' lengths.
    const QList<QWidget*> inputs{scbProgname, sedtRelease, scbTrenner, scbLang, sedtPath, scbEncoding,
                                 scbLangDest, sedtPathDest, sspnedtEmptyRowsDest, sedtNotTranslateBeginDest};
    int width = 0;
    for (const QWidget* input : inputs)
        width = qMax(width, boundLabel(input)->sizeHint().width());
    for (const QWidget* input : inputs)
        boundLabel(input)->setMinimumWidth(width);
}

void TfTranslate::LoadJob()
{
    const TrcTrans& job = openedJob;
    scbProgname->setEditText(job.sProgName);
    sedtRelease->setText(job.sProgVersion);
    scbLang->setEditText(job.sLangSrc);
    scbLangDest->setEditText(job.sLangDest);
    sedtPath->setText(job.sLangFileSrc);
    sedtPathDest->setText(job.sLangFileDest);
    sspnedtEmptyRowsDest->setValue(job.sEmptyRows.toInt());
    scbTrenner->setEditText(job.sTrenner);
    sedtNotTranslateBeginDest->setText(job.sStart);
    scbEncoding->setCurrentIndex(job.iEncoding);
    scbEncodingChange();
    scbTranslator->setCurrentIndex(translatorIndex(m_translators, job.sTranslator));
}

void TfTranslate::scbEncodingChange()
{
    if (scbEncoding->currentIndex() >= 0)
        DestEncoding = scbEncoding->currentIndex();
}

void TfTranslate::scbPrognameChange()
{
    const QString blocker = nextBlocker();
    actNext->setEnabled(blocker.isEmpty());
    slblNextHint->setText(blocker);
}

QString TfTranslate::nextBlocker() const
{
    const auto message = [this](const char* key) {
        return GetLngMessage(QLatin1String(key), m_state.sLangFile);
    };
    // The required fields in reading order; the first blank one is named.
    const QList<const QWidget*> required{scbProgname, sedtRelease,  scbTrenner,  scbLang,
                                         sedtPath,    scbLangDest,  sedtPathDest};
    for (const QWidget* field : required) {
        if (isBlank(textOf(field)))
            return message("MsgNextFillIn").arg(fieldName(field));
    }
    // The destination must never name the source, however it is spelt.
    if (sedtPath->text() == sedtPathDest->text() || namesSameFile(sedtPath->text(), sedtPathDest->text()))
        return message("MsgNextSameFile");
    if (!QFileInfo(sedtPath->text()).isFile())
        return message("MsgNextSourceNotFound");
    return QString();
}

QString TfTranslate::fieldName(const QWidget* field) const
{
    // The group tells the two language and path fields apart: "Ziel / Sprache".
    const QGroupBox* group = sgbDest->isAncestorOf(field) ? sgbDest : sgbSource;
    QString caption = boundLabel(field)->text().remove(u'&').trimmed();
    if (caption.endsWith(u':'))
        caption.chop(1);
    return group->title().remove(u'&') + QStringLiteral(" / ") + caption;
}

void TfTranslate::ShowStep()
{
    spcTranslate->setCurrentIndex(iStep - 1);
    actPrior->setEnabled(iStep > 1);
    actNext->setEnabled(iStep <= 3);
    if (iStep == 1)
        scbPrognameChange();
    if (iStep == 2 && !slblNote2->text().contains(sTempFile))
        slblNote2->setText(slblNote2->text() + QStringLiteral("\r\n") + sTempFile);
    if (iStep == 2)
        offerBlock();
    const bool blocksIn = blocksTaken();
    slblNote2->setVisible(!bNothingLeft);
    slblNotes3->setVisible(!bNothingLeft && !blocksIn);
    slblReuse3->setVisible(bNothingLeft);
    slblBlocks3->setVisible(blocksIn);
    showBlock();
}

bool TfTranslate::blocksTaken() const
{
    return !bNothingLeft && m_blocks.inBlocks() && m_blocks.allTaken();
}

void TfTranslate::actNextExecute()
{
    // A step whose work failed stays on its page, so the user can mend the
    // input and try again instead of going on with an earlier job's files.
    if (!DoStep())
        return;
    if (iStep < spcTranslate->count()) {
        ++iStep;
        ShowStep();
    }
}

void TfTranslate::actPriorExecute()
{
    // Back from the merge offers the last block again, to be taken anew.
    if (iStep == 3 && blocksTaken())
        m_blocks.stepBack();
    --iStep;
    ShowStep();
}

void TfTranslate::actCancelExecute()
{
    close();
}

bool TfTranslate::DoStep()
{
    switch (iStep) {
    case 1:
        return ExtractTexts();
    case 2:
        if (bNothingLeft || blocksTaken())
            return true;
        // Without blocks taken the file goes over whole, as a document.
        if (m_blocks.inBlocks())
            appClipboard().setText(m_blocks.wholeText());
        OpenTranslator(); // a browser that did not start is reported; the user may open the page himself
        return true;
    case 3:
        if (!bNothingLeft && !MergeTranslation())
            return false;
        finishJob();
        return true;
    }
    return false;
}

bool TfTranslate::ExtractTexts()
{
    ExtractionInput input;
    input.sourcePath = sedtPath->text();
    input.destinationPath = sedtPathDest->text();
    input.encodingIndex = DestEncoding;
    input.leadingLines = sspnedtEmptyRowsDest->value();
    input.separator = scbTrenner->currentText();
    input.startPrefix = sedtNotTranslateBeginDest->text();
    input.tempFilePath = sTempFile;
    input.earlier = spnReuse->chosenFiles();
    // Checked first: reading a device or a pipe to check its encoding would never end.
    if (const FileFailure problem = sourceFileProblem(input.sourcePath); problem.failed()) {
        ShowErrorMsg(fileFailureText(problem, m_state.sLangFile));
        return false;
    }
    if (!acceptEncodingChanges(input.sourcePath))
        return false;
    const ExtractionResult result = ::ExtractTexts(input, appClipboard());
    sspnedtEmptyRowsDest->setValue(result.leadingLines);
    showReuseCounts(result, input.earlier.has_value());
    newLines = result.newLines;
    m_extractedTexts = result.textCount;
    m_texts = textLines(result.textList);
    startBlocks();
    // When every text was carried over, the pages say so instead of a box.
    if (result.messageKey.isEmpty() || bNothingLeft)
        return true;
    const QString message = extractionMessage(result, m_state.sLangFile);
    if (result.isError)
        ShowErrorMsg(message);
    else
        ShowInfoMsg(message); // nothing to translate: there is no step 2 to go to
    return false;
}

bool TfTranslate::acceptEncodingChanges(const QString& sourcePath)
{
    const EncodingCheck check = checkSourceEncoding(sourcePath, LineEncoding(DestEncoding));
    if (check.changedLines == 0)
        return true; // a file that cannot be read is reported by the extraction
    const QString question = messageText(QStringLiteral("MsgAskEncodingLoss"), m_state.sLangFile)
                                 .arg(check.changedLines)
                                 .arg(scbEncoding->currentText())
                                 .arg(check.firstLine);
    return AskConfirmMsg(question) == kIdYes;
}

void TfTranslate::offerReuse()
{
    TrcTrans job;
    job.sProgName = scbProgname->currentText();
    job.sProgVersion = sedtRelease->text();
    job.sLangSrc = scbLang->currentText();
    job.sLangDest = scbLangDest->currentText();
    spnReuse->offer(findEarlierJob(earlierJobs, job), m_state.sLangFile);
}

void TfTranslate::showReuseCounts(const ExtractionResult& result, bool reuseAsked)
{
    bNothingLeft = result.messageKey == QLatin1String("MsgNothingToTranslate");
    const bool carriedOver = reuseAsked && (result.messageKey.isEmpty() || bNothingLeft);
    QString text;
    if (carriedOver) {
        const ReuseCounts& counts = result.reuse;
        text = GetLngMessage(QStringLiteral("MsgReuseCounts"), m_state.sLangFile)
                   .arg(spnReuse->release())
                   .arg(counts.reused)
                   .arg(counts.changed)
                   .arg(counts.added)
                   .arg(counts.gone)
                   .arg(counts.unmatched);
    }
    if (bNothingLeft)
        text += QStringLiteral("\n\n") + GetLngMessage(QStringLiteral("MsgNothingToTranslate"), m_state.sLangFile);
    slblReuse2->setText(text);
    slblReuse3->setText(text);
    slblReuse2->setVisible(carriedOver);
}

void TfTranslate::OpenTranslator()
{
    const QString address = translatorAddress(chosenTranslator().addressTemplate, m_state.sLang,
                                              scbLang->currentText(), scbLangDest->currentText());
    if (!shellOpen(QUrl(address)))
        ShowErrorMsg(GetLngMessage(QStringLiteral("MsgErrorGeneral"), m_state.sLangFile));
}

bool TfTranslate::MergeTranslation()
{
    // On X11 the clipboard empties when the program it was copied from closes.
    const QString translated = blocksTaken() ? m_blocks.translatedText() : appClipboard().text();
    if (translated.trimmed().isEmpty()) {
        ShowErrorMsg(messageText(QStringLiteral("MsgMergeEmptyClipboard"), m_state.sLangFile));
        return false;
    }
    MergeResult result;
    {
        WaitCursor hourglass;
        result = ::MergeTranslation({sedtPathDest->text(), DestEncoding, translated});
    }
    if (!result.ok) {
        ShowErrorMsg(fileFailureText(result.failure, m_state.sLangFile));
        return false;
    }
    if (result.markersReplaced == 0) {
        ShowErrorMsg(messageText(QStringLiteral("MsgMergeNoMarker"), m_state.sLangFile));
        return false;
    }
    // A copied page title or a lost line shifts every later translation: say so.
    if (result.translatedLines != m_extractedTexts) {
        ShowInfoMsg(messageText(QStringLiteral("MsgMergeCountMismatch"), m_state.sLangFile)
                        .arg(result.translatedLines)
                        .arg(m_extractedTexts));
    }
    return true;
}

void TfTranslate::storeJob()
{
    TrcTrans& job = finishedJob;
    job.sProgName = scbProgname->currentText();
    job.sProgVersion = sedtRelease->text();
    job.sLangSrc = scbLang->currentText();
    job.sLangFileSrc = sedtPath->text();
    job.sLangDest = scbLangDest->currentText();
    job.sLangFileDest = sedtPathDest->text();
    job.sEmptyRows = QString::number(sspnedtEmptyRowsDest->value());
    job.sTrenner = scbTrenner->currentText();
    job.sStart = sedtNotTranslateBeginDest->text();
    job.iEncoding = scbEncoding->currentIndex();
    job.sTranslator = scbTranslator->currentText();
}

void TfTranslate::finishJob()
{
    if (sckbSave->isChecked())
        storeJob();
    if (sckbDisplayResult->isChecked())
        runCompare(sedtPath->text(), sedtPathDest->text());
    close();
}

const Translator& TfTranslate::chosenTranslator() const
{
    return m_translators.at(std::max(scbTranslator->currentIndex(), 0));
}

void TfTranslate::startBlocks()
{
    m_blocks.start(m_texts, chosenTranslator().characterLimit);
}

void TfTranslate::scbTranslatorChange()
{
    // Another translator takes another number of characters at once: the
    // blocks are made anew, and texts that now fit go over whole again.
    if (bStart || m_texts.isEmpty())
        return;
    const bool wasInBlocks = m_blocks.inBlocks();
    startBlocks();
    if (wasInBlocks && !m_blocks.inBlocks())
        appClipboard().setText(m_blocks.wholeText());
    if (iStep == 2)
        ShowStep();
}

void TfTranslate::offerBlock()
{
    if (!bNothingLeft && m_blocks.inBlocks() && !m_blocks.allTaken())
        appClipboard().setText(m_blocks.currentText());
}

void TfTranslate::showBlock()
{
    const bool shown = !bNothingLeft && m_blocks.inBlocks();
    slblBlock->setVisible(shown);
    sbbtnOpenTranslator->setVisible(shown);
    sbbtnTakeBlock->setVisible(shown);
    if (!shown)
        return;
    const auto message = [this](const char* key) { return messageText(QLatin1String(key), m_state.sLangFile); };
    const Translator& translator = chosenTranslator();
    QString text = message("MsgBlocksNote").arg(translator.name).arg(translator.characterLimit) + QStringLiteral("\n\n");
    if (m_blocks.allTaken()) {
        text += message("MsgBlocksAllIn");
    } else {
        const TextBlock& block = m_blocks.current();
        text += message("MsgBlockOf").arg(m_blocks.currentBlock() + 1).arg(m_blocks.blockCount()) + u'\n'
                + message("MsgBlockChars").arg(block.characters);
        if (block.tooLong)
            text += u'\n' + message("MsgBlockTextTooLong").arg(block.first + 1).arg(translator.characterLimit);
    }
    slblBlock->setText(text);
    slblBlocks3->setText(message("MsgBlocksMerge"));
    actTakeBlock->setEnabled(!m_blocks.allTaken());
    actOpenTranslator->setEnabled(!m_blocks.allTaken());
    // Once blocks are taken, Next waits for the last of them.
    if (iStep == 2)
        actNext->setEnabled(m_blocks.currentBlock() == 0 || m_blocks.allTaken());
}

void TfTranslate::actOpenTranslatorExecute()
{
    offerBlock();
    OpenTranslator();
}

void TfTranslate::actTakeBlockExecute()
{
    if (!m_blocks.inBlocks() || m_blocks.allTaken())
        return;
    const QString translated = appClipboard().text();
    if (!m_blocks.take(translated)) {
        const QString question = messageText(QStringLiteral("MsgBlockLinesDiffer"), m_state.sLangFile)
                                     .arg(textLines(translated).size())
                                     .arg(m_blocks.current().count);
        // No: the block stays offered, for the user to copy its translation again.
        if (AskConfirmMsg(question) != kIdYes)
            return;
        m_blocks.takeFitted(translated);
    }
    offerBlock();
    showBlock();
}

void TfTranslate::clipboardChanged()
{
    // A copied translation with the block's number of lines is taken at once;
    // the block itself, which this wizard put there, is not its translation.
    if (iStep != 2 || !isVisible() || !m_blocks.inBlocks() || m_blocks.allTaken())
        return;
    const QString copied = appClipboard().text();
    if (copied == m_blocks.currentText() || !m_blocks.take(copied))
        return;
    offerBlock();
    showBlock();
}

void TfTranslate::actPathExecute()
{
    const QString file = sOpenDialog1->run(this, sedtPath->text());
    if (file.isEmpty())
        return;
    sedtPath->setText(QDir::toNativeSeparators(file));
    const LineEncoding current = LineEncoding(scbEncoding->currentIndex());
    scbEncoding->setCurrentIndex(int(suggestedEncodingOfFile(file, current)));
}

void TfTranslate::actPathDestExecute()
{
    const QString file = sSaveDialog1->run(this, sedtPathDest->text());
    if (!file.isEmpty())
        sedtPathDest->setText(QDir::toNativeSeparators(file));
}

void TfTranslate::done(int result)
{
    // Every way of closing (Cancel, Esc, the close box, the finish) keeps the settings.
    if (!m_closing) {
        m_closing = true;
        FormClose();
    }
    QDialog::done(result);
}

void TfTranslate::FormClose()
{
    SaveSettings();
}

void TfTranslate::SaveSettings()
{
    IniFile settings(m_state.settingsFilePath());
    writeWindowBounds(settings, kTranslate, windowBounds(this), false);
    settings.writeString(kTranslate, QStringLiteral("LastLang"), scbLang->currentText());
    settings.writeString(kTranslate, QStringLiteral("LastLangDest"), scbLangDest->currentText());
    settings.writeString(kTranslate, QStringLiteral("LastTrenner"), scbTrenner->currentText());
    settings.writeString(kTranslate, QStringLiteral("LastTranslator"), scbTranslator->currentText());

    writeNumberedList(settings, kLanguageList,
                      mergeLanguageCodes(itemsWithText(itemsOf(scbLang), scbLang->currentText()),
                                         itemsWithText(itemsOf(scbLangDest), scbLangDest->currentText())));
    writeNumberedList(settings, kProgramList, itemsWithText(itemsOf(scbProgname), scbProgname->currentText()));
    writeNumberedList(settings, kSeparatorList, itemsWithText(itemsOf(scbTrenner), scbTrenner->currentText()));
    if (!settings.save())
        ShowErrorMsg(fileFailureText(settings.failure(), m_state.sLangFile));
}

TrcTrans runTranslateWizard(ProgramState& state, QWidget* parent, bool isNew, const TrcTrans& job,
                            const QList<TrcTrans>& earlierJobs)
{
    TfTranslate wizard(state, parent);
    wizard.bNew = isNew;
    wizard.openedJob = job;
    wizard.earlierJobs = earlierJobs;
    wizard.exec();
    return wizard.finishedJob;
}
