/*
 * Qt Test cases for the compare window TfCompare, which shows a source language file read-only
 * beside an editable destination and lists the problems it finds between them. Before each slot
 * init() builds a fresh ProgramFolder and a German ProgramState, and cleanup() destroys both, so
 * settings a slot writes, such as the COMPARE section, never reach the next slot; the files
 * themselves go into a QTemporaryDir that the whole test object shares. openWindow shows a window
 * and calls FormActivate, the step these slots rely on to load both files and start the problem
 * check; the slots then drive the panes, actions and close() while ScriptedMessageBoxes records
 * each message and gives scripted answers. Helper functions rebuild the expected problem list from
 * both panes, so that the window's incremental checking can be compared with a complete check.
 */
#include "common/CompareSamples.h"
#include "common/Contrast.h"
#include "common/ProgramFolder.h"
#include "common/ScriptedMessageBoxes.h"
#include "common/TestFiles.h"
#include "core/app/ProgramState.h"
#include "core/lang/MessageText.h"
#include "core/lang/Messages.h"
#include "core/settings/IniFile.h"
#include "core/text/ByteOrderMarks.h"
#include "core/text/EditorFile.h"
#include "core/text/LineEncoding.h"
#include "core/text/LineFile.h"
#include "core/translate/CheckRules.h"
#include "core/translate/ProblemTexts.h"
#include "core/translate/TranslationCheck.h"
#include "core/translate/Extraction.h"
#include "gui/compare/CompareEditor.h"
#include "gui/compare/CompareWindow.h"
#include "gui/main/ImageModule.h"
#include "gui/skins/SkinManager.h"
#include "gui/widgets/BoundLabel.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>
#include <QTreeWidget>

#ifdef Q_OS_UNIX
#include "common/FileSizeLimit.h"
#include "common/SpecialFiles.h"
#include <sys/stat.h>
#endif

#include <memory>

namespace {

// Answers like ScriptedMessageBoxes, and gives the activation back to the
// window when a box closes, as the desktop does.
class ReactivatingBoxes : public ScriptedMessageBoxes
{
public:
    // Answers through the base class first, then calls FormActivate on the watched window before
    // returning, so the window is activated again while it is still inside the code that asked.
    // Leave window null when nothing should be activated.
    int present(const MessageBoxRequest& request) override
    {
        const int answer = ScriptedMessageBoxes::present(request);
        if (window)
            window->FormActivate();
        return answer;
    }
    // Set after the window is constructed and reset to null before it is destroyed, since the
    // window is a local declared after the boxes and goes out of scope first.
    TfCompare* window = nullptr;
};

// A colour Scintilla reports as 0xBBGGRR.
QColor scintillaColour(long value)
{
    // Example: 0x0000FF gives red 255, green 0 and blue 0, while 0xFF0000 gives pure blue.
    return QColor(int(value & 0xff), int((value >> 8) & 0xff), int((value >> 16) & 0xff));
}

// A pair of language files of `lines` lines; the destination breaks the
// placeholder of every line listed in `broken` (from 0).
QByteArray languageFile(int lines, const QList<int>& broken = {}, bool destination = false)
{
    // Each line is k<i> followed by its value and CR LF. Example: languageFile(3, {1}, true) gives
    // k0=Kopiere %1, k1=Kopiere and k2=Kopiere %1; broken is read only when destination is true.
    QByteArray text;
    for (int i = 0; i < lines; ++i) {
        const QByteArray value = destination ? (broken.contains(i) ? "=Kopiere" : "=Kopiere %1") : "=Copy %1";
        text += "k" + QByteArray::number(i) + value + "\r\n";
    }
    return text;
}

QStringList paneLines(const CompareEditor& editor)
{
    // The line views point into text, so each line is copied with toString before text ends with
    // the function.
    const QString text = QString::fromUtf8(editor.utf8Text());
    TextLines lines(text);
    QStringList result;
    QStringView line;
    while (lines.readLine(line))
        result << line.toString();
    return result;
}

// The problem list as it reads, and as a check of both panes from scratch gives it.
QStringList listedProblems(const QTreeWidget& list)
{
    // Each row reads "line kind detail", with the columns joined by single spaces, in the same
    // form problemsFromScratch produces.
    QStringList listed;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list.topLevelItem(i);
        listed << item->text(0) + u' ' + item->text(1) + u' ' + item->text(2);
    }
    return listed;
}

QStringList problemsFromScratch(const TfCompare& window, const QString& languageFile)
{
    // Runs checkTranslatedLines on the current text of both panes with rules built from 0, "=" and
    // an empty string, and formats each problem as the list does, using the kind names and details
    // of the given language file.
    const ProblemTexts texts(languageFile);
    QStringList expected;
    const CheckRules rules(0, QStringLiteral("="), QString());
    for (const LineProblem& problem : checkTranslatedLines(paneLines(*window.snedtSrc), paneLines(*window.snedtDest), rules)) {
        // A key the destination lacks is listed at its line in the source.
        const qsizetype shownLine = problem.line > 0 ? problem.line : problem.sourceLine;
        expected << QString::number(shownLine) + u' ' + texts.kindName(problem.problem.kind) + u' '
                        + texts.detail(problem.problem);
    }
    return expected;
}

int styleSize(const CompareEditor& editor)
{
    // Reads the point size of style 0, which the slots compare with the font-size spin box.
    return int(editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, 0));
}

} // namespace

class TestCompareWindow : public QObject
{
    Q_OBJECT

private:
    // Installed globally through dmImg24Icons in initTestCase; as a member it outlives every
    // window the slots open.
    TdmImg24Icons m_images;
    // Recreated for every slot by init() and released by cleanup(); the state is reset first
    // because it was built on the folder's path.
    std::unique_ptr<ProgramFolder> m_folder;
    std::unique_ptr<ProgramState> m_state;
    // Shared by all slots, so slots that use the same file name write into the same place;
    // QTemporaryDir removes the folder with the test object.
    QTemporaryDir m_files;

    // A file in the test's own folder: copies of real files, so that saving never touches them.
    QString writeTempFile(const QByteArray& bytes, const QString& name = QStringLiteral("dest.lng"))
    {
        // Creates any subfolder the name contains, such as special/ or gone/, before writing.
        const QString path = m_files.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        writeBytes(path, bytes);
        return path;
    }

    std::unique_ptr<TfCompare> openWindow(const QString& source, const QString& destination)
    {
        // A window that is not exposed only produces a warning, so the slot carries on instead of
        // failing here.
        auto window = std::make_unique<TfCompare>(*m_state, source, destination);
        window->show();
        window->FormActivate();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("window not exposed");
        return window;
    }

    QString compareSetting(const char* key)
    {
        return IniFile(m_folder->settingsFile())
            .readString(QStringLiteral("COMPARE"), QLatin1String(key), QStringLiteral("<none>"));
    }

    void writeCompareSettings(const QString& entries)
    {
        // Replaces the whole COMPARE section with entries given as "key=value;key=value"; an empty
        // string leaves the section erased. Each entry splits at its first '=', so a value keeps
        // any later '='.
        IniFile settings(m_folder->settingsFile());
        settings.eraseSection(QStringLiteral("COMPARE"));
        for (const QString& entry : entries.split(u';', Qt::SkipEmptyParts))
            settings.writeString(QStringLiteral("COMPARE"), entry.section(u'=', 0, 0), entry.section(u'=', 1));
        QVERIFY(settings.save());
    }

    QString askSaveChangesText() const
    {
        // The closing question's text as the active language file gives it.
        return lookupLngMessage(QStringLiteral("MsgAskSaveChanges"), m_state->sLangFile).text;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Runs once, before all slots.
        setApplicationTitle(QStringLiteral("Zovanta"));
        dmImg24Icons = &m_images;
    }

    void init()
    {
        m_folder = std::make_unique<ProgramFolder>();
        m_state = std::make_unique<ProgramState>(m_folder->path());
        // German is the language of every slot, so the expected problem texts below are German.
        m_state->setLanguage(QStringLiteral("DE"));
    }

    void cleanup()
    {
        m_state.reset();
        m_folder.reset();
    }

    // Built without files and never shown, the window is checked in its design state: the
    // font-size range 5 to 20 with 10 by default, and three actions, each with its name, shortcut
    // and an icon equal to the image at the given index of m_images.sailGoogle, each the default
    // action of its button.
    void designedAsTheWindowOfTheTool()
    {
        ScriptedMessageBoxes boxes;
        TfCompare window(*m_state, QString(), QString());
        QCOMPARE(window.objectName(), QStringLiteral("fCompare"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Zovanta - Compare"));
        QVERIFY(window.snedtSrc->isReadOnly());
        QVERIFY(!window.snedtDest->isReadOnly());
        QCOMPARE(window.snedtSrc->lexer(), window.snedtDest->lexer());
        QCOMPARE(window.sspnedtFontSize->minimum(), 5);
        QCOMPARE(window.sspnedtFontSize->maximum(), 20);
        QCOMPARE(window.sspnedtFontSize->value(), 10);
        QCOMPARE(boundLabel(window.sspnedtFontSize)->text(), QStringLiteral("_Font Size:"));
        const struct {
            QAction* action;
            const char* name;
            QKeySequence shortcut;
            int image;
        } actions[] = {{window.actUndo, "actUndo", QKeySequence(Qt::CTRL | Qt::Key_Z), 55},
                       {window.actSave, "actSave", QKeySequence(Qt::CTRL | Qt::Key_S), 25},
                       {window.actClose, "actClose", QKeySequence(Qt::Key_Escape), 2}};
        for (const auto& expected : actions) {
            QCOMPARE(expected.action->objectName(), QLatin1String(expected.name));
            QCOMPARE(expected.action->shortcut(), expected.shortcut);
            QCOMPARE(expected.action->icon().pixmap(24, 24).toImage(),
                     m_images.sailGoogle.icon(expected.image).pixmap(24, 24).toImage());
        }
        QCOMPARE(window.sbbtnUndo->defaultAction(), window.actUndo);
        QCOMPARE(window.sbbtnSave->defaultAction(), window.actSave);
        QCOMPARE(window.sbbtnClose->defaultAction(), window.actClose);
    }

    void editorsFollowTheSkin_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::newRow("light") << SkinManager::kLightSkin;
        QTest::newRow("dark") << SkinManager::kDarkSkin;
    }

    // The palette is captured while the requested skin is active and the window is built under it;
    // the skin is set back to light before any comparison, so a failing check cannot leave the
    // dark skin for later slots. Lexer styles use the Base colour as paper with contrast 4.5, the
    // line-number margin uses Window with numbers at contrast 3.0, and the caret line uses
    // AlternateBase.
    void editorsFollowTheSkin()
    {
        QFETCH(QString, skin);
        ScriptedMessageBoxes boxes;
        SkinManager skins;
        skins.setSkinName(skin);
        const QPalette palette = QApplication::palette();
        TfCompare window(*m_state, QString(), QString());
        skins.setSkinName(SkinManager::kLightSkin);

        const QColor paper = palette.color(QPalette::Base);
        QsciLexer* lexer = window.snedtDest->lexer();
        QCOMPARE(lexer->defaultPaper(), paper);
        // The loop relies on the style numbers from Default to Key being consecutive.
        for (int style = QsciLexerProperties::Default; style <= QsciLexerProperties::Key; ++style) {
            QCOMPARE(lexer->paper(style), paper);
            QVERIFY2(contrast(lexer->color(style), paper) >= 4.5, qPrintable(lexer->description(style)));
        }
        for (CompareEditor* editor : {window.snedtSrc, window.snedtDest}) {
            using Sci = QsciScintillaBase;
            const QColor margin = scintillaColour(editor->SendScintilla(Sci::SCI_STYLEGETBACK, Sci::STYLE_LINENUMBER));
            const QColor numbers = scintillaColour(editor->SendScintilla(Sci::SCI_STYLEGETFORE, Sci::STYLE_LINENUMBER));
            QCOMPARE(margin, palette.color(QPalette::Window));
            QVERIFY(contrast(numbers, margin) >= 3.0);
            QVERIFY(editor->SendScintilla(Sci::SCI_GETCARETLINEVISIBLE));
            const QColor caretLine = scintillaColour(editor->SendScintilla(Sci::SCI_GETCARETLINEBACK));
            QCOMPARE(caretLine, palette.color(QPalette::AlternateBase));
            QVERIFY(contrast(lexer->color(QsciLexerProperties::Default), caretLine) >= 4.5);
            QCOMPARE(scintillaColour(editor->SendScintilla(Sci::SCI_GETCARETFORE)), palette.color(QPalette::Text));
        }
    }

    // German and English files give their own texts; an unknown file (XX) and an empty sLang with
    // the German file both keep the design texts, which carry underscore mnemonics.
    void textsComeFromTheActiveLanguageFile_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("texts"); // title, Save, font-size label, Close button
        const QStringList design{"Zovanta - Compare", "_Save", "_Font Size:", "_Close"};
        QTest::newRow("DE") << "DE" << "DE" << QStringList{"Zovanta - Vergleich", "Speichern", "Schriftgröße:", "Schließen"};
        QTest::newRow("EN") << "EN" << "EN" << QStringList{"Zovanta - Compare", "Save", "Font size:", "Close"};
        QTest::newRow("no file") << "XX" << "XX" << design;
        QTest::newRow("no language set") << "" << "DE" << design;
    }

    void textsComeFromTheActiveLanguageFile()
    {
        QFETCH(QString, language);
        QFETCH(QString, file);
        QFETCH(QStringList, texts);
        ScriptedMessageBoxes boxes;
        // sLang and sLangFile are set separately so that the "no language set" row can keep the
        // German file while no language is set.
        m_state->sLang = language;
        m_state->sLangFile = m_folder->languageFile(file);
        const QString destination = writeTempFile("Ok=OK\r\n");
        // The same file serves as both source and destination.
        auto window = openWindow(destination, destination);
        QCOMPARE(QStringList({window->windowTitle(), window->actSave->text(),
                              boundLabel(window->sspnedtFontSize)->text(), window->sbbtnClose->text()}),
                 texts);
        // The paths replace the labels' texts.
        QCOMPARE(window->slblFileSrc->text(), destination);
        QVERIFY(boxes.shown.isEmpty());
    }

    // Every corpus file is copied to the destination and opened beside its real path, with -1
    // meaning that no line count is checked. Each line-break sample is used as both files with its
    // expected count; the counts follow the order of lineBreakSamples(), so a sample added there
    // needs its count added here.
    void savedWithoutEditsIsTheFileRead_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("lines");
        for (const QString& path : corpusFiles()) {
            const QByteArray bytes = readBytes(path);
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path << bytes << -1;
        }
        // Lines as the pane shows them: a final break gives an empty last line.
        const QList<int> lineCounts = {4, 4, 3, 3, 4, 1, 3, 3, 5, 5, 2, 2, 2};
        const QList<SampleFile> breaks = lineBreakSamples();
        for (int i = 0; i < breaks.size(); ++i)
            QTest::newRow(qPrintable(breaks[i].name)) << QString() << breaks[i].bytes << lineCounts[i];
    }

    // The file on disk is overwritten after opening, so a save that merely left the file alone
    // would fail: the written bytes must be rebuilt from the pane and equal the bytes read,
    // including encoding, byte order mark and line breaks.
    void savedWithoutEditsIsTheFileRead()
    {
        QFETCH(QString, source);
        QFETCH(QByteArray, bytes);
        QFETCH(int, lines);
        ScriptedMessageBoxes boxes;
        const QString destination = writeTempFile(bytes);
        // Without a source path, a copy of the same bytes serves as the source.
        if (source.isEmpty())
            source = writeTempFile(bytes, QStringLiteral("source.lng"));
        auto window = openWindow(source, destination);
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(window->snedtSrc->utf8Text().toByteArray(), window->snedtDest->utf8Text().toByteArray());
        if (lines >= 0)
            QCOMPARE(window->snedtDest->lines(), lines);
        writeBytes(destination, QByteArray("overwritten"));
        // Called directly, with nothing edited.
        window->actSaveExecute();
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(readBytes(destination), bytes);
    }

    void extractionOutputSavedWithoutEditsIsUnchanged_data()
    {
        QTest::addColumn<int>("encoding");
        // The five Unicode and ASCII encodings; the code pages have tests of their own.
        const QStringList names = encodingItemTexts().mid(0, 5);
        for (int index = 0; index < names.size(); ++index)
            QTest::newRow(qPrintable(names[index])) << index;
    }

    void extractionOutputSavedWithoutEditsIsUnchanged()
    {
        QFETCH(int, encoding);
        ScriptedMessageBoxes boxes;
        // A language file of ours, stored in the job's encoding as a source of that job would be.
        const QString text = QString::fromUtf8(readBytes(fixturePath(QStringLiteral("Sample.isl"))));
        const char* const converters[] = {"US-ASCII", "UTF-16BE", "UTF-16LE", "UTF-7", "UTF-8"};
        QStringEncoder encoder(converters[encoding]);
        ExtractionInput input;
        input.sourcePath = writeTempFile(byteOrderMark(*encodingAt(encoding)) + QByteArray(encoder.encode(text)),
                                           QStringLiteral("German.isl"));
        input.destinationPath = m_files.filePath(QStringLiteral("German_%1.isl").arg(encoding));
        input.encodingIndex = encoding;
        input.separator = QStringLiteral("=");
        input.startPrefix = QStringLiteral(";");
        input.tempFilePath = m_files.filePath(QStringLiteral("the_zov_tmp.txt"));
        // An empty messageKey means the extraction reported no error.
        QCOMPARE(ExtractTextsToFile(input).messageKey, QString());
        // The extraction's own output is kept, to be compared with the file after an unedited save
        // from the window.
        const QByteArray written = readBytes(input.destinationPath);

        auto window = openWindow(input.sourcePath, input.destinationPath);
        // Line n beside line n: the final CR LF of both shows as an empty last line.
        QCOMPARE(window->snedtDest->lines(), 51);
        QCOMPARE(window->snedtSrc->lines(), 51);
        QVERIFY(window->snedtDest->text(10).contains(QLatin1String("SetupAppTitle=#")));
        window->actSaveExecute();
        QCOMPARE(readBytes(input.destinationPath), written);
        QVERIFY(boxes.shown.isEmpty());
    }

    // The source is the fixture file read in place and never saved; the destination is a copy of
    // the second job-encoding sample.
    void showsBothPathsAndTheTextsDecoded()
    {
        ScriptedMessageBoxes boxes;
        const QString source = fixturePath(QStringLiteral("Sample.isl"));
        const QString destination = writeTempFile(jobEncodingSamples().value(1).bytes);
        auto window = openWindow(source, destination);
        QCOMPARE(window->slblFileSrc->text(), source);
        QCOMPARE(window->slblFileDest->text(), destination);
        QVERIFY(window->snedtSrc->text().contains(QStringLiteral("Добро пожаловать")));
        QVERIFY(window->snedtSrc->text().contains(QStringLiteral("Ελληνικά, Кириллица, 日本語 and 😀")));
        // text(1) includes the line's break, which the pane shows as LF.
        QCOMPARE(window->snedtDest->text(1), QStringLiteral("Greeting=Grüße aus Köln\n"));
        QCOMPARE(window->snedtDest->text(8), QString()); // after the final line break
        // Focus is checked only when the window became active, since an inactive window may hold
        // no focus widget.
        QVERIFY(window->snedtDest->hasFocus() || !window->isActiveWindow());
    }

    void scrollingOnePaneScrollsTheOther_data()
    {
        QTest::addColumn<bool>("fromSource");
        QTest::newRow("source leads") << true;
        QTest::newRow("destination leads") << false;
    }

    // 1500 lines of 300 characters each. Setting one pane's first visible line or horizontal
    // offset must move the other pane to the same value; QTRY waits for the follower to catch up.
    void scrollingOnePaneScrollsTheOther()
    {
        QFETCH(bool, fromSource);
        ScriptedMessageBoxes boxes;
        // Long enough to scroll to line 1000, wide enough to scroll sideways.
        QByteArray lines;
        for (int line = 0; line < 1500; ++line)
            lines += "Key" + QByteArray::number(line) + "=" + QByteArray(300, 'x') + "\r\n";
        const QString source = writeTempFile(lines, QStringLiteral("long.lng"));
        auto window = openWindow(source, writeTempFile(lines));
        CompareEditor* leader = fromSource ? window->snedtSrc : window->snedtDest;
        CompareEditor* follower = fromSource ? window->snedtDest : window->snedtSrc;
        leader->setFirstVisibleLine(249);
        QCOMPARE(leader->firstVisibleLine(), 249);
        QTRY_COMPARE(follower->firstVisibleLine(), 249);
        leader->setHorizontalOffset(120);
        QTRY_COMPARE(follower->horizontalOffset(), 120);
        QCOMPARE(follower->firstVisibleLine(), 249);
        // Dragging the scroll bar moves the other pane as well, and the leader
        // stays where it was put once the follower has reported its own move.
        QSignalSpy followerReported(follower, &CompareEditor::scrolled);
        leader->verticalScrollBar()->setValue(1000);
        QTRY_COMPARE(follower->firstVisibleLine(), 1000);
        QTRY_VERIFY(!followerReported.isEmpty());
        QCOMPARE(leader->firstVisibleLine(), 1000);
        QCOMPARE(leader->horizontalOffset(), 120);
    }

    // The file's CR LF breaks show as LF in the pane, as the comparisons of text() below show, and
    // a save writes CR LF again.
    void saveAndUndoFollowTheStateTable()
    {
        ScriptedMessageBoxes boxes;
        const QByteArray original("Ok=OK\r\nCancel=Abbrechen\r\n");
        const QString destination = writeTempFile(original);
        auto window = openWindow(writeTempFile(original, QStringLiteral("source.lng")), destination);

        // Just opened: Save disabled, Undo in its design state (enabled).
        QVERIFY(!window->actSave->isEnabled());
        QVERIFY(window->actUndo->isEnabled());
        // Undo is enabled in its design state even with nothing to undo; triggering it disables
        // it.
        window->actUndo->trigger();
        QVERIFY(!window->actUndo->isEnabled());
        QCOMPARE(window->snedtDest->text(), QStringLiteral("Ok=OK\nCancel=Abbrechen\n"));

        // Edited: Save enabled, Undo while something can be undone.
        QTest::keyClicks(window->snedtDest, QStringLiteral("X"));
        QVERIFY(window->actSave->isEnabled());
        QVERIFY(window->actUndo->isEnabled());
        window->actUndo->trigger();
        QCOMPARE(window->snedtDest->text(), QStringLiteral("Ok=OK\nCancel=Abbrechen\n"));
        QVERIFY(!window->actUndo->isEnabled());
        QVERIFY(window->actSave->isEnabled()); // undoing every change still counts as edited

        // Saved: both disabled; a later change enables Undo again, which may go past the save.
        QTest::keyClicks(window->snedtDest, QStringLiteral("Y"));
        window->actSave->trigger();
        // The Y typed at the caret's start position went before the first line, and the file has
        // CR LF again although the pane shows LF.
        QCOMPARE(readBytes(destination), QByteArray("YOk=OK\r\nCancel=Abbrechen\r\n"));
        QVERIFY(!window->actSave->isEnabled());
        QVERIFY(!window->actUndo->isEnabled());
        QTest::keyClicks(window->snedtDest, QStringLiteral("Z"));
        QVERIFY(window->actSave->isEnabled());
        // Two undos: the first removes Z, the second goes past the save and removes Y.
        window->actUndo->trigger();
        window->actUndo->trigger();
        QCOMPARE(window->snedtDest->text(), QStringLiteral("Ok=OK\nCancel=Abbrechen\n"));
        QVERIFY(boxes.shown.isEmpty());
    }

    // Ctrl+S, Ctrl+Z and Escape are sent to the editor, not to the window, and each must reach its
    // action. Cancel is set up front, so the Escape after the third edit asks once and the window
    // stays open.
    void shortcutsReachTheActionsFromTheEditor()
    {
        ScriptedMessageBoxes boxes;
        boxes.setNextAnswer(kIdCancel);
        const QByteArray original("Ok=OK\r\n");
        const QString destination = writeTempFile(original);
        auto window = openWindow(writeTempFile(original, QStringLiteral("source.lng")), destination);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        window->snedtDest->setFocus();
        QTest::keyClicks(window->snedtDest, QStringLiteral("A"));
        QTest::keyClick(window->snedtDest, Qt::Key_S, Qt::ControlModifier);
        // Ctrl+S saved the typed A with CR LF restored.
        QCOMPARE(readBytes(destination), QByteArray("AOk=OK\r\n"));
        QVERIFY(!window->actSave->isEnabled());
        QTest::keyClicks(window->snedtDest, QStringLiteral("B"));
        QSignalSpy undone(window->actUndo, &QAction::triggered);
        QTest::keyClick(window->snedtDest, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(undone.count(), 1);
        QVERIFY(!window->snedtDest->text().contains(u'B'));
        QTest::keyClicks(window->snedtDest, QStringLiteral("C"));
        QTest::keyClick(window->snedtDest, Qt::Key_Escape);
        QCOMPARE(boxes.shown.size(), 1); // the closing question, answered with Cancel
        QVERIFY(window->isVisible());
    }

    void closingAfterEditsAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QByteArray>("fileAfter");
        QTest::newRow("Yes saves and closes") << kIdYes << true << QByteArray("XOk=OK\r\n");
        QTest::newRow("No closes without saving") << kIdNo << true << QByteArray("Ok=OK\r\n");
        QTest::newRow("Cancel keeps window and edits") << kIdCancel << false << QByteArray("Ok=OK\r\n");
    }

    void closingAfterEditsAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(QByteArray, fileAfter);
        ScriptedMessageBoxes boxes;
        const QByteArray original("Ok=OK\r\n");
        const QString destination = writeTempFile(original);
        auto window = openWindow(writeTempFile(original, QStringLiteral("source.lng")), destination);
        QTest::keyClicks(window->snedtDest, QStringLiteral("X"));
        boxes.setNextAnswer(answer);
        QCOMPARE(window->close(), closes);

        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].kind, MessageKind::Confirmation);
        QVERIFY(boxes.shown[0].withCancel);
        QCOMPARE(boxes.shown[0].helpContext, 0);
        // Checked for being non-empty first, so the comparison below cannot pass on two empty
        // strings.
        QVERIFY(!askSaveChangesText().isEmpty());
        QCOMPARE(boxes.shown[0].text, askSaveChangesText());
        QCOMPARE(window->isVisible(), !closes);
        QCOMPARE(readBytes(destination), fileAfter);
        QCOMPARE(compareSetting("FontSize"), closes ? QStringLiteral("10") : QStringLiteral("<none>"));
        if (!closes)
            QCOMPARE(window->snedtDest->text(), QStringLiteral("XOk=OK\n"));
    }

    // After a save nothing is unsaved, so closing asks nothing.
    void closingWithoutUnsavedEditsAsksNothing()
    {
        ScriptedMessageBoxes boxes;
        const QString destination = writeTempFile("Ok=OK\r\n");
        auto window = openWindow(writeTempFile("Ok=OK\r\n", QStringLiteral("source.lng")), destination);
        QTest::keyClicks(window->snedtDest, QStringLiteral("X"));
        window->actSaveExecute();
        QVERIFY(window->close());
        QVERIFY(boxes.shown.isEmpty());
    }

    // The source does not exist. FormActivate runs twice here, and ReactivatingBoxes runs it once
    // more while the error box is up, yet the error must appear only once. The window still opens,
    // with an empty source pane, the path in its label, the destination loaded and Save disabled.
    void unreadableFileIsReportedOnceAndTheWindowOpens()
    {
        ReactivatingBoxes boxes;
        const QString missing = m_files.filePath(QStringLiteral("missing.lng"));
        TfCompare window(*m_state, missing, writeTempFile("Ok=OK\r\n"));
        boxes.window = &window;
        window.show();
        window.FormActivate();
        window.FormActivate();
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].kind, MessageKind::Error);
        QVERIFY2(boxes.shown[0].text.contains(missing), qPrintable(boxes.shown[0].text));
        QCOMPARE(window.snedtSrc->text(), QString());
        QCOMPARE(window.slblFileSrc->text(), missing);
        QCOMPARE(window.snedtDest->text(), QStringLiteral("Ok=OK\n"));
        QVERIFY(!window.actSave->isEnabled());
        // Cleared before the window, a local declared after the boxes, is destroyed.
        boxes.window = nullptr;
    }

    // The destination is a folder. One message appears at opening; the destination pane is empty
    // and read-only, so typing changes nothing, Save stays disabled and close() asks nothing,
    // leaving the count at 1.
    void unreadableDestinationCannotBeOverwritten()
    {
        ScriptedMessageBoxes boxes;
        // A folder in place of the file: it exists but cannot be read as a file.
        const QString destination = m_files.filePath(QStringLiteral("folder.lng"));
        QVERIFY(QDir().mkpath(destination));
        auto window = openWindow(writeTempFile("Ok=OK\r\n", QStringLiteral("source.lng")), destination);
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY(window->snedtDest->isReadOnly());
        QTest::keyClicks(window->snedtDest, QStringLiteral("X"));
        QCOMPARE(window->snedtDest->text(), QString());
        QVERIFY(!window->actSave->isEnabled());
        QVERIFY(window->close());
        QCOMPARE(boxes.shown.size(), 1);
    }

    // A device or a pipe is never read: /dev/zero would fill the memory and a
    // pipe would block the window for ever.
    void sourceThatIsNoRegularFileIsRefused()
    {
#ifndef Q_OS_UNIX
        QSKIP("devices and pipes are made here only on Unix");
#else
        ScriptedMessageBoxes boxes;
        const QString pipe = m_files.filePath(QStringLiteral("pipe"));
        // mkfifo creates a named pipe with owner read and write (0600) and returns 0 on success.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        // Each opening reports once; the source pane stays empty while the destination is read as
        // usual.
        for (const QString& source : {QStringLiteral("/dev/zero"), pipe}) {
            auto window = openWindow(source, writeTempFile("Ok=OK\r\n"));
            QCOMPARE(window->snedtSrc->text(), QString());
            QCOMPARE(window->snedtDest->text(), QStringLiteral("Ok=OK\n"));
        }
        QCOMPARE(boxes.shown.size(), 2);
        // Each message ends with the MsgReasonNotRegular text of the active language file.
        for (const MessageBoxRequest& box : boxes.shown)
            QVERIFY2(box.text.endsWith(messageText(QStringLiteral("MsgReasonNotRegular"), m_state->sLangFile)),
                     qPrintable(box.text));
#endif
    }

    // A destination that became a device, a pipe or a socket (or a link to
    // one) after it was shown is not replaced by a save: the message says
    // why and Save stays enabled, so the edits are not lost either.
    void saveRefusesADestinationThatIsNotRegular_data()
    {
        QTest::addColumn<QString>("kind");
#ifdef Q_OS_UNIX
        for (const QString& kind : specialFileKinds())
            QTest::newRow(qPrintable(kind)) << kind;
#endif
    }

    void saveRefusesADestinationThatIsNotRegular()
    {
#ifndef Q_OS_UNIX
        QSKIP("devices and pipes are made here only on Unix");
#else
        QFETCH(QString, kind);
        ScriptedMessageBoxes boxes;
        // The destination lies in its own subfolder, so that the special file made there can be
        // removed with the folder at the end.
        const QString destination = writeTempFile("Ok=OK\r\n", QStringLiteral("special/dest.lng"));
        auto window = openWindow(writeTempFile("Ok=OK\r\n", QStringLiteral("source.lng")), destination);
        // The destination is replaced by a special file only after the window has shown it.
        QFile::remove(destination);
        // makeSpecialFile returns a reason when this kind cannot be made here, and the row is then
        // skipped.
        if (const QString why = makeSpecialFile(destination, kind); !why.isEmpty())
            QSKIP(qPrintable(why));
        window->snedtDest->setText(QStringLiteral("Ok=Okay\n"));
        window->actSave->trigger();
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY2(boxes.shown[0].text.contains(QDir::toNativeSeparators(destination))
                     && boxes.shown[0].text.endsWith(messageText(QStringLiteral("MsgReasonNotRegular"), m_state->sLangFile)),
                 qPrintable(boxes.shown[0].text));
        QVERIFY(isStillSpecial(destination));
        QVERIFY(window->actSave->isEnabled());
        // The pane is emptied and Save disabled, so the window closes at the end without the save
        // question.
        window->snedtDest->setText(QString());
        window->actSave->setEnabled(false);
        QDir(m_files.filePath(QStringLiteral("special"))).removeRecursively();
#endif
    }

#ifdef Q_OS_UNIX
    // A save cut short by a full disk keeps the former file, says so, and
    // leaves Save enabled, so the edits are not lost either.
    void fullDiskKeepsTheFormerFileAndSaysSo()
    {
        ScriptedMessageBoxes boxes;
        const QByteArray before("Ok=OK\r\n");
        const QString destination = writeTempFile(before);
        auto window = openWindow(writeTempFile(before, QStringLiteral("source.lng")), destination);
        // About 4000 lines with Cyrillic letters and a four-byte emoji, roughly 34 bytes each in
        // UTF-8, go far beyond the 4096-byte limit.
        window->snedtDest->setText(QStringLiteral("Ok=Больше текста 😀\n").repeated(4000));
        {
            // The limit object is scoped to the save alone.
            const FileSizeLimit limit(4096);
            window->actSave->trigger();
        }
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].kind, MessageKind::Error);
        QVERIFY2(boxes.shown[0].text.endsWith(messageText(QStringLiteral("MsgReasonDiskFull"), m_state->sLangFile)),
                 qPrintable(boxes.shown[0].text));
        QCOMPARE(readBytes(destination), before);
        QVERIFY(window->actSave->isEnabled());
        // No lets the window close without saving the edits.
        boxes.setNextAnswer(kIdNo);
        QVERIFY(window->close());
    }
#endif

    // Removing the destination's folder after opening makes the save fail, giving box 0. Yes in
    // the closing question (box 1) tries to save, which fails again (box 2), so close() returns
    // false and the edits stay; No then closes without saving.
    void failedSaveIsReportedAndKeepsSaveEnabled()
    {
        ScriptedMessageBoxes boxes;
        const QString destination = writeTempFile("Ok=OK\r\n", QStringLiteral("gone/dest.lng"));
        auto window = openWindow(writeTempFile("Ok=OK\r\n", QStringLiteral("source.lng")), destination);
        QVERIFY(QDir(QFileInfo(destination).path()).removeRecursively());
        QTest::keyClicks(window->snedtDest, QStringLiteral("X"));
        window->actSave->trigger();
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].kind, MessageKind::Error);
        QVERIFY2(boxes.shown[0].text.contains(destination), qPrintable(boxes.shown[0].text));
        QVERIFY(window->actSave->isEnabled());

        // Yes in the closing question saves; when that fails too, the window stays with the edits.
        boxes.setNextAnswer(kIdYes);
        QVERIFY(!window->close());
        QCOMPARE(boxes.shown.size(), 3);
        QCOMPARE(boxes.shown[2].kind, MessageKind::Error);
        QVERIFY(window->isVisible());
        QCOMPARE(window->snedtDest->text(), QStringLiteral("XOk=OK\n"));
        boxes.setNextAnswer(kIdNo);
        QVERIFY(window->close());
    }

    // Stored values are clamped to the spin-box range 5 to 20; a value that is not a number falls
    // back to 10, as does a missing one.
    void fontSizeIsStoredAndUsedAgain_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("none") << QString() << 10;
        QTest::newRow("14") << "FontSize=14" << 14;
        QTest::newRow("above the range") << "FontSize=99" << 20;
        QTest::newRow("below the range") << "FontSize=1" << 5;
        QTest::newRow("not a number") << "FontSize=big" << 10;
    }

    void fontSizeIsStoredAndUsedAgain()
    {
        QFETCH(QString, stored);
        QFETCH(int, shown);
        ScriptedMessageBoxes boxes;
        // An empty entry string only erases the COMPARE section, which gives the default row.
        writeCompareSettings(stored);
        const QString destination = writeTempFile("[A]\r\nOk=OK\r\n");
        {
            auto window = openWindow(destination, destination);
            QCOMPARE(window->sspnedtFontSize->value(), shown);
            QCOMPARE(styleSize(*window->snedtSrc), shown);
            QCOMPARE(styleSize(*window->snedtDest), shown);
            // Changing the spin box resizes both panes at once.
            window->sspnedtFontSize->setValue(7);
            QCOMPARE(styleSize(*window->snedtSrc), 7);
            QCOMPARE(styleSize(*window->snedtDest), 7);
            QVERIFY(window->close());
        }
        // The new size is written when the window closes and read by the next window.
        QCOMPARE(compareSetting("FontSize"), QStringLiteral("7"));
        auto window = openWindow(destination, destination);
        QCOMPARE(window->sspnedtFontSize->value(), 7);
        QCOMPARE(styleSize(*window->snedtSrc), 7);
        QCOMPARE(styleSize(*window->snedtDest), 7);
        QVERIFY(boxes.shown.isEmpty());
    }

    // The default frame is 50, 50, 1000×675. Closing writes WindowMax 0 and the frame's size, and
    // reopening restores that frame. Closing while maximized writes WindowMax 1 but keeps the
    // earlier width, and the next window opens maximized.
    void windowBoundsAreStoredAndUsedAgain()
    {
        ScriptedMessageBoxes boxes;
        const QString destination = writeTempFile("Ok=OK\r\n");
        QRect closedFrame;
        {
            // The default bounds are the outer frame's.
            auto window = openWindow(destination, destination);
            QTRY_COMPARE(window->frameGeometry(), QRect(50, 50, 1000, 675));
            // setGeometry sets the inner geometry, so the frame is read back afterwards for the
            // comparisons.
            window->setGeometry(120, 80, 900, 500);
            closedFrame = window->frameGeometry();
            QVERIFY(window->close());
        }
        QCOMPARE(compareSetting("WindowMax"), QStringLiteral("0"));
        QCOMPARE(compareSetting("WindowWidth"), QString::number(closedFrame.width()));
        QCOMPARE(compareSetting("WindowHeight"), QString::number(closedFrame.height()));
        auto window = openWindow(destination, destination);
        QTRY_COMPARE(window->frameGeometry(), closedFrame);
        window->showMaximized();
        QVERIFY(window->close());
        QCOMPARE(compareSetting("WindowMax"), QStringLiteral("1"));
        QCOMPARE(compareSetting("WindowWidth"), QString::number(closedFrame.width()));
        QVERIFY(openWindow(destination, destination)->isMaximized());
    }

    // Ten rounds of opening and closing with stored bounds must each show the frame at 140, 90
    // with size 1100×700 and leave the settings file byte for byte as it was, so the bounds
    // neither drift nor are written back differently.
    void reopeningTenTimesKeepsTheStoredBounds()
    {
        ScriptedMessageBoxes boxes;
        const QString destination = writeTempFile("Ok=OK\r\n");
        writeCompareSettings(
            QStringLiteral("WindowMax=0;WindowHeight=700;WindowWidth=1100;WindowTop=90;WindowLeft=140;FontSize=10"));
        const QByteArray before = m_folder->readFile(QStringLiteral("Data/the_zov.ini"));
        for (int opening = 0; opening < 10; ++opening) {
            auto window = openWindow(destination, destination);
            QTRY_COMPARE(window->frameGeometry(), QRect(140, 90, 1100, 700));
            QVERIFY(window->close());
        }
        QCOMPARE(m_folder->readFile(QStringLiteral("Data/the_zov.ini")), before);
    }

    void resizingTo1000PixelsGivesTheSource486()
    {
        ScriptedMessageBoxes boxes;
        const QString destination = writeTempFile("Ok=OK\r\n");
        auto window = openWindow(destination, destination);
        window->resize(1000, 675);
        QCOMPARE(window->snedtSrc->width(), 486);
        QTRY_COMPARE(window->snedtSrc->width() + window->snedtDest->width(), 1000);
        window->resize(801, 600);
        QCOMPARE(window->snedtSrc->width(), 386);
    }

    // Positions are (line, index). The source widens any selection to whole lines, from the start
    // of the first line to the start of the line after the last. Example: "downwards" selects 1:2
    // to 3:3 and ends up with 1:0 to 4:0.
    void sourceSelectsWholeLines_data()
    {
        QTest::addColumn<int>("anchorLine");
        QTest::addColumn<int>("caretLine");
        QTest::addColumn<int>("selectedFrom");
        QTest::addColumn<int>("selectedTo");
        QTest::newRow("downwards") << 1 << 3 << 1 << 4;
        QTest::newRow("upwards") << 3 << 1 << 1 << 4;
        QTest::newRow("within a line") << 2 << 2 << 2 << 3;
    }

    void sourceSelectsWholeLines()
    {
        QFETCH(int, anchorLine);
        QFETCH(int, caretLine);
        QFETCH(int, selectedFrom);
        QFETCH(int, selectedTo);
        ScriptedMessageBoxes boxes;
        const QString destination = writeTempFile("[A]\r\nOne=1\r\nTwo=2\r\nThree=3\r\nFour=4\r\n");
        auto window = openWindow(destination, destination);
        CompareEditor& source = *window->snedtSrc;
        // Within one line, anchor index 1 lies before caret index 3; across lines index 2 is used.
        const int anchorIndex = anchorLine == caretLine ? 1 : 2;
        source.setSelection(anchorLine, anchorIndex, caretLine, 3);
        int lineFrom = -1, indexFrom = -1, lineTo = -1, indexTo = -1;
        source.getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
        QCOMPARE(QList<int>({lineFrom, indexFrom, lineTo, indexTo}), QList<int>({selectedFrom, 0, selectedTo, 0}));
        // Extending by keyboard adds one line at a time.
        if (caretLine > anchorLine) {
            // Extending one line down moves the end to the start of the following line, giving
            // selectedTo + 1.
            source.SendScintilla(QsciScintillaBase::SCI_LINEDOWNEXTEND);
            source.getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
            QCOMPARE(lineTo, selectedTo + 1);
        }
        // The destination selects freely.
        window->snedtDest->setSelection(1, 2, 3, 3);
        window->snedtDest->getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
        QCOMPARE(QList<int>({lineFrom, indexFrom, lineTo, indexTo}), QList<int>({1, 2, 3, 3}));
    }

    // Lines translated anew, beside texts carried over from an earlier translation, stand out.
    void marksTheLinesTranslatedAnew()
    {
        ScriptedMessageBoxes boxes;
        const QString source = writeTempFile("a=A\r\nb=B\r\nc=C\r\n", QStringLiteral("source.lng"));
        const QString destination = writeTempFile("a=X\r\nb=Neu\r\nc=Z\r\n");
        TfCompare window(*m_state, source, destination);
        window.newLines = {1};
        window.show();
        window.FormActivate();
        QCOMPARE(window.snedtDest->markersAtLine(0), 0u);
        QVERIFY(window.snedtDest->markersAtLine(1) != 0u);
        QCOMPARE(window.snedtDest->markersAtLine(2), 0u);
        QCOMPARE(window.snedtSrc->markersAtLine(1), 0u);
        QVERIFY(boxes.shown.isEmpty());
    }

    // Broken placeholders are listed, in the interface language, and marked;
    // choosing one shows it in both panes; the list follows the user's edits
    // once typing pauses.
    void listsTheLinesWithBrokenPlaceholders()
    {
        ScriptedMessageBoxes boxes;
        QByteArray sourceText = "[S]\r\n";
        QByteArray destinationText = "[S]\r\n";
        for (int i = 1; i <= 200; ++i) {
            sourceText += "k" + QByteArray::number(i) + "=Copy %1\r\n";
            destinationText += "k" + QByteArray::number(i) + (i == 50 ? "=Kopiere\r\n" : "=Kopiere %1\r\n");
        }
        sourceText += "open=&Open\r\n";
        destinationText += "open=Offnen\r\n";
        const QString source = writeTempFile(sourceText, QStringLiteral("source.lng"));
        const QString destination = writeTempFile(destinationText);
        auto window = openWindow(source, destination);
        QTreeWidget& list = *window->slvProblems;
        QVERIFY(list.isVisible());
        QCOMPARE(list.topLevelItemCount(), 2);
        QCOMPARE(list.topLevelItem(0)->text(0), QStringLiteral("51"));
        QCOMPARE(list.topLevelItem(0)->text(1), QStringLiteral("nummerierter Platzhalter"));
        QCOMPARE(list.topLevelItem(0)->text(2), QStringLiteral("fehlt: %1"));
        // Column 1 is wide enough for the whole kind name.
        QVERIFY(list.columnWidth(1) > list.fontMetrics().horizontalAdvance(list.topLevelItem(0)->text(1)));
        QCOMPARE(list.topLevelItem(1)->text(0), QStringLiteral("202"));
        QVERIFY(window->snedtDest->markersAtLine(50) != 0u);
        QVERIFY(window->snedtSrc->markersAtLine(50) != 0u);
        QCOMPARE(window->snedtDest->markersAtLine(49), 0u);

        list.setCurrentItem(list.topLevelItem(0));
        int line = -1, index = -1;
        window->snedtDest->getCursorPosition(&line, &index);
        QCOMPARE(line, 50);
        QCOMPARE(window->snedtDest->firstVisibleLine(), 47);
        QCOMPARE(window->snedtSrc->firstVisibleLine(), 47);

        window->snedtDest->insertAt(QStringLiteral(" %1"), 50, 9);
        QCOMPARE(list.topLevelItemCount(), 2); // not before typing pauses
        QTRY_COMPARE(list.topLevelItemCount(), 1);
        QCOMPARE(window->snedtDest->markersAtLine(50), 0u);
        // Inserting & at index 5 of "open=Offnen" gives "open=&Offnen"; with no problem left, the
        // list hides.
        window->snedtDest->insertAt(QStringLiteral("&"), 201, 5);
        QTRY_VERIFY(!list.isVisible());
        QVERIFY(boxes.shown.isEmpty());
    }

    // A file too large to check before the window shows is checked while it
    // waits for input, from the top; the problems far down follow.
    void checksLargeFilesWhileWaitingForInput()
    {
        ScriptedMessageBoxes boxes;
        const QString source = writeTempFile(languageFile(5000), QStringLiteral("source.lng"));
        const QString destination = writeTempFile(languageFile(5000, {10, 4500}, true));
        auto window = openWindow(source, destination);
        QTreeWidget& list = *window->slvProblems;
        QVERIFY(window->isCheckingProblems());
        QCOMPARE(listedProblems(list), QStringList({"11 nummerierter Platzhalter fehlt: %1"}));
        QTRY_VERIFY(!window->isCheckingProblems());
        QCOMPARE(listedProblems(list), QStringList({"11 nummerierter Platzhalter fehlt: %1", "4501 nummerierter Platzhalter fehlt: %1"}));
        QVERIFY(window->snedtDest->markersAtLine(4500) != 0u);
        QVERIFY(window->snedtSrc->markersAtLine(4500) != 0u);
        QVERIFY(boxes.shown.isEmpty());
    }

    // Each line is checked against the source line with its key; a key only
    // one pane has is listed once, marked in its pane, and choosing it shows
    // its line.
    void listsKeysOnlyOnePaneHas()
    {
        ScriptedMessageBoxes boxes;
        const QString source = writeTempFile("[S]\r\na=Copy %1\r\nb=Two\r\nc=Three\r\n", QStringLiteral("source.lng"));
        const QString destination = writeTempFile("[S]\r\n; von A.\r\nc=Drei\r\na=Kopiere\r\nx=Neu\r\n");
        auto window = openWindow(source, destination);
        QTreeWidget& list = *window->slvProblems;
        QCOMPARE(listedProblems(list), QStringList({"4 nummerierter Platzhalter fehlt: %1",
                                                    "5 Schlüssel fehlt in der Quelle: x",
                                                    "3 Schlüssel fehlt in der Übersetzung: b"}));
        QCOMPARE(listedProblems(list), problemsFromScratch(*window, m_state->sLangFile));
        QVERIFY(window->snedtDest->markersAtLine(3) != 0u);
        QVERIFY(window->snedtSrc->markersAtLine(1) != 0u); // the source line of a=
        QCOMPARE(window->snedtSrc->markersAtLine(3), 0u);
        QVERIFY(window->snedtDest->markersAtLine(4) != 0u);
        QVERIFY(window->snedtSrc->markersAtLine(2) != 0u); // b=, which the destination lacks

        list.setCurrentItem(list.topLevelItem(2));
        int line = -1, index = -1;
        window->snedtSrc->getCursorPosition(&line, &index);
        QCOMPARE(line, 2);

        // Renaming the key pairs the line anew: x= becomes the missing b=.
        window->snedtDest->setSelection(4, 0, 4, 1);
        window->snedtDest->replaceSelectedText(QStringLiteral("b"));
        QTRY_COMPARE(listedProblems(list), QStringList({"4 nummerierter Platzhalter fehlt: %1"}));
        QCOMPARE(window->snedtSrc->markersAtLine(2), 0u);
        QCOMPARE(window->snedtDest->markersAtLine(4), 0u);
        window->actSave->setEnabled(false); // closes without the question
        QVERIFY(boxes.shown.isEmpty());
    }

    // Lines of many thousand placeholders are checked in slices of their own,
    // so that the window takes keys between them; the result is exact, and a
    // row shows the start of a detail of many thousand pieces.
    void checksLinesOfManyPlaceholdersInSlices()
    {
        ScriptedMessageBoxes boxes;
        const QByteArray placeholders = QByteArray("%s").repeated(40000);
        const QByteArray otherPlaceholders = QByteArray("%d").repeated(40000);
        QByteArray sourceText;
        QByteArray destinationText;
        for (int i = 0; i < 4; ++i) {
            sourceText += "k" + QByteArray::number(i) + "=" + placeholders + "\r\n";
            destinationText += "k" + QByteArray::number(i) + "=" + (i == 2 ? otherPlaceholders : placeholders) + "\r\n";
        }
        sourceText += "last=Copy %1\r\n";
        destinationText += "last=Kopiere\r\n";
        // Only k0 starts with that sequence, so the replacement touches a single line.
        destinationText.replace(QByteArray("k0=%s"), QByteArray("k0=%d"));
        const QString source = writeTempFile(sourceText, QStringLiteral("source.lng"));
        const QString destination = writeTempFile(destinationText);
        TfCompare window(*m_state, source, destination);
        window.show();
        window.FormActivate(); // checks the first slice, before any event
        QTreeWidget& list = *window.slvProblems;
        QVERIFY(window.isCheckingProblems());
        QCOMPARE(listedProblems(list), QStringList({"1 printf-Platzhalter fehlt: %s; zusätzlich: %d"}));
        QTRY_VERIFY(!window.isCheckingProblems());
        QCOMPARE(list.topLevelItemCount(), 3);
        const QString allReplaced = list.topLevelItem(1)->text(2);
        QVERIFY2(allReplaced.startsWith(QStringLiteral("fehlt: %s %s %s ")) && allReplaced.endsWith(QChar(0x2026))
                     && allReplaced.size() < 400,
                 qPrintable(allReplaced.left(40)));
        QCOMPARE(listedProblems(list).at(0), QStringLiteral("1 printf-Platzhalter fehlt: %s; zusätzlich: %d"));
        QCOMPARE(listedProblems(list).at(2), QStringLiteral("5 nummerierter Platzhalter fehlt: %1"));
        QVERIFY(boxes.shown.isEmpty());
    }

    // After any edit the list reads as a check of both panes from scratch
    // would; lines added or removed move every line below them beside
    // another source line.
    void problemListFollowsEdits_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("text typed into a line") << "type";
        QTest::newRow("line break above the problems") << "break";
        QTest::newRow("line removed above the problems") << "remove";
        QTest::newRow("line added at the end") << "append";
        QTest::newRow("line break undone") << "undo";
        QTest::newRow("lines pasted over a selection") << "replace";
        QTest::newRow("key renamed") << "rename";
    }

    // 1500 lines with breaks at 30 and 1200. Each row makes one kind of edit to the destination
    // once the first check has ended, then waits until checking has stopped and the list equals a
    // check from scratch.
    void problemListFollowsEdits()
    {
        QFETCH(QString, edit);
        ScriptedMessageBoxes boxes;
        const QString source = writeTempFile(languageFile(1500), QStringLiteral("source.lng"));
        const QString destination = writeTempFile(languageFile(1500, {30, 1200}, true));
        auto window = openWindow(source, destination);
        QTRY_VERIFY(!window->isCheckingProblems());
        CompareEditor& pane = *window->snedtDest;
        if (edit == QLatin1String("type")) {
            pane.insertAt(QStringLiteral(" %1"), 30, 11);
        } else if (edit == QLatin1String("break")) {
            // A new empty line above the problems moves every line below it beside another source
            // line.
            pane.insertAt(QStringLiteral("\n"), 20, 0);
        } else if (edit == QLatin1String("remove")) {
            pane.setSelection(20, 0, 21, 0);
            pane.removeSelectedText();
        } else if (edit == QLatin1String("append")) {
            pane.append(QStringLiteral("extra=Extra\n"));
        } else if (edit == QLatin1String("undo")) {
            // The break is waited for first, so the undo is an edit of its own against an
            // up-to-date list.
            pane.insertAt(QStringLiteral("\n"), 20, 0);
            QTRY_COMPARE(listedProblems(*window->slvProblems), problemsFromScratch(*window, m_state->sLangFile));
            window->actUndo->trigger();
        } else if (edit == QLatin1String("rename")) {
            // An x at index 1 renames k30 to kx30, a key the source lacks.
            pane.insertAt(QStringLiteral("x"), 30, 1);
        } else {
            pane.setSelection(10, 0, 40, 0);
            pane.replaceSelectedText(QStringLiteral("a=Copy\nb=Kopie %1\n"));
        }
        QTRY_VERIFY(!window->isCheckingProblems() && listedProblems(*window->slvProblems) == problemsFromScratch(*window, m_state->sLangFile));
        window->actSave->setEnabled(false); // closes without the question
    }

    void lineNumberMarginWidensToFit()
    {
        ScriptedMessageBoxes boxes;
        // Eight lines with a final break give nine lines in the pane.
        QByteArray nineLines;
        for (int i = 1; i < 9; ++i)
            nineLines += "Line=" + QByteArray::number(i) + "\r\n";
        const QString destination = writeTempFile(nineLines);
        auto window = openWindow(destination, destination);
        CompareEditor& editor = *window->snedtDest;
        QCOMPARE(editor.lines(), 9);
        const auto marginWidth = [&editor] { return int(editor.SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, 0)); };
        const int narrow = marginWidth();
        QVERIFY(narrow > 0);
        // The tenth line needs a second digit, so the margin must widen.
        editor.append(QStringLiteral("\nTen=10"));
        QCOMPARE(editor.lines(), 10);
        QVERIFY(marginWidth() > narrow);
    }

    void highlighterTellsSectionsKeysValuesAndCommentsApart()
    {
        ScriptedMessageBoxes boxes;
        const QString destination = writeTempFile("[Messages]\r\nOk=Fine\r\n; note\r\n");
        auto window = openWindow(destination, destination);
        for (CompareEditor* editor : {window->snedtSrc, window->snedtDest}) {
            // Styles the whole document first, so the styles read below are present.
            editor->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
            const auto styleAt = [editor](int line, int index) {
                return int(editor->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT,
                                                 editor->positionFromLineIndex(line, index)));
            };
            const QList<int> styles = {styleAt(0, 1), styleAt(1, 0), styleAt(1, 4), styleAt(2, 2)};
            QCOMPARE(styles, QList<int>({QsciLexerProperties::Section, QsciLexerProperties::Key,
                                         QsciLexerProperties::Default, QsciLexerProperties::Comment}));
        }
    }
};

QTEST_MAIN(TestCompareWindow)
#include "tst_comparewindow.moc"
