/*
 * Tests the support mail command and the desktop mail sender behind it. Each test builds recording
 * helpers for message boxes, clipboard, mail routes, shell or desktop programs, then either
 * triggers the main window's support mail action or calls sendDesktopMail directly, and checks
 * what those helpers captured. When the desktop route works, one mail goes out with subject and
 * address. When it fails, an information box gives the address and, if the clipboard takes it,
 * says so. On Unix the sender's use of xdg-email and xdg-open is checked by the arguments and exit
 * codes of those programs.
 */
#include "common/FakeDesktopPrograms.h"
#include "common/MainWindowWithState.h"
#include "common/MemoryClipboard.h"
#include "common/ProgramFolder.h"
#include "common/ProgramModules.h"
#include "common/RecordingMailClient.h"
#include "common/RecordingShell.h"
#include "common/ScriptedMessageBoxes.h"
#include "core/mail/SupportMail.h"
#include "core/settings/IniFile.h"
#include "gui/mail/DesktopMail.h"

#include <QAction>
#include <QTest>

#include <memory>

// Registers MailRoute with Qt's meta-type system so that values of it can be held in a QVariant.
Q_DECLARE_METATYPE(MailRoute)

namespace {

// The main window of a program folder whose settings choose the language and the mail client.
class ProgramWithMail
{
public:
    // The language is written and saved before the main window is made from the folder path; the
    // Outlook choice is not written to the file but set on the window's state afterwards.
    explicit ProgramWithMail(const QString& language = QStringLiteral("EN"), bool outlookChosen = false)
    {
        IniFile settings(m_folder.settingsFile());
        settings.writeString(QStringLiteral("GENERAL"), QStringLiteral("Language"), language);
        settings.save();
        mainWindow = std::make_unique<MainWindowWithState>(m_folder.path());
        mainWindow->state().bOLM = outlookChosen;
    }

    // Looks the key up in the language file that the window's state names, so an expected text
    // follows the language the program was started with.
    QString message(const char* key) const
    {
        return GetLngMessage(QLatin1String(key), mainWindow->state().sLangFile);
    }

    std::unique_ptr<TfMainZOV> mainWindow;

private:
    ProgramFolder m_folder;
};

} // namespace

class TestSupportMail : public QObject
{
    Q_OBJECT

private:
    ProgramModules m_modules;

private Q_SLOTS:
    // Both rows expect the desktop mail route, so the Outlook choice must not change where the
    // mail goes.
    void commandOpensTheSupportMail_data()
    {
        QTest::addColumn<bool>("outlookChosen");
        QTest::newRow("desktop mail program") << false;
        // Outlook is not there on this system: its choice stays in the settings and the desktop's program is used.
        QTest::newRow("Outlook chosen") << true;
    }

    // One trigger must give exactly one mail, no message box, and leave the Outlook choice as it
    // was set.
    void commandOpensTheSupportMail()
    {
        QFETCH(bool, outlookChosen);
        ScriptedMessageBoxes boxes;
        RecordingMailClient mail;
        ProgramWithMail program(QStringLiteral("EN"), outlookChosen);
        program.mainWindow->actSupportMail->trigger();
        QCOMPARE(mail.sent.size(), 1);
        QCOMPARE(mail.sent[0].route, MailRoute::DesktopMail);
        const MailRequest& sent = mail.sent[0].mail;
        QCOMPARE(sent.subject, QStringLiteral("Zovanta"));
        QCOMPARE(sent.recipients, QStringList{QStringLiteral("support@zovanta.example")});
        QVERIFY(sent.body.isEmpty());
        QVERIFY(sent.attachments.isEmpty());
        QVERIFY(sent.show);
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(program.mainWindow->state().bOLM, outlookChosen);
    }

    // The "Outlook chosen" row of commandOpensTheSupportMail relies on this holding off Windows.
    void noOutlookOnThisSystem()
    {
#ifdef Q_OS_WIN
        QSKIP("Outlook may be installed on Windows");
#else
        QVERIFY(!outlookAvailable());
#endif
    }

    void withoutMailProgramTheAddressIsGivenAndCopied_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("clipboardWorks");
        QTest::newRow("EN") << "EN" << true;
        QTest::newRow("DE") << "DE" << true;
        QTest::newRow("EN, clipboard refuses") << "EN" << false;
    }

    // With the desktop route failing, the box text is the no-client message, a blank line and the
    // address; only when the clipboard takes the address is a blank line and the copied message
    // added. With "EN, clipboard refuses" the text has two parts and the clipboard stays empty.
    void withoutMailProgramTheAddressIsGivenAndCopied()
    {
        QFETCH(QString, language);
        QFETCH(bool, clipboardWorks);
        ScriptedMessageBoxes boxes;
        MemoryClipboard clipboard;
        clipboard.failWrites = !clipboardWorks;
        RecordingMailClient mail;
        mail.failing = {MailRoute::DesktopMail};
        ProgramWithMail program(language);
        program.mainWindow->actSupportMail->trigger();
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].kind, MessageKind::Information);
        QString expected = program.message("MsgSupportMailNoClient") + QStringLiteral("\n\n") + kSupportMailAddress;
        if (clipboardWorks)
            expected += QStringLiteral("\n\n") + program.message("MsgSupportMailAddressCopied");
        QCOMPARE(boxes.shown[0].text, expected);
        // Makes sure the key is in the language file, so the comparison above cannot pass on two
        // empty lookups.
        QVERIFY(!program.message("MsgSupportMailNoClient").isEmpty());
        QCOMPARE(clipboard.content, clipboardWorks ? kSupportMailAddress : QString());
    }

    // With "XX" there is no language file, so only the address is required to be in the box.
    void withoutLanguageFileTheBoxStillGivesTheAddress()
    {
        ScriptedMessageBoxes boxes;
        MemoryClipboard clipboard;
        RecordingMailClient mail;
        mail.failing = {MailRoute::DesktopMail};
        ProgramWithMail program(QStringLiteral("XX"));
        program.mainWindow->actSupportMail->trigger();
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY(boxes.shown[0].text.contains(kSupportMailAddress));
    }

#ifdef Q_OS_UNIX
    // xdg-email gets "--utf8" first, then the mailto: address with the subject as its query.
    void xdgEmailGetsTheMailtoAddress()
    {
        FakeDesktopPrograms programs;
        programs.add(QStringLiteral("xdg-email"), 0);
        QVERIFY(sendDesktopMail(supportMailRequest()));
        QCOMPARE(programs.arguments(QStringLiteral("xdg-email")),
                 (QStringList{QStringLiteral("--utf8"), QStringLiteral("mailto:support@zovanta.example?subject=Zovanta")}));
    }

    // Four arguments in order: "--utf8", the address, "--attach" and the attachment made absolute,
    // so a leading '-' can no longer be read as an option.
    void xdgEmailGetsAttachmentsAsAbsolutePaths()
    {
        FakeDesktopPrograms programs;
        programs.add(QStringLiteral("xdg-email"), 0);
        MailRequest mail = supportMailRequest();
        mail.attachments = {QStringLiteral("-report.txt")}; // relative, and would look like an option
        QVERIFY(sendDesktopMail(mail));
        const QStringList arguments = programs.arguments(QStringLiteral("xdg-email"));
        QCOMPARE(arguments.size(), 4);
        QCOMPARE(arguments[2], QStringLiteral("--attach"));
        QVERIFY(arguments[3].startsWith(u'/'));
        QVERIFY(arguments[3].endsWith(QStringLiteral("/-report.txt")));
    }

    // Without xdg-email the mailto: address goes to xdg-open; either one
    // failing is no mail program.
    void desktopMailProgramsAndTheirExitStatus_data()
    {
        QTest::addColumn<int>("xdgEmail"); // its exit code; -1: not installed
        QTest::addColumn<int>("xdgOpen");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("ran");
        QTest::newRow("xdg-email") << 0 << 0 << true << "xdg-email";
        QTest::newRow("xdg-email: no method available") << 3 << 0 << false << "xdg-email";
        QTest::newRow("xdg-open takes the address") << -1 << 0 << true << "xdg-open";
        QTest::newRow("xdg-open finds no program") << -1 << 3 << false << "xdg-open";
        QTest::newRow("neither installed") << -1 << -1 << false << "";
    }

    // The loop requires that only the program named in "ran" got arguments; with "neither
    // installed" that name is empty, so neither may have run. In "xdg-email: no method available"
    // xdg-email exits with 3, sending fails, and xdg-open is never tried even though it would exit
    // with 0.
    void desktopMailProgramsAndTheirExitStatus()
    {
        QFETCH(int, xdgEmail);
        QFETCH(int, xdgOpen);
        QFETCH(bool, sent);
        QFETCH(QString, ran);
        FakeDesktopPrograms programs;
        if (xdgEmail >= 0)
            programs.add(QStringLiteral("xdg-email"), xdgEmail);
        if (xdgOpen >= 0)
            programs.add(QStringLiteral("xdg-open"), xdgOpen);
        QCOMPARE(sendDesktopMail(supportMailRequest()), sent);
        for (const QString& program : {QStringLiteral("xdg-email"), QStringLiteral("xdg-open")})
            QCOMPARE(!programs.arguments(program).isEmpty(), program == ran);
        if (ran == QLatin1String("xdg-open"))
            QCOMPARE(programs.arguments(ran), QStringList{QStringLiteral("mailto:support@zovanta.example?subject=Zovanta")});
    }

    // The whole command without a mail program: the box gives the address.
    void withoutAnyMailProgramTheCommandGivesTheAddress()
    {
        // No RecordingMailClient is made here, so the action goes through sendDesktopMail;
        // xdg-email exiting with 3 sends the command to the box, and the clipboard ends up holding
        // the address.
        FakeDesktopPrograms programs;
        programs.add(QStringLiteral("xdg-email"), 3);
        ScriptedMessageBoxes boxes;
        MemoryClipboard clipboard;
        ProgramWithMail program;
        program.mainWindow->actSupportMail->trigger();
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY(boxes.shown[0].text.contains(kSupportMailAddress));
        QCOMPARE(clipboard.content, kSupportMailAddress);
    }
#endif

    void theShellOpenerSeesTheMail_data()
    {
        QTest::addColumn<bool>("shellSucceeds");
        QTest::newRow("opened") << true;
        QTest::newRow("nothing to open it with") << false;
    }

    // The result of sendDesktopMail follows the shell's success flag, and the shell sees exactly
    // one mailto: address and one list of attachments in either case.
    void theShellOpenerSeesTheMail()
    {
        QFETCH(bool, shellSucceeds);
        RecordingShell shell(shellSucceeds);
        MailRequest mail = supportMailRequest();
        mail.attachments = {QStringLiteral("/tmp/report.txt")};
        QCOMPARE(sendDesktopMail(mail), shellSucceeds);
        QCOMPARE(shell.opened.size(), 1);
        QCOMPARE(shell.opened[0].toString(QUrl::FullyEncoded),
                 QStringLiteral("mailto:support@zovanta.example?subject=Zovanta"));
        QCOMPARE(shell.attachments, QList<QStringList>{mail.attachments});
    }
};

QTEST_MAIN(TestSupportMail)
#include "tst_supportmail.moc"
