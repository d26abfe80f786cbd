#include "common/ProgramFolder.h"
#include "core/settings/IniFile.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

QString documentPath(const QString& language)
{
    return QStringLiteral(ZOVANTA_PROGRAM_DIR "/Zovanta_QuickStart_") + language + QStringLiteral(".pdf");
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// How many pictures of the program's windows the document's source asks for.
int picturePlaceholders(const QString& language)
{
    const QString html = QString::fromUtf8(
        readAll(resourcePath(QStringLiteral("docs/quickstart_") + language + QStringLiteral(".html"))));
    return int(html.count(QStringLiteral("src=\"shot:")));
}

// A control's caption in an interface language.
QString caption(const QString& language, const char* component)
{
    const IniFile languageFile(deliveredLanguageFile(language));
    return languageFile.readString(QLatin1String(component), QStringLiteral("Caption"), QString());
}

// The document's text as pdftotext reads it, with ligatures as their letters
// and every run of blanks and line breaks as one blank.
QString documentText(const QString& path)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                                               QStringLiteral("-")});
    if (!reader.waitForFinished() || reader.exitCode() != 0)
        return QString();
    return QString::fromUtf8(reader.readAllStandardOutput())
        .normalized(QString::NormalizationForm_KC)
        .replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

} // namespace

// The quick-start documents as the build writes them: with a picture of
// each step, taken from the windows, and in the language they are for.
class TestQuickStartDocs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void holdEveryPicture_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "EN";
        QTest::newRow("German") << "DE";
    }

    void holdEveryPicture()
    {
        QFETCH(QString, language);
        const QByteArray pdf = readAll(documentPath(language));
        QVERIFY2(pdf.startsWith("%PDF"), qPrintable(documentPath(language) + QStringLiteral(" is missing")));
        const int placeholders = picturePlaceholders(language);
        QVERIFY(placeholders >= 5); // the job list, the wizard's three steps and the compare window
        QCOMPARE(pdf.count("/Subtype /Image"), placeholders);
    }

    void speakTheirLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("other");
        QTest::newRow("English") << "EN" << "DE";
        QTest::newRow("German") << "DE" << "EN";
    }

    // The interface's own texts name the controls, in the document's language only.
    void speakTheirLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, other);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: the documents' text cannot be read");
        const QString text = documentText(documentPath(language));
        QVERIFY(!text.isEmpty());
        for (const char* component : {"fTranslate.sckbDisplayResult", "fTranslate.sbbtnTakeBlock",
                                      "fTranslate.sckbReuse", "fTranslate.sbbtnOpenTranslator"}) {
            const QString own = caption(language, component);
            const QString foreign = caption(other, component);
            QVERIFY2(!own.isEmpty() && own != foreign, component);
            QVERIFY2(text.contains(own), qPrintable(own));
            QVERIFY2(!text.contains(foreign), qPrintable(foreign));
        }
    }
};

QTEST_GUILESS_MAIN(TestQuickStartDocs)
#include "tst_quickstartdocs.moc"
