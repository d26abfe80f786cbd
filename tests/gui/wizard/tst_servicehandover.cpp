/*
 * Runs the translation wizard against fake HTTP translation services to check how step 2 hands
 * texts to a machine translation service. Each test gets a fresh WizardDesk from init, with
 * English as the interface language. offerService writes the translator list into the settings
 * file, and wizardOnStep2 fills step 1 and presses Next. The test then triggers the wizard's
 * actions while a LoopbackHttpServer answers /languages and /translate and records every raw
 * request. The checks cover which controls show, progress, the merge at Finish, problems passed to
 * the compare window, cancellation, failures that leave the marked destination untouched, and
 * where an API key is kept.
 */
#include "common/ApertiumServer.h"
#include "common/LineFileHelpers.h"
#include "common/LoopbackHttpServer.h"
#include "common/TestFiles.h"
#include "common/WizardDesk.h"
#include "core/jobs/JobRow.h"
#include "core/lang/MessageText.h"
#include "core/service/TokenProtection.h"
#include "core/settings/IniFile.h"
#include "gui/compare/CompareEditor.h"
#include "gui/compare/CompareWindow.h"
#include "gui/update/NetworkTransfer.h"
#include "gui/wizard/ReuseOffer.h"
#include "gui/wizard/ServiceHandOver.h"
#include "gui/wizard/TranslateWizard.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

using Route = LoopbackHttpServer::Route;
using Behaviour = LoopbackHttpServer::Behaviour;

// Our English fixture: 19 texts with placeholders, tags, accelerators and
// escapes; its fourth line is "Copied=%1 of %2 files were copied".
const QString kFixture = fixturePath(QStringLiteral("Sample_en.lng"));
// The number of translatable texts in the fixture. Request counts, progress maxima and message
// arguments below are derived from it, so it must change with the fixture.
constexpr int kFixtureTexts = 19;
// A 1-based line number. readLines is 0-based, so the line is read as lines.at(kCopiedLine - 1),
// while LineProblem::line is compared with it directly.
constexpr int kCopiedLine = 4;

// The display names must equal the Name entries that offerService writes, because the wizard's
// translator combo is selected by this text.
const QString kService = QStringLiteral("Test Service");
const QString kDeepL = QStringLiteral("Test DeepL");
// The only key serveDeepL accepts. keyIsKept also searches the written files and the request
// bodies for it, to prove it travels only in the header.
const QString kRightKey = QStringLiteral("r1ght-K3y:fx");

// Produces the compact JSON bodies the fake routes send back.
QByteArray json(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// LibreTranslate that marks each text as translated and loses the second
// placeholder of the text about copied files.
void serveLibreTranslate(LoopbackHttpServer& server)
{
    // Offers both en→es and es→en so the wizard's EN→ES pair is accepted.
    // failedRunKeepsTheMarkersAndSaysWhy replaces this route to make the pair missing.
    server.setRoute(QStringLiteral("/languages"),
                    Route{200, R"([{"code": "en", "targets": ["es"]}, {"code": "es", "targets": ["en"]}])",
                          Behaviour::Answer, {}});
    // Parses the request body's q array and returns one translatedText entry per input, in the
    // same order, so the wizard can match the answers to its texts by position.
    server.setResponder(QStringLiteral("/translate"), [](const QByteArray&, const QByteArray& body) {
        QJsonArray translated;
        for (const QJsonValue& markup : QJsonDocument::fromJson(body).object().value(QStringLiteral("q")).toArray()) {
            QString text = QStringLiteral("[es] ") + markup.toString();
            // Only the text that contains copied loses its <x id="1"/> marker. The wizard then
            // reports ServiceTokensLost with %2 for that line, as
            // translatesWithOneClickAndMergesAtTheFinish checks.
            if (text.contains(QStringLiteral("copied")))
                text.remove(QStringLiteral("<x id=\"1\"/>"));
            translated << text;
        }
        return Route{200, json({{QStringLiteral("translatedText"), translated}}), Behaviour::Answer, {}};
    });
}

// DeepL's API, which takes the right key only.
void serveDeepL(LoopbackHttpServer& server)
{
    // Wraps a successful answer. A request whose header block lacks the exact Authorization line
    // with kRightKey, ended by CRLF, gets 403 with the message Wrong key instead.
    const auto refusesOtherKeys = [](const QByteArray& head, const Route& answer) {
        if (!head.contains(QByteArray("Authorization: DeepL-Auth-Key " + kRightKey.toUtf8() + "\r\n")))
            return Route{403, R"({"message": "Wrong key"})", Behaviour::Answer, {}};
        return answer;
    };
    // Answers the language list with EN and ES, but only after the key check.
    server.setResponder(QStringLiteral("/v2/languages"), [refusesOtherKeys](const QByteArray& head, const QByteArray&) {
        return refusesOtherKeys(head, Route{200, R"([{"language": "EN"}, {"language": "ES"}])", Behaviour::Answer, {}});
    });
    // Returns each entry of the body's text array as a translations object prefixed with [es],
    // again only after the key check.
    server.setResponder(QStringLiteral("/v2/translate"), [refusesOtherKeys](const QByteArray& head,
                                                                          const QByteArray& body) {
        QJsonArray translations;
        for (const QJsonValue& text : QJsonDocument::fromJson(body).object().value(QStringLiteral("text")).toArray())
            translations << QJsonObject{{QStringLiteral("text"), QString(QStringLiteral("[es] ") + text.toString())}};
        return refusesOtherKeys(head, Route{200, json({{QStringLiteral("translations"), translations}}),
                                            Behaviour::Answer, {}});
    });
}

// Counts the recorded raw requests whose request line starts with target. Callers pass "POST
// /translate " with its trailing space, so a longer path such as /translatex is not counted.
int requestsTo(const LoopbackHttpServer& server, const QByteArray& target)
{
    return int(std::count_if(server.requests.begin(), server.requests.end(),
                             [&target](const QByteArray& request) { return request.startsWith(target); }));
}

// Before any merge, the extracted destination holds the markers =#0# through =#18# for the 19
// texts. Finding the first and the last shows the file is still the unmerged, marked copy.
bool hasMarkers(const QByteArray& destination)
{
    return destination.contains("=#0#\r\n") && destination.contains("=#18#\r\n");
}

} // namespace

class TestServiceHandOver : public QObject
{
    Q_OBJECT

private:
    // Recreated by init and dropped by cleanup, so each test has its own folder, settings,
    // message-box recorder, secret store and shell.
    std::unique_ptr<WizardDesk> m_desk;
    // Counts calls to the wizard's runCompare hook. Finish is expected to call it once, and a
    // cancelled wizard never.
    int m_compareRuns = 0;

    // Offers a web translator first, then the service: `kind` at `address`,
    // with `extra` lines for its entry (number 2).
    void offerService(const QString& kind, const QString& address, const QString& name = kService,
                      const QStringList& extra = {}) const
    {
        // Entry 1 is a plain web translator with no Kind line, and entry 2 is the service. Each
        // extra line such as Texts2=2 is split at its first = into key and value and written into
        // the same TRANSLATORS section.
        IniFile settings(m_desk->folder.settingsFile());
        const QString section = QStringLiteral("TRANSLATORS");
        settings.writeString(section, QStringLiteral("Name1"), QStringLiteral("Web Translator"));
        settings.writeString(section, QStringLiteral("Name2"), name);
        settings.writeString(section, QStringLiteral("Kind2"), kind);
        settings.writeString(section, QStringLiteral("API2"), address);
        for (const QString& line : extra)
            settings.writeString(section, line.section(u'=', 0, 0), line.section(u'=', 1));
        // A failed QVERIFY returns only from this helper. The test is marked failed, but the
        // caller carries on.
        QVERIFY(settings.save());
    }

    // The extracted Spanish file is written into the desk's folder, next to the settings.
    QString destination() const { return m_desk->folder.path() + QStringLiteral("Sample_es.lng"); }

    // Replaces runCompare with a counter so that Finish opens no real compare window.
    // createTransfer yields a real NetworkTransfer, so requests reach the loopback server.
    // FormActivate runs after show, as it would when the form is opened.
    std::unique_ptr<TfTranslate> openWizard()
    {
        auto wizard = std::make_unique<TfTranslate>(m_desk->state);
        wizard->runCompare = [this](const QString&, const QString&) { ++m_compareRuns; };
        wizard->createTransfer = [](QObject* parent) { return new NetworkTransfer(parent); };
        wizard->show();
        wizard->FormActivate();
        return wizard;
    }

    // A wizard on step 2 with the fixture extracted for English to Spanish,
    // the translator `translator` chosen.
    std::unique_ptr<TfTranslate> wizardOnStep2(const QString& translator = kService)
    {
        auto wizard = openWizard();
        // Step 1 gets the fixture's program name, release, separator, languages and paths.
        // Encoding index 4 is the UTF8 entry, and ; goes into sedtNotTranslateBeginDest. Next then
        // extracts the texts and writes the marked destination.
        wizard->scbProgname->setEditText(QStringLiteral("Sample"));
        wizard->sedtRelease->setText(QStringLiteral("1.0"));
        wizard->scbTrenner->setEditText(QStringLiteral("="));
        wizard->scbLang->setEditText(QStringLiteral("EN"));
        wizard->sedtPath->setText(kFixture);
        wizard->scbEncoding->setCurrentIndex(4); // UTF8
        wizard->scbLangDest->setEditText(QStringLiteral("ES"));
        wizard->sedtPathDest->setText(destination());
        wizard->sedtNotTranslateBeginDest->setText(QStringLiteral(";"));
        wizard->scbTranslator->setCurrentText(translator);
        wizard->actNext->trigger();
        // Returns null instead of failing when Next did not reach step 2, so the caller's
        // QVERIFY(wizard) reports the problem.
        if (wizard->iStep != 2)
            return nullptr;
        return wizard;
    }

    // Dereferences the first ServiceHandOver child without checking it, so the wizard must already
    // hold one.
    ServiceHandOver& serviceRoute(TfTranslate& wizard) const { return *wizard.findChild<ServiceHandOver*>(); }

    // Looks the key up in the current interface language's file, so the expected texts follow
    // setLanguage, as with DE in failedRunKeepsTheMarkersAndSaysWhy.
    QString message(const char* key) const { return messageText(QLatin1String(key), m_desk->state.sLangFile); }

    QByteArray readDestination() const { return readBytes(destination()); }

    // Neither file the program writes holds the key.
    void verifyKeyWrittenNowhere(const QString& key) const
    {
        // Covers the settings file, the job file, the destination and the wizard's temporary text
        // file, plus the text of every message box shown.
        const QStringList files{m_desk->folder.settingsFile(), m_desk->folder.jobFile(), destination(),
                                m_desk->state.sPathTemp + QStringLiteral("the_zov_tmp.txt")};
        for (const QString& file : files)
            QVERIFY2(!readBytes(file).contains(key.toUtf8()), qPrintable(file));
        for (const MessageBoxRequest& box : m_desk->boxes.shown)
            QVERIFY(!box.text.contains(key));
    }

private Q_SLOTS:
    void init()
    {
        m_desk = std::make_unique<WizardDesk>();
        // Fixes the interface language so that message() and the wizard read the same language
        // file.
        m_desk->state.setLanguage(QStringLiteral("EN"));
        m_compareRuns = 0;
    }

    void cleanup() { m_desk.reset(); }

    void aServiceTakesTheBrowsersPlaceOnStep2()
    {
        LoopbackHttpServer server;
        offerService(QStringLiteral("libretranslate"), server.url(QString()));
        auto wizard = wizardOnStep2(QStringLiteral("Web Translator"));
        QVERIFY(wizard);
        QVERIFY(wizard->slblNote2->isVisible());
        QVERIFY(!wizard->sbbtnTranslateNow->isVisible());

        // Switching to the service swaps the browser note for Translate now and Cancel. Cancel
        // stays disabled until a run starts.
        wizard->scbTranslator->setCurrentText(kService);
        QVERIFY(!wizard->slblNote2->isVisible());
        QVERIFY(wizard->sbbtnTranslateNow->isVisible());
        QVERIFY(wizard->sbbtnCancelService->isVisible());
        QVERIFY(!wizard->actCancelService->isEnabled());
        // MsgServiceNote takes the number of texts to send, here all 19, and then the service
        // name.
        QCOMPARE(wizard->slblService2->text(),
                 message("MsgServiceNote").arg(QString::number(kFixtureTexts), kService));
        // The libretranslate entry has no key line, so the key field stays hidden.
        QVERIFY(!wizard->sedtApiKey->isVisible()); // this one wants no key
        QVERIFY(!wizard->sprbService->isVisible());
        QVERIFY(wizard->actNext->isEnabled());

        wizard->scbTranslator->setCurrentText(QStringLiteral("Web Translator"));
        QVERIFY(wizard->slblNote2->isVisible());
        QVERIFY(!wizard->sbbtnTranslateNow->isVisible());
        QVERIFY(!wizard->slblService2->isVisible());
        // Choosing the service alone sends nothing, not even /languages.
        QVERIFY(server.requests.isEmpty());
        QVERIFY(m_desk->boxes.shown.isEmpty());
    }

    void translatesWithOneClickAndMergesAtTheFinish()
    {
        LoopbackHttpServer server;
        serveLibreTranslate(server);
        // Two texts a request, one at a time: the progress moves in steps.
        offerService(QStringLiteral("libretranslate"), server.url(QString()), kService,
                     {QStringLiteral("Texts2=2"), QStringLiteral("Parallel2=1")});
        auto wizard = wizardOnStep2();
        QVERIFY(wizard);
        QVERIFY(hasMarkers(readDestination()));
        // The spy is attached before the run, so every valueChanged of the progress bar is
        // recorded.
        QSignalSpy progress(wizard->sprbService, &QProgressBar::valueChanged);

        wizard->actTranslateNow->trigger();
        QVERIFY(wizard->sprbService->isVisible());
        QVERIFY(wizard->slblServiceProgress->isVisible());
        // Next, Translate now and Cancel change state as soon as the run starts, before any reply
        // arrives.
        QVERIFY(!wizard->actNext->isEnabled()); // while the texts are under way
        QVERIFY(wizard->actCancelService->isEnabled());
        QVERIFY(!wizard->actTranslateNow->isEnabled());
        QCOMPARE(wizard->focusWidget(), wizard->sbbtnCancelService); // Enter must not go Back
        // The run ends on its own and moves the wizard to step 3. QTRY spins the event loop so the
        // network replies can arrive.
        QTRY_COMPARE(wizard->iStep, 3);
        QCOMPARE(wizard->focusWidget(), wizard->sbbtnNext);

        // The bar went up text by text, to all of them.
        QVERIFY2(progress.size() >= kFixtureTexts / 2, qPrintable(QString::number(progress.size())));
        // With 2 texts per request and one request in flight, 19 texts take (19 + 1) / 2 = 10
        // requests. The bar's last value and its maximum are both 19.
        QCOMPARE(progress.last().first().toInt(), kFixtureTexts);
        QCOMPARE(wizard->sprbService->maximum(), kFixtureTexts);
        QCOMPARE(requestsTo(server, "POST /translate "), (kFixtureTexts + 1) / 2);
        QVERIFY(wizard->slblService3->isVisible());
        // MsgServiceDone takes the service name, then 18 and 1: the 19 texts split by the one
        // whose placeholder was lost.
        QCOMPARE(wizard->slblService3->text(), message("MsgServiceDone").arg(kService, QStringLiteral("18"),
                                                                            QStringLiteral("1")));
        QVERIFY(!wizard->slblNotes3->isVisible()); // nothing to copy from a browser
        QVERIFY(hasMarkers(readDestination())); // nothing merged before Finish
        QVERIFY(wizard->actNext->isEnabled());

        // Finish merges and closes the wizard. The Copied line at index 3 keeps its source text
        // because the service dropped %2, while the other lines take the [es] answers.
        wizard->actNext->trigger();
        QVERIFY(!wizard->isVisible());
        QVERIFY2(m_desk->boxes.shown.isEmpty(), qPrintable(m_desk->boxes.shown.value(0).text));
        const QStringList lines = readLines(destination(), LineEncoding::Utf8);
        QCOMPARE(lines.at(2), QStringLiteral("Open=[es] Open the file %s"));
        QCOMPARE(lines.at(kCopiedLine - 1), QStringLiteral("Copied=%1 of %2 files were copied"));
        QCOMPARE(lines.at(6), QStringLiteral("File=[es] &File"));
        // No browser route ran, so the shell opened no page.
        QVERIFY(m_desk->shell.opened.isEmpty());
        QCOMPARE(m_compareRuns, 1);

        // The compare window is told what the service broke, at its line.
        QCOMPARE(wizard->translatorProblems.size(), 1);
        // The destination mirrors the source line by line, so both line numbers are 4, the Copied
        // line.
        const LineProblem& lost = wizard->translatorProblems.first();
        QCOMPARE(lost.line, kCopiedLine);
        QCOMPARE(lost.sourceLine, kCopiedLine);
        QCOMPARE(lost.problem.kind, PlaceholderKind::Service);
        QCOMPARE(lost.problem.detail, ProblemDetail::ServiceTokensLost);
        QCOMPARE(lost.problem.arguments, QStringList{QStringLiteral("%2")});
    }

    // Checks that problems handed to TfCompare in translatorProblems appear in slvProblems, each
    // as line, kind and message. Once the line is edited, its row goes away.
    void compareWindowListsWhatTheServiceBrokeUntilTheLineIsEdited()
    {
        const QString source = m_desk->folder.path() + QStringLiteral("source.lng");
        // Line b is identical in both files, as a line whose placeholder the service lost would
        // be. Line c's accelerator moved from &File to &Archivo.
        m_desk->folder.writeFile(QStringLiteral("source.lng"), "a=Open %s\r\nb=%1 of %2 copied\r\nc=&File\r\n");
        m_desk->folder.writeFile(QStringLiteral("dest.lng"), "a=Abrir %s\r\nb=%1 of %2 copied\r\nc=&Archivo\r\n");
        TfCompare window(m_desk->state, source, m_desk->folder.path() + QStringLiteral("dest.lng"));
        // Each entry is {destination line, source line, {kind, detail, arguments}}, with 1-based
        // line numbers.
        window.translatorProblems = {
            {2, 2, {PlaceholderKind::Service, ProblemDetail::ServiceTokensLost, {QStringLiteral("%2")}}},
            {3, 3, {PlaceholderKind::Service, ProblemDetail::ServiceAcceleratorMoved,
                    {QStringLiteral("&File"), QStringLiteral("&Archivo")}}}};
        window.show();
        window.FormActivate();
        QTreeWidget& list = *window.slvProblems;
        // The problem check runs asynchronously, so the list is read only after it finishes.
        QTRY_VERIFY(!window.isCheckingProblems());
        QVERIFY(list.isVisible());
        // Each row joins columns 0 to 2 with spaces so it can be matched as one string.
        QStringList rows;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            rows << list.topLevelItem(i)->text(0) + u' ' + list.topLevelItem(i)->text(1) + u' '
                        + list.topLevelItem(i)->text(2);
        const QString service = message("MsgCheckKindService");
        // Line 2 kept its source text, which the check lists as well when it is long.
        QVERIFY2(rows.contains(QStringLiteral("2 ") + service + u' ' + message("MsgServiceTokensLost").arg("%2")),
                 qPrintable(rows.join(u'\n')));
        QVERIFY2(rows.contains(QStringLiteral("3 ") + service + u' '
                               + message("MsgServiceAcceleratorMoved").arg("&File", "&Archivo")),
                 qPrintable(rows.join(u'\n')));
        QVERIFY(window.snedtDest->markersAtLine(1) != 0u);

        // Once the user mends the line, what the service did to it is no longer listed.
        window.snedtDest->insertAt(QStringLiteral("x"), 1, 2);
        QTRY_VERIFY(!window.isCheckingProblems() && list.topLevelItemCount() == 1);
        QCOMPARE(list.topLevelItem(0)->text(0), QStringLiteral("3"));
        QVERIFY(m_desk->boxes.shown.isEmpty());
    }

    // With an earlier release's translation taken over, only the new and
    // changed texts go to the service.
    void sendsOnlyNewAndChangedTexts()
    {
        LoopbackHttpServer server;
        serveLibreTranslate(server);
        offerService(QStringLiteral("libretranslate"), server.url(QString()));
        // Release 1.0 has OK and Cancel translated. Release 2.0 changes Cancel and adds Help, so
        // only those two texts should reach the service, while OK keeps Vale.
        m_desk->folder.writeFile(QStringLiteral("en-1.0.lng"), "[Buttons]\r\nOK=OK\r\nCancel=Cancel\r\n");
        m_desk->folder.writeFile(QStringLiteral("es-1.0.lng"), "[Buttons]\r\nOK=Vale\r\nCancel=Cancelar\r\n");
        m_desk->folder.writeFile(QStringLiteral("en-2.0.lng"),
                                 "[Buttons]\r\nOK=OK\r\nCancel=Cancel now\r\nHelp=Help\r\n");
        // Builds a job for one release, with the file names derived from the release, e.g.
        // en-2.0.lng and es-2.0.lng.
        const auto job = [this](const QString& release) {
            TrcTrans sample;
            sample.sProgName = QStringLiteral("Sample");
            sample.sProgVersion = release;
            sample.sLangSrc = QStringLiteral("EN");
            sample.sLangDest = QStringLiteral("ES");
            sample.sLangFileSrc = m_desk->folder.path() + QStringLiteral("en-") + release + QStringLiteral(".lng");
            sample.sLangFileDest = m_desk->folder.path() + QStringLiteral("es-") + release + QStringLiteral(".lng");
            sample.sTrenner = QStringLiteral("=");
            sample.iEncoding = 4; // UTF8
            return sample;
        };
        auto wizard = std::make_unique<TfTranslate>(m_desk->state);
        // With bNew false, the wizard opens openedJob as an existing job and can offer the earlier
        // job's translation for reuse. The reuse box is expected to be checked.
        wizard->bNew = false;
        wizard->openedJob = job(QStringLiteral("2.0"));
        wizard->earlierJobs = {job(QStringLiteral("1.0"))};
        wizard->runCompare = [](const QString&, const QString&) {};
        wizard->createTransfer = [](QObject* parent) { return new NetworkTransfer(parent); };
        wizard->show();
        wizard->FormActivate();
        QVERIFY(wizard->spnReuse->sckbReuse->isChecked());
        wizard->scbTranslator->setCurrentText(kService);
        wizard->actNext->trigger();
        QCOMPARE(wizard->iStep, 2);
        // The note now counts 2 texts, Cancel now and Help, rather than every text of release 2.0.
        QCOMPARE(wizard->slblService2->text(), message("MsgServiceNote").arg(QStringLiteral("2"), kService));

        wizard->actTranslateNow->trigger();
        QTRY_COMPARE(wizard->iStep, 3);
        wizard->actNext->trigger();
        QVERIFY2(m_desk->boxes.shown.isEmpty(), qPrintable(m_desk->boxes.shown.value(0).text));
        const QList<QByteArray> sent = server.requests;
        const auto translate = std::find_if(sent.begin(), sent.end(), [](const QByteArray& request) {
            return request.startsWith("POST /translate ");
        });
        QVERIFY(translate != sent.end());
        // The body starts after the blank line that ends the headers, at the index of \r\n\r\n
        // plus 4. Its q array must list exactly the two new or changed texts, in file order.
        const QJsonArray texts = QJsonDocument::fromJson(translate->mid(translate->indexOf("\r\n\r\n") + 4))
                                     .object()
                                     .value(QStringLiteral("q"))
                                     .toArray();
        QCOMPARE(texts, (QJsonArray{QStringLiteral("Cancel now"), QStringLiteral("Help")}));
        // The merged file keeps Vale from release 1.0 and takes the service's answers for the two
        // texts that were sent.
        QCOMPARE(m_desk->folder.readFile(QStringLiteral("es-2.0.lng")),
                 QByteArray("\xEF\xBB\xBF[Buttons]\r\nOK=Vale\r\nCancel=[es] Cancel now\r\nHelp=[es] Help\r\n"));
    }

    // Another translator drops what the service sent back: only when the
    // user says so (No is the default).
    void changingTheTranslatorAsksBeforeDroppingTheRun_data()
    {
        // The answer column holds the button id the box recorder returns for the next
        // confirmation.
        QTest::addColumn<int>("answer");
        QTest::newRow("No: the service's translations stay") << int(kIdNo);
        QTest::newRow("Yes: the web translator takes the texts") << int(kIdYes);
    }

    // After a finished run and Back to step 2, choosing another translator asks once, with No as
    // the default. No restores the service, and Next reaches step 3 with the kept translations.
    // Yes shows the web translator's controls.
    void changingTheTranslatorAsksBeforeDroppingTheRun()
    {
        QFETCH(int, answer);
        LoopbackHttpServer server;
        serveLibreTranslate(server);
        offerService(QStringLiteral("libretranslate"), server.url(QString()));
        auto wizard = wizardOnStep2();
        QVERIFY(wizard);
        wizard->actTranslateNow->trigger();
        QTRY_COMPARE(wizard->iStep, 3);
        wizard->actPrior->trigger();
        QCOMPARE(wizard->iStep, 2);

        m_desk->boxes.setNextAnswer(answer);
        wizard->scbTranslator->setCurrentText(QStringLiteral("Web Translator"));
        QCOMPARE(m_desk->boxes.shown.size(), 1);
        QCOMPARE(m_desk->boxes.shown.first().kind, MessageKind::Confirmation);
        QVERIFY(m_desk->boxes.shown.first().defaultNo);
        QCOMPARE(m_desk->boxes.shown.first().text, message("MsgAskDropServiceRun"));
        if (answer == kIdNo) {
            QCOMPARE(wizard->scbTranslator->currentText(), kService);
            wizard->actNext->trigger(); // the translations come back without a second run
            QCOMPARE(wizard->iStep, 3);
            // The count is still one POST /translate: the earlier run's only request.
            QCOMPARE(requestsTo(server, "POST /translate "), 1);
        } else {
            QCOMPARE(wizard->scbTranslator->currentText(), QStringLiteral("Web Translator"));
            QVERIFY(wizard->slblNote2->isVisible());
            QVERIFY(!wizard->sbbtnTranslateNow->isVisible());
        }
    }

    // A /translate that never answers keeps the run in flight so that it can be cancelled.
    // Afterwards, the destination must still equal its marked contents.
    void cancelledRunWritesNothing()
    {
        LoopbackHttpServer server;
        serveLibreTranslate(server);
        // Set after serveLibreTranslate, this replaces only /translate, so /languages still
        // answers and the run reaches the hanging request.
        server.setRoute(QStringLiteral("/translate"), Route{200, QByteArray(), Behaviour::Hang, {}});
        offerService(QStringLiteral("libretranslate"), server.url(QString()));
        auto wizard = wizardOnStep2();
        QVERIFY(wizard);
        const QByteArray marked = readDestination();

        wizard->actTranslateNow->trigger();
        // Waits until the request has gone out, so the cancel hits a run that is in progress.
        QTRY_VERIFY(requestsTo(server, "POST /translate ") > 0);
        QVERIFY(wizard->actCancelService->isEnabled());
        wizard->actCancelService->trigger();
        QCOMPARE(wizard->iStep, 2);
        QCOMPARE(wizard->slblServiceProgress->text(),
                 message("MsgServiceCancelled").arg(QStringLiteral("0"), QString::number(kFixtureTexts)));
        QVERIFY(wizard->actNext->isEnabled());
        QVERIFY(wizard->actTranslateNow->isEnabled());
        QVERIFY(!wizard->actCancelService->isEnabled());
        QCOMPARE(wizard->focusWidget(), wizard->sbbtnTranslateNow);
        QVERIFY(m_desk->boxes.shown.isEmpty()); // the user asked for it: no box
        QCOMPARE(readDestination(), marked);

        // The wizard's own Cancel still closes it, again writing nothing.
        wizard->actTranslateNow->trigger();
        // The check is > 1 because the first run's request stays in the recorded list.
        QTRY_VERIFY(requestsTo(server, "POST /translate ") > 1);
        wizard->actCancel->trigger();
        QVERIFY(!wizard->isVisible());
        QCOMPARE(readDestination(), marked);
        QCOMPARE(m_compareRuns, 0);
    }

    void failedRunKeepsTheMarkersAndSaysWhy_data()
    {
        // Each row sets what /languages and /translate answer, and which message and argument the
        // error box should show.
        QTest::addColumn<QByteArray>("languages"); // LibreTranslate's answer to /languages
        QTest::addColumn<int>("status");           // its answer to /translate
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<QString>("messageKey");
        QTest::addColumn<QString>("detail"); // the message's argument after the service's name

        // Offers en→es, so the rows that use it fail at /translate rather than at the language
        // check.
        const QByteArray spanish = R"([{"code": "en", "targets": ["es"]}])";
        // Only en→fr and en→de are offered. The message lists those pairs as en→fr, en→de.
        QTest::newRow("pair not offered") << QByteArray(R"([{"code": "en", "targets": ["fr", "de"]}])") << 200
                                          << QByteArray() << int(Behaviour::Answer)
                                          << "MsgServiceUnsupported" << "en→fr, en→de";
        QTest::newRow("key refused") << spanish << 403 << QByteArray(R"({"error": "Invalid API key"})")
                                     << int(Behaviour::Answer) << "MsgServiceKeyRefused"
                                     << "Invalid API key (HTTP 403)";
        QTest::newRow("quota used up") << spanish << 456 << QByteArray(R"({"error": "Quota exceeded"})")
                                       << int(Behaviour::Answer) << "MsgServiceQuota"
                                       << "Quota exceeded (HTTP 456)";
        QTest::newRow("the service's own words") << spanish << 500 << QByteArray(R"({"error": "Model not loaded"})")
                                                 << int(Behaviour::Answer) << "MsgServiceRefused"
                                                 << "Model not loaded (HTTP 500)";
        // With Hang, the request never gets an answer. The expected detail 0.2 is the 200 of
        // ServiceTiming{200, 10} divided by 1000.
        QTest::newRow("no answer") << spanish << 200 << QByteArray() << int(Behaviour::Hang)
                                   << "MsgServiceNoAnswer" << "0.2";
    }

    // Next on step 2 starts the run just as Translate now does. On failure, the wizard stays on
    // step 2 and shows one error box: the reason, a blank line, then MsgServiceHowFar with 0 of
    // 19. The progress label shows the same text.
    void failedRunKeepsTheMarkersAndSaysWhy()
    {
        QFETCH(QByteArray, languages);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, behaviour);
        QFETCH(QString, messageKey);
        QFETCH(QString, detail);
        LoopbackHttpServer server;
        server.setRoute(QStringLiteral("/languages"), Route{200, languages, Behaviour::Answer, {}});
        server.setRoute(QStringLiteral("/translate"), Route{status, body, Behaviour(behaviour), {}});
        offerService(QStringLiteral("libretranslate"), server.url(QString()));
        m_desk->state.setLanguage(QStringLiteral("DE")); // the message comes in the interface language
        auto wizard = wizardOnStep2();
        QVERIFY(wizard);
        // The timing is set on the wizard's service route after step 2 is reached and before the
        // run starts.
        serviceRoute(*wizard).setTiming(ServiceTiming{200, 10});
        const QByteArray marked = readDestination();

        wizard->actNext->trigger(); // Next sends the texts as "Translate now" does
        QCOMPARE(wizard->iStep, 2);
        QTRY_COMPARE(m_desk->boxes.shown.size(), 1);
        // MsgServiceUnsupported takes the service, the source, the destination and the offered
        // pairs. The other messages take the service and a detail, e.g. Quota exceeded (HTTP 456).
        const QString why = messageKey == u"MsgServiceUnsupported"
                                ? message("MsgServiceUnsupported").arg(kService, "EN", "ES", detail)
                                : message(qPrintable(messageKey)).arg(kService, detail);
        const QString expected = why + QStringLiteral("\n\n")
                                 + message("MsgServiceHowFar").arg(QStringLiteral("0"), QString::number(kFixtureTexts));
        QCOMPARE(m_desk->boxes.shown.first().kind, MessageKind::Error);
        QCOMPARE(m_desk->boxes.shown.first().text, expected);
        QCOMPARE(wizard->slblServiceProgress->text(), expected);
        QCOMPARE(wizard->iStep, 2);
        QVERIFY(wizard->actNext->isEnabled());
        QCOMPARE(readDestination(), marked);
    }

    // The DeepL entry needs a key, so the key field shows, in password mode. The secret store is
    // read once when the route appears.
    void keyIsAskedForAndARefusedOneIsNotKept()
    {
        LoopbackHttpServer server;
        serveDeepL(server);
        offerService(QStringLiteral("deepl"), server.url(QString()), kDeepL);
        auto wizard = wizardOnStep2(kDeepL);
        QVERIFY(wizard);
        QVERIFY(wizard->sedtApiKey->isVisible());
        QCOMPARE(wizard->sedtApiKey->echoMode(), QLineEdit::Password);
        QTRY_COMPARE(m_desk->secrets.reads, 1);

        // Without a key nothing is sent.
        wizard->actTranslateNow->trigger();
        // Translate now without a key shows MsgServiceKeyMissing and sends no request at all.
        QCOMPARE(m_desk->boxes.shown.size(), 1);
        QCOMPARE(m_desk->boxes.shown.first().text, message("MsgServiceKeyMissing").arg(kDeepL));
        QVERIFY(server.requests.isEmpty());

        const QString wrongKey = QStringLiteral("wr0ng-K3y");
        wizard->sedtApiKey->setText(wrongKey);
        wizard->actTranslateNow->trigger();
        // The 403 from serveDeepL's key check comes back as MsgServiceKeyRefused with the server's
        // Wrong key. More text follows it, hence startsWith.
        QTRY_COMPARE(m_desk->boxes.shown.size(), 2);
        QVERIFY(m_desk->boxes.shown.last().text.startsWith(message("MsgServiceKeyRefused").arg(kDeepL, "Wrong key")));
        QCOMPARE(wizard->iStep, 2);
        // A refused key is kept neither in the secret store nor in the run's key map.
        QVERIFY(m_desk->secrets.secrets.isEmpty());
        QVERIFY(m_desk->state.runKeys.isEmpty());
        verifyKeyWrittenNowhere(wrongKey);
    }

    void keyIsKept_data()
    {
        QTest::addColumn<bool>("secretStore"); // whether a secret store runs
        QTest::newRow("in the secret store") << true;
        QTest::newRow("for this run only, without a secret store") << false;
    }

    void keyIsKept()
    {
        QFETCH(bool, secretStore);
        // available decides whether the desk's store accepts keys. Without it, the key is kept
        // only in state.runKeys for this run.
        m_desk->secrets.available = secretStore;
        const QString keptMessage = message(secretStore ? "MsgServiceKeyStored" : "MsgServiceKeyForRun");
        LoopbackHttpServer server;
        serveDeepL(server);
        offerService(QStringLiteral("deepl"), server.url(QString()), kDeepL);
        auto wizard = wizardOnStep2(kDeepL);
        QVERIFY(wizard);
        // Without a secret store the user is told before he types the key.
        if (!secretStore)
            QTRY_COMPARE(wizard->slblApiKeyStore->text(), keptMessage);
        QCOMPARE(wizard->slblApiKeyStore->isVisible(), !secretStore);

        wizard->sedtApiKey->setText(kRightKey);
        wizard->actTranslateNow->trigger();
        QTRY_COMPARE(wizard->iStep, 3);
        // The key is stored under the kind, a space and the service address, so later jobs with
        // the same service find it.
        const QString name = QStringLiteral("deepl ") + server.url(QString());
        QTRY_COMPARE(wizard->slblApiKeyStore->text(), keptMessage);
        // The key lives in exactly one place: the secret store when it runs, otherwise runKeys.
        QCOMPARE(m_desk->secrets.secrets.value(name), secretStore ? kRightKey : QString());
        QCOMPARE(m_desk->state.runKeys.value(name), secretStore ? QString() : kRightKey);
        wizard->actNext->trigger();
        QVERIFY(!wizard->isVisible());
        QVERIFY2(m_desk->boxes.shown.isEmpty(), qPrintable(m_desk->boxes.shown.value(0).text));

        // The key went in the header of each request and nowhere else.
        for (const QByteArray& request : server.requests) {
            // Neither the text after the header end nor the request target may hold the key.
            QVERIFY(!request.mid(request.indexOf("\r\n\r\n")).contains(kRightKey.toUtf8()));
            QVERIFY(!request.split(' ').value(1).contains(kRightKey.toUtf8()));
        }
        verifyKeyWrittenNowhere(kRightKey);

        // The next job finds it.
        auto next = wizardOnStep2(kDeepL);
        // A second wizard on the same desk fills the key field from wherever the first one kept
        // it.
        QVERIFY(next);
        QTRY_COMPARE(next->sedtApiKey->text(), kRightKey);
        QCOMPARE(next->slblApiKeyStore->text(), keptMessage);
    }

    // The desktop's own store, whatever runs here: it answers, stored or
    // unavailable (as where no secret service runs, in CI), without blocking.
    void desktopSecretStoreAnswers()
    {
        // setSecretStore(nullptr) makes secretStore() the desktop's own store. The desk's recorder
        // is put back at the end.
        setSecretStore(nullptr);
        const QString name = QStringLiteral("zovanta tests: probe");
        QObject context;
        std::optional<SecretStore::Outcome> written;
        // The callback is tied to context, and the outcome arrives asynchronously. The wait is up
        // to 30 s.
        secretStore().write(name, QStringLiteral("probe"), &context,
                            [&written](SecretStore::Outcome outcome) { written = outcome; });
        QTRY_VERIFY_WITH_TIMEOUT(written.has_value(), 30000);
        // A write must never report NotFound. After a successful write, the read must return the
        // same text; otherwise the read must report Unavailable.
        QVERIFY(*written != SecretStore::Outcome::NotFound);
        std::optional<SecretStore::Outcome> read;
        QString secret;
        secretStore().read(name, &context, [&read, &secret](SecretStore::Outcome outcome, const QString& text) {
            read = outcome;
            secret = text;
        });
        QTRY_VERIFY_WITH_TIMEOUT(read.has_value(), 30000);
        if (*written == SecretStore::Outcome::Done)
            QCOMPARE(secret, QStringLiteral("probe"));
        else
            QCOMPARE(*read, SecretStore::Outcome::Unavailable);
        setSecretStore(&m_desk->secrets);
    }

    void translatesTheFixtureThroughApertiumWithOneClick()
    {
        ApertiumServer apertium;
        // missing() names what a local Apertium server lacks, and the test is skipped when it is
        // not empty. start allows up to 60 s.
        if (!apertium.missing().isEmpty())
            QSKIP(qPrintable(apertium.missing()));
        QString error;
        QVERIFY2(apertium.start(60000, error), qPrintable(error));
        offerService(QStringLiteral("apertium"), apertium.url());
        auto wizard = wizardOnStep2();
        QVERIFY(wizard);

        wizard->actTranslateNow->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(wizard->iStep, 3, 60000);
        wizard->actNext->trigger();
        QVERIFY(!wizard->isVisible());
        QVERIFY2(m_desk->boxes.shown.isEmpty(), qPrintable(m_desk->boxes.shown.value(0).text));

        // Every key in place and every placeholder back; most texts translated.
        const QStringList source = readLines(kFixture, LineEncoding::Utf8);
        const QStringList translated = readLines(destination(), LineEncoding::Utf8);
        // The merge keeps the line count, and the loop checks that every key stays in place.
        QCOMPARE(translated.size(), source.size());
        int changed = 0;
        for (qsizetype i = 0; i < source.size(); ++i) {
            const QString key = source.at(i).section(u'=', 0, 0);
            QCOMPARE(translated.at(i).section(u'=', 0, 0), key);
            // Collects the protected service tokens of a line as strings, drops a bare & because
            // the accelerator may move, and sorts the rest, so a changed order still compares
            // equal.
            const auto pieces = [](const QString& line) {
                QStringList found;
                for (const ProtectedToken& token : serviceTokens(line))
                    found << line.mid(token.position, token.length);
                found.removeAll(QStringLiteral("&")); // the accelerator may stand before another letter
                found.sort();
                return found;
            };
            QCOMPARE(pieces(translated.at(i)), pieces(source.at(i)));
            changed += translated.at(i) != source.at(i);
        }
        // changed must exceed 19 / 2 = 9, so at least 10 lines must differ from the source.
        QVERIFY2(changed > kFixtureTexts / 2, qPrintable(QString::number(changed)));
        // After the merge, no marker may remain in the destination.
        QVERIFY(!readDestination().contains("=#0#"));
    }
};

QTEST_MAIN(TestServiceHandOver)
#include "tst_servicehandover.moc"
