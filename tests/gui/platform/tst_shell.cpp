/*
 * Tests opening addresses and local documents through the desktop, and the report shown when that
 * fails. shellOpenOrReport is run against a recording shell, scripted message boxes and a memory
 * clipboard. A failed open must show one error box that names the address, and must put the
 * address on the clipboard when the clipboard accepts it. On Unix, shellOpen is run against a fake
 * xdg-open whose exit code decides success.
 */
#include "common/FakeDesktopPrograms.h"
#include "common/MemoryClipboard.h"
#include "common/ProgramFolder.h"
#include "common/ProgramModules.h"
#include "common/RecordingShell.h"
#include "common/ScriptedMessageBoxes.h"
#include "core/lang/MessageText.h"
#include "gui/platform/Shell.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestShell : public QObject
{
    Q_OBJECT

private:
    ProgramModules m_modules;
    // Its language files supply the message texts that the expected box text is built from.
    ProgramFolder m_folder;

private Q_SLOTS:
    // Whatever cannot be opened is named in a box and put on the clipboard.
    void failedOpenNamesTheAddressAndCopiesIt_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("clipboardWorks");
        QTest::addColumn<QString>("language");
        QTest::newRow("web page") << QUrl(QStringLiteral("https://www.zovanta.example/en/skins.html"))
                                  << "https://www.zovanta.example/en/skins.html" << true << "EN";
        QTest::newRow("document") << QUrl::fromLocalFile(QStringLiteral("/opt/zovanta/Zovanta_QuickStart_DE.pdf"))
                                  << QDir::toNativeSeparators(QStringLiteral("/opt/zovanta/Zovanta_QuickStart_DE.pdf"))
                                  << true << "DE";
        QTest::newRow("clipboard refuses") << QUrl(QStringLiteral("https://www.zovanta.example/"))
                                           << "https://www.zovanta.example/" << false << "EN";
    }

    void failedOpenNamesTheAddressAndCopiesIt()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, shown);
        QFETCH(bool, clipboardWorks);
        QFETCH(QString, language);
        const QString languageFile = m_folder.languageFile(language);
        // false makes every open fail while still recording the URL it was given.
        RecordingShell shell(false);
        ScriptedMessageBoxes boxes;
        MemoryClipboard clipboard;
        clipboard.failWrites = !clipboardWorks;
        QVERIFY(!shellOpenOrReport(url, languageFile));
        QCOMPARE(shell.opened, QList<QUrl>{url});
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].kind, MessageKind::Error);
        // Built as MsgErrorGeneral, a blank line and the shown address. A blank line and
        // MsgOpenFailedCopied follow only when the copy succeeded.
        QString expected = messageText(QStringLiteral("MsgErrorGeneral"), languageFile) + QStringLiteral("\n\n") + shown;
        if (clipboardWorks)
            expected += QStringLiteral("\n\n") + messageText(QStringLiteral("MsgOpenFailedCopied"), languageFile);
        // Checks that the text really came from the row's language file, since both sides use the
        // same lookup.
        QVERIFY(expected.startsWith(language == QLatin1String("DE") ? QStringLiteral("Das Dokument") : QStringLiteral("The document")));
        QCOMPARE(boxes.shown[0].text, expected);
        // The clipboard receives the shown form of the address, so a document gets the native
        // path.
        QCOMPARE(clipboard.content, clipboardWorks ? shown : QString());
    }

    void openedAddressSaysNothing()
    {
        RecordingShell shell;
        ScriptedMessageBoxes boxes;
        MemoryClipboard clipboard;
        // No language file is given, since a successful open shows no box.
        QVERIFY(shellOpenOrReport(QUrl(QStringLiteral("https://www.zovanta.example/")), QString()));
        QVERIFY(boxes.shown.isEmpty());
        QVERIFY(clipboard.content.isEmpty());
    }

#ifdef Q_OS_UNIX
    // The desktop's opener learns from xdg-open's exit status whether a
    // program took the address.
    void xdgOpenExitStatusTells_data()
    {
        // Codes 0, 3 and 4 are exit statuses given to the fake program.
        QTest::addColumn<int>("exitCode"); // -1: xdg-open not installed
        QTest::addColumn<bool>("opened");
        QTest::newRow("opened") << 0 << true;
        QTest::newRow("no program for it") << 3 << false;
        QTest::newRow("the program failed") << 4 << false;
        QTest::newRow("xdg-open not installed") << -1 << false;
    }

    void xdgOpenExitStatusTells()
    {
        QFETCH(int, exitCode);
        QFETCH(bool, opened);
        FakeDesktopPrograms programs;
        // With -1 no fake is added, so there is no program to run.
        if (exitCode >= 0)
            programs.add(QStringLiteral("xdg-open"), exitCode);
        const QUrl page(QStringLiteral("https://translate.google.com/?hl=de#view=home&op=translate&sl=en&tl=de"));
        QCOMPARE(shellOpen(page), opened);
        if (exitCode >= 0)
            QCOMPARE(programs.arguments(QStringLiteral("xdg-open")), QStringList{page.toString(QUrl::FullyEncoded)});
    }

    void missingDocumentIsNotHandedToXdgOpen()
    {
        FakeDesktopPrograms programs;
        programs.add(QStringLiteral("xdg-open"), 0);
        QTemporaryDir folder;
        // The document does not exist in the empty temporary folder. shellOpen fails without
        // running xdg-open, so it records no arguments.
        QVERIFY(!shellOpen(QUrl::fromLocalFile(folder.filePath(QStringLiteral("Zovanta_QuickStart_DE.pdf")))));
        QVERIFY(programs.arguments(QStringLiteral("xdg-open")).isEmpty());
    }

    // Without a browser the whole way through: xdg-open fails, the box says so.
    void failingXdgOpenIsReported()
    {
        FakeDesktopPrograms programs;
        // Exit 3 makes the real shellOpen report failure to shellOpenOrReport.
        programs.add(QStringLiteral("xdg-open"), 3);
        ScriptedMessageBoxes boxes;
        MemoryClipboard clipboard;
        const QUrl page(QStringLiteral("https://www.zovanta.example/skins.html"));
        const QString languageFile = m_folder.languageFile(QStringLiteral("EN"));
        QVERIFY(!shellOpenOrReport(page, languageFile));
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, openFailedText(page, AddressOnClipboard::Copied, languageFile));
        // The page is copied as page.toString(), its plain form.
        QCOMPARE(clipboard.content, page.toString());
    }
#endif
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
