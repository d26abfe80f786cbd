/*
 * Runs the command-line translator as a child process and checks its summary, its error messages
 * and the language file it writes. The translator talks either to a loopback HTTP server that
 * imitates LibreTranslate or to a local Apertium server. runCli waits through a QSignalSpy, so the
 * test's own event loop keeps answering the child's requests while it runs. serveLibreTranslate
 * appends every batch of texts it receives to a list that the test counts afterwards. All test
 * functions write into the one temporary directory owned by the test object.
 */
#include "common/ApertiumServer.h"
#include "common/LineFileHelpers.h"
#include "common/LoopbackHttpServer.h"
#include "common/TestFiles.h"
#include "core/service/TokenProtection.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Route = LoopbackHttpServer::Route;
using Behaviour = LoopbackHttpServer::Behaviour;

// A distinctive value, so the tests can search requests, output and written files for any copy of
// it.
const QString kKey = QStringLiteral("k3y-0f-the-user");

struct Run
{
    // Stays -1 when runCli gives up after its timeout or the process does not exit normally, so
    // checks against 0 or 1 fail.
    int status = -1;
    QString out;
    QString err;
};

// Runs zovanta-cli while this test's event loop goes on, so that a loopback
// server of the test can answer it. The key is in the environment only.
Run runCli(const QStringList& arguments, const QString& key = QString())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing the inherited variable keeps a key from the runner's shell away from the CLI; a
    // call without a key really runs keyless.
    environment.remove(QStringLiteral("ZOVANTA_API_KEY"));
    if (!key.isEmpty())
        environment.insert(QStringLiteral("ZOVANTA_API_KEY"), key);
    process.setProcessEnvironment(environment);
    // The spy is connected before start, so a quick exit cannot be missed; wait() spins the event
    // loop meanwhile.
    QSignalSpy finished(&process, &QProcess::finished);
    process.start(QStringLiteral(ZOVANTA_CLI), arguments);
    // Waits up to 120000 ms, two minutes; on timeout the default Run comes back with status -1 and
    // empty output.
    if (!finished.wait(120000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// LibreTranslate that marks each text as translated; it loses the second
// placeholder of any text about copied files.
void serveLibreTranslate(LoopbackHttpServer& server, QList<QJsonArray>& sent)
{
    // Offers en and es as targets of each other.
    server.setRoute(QStringLiteral("/languages"),
                    Route{200, R"([{"code": "en", "targets": ["es"]}, {"code": "es", "targets": ["en"]}])",
                          Behaviour::Answer, {}});
    // The responder keeps a reference to sent, so that list must outlive every request the server
    // answers.
    server.setResponder(QStringLiteral("/translate"), [&sent](const QByteArray&, const QByteArray& body) {
        // A body without a q array yields an empty array, and so an empty translatedText.
        const QJsonArray q = QJsonDocument::fromJson(body).object().value(QStringLiteral("q")).toArray();
        sent << q;
        QJsonArray translated;
        for (const QJsonValue& markup : q) {
            // For example "Open the file %s" comes back as "[es] Open the file %s".
            QString text = QStringLiteral("[es] ") + markup.toString();
            if (text.contains(QStringLiteral("copied")))
                text.remove(QStringLiteral("<x id=\"1\"/>"));
            translated << text;
        }
        // Answers with one translated string per text, in the order they were sent.
        return Route{200, QJsonDocument(QJsonObject{{QStringLiteral("translatedText"), translated}}).toJson(),
                     Behaviour::Answer, {}};
    });
}

// The placeholders of a text, as the check finds them, in order of their text.
QStringList placeholdersOf(const QString& text)
{
    QStringList pieces;
    for (const ProtectedToken& token : serviceTokens(text))
        pieces << text.mid(token.position, token.length);
    // Sorting makes a translation that moves its placeholders compare equal: "%2 of %1" and "%1 of
    // %2" both give %1, %2.
    pieces.sort();
    return pieces;
}

} // namespace

// QTest runs each private slot as one test case.
class TestCliTranslate : public QObject
{
    Q_OBJECT

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QStringList translateArguments(const QString& service, const QString& url, const QString& source,
                                   const QString& destination) const
    {
        // Every run translates from en to es.
        return {QStringLiteral("translate"), QStringLiteral("--source"), source, QStringLiteral("--dest"),
                destination, QStringLiteral("--service"), service, QStringLiteral("--url"), url,
                QStringLiteral("--from"), QStringLiteral("en"), QStringLiteral("--to"), QStringLiteral("es")};
    }

    // Created with the test object and deleted with it, so each test uses its own file names
    // inside it.
    QTemporaryDir m_dir;

private Q_SLOTS:
    void translatesWithTheKeyFromTheEnvironmentOnly()
    {
        LoopbackHttpServer server;
        QList<QJsonArray> sent;
        serveLibreTranslate(server, sent);
        const QString destination = path(QStringLiteral("libre_es.lng"));
        const Run run = runCli(translateArguments(QStringLiteral("libretranslate"), server.url(QString()),
                                                  fixturePath(QStringLiteral("Sample_en.lng")), destination),
                               kKey);
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QVERIFY2(run.out.contains(QStringLiteral("texts: 19\nsent: 19\ntranslated: 18\nkept as source: 1\n")),
                 qPrintable(run.out));
        QVERIFY(run.out.contains(QStringLiteral("markers left: 0\n")));
        QVERIFY2(run.out.contains(QStringLiteral("line 4: service: the service lost %2; the source text stays\n")),
                 qPrintable(run.out));

        const QStringList lines = readLines(destination, LineEncoding::Utf8);
        QCOMPARE(lines.at(2), QStringLiteral("Open=[es] Open the file %s"));
        QCOMPARE(lines.at(3), QStringLiteral("Copied=%1 of %2 files were copied"));
        QCOMPARE(lines.at(6), QStringLiteral("File=[es] &File"));
        // The number comes back without the server's prefix.
        QCOMPARE(lines.at(10), QStringLiteral("Count=42"));
        // The outer spaces sit outside the prefix, so they never reached the server and were put
        // back around its answer.
        QCOMPARE(lines.at(21), QStringLiteral("Search= [es] Search the whole disk "));

        // The key went in the api_key field of each request and nowhere else.
        for (const QByteArray& request : server.requests) {
            // Only translation requests must carry the key; the /languages request must not carry
            // it at all.
            const bool translation = request.startsWith("POST /translate ");
            QCOMPARE(request.count(kKey.toUtf8()), translation ? 1 : 0);
            // The body starts four bytes past the blank line that ends the headers.
            if (translation)
                QCOMPARE(QJsonDocument::fromJson(request.mid(request.indexOf("\r\n\r\n") + 4))
                             .object()
                             .value(QStringLiteral("api_key"))
                             .toString(),
                         kKey);
        }
        QVERIFY(!run.out.contains(kKey) && !run.err.contains(kKey));
        // Neither output stream nor the written file holds the key.
        QVERIFY(!readBytes(destination).contains(kKey.toUtf8()));
    }

    void onlyNewAndChangedTextsAreSent()
    {
        const QString earlierSource = path(QStringLiteral("earlier_en.lng"));
        const QString earlierDestination = path(QStringLiteral("earlier_es.lng"));
        // Open and Cancel match sample texts and so can be reused; Gone has no match.
        writeBytes(earlierSource, "[Messages]\r\nOpen=Open the file %s\r\nCancel=Cancel\r\nGone=Gone\r\n");
        writeBytes(earlierDestination, "[Messages]\r\nOpen=Abrir el archivo %s\r\nCancel=Cancelar\r\nGone=Ido\r\n");
        LoopbackHttpServer server;
        QList<QJsonArray> sent;
        serveLibreTranslate(server, sent);
        const QString destination = path(QStringLiteral("reuse_es.lng"));
        const Run run = runCli(translateArguments(QStringLiteral("libretranslate"), server.url(QString()),
                                                  fixturePath(QStringLiteral("Sample_en.lng")), destination)
                               + QStringList{QStringLiteral("--reuse-source"), earlierSource,
                                             QStringLiteral("--reuse-dest"), earlierDestination});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QVERIFY2(run.out.contains(QStringLiteral("reused: 2\n")), qPrintable(run.out));
        // 19 texts minus the 2 reused gives 17 sent.
        QVERIFY(run.out.contains(QStringLiteral("sent: 17\n")));
        qsizetype texts = 0;
        for (const QJsonArray& q : sent)
            texts += q.size();
        // The sum over all batches does not depend on how the CLI splits texts into requests.
        QCOMPARE(texts, 17);
        const QStringList lines = readLines(destination, LineEncoding::Utf8);
        QCOMPARE(lines.at(2), QStringLiteral("Open=Abrir el archivo %s"));
        QCOMPARE(lines.at(19), QStringLiteral("Cancel=Cancelar"));
        // Lines of the service's problems are counted in the file, not among the texts sent.
        QVERIFY2(run.out.contains(QStringLiteral("line 4: service: the service lost %2")), qPrintable(run.out));
    }

    void aFailedServiceMergesNothing()
    {
        LoopbackHttpServer server;
        QList<QJsonArray> sent;
        serveLibreTranslate(server, sent);
        // The refusal's body echoes the key, so the check below shows the message carries "…" in
        // its place.
        server.setRoute(QStringLiteral("/translate"),
                        Route{403, QByteArray(R"({"error": "Invalid API key )") + kKey.toUtf8() + "\"}",
                              Behaviour::Answer, {}});
        const QString destination = path(QStringLiteral("refused_es.lng"));
        const Run run = runCli(translateArguments(QStringLiteral("libretranslate"), server.url(QString()),
                                                  fixturePath(QStringLiteral("Sample_en.lng")), destination),
                               kKey);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(QStringLiteral("the service refused the key (from ZOVANTA_API_KEY): Invalid API "
                                                 "key … (HTTP 403); 0 of 19 texts were translated, none was merged")),
                 qPrintable(run.err));
        QVERIFY(!run.out.contains(kKey) && !run.err.contains(kKey));
        const QStringList lines = readLines(destination, LineEncoding::Utf8);
        // With nothing merged, each text is replaced by a numbered marker, from #0# for the first
        // of the 19 to #18# for the last.
        QCOMPARE(lines.at(2), QStringLiteral("Open=#0#"));
        QCOMPARE(lines.at(22), QStringLiteral("Ampersand=#18#"));
    }

    void translatesTheSampleThroughApertium_data()
    {
        QTest::addColumn<QString>("encoding");
        // Each row's value is passed as --encoding; the second row writes UTF-16LE.
        QTest::newRow("UTF-8") << "UTF8";
        QTest::newRow("UTF-16") << "Unicode";
    }

    void translatesTheSampleThroughApertium()
    {
        QFETCH(QString, encoding);
        ApertiumServer apertium;
        // Skips, instead of failing, where the Apertium server cannot be set up.
        if (!apertium.missing().isEmpty())
            QSKIP(qPrintable(apertium.missing()));
        QString error;
        QVERIFY2(apertium.start(60000, error), qPrintable(error));

        const QByteArray utf8 = readBytes(fixturePath(QStringLiteral("Sample_en.lng")));
        const LineEncoding lineEncoding = encoding == u"UTF8" ? LineEncoding::Utf8 : LineEncoding::Unicode;
        QStringEncoder encoder(encoding == u"UTF8" ? QStringConverter::Utf8 : QStringConverter::Utf16LE,
                               QStringConverter::Flag::WriteBom);
        const QString source = path(QStringLiteral("sample_%1.lng").arg(encoding));
        // mid(3) drops the fixture's UTF-8 byte-order mark, so the encoder writes exactly one mark
        // of the chosen encoding.
        writeBytes(source, encoder.encode(QString::fromUtf8(utf8.mid(3))));
        const QString destination = path(QStringLiteral("apertium_%1_es.lng").arg(encoding));
        const Run run = runCli(translateArguments(QStringLiteral("apertium"), apertium.url(), source, destination)
                               + QStringList{QStringLiteral("--encoding"), encoding, QStringLiteral("--prefix"),
                                             QStringLiteral(";")});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QVERIFY2(run.out.contains(QStringLiteral("markers left: 0\n")), qPrintable(run.out));

        // The encoding, its byte-order mark and the line breaks stay.
        const QByteArray written = readBytes(destination);
        QCOMPARE(written.left(3) == "\xEF\xBB\xBF", encoding == u"UTF8");
        QCOMPARE(written.left(2) == "\xFF\xFE", encoding == u"Unicode");
        const QStringList before = readLines(source, lineEncoding);
        const QStringList after = readLines(destination, lineEncoding);
        QCOMPARE(after.size(), before.size());
        QString text = QStringDecoder(encoding == u"UTF8" ? QStringConverter::Utf8 : QStringConverter::Utf16LE)
                           .decode(written);
        QCOMPARE(text.count(u'\n'), before.size());
        // Equal counts of "\n" and "\r\n" to the line count mean every line, the last included,
        // ends in CRLF.
        QCOMPARE(text.count(QStringLiteral("\r\n")), before.size());

        int translated = 0;
        int translatable = 0;
        // Starts at index 2, so the first two lines are not compared.
        for (qsizetype i = 2; i < before.size(); ++i) {
            // Without '=' the cut is 0, so the key part is empty and the whole line is taken as
            // text.
            const qsizetype cut = before.at(i).indexOf(u'=') + 1;
            QVERIFY2(after.at(i).startsWith(before.at(i).left(cut)), qPrintable(after.at(i)));
            const QString sourceText = before.at(i).mid(cut);
            const QString translation = after.at(i).mid(cut);
            QCOMPARE(placeholdersOf(translation), placeholdersOf(sourceText));
            // Empty texts and the number 42 are left out of the ratio.
            if (sourceText.isEmpty() || sourceText == u"42")
                continue;
            ++translatable;
            if (translation != sourceText)
                ++translated;
        }
        // Requires at least three quarters translated: with 18 translatable, 14 pass (56 ≥ 54) and
        // 13 fail (52 < 54).
        QVERIFY2(translated * 4 >= translatable * 3, qPrintable(QStringLiteral("%1 of %2 texts translated:\n%3")
                                                                   .arg(translated)
                                                                   .arg(translatable)
                                                                   .arg(after.join(u'\n'))));
    }
};

// Provides a core application without a GUI, whose event loop the spy's wait and the loopback
// server need.
QTEST_GUILESS_MAIN(TestCliTranslate)
#include "tst_clitranslate.moc"
