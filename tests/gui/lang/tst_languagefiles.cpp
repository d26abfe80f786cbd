/*
 * Checks the delivered interface language files against the German one and against the windows
 * that read them. The data slots call addLanguageRows for one row per delivered language, and the
 * file checks read each file through IniFile, comparing section names, key names, structure values
 * and the parts found by insertedParts. The window checks use ProgramWithLanguage to build a main
 * window over a program folder set to one language. They then open rows of localisedWindows() and
 * look for design texts, which begin with an underscore, still showing on any component. Each of
 * those slots creates ScriptedMessageBoxes before the main window, so boxes.shown holds any box
 * requested while opening.
 */
#include "LocalisedWindows.h"

#include "common/MainWindowWithState.h"
#include "common/ProgramFolder.h"
#include "common/ScriptedMessageBoxes.h"
#include "core/app/ProgramVersion.h"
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
#include <QRegularExpression>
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

// Every delivered language file is checked against the German one, which
// the windows' design texts are written for.
const QString kGerman = QStringLiteral("DE");

// Adds the column "language" and one row per delivered language, named by its code. When
// withGerman is false the German file is skipped, because those checks compare each file with
// German and German against itself would prove nothing.
void addLanguageRows(bool withGerman)
{
    QTest::addColumn<QString>("language");
    for (const QString& language : deliveredLanguages()) {
        if (withGerman || language != kGerman)
            QTest::newRow(qPrintable(language)) << language;
    }
}

// Keys whose values give the structure of a section rather than a text.
bool isStructureKey(const QString& key)
{
    // Compared without regard to case, so "kind" and "ITEMINDEX" match, and so does any key ending
    // in Count, such as "TabCount".
    return key.compare(QLatin1String("Kind"), Qt::CaseInsensitive) == 0
           || key.compare(QLatin1String("ItemIndex"), Qt::CaseInsensitive) == 0
           || key.endsWith(QLatin1String("Count"), Qt::CaseInsensitive);
}

// The parts of a text that the program fills in or reads: %1 and %s style
// placeholders, #n# markers, and the "&" of a keyboard accelerator.
QStringList insertedParts(const QString& text)
{
    // Alternatives are tried left to right at each position, so "&&" wins over "&". In "Save &&
    // &Quit" the matches are "&&" and then "&", never two single ampersands for the doubled one.
    static const QRegularExpression parts(QStringLiteral("%\\d+|%[sdu]|#\\d+#|&&|&"));
    QStringList found;
    for (auto match = parts.globalMatch(text); match.hasNext();) {
        const QString part = match.next().captured();
        if (part != QLatin1String("&&")) // a literal ampersand
            found.append(part);
    }
    // Sorting makes order irrelevant: "%2 of %1" and "%1 of %2" both give ("%1", "%2"). Duplicates
    // are kept, so "%1 %1" still differs from "%1".
    found.sort();
    return found;
}

// Every text a user can see on a component, each with what it is.
QList<QPair<QString, QString>> visibleTexts(QObject* component)
{
    QList<QPair<QString, QString>> texts;
    const auto add = [&texts](const char* what, const QString& text) { texts.append({QLatin1String(what), text}); };
    // The casts are separate ifs, not else-ifs: a component can match several. A QLabel is also a
    // QWidget, so it yields tooltip and status tip before its text.
    if (auto* widget = qobject_cast<QWidget*>(component)) {
        add("tooltip", widget->toolTip());
        add("status tip", widget->statusTip());
        // A window title is collected only for a top-level widget.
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
    // Only table and tree views give header texts, one per model column. A QTreeWidget passes this
    // test as well as the one above, so both its items and its column headers are listed.
    if (view && view->model() && (qobject_cast<QTableView*>(view) || qobject_cast<QTreeView*>(view))) {
        for (int column = 0; column < view->model()->columnCount(); ++column)
            add("column header", view->model()->headerData(column, Qt::Horizontal).toString());
    }
    // Empty texts are listed too. isPlaceholder never matches them, so they cannot fail a check.
    return texts;
}

// The text is taken by value, so removing every '&' first leaves the caller's string alone and
// lets an accelerator in front not hide the marker: "&_Neu" and "_&Neu" both count.
bool isPlaceholder(QString text)
{
    return text.remove(u'&').startsWith(u'_');
}

// Returns one line per design text still visible, in the form "name (class) what: text", for
// example "actNew (QAction) caption: _Neu".
QStringList placeholdersLeftIn(QWidget* window)
{
    QStringList found;
    QList<QObject*> components = windowComponents(window);
    // The window itself is added so that its own title is checked as well.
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

// Upper-cases and sorts a copy, so two name lists compare equal whatever their letter case or
// order.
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
    // Writes the language code to [GENERAL] Language and saves the settings file before the main
    // window is built, so the window reads that setting when it is created.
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
    // Lives as long as the test object; initTestCase publishes its address through dmImg24Icons
    // before any main window is built.
    TdmImg24Icons m_images;

private Q_SLOTS:
    void initTestCase()
    {
        setApplicationTitle(QStringLiteral("Zovanta"));
        dmImg24Icons = &m_images;
    }

    // The [LANG] section of the delivered settings must name exactly the delivered languages,
    // compared upper-cased and sorted, and must give each one a non-empty value.
    void theSettingsOfferEveryDeliveredLanguage()
    {
        const QStringList languages = deliveredLanguages();
        QVERIFY(languages.contains(kGerman));
        const IniFile settings(resourcePath(QStringLiteral("Data/the_zov.ini")));
        QCOMPARE(sortedUpper(settings.keyNames(QStringLiteral("LANG"))), sortedUpper(languages));
        for (const QString& language : languages)
            QVERIFY2(!settings.readString(QStringLiteral("LANG"), language, QString()).isEmpty(), qPrintable(language));
    }

    void storedAsUtf8WithByteOrderMarkAndCrLf_data() { addLanguageRows(true); }

    // Checks the file at byte level: the UTF-8 byte order mark, error-free decoding, and line
    // ends.
    void storedAsUtf8WithByteOrderMarkAndCrLf()
    {
        QFETCH(QString, language);
        QFile file(deliveredLanguageFile(language));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QStringDecoder utf8(QStringConverter::Utf8);
        const QString text = utf8.decode(bytes);
        QVERIFY(!utf8.hasError());
        QVERIFY(!text.isEmpty());
        // Comparing both lone '\n' and lone '\r' with the count of "\r\n" proves every break is CR
        // LF: a bare LF raises the first count, a bare CR the second.
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
    }

    void holdsTheGermanSectionsAndKeys_data() { addLanguageRows(false); }

    void holdsTheGermanSectionsAndKeys()
    {
        QFETCH(QString, language);
        const IniFile german(deliveredLanguageFile(kGerman));
        const IniFile translated(deliveredLanguageFile(language));
        // Sections must match German without regard to case or order.
        QCOMPARE(sortedUpper(translated.sectionNames()), sortedUpper(german.sectionNames()));
        for (const QString& section : german.sectionNames()) {
            QCOMPARE(sortedUpper(translated.keyNames(section)), sortedUpper(german.keyNames(section)));
            // removeDuplicates returns how many entries it dropped, so zero means no key appears
            // twice in a section with the same letter case.
            QCOMPARE(german.keyNames(section).removeDuplicates(), qsizetype(0));
            QCOMPARE(translated.keyNames(section).removeDuplicates(), qsizetype(0));
        }
    }

    void keepsKindsCountsAndInsertedParts_data() { addLanguageRows(false); }

    // Structure keys must keep the German value exactly. Every other key must keep the same
    // placeholders and accelerator. A key missing from the translation reads as empty and fails
    // unless the German text has no such parts. For example, German "&Öffnen %1" gives ("%1",
    // "&"), so "Open %1" fails because its "&" is gone.
    void keepsKindsCountsAndInsertedParts()
    {
        QFETCH(QString, language);
        const IniFile german(deliveredLanguageFile(kGerman));
        const IniFile translated(deliveredLanguageFile(language));
        for (const QString& section : german.sectionNames()) {
            for (const QString& key : german.keyNames(section)) {
                const QString original = german.readString(section, key, QString());
                const QString text = translated.readString(section, key, QString());
                const QString where = QStringLiteral("[%1] %2: %3").arg(section, key, text);
                if (isStructureKey(key))
                    QVERIFY2(text == original, qPrintable(where));
                else
                    QVERIFY2(insertedParts(text) == insertedParts(original), qPrintable(where));
            }
        }
    }

    void everyMessageHasAText_data() { addLanguageRows(true); }

    // Every file needs a non-empty MESSAGES section, and no message there may be blank after
    // trimming.
    void everyMessageHasAText()
    {
        QFETCH(QString, language);
        const IniFile file(deliveredLanguageFile(language));
        const QStringList keys = file.keyNames(QStringLiteral("MESSAGES"));
        QVERIFY(!keys.isEmpty());
        for (const QString& key : keys)
            QVERIFY2(!file.readString(QStringLiteral("MESSAGES"), key, QString()).trimmed().isEmpty(), qPrintable(key));
    }

    // Builds the upper-cased set of section names a file may hold: MESSAGES, each window's object
    // name, and name.component for each named component. A section in any delivered file outside
    // that set fails.
    void everySectionAddressesAWindowOrComponent()
    {
        ScriptedMessageBoxes boxes;
        ProgramWithLanguage program(QStringLiteral("DE"));
        QSet<QString> addressed{QStringLiteral("MESSAGES")};
        for (const LocalisedWindow& row : localisedWindows()) {
            QWidget* window = row.open(*program.mainWindow);
            // A row whose name differs from the object name would address sections the window
            // never reads.
            QCOMPARE(window->objectName(), row.name);
            addressed.insert(row.name.toUpper());
            for (QObject* component : windowComponents(window)) {
                // A component without an object name cannot be addressed by a section, so it adds
                // nothing.
                if (!component->objectName().isEmpty())
                    addressed.insert((row.name + u'.' + component->objectName()).toUpper());
            }
        }
        for (const QString& language : deliveredLanguages()) {
            for (const QString& section : IniFile(deliveredLanguageFile(language)).sectionNames())
                QVERIFY2(addressed.contains(section.toUpper()),
                         qPrintable(language + QStringLiteral(": [") + section
                                    + QStringLiteral("] names no component of a window in LocalisedWindows.cpp")));
        }
    }

    void windowsKeepNoPlaceholder_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("language");
        // Each row carries an index into localisedWindows() and is named by the window and the
        // language, for example "fOpt EN".
        for (int i = 0; i < localisedWindows().size(); ++i) {
            const QString& window = localisedWindows().at(i).name;
            for (const QString& language : deliveredLanguages())
                QTest::addRow("%s %s", qPrintable(window), qPrintable(language)) << i << language;
        }
    }

    // Opens one window in one language. It fails on any design text still showing, and on any box
    // shown while opening.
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

    // Checks a few concrete English texts on the main window, from an action, a tool button, a
    // menu, a grid header and the status panel.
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
        QCOMPARE(window.sStatusPanel0->text(), QStringLiteral("Licence: GPL-3.0-or-later"));
    }

    // The status bar names the licence the about box names, in every language.
    void statusBarNamesTheLicenceOfTheAboutBox_data() { addLanguageRows(true); }

    void statusBarNamesTheLicenceOfTheAboutBox()
    {
        QFETCH(QString, language);
        ScriptedMessageBoxes boxes;
        ProgramWithLanguage program(language);
        TfMainZOV& window = *program.mainWindow;
        window.FormActivate();
        const QString file = window.state().sLangFile;
        // The status panel must read the MsgLiz text, one space, and programLicence(); the about
        // text must give the same licence in parentheses.
        QCOMPARE(window.sStatusPanel0->text(),
                 GetLngMessage(QStringLiteral("MsgLiz"), file) + u' ' + programLicence());
        QVERIFY(GetLngMessage(QStringLiteral("MsgAboutLiz"), file).contains(QStringLiteral("(") + programLicence() + u')'));
        QVERIFY(!window.sStatusPanel0->text().contains(QStringLiteral("Freeware")));
    }

    // A packager sets the maker's addresses in one place: no language file spells one out.
    void makerAddressesAreFilledIn_data() { addLanguageRows(true); }

    // Reads the raw bytes of the delivered file, so text outside any key is searched too.
    void makerAddressesAreFilledIn()
    {
        QFETCH(QString, language);
        QFile file(resourcePath(QStringLiteral("Lang/the_zov_%1.lng").arg(language)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(!text.contains("zovanta.example"));
        for (const char* key : {"MsgUpdError2", "MsgUpdError3"})
            QVERIFY2(IniFile(file.fileName(), FileKind::File).readString(QStringLiteral("MESSAGES"), QLatin1String(key), QString()).contains(QStringLiteral("%1")), key);
    }

    // "XX" has no delivered file, so the design texts stay with their leading underscore, and no
    // box is shown.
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
