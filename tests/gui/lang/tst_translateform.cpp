/*
 * Tests how a window's components get their texts from a language file. TestWindow builds a fixed
 * set of components with placeholder texts, and languageFile writes test sections in the stored
 * format. TranslateForm or localiseForm is then run on the window, and small lambdas read the
 * affected texts back into one '|'-joined string that is compared with the row's expectation.
 * Further tests cover how list selections are kept, unknown and mismatched Kind values, invalid
 * parameters, byte-order marks, missing-key reports, repainting and the order in which components
 * are visited. ScriptedMessageBoxes captures message boxes so reports can be checked without user
 * input.
 */
#include "common/ProgramFolder.h"
#include "common/ScriptedMessageBoxes.h"
#include "core/lang/Messages.h"
#include "gui/lang/TranslateForm.h"
#include "gui/widgets/BoundLabel.h"
#include "gui/widgets/DirectoryEdit.h"
#include "gui/widgets/FileDialogSpec.h"
#include "gui/widgets/Panel.h"
#include "gui/widgets/RadioGroup.h"
#include "gui/widgets/ToggleSwitch.h"
#include "gui/widgets/WebLabel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStringEncoder>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

// A window with one component of each Kind our windows use, all with design
// placeholder texts, in this creation order.
class TestWindow : public QWidget
{
public:
    // Every design text starts with an underscore, so a probe can tell a text that was left alone
    // from one taken from the language file.
    TestWindow()
    {
        setObjectName(QStringLiteral("fTest"));
        setWindowTitle(QStringLiteral("_Testfenster"));
        setToolTip(QStringLiteral("_Fensterhinweis"));
        auto* layout = new QVBoxLayout(this);

        slblInfo = named(new QLabel(QStringLiteral("_Info"), this), "slblInfo", layout);
        slblInfo->setToolTip(QStringLiteral("_Tipp"));
        sedtName = named(new QLineEdit(QStringLiteral("_Name"), this), "sedtName", layout);
        // The bound label gets no object name, so it never shows up among the named components the
        // visit-order test lists.
        bindLabel(sedtName, layout);
        spnInfo = named(new Panel(this), "spnInfo", layout);
        spnInfo->setCaption(QStringLiteral("_Tafel"));
        sbtnPlain = named(new QPushButton(QStringLiteral("_Knopf"), this), "sbtnPlain", layout);
        sckbOption = named(new QCheckBox(QStringLiteral("_Option"), this), "sckbOption", layout);
        sgbGroup = named(new QGroupBox(QStringLiteral("_Gruppe"), this), "sgbGroup", layout);
        srgChoice = named(new RadioGroup(this), "srgChoice", layout);
        srgChoice->setTitle(QStringLiteral("_Wahl"));
        srgChoice->setItems({QStringLiteral("_A"), QStringLiteral("_B")});

        actRun = new QAction(QStringLiteral("_Start"), this);
        actRun->setObjectName(QStringLiteral("actRun"));
        sbbtnRun = named(new QToolButton(this), "sbbtnRun", layout);
        sbbtnRun->setDefaultAction(actRun);
        pmMenu = new QMenu(this);
        pmMenu->setObjectName(QStringLiteral("pmMenu"));
        miItem = pmMenu->addAction(QStringLiteral("_Eintrag"));
        miItem->setObjectName(QStringLiteral("miItem"));

        smemNotes = named(new QPlainTextEdit(QStringLiteral("_Notiz"), this), "smemNotes", layout);
        bindLabel(smemNotes, layout);
        scbList = named(new QComboBox(this), "scbList", layout);
        scbList->addItems({QStringLiteral("_Eins"), QStringLiteral("_Zwei")});
        // The second entry is preselected so the "14 combo box" row can show that an existing
        // selection survives an ItemIndex key.
        scbList->setCurrentIndex(1);
        bindLabel(scbList, layout);

        spcPages = named(new QTabWidget(this), "spcPages", layout);
        // Created without a parent; addTab reparents it into the tab widget, and it is still
        // expected right after spcPages in the component order.
        tsFirst = new QWidget;
        tsFirst->setObjectName(QStringLiteral("tsFirst"));
        spcPages->addTab(tsFirst, QStringLiteral("_Seite"));

        slvItems = named(new QTreeWidget(this), "slvItems", layout);
        slvItems->setHeaderLabels({QStringLiteral("_Spalte1"), QStringLiteral("_Spalte2")});
        slvItems->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("_Zeile")}));
        bindLabel(slvItems, layout);
        sspnedtCount = named(new QSpinBox(this), "sspnedtCount", layout);
        bindLabel(sspnedtCount, layout);

        // Not a widget and not in the layout, yet it is named and expected among the window's
        // components.
        sOpenDialog1 = new FileDialogSpec(FileDialogSpec::Mode::OpenFile, this);
        sOpenDialog1->setObjectName(QStringLiteral("sOpenDialog1"));
        sOpenDialog1->setTitle(QStringLiteral("_Öffnen"));

        swlblHome = named(new WebLabel(this), "swlblHome", layout);
        swlblHome->setText(QStringLiteral("_Webseite"));
        swlblHome->setUrl(QStringLiteral("https://design.example/"));
        // One row and three columns, so header rows can supply fewer or more headers than there
        // are columns.
        asgGrid = named(new QTableWidget(1, 3, this), "asgGrid", layout);
        asgGrid->setHorizontalHeaderLabels({QStringLiteral("_A"), QStringLiteral("_B"), QStringLiteral("_C")});
    }

    QLabel* slblInfo;
    QLineEdit* sedtName;
    Panel* spnInfo;
    QPushButton* sbtnPlain;
    QCheckBox* sckbOption;
    QGroupBox* sgbGroup;
    RadioGroup* srgChoice;
    QAction* actRun;
    QToolButton* sbbtnRun;
    QMenu* pmMenu;
    QAction* miItem;
    QPlainTextEdit* smemNotes;
    QComboBox* scbList;
    QTabWidget* spcPages;
    QWidget* tsFirst;
    QTreeWidget* slvItems;
    QSpinBox* sspnedtCount;
    FileDialogSpec* sOpenDialog1;
    WebLabel* swlblHome;
    QTableWidget* asgGrid;

    // Dereferences the bound label directly, so it may only be used on controls that bindLabel has
    // given a label.
    QString boundText(const QWidget* control) const { return boundLabel(control)->text(); }

    // Reads each horizontal header through the view's model, so it works for tree and table
    // widgets alike, e.g. "Name|_Spalte2".
    QString headers(const QAbstractItemView* view) const
    {
        QStringList texts;
        for (int column = 0; column < view->model()->columnCount(); ++column)
            texts.append(view->model()->headerData(column, Qt::Horizontal).toString());
        return texts.join(u'|');
    }

private:
    // Names the widget and adds it to the layout, then returns it with its own type so the
    // constructor can store it in a typed member.
    template <class T>
    T* named(T* widget, const char* name, QVBoxLayout* layout)
    {
        widget->setObjectName(QLatin1String(name));
        layout->addWidget(widget);
        return widget;
    }

    void bindLabel(QWidget* control, QVBoxLayout* layout)
    {
        // A fresh label per control, carrying its own placeholder text so a BoundLabel key's
        // effect can be seen.
        auto* label = new QLabel(QStringLiteral("_Beschriftung"), this);
        layout->addWidget(label);
        setBoundLabel(control, label);
    }
};

using Probe = std::function<QString(TestWindow&)>;

// Joins the given texts with '|' into the single string a probe compares.
QString joined(std::initializer_list<QString> parts)
{
    return QStringList(parts).join(u'|');
}

// Encodes a combo box as its items and its current index, e.g. "Rot,Grün,Blau@1", or "@-1" at the
// end when nothing is selected.
QString comboState(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items.join(u',') + u'@' + QString::number(box->currentIndex());
}

// The same "items@index" form for a RadioGroup, so one expected string can check both controls.
QString radioState(const RadioGroup* group)
{
    return group->items().join(u',') + u'@' + QString::number(group->itemIndex());
}

// Notes the cursor shown while each box is up.
class CursorAtBoxes : public ScriptedMessageBoxes
{
public:
    // Records the override cursor at the moment a box is shown, or the arrow when none is set,
    // before letting the scripted answer go through.
    int present(const MessageBoxRequest& request) override
    {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        shapes.append(cursor ? cursor->shape() : Qt::ArrowCursor);
        return ScriptedMessageBoxes::present(request);
    }

    QList<Qt::CursorShape> shapes;
};

// The texts a label showed at each of its paints.
class PaintedTexts : public QObject
{
public:
    QStringList texts;

protected:
    // Records the label's text at each paint and still passes the event on; the cast assumes the
    // filter is installed only on QLabels.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            texts.append(static_cast<QLabel*>(watched)->text());
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Lets QTest data columns hold std::function probes.
Q_DECLARE_METATYPE(Probe)

class TestTranslateForm : public QObject
{
    Q_OBJECT

private:
    // Provides the folder the tests write language files into, and resolves a language code to
    // that file's path.
    ProgramFolder m_folder{false};

    // Writes the sections as a language file the way ours are stored:
    // UTF-8 with a byte-order mark and CR LF line ends.
    QString languageFile(const QString& sections)
    {
        // Each file starts with a [MESSAGES] section, so the test's own sections always follow a
        // section that belongs to no window.
        QString text = QStringLiteral("[MESSAGES]\nMsgLiz=Lizenz:\n") + sections;
        // The row data use plain \n; every line end, including the ones inside sections, becomes
        // CR LF before writing.
        text.replace(u'\n', QStringLiteral("\r\n"));
        m_folder.writeFile(QStringLiteral("Lang/the_zov_XX.lng"), QByteArray("\xEF\xBB\xBF") + text.toUtf8());
        return m_folder.languageFile(QStringLiteral("XX"));
    }

    void addEdgeCaseRows();
    void addKindRows();

private Q_SLOTS:
    // Runs before each test function so every test sees the same application title.
    void init() { setApplicationTitle(QStringLiteral("Zovanta")); }

    void localisesEachKind_data()
    {
        QTest::addColumn<QString>("sections");
        QTest::addColumn<Probe>("probe");
        QTest::addColumn<QString>("expected");
        addEdgeCaseRows();
        addKindRows();
    }

    // Besides the probe, a row passes only when localisation reports no error text and shows no
    // message box.
    void localisesEachKind()
    {
        QFETCH(QString, sections);
        QFETCH(Probe, probe);
        QFETCH(QString, expected);
        ScriptedMessageBoxes boxes;
        TestWindow window;
        const FormLocalisation result = localiseForm(&window, languageFile(sections));
        QCOMPARE(probe(window), expected);
        QCOMPARE(result.errorText, QString());
        QVERIFY(boxes.shown.isEmpty());
    }

    // Traces the rule: a selection present before is kept (1 stays 1 despite ItemIndex=2). Without
    // one, ItemIndex is taken (2), or nothing is selected when ItemIndex is absent. A kept index
    // past the new item count selects nothing. ItemCount=0 leaves items and selection alone. A
    // missing ItemN key yields an empty item.
    void keepsOrTakesTheSelection_data()
    {
        QTest::addColumn<int>("selectedBefore");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        QTest::newRow("second entry stays selected")
            << 1 << "ItemCount=3\nItem1=Rot\nItem2=Grün\nItem3=Blau\nItemIndex=2" << "Rot,Grün,Blau@1";
        QTest::newRow("no selection takes ItemIndex")
            << -1 << "ItemCount=3\nItem1=Rot\nItem2=Grün\nItem3=Blau\nItemIndex=2" << "Rot,Grün,Blau@2";
        QTest::newRow("no selection, no ItemIndex")
            << -1 << "ItemCount=2\nItem1=Rot\nItem2=Grün" << "Rot,Grün@-1";
        QTest::newRow("kept index beyond the new items selects nothing")
            << 1 << "ItemCount=1\nItem1=Rot\nItemIndex=0" << "Rot@-1";
        QTest::newRow("count 0 keeps items and selection")
            << 1 << "ItemCount=0\nItem1=Rot\nItemIndex=0" << "_A,_B@1";
        QTest::newRow("missing item key gives an empty item") << 0 << "ItemCount=2\nItem1=Rot" << "Rot,@0";
    }

    // The combo box and the radio group follow the same rule.
    void keepsOrTakesTheSelection()
    {
        QFETCH(int, selectedBefore);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        TestWindow window;
        // Both controls are given the same items, "_A,_B", and the same selection, so one expected
        // string fits both after localisation.
        window.scbList->clear();
        window.scbList->addItems(window.srgChoice->items());
        window.scbList->setCurrentIndex(selectedBefore);
        window.srgChoice->setItemIndex(selectedBefore);
        // The same keys go to both sections, with Kind 14 for the combo box and Kind 8 for the
        // radio group.
        const QString file = languageFile(QStringLiteral("[fTest.scbList]\nKind=14\n") + keys
                                          + QStringLiteral("\n[fTest.srgChoice]\nKind=8\n") + keys + u'\n');
        TranslateForm(&window, file, false);
        QCOMPARE(comboState(window.scbList), expected);
        QCOMPARE(radioState(window.srgChoice), expected);
    }

    void otherKindsFitTheirClass_data();
    void otherKindsFitTheirClass();

    void unknownKindIsReportedAndTheVisitGoesOn_data()
    {
        QTest::addColumn<QString>("kindLine");
        // None of these values, nor a missing Kind line, is handled as a component kind, so each
        // row must yield the single "not found" box.
        for (const char* kind : {"99", "0", "24", "31", "33", "40", "42", "-1", "47", "abc"})
            QTest::newRow(kind) << QStringLiteral("Kind=") + QLatin1String(kind);
        QTest::newRow("no Kind") << QString();
    }

    void unknownKindIsReportedAndTheVisitGoesOn()
    {
        QFETCH(QString, kindLine);
        // slblInfo precedes the failing group box and asgGrid follows it, so the checks below show
        // the visit goes on past an unknown Kind.
        const QString file = languageFile(QStringLiteral("[fTest.slblInfo]\nKind=1\nCaption=Davor\n"
                                                         "[fTest.sgbGroup]\n")
                                          + kindLine
                                          + QStringLiteral("\nCaption=Nie\n"
                                                           "[fTest.asgGrid]\nKind=46\nColumnHeaderCount=1\nCol1=Danach\n"));
        CursorAtBoxes boxes;
        TestWindow window;
        TranslateForm(&window, file, false);
        // Even without reporting switched on, an unknown Kind produces exactly one error box
        // naming the section.
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown.first().kind, MessageKind::Error);
        QCOMPARE(boxes.shown.first().text, QStringLiteral("fTest.sgbGroup not found"));
        QCOMPARE(boxes.shapes.first(), Qt::WaitCursor);
        QCOMPARE(window.slblInfo->text(), QStringLiteral("Davor"));
        // The section with the unknown Kind is skipped as a whole, so its Caption line never
        // reaches the group box.
        QCOMPARE(window.sgbGroup->title(), QStringLiteral("_Gruppe"));
        QCOMPARE(window.headers(window.asgGrid), QStringLiteral("Danach|_B|_C"));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void unknownKindsAreCollectedForTheClosingBox()
    {
        // Two unknown Kinds in one file, with reporting switched on.
        const QString file = languageFile(QStringLiteral("[fTest.slblInfo]\nKind=99\n[fTest.sgbGroup]\nKind=24\n"));
        ScriptedMessageBoxes boxes;
        TestWindow window;
        TranslateForm(&window, file, true);
        QStringList texts;
        for (const MessageBoxRequest& box : boxes.shown)
            texts.append(box.text);
        // Each unknown Kind gets its own box at once, then a closing box repeats all of them
        // joined by CR LF.
        QCOMPARE(texts, QStringList({QStringLiteral("fTest.slblInfo not found"), QStringLiteral("fTest.sgbGroup not found"),
                                     QStringLiteral("fTest.slblInfo not found\r\nfTest.sgbGroup not found")}));
    }

    void mismatchedKindStopsTheVisit_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<bool>("laterComponentsLocalised");
        // Each row gives a Kind that does not fit the component's class, or a list view with more
        // columns than it has. The flag says whether asgGrid, visited after these, still gets its
        // header.
        QTest::newRow("label Kind on a combo box") << "[fTest.scbList]\nKind=1\nCaption=x" << false;
        QTest::newRow("label Kind on an edit") << "[fTest.sedtName]\nKind=1\nCaption=x" << false;
        QTest::newRow("edit Kind on a web label") << "[fTest.swlblHome]\nKind=2\nText=x" << false;
        QTest::newRow("panel Kind on a plain widget") << "[fTest.tsFirst]\nKind=3\nCaption=x" << false;
        QTest::newRow("list view column that does not exist")
            << "[fTest.slvItems]\nKind=19\nColCount=3\nCOL1=a\nCOL2=b\nCOL3=c" << false;
        QTest::newRow("tab sheet Kind on a lone widget") << "[fTest.spnInfo]\nKind=18\nCaption=x" << false;
        // The window's own section is handled after all components, so asgGrid is already done
        // when this mismatch is hit.
        QTest::newRow("window section with another Kind") << "[fTest]\nKind=1\nCaption=x" << true;
    }

    void mismatchedKindStopsTheVisit()
    {
        QFETCH(QString, failing);
        QFETCH(bool, laterComponentsLocalised);
        // slblInfo comes first, asgGrid last among the components, the window after all.
        const QString file = languageFile(QStringLiteral("[fTest.slblInfo]\nKind=1\nCaption=Davor\n") + failing
                                          + QStringLiteral("\n[fTest.asgGrid]\nKind=46\nColumnHeaderCount=1\nCol1=Danach\n"));
        ScriptedMessageBoxes boxes;
        // A cursor set by the caller must be what remains after TranslateForm; its own wait cursor
        // must not replace or remove it.
        QGuiApplication::setOverrideCursor(Qt::CrossCursor);
        TestWindow window;
        TranslateForm(&window, file, false);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
        QGuiApplication::restoreOverrideCursor();
        // Without reporting, a mismatch stops the visit silently.
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(window.slblInfo->text(), QStringLiteral("Davor"));
        QCOMPARE(window.headers(window.asgGrid),
                 laterComponentsLocalised ? QStringLiteral("Danach|_B|_C") : QStringLiteral("_A|_B|_C"));
        // The window title stays at its design text in every row, since a stopped visit never
        // reaches a later window section.
        QCOMPARE(window.windowTitle(), QStringLiteral("_Testfenster"));

        TestWindow again;
        // A fresh window is needed because the first run already changed slblInfo; with reporting
        // on, the failure gives one box.
        TranslateForm(&again, file, true);
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY2(boxes.shown.first().text.startsWith(QStringLiteral("FEHLER: \r\n[")),
                 qPrintable(boxes.shown.first().text));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void invalidParametersChangeNothing_data()
    {
        QTest::addColumn<bool>("withWindow");
        QTest::addColumn<QString>("file");
        QTest::newRow("no window") << false << "Lang/the_zov_XX.lng";
        QTest::newRow("empty path") << true << "";
        QTest::newRow("missing file") << true << "Lang/the_zov_none.lng";
    }

    void invalidParametersChangeNothing()
    {
        QFETCH(bool, withWindow);
        QFETCH(QString, file);
        // Writes a valid file first, so the "no window" row fails only for lack of a window and
        // not for a missing file.
        languageFile(QStringLiteral("[fTest.slblInfo]\nKind=1\nCaption=Nie\n"));
        // The empty row passes a null path; the other rows give a path inside the test folder.
        const QString path = file.isEmpty() ? QString() : m_folder.path() + file;
        ScriptedMessageBoxes boxes;
        TestWindow window;
        // Invalid parameters show nothing without reporting, and one box with the fixed
        // invalid-parameters text with it.
        TranslateForm(withWindow ? &window : nullptr, path, false);
        QVERIFY(boxes.shown.isEmpty());
        TranslateForm(withWindow ? &window : nullptr, path, true);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown.first().text, kInvalidMessageParameters);
        // The window exists in every row, even when it is not passed, so its label can prove that
        // nothing changed.
        QCOMPARE(window.slblInfo->text(), QStringLiteral("_Info"));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void readsEveryByteOrderMark_data()
    {
        QTest::addColumn<QByteArray>("bom");
        QTest::addColumn<QString>("encoding");
        QTest::newRow("UTF-8") << QByteArray("\xEF\xBB\xBF") << "UTF-8";
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE") << "UTF-16LE";
        QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF") << "UTF-16BE";
    }

    void readsEveryByteOrderMark()
    {
        QFETCH(QByteArray, bom);
        QFETCH(QString, encoding);
        // QStringEncoder is not asked to write a byte-order mark, so the row's mark is prepended
        // by hand.
        QStringEncoder encoder(qPrintable(encoding));
        // Greek and Cyrillic text, which only decodes correctly if the byte-order mark picks the
        // encoding; this file has no [MESSAGES] section.
        const QString text = QStringLiteral("[fTest.slblInfo]\r\nKind=1\r\nCaption=Ελληνικά – Русский\r\n"
                                            "HINT=Ζ ж\r\n");
        m_folder.writeFile(QStringLiteral("Lang/the_zov_XX.lng"), bom + QByteArray(encoder.encode(text)));
        TestWindow window;
        TranslateForm(&window, m_folder.languageFile(QStringLiteral("XX")), false);
        QCOMPARE(window.slblInfo->text(), QStringLiteral("Ελληνικά – Русский"));
        QCOMPARE(window.slblInfo->toolTip(), QStringLiteral("Ζ ж"));
    }

    void reportsMissingKeys()
    {
        TestWindow window;
        // The label has Caption without CaptionCount and no HINT. The combo box has an empty HINT,
        // which counts as present, and one of its two items, with no ItemIndex and no BoundLabel.
        const FormLocalisation result = localiseForm(
            &window, languageFile(QStringLiteral("[fTest.slblInfo]\nKind=1\nCaption=x\n"
                                                 "[fTest.scbList]\nKind=14\nHINT=\nItemCount=2\nItem1=a\n")));
        // Each missing key is reported as "section/key" in the order the visit meets it.
        QCOMPARE(result.missingKeys,
                 QStringList({QStringLiteral("fTest.slblInfo/CaptionCount"), QStringLiteral("fTest.slblInfo/HINT"),
                              QStringLiteral("fTest.scbList/Item2"), QStringLiteral("fTest.scbList/ItemIndex"),
                              QStringLiteral("fTest.scbList/BoundLabel")}));
    }

    void newTextsArePaintedBeforeReturning()
    {
        TestWindow window;
        // The window must be exposed, or no paint events would reach the filter.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PaintedTexts painted;
        window.slblInfo->installEventFilter(&painted);
        TranslateForm(&window, languageFile(QStringLiteral("[fTest.slblInfo]\nKind=1\nCaption=Neu\n")), false);
        // No event loop runs after TranslateForm, so the new text must have been painted inside
        // the call.
        QVERIFY(painted.texts.contains(QStringLiteral("Neu")));
    }

    void componentsInCreationOrderWithoutOtherWindows()
    {
        TestWindow window;
        // A separate dialog window holds a label with a name clashing with the test window's; it
        // must not be counted as one of the window's components.
        auto* dialog = new QWidget(&window, Qt::Dialog);
        dialog->setObjectName(QStringLiteral("fOther"));
        auto* inDialog = new QLabel(dialog);
        inDialog->setObjectName(QStringLiteral("slblInfo"));
        QStringList names;
        // Qt's own inner objects are named "qt_…" or begin with a capital letter.
        for (QObject* component : windowComponents(&window)) {
            const QString name = component->objectName();
            if (!name.isEmpty() && name.at(0).isLower() && !name.startsWith(QLatin1String("qt_")))
                names.append(name);
        }
        // The expected list is exactly TestWindow's creation order, without the unnamed bound
        // labels and without the dialog's label.
        QCOMPARE(names, QStringList({"slblInfo", "sedtName", "spnInfo", "sbtnPlain", "sckbOption", "sgbGroup",
                                     "srgChoice", "actRun", "sbbtnRun", "pmMenu", "miItem", "smemNotes",
                                     "scbList", "spcPages", "tsFirst", "slvItems", "sspnedtCount",
                                     "sOpenDialog1", "swlblHome", "asgGrid"}));
    }
};

void TestTranslateForm::addEdgeCaseRows()
{
    // Reads the label's text and tooltip, e.g. "_Info|_Tipp" when untouched.
    const Probe label = [](TestWindow& w) -> QString { return joined({w.slblInfo->text(), w.slblInfo->toolTip()}); };
    // Reads the edit's text, tooltip and bound label text.
    const Probe edit = [](TestWindow& w) -> QString {
        return joined({w.sedtName->text(), w.sedtName->toolTip(), w.boundText(w.sedtName)});
    };
    QTest::newRow("no section keeps the design texts") << "" << label << "_Info|_Tipp";
    // A Kind 1 section without Caption and HINT sets both to empty, giving "|".
    QTest::newRow("Kind 1 without Caption and HINT empties") << "[fTest.slblInfo]\nKind=1" << label << "|";
    // With CaptionCount above 1, Caption1 to Caption3 are joined by newlines into the label text.
    QTest::newRow("CaptionCount 3 gives three lines")
        << "[fTest.slblInfo]\nKind=1\nCaptionCount=3\nCaption1=Eins\nCaption2=Zwei\nCaption3=Drei" << label
        << "Eins\nZwei\nDrei|";
    // A count of 1 makes the plain Caption key the one read, so Caption1 is ignored.
    QTest::newRow("CaptionCount 1 reads Caption")
        << "[fTest.slblInfo]\nKind=1\nCaptionCount=1\nCaption=Solo\nCaption1=Nein" << label << "Solo|";
    // A Text of spaces only leaves the edit's text alone, while HINT and BoundLabel still apply.
    QTest::newRow("blank Text keeps the edit text")
        << "[fTest.sedtName]\nKind=2\nText=   \nHINT=Hinweis\nBoundLabel=Name:" << edit << "_Name|Hinweis|Name:";
    // Kind 29 localises the edit the same way as Kind 2.
    QTest::newRow("Text replaces the edit text")
        << "[fTest.sedtName]\nKind=29\nText=Neu\nHINT=Hinweis\nBoundLabel=Name:" << edit << "Neu|Hinweis|Name:";
    QTest::newRow("other letter case in section and key names")
        << "[FTEST.SLBLINFO]\nKIND=1\ncaption=klein\nhint=h" << label << "klein|h";
    // The second slblInfo section, in other letter case, continues the first. The Caption inside
    // [fTest.other] does not apply, and the missing HINT empties the tooltip.
    QTest::newRow("repeated section continues")
        << "[fTest.slblInfo]\nKind=1\n[fTest.other]\nCaption=x\n[fTest.SLBLINFO]\nCaption=weiter" << label
        << "weiter|";
    // Blanks around sections, keys and values are dropped, ';' lines are comments, "$1" is read as
    // hexadecimal, and a value is split off at the first '=' only.
    QTest::newRow("blanks, comments and hexadecimal Kind")
        << "  [fTest.slblInfo]  \n ; Kommentar\n  Kind =  $1 \n  Caption  =  Text mit = Zeichen  " << label
        << "Text mit = Zeichen|";
    QTest::newRow("Kind 0x1") << "[fTest.slblInfo]\nKind=0x1\nCaption=hex" << label << "hex|";
    // Kind 11 changes the window's title and tooltip even in a component's section, and leaves
    // that component's text alone.
    QTest::newRow("Kind 11 in a component section sets the window")
        << "[fTest.slblInfo]\nKind=11\nCaption=Titel\nHINT=Hilfe"
        << Probe([](TestWindow& w) -> QString { return joined({w.windowTitle(), w.toolTip(), w.slblInfo->text()}); })
        << "Titel|Hilfe|_Info";
    // The [fTest] section comes first in the file but is applied after the components, so its
    // title overwrites the one set through slblInfo.
    QTest::newRow("the window's own section comes last")
        << "[fTest]\nKind=11\nCaption=Zuletzt\n[fTest.slblInfo]\nKind=11\nCaption=Zuerst"
        << Probe([](TestWindow& w) -> QString { return w.windowTitle(); }) << "Zuletzt";
    // A tool button with a default action shows the action's texts; its own section's Caption and
    // HINT are not used.
    QTest::newRow("action-linked button takes the action's texts")
        << "[fTest.sbbtnRun]\nKind=20\nCaption=Eigen\nHINT=Eigener Hinweis\n[fTest.actRun]\nKind=10\nCaption=Los\nHINT=Startet"
        << Probe([](TestWindow& w) -> QString { return joined({w.sbbtnRun->text(), w.sbbtnRun->toolTip()}); })
        << "Los|Startet";
    // With no action section, both button and action keep "_Start", whatever Kind the button's own
    // section has.
    QTest::newRow("action-linked button ignores its own section")
        << "[fTest.sbbtnRun]\nKind=4\nCaption=Eigen\nHINT=Eigener Hinweis"
        << Probe([](TestWindow& w) -> QString { return joined({w.sbbtnRun->text(), w.actRun->text()}); }) << "_Start|_Start";
}

void TestTranslateForm::addKindRows()
{
    // Each row names a Kind number and component, and checks the texts that Kind sets.
    QTest::newRow("3 panel") << "[fTest.spnInfo]\nKind=3\nCaption=Tafel\nHINT=h"
                             << Probe([](TestWindow& w) -> QString { return joined({w.spnInfo->caption(), w.spnInfo->toolTip()}); })
                             << "Tafel|h";
    QTest::newRow("4 button") << "[fTest.sbtnPlain]\nKind=4\nCaption=Knopf\nHINT=h"
                              << Probe([](TestWindow& w) -> QString { return joined({w.sbtnPlain->text(), w.sbtnPlain->toolTip()}); })
                              << "Knopf|h";
    QTest::newRow("5 check box")
        << "[fTest.sckbOption]\nKind=5\nCaption=Option\nHINT=h"
        << Probe([](TestWindow& w) -> QString { return joined({w.sckbOption->text(), w.sckbOption->toolTip()}); }) << "Option|h";
    QTest::newRow("7 group box") << "[fTest.sgbGroup]\nKind=7\nCaption=Gruppe\nHINT=h"
                                 << Probe([](TestWindow& w) -> QString { return joined({w.sgbGroup->title(), w.sgbGroup->toolTip()}); })
                                 << "Gruppe|h";
    // Besides title and tooltip, the radio group takes the one item and selection index 0, read in
    // the "items@index" form.
    QTest::newRow("8 radio group")
        << "[fTest.srgChoice]\nKind=8\nCaption=Wahl\nHINT=h\nItemCount=1\nItem1=Eins\nItemIndex=0"
        << Probe([](TestWindow& w) -> QString { return joined({w.srgChoice->title(), w.srgChoice->toolTip(), radioState(w.srgChoice)}); })
        << "Wahl|h|Eins@0";
    QTest::newRow("9 menu item") << "[fTest.miItem]\nKind=9\nCaption=Eintrag\nHINT=h"
                                 << Probe([](TestWindow& w) -> QString { return joined({w.miItem->text(), w.miItem->toolTip()}); })
                                 << "Eintrag|h";
    // Row1 to RowCount become the memo's lines joined by newlines, and BoundLabel goes to the
    // attached label.
    QTest::newRow("13 memo")
        << "[fTest.smemNotes]\nKind=13\nHINT=h\nRowCount=2\nRow1=Zeile 1\nRow2=Zeile 2\nBoundLabel=Notizen"
        << Probe([](TestWindow& w) -> QString {
               return joined({w.smemNotes->toPlainText(), w.smemNotes->toolTip(), w.boundText(w.smemNotes)});
           })
        << "Zeile 1\nZeile 2|h|Notizen";
    // RowCount=0 leaves the memo's text as designed.
    QTest::newRow("13 memo without rows keeps its text")
        << "[fTest.smemNotes]\nKind=13\nHINT=h\nRowCount=0\nBoundLabel=Notizen"
        << Probe([](TestWindow& w) -> QString { return w.smemNotes->toPlainText(); }) << "_Notiz";
    // The constructor preselected index 1, and by the selection rule it is kept although
    // ItemIndex=0, giving "A,B@1".
    QTest::newRow("14 combo box")
        << "[fTest.scbList]\nKind=14\nHINT=h\nItemCount=2\nItem1=A\nItem2=B\nItemIndex=0\nBoundLabel=Liste"
        << Probe([](TestWindow& w) -> QString { return joined({comboState(w.scbList), w.scbList->toolTip(), w.boundText(w.scbList)}); })
        << "A,B@1|h|Liste";
    QTest::newRow("17 page control") << "[fTest.spcPages]\nKind=17\nHINT=h"
                                     << Probe([](TestWindow& w) -> QString { return w.spcPages->toolTip(); }) << "h";
    // The tab sheet's texts go to its tab in the page control, not to the page widget itself.
    QTest::newRow("18 tab sheet")
        << "[fTest.tsFirst]\nKind=18\nCaption=Seite\nHINT=h"
        << Probe([](TestWindow& w) -> QString { return joined({w.spcPages->tabText(0), w.spcPages->tabToolTip(0)}); }) << "Seite|h";
    // COL1 replaces only the first header, so "_Spalte2" stays. RowCount=2 overwrites the first
    // row and adds a second, "b".
    QTest::newRow("19 list view")
        << "[fTest.slvItems]\nKind=19\nColCount=1\nCOL1=Name\nRowCount=2\nROW1=a\nROW2=b\nBoundLabel=Einträge"
        << Probe([](TestWindow& w) -> QString {
               return joined({w.headers(w.slvItems), w.slvItems->topLevelItem(1)->text(0),
                              QString::number(w.slvItems->topLevelItemCount()), w.boundText(w.slvItems)});
           })
        << "Name|_Spalte2|b|2|Einträge";
    // This Kind takes the bound label's text from BoundLabelCaption rather than BoundLabel.
    QTest::newRow("21 spin edit")
        << "[fTest.sspnedtCount]\nKind=21\nHINT=h\nBoundLabelCaption=Anzahl"
        << Probe([](TestWindow& w) -> QString { return joined({w.sspnedtCount->toolTip(), w.boundText(w.sspnedtCount)}); })
        << "h|Anzahl";
    QTest::newRow("23 file-open dialog") << "[fTest.sOpenDialog1]\nKind=23\nCaption=Quelldatei wählen"
                                         << Probe([](TestWindow& w) -> QString { return w.sOpenDialog1->title(); })
                                         << "Quelldatei wählen";
    // The key "Hint" in this letter case still sets the tooltip, and URL replaces the link.
    QTest::newRow("39 web label")
        << "[fTest.swlblHome]\nKind=39\nCaption=Webseite\nHint=h\nURL=https://zovanta.example/"
        << Probe([](TestWindow& w) -> QString { return joined({w.swlblHome->text(), w.swlblHome->toolTip(), w.swlblHome->url()}); })
        << "Webseite|h|https://zovanta.example/";
    const Probe gridHeaders = [](TestWindow& w) -> QString { return w.headers(w.asgGrid); };
    // With three columns, two headers replace "_A" and "_B" and keep "_C"; four headers fill the
    // three columns and the last is dropped.
    QTest::newRow("46 fewer headers than columns")
        << "[fTest.asgGrid]\nKind=46\nColumnHeaderCount=2\nCol1=X\nCol2=Y" << gridHeaders << "X|Y|_C";
    QTest::newRow("46 more headers than columns")
        << "[fTest.asgGrid]\nKind=46\nColumnHeaderCount=4\nCol1=W\nCol2=X\nCol3=Y\nCol4=Z" << gridHeaders << "W|X|Y";
    QTest::newRow("46 count 0 keeps the headers") << "[fTest.asgGrid]\nKind=46\nColumnHeaderCount=0\nCol1=X"
                                                  << gridHeaders << "_A|_B|_C";
}

namespace {

using Make = std::function<QObject*(QWidget* window)>;
using Show = std::function<QString(QObject* component)>;

// A factory that creates a T as a child of the given window, for rows that need nothing else set
// up.
template <class T>
Make make()
{
    return [](QWidget* window) { return new T(window); };
}

// The cast assumes the component is a widget; each row using it creates one.
QString tipOf(QObject* component)
{
    return static_cast<QWidget*>(component)->toolTip();
}

// The label is created in the control's parent, not inside the control, and bound to it for the
// BoundLabel keys.
QLabel* attachLabel(QWidget* control)
{
    auto* label = new QLabel(QStringLiteral("_Beschriftung"), control->parentWidget());
    setBoundLabel(control, label);
    return label;
}

} // namespace

// Lets QTest data columns hold the factory and reader functions.
Q_DECLARE_METATYPE(Make)
Q_DECLARE_METATYPE(Show)

void TestTranslateForm::otherKindsFitTheirClass_data()
{
    // Each row creates one component, gives the keys that follow its section header, reads the
    // result and compares it.
    QTest::addColumn<Make>("create");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<Show>("show");
    QTest::addColumn<QString>("expected");

    QTest::newRow("6 radio button") << make<QRadioButton>() << "Kind=6\nCaption=Funk\nHINT=h"
                                    << Show([](QObject* c) -> QString { return static_cast<QRadioButton*>(c)->text() + tipOf(c); })
                                    << "Funkh";
    QTest::newRow("12 frame") << make<QWidget>() << "Kind=12\nHINT=h" << Show(tipOf) << "h";
    QTest::newRow("15 list box")
        << Make([](QWidget* w) { auto* list = new QListWidget(w); attachLabel(list); return list; })
        << "Kind=15\nHINT=h\nItemCount=2\nItem1=a\nItem2=b\nBoundLabel=Liste"
        << Show([](QObject* c) -> QString {
               auto* list = static_cast<QListWidget*>(c);
               return list->item(1)->text() + tipOf(c) + boundLabel(list)->text();
           })
        << "bhListe";
    // Item check state 0 is Qt::Unchecked, so a new check list item is expected to be unchecked,
    // giving "a0h".
    QTest::newRow("16 check list box")
        << make<QListWidget>() << "Kind=16\nHINT=h\nItemCount=1\nItem1=a"
        << Show([](QObject* c) -> QString {
               QListWidgetItem* item = static_cast<QListWidget*>(c)->item(0);
               return item->text() + QString::number(item->checkState()) + tipOf(c);
           })
        << "a0h";
    const Show spinText = [](QObject* c) -> QString { return static_cast<QDoubleSpinBox*>(c)->text() + tipOf(c); };
    // "2.5" is shown as "2.50" with the spin box's default of two decimals; without a Text key the
    // shown text is empty.
    QTest::newRow("22 decimal spin edit") << make<QDoubleSpinBox>() << "Kind=22\nText=2.5\nHINT=h" << spinText
                                          << "2.50h";
    QTest::newRow("22 decimal spin edit without Text empties") << make<QDoubleSpinBox>() << "Kind=22\nHINT=h"
                                                               << spinText << "h";
    QTest::newRow("25 folder edit")
        << make<DirectoryEdit>() << "Kind=25\nDialogText=Ordner wählen\nHint=h"
        << Show([](QObject* c) -> QString { return static_cast<DirectoryEdit*>(c)->dialogText() + tipOf(c); }) << "Ordner wählenh";
    QTest::newRow("26 track bar") << make<QSlider>() << "Kind=26\nHint=h" << Show(tipOf) << "h";
    QTest::newRow("27 speed button") << make<QToolButton>() << "Kind=27\nCaption=Tempo\nHint=h"
                                     << Show([](QObject* c) -> QString { return static_cast<QToolButton*>(c)->text() + tipOf(c); })
                                     << "Tempoh";
    // Empty ItemCaption or ItemHint values keep the action's existing texts, so only "Eins" and
    // "T2" change anything.
    QTest::newRow("28 title bar, empty texts kept")
        << Make([](QWidget* w) {
               auto* bar = new QToolBar(w);
               bar->addAction(QStringLiteral("_Eins"))->setToolTip(QStringLiteral("_T1"));
               bar->addAction(QStringLiteral("_Zwei"));
               return bar;
           })
        << "Kind=28\nItemCount=2\nItemCaption1=Eins\nItemHint1=\nItemCaption2=\nItemHint2=T2"
        << Show([](QObject* c) -> QString {
               const QList<QAction*> items = static_cast<QToolBar*>(c)->actions();
               return joined({items.at(0)->text(), items.at(0)->toolTip(), items.at(1)->text(), items.at(1)->toolTip()});
           })
        << "Eins|_T1|_Zwei|T2";
    const Show toggleText = [](QObject* c) -> QString { return static_cast<ToggleSwitch*>(c)->text() + u'|' + tipOf(c); };
    // The switch shows its caption joined with the current state text, here off, so "Auto: Aus".
    QTest::newRow("30 slider") << make<ToggleSwitch>() << "Kind=30\nCaption=Auto\nCaptionOff=Aus\nCaptionOn=An\nHINT=h"
                               << toggleText << "Auto: Aus|h";
    // Without CaptionOff and CaptionOn the state text stays "Off", and the missing HINT empties
    // the tooltip.
    QTest::newRow("30 slider state texts default") << make<ToggleSwitch>() << "Kind=30\nCaption=Auto" << toggleText
                                                   << "Auto: Off|";
    QTest::newRow("34 folder dialog")
        << Make([](QWidget* w) { return new FileDialogSpec(FileDialogSpec::Mode::Folder, w); })
        << "Kind=34\nCaption=Ordner" << Show([](QObject* c) -> QString { return static_cast<FileDialogSpec*>(c)->title(); })
        << "Ordner";
    const Show bound = [](QObject* c) -> QString { return boundLabel(static_cast<QWidget*>(c))->text(); };
    QTest::newRow("35 colour box")
        << Make([](QWidget* w) { auto* box = new QComboBox(w); attachLabel(box); return box; })
        << "Kind=35\nBoundLabel=Farbe" << bound << "Farbe";
    QTest::newRow("36 string grid")
        << Make([](QWidget* w) { return new QTableWidget(1, 2, w); }) << "Kind=36\nColCount=2\nCOL1=a\nCOL2=b"
        << Show([](QObject* c) -> QString {
               auto* grid = static_cast<QTableWidget*>(c);
               return grid->horizontalHeaderItem(0)->text() + grid->horizontalHeaderItem(1)->text();
           })
        << "ab";
    QTest::newRow("37 colour selector") << make<QPushButton>() << "Kind=37\nCaption=Farbe"
                                        << Show([](QObject* c) -> QString { return static_cast<QPushButton*>(c)->text(); })
                                        << "Farbe";
    QTest::newRow("38 font combo box")
        << Make([](QWidget* w) { auto* box = new QFontComboBox(w); attachLabel(box); return box; })
        << "Kind=38\nBoundLabel=Schrift" << bound << "Schrift";
    QTest::newRow("43 roll-out panel")
        << make<QGroupBox>() << "Kind=43\nCaption=Mehr\nHint=h"
        << Show([](QObject* c) -> QString { return static_cast<QGroupBox*>(c)->title() + tipOf(c); }) << "Mehrh";
    // A missing Text key empties the search box, so its design text "_Suche" is gone.
    QTest::newRow("44 search box without Text empties")
        << Make([](QWidget* w) { return new QLineEdit(QStringLiteral("_Suche"), w); }) << "Kind=44\nHint=h"
        << Show([](QObject* c) -> QString { return static_cast<QLineEdit*>(c)->text() + tipOf(c); }) << "h";
    // A table view over an empty two-column model, so headers are set through the model alone,
    // with no rows present.
    QTest::newRow("45 data-aware grid")
        << Make([](QWidget* w) {
               auto* view = new QTableView(w);
               view->setModel(new QStandardItemModel(0, 2, view));
               return view;
           })
        << "Kind=45\nColumnHeaderCount=2\nCol1=a\nCol2=b"
        << Show([](QObject* c) -> QString {
               QAbstractItemModel* model = static_cast<QTableView*>(c)->model();
               return model->headerData(0, Qt::Horizontal).toString() + model->headerData(1, Qt::Horizontal).toString();
           })
        << "ab";
}

void TestTranslateForm::otherKindsFitTheirClass()
{
    QFETCH(Make, create);
    QFETCH(QString, keys);
    QFETCH(Show, show);
    QFETCH(QString, expected);
    // A bare window named "fOther" holding only the component "c", so the section "[fOther.c]"
    // addresses it.
    QWidget window;
    window.setObjectName(QStringLiteral("fOther"));
    QObject* component = create(&window);
    component->setObjectName(QStringLiteral("c"));
    const FormLocalisation result =
        localiseForm(&window, languageFile(QStringLiteral("[fOther.c]\n") + keys + u'\n'));
    // A row passes only if the Kind fits the created class without error and the read-back texts
    // match.
    QCOMPARE(result.errorText, QString());
    QCOMPARE(show(component), expected);
}

QTEST_MAIN(TestTranslateForm)
#include "tst_translateform.moc"
