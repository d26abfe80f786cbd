/*
 * Tests the options dialog against a program started in a scratch folder. The helper
 * ProgramWithOptions can overwrite the settings file, then builds and activates the main window
 * and takes a snapshot of the settings file. It opens the dialog with a write callback that counts
 * its calls and hands them to the main window's WriteOptions. Each test drives the dialog through
 * its actions, language box, mouse or keys. It then checks the dialog's bOptStart and bOptChanged
 * flags, the main window's texts and state, the stored GENERAL entries, and the message boxes
 * recorded by ScriptedMessageBoxes. The write count and the snapshot together tell whether OK
 * wrote anything. Keyboard and pixel tests first show the dialog and make it active.
 */
#include "common/FocusFrame.h"
#include "common/MainWindowWithState.h"
#include "common/MemoryClipboard.h"
#include "common/ProgramFolder.h"
#include "common/ProgramModules.h"
#include "common/RecordingShell.h"
#include "common/ScriptedMessageBoxes.h"
#include "common/ScriptedSkinSelector.h"
#include "core/lang/LanguageList.h"
#include "core/settings/IniFile.h"
#include "gui/options/OptionsDialog.h"
#include "gui/skins/SkinManager.h"
#include "gui/widgets/WebLabel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QPushButton>

#include <functional>
#include <memory>

namespace {

const QString kGeneral = QStringLiteral("GENERAL");

QString generalEntry(const QString& settingsFile, const char* key)
{
    return IniFile(settingsFile).readString(kGeneral, QLatin1String(key), QStringLiteral("<none>"));
}

// The program started in a folder of its own (settings and language files as
// delivered, changed by `settings` when given), its main window activated
// once, and the options dialog opened over it as the options command does.
class ProgramWithOptions
{
public:
    // Members are built in declaration order: boxes, folder, mainWindow, dialog. They are
    // destroyed in reverse, so the dialog goes before the main window that is its Qt parent and is
    // deleted only once.
    explicit ProgramWithOptions(const QByteArray& settings = QByteArray())
    {
        // Written before the main window exists, so activation reads these settings. An empty
        // argument keeps the delivered file.
        if (!settings.isEmpty())
            folder.writeFile(QStringLiteral("Data/the_zov.ini"), settings);
        mainWindow = std::make_unique<MainWindowWithState>(folder.path());
        mainWindow->FormActivate();
        // Taken after activation, so anything activation writes is part of the baseline that
        // settingsUnchanged compares against.
        settingsBefore = folder.readFile(QStringLiteral("Data/the_zov.ini"));
    }

    TfOpt& open(bool outlookAvailable = false)
    {
        // Each call replaces and destroys the previous dialog. Every write request goes through
        // the counter before reaching WriteOptions, so writes counts exactly the writes the dialog
        // asked for.
        dialog = std::make_unique<TfOpt>(
            mainWindow->state(), *mainWindow->sSkinManager1,
            [this](QString* error) {
                ++writes;
                return mainWindow->WriteOptions(true, error);
            },
            mainWindow.get());
        // With the default false the Outlook check box opens disabled, as the Outlook test shows.
        dialog->outlookAvailable = [outlookAvailable] { return outlookAvailable; };
        dialog->FormActivate();
        return *dialog;
    }

    void pickLanguage(const QString& code) { pickLanguage(dialog.get(), code); }

    // The position in the state's slLang list is used as the combo index, so both lists must be in
    // the same order. activated is emitted by hand because setCurrentIndex only raises
    // currentIndexChanged, and the dialog is expected to react as to a user's pick.
    void pickLanguage(TfOpt* options, const QString& code)
    {
        const QStringList& languages = mainWindow->state().slLang;
        for (int i = 0; i < languages.size(); ++i) {
            if (languageCodeOf(languages.at(i)) == code) {
                options->scbSprache->setCurrentIndex(i);
                Q_EMIT options->scbSprache->activated(i);
                return;
            }
        }
        // QFAIL returns only from this helper. The failure is recorded, but the calling test goes
        // on.
        QFAIL(qPrintable(QStringLiteral("no language ") + code));
    }

    QString general(const char* key) const { return generalEntry(folder.settingsFile(), key); }
    // A byte-for-byte compare with the snapshot, so any rewrite that changes the file counts as a
    // change, even one that drops only a comment.
    bool settingsUnchanged() const { return folder.readFile(QStringLiteral("Data/the_zov.ini")) == settingsBefore; }

    ScriptedMessageBoxes boxes;
    ProgramFolder folder;
    std::unique_ptr<MainWindowWithState> mainWindow;
    std::unique_ptr<TfOpt> dialog;
    QByteArray settingsBefore;
    // Counts calls of the write callback. 0 means OK or Cancel stored nothing.
    int writes = 0;
};

// Shows the dialog and makes it the active window, so that keys reach it.
void showActive(QDialog& dialog)
{
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Keyboard tests depend on this wait, because key clicks reach only the active window.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
}

QByteArray settingsWith(const QByteArray& general, const QByteArray& languages = "DE=Deutsch\r\nEN=English\r\n")
{
    // Builds the settings text. For example, settingsWith("Language=DE\r\n") gives the GENERAL
    // section with Rel=110 and Language=DE, a blank line, and a LANG section listing DE and EN.
    return "[GENERAL]\r\nRel=110\r\n" + general + "\r\n[LANG]\r\n" + languages;
}

} // namespace

class TestOptionsDialog : public QObject
{
    Q_OBJECT

private:
    // Created with the test object, so it exists through every slot.
    ProgramModules m_modules;

private Q_SLOTS:
    void opensFilledInTheStoredLanguage()
    {
        // Delivered settings: German stored, so index 0 is selected and all texts are German.
        ProgramWithOptions program;
        TfOpt& dialog = program.open();
        QCOMPARE(dialog.objectName(), QStringLiteral("fOpt"));
        // The delivered settings offer the seven interface languages in their order.
        QCOMPARE(dialog.scbSprache->count(), 7);
        QCOMPARE(dialog.scbSprache->itemText(1), QStringLiteral("English"));
        QCOMPARE(dialog.scbSprache->itemText(6), QStringLiteral("Ελληνική"));
        QCOMPARE(dialog.scbSprache->currentIndex(), 0);
        QCOMPARE(dialog.sgbSprache->title(), QStringLiteral("Sprache"));
        // The title bar shows the additional title, the message MsgOptCaption.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Optionen"));
        QCOMPARE(dialog.slblSkinname->text(), SkinManager::kLightSkin);
        QCOMPARE(dialog.slblOptSkinversion2->text(), program.mainWindow->sSkinManager1->versionText());
        QVERIFY(dialog.sbbtnOK->isDefault());
        QCOMPARE(dialog.sbbtnSkin->text(), QStringLiteral("Skin wählen"));
        QCOMPARE(dialog.actOptCancel->shortcut(), QKeySequence(Qt::Key_Escape));
        QVERIFY(dialog.swlblSkinDownload->url().isEmpty());
        // After FormActivate the start flag is cleared and nothing counts as changed yet.
        QVERIFY(!dialog.bOptStart);
        QVERIFY(!dialog.bOptChanged);
        QVERIFY(program.boxes.shown.isEmpty());
    }

    void okWithoutChangesWritesNothing()
    {
        // The comment line serves as a witness. A rewrite drops it, so an unchanged file shows
        // that OK wrote nothing at all.
        ProgramWithOptions program(settingsWith("Language=DE\r\nOLMail=1\r\n; a comment that a write would drop\r\n"));
        TfOpt& dialog = program.open();
        QVERIFY(dialog.sckbOLM->isChecked());
        dialog.actOptOK->trigger();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(program.writes, 0);
        QVERIFY(program.settingsUnchanged());
    }

    // Each row is a change made through the harness, plus the GENERAL key and value expected after
    // OK. Ticking and unticking the box still marks the options changed, so OK writes once and
    // stores 0.
    void changesAreWrittenByOk_data()
    {
        QTest::addColumn<std::function<void(ProgramWithOptions&)>>("change");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        using Change = std::function<void(ProgramWithOptions&)>;
        QTest::newRow("Outlook ticked and unticked") << Change([](ProgramWithOptions& program) {
            program.dialog->sckbOLM->click();
            program.dialog->sckbOLM->click();
        }) << QStringLiteral("OLMail") << QStringLiteral("0");
        QTest::newRow("Outlook ticked") << Change([](ProgramWithOptions& program) {
            program.dialog->sckbOLM->click();
        }) << QStringLiteral("OLMail") << QStringLiteral("1");
        QTest::newRow("skin chosen") << Change([](ProgramWithOptions& program) {
            // The selector is scoped to the lambda, so it answers only this trigger.
            ScriptedSkinSelector chooser;
            chooser.setNextSkin(SkinManager::kDarkSkin);
            program.dialog->actOptSkin->trigger();
        }) << QStringLiteral("SkinName") << SkinManager::kDarkSkin;
        QTest::newRow("skin chooser cancelled") << Change([](ProgramWithOptions& program) {
            // No next skin is set, so the chooser gives no choice. The dialog still counts as
            // changed and OK stores the unchanged light skin.
            ScriptedSkinSelector chooser;
            program.dialog->actOptSkin->trigger();
            QCOMPARE(chooser.languageFiles.size(), 1);
        }) << QStringLiteral("SkinName") << SkinManager::kLightSkin;
        QTest::newRow("language picked") << Change([](ProgramWithOptions& program) {
            program.pickLanguage(QStringLiteral("EN"));
        }) << QStringLiteral("Language") << QStringLiteral("EN");
    }

    void changesAreWrittenByOk()
    {
        QFETCH(std::function<void(ProgramWithOptions&)>, change);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        ProgramWithOptions program(settingsWith("Language=DE\r\nOLMail=0\r\n; a comment that a write drops\r\n"));
        // Outlook available, so the check box is enabled and clicks reach it.
        TfOpt& dialog = program.open(true);
        change(program);
        QVERIFY(dialog.bOptChanged);
        dialog.actOptOK->trigger();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // A successful OK clears the changed flag.
        QVERIFY(!dialog.bOptChanged);
        QCOMPARE(program.writes, 1);
        // The rewrite drops the comment, which shows the file was written anew rather than left
        // alone.
        QVERIFY(!program.folder.readFile(QStringLiteral("Data/the_zov.ini")).contains("comment"));
        QCOMPARE(program.general(key.toLatin1().constData()), expected);
        // The window entries are not the options dialog's to write.
        QCOMPARE(program.general("WindowWidth"), QStringLiteral("<none>"));
        QVERIFY(program.boxes.shown.isEmpty());
    }

    void aSettingsFileThatCannotBeWrittenKeepsTheDialogOpen()
    {
        // Delivered settings. Removing the Data folder below makes WriteOptions fail when OK runs.
        ProgramWithOptions program;
        TfOpt& dialog = program.open(true);
        QVERIFY(dialog.sckbOLM->isEnabled());
        dialog.sckbOLM->click();
        QVERIFY(QDir(program.folder.path() + QStringLiteral("Data")).removeRecursively());
        // Shown so that the visibility check afterwards proves the dialog was not closed.
        dialog.show();
        dialog.actOptOK->trigger();
        QCOMPARE(program.boxes.shown.size(), 1);
        QCOMPARE(program.boxes.shown.first().kind, MessageKind::Error);
        QVERIFY(dialog.isVisible());
        // The failed write keeps the options marked as changed, so a later OK can try again.
        QVERIFY(dialog.bOptChanged);
    }

    void pickedLanguageLocalisesTheOpenWindowsAndLastsTheRunOnly()
    {
        ProgramWithOptions program;
        // The language change reaches this already-open main window at once, not only windows made
        // later.
        TfMainZOV& mainWindow = *program.mainWindow;
        QCOMPARE(mainWindow.actNew->text(), QStringLiteral("Neu"));
        TfOpt& dialog = program.open();

        program.pickLanguage(QStringLiteral("EN"));
        QCOMPARE(mainWindow.state().sLang, QStringLiteral("EN"));
        QCOMPARE(mainWindow.state().sLangFile, program.folder.languageFile(QStringLiteral("EN")));
        QCOMPARE(mainWindow.actNew->text(), QStringLiteral("New"));
        QCOMPARE(mainWindow.sStatusPanel0->text(), QStringLiteral("Licence: GPL-3.0-or-later"));
        QCOMPARE(dialog.sgbSprache->title(), QStringLiteral("Language"));
        QCOMPARE(dialog.actOptCancel->text(), QStringLiteral("Cancel"));
        // The additional title keeps the language the dialog was opened in.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Optionen"));
        QVERIFY(dialog.swlblSkinDownload->url().isEmpty());
        QVERIFY(dialog.bOptChanged);

        // Cancel stores nothing and does not undo the language switch for this run.
        dialog.actOptCancel->trigger();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.bOptChanged);
        QCOMPARE(program.writes, 0);
        QVERIFY(program.settingsUnchanged());
        QCOMPARE(mainWindow.actNew->text(), QStringLiteral("New"));

        // The next opening shows the new language, title included.
        TfOpt& again = program.open();
        QCOMPARE(again.windowTitle(), QStringLiteral("Options"));
        // Index 1 is English in the delivered list, so the reopened dialog preselects the run's
        // language rather than the stored one.
        QCOMPARE(again.scbSprache->currentIndex(), 1);

        // The next start uses the stored language again.
        MainWindowWithState restarted(program.folder.path());
        restarted.FormActivate();
        QCOMPARE(restarted.state().sLang, QStringLiteral("DE"));
        QCOMPARE(restarted.actNew->text(), QStringLiteral("Neu"));
        QVERIFY(program.boxes.shown.isEmpty());
    }

    // A language picked and cancelled stays for the run; OK at a later
    // opening stores the language the dialog shows, whatever was touched.
    void okStoresTheLanguageShownAfterAnEarlierCancel_data()
    {
        QTest::addColumn<QString>("pickedAgain"); // in the second opening; empty: nothing picked
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("stored");
        // After a cancelled pick of RU, OK with nothing touched still stores RU, the language
        // shown. Cancel leaves the stored DE.
        QTest::newRow("reopened, OK") << QString() << true << "RU";
        QTest::newRow("reopened, Cancel") << QString() << false << "DE";
        QTest::newRow("stored one picked again, OK") << "DE" << true << "DE";
    }

    void okStoresTheLanguageShownAfterAnEarlierCancel()
    {
        QFETCH(QString, pickedAgain);
        QFETCH(bool, ok);
        QFETCH(QString, stored);
        ProgramWithOptions program;
        program.open();
        // Picked and cancelled: the run continues in RU while the settings file still holds DE.
        program.pickLanguage(QStringLiteral("RU"));
        program.dialog->actOptCancel->trigger();
        QVERIFY(program.settingsUnchanged());

        TfOpt& again = program.open();
        QCOMPARE(again.scbSprache->currentText(), QStringLiteral("Русский"));
        if (!pickedAgain.isEmpty())
            program.pickLanguage(pickedAgain);
        (ok ? again.actOptOK : again.actOptCancel)->trigger();
        QCOMPARE(program.general("Language"), stored);
        QVERIFY(program.boxes.shown.isEmpty());

        MainWindowWithState restarted(program.folder.path());
        QCOMPARE(restarted.state().sLang, stored);
    }

    // Escape on the open popup closes only the list. result() starts at 0, the value of Rejected,
    // so the visibility check is what shows the dialog stayed open.
    void escapeOnTheOpenLanguageListClosesTheListOnly()
    {
        ProgramWithOptions program;
        TfOpt& dialog = program.open();
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.scbSprache->showPopup();
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
        // QTRY_VERIFY polls, because the popup closes through the event loop.
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), 0);
    }

    void languageWithoutFileChangesTheCodeButNoText()
    {
        // A language listed in LANG without a language file of its own.
        ProgramWithOptions program(settingsWith("Language=DE\r\n", "DE=Deutsch\r\nXX=Nirgendwo\r\n"));
        TfMainZOV& mainWindow = *program.mainWindow;
        TfOpt& dialog = program.open();
        program.pickLanguage(QStringLiteral("XX"));
        QCOMPARE(mainWindow.state().sLang, QStringLiteral("XX"));
        QCOMPARE(mainWindow.state().sLangFile, program.folder.languageFile(QStringLiteral("XX")));
        // Texts stay German: the lookup in the missing file gives an empty string, as checked
        // below, and the old texts are kept.
        QCOMPARE(mainWindow.actNew->text(), QStringLiteral("Neu"));
        QCOMPARE(mainWindow.sStatusPanel0->text(), QStringLiteral("Lizenz: GPL-3.0-or-later"));
        QCOMPARE(dialog.sgbSprache->title(), QStringLiteral("Sprache"));
        QCOMPARE(GetLngMessage(QStringLiteral("MsgLiz"), mainWindow.state().sLangFile), QString());
        QVERIFY(dialog.bOptChanged);
        dialog.actOptOK->trigger();
        QCOMPARE(program.general("Language"), QStringLiteral("XX"));
        QVERIFY(program.boxes.shown.isEmpty());
    }

    void languageListFollowsTheLangSection_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QByteArray>("languages");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("selected");
        const QStringList both{QStringLiteral("Deutsch"), QStringLiteral("English")};
        QTest::newRow("DE") << QByteArray("DE") << QByteArray("DE=Deutsch\r\nEN=English\r\n") << both << 0;
        QTest::newRow("EN") << QByteArray("EN") << QByteArray("DE=Deutsch\r\nEN=English\r\n") << both << 1;
        // Codes are matched exactly as written, so a lower-case code selects nothing and gives -1.
        QTest::newRow("de in lower case") << QByteArray("de") << QByteArray("DE=Deutsch\r\nEN=English\r\n") << both
                                          << -1;
        // An empty LANG section leaves the box empty with no selection.
        QTest::newRow("empty [LANG]") << QByteArray("DE") << QByteArray() << QStringList() << -1;
        QTest::newRow("Greek in file order") << QByteArray("EL") << QByteArray("EN=English\r\nEL=Ελληνική\r\n")
                                             << QStringList{QStringLiteral("English"), QStringLiteral("Ελληνική")}
                                             << 1;
    }

    void languageListFollowsTheLangSection()
    {
        QFETCH(QByteArray, language);
        QFETCH(QByteArray, languages);
        QFETCH(QStringList, items);
        QFETCH(int, selected);
        // Prefixes the settings text with a UTF-8 byte-order mark, so the list must still be read
        // when the file starts with one.
        ProgramWithOptions program("\xEF\xBB\xBF" + settingsWith("Language=" + language + "\r\n", languages));
        TfOpt& dialog = program.open();
        QStringList shown;
        for (int i = 0; i < dialog.scbSprache->count(); ++i)
            shown.append(dialog.scbSprache->itemText(i));
        QCOMPARE(shown, items);
        QCOMPARE(dialog.scbSprache->currentIndex(), selected);
        // Filling the box at opening does not count as a change.
        QVERIFY(!dialog.bOptChanged);
    }

    void skinsLinkAsksAndOpensThePageOfTheLanguage_data()
    {
        QTest::addColumn<QByteArray>("general");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("shellSucceeds");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<bool>("errorShown");
        // DE opens the site's root skins page, while EN and the unmatched lower-case code get the
        // English page. A WebSite entry replaces the base address. No opens nothing, and a failing
        // shell adds an error box and copies the address.
        QTest::newRow("DE") << QByteArray("Language=DE\r\n") << kIdYes << true
                            << QStringLiteral("https://www.zovanta.example/skins.html") << false;
        QTest::newRow("EN") << QByteArray("Language=EN\r\n") << kIdYes << true
                            << QStringLiteral("https://www.zovanta.example/en/skins.html") << false;
        QTest::newRow("de in lower case") << QByteArray("Language=de\r\n") << kIdYes << true
                                          << QStringLiteral("https://www.zovanta.example/en/skins.html") << false;
        QTest::newRow("site from the settings file")
            << QByteArray("Language=DE\r\nWebSite=https://zovanta.example.org/tools\r\n") << kIdYes << true
            << QStringLiteral("https://zovanta.example.org/tools/skins.html") << false;
        QTest::newRow("No") << QByteArray("Language=DE\r\n") << kIdNo << true << QString() << false;
        QTest::newRow("page cannot be opened") << QByteArray("Language=DE\r\n") << kIdYes << false
                                               << QStringLiteral("https://www.zovanta.example/skins.html") << true;
    }

    void skinsLinkAsksAndOpensThePageOfTheLanguage()
    {
        QFETCH(QByteArray, general);
        QFETCH(int, answer);
        QFETCH(bool, shellSucceeds);
        QFETCH(QString, opened);
        QFETCH(bool, errorShown);
        ProgramWithOptions program(settingsWith(general));
        // The fake shell, clipboard and answer are set up before the click. Each lives only for
        // this test.
        RecordingShell shell(shellSucceeds);
        MemoryClipboard clipboard;
        TfOpt& dialog = program.open();
        program.boxes.setNextAnswer(answer);
        QTest::mouseClick(dialog.swlblSkinDownload, Qt::LeftButton);

        const MessageBoxRequest& question = program.boxes.shown.first();
        QCOMPARE(question.kind, MessageKind::Confirmation);
        QVERIFY(!question.withCancel);
        const QString languageFile = program.mainWindow->state().sLangFile;
        // The question joins MsgSkinDL1, a space, the skin version text, CRLF and MsgSkinDL2, each
        // looked up in the current language file.
        QCOMPARE(question.text, GetLngMessage(QStringLiteral("MsgSkinDL1"), languageFile) + u' '
                                    + program.mainWindow->sSkinManager1->versionText() + QStringLiteral("\r\n")
                                    + GetLngMessage(QStringLiteral("MsgSkinDL2"), languageFile));
        // Compares the first opened address, or empty when nothing was opened. The next line
        // checks that at most one address was opened.
        QCOMPARE(shell.opened.isEmpty() ? QString() : shell.opened.first().toString(), opened);
        QCOMPARE(shell.opened.size(), opened.isEmpty() ? 0 : 1);
        QCOMPARE(program.boxes.shown.size(), errorShown ? 2 : 1);
        if (errorShown)
            QCOMPARE(program.boxes.shown.last().text, openFailedText(QUrl(opened), AddressOnClipboard::Copied, languageFile));
        // The clipboard holds the address only when opening failed.
        QCOMPARE(clipboard.content, errorShown ? opened : QString());
        QVERIFY(!dialog.bOptChanged);
    }

    void skinChooserShowsItsChoiceAtOnce()
    {
        ProgramWithOptions program;
        TfOpt& dialog = program.open();
        ScriptedSkinSelector chooser;
        chooser.setNextSkin(SkinManager::kDarkSkin);
        dialog.actOptSkin->trigger();
        // The chooser is given the language file of the current language, here DE, and is run
        // once.
        QCOMPARE(chooser.languageFiles, QStringList{program.folder.languageFile(QStringLiteral("DE"))});
        QCOMPARE(dialog.slblSkinname->text(), SkinManager::kDarkSkin);
        // The choice shows at once in the dialog label and in the main window's status panel.
        QCOMPARE(program.mainWindow->sStatusPanel1->text(), QStringLiteral("Skin: ") + SkinManager::kDarkSkin);
        QVERIFY(dialog.bOptChanged);
        // Cancel keeps the skin for the run and stores nothing.
        dialog.actOptCancel->trigger();
        QCOMPARE(program.mainWindow->sSkinManager1->skinName(), SkinManager::kDarkSkin);
        QVERIFY(program.settingsUnchanged());
    }

    // Enter presses OK unless the focus is on another button or the skins
    // link, which Enter presses instead.
    void enterPressesTheDefaultOrTheFocusedButton_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("result");   // what the dialog ended with; -1: still open
        QTest::addColumn<int>("skinRuns"); // openings of the skin chooser
        QTest::addColumn<int>("questions");
        QTest::newRow("language box: OK") << "scbSprache" << int(QDialog::Accepted) << 0 << 0;
        QTest::newRow("Outlook check box: OK") << "sckbOLM" << int(QDialog::Accepted) << 0 << 0;
        QTest::newRow("OK") << "sbbtnOK" << int(QDialog::Accepted) << 0 << 0;
        QTest::newRow("Cancel") << "sbbtnCancel" << int(QDialog::Rejected) << 0 << 0;
        // The selector has no next skin, so the chooser opens and gives no choice. The dialog
        // stays open.
        QTest::newRow("skin button: the skin chooser") << "sbbtnSkin" << -1 << 1 << 0;
        // The link's question is answered No, so nothing is opened and the dialog stays open.
        QTest::newRow("skins link: its question") << "swlblSkinDownload" << -1 << 0 << 1;
    }

    void enterPressesTheDefaultOrTheFocusedButton()
    {
        QFETCH(QString, focus);
        QFETCH(int, result);
        QFETCH(int, skinRuns);
        QFETCH(int, questions);
        ProgramWithOptions program;
        ScriptedSkinSelector chooser;
        program.boxes.setNextAnswer(kIdNo);
        // Outlook available, so the check box can take focus.
        TfOpt& dialog = program.open(true);
        showActive(dialog);
        auto* widget = dialog.findChild<QWidget*>(focus);
        QVERIFY(widget);
        widget->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Still visible exactly when the row expects -1.
        QCOMPARE(dialog.isVisible(), result < 0);
        if (result >= 0)
            QCOMPARE(dialog.result(), result);
        QCOMPARE(chooser.languageFiles.size(), skinRuns);
        QCOMPARE(program.boxes.shown.size(), questions);
    }

    // Tab goes through the dialog top to bottom, the skins link included.
    void tabReachesEveryControl()
    {
        ProgramWithOptions program;
        TfOpt& dialog = program.open(true);
        showActive(dialog);
        dialog.scbSprache->setFocus();
        // Starting from the language box, six Tabs visit the link, skin button, check box, OK and
        // Cancel, then come back to the language box.
        const QList<QWidget*> chain{dialog.swlblSkinDownload, dialog.sbbtnSkin, dialog.sckbOLM,
                                    dialog.sbbtnOK, dialog.sbbtnCancel, dialog.scbSprache};
        for (QWidget* expected : chain) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected);
        }
    }

    // OK shows that Enter presses it, plainly in both skins.
    void okIsMarkedAsTheDefaultButton_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::newRow("light") << SkinManager::kLightSkin;
        QTest::newRow("dark") << SkinManager::kDarkSkin;
    }

    void okIsMarkedAsTheDefaultButton()
    {
        QFETCH(QString, skin);
        ProgramWithOptions program;
        program.mainWindow->sSkinManager1->setSkinName(skin);
        TfOpt& dialog = program.open(true);
        showActive(dialog);
        dialog.scbSprache->setFocus();
        // Grabs the OK button with the language box focused. The top middle pixel is its edge,
        // which must stand out from the bottom panel's window colour by a contrast ratio of at
        // least 3.
        const QImage shot = dialog.sbbtnOK->grab().toImage();
        const QColor bar = dialog.spnBottom->palette().color(QPalette::Window);
        const QColor top = shot.pixelColor(shot.width() / 2, 0);
        // The light skin is restored before the check, because QVERIFY2 returns on failure and
        // would otherwise skip the restore.
        program.mainWindow->sSkinManager1->setSkinName(SkinManager::kLightSkin);
        QVERIFY2(contrast(top, bar) >= 3.0, qPrintable(top.name() + QStringLiteral(" on ") + bar.name()));
    }

    // The language box and the link show the focus plainly in both skins.
    void focusIsFramedInBothSkins_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("control");
        // Two skins times four controls give eight rows, named like "dark, sckbOLM".
        for (const QString& skin : {SkinManager::kLightSkin, SkinManager::kDarkSkin}) {
            for (const char* control : {"scbSprache", "swlblSkinDownload", "sbbtnSkin", "sckbOLM"})
                QTest::addRow("%s, %s", skin == SkinManager::kLightSkin ? "light" : "dark", control) << skin << control;
        }
    }

    void focusIsFramedInBothSkins()
    {
        QFETCH(QString, skin);
        QFETCH(QString, control);
        ProgramWithOptions program;
        program.mainWindow->sSkinManager1->setSkinName(skin);
        TfOpt& dialog = program.open(true);
        showActive(dialog);
        auto* widget = dialog.findChild<QWidget*>(control);
        // The frame is measured against the parent's window colour, which is what surrounds the
        // control.
        const QColor background = widget->parentWidget()->palette().color(QPalette::Window);
        // The link and the check box are framed round their text (and box), the others all round.
        const int frameLength = qobject_cast<QComboBox*>(widget) || qobject_cast<QPushButton*>(widget)
                                    ? widget->width() + widget->height()
                                    : 2 * widget->fontMetrics().height();
        const int pixels = focusFramePixels(widget, background);
        program.mainWindow->sSkinManager1->setSkinName(SkinManager::kLightSkin);
        QVERIFY2(pixels >= frameLength, qPrintable(QStringLiteral("%1 < %2").arg(pixels).arg(frameLength)));
    }

    void outlookThatIsNotAvailableKeepsTheStoredChoice()
    {
        // Outlook not available at opening: the stored tick is shown but cannot be changed.
        ProgramWithOptions program(settingsWith("Language=EN\r\nOLMail=1\r\n"));
        TfOpt& dialog = program.open();
        QVERIFY(dialog.sckbOLM->isChecked());
        QVERIFY(!dialog.sckbOLM->isEnabled());
        QCOMPARE(dialog.sckbOLM->toolTip(),
                 GetLngMessage(QStringLiteral("MsgOLMNotAvailable"), program.mainWindow->state().sLangFile));
        QVERIFY(!dialog.sckbOLM->toolTip().isEmpty());
        program.pickLanguage(QStringLiteral("DE"));
        // The tooltip follows the language picked while the dialog is open.
        QVERIFY(dialog.sckbOLM->toolTip().contains(QStringLiteral("nicht verfügbar")));
        dialog.actOptOK->trigger();
        // OK writes the stored Outlook choice back as it was, together with the new language.
        QCOMPARE(program.general("OLMail"), QStringLiteral("1"));
        QCOMPARE(program.general("Language"), QStringLiteral("DE"));
    }

    void optionsCommandOpensAFreshModalDialog_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Esc") << true;
        QTest::newRow("close box") << false;
    }

    void optionsCommandOpensAFreshModalDialog()
    {
        QFETCH(bool, byEscape);
        ProgramWithOptions program;
        // Shown so the Options command opens its dialog over a visible window.
        program.mainWindow->show();
        QList<QPointer<TfOpt>> opened;
        QList<bool> filledWhenShown;
        // Two openings. Each queues its handler before triggering, and the handler runs inside
        // that opening's modal loop.
        for (int opening = 0; opening < 2; ++opening) {
            // Everything is noted first and checked after the dialog is closed, so that no failure leaves it open.
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<TfOpt*>(QApplication::activeModalWidget());
                // Without a modal options dialog nothing is noted, and the size check below fails.
                if (!dialog)
                    return;
                opened.append(dialog);
                // Notes whether the dialog is modal and clears its start flag within 5 seconds,
                // which shows it was filled when shown.
                filledWhenShown.append(dialog->isModal()
                                       && QTest::qWaitFor([dialog] { return !dialog->bOptStart; }, 5000));
                program.pickLanguage(dialog, QStringLiteral("EN"));
                if (byEscape)
                    QTest::keyClick(dialog, Qt::Key_Escape);
                else
                    dialog->close();
            });
            program.mainWindow->actOptions->trigger();
        }
        QCOMPARE(filledWhenShown, (QList<bool>{true, true}));
        QCOMPARE(opened.size(), 2);
        // Each opening had its own dialog, destroyed when it closed.
        QVERIFY(opened.at(0).isNull());
        QVERIFY(opened.at(1).isNull());
        // Closing by Escape or the close box stores nothing.
        QVERIFY(program.settingsUnchanged());
        QVERIFY(program.boxes.shown.isEmpty());
        // The pick lasts the run.
        QCOMPARE(program.mainWindow->actNew->text(), QStringLiteral("New"));
    }
};

QTEST_MAIN(TestOptionsDialog)
#include "tst_optionsdialog.moc"
