/*
 * Tests the update window TfDownload against a LoopbackHttpServer on the local machine. init gives
 * every test a new program folder, program state, server and scripted message boxes, and points
 * the settings' UpdateURL at the server's information file; openWindow then builds the window on a
 * new NetworkTransfer and activates it. Each server route sets the status, body and behaviour
 * (answering, hanging, cutting off, sending endlessly or trickling) of one address, and
 * runTransfer starts a check or download and waits for transferEnded. The tests then check which
 * widgets show, which boxes were recorded and which files ended up in the update folder.
 */
#include "common/LoopbackHttpServer.h"
#include "common/ProgramFolder.h"
#include "common/ScriptedMessageBoxes.h"
#include "core/app/ProgramState.h"
#include "core/lang/Messages.h"
#include "core/settings/IniFile.h"
#include "core/update/UpdateMessages.h"
#include "gui/main/ImageModule.h"
#include "gui/update/DownloadWindow.h"
#include "gui/update/NetworkTransfer.h"
#include "gui/widgets/RadioGroup.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

using Route = LoopbackHttpServer::Route;
using Behaviour = LoopbackHttpServer::Behaviour;

// The address path of the information file; init writes its full server URL into the settings.
const QString kInformationPath = QStringLiteral("/upd/updates.ini");

// 300000 bytes whose value changes with the position, so a truncated, shifted or mixed package
// never compares equal to them.
QByteArray packageBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 300000; ++i)
        bytes.append(char((i * 13 + i / 251) & 0xFF));
    return bytes;
}

// An information file listing release 1.3.1 with both packages on `server`.
QByteArray newerRelease(const LoopbackHttpServer& server, const QByteArray& notes = "CountDE=1\r\nDE1=Neu\r\n")
{
    // The [OTHER] section lists a higher release of another program, so only the THE_ZOV section
    // may count; the tests show its Date2 as the release date of 2020-01-01, and notes or size
    // keys are appended to the THE_ZOV section.
    return "[OTHER]\r\nRelease=9.9\r\n[THE_ZOV]\r\nRelease=1.3.1\r\nDate2=43831\r\nUpdateDLZip="
           + server.url(QStringLiteral("/files/prog_1_3_1.zip")).toLatin1()
           + "\r\nUpdateDL=" + server.url(QStringLiteral("/files/prog_1_3_1.7z")).toLatin1() + "\r\n" + notes;
}

QStringList filesIn(const QString& folder)
{
    // Only file names, hidden ones included; a folder that does not exist gives an empty list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class TestDownloadWindow : public QObject
{
    Q_OBJECT

private:
    // How long a transfer may take at most before its test fails: the
    // program's own timeout, with room for a slow machine.
    static constexpr int kTransferEndMs = 2 * NetworkTransfer::kDefaultTimeoutMs;
    // Short enough that a test against a hanging server ends quickly, set only through
    // giveUpOnAHangingServer.
    static constexpr int kHangingServerTimeoutMs = 100;

    // Its address is stored in dmImg24Icons in initTestCase, so it must live as long as the test
    // object.
    TdmImg24Icons m_images;
    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<ProgramState> m_state;
    std::unique_ptr<LoopbackHttpServer> m_server;
    std::unique_ptr<ScriptedMessageBoxes> m_boxes;
    // Points at the transfer of the window opened last, so giveUpOnAHangingServer must come after
    // openWindow.
    NetworkTransfer* m_transfer = nullptr; // the open window's

    void pointSettingsAt(const QString& url)
    {
        // Writes UpdateURL in the GENERAL section of the settings file; checkFailures calls it
        // again after init to point at an address where nothing listens.
        IniFile settings(m_folder->settingsFile());
        settings.writeString(QStringLiteral("GENERAL"), QStringLiteral("UpdateURL"), url);
        QVERIFY(settings.save());
    }

    // The window as the entry opens it. Its transfers wait for the server as
    // long as the program's do, so that a slow machine fails none that should pass.
    std::unique_ptr<TfDownload> openWindow(const QString& languageFile = QString())
    {
        // Each window gets a new transfer, so a timeout set for one test never carries into the
        // next.
        m_transfer = new NetworkTransfer;
        auto window = std::make_unique<TfDownload>(*m_state, m_transfer);
        // The program name is the section the information file is searched for.
        window->sProggi = QStringLiteral("THE_ZOV");
        window->sLangFile = languageFile;
        window->FormActivate();
        return window;
    }

    // The transfers that follow give up on a server that sends nothing at
    // once, for a server that hangs on purpose.
    void giveUpOnAHangingServer() { m_transfer->setTimeout(kHangingServerTimeoutMs); }

    // Runs an action that starts a transfer and waits until it has ended.
    static bool runTransfer(TfDownload& window, void (TfDownload::*action)())
    {
        // Spying starts before the action, so an end signalled during the call itself, as when a
        // connection is refused at once, is already counted.
        QSignalSpy ended(&window, &TfDownload::transferEnded);
        (window.*action)();
        // Otherwise waits at most kTransferEndMs; false means the transfer never ended in time.
        return ended.count() == 1 || ended.wait(kTransferEndMs);
    }

    // path() is joined directly with the name, so it ends in a separator, and the result ends in
    // one too.
    QString updateFolder() const { return m_folder->path() + QStringLiteral("Update/"); }

private Q_SLOTS:
    void initTestCase()
    {
        // Gives the window title "Update-Checker: Zovanta" checked in
        // opensWithOnlyTheNoteAndTwoButtons.
        setApplicationTitle(QStringLiteral("Zovanta"));
        dmImg24Icons = &m_images;
        // Registers HttpResult so that signals carrying it can be queued and spied on.
        qRegisterMetaType<HttpResult>();
    }

    void init()
    {
        m_folder = std::make_unique<ProgramFolder>();
        m_state = std::make_unique<ProgramState>(m_folder->path());
        m_server = std::make_unique<LoopbackHttpServer>();
        m_boxes = std::make_unique<ScriptedMessageBoxes>();
        pointSettingsAt(m_server->url(kInformationPath));
    }

    void cleanup()
    {
        // Torn down in the reverse order of init, so the state goes before the folder it uses.
        m_boxes.reset();
        m_server.reset();
        m_state.reset();
        m_folder.reset();
    }

    void opensWithOnlyTheNoteAndTwoButtons()
    {
        const auto window = openWindow();
        window->show();
        QVERIFY(window->slblDLNote1->isVisible());
        QVERIFY(window->sbbtnDLCheck->isVisible());
        QVERIFY(window->sbbtnDLClose->isVisible());
        // Everything that belongs to a found release, the download and its progress stays hidden
        // until a check finds one.
        for (QWidget* hidden : std::initializer_list<QWidget*>{window->slblDLNote2, window->smemDL, window->srgDL1,
                                                               window->sbbtnDLDownload, window->slblDL2,
                                                               window->sprbDL, window->sbbtnDLCancel})
            QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
        QCOMPARE(window->windowTitle(), QStringLiteral("Update-Checker: Zovanta"));
        QCOMPARE(window->size(), QSize(573, 516));
        QVERIFY(m_boxes->shown.isEmpty());
    }

    void localisedFromTheLanguageFile()
    {
        const auto window = openWindow(m_folder->languageFile(QStringLiteral("EN")));
        QCOMPARE(window->actDLCheck->text(), QStringLiteral("Check for Updates"));
        // The format choice lists Zip first and starts on it.
        QCOMPARE(window->srgDL1->items(), (QStringList{QStringLiteral("Zip file"), QStringLiteral("7z file")}));
        QCOMPARE(window->srgDL1->itemIndex(), 0);
        QVERIFY(m_boxes->shown.isEmpty());
    }

    void missingLanguageFileIsReported()
    {
        const QString missing = m_folder->languageFile(QStringLiteral("XX"));
        const auto window = openWindow(missing);
        // One error box names the missing file, and the window falls back to its German texts.
        QCOMPARE(m_boxes->shown.size(), 1);
        QCOMPARE(m_boxes->shown.first().kind, MessageKind::Error);
        QCOMPARE(m_boxes->shown.first().text, UpdateMessages::missingLanguageFile(missing));
        QCOMPARE(window->actDLCheck->text(), QStringLiteral("Prüfe auf Updates"));
    }

    void entryOpensTheWindowModallyUntilItCloses()
    {
        QString programSeen;
        QString languageFileSeen;
        // Fires inside the modal window's event loop; closing the window ends DL_CheckForUpdates.
        QTimer::singleShot(0, this, [&] {
            auto* window = qobject_cast<TfDownload*>(QApplication::activeModalWidget());
            QVERIFY(window);
            programSeen = window->sProggi;
            languageFileSeen = window->sLangFile;
            window->actDLClose->trigger();
        });
        const QString languageFile = m_folder->languageFile(QStringLiteral("DE"));
        TfDownload::DL_CheckForUpdates(QStringLiteral("THE_ZOV"), languageFile, *m_state);
        QCOMPARE(programSeen, QStringLiteral("THE_ZOV"));
        QCOMPARE(languageFileSeen, languageFile);
        QVERIFY(m_boxes->shown.isEmpty());
    }

    void emptyProgramIdOpensNoWindow()
    {
        // An empty program name gives one box and opens no window.
        TfDownload::DL_CheckForUpdates(QString(), QString(), *m_state);
        QCOMPARE(m_boxes->shown.size(), 1);
        QCOMPARE(m_boxes->shown.first().text, UpdateMessages(QString()).emptyProgramName());
    }

    // Against the installed 1.3.0.0, without a language file: the built-in texts.
    void checkResults_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("updateShown");
        // Up to date means no newer release: 1.3 equal to the installed one and the older 1.2.9
        // both give this box.
        const QString upToDate = QStringLiteral("Sie haben die aktuellste Version installiert!\r\nReleasedatum: ");
        const QLocale locale;
        const QString year2020 = locale.toString(QDate(2020, 1, 1), QLocale::ShortFormat);
        // The date shown when Date2 is missing.
        const QString noDate = locale.toString(QDate(1899, 12, 31), QLocale::ShortFormat);
        QTest::newRow("1.3") << QByteArray("[THE_ZOV]\r\nRelease=1.3\r\nDate2=43831\r\n") << upToDate + year2020
                             << false;
        QTest::newRow("1.3.1") << QByteArray("[THE_ZOV]\r\nRelease=1.3.1\r\n") << QString() << true;
        QTest::newRow("1.2.9 without dates") << QByteArray("[THE_ZOV]\r\nRelease=1.2.9\r\n") << upToDate + noDate
                                             << false;
        // "13" is read as no release at all, not as a higher one.
        QTest::newRow("13") << QByteArray("[THE_ZOV]\r\nRelease=13\r\n") << UpdateMessages(QString()).unreadableRelease()
                            << false;
        QTest::newRow("not listed") << QByteArray("[OTHER]\r\nRelease=2.0\r\n") << UpdateMessages(QString()).notListed()
                                    << false;
    }

    void checkResults()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, box);
        QFETCH(bool, updateShown);
        // The fourth field of the route is left empty in every test.
        m_server->setRoute(kInformationPath, Route{200, file, Behaviour::Answer, {}});
        const auto window = openWindow();
        window->show();
        QVERIFY(runTransfer(*window, &TfDownload::actDLCheckExecute));
        // An empty box text marks the one case where a newer release must show the download parts
        // instead of a box.
        if (box.isEmpty()) {
            QVERIFY(m_boxes->shown.isEmpty());
        } else {
            QCOMPARE(m_boxes->shown.size(), 1);
            QCOMPARE(m_boxes->shown.first().kind, MessageKind::Information);
            QCOMPARE(m_boxes->shown.first().text, box);
        }
        QCOMPARE(window->srgDL1->isVisible(), updateShown);
        QCOMPARE(window->sbbtnDLDownload->isVisible(), updateShown);
        QCOMPARE(window->slblDL2->isVisible(), updateShown);
        QCOMPARE(window->slblDLNote2->isVisible(), updateShown);
        QVERIFY(window->actDLCheck->isEnabled());
        // The information file was never written into the program folder.
        QVERIFY(!QFile::exists(m_folder->path() + QStringLiteral("updates.ini")));
        QCOMPARE(filesIn(m_folder->path() + QStringLiteral("Temp")), QStringList());
    }

    void newerReleaseShowsComparisonAndNotes()
    {
        m_server->setRoute(kInformationPath,
                           Route{200, newerRelease(*m_server, "CountDE=2\r\nDE1=Schneller\r\n"), Behaviour::Answer, {}});
        const auto window = openWindow();
        window->show();
        QVERIFY(runTransfer(*window, &TfDownload::actDLCheckExecute));
        QVERIFY(m_boxes->shown.isEmpty());
        // The installed release is shown with three parts, 1.3.0.
        QCOMPARE(window->slblDLNote2->text(),
                 QStringLiteral("Aktuell installiertes Release: 1.3.0\n\nVerfügbares Release: 1.3.1\nReleasedatum: ")
                     + QLocale().toString(QDate(2020, 1, 1), QLocale::ShortFormat));
        QVERIFY(window->smemDL->isVisible());
        QCOMPARE(window->smemDL->toPlainText(), QStringLiteral("Versionshinweise:\n \nSchneller\n"));

        // A second check shows the notes once.
        QVERIFY(runTransfer(*window, &TfDownload::actDLCheckExecute));
        QCOMPARE(window->smemDL->toPlainText(), QStringLiteral("Versionshinweise:\n \nSchneller\n"));
    }

    // Each check starts afresh: what an earlier one showed of a release goes first.
    void laterCheckClearsTheEarlierRelease_data()
    {
        QTest::addColumn<QByteArray>("later");
        QTest::addColumn<int>("status");
        QTest::newRow("now up to date") << QByteArray("[THE_ZOV]\r\nRelease=1.3.0\r\n") << 200;
        QTest::newRow("now not listed") << QByteArray("[OTHER]\r\nRelease=2.0\r\n") << 200;
        QTest::newRow("now failing") << QByteArray() << 404;
    }

    void laterCheckClearsTheEarlierRelease()
    {
        QFETCH(QByteArray, later);
        QFETCH(int, status);
        // The first check always finds 1.3.1, so the download parts show before the later check.
        m_server->setRoute(kInformationPath, Route{200, newerRelease(*m_server), Behaviour::Answer, {}});
        const auto window = openWindow();
        window->show();
        QVERIFY(runTransfer(*window, &TfDownload::actDLCheckExecute));
        QVERIFY(window->sbbtnDLDownload->isVisible());

        // The later check's answer depends on the row: an older release, no THE_ZOV section, or a
        // 404 status.
        m_server->setRoute(kInformationPath, Route{status, later, Behaviour::Answer, {}});
        QVERIFY(runTransfer(*window, &TfDownload::actDLCheckExecute));
        // Every later outcome gives exactly one box: up to date, not listed, or the error.
        QCOMPARE(m_boxes->shown.size(), 1);
        for (QWidget* hidden : std::initializer_list<QWidget*>{window->slblDLNote2, window->smemDL, window->srgDL1,
                                                               window->sbbtnDLDownload, window->slblDL2})
            QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
        QVERIFY(!window->actDLDownload->isVisible());
        QCOMPARE(window->smemDL->toPlainText(), QString());
        // The package addresses of the earlier release are forgotten too, so Download cannot fetch
        // them.
        QVERIFY(window->sDLZip.isEmpty());
        QVERIFY(window->sDL.isEmpty());
    }

    void englishNotesWithTheEnglishFile()
    {
        m_server->setRoute(kInformationPath,
                           Route{200, newerRelease(*m_server, "CountDE=1\r\nDE1=Neu\r\nCountEN=1\r\nEN1=New\r\n"),
                                 Behaviour::Answer, {}});
        const auto window = openWindow(m_folder->languageFile(QStringLiteral("EN")));
        QVERIFY(runTransfer(*window, &TfDownload::actDLCheckExecute));
        // With the English language file the EN notes and English heading are shown instead of the
        // DE ones.
        QCOMPARE(window->smemDL->toPlainText(), QStringLiteral("Version Notes:\n \nNew"));
        QVERIFY(window->slblDLNote2->text().startsWith(QStringLiteral("Installed release: 1.3.0")));
    }

    void checkFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<bool>("listening");
        QTest::addColumn<QString>("reason"); // what the box says of it, in the transfer's words
        // Nothing listens at the address, so the transfer reports a refused connection.
        QTest::newRow("not listening") << 200 << int(Behaviour::Answer) << false << "refused";
        QTest::newRow("404") << 404 << int(Behaviour::Answer) << true << "HTTP 404";
        QTest::newRow("500") << 500 << int(Behaviour::Answer) << true << "HTTP 500";
        QTest::newRow("hanging") << 200 << int(Behaviour::Hang) << true << "did not answer";
        QTest::newRow("cut off") << 200 << int(Behaviour::CutOff) << true << "closed";
    }

    void checkFailures()
    {
        QFETCH(int, status);
        QFETCH(int, behaviour);
        QFETCH(bool, listening);
        QFETCH(QString, reason);
        // An error page that would read as an update, were it evaluated.
        m_server->setRoute(kInformationPath,
                           Route{status, "[THE_ZOV]\r\nRelease=9.0.0\r\n", static_cast<Behaviour>(behaviour), {}});
        // Repointed before openWindow, so the window uses the address where nothing listens.
        if (!listening)
            pointSettingsAt(LoopbackHttpServer::unusedAddress());
        const auto window = openWindow(m_folder->languageFile(QStringLiteral("DE")));
        // Without the short timeout the hanging row would wait out the transfer's default.
        if (static_cast<Behaviour>(behaviour) == Behaviour::Hang)
            giveUpOnAHangingServer();
        QVERIFY(runTransfer(*window, &TfDownload::actDLCheckExecute));
        QCOMPARE(m_boxes->shown.size(), 1);
        QCOMPARE(m_boxes->shown.first().kind, MessageKind::Error);
        const QString text = m_boxes->shown.first().text;
        // The error box starts with the language file's MsgErrorUpdate text and a blank line, then
        // the transfer's reason.
        const QString lead = GetLngMessage(QStringLiteral("MsgErrorUpdate"), m_folder->languageFile(QStringLiteral("DE")));
        QVERIFY2(text.startsWith(lead + QStringLiteral("\r\n\r\n")), qPrintable(text));
        QVERIFY2(text.contains(reason, Qt::CaseInsensitive), qPrintable(text));
        // isVisibleTo, since the window is never shown in this test.
        QVERIFY(!window->srgDL1->isVisibleTo(window.get()));
        QVERIFY(window->actDLCheck->isEnabled());
    }

    void buttonsWaitWhileChecking()
    {
        // A server that never answers keeps the check running long enough to see the disabled
        // button.
        m_server->setRoute(kInformationPath, Route{200, {}, Behaviour::Hang, {}});
        const auto window = openWindow();
        giveUpOnAHangingServer();
        QSignalSpy ended(window.get(), &TfDownload::transferEnded);
        window->actDLCheckExecute();
        QVERIFY(window->transferRunning());
        QVERIFY(!window->actDLCheck->isEnabled());
        QVERIFY(ended.wait(kTransferEndMs));
        QVERIFY(window->actDLCheck->isEnabled());
    }

    // The texts name the folder the package really goes to: the user's folder
    // when the program folder is installed read-only.
    void downloads_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("readOnlyProgram");
        QTest::newRow("Zip") << 0 << "prog_1_3_1.zip" << false;
        QTest::newRow("7z") << 1 << "prog_1_3_1.7z" << false;
        QTest::newRow("installed read-only") << 0 << "prog_1_3_1.zip" << true;
    }

    void downloads()
    {
        QFETCH(int, item);
        QFETCH(QString, fileName);
        QFETCH(bool, readOnlyProgram);
        QTemporaryDir userFolder;
        const QString data = m_folder->path() + QStringLiteral("Data");
        // Kept so the scope guard can give the Data folder its permissions back, even when a
        // QVERIFY returns early, and the temporary folder can be deleted.
        const QFileDevice::Permissions writable = QFile::permissions(data);
        const auto restore = qScopeGuard([&] { QFile::setPermissions(data, writable); });
        if (readOnlyProgram) {
            QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            // A state built with a user folder, which it must use once Data cannot be written.
            m_state = std::make_unique<ProgramState>(m_folder->path(), userFolder.path());
            QVERIFY(m_state->usesUserFolder());
        }
        // The folder the package goes to, both in the texts and on disk.
        const QString folder = m_state->sPathUpdate;
        m_server->setRoute(kInformationPath, Route{200, newerRelease(*m_server), Behaviour::Answer, {}});
        m_server->setRoute(QStringLiteral("/files/") + fileName, Route{200, packageBytes(), Behaviour::Answer, {}});
        const auto window = openWindow();
        window->show();
        QVERIFY(runTransfer(*window, &TfDownload::actDLCheckExecute));
        QVERIFY(window->slblDL2->text().contains(u'"' + QDir::toNativeSeparators(folder) + u'"'));
        // Item 0 downloads the Zip package, item 1 the 7z package.
        window->srgDL1->setItemIndex(item);
        QSignalSpy ended(window.get(), &TfDownload::transferEnded);
        window->actDLDownloadExecute();
        QVERIFY(window->sprbDL->isVisible());
        QVERIFY(window->sbbtnDLCancel->isVisible());
        QVERIFY(!window->actDLDownload->isEnabled());
        QVERIFY(ended.wait(kTransferEndMs));
        // Only the finished package is left, without a partial or temporary file beside it.
        QCOMPARE(filesIn(folder), QStringList{fileName});
        QFile package(folder + fileName);
        QVERIFY(package.open(QIODevice::ReadOnly));
        QCOMPARE(package.readAll(), packageBytes());
        QCOMPARE(m_boxes->shown.size(), 1);
        QCOMPARE(m_boxes->shown.first().text, UpdateMessages(QString()).downloadReady(QDir::toNativeSeparators(folder)));
        QVERIFY(!window->sprbDL->isVisible());
        QVERIFY(window->actDLDownload->isEnabled());
    }

    // Failed downloads, and those that break a limit: a package larger than
    // the program takes (or than the size the information file announces) is
    // refused as it arrives, a server too slow is given up on.
    void failedDownloadsLeaveNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<QByteArray>("sizes"); // keys of the information file
        QTest::addColumn<qint64>("maxPackageBytes");
        QTest::addColumn<qint64>("minimumRate"); // bytes in 0.3 seconds
        QTest::addColumn<QString>("reason");     // the end of the message, where it is ours
        // The window's default limits, used where a row tests no limit.
        const TfDownload::TransferLimits limits;
        const UpdateMessages builtIn{QString()};
        const QLocale locale;
        QTest::newRow("404") << 404 << int(Behaviour::Answer) << QByteArray() << limits.maxPackageBytes << qint64(0)
                             << QString();
        QTest::newRow("cut off") << 200 << int(Behaviour::CutOff) << QByteArray() << limits.maxPackageBytes
                                 << qint64(0) << QString();
        QTest::newRow("hanging") << 200 << int(Behaviour::Hang) << QByteArray() << limits.maxPackageBytes << qint64(0)
                                 << QString();
        QTest::newRow("endless, beyond the limit") << 200 << int(Behaviour::Endless) << QByteArray()
                                                   << qint64(1000000) << qint64(0)
                                                   << builtIn.packageTooLarge(1000000, locale);
        QTest::newRow("larger than announced") << 200 << int(Behaviour::Answer)
                                               << QByteArray("UpdateDLZipSize=1000\r\nUpdateDLSize=999999999\r\n")
                                               << limits.maxPackageBytes << qint64(0)
                                               << builtIn.packageTooLarge(1000, locale);
        // The $ prefix marks a hexadecimal size, so the limit becomes 0x10000 bytes.
        QTest::newRow("endless, beyond the announced size")
            << 200 << int(Behaviour::Endless) << QByteArray("UpdateDLZipSize=$10000\r\n") << limits.maxPackageBytes
            << qint64(0) << builtIn.packageTooLarge(0x10000, locale);
        // An announced size above the program's limit does not raise it: the limit of 1000000
        // bytes still applies.
        QTest::newRow("announced beyond the limit")
            << 200 << int(Behaviour::Endless) << QByteArray("UpdateDLZipSize=2000000\r\n") << qint64(1000000)
            << qint64(0) << builtIn.packageTooLarge(1000000, locale);
        // Fewer than 1000 bytes in 300 ms counts as too slow.
        QTest::newRow("one byte at a time") << 200 << int(Behaviour::Trickle) << QByteArray()
                                            << limits.maxPackageBytes << qint64(1000)
                                            << builtIn.downloadTooSlow(1000, 300, locale);
    }

    void failedDownloadsLeaveNothing()
    {
        QFETCH(int, status);
        QFETCH(int, behaviour);
        QFETCH(QByteArray, sizes);
        QFETCH(qint64, maxPackageBytes);
        QFETCH(qint64, minimumRate);
        QFETCH(QString, reason);
        // The size keys go into the THE_ZOV section through the notes argument.
        m_server->setRoute(kInformationPath, Route{200, newerRelease(*m_server, sizes), Behaviour::Answer, {}});
        m_server->setRoute(QStringLiteral("/files/prog_1_3_1.zip"),
                           Route{status, packageBytes(), static_cast<Behaviour>(behaviour), {}});
        // An older package of the same name stays as it was, though the user agreed to replace it.
        QDir().mkpath(updateFolder());
        m_folder->writeFile(QStringLiteral("Update/prog_1_3_1.zip"), "older package");
        const auto window = openWindow();
        QVERIFY(runTransfer(*window, &TfDownload::actDLCheckExecute));
        QVERIFY(window->srgDL1->isVisibleTo(window.get())); // the check found the package
        if (static_cast<Behaviour>(behaviour) == Behaviour::Hang)
            giveUpOnAHangingServer();
        // maxPackageBytes first, then the minimum bytes and the milliseconds they must arrive in.
        window->setTransferLimits({maxPackageBytes, {minimumRate, 300}});
        // Answers Yes to the replace question, so the download really starts.
        m_boxes->setNextAnswer(kIdYes);
        QVERIFY(runTransfer(*window, &TfDownload::actDLDownloadExecute));
        QCOMPARE(filesIn(updateFolder()), QStringList{QStringLiteral("prog_1_3_1.zip")});
        QCOMPARE(m_folder->readFile(QStringLiteral("Update/prog_1_3_1.zip")), QByteArray("older package"));
        // The replace question and the error are the only two boxes.
        QCOMPARE(m_boxes->shown.size(), 2);
        QCOMPARE(m_boxes->shown.last().kind, MessageKind::Error);
        const QString failed = UpdateMessages(QString()).downloadFailed(QString());
        QVERIFY(m_boxes->shown.last().text.startsWith(failed));
        // Where the reason is the window's own text, the whole message must match.
        if (!reason.isEmpty())
            QCOMPARE(m_boxes->shown.last().text, failed + reason);
    }

    // The package's announced size is the most taken of it, and the other
    // package's announced size does not count.
    void downloadsUpToTheAnnouncedSize()
    {
        m_server->setRoute(kInformationPath,
                           Route{200,
                                 newerRelease(*m_server, "UpdateDLZipSize=" + QByteArray::number(packageBytes().size())
                                                             + "\r\nUpdateDLSize=1000\r\n"),
                                 Behaviour::Answer,
                                 {}});
        m_server->setRoute(QStringLiteral("/files/prog_1_3_1.zip"), Route{200, packageBytes(), Behaviour::Answer, {}});
        const auto window = openWindow();
        QVERIFY(runTransfer(*window, &TfDownload::actDLCheckExecute));
        QVERIFY(runTransfer(*window, &TfDownload::actDLDownloadExecute));
        QCOMPARE(m_folder->readFile(QStringLiteral("Update/prog_1_3_1.zip")), packageBytes());
        QCOMPARE(m_boxes->shown.size(), 1);
        QCOMPARE(m_boxes->shown.first().text,
                 UpdateMessages(QString()).downloadReady(QDir::toNativeSeparators(updateFolder())));
    }

    // A package of the same name is replaced only when the user says so; No is the default.
    void existingPackageIsReplacedOnlyOnYes_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("No keeps it") << int(kIdNo) << QByteArray("older package");
        QTest::newRow("Yes replaces it") << int(kIdYes) << packageBytes();
    }

    void existingPackageIsReplacedOnlyOnYes()
    {
        QFETCH(int, answer);
        QFETCH(QByteArray, kept);
        m_server->setRoute(kInformationPath, Route{200, newerRelease(*m_server), Behaviour::Answer, {}});
        m_server->setRoute(QStringLiteral("/files/prog_1_3_1.zip"), Route{200, packageBytes(), Behaviour::Answer, {}});
        QDir().mkpath(updateFolder());
        m_folder->writeFile(QStringLiteral("Update/prog_1_3_1.zip"), "older package");
        const auto window = openWindow();
        QVERIFY(runTransfer(*window, &TfDownload::actDLCheckExecute));
        m_boxes->setNextAnswer(answer);
        // Only Yes starts a transfer to wait for; No returns at once.
        if (answer == kIdYes)
            QVERIFY(runTransfer(*window, &TfDownload::actDLDownloadExecute));
        else
            window->actDLDownloadExecute();
        const MessageBoxRequest& question = m_boxes->shown.first();
        QCOMPARE(question.kind, MessageKind::Confirmation);
        QVERIFY(question.defaultNo);
        QCOMPARE(question.text, UpdateMessages(QString()).askReplacePackage(
                                    QDir::toNativeSeparators(updateFolder() + QStringLiteral("prog_1_3_1.zip"))));
        // No means only the information file was ever requested.
        QCOMPARE(m_server->requests.size(), answer == kIdYes ? 2 : 1);
        QVERIFY(!window->transferRunning());
        QCOMPARE(m_folder->readFile(QStringLiteral("Update/prog_1_3_1.zip")), kept);
    }

    void cancelledDownloadLeavesNothing()
    {
        m_server->setRoute(kInformationPath, Route{200, newerRelease(*m_server), Behaviour::Answer, {}});
        m_server->setRoute(QStringLiteral("/files/prog_1_3_1.zip"), Route{200, {}, Behaviour::Hang, {}});
        const auto window = openWindow();
        QVERIFY(runTransfer(*window, &TfDownload::actDLCheckExecute));
        window->actDLDownloadExecute();
        // Waits until the server has received the download request, so the cancel hits a running
        // transfer.
        QTRY_COMPARE(m_server->requests.size(), 2);
        window->actDLCancelExecute();
        QVERIFY(!window->transferRunning());
        // The cancelled download leaves no file, partial or temporary, in the update folder.
        QCOMPARE(filesIn(updateFolder()), QStringList());
        QCOMPARE(m_boxes->shown.size(), 1);
        QCOMPARE(m_boxes->shown.first().text, UpdateMessages(QString()).downloadCancelled());
    }

    void closingDuringADownloadLeavesNothing()
    {
        m_server->setRoute(kInformationPath, Route{200, newerRelease(*m_server), Behaviour::Answer, {}});
        m_server->setRoute(QStringLiteral("/files/prog_1_3_1.zip"), Route{200, {}, Behaviour::Hang, {}});
        auto window = openWindow();
        QVERIFY(runTransfer(*window, &TfDownload::actDLCheckExecute));
        window->actDLDownloadExecute();
        QTRY_COMPARE(m_server->requests.size(), 2);
        // Closing the window while downloading stops the transfer without a box and leaves no
        // file.
        window->actDLCloseExecute();
        window.reset();
        QCOMPARE(filesIn(updateFolder()), QStringList());
        QVERIFY(m_boxes->shown.isEmpty());
    }

    void packageNamesThatLeaveUpdateAreRefused_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("encoded slashes") << QByteArray("/files/..%2F..%2Fevil.zip");
        QTest::newRow("encoded dot dot") << QByteArray("/files/%2E%2E");
        QTest::newRow("encoded backslashes") << QByteArray("/files/..%5C..%5Cevil.zip");
        QTest::newRow("folder only") << QByteArray("/files/");
    }

    void packageNamesThatLeaveUpdateAreRefused()
    {
        QFETCH(QByteArray, path);
        // Port 1 is never contacted: the address must be refused before any transfer starts.
        const QByteArray address = "http://127.0.0.1:1" + path;
        m_server->setRoute(kInformationPath,
                           Route{200, "[THE_ZOV]\r\nRelease=1.3.1\r\nUpdateDLZip=" + address + "\r\n",
                                 Behaviour::Answer, {}});
        const QStringList before = filesIn(m_folder->path());
        const auto window = openWindow();
        QVERIFY(runTransfer(*window, &TfDownload::actDLCheckExecute));
        QSignalSpy ended(window.get(), &TfDownload::transferEnded);
        window->actDLDownloadExecute();
        QVERIFY(!window->transferRunning());
        // No transfer started, so none ended.
        QCOMPARE(ended.count(), 0);
        QCOMPARE(m_boxes->shown.size(), 1);
        QCOMPARE(m_boxes->shown.first().text, UpdateMessages(QString()).badPackageAddress(QString::fromLatin1(address)));
        QCOMPARE(filesIn(m_folder->path()), before);
        // A refused address does not even create the Update folder.
        QVERIFY(!QFileInfo::exists(updateFolder()));
    }
};

QTEST_MAIN(TestDownloadWindow)
#include "tst_downloadwindow.moc"
