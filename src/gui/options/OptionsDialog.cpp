/*
 * Builds the options dialog's widgets, fills them from the program state and passes the user's
 * choices back into it. The constructor makes the actions first, because the skin group and the
 * button bar wrap them in push buttons, and makes the groups before the button bar, which lays
 * them out. FormCreate fills the language list and translates the texts. The skin name, skin
 * version and Outlook check box are filled at the first activation only, guarded by bOptStart.
 * bOptChanged collects edits until OK hands them to the writer it was given, or Cancel drops the
 * mark.
 */
#include "gui/options/OptionsDialog.h"

#include "core/app/ProgramState.h"
#include "core/lang/LanguageList.h"
#include "core/settings/GeneralSettings.h"
#include "core/settings/IniFile.h"
#include "gui/lang/MessageBoxes.h"
#include "gui/lang/TranslateForm.h"
#include "gui/mail/MailClient.h"
#include "gui/platform/Shell.h"
#include "gui/skins/SkinManager.h"
#include "gui/skins/SkinSelection.h"
#include "gui/widgets/ActivationWatch.h"
#include "gui/widgets/FixedDialog.h"
#include "gui/widgets/ListEscape.h"
#include "gui/widgets/Panel.h"
#include "gui/widgets/WebLabel.h"
#include "gui/widgets/WindowActions.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kOkImage = 1;
constexpr int kCancelImage = 2;
constexpr int kSkinImage = 50;
// Each group gets this fixed width, so with the fixed size constraint of the main layout the
// dialog's width follows from it and only its height varies with the texts.
constexpr int kDesignWidth = 440;

QGroupBox* makeGroup(QWidget* parent, const char* name, const QString& caption)
{
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(QLatin1String(name));
    return group;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

TfOpt::TfOpt(ProgramState& state, SkinManager& skins, OptionsWriter writeOptions, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_skins(skins)
    , m_writeOptions(std::move(writeOptions))
{
    setObjectName(QStringLiteral("fOpt"));
    setWindowTitle(QStringLiteral("fOpt"));
    setWindowFlags(fixedDialogFlags());
    // The qualified name reaches the free function, which the member of the same name hides inside
    // the class; the member can be replaced before the first activation reads it.
    outlookAvailable = [] { return ::outlookAvailable(); };

    createActions();
    createLanguageGroups();
    createSkinGroup();
    createMailGroup();
    createButtonBar();
    setTabOrder();
    for (QGroupBox* group : {sgbSprache, sgbSonst, sgbSkins, sgbMail})
        group->setFixedWidth(kDesignWidth);
    closeListsAloneOnEscape(this);
    FormCreate();
    // Language changes made anywhere, including by this dialog's own combo box, re-translate the
    // dialog.
    connect(&m_state, &ProgramState::languageChanged, this, &TfOpt::languageChanged);
    // Called on every activation, but FormActivate does its work only while bOptStart is set,
    // which is once after FormCreate.
    watchActivation(this, [this] { FormActivate(); });
}

void TfOpt::createActions()
{
    actOptOK = createWindowAction(this, "actOptOK", QStringLiteral("OK"), kOkImage, QKeySequence(),
                                  &TfOpt::actOptOKExecute);
    actOptCancel = createWindowAction(this, "actOptCancel", QStringLiteral("Abbrechen"), kCancelImage,
                                      QKeySequence(Qt::Key_Escape), &TfOpt::actOptCancelExecute);
    actOptSkin = createWindowAction(this, "actOptSkin", QStringLiteral("Skin wählen"), kSkinImage, QKeySequence(),
                                    &TfOpt::actOptSkinExecute);
}

void TfOpt::createLanguageGroups()
{
    sgbSprache = makeGroup(this, "sgbSprache", QStringLiteral("_Sprache"));
    scbSprache = new QComboBox(sgbSprache);
    scbSprache->setObjectName(QStringLiteral("scbSprache"));
    // activated fires only on a user's choice, so the setCurrentIndex in FormCreate neither
    // switches the language nor marks the dialog as changed.
    connect(scbSprache, &QComboBox::activated, this, &TfOpt::scbSpracheChange);
    (new QVBoxLayout(sgbSprache))->addWidget(scbSprache);

    sgbSonst = makeGroup(this, "sgbSonst", QStringLiteral("_Hinweis"));
    slblTipp2 = makeLabel(sgbSonst,
                          "slblTipp2",
                          QStringLiteral("_Änderungen an der Sprache werden sofort durchgeführt und müssen NICHT "
                                         "extra mittels <OK>-Taste gespeichert werden! "));
    // Plain text keeps the angle brackets around OK from being taken as a rich-text tag.
    slblTipp2->setTextFormat(Qt::PlainText);
    slblTipp2->setWordWrap(true);
    (new QVBoxLayout(sgbSonst))->addWidget(slblTipp2);
}

void TfOpt::createSkinGroup()
{
    sgbSkins = makeGroup(this, "sgbSkins", QStringLiteral("Skins"));
    slblSkin = makeLabel(sgbSkins, "slblSkin", QStringLiteral("_aktueller Skin: "));
    slblSkinname = makeLabel(sgbSkins, "slblSkinname", QStringLiteral("slblSkinname"));
    slblOptSkinversion = makeLabel(sgbSkins, "slblOptSkinversion", QStringLiteral("_Skinversion:"));
    slblOptSkinversion2 = makeLabel(sgbSkins, "slblOptSkinversion2", QStringLiteral("11.59"));
    swlblSkinDownload = new WebLabel(sgbSkins);
    swlblSkinDownload->setObjectName(QStringLiteral("swlblSkinDownload"));
    swlblSkinDownload->setText(QStringLiteral("_Weitere Skins herunterladen"));
    connect(swlblSkinDownload, &WebLabel::clicked, this, &TfOpt::swlblSkinDownloadClick);
    sbbtnSkin = createActionPushButton(sgbSkins, "sbbtnSkin", actOptSkin);

    auto* grid = new QGridLayout(sgbSkins);
    grid->addWidget(slblSkin, 0, 0);
    grid->addWidget(slblSkinname, 0, 1);
    grid->addWidget(slblOptSkinversion, 1, 0);
    grid->addWidget(slblOptSkinversion2, 1, 1);
    grid->addWidget(swlblSkinDownload, 2, 0, 1, 2);
    grid->addWidget(sbbtnSkin, 3, 0, 1, 2, Qt::AlignRight);
    // Only the value column grows, so the captions in column 0 keep their natural width.
    grid->setColumnStretch(1, 1);
}

void TfOpt::createMailGroup()
{
    sgbMail = makeGroup(this, "sgbMail", QStringLiteral("_E-Mail"));
    sckbOLM = new QCheckBox(QStringLiteral("_Ich nutze MS-Outlook als Mailclient"), sgbMail);
    sckbOLM->setObjectName(QStringLiteral("sckbOLM"));
    // clicked fires only on the user's click, not on the setChecked in FormActivate, so loading
    // the stored choice does not count as an edit.
    connect(sckbOLM, &QCheckBox::clicked, this, &TfOpt::sckbOLMClick);
    (new QVBoxLayout(sgbMail))->addWidget(sckbOLM);
}

void TfOpt::createButtonBar()
{
    spnBottom = new Panel(this);
    spnBottom->setObjectName(QStringLiteral("spnBottom"));
    spnBottom->setFrameShape(QFrame::NoFrame);
    sbbtnOK = createActionPushButton(spnBottom, "sbbtnOK", actOptOK);
    sbbtnOK->setDefault(true);
    sbbtnCancel = createActionPushButton(spnBottom, "sbbtnCancel", actOptCancel);
    auto* bar = new QHBoxLayout(spnBottom);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addStretch();
    for (QPushButton* button : {sbbtnOK, sbbtnCancel}) {
        button->setMinimumWidth(110);
        bar->addWidget(button);
    }

    auto* layout = new QVBoxLayout(this);
    for (QWidget* part : {static_cast<QWidget*>(sgbSprache), static_cast<QWidget*>(sgbSonst),
                          static_cast<QWidget*>(sgbSkins), static_cast<QWidget*>(sgbMail)})
        layout->addWidget(part);
    layout->addWidget(spnBottom);
    // The dialog takes the height its texts need in each language, and no other.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfOpt::setTabOrder()
{
    // Top to bottom as the dialog reads; the skins link is a stop of its own.
    const QList<QWidget*> chain{scbSprache, swlblSkinDownload, sbbtnSkin, sckbOLM, sbbtnOK, sbbtnCancel};
    // Links each widget to the next one: six widgets give five calls, from the language list down
    // to Cancel.
    for (int index = 1; index < chain.size(); ++index)
        QWidget::setTabOrder(chain.at(index - 1), chain.at(index));
}

QString TfOpt::message(const char* key) const
{
    // The language file is read from the state at each call, so after a language change the texts
    // come in the new language.
    return GetLngMessage(QLatin1String(key), m_state.sLangFile);
}

void TfOpt::FormCreate()
{
    // Arms FormActivate to fill the skin and mail parts once the dialog is first shown.
    bOptStart = true;
    int selected = -1;
    for (int i = 0; i < m_state.slLang.size(); ++i) {
        scbSprache->addItem(languageNameOf(m_state.slLang.at(i)));
        // For example, if the third entry's code equals sLang, selected ends as 2; if no code
        // matches, it stays -1.
        if (languageCodeOf(m_state.slLang.at(i)) == m_state.sLang)
            selected = i;
    }
    // A combo box selects its first entry by itself; only a matching code is shown as chosen.
    scbSprache->setCurrentIndex(selected);
    // Without a language file the built-in captions stay as they are.
    if (m_state.hasLanguageFile())
        TranslateForm(this, m_state.sLangFile, false);
    sAdditionalTitle = message("MsgOptCaption");
    localise();
}

// What the language file does not set, or sets otherwise than this window shows it.
void TfOpt::localise()
{
    // The title bar shows the additional title alone, which a language change does not refresh.
    setWindowTitle(sAdditionalTitle);
    // Without an address of its own, a click on the link asks before opening the skins page.
    swlblSkinDownload->setUrl(QString());
}

void TfOpt::showOutlookAvailability()
{
    const bool available = outlookAvailable();
    sckbOLM->setEnabled(available);
    if (!available)
        sckbOLM->setToolTip(message("MsgOLMNotAvailable"));
}

void TfOpt::FormActivate()
{
    if (!bOptStart)
        return;
    slblOptSkinversion2->setText(m_skins.versionText());
    slblSkinname->setText(m_skins.skinName());
    // The stored choice is shown (and kept by OK) even where Outlook cannot be used.
    sckbOLM->setChecked(m_state.bOLM);
    showOutlookAvailability();
    // The dialog starts unmarked, so an OK with no edits writes only when the shown language
    // differs from the stored one.
    bOptChanged = false;
    bOptStart = false;
}

void TfOpt::languageChanged()
{
    if (!m_state.hasLanguageFile())
        return;
    // Translating overwrites the title and the link's address, so localise has to run after it.
    TranslateForm(this, m_state.sLangFile, false);
    localise();
    // Before the first activation, FormActivate will check the Outlook availability itself.
    if (!bOptStart)
        showOutlookAvailability();
}

void TfOpt::scbSpracheChange()
{
    const int index = scbSprache->currentIndex();
    // Guards the -1 of an empty selection; the mark below is set whatever the index.
    if (index >= 0 && index < m_state.slLang.size())
        m_state.setLanguage(languageCodeOf(m_state.slLang.at(index)));
    bOptChanged = true;
}

void TfOpt::actOptSkinExecute()
{
    selectSkin(m_skins, m_state.sLangFile, this);
    // The label is read back from the skin manager after the selection, so it shows the skin
    // actually in use.
    slblSkinname->setText(m_skins.skinName());
    // Marked whether the choice was confirmed or not: OK then stores the skin in use.
    bOptChanged = true;
}

void TfOpt::swlblSkinDownloadClick()
{
    const QString question = message("MsgSkinDL1") + u' ' + m_skins.versionText() + QStringLiteral("\r\n")
                             + message("MsgSkinDL2");
    if (AskConfirmMsg(question) != kIdYes)
        return;
    // When no program opens the page, shellOpenOrReport puts the address on the clipboard and
    // shows an error box naming it.
    shellOpenOrReport(skinsPageUrl(m_state.sMakerUrl, m_state.sLang), m_state.sLangFile);
}

void TfOpt::sckbOLMClick()
{
    bOptChanged = true;
}

bool TfOpt::languageDiffersFromStored() const
{
    // A language picked earlier and cancelled stays for the run; OK now stores what the dialog shows.
    const IniFile settings(m_state.settingsFilePath());
    // A settings file that cannot be read gives false, so it does not force a write on its own.
    return settings.ok() && readGeneralSettings(settings).language != m_state.sLang;
}

void TfOpt::actOptOKExecute()
{
    if (bOptChanged || languageDiffersFromStored()) {
        // The writer receives only the error pointer, so the check box's value has to be in the
        // state before it runs.
        m_state.bOLM = sckbOLM->isChecked();
        QString error;
        // Options that could not be stored leave the dialog open, still marked as changed.
        if (!m_writeOptions(&error)) {
            ShowErrorMsg(error);
            return;
        }
        bOptChanged = false;
    }
    // Reached when nothing needed storing or the write succeeded.
    accept();
}

void TfOpt::actOptCancelExecute()
{
    // bOLM in the state keeps its old value, because only OK copies the check box into it.
    bOptChanged = false;
    reject();
}
