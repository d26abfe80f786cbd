#include "LocalisedWindows.h"

#include "common/MainWindowWithState.h"
#include "common/ProgramFolder.h"
#include "common/ScriptedMessageBoxes.h"
#include "core/lang/Messages.h"
#include "core/settings/IniFile.h"
#include "gui/lang/TranslateForm.h"
#include "gui/main/ImageModule.h"
#include "gui/widgets/BandMenu.h"
#include "gui/widgets/FileDialogSpec.h"
#include "gui/widgets/Panel.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSet>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace {

const QStringList kLanguages = {QStringLiteral("DE"), QStringLiteral("EN")};

QString deliveredFile(const QString& language)
{
    return resourcePath(QStringLiteral("Lang/the_zov_") + language + QStringLiteral(".lng"));
}

// Every text a user can see on a component, each with what it is.
QList<QPair<QString, QString>> visibleTexts(QObject* component)
{
    QList<QPair<QString, QString>> texts;
    const auto add = [&texts](const char* what, const QString& text) { texts.append({QLatin1String(what), text}); };
    if (auto* widget = qobject_cast<QWidget*>(component)) {
        add("tooltip", widget->toolTip());
        add("status tip", widget->statusTip());
        if (widget->isWindow())
            add("title", widget->windowTitle());
    }
    if (auto* label = qobject_cast<QLabel*>(component))
        add("text", label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(component))
        add("text", button->text());
    if (auto* box = qobject_cast<QGroupBox*>(component))
        add("title", box->title());
    if (auto* edit = qobject_cast<QLineEdit*>(component)) {
        add("text", edit->text());
        add("placeholder", edit->placeholderText());
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(component))
        add("text", memo->toPlainText());
    if (auto* panel = qobject_cast<Panel*>(component))
        add("caption", panel->caption());
    if (auto* dialog = qobject_cast<FileDialogSpec*>(component))
        add("dialog title", dialog->title());
    if (auto* action = qobject_cast<QAction*>(component)) {
        add("caption", action->text());
        add("hint", action->toolTip());
        add("status tip", action->statusTip());
    }
    if (auto* menu = qobject_cast<QMenu*>(component))
        add("title", menu->title());
    if (auto* combo = qobject_cast<QComboBox*>(component)) {
        for (int i = 0; i < combo->count(); ++i)
            add("item", combo->itemText(i));
    }
    if (auto* list = qobject_cast<QListWidget*>(component)) {
        for (int i = 0; i < list->count(); ++i)
            add("item", list->item(i)->text());
    }
    if (auto* tree = qobject_cast<QTreeWidget*>(component)) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            add("item", tree->topLevelItem(i)->text(0));
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(component)) {
        for (int i = 0; i < tabs->count(); ++i) {
            add("tab", tabs->tabText(i));
            add("tab hint", tabs->tabToolTip(i));
        }
    }
    auto* view = qobject_cast<QAbstractItemView*>(component);
    if (view && view->model() && (qobject_cast<QTableView*>(view) || qobject_cast<QTreeView*>(view))) {
        for (int column = 0; column < view->model()->columnCount(); ++column)
            add("column header", view->model()->headerData(column, Qt::Horizontal).toString());
    }
    return texts;
}

bool isPlaceholder(QString text)
{
    return text.remove(u'&').startsWith(u'_');
}

QStringList placeholdersLeftIn(QWidget* window)
{
    QStringList found;
    QList<QObject*> components = windowComponents(window);
    components.append(window);
    for (QObject* component : components) {
        for (const auto& [what, text] : visibleTexts(component)) {
            if (isPlaceholder(text))
                found.append(QStringLiteral("%1 (%2) %3: %4")
                                 .arg(component->objectName(), QLatin1String(component->metaObject()->className()),
                                      what, text));
        }
    }
    return found;
}

QStringList sortedUpper(QStringList names)
{
    for (QString& name : names)
        name = name.toUpper();
    names.sort();
    return names;
}

// The main window of a program folder whose settings choose the language.
class ProgramWithLanguage
{
public:
    explicit ProgramWithLanguage(const QString& language)
    {
        IniFile settings(m_folder.settingsFile());
        settings.writeString(QStringLiteral("GENERAL"), QStringLiteral("Language"), language);
        settings.save();
        mainWindow = std::make_unique<MainWindowWithState>(m_folder.path());
    }

    std::unique_ptr<TfMainZOV> mainWindow;

private:
    ProgramFolder m_folder;
};

} // namespace

class TestLanguageFiles : public QObject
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

    void storedAsUtf8WithByteOrderMarkAndCrLf_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString& language : kLanguages)
            QTest::newRow(qPrintable(language)) << language;
    }

    void storedAsUtf8WithByteOrderMarkAndCrLf()
    {
        QFETCH(QString, language);
        QFile file(deliveredFile(language));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QStringDecoder utf8(QStringConverter::Utf8);
        const QString text = utf8.decode(bytes);
        QVERIFY(!utf8.hasError());
        QVERIFY(!text.isEmpty());
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
    }

    void bothHoldTheSameSectionsAndKeys()
    {
        const IniFile german(deliveredFile(QStringLiteral("DE")));
        const IniFile english(deliveredFile(QStringLiteral("EN")));
        QCOMPARE(sortedUpper(english.sectionNames()), sortedUpper(german.sectionNames()));
        for (const QString& section : german.sectionNames()) {
            QCOMPARE(sortedUpper(english.keyNames(section)), sortedUpper(german.keyNames(section)));
            QCOMPARE(german.keyNames(section).removeDuplicates(), qsizetype(0));
        }
    }

    void everySectionAddressesAWindowOrComponent()
    {
        ScriptedMessageBoxes boxes;
        ProgramWithLanguage program(QStringLiteral("DE"));
        QSet<QString> addressed{QStringLiteral("MESSAGES")};
        for (const LocalisedWindow& row : localisedWindows()) {
            QWidget* window = row.open(*program.mainWindow);
            QCOMPARE(window->objectName(), row.name);
            addressed.insert(row.name.toUpper());
            for (QObject* component : windowComponents(window)) {
                if (!component->objectName().isEmpty())
                    addressed.insert((row.name + u'.' + component->objectName()).toUpper());
            }
        }
        for (const QString& language : kLanguages) {
            for (const QString& section : IniFile(deliveredFile(language)).sectionNames())
                QVERIFY2(addressed.contains(section.toUpper()),
                         qPrintable(language + QStringLiteral(": [") + section
                                    + QStringLiteral("] names no component of a window in LocalisedWindows.cpp")));
        }
    }

    void windowsKeepNoPlaceholder_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("language");
        for (int i = 0; i < localisedWindows().size(); ++i) {
            for (const QString& language : kLanguages)
                QTest::addRow("%s %s", qPrintable(localisedWindows().at(i).name), qPrintable(language)) << i << language;
        }
    }

    void windowsKeepNoPlaceholder()
    {
        QFETCH(int, window);
        QFETCH(QString, language);
        ScriptedMessageBoxes boxes;
        ProgramWithLanguage program(language);
        QWidget* opened = localisedWindows().at(window).open(*program.mainWindow);
        const QStringList left = placeholdersLeftIn(opened);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(u'\n')));
        QVERIFY(boxes.shown.isEmpty());

        // The sections are complete and fit their components.
        const FormLocalisation again = localiseForm(opened, program.mainWindow->state().sLangFile);
        QCOMPARE(again.errorText, QString());
        QVERIFY2(again.missingKeys.isEmpty(), qPrintable(again.missingKeys.join(u'\n')));
    }

    void mainWindowShowsTheLanguage()
    {
        ScriptedMessageBoxes boxes;
        ProgramWithLanguage program(QStringLiteral("EN"));
        TfMainZOV& window = *program.mainWindow;
        window.FormActivate();
        QCOMPARE(window.actNew->text(), QStringLiteral("New"));
        QCOMPARE(window.sbbtnNew->toolTip(), QStringLiteral("Create a new translation job (Ctrl+N)"));
        QCOMPARE(window.miTrans1->title(), QStringLiteral("Translation"));
        QCOMPARE(window.asgTrans->horizontalHeaderItem(10)->text(), QStringLiteral("Encoding"));
        QCOMPARE(window.sStatusPanel0->text(), QStringLiteral("Licence: Freeware"));
    }

    void mainWindowWithoutLanguageFileKeepsItsDesignTexts()
    {
        ScriptedMessageBoxes boxes;
        ProgramWithLanguage program(QStringLiteral("XX"));
        TfMainZOV& window = *program.mainWindow;
        window.FormActivate();
        QCOMPARE(window.actNew->text(), QStringLiteral("_Neu"));
        QCOMPARE(window.asgTrans->horizontalHeaderItem(0)->text(), QStringLiteral("_Programm"));
        QVERIFY(boxes.shown.isEmpty());
    }
};

QTEST_MAIN(TestLanguageFiles)
#include "tst_languagefiles.moc"
