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
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(MailRoute)

namespace {

// The main window of a program folder whose settings choose the language and the mail client.
class ProgramWithMail
{
public:
    explicit ProgramWithMail(const QString& language = QStringLiteral("EN"), bool outlookChosen = false)
    {
        IniFile settings(m_folder.settingsFile());
        settings.writeString(QStringLiteral("GENERAL"), QStringLiteral("Language"), language);
        settings.save();
        mainWindow = std::make_unique<MainWindowWithState>(m_folder.path());
        mainWindow->state().bOLM = outlookChosen;
    }

    QString message(const char* key) const
    {
        return GetLngMessage(QLatin1String(key), mainWindow->state().sLangFile);
    }

    std::unique_ptr<TfMainZOV> mainWindow;

private:
    ProgramFolder m_folder;
};

// A stand-in for xdg-email that writes its arguments, one a line, to a file
// and ends with the given exit code.
class FakeXdgEmail
{
public:
    explicit FakeXdgEmail(int exitCode)
    {
        QFile script(program());
        if (script.open(QIODevice::WriteOnly)) {
            script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + argumentsFile().toUtf8()
                         + "\"\nexit " + QByteArray::number(exitCode) + "\n");
            script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        }
    }

    QString program() const { return m_dir.path() + QStringLiteral("/xdg-email"); }
    QString argumentsFile() const { return m_dir.path() + QStringLiteral("/arguments.txt"); }

    QStringList arguments() const
    {
        QFile file(argumentsFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        lines.removeLast(); // after the last line break
        return lines;
    }

private:
    QTemporaryDir m_dir;
};

} // namespace

class TestSupportMail : public QObject
{
    Q_OBJECT

private:
    ProgramModules m_modules;

private Q_SLOTS:
    void commandOpensTheSupportMail_data()
    {
        QTest::addColumn<bool>("outlookChosen");
        QTest::newRow("desktop mail program") << false;
        // Outlook is not there on this system: its choice stays in the settings and the desktop's program is used.
        QTest::newRow("Outlook chosen") << true;
    }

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
        QVERIFY(!program.message("MsgSupportMailNoClient").isEmpty());
        QCOMPARE(clipboard.content, clipboardWorks ? kSupportMailAddress : QString());
    }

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

    void xdgEmailGetsTheMailtoAddress()
    {
        FakeXdgEmail xdgEmail(0);
        QVERIFY(sendDesktopMail(supportMailRequest(), xdgEmail.program()));
        QCOMPARE(xdgEmail.arguments(),
                 (QStringList{QStringLiteral("--utf8"), QStringLiteral("mailto:support@zovanta.example?subject=Zovanta")}));
    }

    void xdgEmailGetsAttachmentsAsAbsolutePaths()
    {
        FakeXdgEmail xdgEmail(0);
        MailRequest mail = supportMailRequest();
        mail.attachments = {QStringLiteral("-report.txt")}; // relative, and would look like an option
        QVERIFY(sendDesktopMail(mail, xdgEmail.program()));
        const QStringList arguments = xdgEmail.arguments();
        QCOMPARE(arguments.size(), 4);
        QCOMPARE(arguments[2], QStringLiteral("--attach"));
        QVERIFY(arguments[3].startsWith(u'/'));
        QVERIFY(arguments[3].endsWith(QStringLiteral("/-report.txt")));
    }

    void xdgEmailFailureIsNoMailProgram()
    {
        FakeXdgEmail xdgEmail(3); // xdg-email: no method available
        QVERIFY(!sendDesktopMail(supportMailRequest(), xdgEmail.program()));
    }

    void withoutXdgEmailTheShellOpensTheMailtoAddress_data()
    {
        QTest::addColumn<bool>("shellSucceeds");
        QTest::newRow("opened") << true;
        QTest::newRow("nothing to open it with") << false;
    }

    void withoutXdgEmailTheShellOpensTheMailtoAddress()
    {
        QFETCH(bool, shellSucceeds);
        RecordingShell shell(shellSucceeds);
        QCOMPARE(sendDesktopMail(supportMailRequest(), QString()), shellSucceeds);
        QCOMPARE(shell.opened.size(), 1);
        QCOMPARE(shell.opened[0].toString(QUrl::FullyEncoded),
                 QStringLiteral("mailto:support@zovanta.example?subject=Zovanta"));
    }
};

QTEST_MAIN(TestSupportMail)
#include "tst_supportmail.moc"
