/*
 * Qt Test suite for the main window, run against a temporary program folder with scripted message
 * boxes, a recording shell and an in-memory clipboard in place of the real ones. Each test builds
 * a ProgramFolder, may write or break the settings, language or job file, then constructs
 * MainWindowWithState on that folder's path and inspects its state(), widgets, actions and the
 * files it writes. Constructing the window reads the settings; the first activation loads the job
 * list and the status texts. Tests reach that activation either by calling FormActivate directly
 * or by showing the window and waiting for firstActivationPending() to turn false. initTestCase
 * must run before any window is built, because it sets the application title and the global icon
 * pointer.
 */
#include "common/FocusFrame.h"
#include "common/JobFileBytes.h"
#include "common/MainWindowWithState.h"
#include "common/MemoryClipboard.h"
#include "common/ProgramFolder.h"
#include "common/RecordingShell.h"
#include "common/ScriptedMessageBoxes.h"
#include "common/UnusableFile.h"
#include "core/jobs/JobRow.h"
#include "core/lang/MessageText.h"
#include "core/lang/Messages.h"
#include "core/settings/IniFile.h"
#include "gui/main/ImageModule.h"
#include "gui/skins/SkinManager.h"
#include "gui/widgets/BandMenu.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <QTest>

namespace {

// Shows the window and makes it the active one, as the desktop does, with its first activation over.
void showActive(TfMainZOV& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    // A failed wait marks the test failed and returns from this helper only, so the calling test
    // goes on with an inactive window.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The first activation is handled later through the event loop, so this polls with QTRY_VERIFY
    // rather than checking once.
    QTRY_VERIFY(!window.firstActivationPending());
}

// One row per delivered interface language.
void addLanguageRows()
{
    QTest::addColumn<QString>("language");
    // Each data tag is the language code itself, so a failing row names its language.
    for (const QString& language : deliveredLanguages())
        QTest::newRow(qPrintable(language)) << language;
}

// Sets an entry of the settings file's [GENERAL] section.
void setGeneral(const ProgramFolder& folder, const char* key, const QString& value)
{
    IniFile settings(folder.settingsFile());
    settings.writeString(QStringLiteral("GENERAL"), QLatin1String(key), value);
    // A failed save is reported as a failure of the calling test, but, as with any QVERIFY in a
    // helper, that test is not stopped here.
    QVERIFY(settings.save());
}

// A job file of the current layout holding one job.
QByteArray jobFileWithOneJob()
{
    QStringList lines{QStringLiteral("12,2")};
    lines << designWidthLines() << designHeaderLines();
    // Twelve cells for the single job, written as "column,1,text" lines; the first one is
    // "0,1,Inno Setup".
    const QStringList cells{"Inno Setup", "6.4", "02.01.26 03:04:05", "EN", "DE", "/data/Default.isl",
                            "/data/German.isl", "0", "=", ";", "4", "Google Translate"};
    for (int column = 0; column < cells.size(); ++column)
        lines << QStringLiteral("%1,1,%2").arg(column).arg(cells.at(column));
    return jobFileBytes(lines);
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    // Owned by the test object, which lives for the whole run, so the global pointer set in
    // initTestCase stays valid in every test.
    TdmImg24Icons m_images;

    static QString general(const IniFile& ini, const char* key)
    {
        return ini.readString(QStringLiteral("GENERAL"), QLatin1String(key), QStringLiteral("<none>"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        setApplicationTitle(QStringLiteral("Zovanta"));
        // The window code reaches its icons through this global, so it must be set before the
        // first window is constructed.
        dmImg24Icons = &m_images;
    }

    void everyUsedImageIndexHoldsAnIcon()
    {
        // Only the indices listed here are checked for an icon, a name starting with "ic_" and a
        // 24×24 pixmap that is not null.
        for (int index : {0, 1, 2, 3, 4, 16, 22, 23, 24, 25, 26, 28, 37, 39, 50, 55, 74, 153}) {
            QVERIFY2(!m_images.sailGoogle.icon(index).isNull(), qPrintable(QString::number(index)));
            QVERIFY(m_images.sailGoogle.imageName(index).startsWith(QLatin1String("ic_")));
            QVERIFY(!m_images.sailGoogle.icon(index).pixmap(24, 24).toImage().isNull());
        }
        // Index 5 is not in the list above and must give a null icon.
        QVERIFY(m_images.sailGoogle.icon(5).isNull());
    }

    void emptyOrMissingSettingsGiveTheDefaults_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("withDataFolder");
        QTest::newRow("empty file") << QByteArray() << true;
        QTest::newRow("no file") << QByteArray("<none>") << true;
        QTest::newRow("no Data folder") << QByteArray("<none>") << false;
        // Values that are not numbers, and an empty UseSkin, must fall back to the defaults just
        // as a missing entry does.
        QTest::newRow("not numbers") << QByteArray("[GENERAL]\r\nWindowWidth=wide\r\nWindowMax=yes\r\nUseSkin=\r\n")
                                     << true;
    }

    void emptyOrMissingSettingsGiveTheDefaults()
    {
        QFETCH(QByteArray, settings);
        QFETCH(bool, withDataFolder);
        ProgramFolder folder(false);
        // ProgramFolder(false) is used so that the only settings file present is the one this row
        // writes.
        if (settings != "<none>")
            folder.writeFile(QStringLiteral("Data/the_zov.ini"), settings);
        if (!withDataFolder)
            QDir(folder.path() + QStringLiteral("Data")).removeRecursively();

        ScriptedMessageBoxes boxes;
        MainWindowWithState window(folder.path());
        // None of these inputs counts as an error: no message box may be shown.
        QVERIFY(boxes.shown.isEmpty());
        QVERIFY(!window.isMaximized());
        QCOMPARE(window.size(), QSize(800, 650));
        QCOMPARE(window.pos(), QPoint(50, 50));
        QCOMPARE(window.sSkinManager1->skinName(), SkinManager::kLightSkin);
        QVERIFY(window.sSkinManager1->active());
        QCOMPARE(window.sStatusPanel1->text(), QStringLiteral("Skin: Windows 10 (internal)"));
        QCOMPARE(window.state().sLang, QStringLiteral("DE"));
        QCOMPARE(window.state().sLangFile, folder.path() + QStringLiteral("Lang/the_zov_DE.lng"));
        QVERIFY(!window.state().bOLM);
        // Only this query fragment is checked, not the whole default address.
        QVERIFY(window.state().sPathGT.contains(QLatin1String("sl=@@@2&tl=@@@3")));
        QCOMPARE(window.state().sPathFile, folder.path() + QStringLiteral("Data/the_zov.grd"));
        // Construction alone must not run the first activation.
        QVERIFY(window.firstActivationPending());
    }

    void readsTheDeliveredSettings()
    {
        ProgramFolder folder;
        MainWindowWithState window(folder.path());
        const QStringList languages = {QStringLiteral("DE=Deutsch"),   QStringLiteral("EN=English"),
                                       QStringLiteral("FR=Français"),  QStringLiteral("ES=Español"),
                                       QStringLiteral("PT=Português"), QStringLiteral("RU=Русский"),
                                       QStringLiteral("EL=Ελληνική")};
        // The list keeps the order of the delivered file's [LANG] entries, as "code=name" pairs.
        QCOMPARE(window.state().slLang, languages);
        QCOMPARE(window.state().sLang, QStringLiteral("DE"));
    }

    void unreadableSettingsAreReportedAndStartUpGoesOn()
    {
        ProgramFolder folder(false);
        // Creating a directory at the settings file's path makes the read fail in a way that every
        // platform reports.
        QDir().mkpath(folder.settingsFile()); // a folder cannot be read as a file
        ScriptedMessageBoxes boxes;
        MainWindowWithState window(folder.path());
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown.first().kind, MessageKind::Error);
        // The first activation still loads the job file, so no later store can wipe it.
        QVERIFY(window.firstActivationPending());
        // After the error, the default size is still used.
        QCOMPARE(window.size(), QSize(800, 650));
    }

    void writesTheWindowStateOnClose()
    {
        ProgramFolder folder;
        QRect closedFrame;
        {
            // The inner scope destroys the window, so everything the close writes is on disk
            // before the file is read back.
            MainWindowWithState window(folder.path());
            window.show();
            window.resize(700, 500);
            window.move(120, 80);
            // The frame is captured before closing; it includes the window decorations, so its
            // size can differ from the 700×500 client area set above.
            closedFrame = window.frameGeometry();
            window.close();
        }
        // The bounds stored are the outer frame's.
        const IniFile ini(folder.settingsFile());
        QCOMPARE(general(ini, "WindowMax"), QStringLiteral("0"));
        QCOMPARE(general(ini, "WindowWidth"), QString::number(closedFrame.width()));
        QCOMPARE(general(ini, "WindowHeight"), QString::number(closedFrame.height()));
        QCOMPARE(general(ini, "WindowLeft"), QStringLiteral("120"));
        QCOMPARE(general(ini, "WindowTop"), QStringLiteral("80"));
        // The option entries are left as they were.
        QCOMPARE(general(ini, "Language"), QStringLiteral("DE"));
        // The [LANG] section is read back to show that the close leaves it unchanged.
        QCOMPARE(ini.readString(QStringLiteral("LANG"), QStringLiteral("EN"), QString()), QStringLiteral("English"));

        // Shown again, the window has the same frame, at the same place.
        MainWindowWithState reopened(folder.path());
        reopened.show();
        QVERIFY(QTest::qWaitForWindowExposed(&reopened));
        // The window system may place the reopened window after it is shown, so the frame is
        // compared by polling.
        QTRY_COMPARE(reopened.frameGeometry(), closedFrame);
    }

    void maximisedKeepsTheEarlierBounds()
    {
        ProgramFolder folder;
        // The stored bounds here are 640×480 at left 9, top 7, while the maximised window will
        // cover a different area.
        folder.writeFile(QStringLiteral("Data/the_zov.ini"),
                         "[GENERAL]\r\nWindowWidth=640\r\nWindowHeight=480\r\nWindowTop=7\r\nWindowLeft=9\r\n");
        {
            MainWindowWithState window(folder.path());
            window.showMaximized();
            QTRY_VERIFY(window.isMaximized());
            window.close();
        }
        const IniFile ini(folder.settingsFile());
        QCOMPARE(general(ini, "WindowMax"), QStringLiteral("1"));
        // Width 640 and left 9 are still the values read from the file, not the maximised
        // geometry.
        QCOMPARE(general(ini, "WindowWidth"), QStringLiteral("640"));
        QCOMPARE(general(ini, "WindowLeft"), QStringLiteral("9"));

        MainWindowWithState reopened(folder.path());
        // The maximised flag is already set by the constructor, before the window is shown.
        QVERIFY(reopened.windowState() & Qt::WindowMaximized);
    }

    void writesTheOptionsOnly()
    {
        ProgramFolder folder;
        folder.writeFile(QStringLiteral("Data/the_zov.ini"),
                         "; comment\r\n[GENERAL]\r\nWindowWidth=640\r\n[LANG]\r\nDE=Deutsch\r\n");
        MainWindowWithState window(folder.path());
        window.state().sLang = QStringLiteral("EN");
        window.state().bOLM = true;
        window.sSkinManager1->setSkinName(SkinManager::kDarkSkin);
        // The skin name is written out as its display name, and the language and mail flag come
        // from the changed state.
        QVERIFY(window.WriteOptions(true));
        // The expected bytes keep WindowWidth and the [LANG] section, append the option keys in
        // this order, end each section with a blank line and have no comment line.
        QCOMPARE(folder.readFile(QStringLiteral("Data/the_zov.ini")),
                 QByteArray("[GENERAL]\r\nWindowWidth=640\r\nLanguage=EN\r\nUseSkin=1\r\n"
                            "SkinName=Material Dark (internal)\r\nSkinDir=\r\nOLMail=1\r\n\r\n"
                            "[LANG]\r\nDE=Deutsch\r\n\r\n"));
    }

    void unwritableSettingsAreReportedOnceAndTheWindowCloses()
    {
        ProgramFolder folder;
        MainWindowWithState window(folder.path());
        window.show();
        // The Data folder is removed only after construction, so loading works and only the save
        // made while closing fails.
        QDir(folder.path() + QStringLiteral("Data")).removeRecursively();
        ScriptedMessageBoxes boxes;
        // The close still goes through: the window hides and exactly one Error box is shown.
        QVERIFY(window.close());
        QVERIFY(!window.isVisible());
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown.first().kind, MessageKind::Error);
    }

    void firstActivationSetsStatusAndActionRule()
    {
        ProgramFolder folder;
        MainWindowWithState window(folder.path());
        // FormActivate is called directly, without showing the window, to run the first activation
        // at once.
        window.FormActivate();
        QVERIFY(!window.firstActivationPending());
        QCOMPARE(window.sStatusPanel0->text(), QStringLiteral("Lizenz: GPL-3.0-or-later"));
        // Design state: the header and one empty row, so there is no job to open or delete.
        QCOMPARE(window.asgTrans->columnCount(), kJobColumnCount);
        QCOMPARE(window.asgTrans->rowCount(), 1);
        QVERIFY(!window.actOpen->isEnabled());
        QVERIFY(!window.actDelete->isEnabled());
        QVERIFY(window.actNew->isEnabled());
        // New and Exit stay enabled even when the list holds no job.
        QVERIFY(window.actClose->isEnabled());
    }

    void firstShowingCountsAsFirstActivation()
    {
        // As on a display without a window manager: shown, but never told it is active.
        struct NoActivation : QObject
        {
            // Swallows every activation change and lets every other event through, so the window
            // is shown but never learns that it became active.
            bool eventFilter(QObject*, QEvent* event) override
            {
                return event->type() == QEvent::ActivationChange;
            }
        } noActivation;
        // The filter is declared before the window, so it is destroyed after it and never outlives
        // the object it filters.
        ProgramFolder folder;
        MainWindowWithState window(folder.path());
        window.installEventFilter(&noActivation);
        window.show();
        QTRY_VERIFY(!window.firstActivationPending());
        QCOMPARE(window.sStatusPanel0->text(), QStringLiteral("Lizenz: GPL-3.0-or-later"));
    }

    void commandsRespondRightAfterStart_data()
    {
        // Keys and modifiers are stored as int in the data table and cast back to Qt::Key and
        // Qt::KeyboardModifiers where the key is sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("newJob");
        QTest::newRow("Enter on the grid opens the job") << int(Qt::Key_Return) << int(Qt::NoModifier) << false;
        QTest::newRow("Ctrl+N starts a new job") << int(Qt::Key_N) << int(Qt::ControlModifier) << true;
    }

    void commandsRespondRightAfterStart()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, newJob);
        ProgramFolder folder;
        MainWindowWithState window(folder.path());
        QList<bool> wizardRuns;
        // The wizard is replaced by a lambda that only records whether it was asked for a new job,
        // and returns an empty TrcTrans.
        window.runWizard = [&wizardRuns](bool isNew, const TrcTrans&, const QList<TrcTrans>&) {
            wizardRuns.append(isNew);
            return TrcTrans();
        };
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_VERIFY(!window.firstActivationPending());
        // No click into the window: the grid has the focus from the first activation on.
        QCOMPARE(QApplication::focusWidget(), window.asgTrans);
        // The key goes to whichever widget has the focus, so the test also fails if the focus is
        // not on the grid.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Exactly one wizard run is expected: isNew false for Enter on the grid, true for Ctrl+N.
        QCOMPARE(wizardRuns, QList<bool>{newJob});
    }

    void iconsFollowTheSkin_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::newRow("light") << SkinManager::kLightSkin;
        QTest::newRow("dark") << SkinManager::kDarkSkin;
    }

    void iconsFollowTheSkin()
    {
        QFETCH(QString, skin);
        ProgramFolder folder;
        // The skin is written to the settings before construction, so the window starts with it
        // rather than switching skins later.
        IniFile settings(folder.settingsFile());
        settings.writeString(QStringLiteral("GENERAL"), QStringLiteral("SkinName"), skin);
        QVERIFY(settings.save());
        MainWindowWithState window(folder.path());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shot = window.sbbtnNew->grab().toImage();
        // The skin is reset before the check, because a failed QVERIFY2 returns at once and would
        // leave the dark skin set for the following tests.
        window.sSkinManager1->setSkinName(SkinManager::kLightSkin);
        // The icon's darkest and lightest pixels: one of them is the glyph, the other the background.
        int darkest = 255;
        int lightest = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                darkest = std::min(darkest, shot.pixelColor(x, y).lightness());
                lightest = std::max(lightest, shot.pixelColor(x, y).lightness());
            }
        }
        const int background = window.palette().color(QPalette::Window).lightness();
        // Example: on a dark background with lightness 40, which is below 128, the glyph is taken
        // as the lightest pixel, say 230; the difference, 190, is above 120 and the test passes.
        const int glyph = background < 128 ? lightest : darkest;
        QVERIFY2(std::abs(glyph - background) > 120, qPrintable(QStringLiteral("glyph %1 on %2").arg(glyph).arg(background)));
    }

    void missingLanguageFileLeavesDesignTexts()
    {
        ProgramFolder folder(false);
        // An empty Language entry points to no language file at all.
        folder.writeFile(QStringLiteral("Data/the_zov.ini"), "[GENERAL]\r\nLanguage=\r\n");
        ScriptedMessageBoxes boxes;
        MainWindowWithState window(folder.path());
        window.FormActivate();
        QCOMPARE(window.state().sLang, QString());
        // Without a language file the status text is only the license with its leading space,
        // missing the "Lizenz:" prefix seen after a normal start.
        QCOMPARE(window.sStatusPanel0->text(), QStringLiteral(" GPL-3.0-or-later"));
        // The action keeps its design text, including the mnemonic marker.
        QCOMPARE(window.actNew->text(), QStringLiteral("_Neu"));
        QVERIFY(boxes.shown.isEmpty());
    }

    // An interface language file that is there but cannot be read once sent
    // the words of any failure round in circles until the stack overflowed:
    // they were looked up in the file whose reading had just failed. The
    // program starts, keeps the design texts, and a failure comes in the
    // built-in language, German for the German file.
    void unusableLanguageFileGivesBuiltInMessages_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("unreadable") << "unreadable";
        QTest::newRow("empty") << "empty";
    }

    void unusableLanguageFileGivesBuiltInMessages()
    {
        QFETCH(QString, kind);
        ProgramFolder folder;
        const QString languageFile = folder.languageFile(QStringLiteral("DE"));
        // makeUnusableFile turns the German language file into a folder, an unreadable file or an
        // empty file, depending on the row.
        QVERIFY(makeUnusableFile(languageFile, kind));
        SKIP_IF_STILL_READABLE(languageFile, kind);
        // Making the job file's path a folder forces one failure message during the first
        // activation.
        QVERIFY(QDir().mkpath(folder.jobFile())); // a job file that cannot be read has to be reported
        ScriptedMessageBoxes boxes;
        MainWindowWithState window(folder.path());
        window.FormActivate();
        QCOMPARE(boxes.shown.size(), 1);
        // Whatever the row, the message must be the built-in German text, with the job file path
        // in native separators.
        QCOMPARE(boxes.shown.first().text,
                 QStringLiteral("Die Datei %1 konnte nicht gelesen werden: ein Ordner trägt diesen Namen")
                     .arg(QDir::toNativeSeparators(folder.jobFile())));
        QCOMPARE(window.actNew->text(), QStringLiteral("_Neu"));
    }

    void quickStartDocument_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<bool>("shellSucceeds");
        QTest::addColumn<QString>("expectedDocument");
        QTest::addColumn<bool>("errorBox");
        const QStringList both{QStringLiteral("DE"), QStringLiteral("EN")};
        // Row one has a document in its own language. Row two has no French document and falls
        // back to German. In row three neither document exists, the shell fails, and an error box
        // is expected.
        QTest::newRow("own language") << "EN" << both << true << "Zovanta_QuickStart_EN.pdf" << false;
        QTest::newRow("German fallback") << "FR" << both << true << "Zovanta_QuickStart_DE.pdf" << false;
        QTest::newRow("fallback missing too") << "FR" << QStringList() << false << "Zovanta_QuickStart_DE.pdf"
                                              << true;
    }

    void quickStartDocument()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, documents);
        QFETCH(bool, shellSucceeds);
        QFETCH(QString, expectedDocument);
        QFETCH(bool, errorBox);
        ProgramFolder folder;
        for (const QString& code : documents)
            folder.writeFile(QStringLiteral("Zovanta_QuickStart_") + code + QStringLiteral(".pdf"), "%PDF");
        RecordingShell shell(shellSucceeds);
        ScriptedMessageBoxes boxes;
        MemoryClipboard clipboard;
        MainWindowWithState window(folder.path());
        // The language is set after construction, so the help command reads it when it is
        // triggered, not at start-up.
        window.state().sLang = language;
        window.actHelp->trigger();
        const QUrl document = QUrl::fromLocalFile(folder.path() + expectedDocument);
        // Even when the shell fails, the German fallback is the one and only document it is asked
        // to open.
        QCOMPARE(shell.opened, QList<QUrl>{document});
        QCOMPARE(boxes.shown.size(), errorBox ? 1 : 0);
        if (!errorBox)
            return;
        // The box names the file, which is on the clipboard for the user's own PDF viewer.
        QCOMPARE(boxes.shown.first().text, QStringLiteral("Das Dokument bzw. die Webseite konnte nicht geöffnet werden.\n\n")
                                               + QDir::toNativeSeparators(document.toLocalFile()) + QStringLiteral("\n\n")
                                               + messageText(QStringLiteral("MsgOpenFailedCopied"), window.state().sLangFile));
        QCOMPARE(clipboard.content, QDir::toNativeSeparators(document.toLocalFile()));
    }

    void bandShowsOnTheTopLevelMenuOnly()
    {
        ProgramFolder folder;
        MainWindowWithState window(folder.path());
        window.show();
        // aboutToShow is emitted by hand, so the band is checked without popping either menu up.
        Q_EMIT window.pmMain->aboutToShow();
        Q_EMIT window.miTrans1->aboutToShow();
        QVERIFY(window.pmMain->bandVisible());
        QCOMPARE(window.pmMain->bandCaption(), QStringLiteral("Zovanta"));
        QVERIFY(!window.miTrans1->bandVisible());
        // The submenu is the main menu's first item, which the keyboard routes in
        // menuItemsRunFromTheKeyboard depend on.
        QCOMPARE(window.pmMain->actions().first(), window.miTrans1->menuAction());
    }

    // The main menu opens from the keyboard as a menu bar does: F10, the
    // Menu key, or Alt pressed and let go alone (Alt held for a shortcut
    // opens nothing).
    void mainMenuOpensFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("opens");
        QTest::newRow("F10") << "F10" << true;
        QTest::newRow("Menu key") << "Menu" << true;
        QTest::newRow("Alt alone") << "Alt" << true;
        QTest::newRow("Alt with a letter") << "Alt+X" << false;
    }

    void mainMenuOpensFromTheKeyboard()
    {
        QFETCH(QString, keys);
        QFETCH(bool, opens);
        ProgramFolder folder;
        MainWindowWithState window(folder.path());
        showActive(window);
        QWidget* focus = QApplication::focusWidget();
        if (keys == QLatin1String("F10")) {
            QTest::keyClick(focus, Qt::Key_F10);
        } else if (keys == QLatin1String("Menu")) {
            QTest::keyClick(focus, Qt::Key_Menu);
        } else {
            // Alt is pressed and released around the optional X, so only the "Alt+X" row has a key
            // between them that stops the menu from opening.
            QTest::keyPress(focus, Qt::Key_Alt, Qt::AltModifier);
            if (keys == QLatin1String("Alt+X"))
                QTest::keyClick(focus, Qt::Key_X, Qt::AltModifier);
            QTest::keyRelease(focus, Qt::Key_Alt);
        }
        if (opens)
            QTRY_VERIFY(window.pmMain->isVisible());
        else
            QVERIFY(!window.pmMain->isVisible());
        // The menu is closed so that an open popup cannot remain into the next test.
        window.pmMain->close();
    }

    // The menu's items are reached with the arrows and Enter, so that the
    // commands without a shortcut of their own have a keyboard route too.
    void menuItemsRunFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QList<int>>("keys");
        const int down = Qt::Key_Down;
        const int enter = Qt::Key_Return;
        // From a menu with nothing highlighted, Down reaches the first item, the submenu; Right
        // opens it, and Enter runs its first item.
        QTest::newRow("New, in the submenu") << "actNew" << QList<int>{down, Qt::Key_Right, enter};
        QTest::newRow("Options") << "actOptions" << QList<int>{down, down, enter};
        // Each Down moves one item further, so Update is the fifth item and support mail the
        // sixth.
        QTest::newRow("Check for updates") << "actUpdate" << QList<int>{down, down, down, down, down, enter};
        QTest::newRow("Send mail to support") << "actSupportMail" << QList<int>{down, down, down, down, down, down, enter};
        // With nothing highlighted, Up lands on the last item.
        QTest::newRow("Exit, upwards") << "actClose" << QList<int>{Qt::Key_Up, enter};
    }

    void menuItemsRunFromTheKeyboard()
    {
        QFETCH(QString, action);
        QFETCH(QList<int>, keys);
        ProgramFolder folder;
        MainWindowWithState window(folder.path());
        auto* command = window.findChild<QAction*>(action);
        QVERIFY(command);
        // Only the route is tested here, not the command's window.
        QObject::disconnect(command, &QAction::triggered, &window, nullptr);
        QSignalSpy ran(command, &QAction::triggered);
        showActive(window);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        QTRY_VERIFY(window.pmMain->isVisible());
        for (const int key : keys) {
            // The active popup is looked up again for each key, because Right opens the submenu,
            // which then takes the keys.
            QWidget* menu = QApplication::activePopupWidget();
            QVERIFY(menu);
            QTest::keyClick(menu, Qt::Key(key));
        }
        QCOMPARE(ran.count(), 1);
        // Running a command has to close the whole menu, not only the submenu.
        QTRY_VERIFY(!window.pmMain->isVisible());
    }

    void menuItemsShowTheirShortcuts()
    {
        ProgramFolder folder;
        MainWindowWithState window(folder.path());
        // Both the main menu and its submenu are searched.
        QList<QAction*> items = window.pmMain->actions() + window.miTrans1->actions();
        int withShortcut = 0;
        for (QAction* item : items) {
            if (item->shortcut().isEmpty())
                continue;
            ++withShortcut;
            QVERIFY2(item->isShortcutVisibleInContextMenu(), qPrintable(item->objectName()));
        }
        // Exactly seven items carry a shortcut, and each of them has to show it in the menu.
        QCOMPARE(withShortcut, 7);
        // The menu command has F10 and the Menu key, the same two keys that open the menu in
        // mainMenuOpensFromTheKeyboard.
        QCOMPARE(window.actHamburger->shortcuts(), QList<QKeySequence>({QKeySequence(Qt::Key_F10), QKeySequence(Qt::Key_Menu)}));
    }

    // Tab goes through the tool buttons from left to right and the job list,
    // and round again; Open and Delete only while there is a job.
    void tabGoesThroughTheButtonsAndTheJobList_data()
    {
        QTest::addColumn<bool>("withJob");
        QTest::newRow("no job") << false;
        QTest::newRow("a job") << true;
    }

    void tabGoesThroughTheButtonsAndTheJobList()
    {
        QFETCH(bool, withJob);
        ProgramFolder folder;
        if (withJob)
            folder.writeFile(QStringLiteral("Data/the_zov.grd"), jobFileWithOneJob());
        MainWindowWithState window(folder.path());
        showActive(window);
        // Open and Delete are in the chain only when there is a job to act on.
        QList<QWidget*> chain{window.sbbtnMenu, window.sbbtnNew};
        if (withJob)
            chain << window.sbbtnOpen << window.sbbtnDelete;
        chain << window.sbbtnOptions << window.sbbtnHelp << window.asgTrans;
        // The focus starts on the grid, so the chain ends with the grid after one full round.
        QCOMPARE(QApplication::focusWidget(), window.asgTrans);
        for (QWidget* expected : chain) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected);
        }
        // Shift+Tab from the grid goes back to Help, the last button in the chain.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), window.sbbtnHelp);
    }

    // The control with the focus is framed, plain to see in both skins.
    void focusIsFramedInBothSkins_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("control");
        for (const QString& skin : {SkinManager::kLightSkin, SkinManager::kDarkSkin}) {
            for (const char* control : {"sbbtnNew", "sbbtnOptions", "asgTrans"})
                QTest::addRow("%s, %s", skin == SkinManager::kLightSkin ? "light" : "dark", control) << skin << control;
        }
    }

    void focusIsFramedInBothSkins()
    {
        QFETCH(QString, skin);
        QFETCH(QString, control);
        ProgramFolder folder;
        setGeneral(folder, "SkinName", skin);
        MainWindowWithState window(folder.path());
        showActive(window);
        auto* widget = window.findChild<QWidget*>(control);
        // The frame is judged against the parent's window colour, which is the background the
        // control stands on.
        const QColor background = widget->parentWidget()->palette().color(QPalette::Window);
        const bool framed = showsFocusFrame(widget, background);
        // The skin is reset before the check, so a failure here does not leave the dark skin set.
        window.sSkinManager1->setSkinName(SkinManager::kLightSkin);
        QVERIFY(framed);
    }

    void emptyJobListShowsNoBlankRow()
    {
        ProgramFolder folder;
        MainWindowWithState window(folder.path());
        window.FormActivate();
        // The grid keeps its one design row, but hidden, so an empty list shows no blank line.
        QCOMPARE(window.asgTrans->rowCount(), 1);
        QVERIFY(window.asgTrans->isRowHidden(0));
        QVERIFY(!window.actOpen->isEnabled());
    }

    // At the default size every column header reads whole, the translator's
    // too, without scrolling, in every interface language.
    void headersWholeAtTheDefaultWidth_data() { addLanguageRows(); }

    void headersWholeAtTheDefaultWidth()
    {
        QFETCH(QString, language);
        ProgramFolder folder;
        // A job is loaded so that the grid shows a row as well as its header.
        folder.writeFile(QStringLiteral("Data/the_zov.grd"), jobFileWithOneJob());
        setGeneral(folder, "Language", language);
        MainWindowWithState window(folder.path());
        showActive(window);
        // With no stored bounds, the outer frame has the 800×650 default.
        QCOMPARE(window.frameGeometry().size(), QSize(800, 650));
        QTableWidget& grid = *window.asgTrans;
        QHeaderView* header = grid.horizontalHeader();
        // When the header's length equals the viewport's width, the columns fill the visible area
        // exactly, which is reached only after layout, hence the polling.
        QTRY_COMPARE(header->length(), grid.viewport()->width());
        QVERIFY(!grid.horizontalScrollBar()->isVisible());
        const QFontMetrics metrics(header->font());
        for (int column = 0; column < grid.columnCount(); ++column) {
            const QString text = grid.horizontalHeaderItem(column)->text();
            // Each column must be at least 6 px wider than its header text; for example, a 90 px
            // text needs a column of 96 px or more.
            QVERIFY2(grid.columnWidth(column) >= metrics.horizontalAdvance(text) + 6,
                     qPrintable(QStringLiteral("%1: %2 px").arg(text).arg(grid.columnWidth(column))));
        }
    }

    // The window cannot be made so small that the tool buttons overlap or
    // the status texts are cut.
    void smallestSizeKeepsTheButtonsApart_data() { addLanguageRows(); }

    void smallestSizeKeepsTheButtonsApart()
    {
        QFETCH(QString, language);
        ProgramFolder folder;
        setGeneral(folder, "Language", language);
        MainWindowWithState window(folder.path());
        showActive(window);
        // Asking for 1×1 gets clamped to the minimum size, which is then checked against the
        // layout.
        window.resize(1, 1);
        QTRY_COMPARE(window.size(), window.minimumSize());
        QVERIFY(window.minimumWidth() > 300);
        const QList<QToolButton*> buttons{window.sbbtnMenu, window.sbbtnNew,     window.sbbtnOpen,
                                          window.sbbtnDelete, window.sbbtnOptions, window.sbbtnHelp};
        // Each button must lie inside the window, and with b starting after a every pair is tested
        // once: 15 pairs for 6 buttons.
        for (int a = 0; a < buttons.size(); ++a) {
            const QRect place(buttons[a]->mapTo(&window, QPoint(0, 0)), buttons[a]->size());
            QVERIFY2(window.rect().contains(place), qPrintable(buttons[a]->objectName()));
            for (int b = a + 1; b < buttons.size(); ++b) {
                const QRect other(buttons[b]->mapTo(&window, QPoint(0, 0)), buttons[b]->size());
                QVERIFY2(!place.intersects(other), qPrintable(buttons[a]->objectName() + u' ' + buttons[b]->objectName()));
            }
        }
        for (QLabel* status : {window.sStatusPanel0, window.sStatusPanel1})
            QVERIFY2(status->width() >= status->sizeHint().width(), qPrintable(status->text()));
    }

    void menuOpensBelowTheTopPanel()
    {
        ProgramFolder folder;
        MainWindowWithState window(folder.path());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The menu is opened through its command, not from the keyboard.
        window.actHamburger->trigger();
        QTRY_VERIFY(window.pmMain->isVisible());
        // The menu is expected 8 px in from the top panel's left edge, right at its bottom edge,
        // in screen coordinates.
        const QPoint expected = window.spnTop->mapToGlobal(QPoint(8, window.spnTop->height()));
        QCOMPARE(window.pmMain->pos(), expected);
        window.pmMain->close();
    }
};

// QTEST_MAIN creates the QApplication that the widgets need; the moc include is required because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
