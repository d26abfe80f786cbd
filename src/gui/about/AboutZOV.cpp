/*
 * Specialises the generic about box for this program: it widens the translators panel, hides the
 * history button and fills the texts from the language file's messages, the program state and the
 * credit lists. FormCreate works in two halves around TranslateForm, so that texts set before it
 * may be replaced by the language file, while those set after it come from the messages.
 * runAboutBox owns the dialog while it is shown modally.
 */
#include "gui/about/AboutZOV.h"

#include "core/app/ProgramState.h"
#include "core/app/ProgramVersion.h"
#include "gui/about/AboutCredits.h"
#include "gui/about/ProgramPicture.h"
#include "gui/lang/MessageBoxes.h"
#include "gui/lang/TranslateForm.h"
#include "gui/widgets/ClickLabel.h"
#include "gui/widgets/Panel.h"
#include "gui/widgets/WebLabel.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>

namespace {

// Starting at x 8, a 430-wide panel reaches past the left panel's 337 into the client panel.
constexpr int kTranslationsWidth = 430;

} // namespace

TfAboutZOV::TfAboutZOV(const ProgramState& state, QWidget* parent)
    : TfAbout(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("fAboutZOV"));
    spnTrans->resize(kTranslationsWidth, spnTrans->height());
    sbbtnHistory->hide();
    // Calls this class's FormCreate; the base one already ran in TfAbout's constructor and set the
    // sDBPath that this one replaces.
    FormCreate();
}

QString TfAboutZOV::message(const char* key) const
{
    return GetLngMessage(QLatin1String(key), m_state.sLangFile);
}

void TfAboutZOV::FormCreate()
{
    // The texts set before the localisation may be replaced by the language file's sections.
    const QString caption = QStringLiteral("Zovanta - ") + message("MsgAboutInfo");
    setWindowTitle(caption);
    slblVersionLizenz->setText(QStringLiteral("Version ") + programVersion() + u'\n' + message("MsgAboutLiz")
                               + u'\n' + message("MsgAboutCopyright"));
    slblProgname->setText(message("MsgAboutCaption1") + u'\n' + message("MsgAboutCaption2"));
    slblURL->setText(m_state.sMakerUrl); // the web site of the settings, as the skins link opens it

    sDBPath = m_state.sPath; // the program folder, as the program knows it
    sLangFile = m_state.sLangFile;
    loadPicture(programPicturePath(sDBPath));
    ievAbout2->hide();

    // Translated only with a language set and its file present; otherwise the built-in texts stay.
    if (!m_state.sLang.isEmpty() && QFile::exists(m_state.sLangFile))
        TranslateForm(this, m_state.sLangFile, false);
    sHistory = historyDocumentPath(m_state.sPath, m_state.sLang);

    // The texts set after the localisation always come from the messages and the program itself.
    sgbThanks->setTitle(message("MsgAboutThanks"));
    slvCompo->headerItem()->setText(0, message("MsgAboutCompo1"));
    slvCompo->headerItem()->setText(1, message("MsgAboutCompo2"));
    slvCompo->setToolTip(message("MsgAboutCompoHint"));
    for (const CreditRow& row : aboutCredits())
        addCredit(row.name, row.address, row.mark);
    showTranslations(translationCredits(message("MsgAboutTrans1")));
    swlblTrans->setText(message("MsgAboutTransLink"));
    slblHint2->hide();
}

QString historyDocumentPath(const QString& programFolder, const QString& language)
{
    // Folder "/prog/" with "DE" gives "/prog/history_zovanta_de.pdf"; an empty code or any other
    // code gives the "_en" file.
    const QString code = language == QLatin1String("DE") ? QStringLiteral("de") : QStringLiteral("en");
    return programFolder + QStringLiteral("history_zovanta_") + code + QStringLiteral(".pdf");
}

void runAboutBox(const ProgramState& state, QWidget* parent)
{
    // Deleting the dialog after exec also removes it from the parent's children, so the parent
    // does not delete it again.
    const auto window = std::make_unique<TfAboutZOV>(state, parent);
    window->exec();
}
