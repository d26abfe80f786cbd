#include "gui/lang/TranslateForm.h"

// The Kinds of the interface language file and the Qt classes that stand in
// for them in our windows. A section is applied only to a component of the
// listed class (or a class derived from it); any other component ends the
// run with "FEHLER: " + CR LF + the failure's text. "Hint" is the tooltip,
// "bound label" the caption label attached with setBoundLabel() (nothing
// happens when the control has none). Keys are read and applied in the order
// given; a missing key gives an empty text, counts default to 0,
// CaptionCount to 1, ItemIndex to -1.
//
// Kind | component            | Qt class                    | keys
// -----+----------------------+-----------------------------+------------------------------------------
//   1  | label                | QLabel                      | CaptionCount, Caption | Caption<i>, HINT
//   2  | edit                 | QLineEdit                   | Text (only when not blank), HINT, BoundLabel
//   3  | panel                | Panel (platform)            | Caption, HINT
//   4  | button               | QPushButton, QToolButton    | Caption, HINT; skipped when linked to an action
//   5  | check box            | QCheckBox                   | Caption, HINT
//   6  | radio button         | QRadioButton                | Caption, HINT
//   7  | group box            | QGroupBox                   | Caption, HINT
//   8  | radio group          | RadioGroup (platform)       | Caption, HINT, ItemCount, Item<i>, ItemIndex
//   9  | menu item            | QAction (a menu's item, or  | Caption, HINT
//      |                      |  a submenu's menuAction())  |
//  10  | action               | QAction                     | Caption, HINT (tooltip of linked tool buttons)
//  11  | the window           | the window (any section)    | Caption (window title), HINT
//  12  | frame                | QWidget                     | HINT
//  13  | memo                 | QPlainTextEdit              | HINT, RowCount, Row<i>, BoundLabel
//  14  | combo box            | QComboBox                   | HINT, ItemCount, Item<i>, ItemIndex, BoundLabel
//  15  | list box             | QListWidget                 | HINT, ItemCount, Item<i>, BoundLabel
//  16  | check list box       | QListWidget (checkable      | HINT, ItemCount, Item<i>
//      |                      |  items)                     |
//  17  | page control         | QTabWidget                  | HINT
//  18  | tab sheet            | a page of a QTabWidget      | Caption (tab text), HINT (tab tooltip)
//  19  | list view            | QTreeWidget                 | ColCount, COL<i>, RowCount, ROW<i>, BoundLabel
//  20  | bit button           | QPushButton, QToolButton    | as Kind 4
//  21  | spin edit            | QSpinBox                    | HINT, BoundLabelCaption
//  22  | decimal spin edit    | QDoubleSpinBox              | Text (also when empty), HINT, BoundLabelCaption
//  23  | file-open dialog     | FileDialogSpec (platform)   | Caption (dialog title)
//  25  | folder edit          | DirectoryEdit (platform)    | DialogText, Hint
//  26  | track bar            | QSlider                     | Hint
//  27  | speed button         | QPushButton, QToolButton    | as Kind 4
//  28  | title bar            | QToolBar (its actions are   | ItemCount, ItemCaption<i>, ItemHint<i>
//      |                      |  the items)                 |  (each set only when not empty)
//  29  | edit                 | QLineEdit                   | as Kind 2
//  30  | on/off slider        | ToggleSwitch (platform)     | Caption, CaptionOff ("Off"), CaptionOn ("On"),
//      |                      |                             |  HINT, BoundLabel
//  34  | folder dialog        | FileDialogSpec (platform)   | Caption (dialog title)
//  35  | colour box           | QComboBox                   | BoundLabel
//  36  | string grid          | QTableView (header = row 0) | ColCount, COL<i>: header of column i-1
//  37  | colour selector      | QPushButton, QToolButton    | Caption
//  38  | font combo box       | QFontComboBox               | BoundLabel
//  39  | web label            | WebLabel (platform)         | Caption, Hint, URL
//  43  | roll-out panel       | QGroupBox                   | Caption, Hint
//  44  | search box           | QLineEdit                   | Text (also when empty), Hint
//  45  | data-aware grid      | QTableView                  | ColumnHeaderCount, Col<i>: the column headers
//  46  | string grid          | QTableView / QTableWidget   | as Kind 45 (the job grid)
//
// Kinds 0, 24, 31 to 33, 40 to 42, negative ones, those above 46 and a
// missing Kind are not known: "<section> not found".
//
// Rules over the table: a multi-line label caption is joined with line feeds
// (Qt's line break); combo boxes and radio groups keep their selection when
// new items come, or take ItemIndex when nothing was selected; headers that
// a grid lacks are ignored by Kinds 45/46 but are a failure for Kinds 19, 28
// and 36, which address single columns or items; the window's own section
// fails with any known Kind but 11.

#include "core/lang/Messages.h"
#include "core/settings/IniFile.h"
#include "gui/lang/FailureTexts.h"
#include "gui/lang/MessageBoxes.h"
#include "gui/widgets/BoundLabel.h"
#include "gui/widgets/DirectoryEdit.h"
#include "gui/widgets/FileDialogSpec.h"
#include "gui/widgets/Panel.h"
#include "gui/widgets/RadioGroup.h"
#include "gui/widgets/ToggleSwitch.h"
#include "gui/widgets/WaitCursor.h"
#include "gui/widgets/WebLabel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <map>

namespace {

constexpr int kWindowKind = 11;
const QString kLineBreak = QStringLiteral("\n");

// A failure while a section is applied; it ends the run.
struct LocalisationFailure
{
    QString message;
};

// One section of the language file while it is applied to its component.
struct Section
{
    const IniFile& file;
    QString name;
    QWidget* window;
    QStringList& missingKeys;
    int kind = 0;

    QString text(const QString& key, const QString& fallback = QString()) const
    {
        noteMissing(key);
        return file.readString(name, key, fallback);
    }

    int number(const QString& key, int fallback) const
    {
        noteMissing(key);
        return file.readInteger(name, key, fallback);
    }

    // The text of key<i>, e.g. Item3.
    QString numberedText(const QString& key, int i) const
    {
        return text(key + QString::number(i));
    }

    // The texts of key1 … key<count>.
    QStringList numbered(const QString& key, int count) const
    {
        QStringList texts;
        for (int i = 1; i <= count; ++i)
            texts.append(numberedText(key, i));
        return texts;
    }

    [[noreturn]] void fail(const QString& why) const
    {
        throw LocalisationFailure{QStringLiteral("[%1] Kind %2: %3").arg(name).arg(kind).arg(why)};
    }

private:
    void noteMissing(const QString& key) const
    {
        if (!file.valueExists(name, key))
            missingKeys.append(name + u'/' + key);
    }
};

template <class T>
T* fit(QObject* component, const Section& section)
{
    if (auto* fitting = qobject_cast<T*>(component))
        return fitting;
    section.fail(QStringLiteral("does not fit a %1").arg(QLatin1String(component->metaObject()->className())));
}

QAbstractButton* fitButton(QObject* component, const Section& section)
{
    if (qobject_cast<QPushButton*>(component) || qobject_cast<QToolButton*>(component))
        return static_cast<QAbstractButton*>(component);
    return fit<QPushButton>(component, section); // fails with the component's class
}

void setHint(QWidget* widget, const Section& section, const char* key = "HINT")
{
    widget->setToolTip(section.text(key));
}

void setBoundCaption(QWidget* control, const Section& section, const char* key = "BoundLabel")
{
    const QString caption = section.text(key);
    if (QLabel* label = boundLabel(control))
        label->setText(caption);
}

// Kinds 8 and 14: the selection noted before the items are replaced, or the
// file's ItemIndex when nothing was selected.
int selectionAfterNewItems(int noted, const Section& section)
{
    const int fromFile = section.number("ItemIndex", -1);
    return noted >= 0 ? noted : fromFile;
}

QStringList newItems(const Section& section, const char* countKey = "ItemCount", const char* itemKey = "Item")
{
    return section.numbered(itemKey, section.number(countKey, 0));
}

QTabWidget* tabWidgetOf(QWidget* page)
{
    QWidget* stack = page->parentWidget();
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    return tabs && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

// Header text of one column; a table widget takes a new header item where
// it has none yet (its model refuses header data there).
bool setHeaderText(QAbstractItemView* view, int column, const QString& text)
{
    QAbstractItemModel* model = view->model();
    if (!model || column < 0 || column >= model->columnCount())
        return false;
    if (auto* table = qobject_cast<QTableWidget*>(view); table && !table->horizontalHeaderItem(column)) {
        table->setHorizontalHeaderItem(column, new QTableWidgetItem(text));
        return true;
    }
    return model->setHeaderData(column, Qt::Horizontal, text);
}

void setColumnHeader(QAbstractItemView* view, int column, const QString& text, const Section& section)
{
    if (!setHeaderText(view, column, text))
        section.fail(QStringLiteral("column %1 does not exist").arg(column + 1));
}

void applyLabel(QObject* component, Section& section)
{
    QLabel* label = fit<QLabel>(component, section);
    const int count = section.number("CaptionCount", 1);
    label->setText(count <= 1 ? section.text("Caption") : section.numbered("Caption", count).join(kLineBreak));
    setHint(label, section);
}

void applyEdit(QObject* component, Section& section)
{
    QLineEdit* edit = fit<QLineEdit>(component, section);
    const QString text = section.text("Text");
    if (!text.trimmed().isEmpty())
        edit->setText(text);
    setHint(edit, section);
    setBoundCaption(edit, section);
}

void applyPanel(QObject* component, Section& section)
{
    Panel* panel = fit<Panel>(component, section);
    panel->setCaption(section.text("Caption"));
    setHint(panel, section);
}

void applyCaptionAndHint(QAbstractButton* button, Section& section, const char* hintKey = "HINT")
{
    button->setText(section.text("Caption"));
    setHint(button, section, hintKey);
}

void applyButton(QObject* component, Section& section)
{
    QAbstractButton* button = fitButton(component, section);
    // A button linked to an action shows the action's caption and hint.
    if (auto* toolButton = qobject_cast<QToolButton*>(button); toolButton && toolButton->defaultAction())
        return;
    applyCaptionAndHint(button, section, section.kind == 27 ? "Hint" : "HINT");
}

void applyCheckBox(QObject* component, Section& section)
{
    applyCaptionAndHint(fit<QCheckBox>(component, section), section);
}

void applyRadioButton(QObject* component, Section& section)
{
    applyCaptionAndHint(fit<QRadioButton>(component, section), section);
}

void applyGroupBox(QObject* component, Section& section)
{
    QGroupBox* box = fit<QGroupBox>(component, section);
    box->setTitle(section.text("Caption"));
    setHint(box, section, section.kind == 43 ? "Hint" : "HINT");
}

void applyRadioGroup(QObject* component, Section& section)
{
    RadioGroup* group = fit<RadioGroup>(component, section);
    group->setTitle(section.text("Caption"));
    setHint(group, section);
    const int noted = group->itemIndex();
    const QStringList items = newItems(section);
    if (items.isEmpty())
        return;
    group->setItems(items);
    group->setItemIndex(selectionAfterNewItems(noted, section));
}

void applyAction(QObject* component, Section& section)
{
    QAction* action = fit<QAction>(component, section);
    action->setText(section.text("Caption"));
    action->setToolTip(section.text("HINT"));
}

void applyWindow(QObject*, Section& section)
{
    section.window->setWindowTitle(section.text("Caption"));
    setHint(section.window, section);
}

void applyFrame(QObject* component, Section& section)
{
    setHint(fit<QWidget>(component, section), section);
}

void applyMemo(QObject* component, Section& section)
{
    QPlainTextEdit* memo = fit<QPlainTextEdit>(component, section);
    setHint(memo, section);
    const QStringList rows = newItems(section, "RowCount", "Row");
    if (!rows.isEmpty())
        memo->setPlainText(rows.join(kLineBreak));
    setBoundCaption(memo, section);
}

void applyComboBox(QObject* component, Section& section)
{
    QComboBox* box = fit<QComboBox>(component, section);
    setHint(box, section);
    const int noted = box->currentIndex();
    const QStringList items = newItems(section);
    if (!items.isEmpty()) {
        box->clear();
        box->addItems(items);
        box->setCurrentIndex(selectionAfterNewItems(noted, section));
    }
    setBoundCaption(box, section);
}

void replaceListItems(QListWidget* list, const QStringList& items, bool checkable)
{
    list->clear();
    for (const QString& text : items) {
        auto* item = new QListWidgetItem(text, list);
        if (checkable) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
}

void applyListBox(QObject* component, Section& section)
{
    QListWidget* list = fit<QListWidget>(component, section);
    setHint(list, section);
    const QStringList items = newItems(section);
    if (!items.isEmpty())
        replaceListItems(list, items, false);
    setBoundCaption(list, section);
}

void applyCheckListBox(QObject* component, Section& section)
{
    QListWidget* list = fit<QListWidget>(component, section);
    setHint(list, section);
    const QStringList items = newItems(section);
    if (!items.isEmpty())
        replaceListItems(list, items, true);
}

void applyPageControl(QObject* component, Section& section)
{
    setHint(fit<QTabWidget>(component, section), section);
}

void applyTabSheet(QObject* component, Section& section)
{
    QWidget* page = fit<QWidget>(component, section);
    QTabWidget* tabs = tabWidgetOf(page);
    if (!tabs)
        section.fail(QStringLiteral("is not a page of a tab widget"));
    const int index = tabs->indexOf(page);
    tabs->setTabText(index, section.text("Caption"));
    tabs->setTabToolTip(index, section.text("HINT"));
}

void applyListView(QObject* component, Section& section)
{
    QTreeWidget* view = fit<QTreeWidget>(component, section);
    const int columns = section.number("ColCount", 0);
    for (int i = 1; i <= columns; ++i)
        setColumnHeader(view, i - 1, section.numberedText("COL", i), section);
    const QStringList rows = newItems(section, "RowCount", "ROW");
    if (!rows.isEmpty()) {
        view->clear();
        for (const QString& row : rows)
            view->addTopLevelItem(new QTreeWidgetItem(QStringList{row}));
    }
    setBoundCaption(view, section);
}

void applySpinEdit(QObject* component, Section& section)
{
    QSpinBox* spin = fit<QSpinBox>(component, section);
    setHint(spin, section);
    setBoundCaption(spin, section, "BoundLabelCaption");
}

void applyDecimalSpinEdit(QObject* component, Section& section)
{
    QDoubleSpinBox* spin = fit<QDoubleSpinBox>(component, section);
    const QString text = section.text("Text");
    if (text.isEmpty())
        spin->clear();
    else
        spin->setValue(spin->valueFromText(text));
    setHint(spin, section);
    setBoundCaption(spin, section, "BoundLabelCaption");
}

void applyFileDialog(QObject* component, Section& section)
{
    fit<FileDialogSpec>(component, section)->setTitle(section.text("Caption"));
}

void applyDirectoryEdit(QObject* component, Section& section)
{
    DirectoryEdit* edit = fit<DirectoryEdit>(component, section);
    edit->setDialogText(section.text("DialogText"));
    setHint(edit, section, "Hint");
}

void applyTrackBar(QObject* component, Section& section)
{
    setHint(fit<QSlider>(component, section), section, "Hint");
}

void applyTitleBar(QObject* component, Section& section)
{
    QToolBar* bar = fit<QToolBar>(component, section);
    const int count = section.number("ItemCount", 0);
    for (int i = 1; i <= count; ++i) {
        const QString caption = section.numberedText("ItemCaption", i);
        const QString hint = section.numberedText("ItemHint", i);
        QAction* item = bar->actions().value(i - 1);
        if (!item)
            section.fail(QStringLiteral("item %1 does not exist").arg(i));
        if (!caption.isEmpty())
            item->setText(caption);
        if (!hint.isEmpty())
            item->setToolTip(hint);
    }
}

void applyToggleSwitch(QObject* component, Section& section)
{
    ToggleSwitch* toggle = fit<ToggleSwitch>(component, section);
    toggle->setCaption(section.text("Caption"));
    toggle->setOffText(section.text("CaptionOff", QStringLiteral("Off")));
    toggle->setOnText(section.text("CaptionOn", QStringLiteral("On")));
    setHint(toggle, section);
    setBoundCaption(toggle, section);
    toggle->update();
}

void applyBoundLabelOnly(QObject* component, Section& section)
{
    QComboBox* box = section.kind == 38 ? fit<QFontComboBox>(component, section)
                                        : fit<QComboBox>(component, section);
    setBoundCaption(box, section);
}

void applyStringGrid(QObject* component, Section& section)
{
    QTableView* grid = fit<QTableView>(component, section);
    const int columns = section.number("ColCount", 0);
    for (int i = 1; i <= columns; ++i)
        setColumnHeader(grid, i - 1, section.numberedText("COL", i), section);
}

void applyColourSelector(QObject* component, Section& section)
{
    fitButton(component, section)->setText(section.text("Caption"));
}

void applyWebLabel(QObject* component, Section& section)
{
    WebLabel* label = fit<WebLabel>(component, section);
    label->setText(section.text("Caption"));
    setHint(label, section, "Hint");
    label->setUrl(section.text("URL"));
}

void applySearchBox(QObject* component, Section& section)
{
    QLineEdit* edit = fit<QLineEdit>(component, section);
    edit->setText(section.text("Text"));
    setHint(edit, section, "Hint");
}

// Kinds 45 and 46: the header list is replaced as a whole; names beyond the
// grid's columns have nowhere to go.
void applyColumnHeaders(QObject* component, Section& section)
{
    QTableView* grid = fit<QTableView>(component, section);
    const QStringList headers = newItems(section, "ColumnHeaderCount", "Col");
    for (int column = 0; column < headers.size(); ++column)
        setHeaderText(grid, column, headers.at(column));
}

using Applier = void (*)(QObject* component, Section& section);

Applier applierOf(int kind)
{
    static const std::map<int, Applier> appliers = {
        {1, applyLabel},         {2, applyEdit},           {3, applyPanel},
        {4, applyButton},        {5, applyCheckBox},       {6, applyRadioButton},
        {7, applyGroupBox},      {8, applyRadioGroup},     {9, applyAction},
        {10, applyAction},       {11, applyWindow},        {12, applyFrame},
        {13, applyMemo},         {14, applyComboBox},      {15, applyListBox},
        {16, applyCheckListBox}, {17, applyPageControl},   {18, applyTabSheet},
        {19, applyListView},     {20, applyButton},        {21, applySpinEdit},
        {22, applyDecimalSpinEdit}, {23, applyFileDialog}, {25, applyDirectoryEdit},
        {26, applyTrackBar},     {27, applyButton},        {28, applyTitleBar},
        {29, applyEdit},         {30, applyToggleSwitch},  {34, applyFileDialog},
        {35, applyBoundLabelOnly}, {36, applyStringGrid},  {37, applyColourSelector},
        {38, applyBoundLabelOnly}, {39, applyWebLabel},    {43, applyGroupBox},
        {44, applySearchBox},    {45, applyColumnHeaders}, {46, applyColumnHeaders},
    };
    const auto found = appliers.find(kind);
    return found == appliers.end() ? nullptr : found->second;
}

void appendLine(QString& text, const QString& line)
{
    if (!text.isEmpty())
        text += QStringLiteral("\r\n");
    text += line;
}

void localiseComponent(const IniFile& file, const QString& sectionName, QObject* component,
                       QWidget* window, FormLocalisation& result)
{
    if (!file.sectionExists(sectionName))
        return;
    Section section{file, sectionName, window, result.missingKeys};
    section.kind = section.number("Kind", 0);
    const Applier apply = applierOf(section.kind);
    if (!apply) {
        const QString notFound = sectionName + QStringLiteral(" not found");
        ShowErrorMsg(notFound);
        appendLine(result.errorText, notFound);
        return;
    }
    if (component == window && section.kind != kWindowKind)
        section.fail(QStringLiteral("the window's own section takes Kind 11 only"));
    apply(component, section);
}

bool isWindowOfItsOwn(QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && widget->isWindow() && !qobject_cast<QMenu*>(widget);
}

void collectComponents(QObject* parent, QList<QObject*>& components)
{
    for (QObject* child : parent->children()) {
        if (isWindowOfItsOwn(child))
            continue;
        components.append(child);
        collectComponents(child, components);
    }
}

} // namespace

QList<QObject*> windowComponents(QWidget* window)
{
    QList<QObject*> components;
    collectComponents(window, components);
    return components;
}

FormLocalisation localiseForm(QWidget* window, const QString& languageFile)
{
    FormLocalisation result;
    if (!window || languageFile.isEmpty() || !QFileInfo::exists(languageFile)) {
        result.errorText = kInvalidMessageParameters;
        return result;
    }
    const IniFile file(languageFile, FileKind::File);
    WaitCursor waitCursor;
    if (!file.ok()) {
        result.errorText = languageFileErrorText(file.failure(), languageFile);
        return result;
    }
    // Applying a section may replace child objects (radio group items), so
    // the list is taken first and watched.
    QList<QPointer<QObject>> components;
    for (QObject* component : windowComponents(window))
        components.append(component);
    const QString windowName = window->objectName();
    try {
        for (const QPointer<QObject>& component : components) {
            if (component && !component->objectName().isEmpty())
                localiseComponent(file, windowName + u'.' + component->objectName(), component, window, result);
        }
        localiseComponent(file, windowName, window, window, result);
    } catch (const LocalisationFailure& failure) {
        result.errorText = QStringLiteral("FEHLER: \r\n") + failure.message;
    }
    return result;
}

void TranslateForm(QWidget* window, const QString& languageFile, bool showErrors)
{
    const FormLocalisation result = localiseForm(window, languageFile);
    if (showErrors && !result.errorText.isEmpty())
        ShowErrorMsg(result.errorText);
    // Lay out and paint the new texts now rather than after the caller's work.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}
