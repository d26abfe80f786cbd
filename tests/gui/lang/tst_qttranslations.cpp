#include "gui/lang/QtTranslations.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

// Qt's own translations give the standard buttons of message boxes the
// interface language, and a language without a translation falls back to
// English.
class TestQtTranslations : public QObject
{
    Q_OBJECT

private:
    static QString yesButtonText()
    {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return box.button(QMessageBox::Yes)->text().remove(u'&');
    }

    static bool qtTranslationExists(const QString& fileName)
    {
        return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + u'/' + fileName);
    }

private Q_SLOTS:
    void cleanup() { installQtTranslations(QString()); }

    void buttonsFollowTheLanguage_data()
    {
        QTest::addColumn<QStringList>("languages"); // installed in this order
        QTest::addColumn<QString>("yes");
        QTest::newRow("German") << QStringList{QStringLiteral("DE")} << QStringLiteral("Ja");
        QTest::newRow("French") << QStringList{QStringLiteral("FR")} << QStringLiteral("Oui");
        QTest::newRow("English after German")
            << QStringList{QStringLiteral("DE"), QStringLiteral("EN")} << QStringLiteral("Yes");
        QTest::newRow("no translation after German")
            << QStringList{QStringLiteral("DE"), QStringLiteral("XX")} << QStringLiteral("Yes");
        QTest::newRow("no language after German")
            << QStringList{QStringLiteral("DE"), QString()} << QStringLiteral("Yes");
    }

    void buttonsFollowTheLanguage()
    {
        QFETCH(QStringList, languages);
        QFETCH(QString, yes);
        for (const QString& needed : {QStringLiteral("qtbase_de.qm"), QStringLiteral("qtbase_fr.qm")})
            if (!qtTranslationExists(needed))
                QSKIP(qPrintable(QStringLiteral("Qt's translations are not installed (no %1 in %2)")
                                     .arg(needed, QLibraryInfo::path(QLibraryInfo::TranslationsPath))));
        for (const QString& language : languages)
            installQtTranslations(language);
        QCOMPARE(yesButtonText(), yes);
    }
};

QTEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
