#include "common/MemoryClipboard.h"
#include "common/RecordingShell.h"
#include "common/ScriptedFileDialogs.h"
#include "gui/widgets/DirectoryEdit.h"
#include "gui/widgets/LoneAltKey.h"
#include "gui/widgets/RadioGroup.h"
#include "gui/widgets/ToggleSwitch.h"
#include "gui/widgets/WebLabel.h"
#include "gui/widgets/ListEscape.h"
#include "gui/widgets/WindowActions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

namespace {

// A dialog with a list and a command on Esc, as the program's dialogs have.
class WindowWithCancel : public QDialog
{
public:
    // The Esc action calls `cancelled`, and `closeListsAloneOnEscape` is set up after that action
    // exists.
    WindowWithCancel()
    {
        box = new QComboBox(this);
        box->addItems({QStringLiteral("DE"), QStringLiteral("EN")});
        cancel = createWindowAction(this, "actCancel", QStringLiteral("Cancel"), -1, QKeySequence(Qt::Key_Escape),
                                    &WindowWithCancel::cancelled);
        closeListsAloneOnEscape(this);
    }

    // The Esc test expects this to stay at 0.
    void cancelled() { ++cancels; }

    QComboBox* box = nullptr;
    QAction* cancel = nullptr;
    int cancels = 0;
};

} // namespace

class TestPlatformWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void radioGroupSelectsByPosition()
    {
        RadioGroup group;
        group.setItems({QStringLiteral("Outlook"), QStringLiteral("MAPI")});
        QCOMPARE(group.items(), QStringList({QStringLiteral("Outlook"), QStringLiteral("MAPI")}));
        // Nothing is selected at first.
        QCOMPARE(group.itemIndex(), -1);
        QSignalSpy changed(&group, &RadioGroup::itemIndexChanged);
        group.setItemIndex(1);
        QCOMPARE(group.itemIndex(), 1);
        QCOMPARE(changed.count(), 1);
        // There are only two items, so index 2 leaves no selection instead of keeping 1.
        group.setItemIndex(2);
        QCOMPARE(group.itemIndex(), -1);
        group.setItemIndex(0);
        // New items clear even a valid selection.
        group.setItems({QStringLiteral("A")});
        QCOMPARE(group.itemIndex(), -1);
        QCOMPARE(group.items(), QStringList({QStringLiteral("A")}));
    }

    void webLabelOpensItsAddress_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QString>("opened");
        QTest::newRow("web address") << "https://zovanta.example/lang" << Qt::LeftButton
                                     << "https://zovanta.example/lang";
        QTest::newRow("host name only") << "www.zovanta.example" << Qt::LeftButton << "http://www.zovanta.example";
        QTest::newRow("mail address") << "mailto:support@zovanta.example" << Qt::LeftButton
                                      << "mailto:support@zovanta.example";
        // A blank address and a right click open nothing.
        QTest::newRow("no address") << "  " << Qt::LeftButton << "";
        QTest::newRow("right button") << "https://zovanta.example/" << Qt::RightButton << "";
    }

    void webLabelOpensItsAddress()
    {
        QFETCH(QString, url);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QString, opened);
        RecordingShell shell;
        WebLabel label;
        label.setText(QStringLiteral("Zovanta"));
        label.setUrl(url);
        // Gives the label a size, since the click lands at the widget's centre.
        label.resize(100, 20);
        QTest::mouseClick(&label, button);
        // Checks both ways: something opened exactly when the row expects it.
        QCOMPARE(shell.opened.isEmpty(), opened.isEmpty());
        if (!opened.isEmpty())
            QCOMPARE(shell.opened.first(), QUrl(opened));
    }

    // A link takes the focus by Tab and opens with Enter or Space, as a click does.
    void webLabelOpensFromTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("clicks");
        QTest::newRow("Enter") << int(Qt::Key_Return) << 1;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << 1;
        QTest::newRow("Space") << int(Qt::Key_Space) << 1;
        QTest::newRow("a letter") << int(Qt::Key_A) << 0;
    }

    void webLabelOpensFromTheKeyboard()
    {
        QFETCH(int, key);
        QFETCH(int, clicks);
        RecordingShell shell;
        WebLabel label;
        label.setText(QStringLiteral("Zovanta"));
        label.setUrl(QStringLiteral("https://www.zovanta.example"));
        QVERIFY(label.focusPolicy() & Qt::TabFocus);
        QSignalSpy clicked(&label, &ClickLabel::clicked);
        // Keypad Enter is sent with the keypad modifier, as a keyboard sends it.
        QTest::keyClick(&label, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(clicked.count(), clicks);
        // Each key that clicks also opens the address once.
        QCOMPARE(shell.opened.size(), clicks);
    }

    // Alt pressed and let go alone in the watched window is told; Alt held
    // for a shortcut, Alt in another window or with a mouse click is not.
    void loneAltKeyIsTold_data()
    {
        QTest::addColumn<QString>("between"); // what happens while Alt is down
        QTest::addColumn<bool>("inWatchedWindow");
        QTest::addColumn<int>("told");
        QTest::newRow("alone") << "" << true << 1;
        QTest::newRow("with a letter") << "key" << true << 0;
        QTest::newRow("with a click") << "click" << true << 0;
        QTest::newRow("in another window") << "" << false << 0;
    }

    void loneAltKeyIsTold()
    {
        QFETCH(QString, between);
        QFETCH(bool, inWatchedWindow);
        QFETCH(int, told);
        QWidget watched;
        QWidget other;
        // Watches only `watched`; the other window is there to prove Alt elsewhere is ignored.
        LoneAltKey alt(&watched);
        QSignalSpy pressed(&alt, &LoneAltKey::pressed);
        QWidget& target = inWatchedWindow ? watched : other;
        target.show();
        QApplication::setActiveWindow(&target);
        QVERIFY(QTest::qWaitForWindowActive(&target));
        // The press carries the Alt modifier, as the platform sends it.
        QTest::keyPress(&target, Qt::Key_Alt, Qt::AltModifier);
        if (between == QLatin1String("key"))
            QTest::keyClick(&target, Qt::Key_F, Qt::AltModifier);
        else if (between == QLatin1String("click"))
            QTest::mouseClick(&target, Qt::LeftButton, Qt::AltModifier);
        // Only this release can report Alt, and only when nothing came between press and release.
        QTest::keyRelease(&target, Qt::Key_Alt);
        QCOMPARE(pressed.count(), told);
    }

    // Esc in a popped-up list closes the list alone, not the window with its
    // Esc command. The key comes as the platform sends it, to the list's window.
    void escapeInAPoppedUpListClosesTheListOnly()
    {
        WindowWithCancel window;
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The box has the focus before its list opens, as when a user opens it.
        window.box->setFocus();
        window.box->showPopup();
        QTRY_VERIFY(QApplication::activePopupWidget());
        // Sent to the list's platform window and not to the widget, so it takes the same way a
        // real key does.
        QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(window.cancels, 0);
        QVERIFY(window.isVisible());
        // Esc must not pick an item in the list either.
        QCOMPARE(window.box->currentText(), QStringLiteral("DE"));
    }

    void directoryEditAsksForAFolder()
    {
        ScriptedFileDialogs dialogs;
        DirectoryEdit edit;
        edit.setText(QStringLiteral("/start"));
        edit.setDialogText(QStringLiteral("Ordner wählen"));
        dialogs.setNextAnswer(QStringLiteral("/chosen/folder"));
        QCOMPARE(edit.actions().size(), 1); // the browse button
        edit.actions().first()->trigger();
        // The chosen path comes back with the platform's separators.
        QCOMPARE(edit.text(), QDir::toNativeSeparators(QStringLiteral("/chosen/folder")));

        edit.browse(); // cancelled: the text stays
        QCOMPARE(edit.text(), QDir::toNativeSeparators(QStringLiteral("/chosen/folder")));
        // Both runs are recorded, and the first one started from the text present before anything
        // was chosen.
        QCOMPARE(dialogs.shown.size(), 2);
        QCOMPARE(dialogs.shown.first().mode, FileDialogSpec::Mode::Folder);
        QCOMPARE(dialogs.shown.first().title, QStringLiteral("Ordner wählen"));
        QCOMPARE(dialogs.shown.first().startPath, QStringLiteral("/start"));
    }

    void fileDialogSpecHandsItsDescriptionToTheRunner()
    {
        ScriptedFileDialogs dialogs;
        FileDialogSpec dialog(FileDialogSpec::Mode::SaveFile);
        dialog.setTitle(QStringLiteral("Zieldatei"));
        dialog.setFilter(QStringLiteral("Language files (*.lng);;All files (*)"));
        dialogs.setNextAnswer(QStringLiteral("/out/app_EN.lng"));
        // `run` returns the scripted answer, and the runner records the mode and filter given.
        QCOMPARE(dialog.run(nullptr, QStringLiteral("/out")), QStringLiteral("/out/app_EN.lng"));
        QCOMPARE(dialogs.shown.first().mode, FileDialogSpec::Mode::SaveFile);
        QCOMPARE(dialogs.shown.first().filter, QStringLiteral("Language files (*.lng);;All files (*)"));
    }

    void toggleSwitchNamesItsState()
    {
        ToggleSwitch toggle;
        // With no caption the switch shows only its state word.
        QCOMPARE(toggle.text(), QStringLiteral("Off"));
        toggle.setCaption(QStringLiteral("Autosave"));
        toggle.setChecked(true);
        // With a caption the text is the caption, a colon and the state word.
        QCOMPARE(toggle.text(), QStringLiteral("Autosave: On"));
        toggle.setOnText(QStringLiteral("An"));
        QCOMPARE(toggle.text(), QStringLiteral("Autosave: An"));
    }

    // Text copied in another program reaches the watchers; while a clipboard
    // stands in for the system's, only its own changes do.
    void clipboardWatchReportsChanges()
    {
        QSignalSpy changes(&ClipboardWatch::instance(), &ClipboardWatch::changed);
        QGuiApplication::clipboard()->setText(QStringLiteral("copied elsewhere"));
        // The change from the system clipboard reaches the watch only once events are processed.
        QCoreApplication::processEvents();
        QCOMPARE(changes.size(), 1);
        QCOMPARE(appClipboard().text(), QStringLiteral("copied elsewhere"));
        {
            // Only inside this scope does the memory clipboard stand in for the system's.
            MemoryClipboard memory;
            QGuiApplication::clipboard()->setText(QStringLiteral("system"));
            QCoreApplication::processEvents();
            QCOMPARE(changes.size(), 1);
            memory.copyFromElsewhere(QStringLiteral("in memory"));
            QCOMPARE(changes.size(), 2);
        }
    }
};

// Needs a full application for the widgets, windows and clipboard.
QTEST_MAIN(TestPlatformWidgets)
#include "tst_platformwidgets.moc"
