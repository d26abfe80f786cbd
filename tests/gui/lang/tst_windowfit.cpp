#include "LocalisedWindows.h"

#include "common/Contrast.h"
#include "common/MainWindowWithState.h"
#include "common/ProgramFolder.h"
#include "common/ScriptedMessageBoxes.h"
#include "core/lang/Messages.h"
#include "core/settings/IniFile.h"
#include "gui/main/ImageModule.h"
#include "gui/skins/SkinManager.h"
#include "gui/update/DownloadWindow.h"
#include "gui/widgets/RadioGroup.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

// Every window at its size in every interface language and both skins:
// nothing cut, the right frame, outlines that stand out.

namespace {

// The main window of a program folder whose settings choose the language and the skin.
class Program
{
public:
    Program(const QString& language, const QString& skin = SkinManager::kLightSkin)
    {
        IniFile settings(m_folder.settingsFile());
        settings.writeString(QStringLiteral("GENERAL"), QStringLiteral("Language"), language);
        settings.writeString(QStringLiteral("GENERAL"), QStringLiteral("SkinName"), skin);
        settings.save();
        mainWindow = std::make_unique<MainWindowWithState>(m_folder.path());
    }

    ~Program()
    {
        // The next test starts in the light skin.
        mainWindow->sSkinManager1->setSkinName(SkinManager::kLightSkin);
    }

    QWidget* open(const QString& window)
    {
        for (const LocalisedWindow& row : localisedWindows()) {
            if (row.name == window) {
                QWidget* opened = row.open(*mainWindow);
                opened->show();
                if (!QTest::qWaitForWindowExposed(opened))
                    return nullptr;
                return opened;
            }
        }
        return nullptr;
    }

    std::unique_ptr<TfMainZOV> mainWindow;

private:
    ProgramFolder m_folder;
};

// A text that a widget shows cut: its minimum size is more than it has,
// or it reaches past its parent. Labels that shorten their text themselves
// (ignored width), buttons that show an icon alone and what scrolls inside a
// list or a text pane are not asked about their size.
QString cutText(QWidget* widget)
{
    if (!widget->isVisible() || qobject_cast<QAbstractScrollArea*>(widget->parentWidget())
        || (widget->parentWidget() && qobject_cast<QAbstractScrollArea*>(widget->parentWidget()->parentWidget())))
        return QString();
    const QString name = widget->objectName() + QStringLiteral(" (") + QLatin1String(widget->metaObject()->className())
                         + QStringLiteral(")");
    if (widget->parentWidget() && !widget->parentWidget()->rect().contains(widget->geometry()))
        return name + QStringLiteral(" reaches past its parent");
    const auto* button = qobject_cast<QAbstractButton*>(widget);
    const auto* toolButton = qobject_cast<QToolButton*>(widget);
    const bool showsButtonText = button && !button->text().isEmpty()
                                 && !(toolButton && toolButton->toolButtonStyle() == Qt::ToolButtonIconOnly);
    const auto* box = qobject_cast<QGroupBox*>(widget);
    const bool hasText = qobject_cast<QLabel*>(widget) || showsButtonText || (box && !box->title().isEmpty());
    if (!hasText || widget->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
        return QString();
    const auto* label = qobject_cast<QLabel*>(widget);
    if (label && label->wordWrap()) {
        if (widget->height() < label->heightForWidth(widget->width()))
            return name + QStringLiteral(" is %1 high, its text needs %2")
                              .arg(widget->height())
                              .arg(label->heightForWidth(widget->width()));
        return QString();
    }
    const QSize need = widget->minimumSizeHint();
    if (widget->width() < need.width() || widget->height() < need.height())
        return name + QStringLiteral(" is %1x%2, needs %3x%4")
                          .arg(widget->width())
                          .arg(widget->height())
                          .arg(need.width())
                          .arg(need.height());
    return QString();
}

QStringList cutTexts(QWidget* window)
{
    QStringList cut;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const QString text = cutText(widget);
        if (!text.isEmpty())
            cut << text;
    }
    return cut;
}

const QStringList kFixedDialogs{QStringLiteral("fTranslate"), QStringLiteral("fOpt"), QStringLiteral("fAboutZOV"),
                                QStringLiteral("fDownload")};

} // namespace

class TestWindowFit : public QObject
{
    Q_OBJECT

private:
    TdmImg24Icons m_images;

private Q_SLOTS:
    void initTestCase()
    {
        setApplicationTitle(QStringLiteral("Zovanta"));
        dmImg24Icons = &m_images;
    }

    // Every text of every window shows whole in every language, on every
    // page of a window with pages.
    void nothingIsCut_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("language");
        for (const LocalisedWindow& row : localisedWindows()) {
            for (const QString& language : deliveredLanguages())
                QTest::addRow("%s %s", qPrintable(row.name), qPrintable(language)) << row.name << language;
        }
    }

    void nothingIsCut()
    {
        QFETCH(QString, window);
        QFETCH(QString, language);
        ScriptedMessageBoxes boxes;
        Program program(language);
        QWidget* opened = program.open(window);
        QVERIFY(opened);
        QStringList cut;
        const QList<QTabWidget*> pagedParts = opened->findChildren<QTabWidget*>();
        if (pagedParts.isEmpty()) {
            cut = cutTexts(opened);
        } else {
            for (QTabWidget* pages : pagedParts) {
                for (int page = 0; page < pages->count(); ++page) {
                    pages->setCurrentIndex(page);
                    cut << cutTexts(opened);
                }
            }
        }
        cut.removeDuplicates();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    // The dialogs whose size is fixed offer neither to minimise nor to
    // maximise; the compare window, which can be resized, offers both.
    void fixedDialogsOfferNoMinimiseOrMaximise_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("fixed");
        for (const QString& dialog : kFixedDialogs)
            QTest::newRow(qPrintable(dialog)) << dialog << true;
        QTest::newRow("fCompare") << "fCompare" << false;
    }

    void fixedDialogsOfferNoMinimiseOrMaximise()
    {
        QFETCH(QString, window);
        QFETCH(bool, fixed);
        ScriptedMessageBoxes boxes;
        Program program(QStringLiteral("DE"));
        QWidget* opened = program.open(window);
        QVERIFY(opened);
        const Qt::WindowFlags flags = opened->windowFlags();
        QCOMPARE(flags.testFlag(Qt::WindowMinimizeButtonHint), !fixed);
        QCOMPARE(flags.testFlag(Qt::WindowMaximizeButtonHint), !fixed);
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(opened->minimumSize() == opened->maximumSize(), fixed);
        if (fixed)
            QVERIFY(flags.testFlag(Qt::CustomizeWindowHint) && flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
    }

    // The update window's radio buttons show their rings, at 3:1 or more
    // against the window, in both skins, chosen or not.
    void updateRadioButtonsStandOut_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::newRow("light") << SkinManager::kLightSkin;
        QTest::newRow("dark") << SkinManager::kDarkSkin;
    }

    void updateRadioButtonsStandOut()
    {
        QFETCH(QString, skin);
        ScriptedMessageBoxes boxes;
        Program program(QStringLiteral("DE"), skin);
        auto* window = static_cast<TfDownload*>(program.open(QStringLiteral("fDownload")));
        QVERIFY(window);
        window->srgDL1->setVisible(true); // shown once a check finds a newer release
        const QList<QRadioButton*> buttons = window->srgDL1->findChildren<QRadioButton*>();
        QCOMPARE(buttons.size(), 2);
        QStringList faint;
        for (QRadioButton* button : buttons) {
            QStyleOptionButton option;
            option.initFrom(button);
            const QRect ring = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
            const QImage shot = button->grab().toImage();
            const QColor background = button->palette().color(QPalette::Window);
            double strongest = 0;
            for (int y = ring.top(); y <= ring.bottom(); ++y) {
                for (int x = ring.left(); x <= ring.right(); ++x)
                    strongest = std::max(strongest, contrast(shot.pixelColor(x, y), background));
            }
            if (strongest < 3.0)
                faint << button->text() + QStringLiteral(": %1").arg(strongest);
        }
        QCOMPARE(faint, QStringList());
    }
};

QTEST_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
