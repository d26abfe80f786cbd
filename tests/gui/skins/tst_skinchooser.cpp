/*
 * Tests the skin chooser dialog TfSkinSelect together with SkinManager: each test builds its own
 * manager, opens a chooser on it and checks what the list, preview and actions show and what
 * reaches the manager. SkinFolder supplies a temporary folder with two stylesheet skins beside a
 * file that is no skin, and listed reads the list rows back in order. Changes reach the manager
 * through OK, Enter in the list or SkinManager::select, and a QSignalSpy on skinChanged counts how
 * often every widget was restyled. Most tests that change the skin or switch end by setting the
 * light skin or the switch again, so that the application-wide look they changed does not carry
 * into later tests.
 */
#include "common/ProgramFolder.h"
#include "common/ProgramModules.h"
#include "common/ScriptedFileDialogs.h"
#include "common/ScriptedMessageBoxes.h"
#include "gui/skins/SkinChooser.h"
#include "gui/skins/SkinManager.h"
#include "gui/skins/SkinSelection.h"
#include "gui/widgets/DirectoryEdit.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// A skin folder with two skins and a file that is no skin.
class SkinFolder
{
public:
    // Ocean is written before Amber, yet the list shows Amber first, so the test data expects the
    // folder's skins sorted; readme.txt is no .qss file and must never be listed.
    SkinFolder()
    {
        write(QStringLiteral("Ocean.qss"), "QWidget { background: #003355; }");
        write(QStringLiteral("Amber.qss"), "QPushButton { color: #ffbf00; }");
        write(QStringLiteral("readme.txt"), "not a skin");
    }

    QString path() const { return m_dir.path(); }

private:
    // QVERIFY in a void helper only returns from write on failure, marking the running test
    // failed; the constructor still goes on to the next file.
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Removed with its files when the SkinFolder goes out of scope, so every test gets a folder of
    // its own.
    QTemporaryDir m_dir;
};

// Reads the rows of slbSkins from top to bottom; a list without rows gives an empty QStringList.
QStringList listed(const TfSkinSelect& chooser)
{
    QStringList names;
    for (int row = 0; row < chooser.slbSkins->count(); ++row)
        names.append(chooser.slbSkins->item(row)->text());
    return names;
}

} // namespace

class TestSkinChooser : public QObject
{
    Q_OBJECT

private:
    ProgramModules m_modules;

private Q_SLOTS:
    // Without a folder only the two built-in skins are listed; with the folder they come first,
    // followed by Amber and Ocean in name order.
    void listsTheBuiltInSkinsThenThoseOfTheFolder_data()
    {
        QTest::addColumn<bool>("withFolder");
        QTest::addColumn<QStringList>("skins");
        QTest::newRow("no folder") << false << QStringList{SkinManager::kLightSkin, SkinManager::kDarkSkin};
        QTest::newRow("skin folder") << true
                                     << QStringList{SkinManager::kLightSkin, SkinManager::kDarkSkin,
                                                    QStringLiteral("Amber"), QStringLiteral("Ocean")};
    }

    void listsTheBuiltInSkinsThenThoseOfTheFolder()
    {
        QFETCH(bool, withFolder);
        QFETCH(QStringList, skins);
        SkinFolder folder;
        SkinManager manager;
        // An empty QString means no skin folder, which gives the two-row case of the data.
        manager.setSkinDirectory(withFolder ? folder.path() : QString());
        manager.setSkinName(SkinManager::kDarkSkin);
        TfSkinSelect chooser(manager, QString());
        QCOMPARE(listed(chooser), skins);
        // The chooser starts on the manager's current skin, folder and version text rather than on
        // the first row.
        QCOMPARE(chooser.selectedSkin(), SkinManager::kDarkSkin);
        QCOMPARE(chooser.skinDirectory(), manager.skinDirectory());
        QCOMPARE(chooser.slblSkinVersion2->text(), manager.versionText());
    }

    void okAppliesSkinAndFolderAtOnce()
    {
        SkinFolder folder;
        SkinManager manager;
        TfSkinSelect chooser(manager, QString());
        // Setting the folder edit's text refills the list at once: the 2 built-ins plus the 2
        // skins of the folder make 4 rows.
        chooser.sdedtSkinDir->setText(folder.path());
        QCOMPARE(listed(chooser).size(), 4);
        // The selected skin stays selected when the list is refilled.
        QCOMPARE(chooser.selectedSkin(), SkinManager::kLightSkin);
        chooser.selectSkinNamed(QStringLiteral("Ocean"));

        // Spied only after the chooser has been edited, so the count covers OK alone: skin and
        // folder together must give one restyling, not two.
        QSignalSpy changes(&manager, &SkinManager::skinChanged);
        chooser.actSkinOK->trigger();
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(manager.skinName(), QStringLiteral("Ocean"));
        QCOMPARE(manager.skinDirectory(), folder.path());
        QVERIFY(manager.active());
        // This colour appears only in Ocean.qss, so finding it shows that the folder's stylesheet
        // was applied to the whole application.
        QVERIFY(qApp->styleSheet().contains(QLatin1String("#003355")));
        manager.setSkinName(SkinManager::kLightSkin);
    }

    // Enter in the list takes the skin picked with the arrow keys.
    void enterTakesTheSkinPickedWithTheArrows()
    {
        SkinManager manager;
        TfSkinSelect chooser(manager, QString());
        // The window must be shown and active, or the key clicks do not reach the focused list.
        chooser.show();
        QApplication::setActiveWindow(&chooser);
        QVERIFY(QTest::qWaitForWindowActive(&chooser));
        chooser.slbSkins->setFocus();
        // From the first row, the light skin, Down moves to the second, the dark skin; Return then
        // accepts the dialog with that row.
        QTest::keyClick(chooser.slbSkins, Qt::Key_Down);
        QTest::keyClick(chooser.slbSkins, Qt::Key_Return);
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(manager.skinName(), SkinManager::kDarkSkin);
        manager.setSkinName(SkinManager::kLightSkin);
    }

    void selectAppliesSkinFolderAndSwitchAtOnce_data()
    {
        QTest::addColumn<bool>("active");
        QTest::newRow("skins on") << true;
        QTest::newRow("skins off") << false;
    }

    void selectAppliesSkinFolderAndSwitchAtOnce()
    {
        QFETCH(bool, active);
        SkinFolder folder;
        SkinManager manager;
        QSignalSpy changes(&manager, &SkinManager::skinChanged);
        // All three settings are passed in one call; the stylesheet holds Ocean's colour only when
        // the switch is on.
        manager.select(QStringLiteral("Ocean"), folder.path(), active);
        // One restyling of every widget, not one per setting.
        QCOMPARE(changes.size(), 1);
        QCOMPARE(manager.skinName(), QStringLiteral("Ocean"));
        QCOMPARE(manager.skinDirectory(), folder.path());
        QCOMPARE(manager.active(), active);
        QCOMPARE(qApp->styleSheet().contains(QLatin1String("#003355")), active);
        // Called without the switch, as the other tests restore their state.
        manager.select(SkinManager::kLightSkin, QString());
    }

    void cancelChangesNothing()
    {
        SkinFolder folder;
        SkinManager manager;
        // Skins start switched off so the test can see that Cancel does not switch them on again.
        manager.setActive(false);
        TfSkinSelect chooser(manager, QString());
        chooser.sdedtSkinDir->setText(folder.path());
        chooser.selectSkinNamed(QStringLiteral("Amber"));
        QSignalSpy changes(&manager, &SkinManager::skinChanged);
        chooser.actSkinCancel->trigger();
        QCOMPARE(chooser.result(), int(QDialog::Rejected));
        // Neither the skin, the folder edited in the dialog nor the switch reaches the manager.
        QCOMPARE(changes.size(), 0);
        QCOMPARE(manager.skinName(), SkinManager::kLightSkin);
        QCOMPARE(manager.skinDirectory(), QString());
        QVERIFY(!manager.active());
        manager.setActive(true);
    }

    void okNeedsASelectedSkin()
    {
        SkinFolder folder;
        SkinManager manager;
        manager.setSkinDirectory(folder.path());
        manager.setSkinName(QStringLiteral("Ocean"));
        TfSkinSelect chooser(manager, QString());
        QCOMPARE(chooser.selectedSkin(), QStringLiteral("Ocean"));
        // A folder without that skin leaves nothing selected.
        chooser.sdedtSkinDir->setText(QString());
        QCOMPARE(chooser.selectedSkin(), QString());
        QVERIFY(!chooser.actSkinOK->isEnabled());
        // Called directly, past the disabled action, it still neither accepts nor changes the
        // manager's folder.
        chooser.actSkinOKExecute();
        QCOMPARE(chooser.result(), int(QDialog::Rejected));
        QCOMPARE(manager.skinDirectory(), folder.path());
        manager.setSkinName(SkinManager::kLightSkin);
    }

    void previewDrawsTheSelectedSkinOnly()
    {
        SkinManager manager;
        manager.setSkinName(SkinManager::kLightSkin);
        const QColor lightWindow = qApp->palette().color(QPalette::Window);
        TfSkinSelect chooser(manager, QString());
        QCOMPARE(chooser.spnPreview->palette().color(QPalette::Window), lightWindow);
        chooser.selectSkinNamed(SkinManager::kDarkSkin);
        // lookOf computes a skin's look without applying it, giving the palette the preview must
        // show.
        const QColor darkWindow = SkinManager::lookOf(SkinManager::kDarkSkin, QString()).palette.color(QPalette::Window);
        // Guards the test: were both palettes equal, the comparisons below would prove nothing.
        QVERIFY(darkWindow != lightWindow);
        QCOMPARE(chooser.spnPreview->palette().color(QPalette::Window), darkWindow);
        QCOMPARE(chooser.sbtnSample->palette().color(QPalette::Window), darkWindow);
        // Only the preview panel and its sample button take the selected skin; the dialog and the
        // application keep the light palette.
        QCOMPARE(qApp->palette().color(QPalette::Window), lightWindow);
        QCOMPARE(chooser.palette().color(QPalette::Window), lightWindow);
    }

    void aClickedSkinIsSelectedAndPreviewed()
    {
        SkinManager manager;
        TfSkinSelect chooser(manager, QString());
        chooser.show();
        // The window must be exposed for visualItemRect to give the row's real place in the
        // viewport.
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        const QRect row = chooser.slbSkins->visualItemRect(chooser.slbSkins->item(1));
        // Row 1 is the second row, the dark skin, clicked at its centre.
        QTest::mouseClick(chooser.slbSkins->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(chooser.selectedSkin(), SkinManager::kDarkSkin);
        QVERIFY(chooser.actSkinOK->isEnabled());
        QCOMPARE(chooser.spnPreview->palette().color(QPalette::Window),
                 SkinManager::lookOf(SkinManager::kDarkSkin, QString()).palette.color(QPalette::Window));
    }

    void folderIsChosenInAFolderDialog()
    {
        SkinFolder folder;
        SkinManager manager;
        // Records each file dialog request and returns the scripted answer instead of showing a
        // dialog.
        ScriptedFileDialogs dialogs;
        TfSkinSelect chooser(manager, resourcePath(QStringLiteral("Lang/the_zov_EN.lng")));
        dialogs.setNextAnswer(folder.path());
        chooser.sdedtSkinDir->browse();
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.first().mode, FileDialogSpec::Mode::Folder);
        // The title comes from the English language file passed to the chooser.
        QCOMPARE(dialogs.shown.first().title, QStringLiteral("Choose the skin folder"));
        QVERIFY(listed(chooser).contains(QStringLiteral("Ocean")));
    }

    void localisedFromTheLanguageFile()
    {
        SkinManager manager;
        TfSkinSelect chooser(manager, resourcePath(QStringLiteral("Lang/the_zov_EN.lng")));
        QCOMPARE(chooser.windowTitle(), QStringLiteral("Choose a skin"));
        QCOMPARE(chooser.sgbPreview->title(), QStringLiteral("Preview"));
        QCOMPARE(chooser.actSkinCancel->text(), QStringLiteral("Cancel"));
        // The skins are not replaced by the language file.
        QCOMPARE(listed(chooser).size(), 2);
        QCOMPARE(chooser.slblSkinVersion2->text(), manager.versionText());
    }

    void selectSkinRunsTheChooserModally()
    {
        SkinManager manager;
        bool seen = false;
        // A zero-delay timer fires inside the modal dialog's own event loop, once the chooser is
        // the active modal widget.
        QTimer::singleShot(0, [&seen] {
            auto* chooser = qobject_cast<TfSkinSelect*>(QApplication::activeModalWidget());
            QVERIFY(chooser);
            seen = true;
            chooser->selectSkinNamed(SkinManager::kDarkSkin);
            chooser->actSkinOK->trigger();
        });
        // selectSkin returns true when the dialog is accepted with OK.
        QVERIFY(selectSkin(manager, QString(), nullptr));
        QVERIFY(seen);
        QCOMPARE(manager.skinName(), SkinManager::kDarkSkin);

        // Escape rejects the dialog, so selectSkin returns false and the dark skin chosen before
        // stays.
        QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
        QVERIFY(!selectSkin(manager, QString(), nullptr));
        QCOMPARE(manager.skinName(), SkinManager::kDarkSkin);
        manager.setSkinName(SkinManager::kLightSkin);
    }
};

QTEST_MAIN(TestSkinChooser)
#include "tst_skinchooser.moc"
