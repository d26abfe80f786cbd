/*
 * Qt Test cases for the about box. Each slot builds an AboutFixture, which sets up a program
 * folder and a ProgramState with an interface language, then opens a fresh TfAboutZOV from that
 * state and checks its texts, layout, colours or reactions to clicks and keys. Doubles for the
 * shell, the message boxes and the clipboard are created before the window is opened, and what
 * they record (shell.opened, boxes.shown, clipboard.content) is compared with what the box should
 * have done. Slots that send shortcuts or mouse clicks first show the box and wait until it is the
 * active window. Data-driven slots pair a _data function that adds rows with a slot that reads
 * them through QFETCH.
 */
#include "common/Contrast.h"
#include "common/MemoryClipboard.h"
#include "common/ProgramFolder.h"
#include "common/ProgramModules.h"
#include "common/RecordingShell.h"
#include "common/ScriptedMessageBoxes.h"
#include "core/settings/MakerAddresses.h"
#include "core/app/ProgramState.h"
#include "core/app/ProgramVersion.h"
#include "gui/about/AboutCredits.h"
#include "gui/about/AboutZOV.h"
#include "gui/skins/SkinManager.h"
#include "gui/widgets/ClickLabel.h"
#include "gui/widgets/Panel.h"
#include "gui/widgets/WebLabel.h"

#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace {

// A program folder with the delivered files and the interface language set.
class AboutFixture
{
public:
    // Defaults to EN, whose texts most slots compare against; because the box is built only in
    // open(), a slot can still change state fields such as sMakerUrl or sLang after construction
    // and see them in the box.
    explicit AboutFixture(const QString& language = QStringLiteral("EN"))
        : state(folder.path())
    {
        state.setLanguage(language);
    }

    // Each call builds a new box from the fixture's current state; the unique_ptr destroys it when
    // the slot returns.
    std::unique_ptr<TfAboutZOV> open() { return std::make_unique<TfAboutZOV>(state); }

    // Writes a plain 64×64 picture under the name the box loads; QVERIFY inside this void helper
    // returns from the helper only, not from the calling slot.
    void writePicture() const
    {
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        // The folder path is joined directly to the file name, so it must already end in a
        // separator.
        QVERIFY(picture.save(folder.path() + QStringLiteral("the_zov.png")));
    }

    // Declared before state so it is constructed first: members are initialised in declaration
    // order, and the state's initialiser reads folder.path().
    ProgramFolder folder;
    ProgramState state;
};

// Shows the box and makes it the active window, so that its shortcuts work.
void showActive(TfAboutZOV& window)
{
    window.show();
    window.activateWindow();
    // A failed wait returns from this helper only; the calling slot carries on and fails at its
    // next check.
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

} // namespace

class TestAboutBox : public QObject
{
    Q_OBJECT

private:
    // A member, so it exists for the life of the test object and therefore across every slot.
    ProgramModules m_modules;

private Q_SLOTS:
    void showsTheProgramInTheInterfaceLanguage()
    {
        AboutFixture fixture;
        const auto window = fixture.open();
        QCOMPARE(window->objectName(), QStringLiteral("fAboutZOV"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Zovanta - About"));
        const QStringList versionLines = window->slblVersionLizenz->text().split(u'\n');
        QCOMPARE(versionLines.size(), 3);
        QCOMPARE(versionLines[0], QStringLiteral("Version ") + programVersion());
        QVERIFY(versionLines[1].contains(QStringLiteral("GPL-3.0-or-later")));
        QCOMPARE(window->slblProgname->text(),
                 QStringLiteral("Zovanta\nTranslate language files with your web translator"));
        QCOMPARE(window->sgbName->title(), QStringLiteral("Program"));
        QCOMPARE(window->sgbThanks->title(), QStringLiteral("Developed with the following tools and components – thank you"));
        QCOMPARE(window->slvCompo->headerItem()->text(1), QStringLiteral("Web address"));
        QCOMPARE(window->slvCompo->headerItem()->text(2), QStringLiteral("FW/OS"));
        QCOMPARE(window->swlblTrans->text(), QStringLiteral("Who translated Zovanta?"));
        QCOMPARE(window->actAboutClose->text(), QStringLiteral("OK"));
        QVERIFY(window->sbbtnHistory->isHidden());
        QVERIFY(window->slblHint2->isHidden());
        QVERIFY(window->ievAbout2->isHidden());
        QVERIFY(window->spnTrans->isHidden());
        QCOMPARE(window->spnTrans->width(), 430);
    }

    // Each row runs textsReadableInBothSkins once with the named skin.
    void textsReadableInBothSkins_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::newRow("light") << SkinManager::kLightSkin;
        QTest::newRow("dark") << SkinManager::kDarkSkin;
    }

    // For four labels the contrast of the foreground role against the window colour must reach
    // 4.5; failures are collected with their ratio, so one run reports all of them. The skin goes
    // back to light before the comparison, because a failing QCOMPARE returns at once and would
    // otherwise leave the dark skin active for later slots.
    void textsReadableInBothSkins()
    {
        QFETCH(QString, skin);
        SkinManager skins;
        skins.setSkinName(skin);
        AboutFixture fixture;
        const auto window = fixture.open();
        QStringList hardToRead;
        for (const QLabel* label : {window->slblVersionLizenz, window->slblProgname, window->slblHint,
                                    static_cast<QLabel*>(window->swlblTrans)}) {
            const QPalette palette = label->palette();
            const double ratio = contrast(palette.color(label->foregroundRole()), palette.color(QPalette::Window));
            if (ratio < 4.5)
                hardToRead.append(label->objectName() + QStringLiteral(": %1").arg(ratio));
        }
        skins.setSkinName(SkinManager::kLightSkin);
        QCOMPARE(hardToRead, QStringList());
    }

    // The list must hold one row per aboutCredits() entry, in the same order, each with an https
    // address and the mark "   X" in the third column. Afterwards some known components must
    // appear among the names.
    void listsEveryCreditWithItsAddress()
    {
        AboutFixture fixture;
        const auto window = fixture.open();
        const QList<CreditRow> credits = aboutCredits();
        QCOMPARE(window->slvCompo->topLevelItemCount(), credits.size());
        QStringList names;
        for (int row = 0; row < credits.size(); ++row) {
            const QTreeWidgetItem* item = window->slvCompo->topLevelItem(row);
            QCOMPARE(item->text(0), credits[row].name);
            QVERIFY2(item->text(1).startsWith(QStringLiteral("https://")), qPrintable(item->text(1)));
            QCOMPARE(item->text(2), QStringLiteral("   X"));
            names.append(item->text(0));
        }
        const QString all = names.join(u'\n');
        // QT_VERSION_STR is joined to "Qt " at compile time, so the list must name the Qt version
        // the build used.
        for (const char* part : {"Qt " QT_VERSION_STR, "QScintilla", "Material Icons (Apache-2.0)", "ICU", "CMake"})
            QVERIFY2(all.contains(QLatin1String(part)), part);
    }

    // The panel text is split into lines: the first names the German original, the fourth (index
    // 3) must be the MsgAboutTrans1 message from the active language file, and each language name,
    // written in its own script as UTF-8, must occur somewhere in the text.
    void translatorsPanelNamesEveryInterfaceLanguage()
    {
        AboutFixture fixture;
        const auto window = fixture.open();
        const QStringList lines = window->smemTranslations->toPlainText().split(u'\n');
        QCOMPARE(lines.first(), QStringLiteral("Deutsch (Original)"));
        QCOMPARE(lines[3], GetLngMessage(QStringLiteral("MsgAboutTrans1"), fixture.state.sLangFile));
        const QString text = lines.join(u'\n');
        for (const char* language : {"English", "Français", "Español", "Português", "Русский", "Ελληνικά"})
            QVERIFY2(text.contains(QString::fromUtf8(language)), language);
    }

    // Escape works in two steps. While the translators' panel is open, the first press only hides
    // the panel and leaves the box up; the second press closes the box with the Rejected result.
    void escapeFirstHidesTheTranslatorsPanel()
    {
        AboutFixture fixture;
        const auto window = fixture.open();
        showActive(*window);
        QTest::mouseClick(window->swlblTrans, Qt::LeftButton);
        QVERIFY(window->spnTrans->isVisible());
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QVERIFY(!window->spnTrans->isVisible());
        QVERIFY(window->isVisible());
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QVERIFY(!window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Rejected));
    }

    // OK behaves like Escape: the first click hides the open panel, the second closes the box.
    void okFirstHidesTheTranslatorsPanel()
    {
        AboutFixture fixture;
        const auto window = fixture.open();
        showActive(*window);
        QTest::mouseClick(window->swlblTrans, Qt::LeftButton);
        QTest::mouseClick(window->sbbtnOK, Qt::LeftButton);
        QVERIFY(!window->spnTrans->isVisible());
        QVERIFY(window->isVisible());
        QTest::mouseClick(window->sbbtnOK, Qt::LeftButton);
        QVERIFY(!window->isVisible());
    }

    // Clicking the link toggles the panel; clicking slblESC hides it without closing the box.
    void linkAndCrossToggleThePanel()
    {
        AboutFixture fixture;
        const auto window = fixture.open();
        showActive(*window);
        QTest::mouseClick(window->swlblTrans, Qt::LeftButton);
        QVERIFY(window->spnTrans->isVisible());
        QTest::mouseClick(window->swlblTrans, Qt::LeftButton);
        QVERIFY(!window->spnTrans->isVisible());
        QTest::mouseClick(window->swlblTrans, Qt::LeftButton);
        QTest::mouseClick(window->slblESC, Qt::LeftButton);
        QVERIFY(!window->spnTrans->isVisible());
        QVERIFY(window->isVisible());
    }

    // All three clickable labels must show the pointing-hand cursor.
    void linksShowTheHandPointer()
    {
        AboutFixture fixture;
        const auto window = fixture.open();
        for (QWidget* link : {static_cast<QWidget*>(window->slblURL), static_cast<QWidget*>(window->swlblTrans),
                              static_cast<QWidget*>(window->slblESC)})
            QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    }

    // The single click first makes row 1 current; doubleClickWithoutAddressOpensNothing shows the
    // handler working from the current item. The shell must then have opened exactly the row's
    // column-1 address, nothing else.
    void doubleClickOpensTheRowsAddress()
    {
        AboutFixture fixture;
        RecordingShell shell;
        const auto window = fixture.open();
        showActive(*window);
        QTreeWidgetItem* row = window->slvCompo->topLevelItem(1);
        const QPoint centre = window->slvCompo->visualItemRect(row).center();
        QTest::mouseClick(window->slvCompo->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(window->slvCompo->viewport(), Qt::LeftButton, {}, centre);
        QCOMPARE(shell.opened, QList<QUrl>{QUrl(row->text(1))});
    }

    // Calls the handler directly on an added row whose address is empty; nothing may reach the
    // shell.
    void doubleClickWithoutAddressOpensNothing()
    {
        AboutFixture fixture;
        RecordingShell shell;
        const auto window = fixture.open();
        window->addCredit(QStringLiteral("Without address"), QString(), QString());
        // The added row is the last one, found at index topLevelItemCount() - 1.
        window->slvCompo->setCurrentItem(window->slvCompo->topLevelItem(window->slvCompo->topLevelItemCount() - 1));
        window->slvCompoDblClick();
        QVERIFY(shell.opened.isEmpty());
    }

    // The web site as the build sets it, or as the settings name it: the skins link opens the same.
    void makersAddressOpensOnClick_data()
    {
        QTest::addColumn<QString>("settingsSite");
        QTest::addColumn<QString>("shown");
        QTest::newRow("as built") << QString() << kMakerWebSite;
        QTest::newRow("from the settings") << "https://zovanta.example.org/tools" << "https://zovanta.example.org/tools";
    }

    // With no settings value, both the label and the opened URL are kMakerWebSite; a non-empty
    // sMakerUrl set before open() replaces both.
    void makersAddressOpensOnClick()
    {
        QFETCH(QString, settingsSite);
        QFETCH(QString, shown);
        AboutFixture fixture;
        // An empty column leaves the settings value as the state set it.
        if (!settingsSite.isEmpty())
            fixture.state.sMakerUrl = settingsSite;
        RecordingShell shell;
        const auto window = fixture.open();
        QCOMPARE(window->slblURL->text(), shown);
        showActive(*window);
        QTest::mouseClick(window->slblURL, Qt::LeftButton);
        QCOMPARE(shell.opened, QList<QUrl>{QUrl(shown)});
    }

    // Only the exact upper-case DE picks the German history; every other value, including
    // lower-case de and the empty string, falls back to the English document.
    void historyDocumentByLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("document");
        QTest::newRow("DE") << "DE" << "history_zovanta_de.pdf";
        QTest::newRow("EN") << "EN" << "history_zovanta_en.pdf";
        QTest::newRow("FR") << "FR" << "history_zovanta_en.pdf";
        QTest::newRow("lower-case de") << "de" << "history_zovanta_en.pdf";
        QTest::newRow("none") << "" << "history_zovanta_en.pdf";
    }

    void historyDocumentByLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, document);
        // historyDocumentPath is checked on its own against a fixed folder that ends in a
        // separator, and through the box, whose sHistory must lie in the fixture folder.
        QCOMPARE(historyDocumentPath(QStringLiteral("/opt/Zovanta/"), language), QStringLiteral("/opt/Zovanta/") + document);
        AboutFixture fixture(language);
        QCOMPARE(fixture.open()->sHistory, fixture.folder.path() + document);
    }

    // The shell is built with false, so the open fails. The box must then show exactly one error,
    // built by openFailedText for the file URL with the address marked as copied, and the
    // clipboard must hold the path with native separators.
    void historyThatCannotBeOpenedIsReported()
    {
        AboutFixture fixture;
        ScriptedMessageBoxes boxes;
        MemoryClipboard clipboard;
        RecordingShell shell(false);
        const auto window = fixture.open();
        window->sbbtnHistoryClick();
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].kind, MessageKind::Error);
        QCOMPARE(boxes.shown[0].text, openFailedText(QUrl::fromLocalFile(window->sHistory), AddressOnClipboard::Copied,
                                                     fixture.state.sLangFile));
        QCOMPARE(clipboard.content, QDir::toNativeSeparators(window->sHistory));
    }

    // sLang is cleared while sLangFile still names the English file. The widget texts keep their
    // design values, which are German with the underscore mnemonic, while messages looked up in
    // the file, such as the window title, still come out in English.
    void emptyLanguageSkipsTheLocalisation()
    {
        AboutFixture fixture;
        fixture.state.sLang.clear(); // the English file stays named
        const auto window = fixture.open();
        QCOMPARE(window->sgbName->title(), QStringLiteral("Programm"));
        QCOMPARE(window->sbbtnHistory->text(), QStringLiteral("_Komplette Programm-Historie anzeigen"));
        // The message texts still come from the named file.
        QCOMPARE(window->windowTitle(), QStringLiteral("Zovanta - About"));
    }

    // For the unknown language XX no language file exists: the title keeps only its prefix and
    // dash, the group title is empty, yet the credits list is complete and no message box is
    // shown.
    void missingLanguageFileLeavesEmptyTexts()
    {
        ScriptedMessageBoxes boxes;
        AboutFixture fixture(QStringLiteral("XX"));
        const auto window = fixture.open();
        QCOMPARE(window->windowTitle(), QStringLiteral("Zovanta - "));
        QCOMPARE(window->sgbThanks->title(), QString());
        QCOMPARE(window->slvCompo->topLevelItemCount(), aboutCredits().size());
        QVERIFY(boxes.shown.isEmpty());
    }

    // Names and marks are shown whole; an address too long for its column
    // is shortened in the middle and read whole in its tooltip; the columns
    // fill the list.
    void addressesReadableInFull()
    {
        AboutFixture fixture;
        const auto window = fixture.open();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTreeWidget& list = *window->slvCompo;
        QCOMPARE(list.textElideMode(), Qt::ElideMiddle);
        // The header's total length equals the viewport width, so the columns fill the list with
        // no gap and no sideways scrolling.
        QCOMPARE(list.header()->length(), list.viewport()->width());
        const QFontMetrics metrics(list.font());
        // A cell's text stands within the view's focus margins.
        const int kCellPadding = 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
        int shortened = 0;
        for (int row = 0; row < list.topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = list.topLevelItem(row);
            // Names (column 0) and marks (column 2) must fit whole; the address in column 1 may be
            // cut, but its tooltip always carries the full text.
            for (const int column : {0, 2})
                QVERIFY2(list.columnWidth(column) >= metrics.horizontalAdvance(item->text(column)) + kCellPadding,
                         qPrintable(item->text(column)));
            QCOMPARE(item->toolTip(1), item->text(1));
            // Counts the rows whose address is wider than column 1 can show.
            if (list.columnWidth(1) < metrics.horizontalAdvance(item->text(1)) + kCellPadding)
                ++shortened;
        }
        // The long addresses (QScintilla's, the icons') need the middle cut in the delivered width.
        QVERIFY(shortened > 0);
        // At least one address must be cut, yet column 1 stays wider than 150 pixels, so the
        // addresses are not squeezed to almost nothing.
        QVERIFY(list.columnWidth(1) > 150);
    }

    void copyrightComesFromTheLanguageFile_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("copyright");
        QTest::newRow("DE") << "DE" << "© 2026 Zovanta-Projekt";
        QTest::newRow("EN") << "EN" << "© 2026 the Zovanta project";
        QTest::newRow("FR") << "FR" << "© 2026 projet Zovanta";
    }

    void copyrightComesFromTheLanguageFile()
    {
        QFETCH(QString, language);
        QFETCH(QString, copyright);
        AboutFixture fixture(language);
        QCOMPARE(fixture.open()->slblVersionLizenz->text().split(u'\n').value(2), copyright);
    }

    // The credit lines keep their indent where they wrap, and the panel
    // shows a scroll bar only when its text is longer than the panel.
    void translatorsPanelKeepsItsIndentAndScrollsOnlyWhenNeeded()
    {
        AboutFixture fixture;
        const auto window = fixture.open();
        showActive(*window);
        QTest::mouseClick(window->swlblTrans, Qt::LeftButton);
        QTextEdit& panel = *window->smemTranslations;
        QTextDocument& text = *panel.document();
        // Block 6 must be an indented credit line and block 5 a language heading with no left
        // margin.
        const QTextBlock programLine = text.findBlockByNumber(6); // "    Program & quick start: ..."
        QVERIFY2(programLine.text().startsWith(QLatin1String("Program")), qPrintable(programLine.text()));
        QVERIFY(programLine.blockFormat().leftMargin() > 0);
        QCOMPARE(text.findBlockByNumber(5).blockFormat().leftMargin(), 0.0); // "English"
        // Every line of a wrapped credit starts at its indent.
        const QTextBlock machineLine = text.findBlockByNumber(9);
        // Waited for, because the line count is known only once the shown panel has laid out its
        // text at its width.
        QTRY_VERIFY(machineLine.layout()->lineCount() > 1);
        // The x of the first line is the indent; every wrapped line must start at that same x.
        const qreal indent = machineLine.layout()->lineAt(0).x();
        QVERIFY(indent > 0);
        for (int line = 1; line < machineLine.layout()->lineCount(); ++line)
            QCOMPARE(machineLine.layout()->lineAt(line).x(), indent);
        QCOMPARE(panel.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        // The vertical scroll bar is expected exactly when the document is taller than the
        // viewport.
        const bool textLonger = text.size().height() > panel.viewport()->height();
        QCOMPARE(panel.verticalScrollBar()->isVisible(), textLonger);
        QVERIFY(!panel.horizontalScrollBar()->isVisible());
    }

    // In the dark skin the picture stands on the dark window, not on a white square.
    void pictureStandsOnTheWindowColour_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::newRow("light") << SkinManager::kLightSkin;
        QTest::newRow("dark") << SkinManager::kDarkSkin;
    }

    // A round picture with transparent corners is saved, the box is shown, and the area of the
    // picture view is grabbed. ievAbout's geometry is relative to spnLeft, so shifting it by
    // spnLeft's position gives the rectangle in window coordinates. The pixel at (1, 1) lies in a
    // transparent corner and must match the panel's window colour within a contrast of 1.1; the
    // skin is reset to light before that check.
    void pictureStandsOnTheWindowColour()
    {
        QFETCH(QString, skin);
        SkinManager skins;
        skins.setSkinName(skin);
        AboutFixture fixture;
        // A round picture: its corners are transparent.
        QImage picture(64, 64, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        {
            QPainter painter(&picture);
            painter.setBrush(Qt::darkBlue);
            painter.drawEllipse(8, 8, 48, 48);
        }
        QVERIFY(picture.save(fixture.folder.path() + QStringLiteral("the_zov.png")));
        const auto window = fixture.open();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QImage shown = window->grab(window->ievAbout->geometry().translated(window->spnLeft->pos())).toImage();
        const QColor corner = shown.pixelColor(1, 1);
        const QColor background = window->spnLeft->palette().color(QPalette::Window);
        skins.setSkinName(SkinManager::kLightSkin);
        QVERIFY2(contrast(corner, background) < 1.1, qPrintable(corner.name() + QStringLiteral(" on ") + background.name()));
    }

    // The 64×64 picture from writePicture is shown at 105×105 device-independent pixels.
    void pictureShownWhenThere()
    {
        AboutFixture fixture;
        fixture.writePicture();
        const auto window = fixture.open();
        QVERIFY(!window->ievAbout->isHidden());
        QCOMPARE(window->ievAbout->pixmap().deviceIndependentSize().toSize(), QSize(105, 105));
    }

    void missingPictureHidesTheView_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file
        QTest::newRow("no file") << QByteArray();
        QTest::newRow("not a picture") << QByteArray("not a PNG");
    }

    // Both an absent file and bytes that are not an image leave the picture view hidden.
    void missingPictureHidesTheView()
    {
        QFETCH(QByteArray, content);
        AboutFixture fixture;
        if (!content.isEmpty())
            fixture.folder.writeFile(QStringLiteral("the_zov.png"), content);
        QVERIFY(fixture.open()->ievAbout->isHidden());
    }
};

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
