#include "common/WizardDesk.h"
#include "core/translate/TextBlocks.h"
#include "gui/wizard/BrowserHandOver.h"
#include "gui/wizard/TranslateWizard.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// Ten texts of 9 or 10 characters: 98 characters in all, one line break between two.
QStringList tenTexts()
{
    // Produces Text no 1 through Text no 10, in order.
    QStringList texts;
    for (int number = 1; number <= 10; ++number)
        texts << QStringLiteral("Text no %1").arg(number);
    return texts;
}

// Ends every line with CRLF, the last one included, as step 1 leaves the texts on the clipboard
// and as translation() is expected to return them.
QString withBreaks(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

// Wraps each line in « » and joins the lines with CRLF, with no trailing break, standing in for a
// translator's copy of one block.
QString translatedLines(const QString& text)
{
    QStringList lines;
    for (const QString& line : textLines(text))
        lines << QStringLiteral("«") + line + QStringLiteral("»");
    return lines.join(QStringLiteral("\r\n"));
}

// The browser route's controls on a shown window of their own.
struct BrowserPage
{
    // The controls are children of a shown window, so isVisible reflects what the route shows or
    // hides. The two actions stay out of the layout and are triggered directly.
    BrowserPage()
    {
        auto* layout = new QVBoxLayout(&window);
        controls.note = new QLabel(QStringLiteral("Note"), &window);
        controls.block = new QLabel(&window);
        controls.openTranslator = new QAction(&window);
        controls.takeBlock = new QAction(&window);
        controls.openButton = new QPushButton(&window);
        controls.takeButton = new QPushButton(&window);
        controls.copyNote = new QLabel(&window);
        controls.blocksIn = new QLabel(&window);
        for (QWidget* widget : std::initializer_list<QWidget*>{controls.note, controls.block, controls.openButton,
                                                               controls.takeButton, controls.copyNote,
                                                               controls.blocksIn})
            layout->addWidget(widget);
        window.show();
    }

    QWidget window;
    BrowserControls controls;
};

// A route of the tests' own: records what the wizard asks and answers as told.
class StandInHandOver : public TextHandOver
{
public:
    using TextHandOver::TextHandOver;

    // Records each job, so started.size() counts how often the wizard started the route.
    void start(const HandOverJob& job) override { started.append(job); }
    void showStep(int step) override { shownSteps.append(step); }
    // allowNext and allowLeave let a test decide whether the wizard enables Next and whether it
    // moves past step 2.
    bool nextAllowed() const override { return allowNext; }
    bool leave() override
    {
        ++leaves;
        return allowLeave;
    }
    void back() override { ++backs; }
    void cancel() override { ++cancels; }
    // Whatever translated holds is what the wizard merges at Finish.
    QString translation() const override { return translated; }

    QList<HandOverJob> started;
    QList<int> shownSteps;
    bool allowNext = true;
    bool allowLeave = true;
    int leaves = 0;
    int backs = 0;
    int cancels = 0;
    QString translated;
};

} // namespace

class TestTextHandOver : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WizardDesk> m_desk;

    // Builds a job of the ten texts into HE. The address has three @@@ slots, and characterLimit
    // decides whether the texts go over whole or in blocks.
    HandOverJob job(int characterLimit) const
    {
        HandOverJob handOver;
        handOver.texts = tenTexts();
        handOver.textFile = m_desk->folder.path() + QStringLiteral("Temp/the_zov_tmp.txt");
        handOver.sourceLanguage = QStringLiteral("EN");
        handOver.destinationLanguage = QStringLiteral("HE");
        handOver.translator = {QStringLiteral("Test Translator"),
                               QStringLiteral("https://translator.test/?hl=@@@1&sl=@@@2&tl=@@@3"), characterLimit};
        return handOver;
    }

    // What step 1 leaves behind for `texts`: the whole list on the clipboard.
    void extracted(const QStringList& texts) const { m_desk->clipboard.content = withBreaks(texts); }

    // Writes a two-text English file and fills step 1 for EN to DE, leaving the wizard on step 1.
    std::unique_ptr<TfTranslate> wizardOnStep1()
    {
        m_desk->folder.writeFile(QStringLiteral("English.lng"), "[Setup]\r\nTitle=Welcome\r\nQuit=Goodbye\r\n");
        auto wizard = std::make_unique<TfTranslate>(m_desk->state);
        wizard->runCompare = [](const QString&, const QString&) {};
        wizard->show();
        wizard->FormActivate();
        wizard->scbProgname->setEditText(QStringLiteral("Demo"));
        wizard->sedtRelease->setText(QStringLiteral("1.0"));
        wizard->scbTrenner->setEditText(QStringLiteral("="));
        wizard->scbLang->setEditText(QStringLiteral("EN"));
        wizard->sedtPath->setText(m_desk->folder.path() + QStringLiteral("English.lng"));
        wizard->scbLangDest->setEditText(QStringLiteral("DE"));
        wizard->sedtPathDest->setText(destination());
        return wizard;
    }

    QString destination() const { return m_desk->folder.path() + QStringLiteral("German.lng"); }

private Q_SLOTS:
    void init()
    {
        m_desk = std::make_unique<WizardDesk>();
        m_desk->state.setLanguage(QStringLiteral("EN"));
    }

    void cleanup() { m_desk.reset(); }

    // The browser route.

    void textsThatFitGoOverWhole()
    {
        BrowserPage page;
        BrowserHandOver route(page.controls, m_desk->state, nullptr);
        // A limit of 5000 takes all ten texts at once, so no blocks are shown.
        const HandOverJob handOver = job(5000);
        extracted(handOver.texts);
        route.start(handOver);
        route.showStep(2);
        QVERIFY(page.controls.note->isVisible());
        // The note ends with the path of the temporary text file, after a line break.
        QVERIFY(page.controls.note->text().endsWith(QStringLiteral("\r\n") + handOver.textFile));
        QVERIFY(!page.controls.block->isVisible());
        QVERIFY(!page.controls.takeButton->isVisible());
        QCOMPARE(m_desk->clipboard.content, withBreaks(handOver.texts)); // as step 1 left it
        QVERIFY(route.nextAllowed());

        // Leaving step 2 opens the page. @@@1 becomes the interface language, @@@2 the source and
        // @@@3 the destination, so HE is sent as iw.
        QVERIFY(route.leave());
        // The interface language, and Hebrew by the code the translator knows.
        QCOMPARE(m_desk->shell.opened, QList<QUrl>{QUrl(QStringLiteral("https://translator.test/?hl=en&sl=en&tl=iw"))});
        route.showStep(3);
        QVERIFY(page.controls.copyNote->isVisible());
        QVERIFY(!page.controls.blocksIn->isVisible());
        // copyFromElsewhere stands for the user copying the translated page, and translation()
        // returns it unchanged.
        m_desk->clipboard.copyFromElsewhere(QStringLiteral("translated page"));
        QCOMPARE(route.translation(), QStringLiteral("translated page"));
    }

    void blocksComeBackOneByOneWithProgress()
    {
        BrowserPage page;
        BrowserHandOver route(page.controls, m_desk->state, nullptr);
        QSignalSpy progress(&route, &TextHandOver::progress);
        QSignalSpy changed(&route, &TextHandOver::changed);
        // Four 9-character texts with three breaks come to 39, and a fifth would make 49, so a
        // limit of 40 yields blocks of 4, 4 and 2.
        const HandOverJob handOver = job(40); // four texts a block: 4, 4 and 2
        route.start(handOver);
        route.showStep(2);
        QVERIFY(page.controls.block->isVisible());
        // Only the first block goes on the clipboard, joined with CRLF and with no trailing break.
        QCOMPARE(m_desk->clipboard.content, handOver.texts.mid(0, 4).join(QStringLiteral("\r\n")));
        QVERIFY(route.nextAllowed()); // the texts may still go over whole

        // Copying the translated block back counts as taking it: progress reports 4 of 10, changed
        // fires once, and the next block goes on the clipboard.
        m_desk->clipboard.copyFromElsewhere(translatedLines(m_desk->clipboard.content));
        QCOMPARE(progress.size(), 1);
        QCOMPARE(progress.last(), QVariantList({4, 10}));
        QCOMPARE(changed.size(), 1);
        QVERIFY(!route.nextAllowed()); // once blocks are taken, Next waits for the last
        QCOMPARE(m_desk->clipboard.content, handOver.texts.mid(4, 4).join(QStringLiteral("\r\n")));

        // The take button takes a copy with fewer lines after asking, fitted to the block.
        m_desk->clipboard.content = QStringLiteral("one line");
        // The copy has one line against the block's four. With Yes it is taken anyway: it fills
        // the block's first text, and texts 6 to 8 keep their source text.
        m_desk->boxes.setNextAnswer(kIdYes);
        page.controls.takeBlock->trigger();
        QCOMPARE(m_desk->boxes.shown.size(), 1);
        QCOMPARE(progress.last(), QVariantList({8, 10}));
        m_desk->clipboard.copyFromElsewhere(translatedLines(m_desk->clipboard.content));
        // The last block brings progress to 10 of 10, enables Next and disables taking.
        QCOMPARE(progress.last(), QVariantList({10, 10}));
        QVERIFY(route.nextAllowed());
        QVERIFY(!page.controls.takeBlock->isEnabled());

        const QStringList expected{"«Text no 1»", "«Text no 2»", "«Text no 3»", "«Text no 4»", "one line",
                                   "Text no 6",   "Text no 7",   "Text no 8",   "«Text no 9»", "«Text no 10»"};
        // translation() returns all ten lines, each ended with CRLF.
        QCOMPARE(route.translation(), withBreaks(expected));
        QVERIFY(route.leave());
        QVERIFY(m_desk->shell.opened.isEmpty()); // every block is in: no page to open
        route.showStep(3);
        QVERIFY(page.controls.blocksIn->isVisible());
        QVERIFY(!page.controls.copyNote->isVisible());

        // Back from step 3 offers the last block again.
        route.back();
        // After back, Next waits until that block is taken again.
        route.showStep(2);
        QCOMPARE(m_desk->clipboard.content, handOver.texts.mid(8, 2).join(QStringLiteral("\r\n")));
        QVERIFY(!route.nextAllowed());
    }

    void anotherTranslatorSplitsAnew()
    {
        BrowserPage page;
        BrowserHandOver route(page.controls, m_desk->state, nullptr);
        HandOverJob handOver = job(40);
        extracted(handOver.texts);
        route.start(handOver);
        route.showStep(2);
        QCOMPARE(m_desk->clipboard.content, handOver.texts.mid(0, 4).join(QStringLiteral("\r\n")));

        // The texts that now fit go back on the clipboard whole, nothing taken.
        handOver.translator.characterLimit = 5000;
        // Starting again with the higher limit drops the block split and puts the whole list back
        // on the clipboard.
        route.start(handOver);
        QCOMPARE(m_desk->clipboard.content, withBreaks(handOver.texts));
        route.showStep(2);
        QVERIFY(!page.controls.block->isVisible());
        QVERIFY(route.nextAllowed());
    }

    void browserThatDoesNotStartIsReported()
    {
        RecordingShell failing(false);
        BrowserPage page;
        BrowserHandOver route(page.controls, m_desk->state, nullptr);
        QSignalSpy failed(&route, &TextHandOver::failed);
        extracted(tenTexts());
        route.start(job(5000));
        route.showStep(2);
        // The failed signal fires once, carrying openFailedText for the address with TextsKept.
        QVERIFY(route.leave()); // the user may open the page himself
        QCOMPARE(failed.size(), 1);
        // The box names the address; the clipboard keeps the texts.
        QCOMPARE(failed.first().first().toString(),
                 openFailedText(QUrl(QStringLiteral("https://translator.test/?hl=en&sl=en&tl=iw")),
                                AddressOnClipboard::TextsKept, m_desk->state.sLangFile));
        QCOMPARE(m_desk->clipboard.content, withBreaks(tenTexts()));
    }

    void withoutTextsNothingIsShownOrOpened()
    {
        BrowserPage page;
        BrowserHandOver route(page.controls, m_desk->state, nullptr);
        m_desk->clipboard.content = QStringLiteral("former clipboard");
        // job(40) alone would split the texts into blocks. With no texts, though, the route shows
        // no control, opens no page and leaves the clipboard as it was.
        HandOverJob handOver = job(40);
        handOver.texts.clear();
        route.start(handOver);
        for (int step : {2, 3}) {
            route.showStep(step);
            for (QWidget* control : std::initializer_list<QWidget*>{page.controls.note, page.controls.block,
                                                                    page.controls.copyNote, page.controls.blocksIn,
                                                                    page.controls.takeButton})
                QVERIFY2(!control->isVisible(), qPrintable(QString::number(step)));
        }
        QVERIFY(route.nextAllowed());
        QVERIFY(route.leave());
        QVERIFY(m_desk->shell.opened.isEmpty());
        QCOMPARE(m_desk->clipboard.content, QStringLiteral("former clipboard"));
    }

    // The wizard's steps with another route.

    void stepsTalkToTheRouteAlone()
    {
        // With the installed route, slblNote2 stays hidden on step 1.
        auto wizard = wizardOnStep1();
        auto* route = new StandInHandOver;
        wizard->setHandOver(route);
        QVERIFY(!wizard->slblNote2->isVisible());

        wizard->actNext->trigger();
        QCOMPARE(wizard->iStep, 2);
        QCOMPARE(route->started.size(), 2); // empty when set, then the extracted texts
        const HandOverJob& handOver = route->started.last();
        QCOMPARE(handOver.texts, QStringList({"Welcome", "Goodbye"}));
        // The job carries the wizard's temporary file, the languages from step 1 and the chosen
        // translator's name.
        QCOMPARE(handOver.textFile, wizard->sTempFile);
        QCOMPARE(handOver.sourceLanguage, QStringLiteral("EN"));
        QCOMPARE(handOver.destinationLanguage, QStringLiteral("DE"));
        QCOMPARE(handOver.translator.name, wizard->scbTranslator->currentText());
        QCOMPARE(route->shownSteps.last(), 2);
        QVERIFY(!wizard->slblNote2->isVisible()); // the browser route shows nothing

        // Next follows the route.
        route->allowNext = false;
        // Each changed signal makes the wizard read nextAllowed again into actNext.
        Q_EMIT route->changed();
        QVERIFY(!wizard->actNext->isEnabled());
        route->allowNext = true;
        Q_EMIT route->changed();
        QVERIFY(wizard->actNext->isEnabled());

        // A route that cannot leave keeps the wizard on step 2; a failure is shown.
        route->allowLeave = false;
        wizard->actNext->trigger();
        QCOMPARE(route->leaves, 1);
        QCOMPARE(wizard->iStep, 2);
        // A failed signal from the route shows up as an error box with the text exactly as given.
        Q_EMIT route->failed(QStringLiteral("The service refused the texts."));
        QCOMPARE(m_desk->boxes.shown.size(), 1);
        QCOMPARE(m_desk->boxes.shown.first().kind, MessageKind::Error);
        QCOMPARE(m_desk->boxes.shown.first().text, QStringLiteral("The service refused the texts."));

        // Translations that come back by themselves move on to step 3, where the merge takes them.
        Q_EMIT route->finished();
        QCOMPARE(wizard->iStep, 3);
        route->translated = QStringLiteral("Willkommen\r\nAuf Wiedersehen\r\n");
        wizard->actNext->trigger();
        QVERIFY(!wizard->isVisible());
        QCOMPARE(m_desk->folder.readFile(QStringLiteral("German.lng")),
                 QByteArray("[Setup]\r\nTitle=Willkommen\r\nQuit=Auf Wiedersehen\r\n"));
        // Closing the wizard calls cancel once.
        QCOMPARE(route->cancels, 1); // the wizard closed
    }

    void goingBackAndClosingStopTheRoute()
    {
        // Two Nexts take the wizard through step 2 to step 3.
        auto wizard = wizardOnStep1();
        auto* route = new StandInHandOver;
        wizard->setHandOver(route);
        wizard->actNext->trigger();
        wizard->actNext->trigger();
        QCOMPARE(wizard->iStep, 3);

        // Prior from step 3 calls back, not cancel. Prior again, to step 1, calls cancel.
        wizard->actPrior->trigger();
        QCOMPARE(route->backs, 1);
        QCOMPARE(route->cancels, 0);
        // A finish that comes while step 2 is not shown moves nothing.
        wizard->actPrior->trigger();
        QCOMPARE(wizard->iStep, 1);
        QCOMPARE(route->cancels, 1);
        Q_EMIT route->finished();
        QCOMPARE(wizard->iStep, 1);

        // Cancel calls the route's cancel again and leaves the destination holding its markers,
        // e.g. Title=#0#.
        wizard->actCancel->trigger();
        QCOMPARE(route->cancels, 2);
        QVERIFY(m_desk->folder.readFile(QStringLiteral("German.lng")).contains("Title=#0#"));
    }
};

QTEST_MAIN(TestTextHandOver)
#include "tst_texthandover.moc"
