/*
 * Tests the mail helpers without sending anything. They cover parsing "address=name" recipient
 * entries, building a Simple MAPI message record, inserting text after HTML body tags, choosing
 * the insertion mode by editor type, composing a mailto URL, and ordering mail routes by choice
 * and platform. Each slot feeds data rows to one pure function and compares its result.
 */
#include "core/mail/MailRecipient.h"
#include "core/mail/MailRoutes.h"
#include "core/mail/MailtoAddress.h"
#include "core/mail/MapiMessageRecord.h"
#include "core/mail/OutlookBody.h"
#include "core/mail/SupportMail.h"

#include <QTest>

// Lets MailRoute values, and lists of them, be used as QTest data columns.
Q_DECLARE_METATYPE(MailRoute)

class TestMailRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recipientEntries_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        // Text before the first = is the address and the rest is the name. Without a usable name,
        // both fields take the whole entry unchanged.
        QTest::newRow("address=name") << "support@zovanta.example=Support" << "Support" << "support@zovanta.example";
        QTest::newRow("no =") << "support@zovanta.example" << "support@zovanta.example" << "support@zovanta.example";
        QTest::newRow("ends in =") << "support@zovanta.example=" << "support@zovanta.example="
                                   << "support@zovanta.example=";
        // A name of only spaces counts as none, so the whole entry, spaces included, becomes both
        // name and address.
        QTest::newRow("blank name") << "a@b.example=  " << "a@b.example=  " << "a@b.example=  ";
        QTest::newRow("second = belongs to the name") << "a@b.example=x=y" << "x=y" << "a@b.example";
    }

    void recipientEntries()
    {
        QFETCH(QString, entry);
        QFETCH(QString, name);
        QFETCH(QString, address);
        const MailRecipient recipient = parseRecipient(entry);
        QCOMPARE(recipient.name, name);
        QCOMPARE(recipient.address, address);
    }

    void mapiMessageOfTheSupportMail()
    {
        // The support mail has its fixed subject, no note text, one To recipient whose name and
        // address are both the support address, and no files.
        const MapiMessageRecord message = buildMapiMessage(supportMailRequest());
        QCOMPARE(message.subject, QStringLiteral("Zovanta"));
        QCOMPARE(message.noteText, QString());
        QCOMPARE(message.recipients.size(), 1);
        QCOMPARE(message.recipients[0].recipClass, kMapiTo);
        QCOMPARE(message.recipients[0].name, kSupportMailAddress);
        QCOMPARE(message.recipients[0].address, kSupportMailAddress);
        QVERIFY(message.files.isEmpty());
    }

    void mapiMessageWithTextRecipientsAndAttachments()
    {
        MailRequest mail;
        mail.subject = QStringLiteral("Bericht");
        mail.recipients = {QStringLiteral("a@b.example=Anna"), QStringLiteral("c@d.example"),
                           QStringLiteral("e@f.example=Eva")};
        mail.body = {QStringLiteral("Zeile 1"), QString(), QStringLiteral("Zeile 3")};
        mail.attachments = {QStringLiteral("/tmp/log/run.txt"), QStringLiteral("C:\\Daten\\the_zov.ini"),
                            QStringLiteral("bare.txt")};
        const MapiMessageRecord message = buildMapiMessage(mail);
        // Body lines are joined with CR LF, and the last line ends with one too, so the empty
        // middle line gives two in a row.
        QCOMPARE(message.noteText, QStringLiteral("Zeile 1\r\n\r\nZeile 3\r\n"));
        // Every recipient in list order, more than two included.
        QCOMPARE(message.recipients.size(), 3);
        QCOMPARE(message.recipients[0].name, QStringLiteral("Anna"));
        QCOMPARE(message.recipients[1].address, QStringLiteral("c@d.example"));
        QCOMPARE(message.recipients[2].address, QStringLiteral("e@f.example"));
        for (const MapiRecipientRecord& recipient : message.recipients)
            QCOMPARE(recipient.recipClass, kMapiTo);
        QCOMPARE(message.files.size(), 3);
        // fileName is the part after the last / or \, so Windows-style, Unix-style and bare paths
        // all work, while pathName keeps the full path.
        const QStringList names = {QStringLiteral("run.txt"), QStringLiteral("the_zov.ini"), QStringLiteral("bare.txt")};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(message.files[i].position, kMapiNoPosition);
            QCOMPARE(message.files[i].pathName, mail.attachments[i]);
            QCOMPARE(message.files[i].fileName, names[i]);
        }
    }

    void outlookBodyInsertion_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Text goes right after each <body> tag, matched without regard to case, while a tag with
        // attributes is skipped.
        QTest::newRow("plain tag") << "<html><body><p>x</p></body></html>" << "<b>Hi</b>"
                                   << "<html><body><b>Hi</b><p>x</p></body></html>";
        // The matched tag is written back in lower case, while the closing tag and other tags keep
        // their case.
        QTest::newRow("upper-case tag") << "<HTML><BODY></BODY></HTML>" << "Hi" << "<HTML><body>Hi</BODY></HTML>";
        QTest::newRow("tag with attributes gets nothing") << "<html><body lang=\"de\"></body></html>" << "Hi"
                                                          << "<html><body lang=\"de\"></body></html>";
        QTest::newRow("every tag") << "<body>a<Body>b" << "!" << "<body>!a<body>!b";
        // Scanning resumes after the inserted text, so a <body> inside that text is not matched
        // again.
        QTest::newRow("inserted tag not matched again") << "<body>" << "<body>" << "<body><body>";
        QTest::newRow("empty text leaves the body") << "<html><body>x</body></html>" << ""
                                                    << "<html><body>x</body></html>";
    }

    void outlookBodyInsertion()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(insertAfterBodyTags(html, text), expected);
    }

    void outlookInsertionByEditor_data()
    {
        QTest::addColumn<int>("editorType");
        QTest::addColumn<bool>("wordEditor");
        // Only editor type 4 gives insertion before the first character; types 1 to 3 give another
        // mode.
        QTest::newRow("Word editor") << 4 << true;
        QTest::newRow("text editor") << 1 << false;
        QTest::newRow("HTML editor") << 2 << false;
        QTest::newRow("RTF editor") << 3 << false;
    }

    void outlookInsertionByEditor()
    {
        QFETCH(int, editorType);
        QFETCH(bool, wordEditor);
        QCOMPARE(outlookInsertionFor(editorType) == OutlookInsertion::BeforeFirstCharacter, wordEditor);
    }

    void mailtoAddresses_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QStringList>("recipients");
        QTest::addColumn<QStringList>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("support mail") << "Zovanta" << QStringList{kSupportMailAddress} << QStringList()
                                      << "mailto:support@zovanta.example?subject=Zovanta";
        // The subject is percent-encoded as UTF-8 bytes: spaces become %20, and &, ?, = and % are
        // encoded too.
        QTest::newRow("subject that needs encoding")
            << "Zovanta 1.3 – Frage & Antwort?=100%" << QStringList{kSupportMailAddress} << QStringList()
            << "mailto:support@zovanta.example?subject=Zovanta%201.3%20%E2%80%93%20Frage%20%26%20Antwort%3F%3D100%25";
        // Names after = are dropped and the addresses are joined by commas, with + left as it is.
        QTest::newRow("several recipients, names left out")
            << "" << QStringList{"a+tag@b.example=Anna", "c@d.example"} << QStringList()
            << "mailto:a+tag@b.example,c@d.example";
        // Quotes and the comma inside an address are encoded, so the address is not split at its
        // comma.
        QTest::newRow("comma in an address is encoded")
            << "" << QStringList{"\"x,y\"@b.example"} << QStringList() << "mailto:%22x%2Cy%22@b.example";
        // Lines are joined with CR LF, encoded as %0D%0A, and body follows subject after &.
        QTest::newRow("body lines with CR LF")
            << "S" << QStringList{"a@b.example"} << QStringList{"Zeile 1", "Zeile 2"}
            << "mailto:a@b.example?subject=S&body=Zeile%201%0D%0AZeile%202";
        // With no recipient the address part is empty, and the query follows the colon directly.
        QTest::newRow("no recipient") << "S" << QStringList() << QStringList() << "mailto:?subject=S";
    }

    void mailtoAddresses()
    {
        QFETCH(QString, subject);
        QFETCH(QStringList, recipients);
        QFETCH(QStringList, body);
        QFETCH(QString, expected);
        MailRequest mail;
        mail.subject = subject;
        mail.recipients = recipients;
        mail.body = body;
        // Every row sets an attachment, and no expected URL contains it.
        mail.attachments = {QStringLiteral("/tmp/not-in-a-mailto.txt")};
        QCOMPARE(mailtoAddress(mail), expected);
    }

    void routesByChoiceAndPlatform_data()
    {
        QTest::addColumn<bool>("outlookChosen");
        QTest::addColumn<bool>("simpleMapi");
        QTest::addColumn<bool>("outlook");
        QTest::addColumn<QList<MailRoute>>("routes");
        const QList<MailRoute> desktop{MailRoute::DesktopMail};
        // Without Simple MAPI only the desktop route is offered, whatever was chosen. On Windows
        // the chosen route leads only when it is installed, otherwise Simple MAPI leads, and the
        // desktop route ends every list.
        QTest::newRow("Linux") << false << false << false << desktop;
        QTest::newRow("Linux, Outlook chosen in another system's settings") << true << false << false << desktop;
        QTest::newRow("Windows, Simple MAPI")
            << false << true << true << QList<MailRoute>{MailRoute::SimpleMapi, MailRoute::DesktopMail};
        QTest::newRow("Windows, Outlook chosen")
            << true << true << true << QList<MailRoute>{MailRoute::Outlook, MailRoute::DesktopMail};
        QTest::newRow("Windows, Outlook chosen but not installed")
            << true << true << false << QList<MailRoute>{MailRoute::SimpleMapi, MailRoute::DesktopMail};
    }

    void routesByChoiceAndPlatform()
    {
        QFETCH(bool, outlookChosen);
        QFETCH(bool, simpleMapi);
        QFETCH(bool, outlook);
        QFETCH(QList<MailRoute>, routes);
        QCOMPARE(mailRoutes(outlookChosen, MailPlatform{simpleMapi, outlook}), routes);
    }
};

QTEST_GUILESS_MAIN(TestMailRules)
#include "tst_mailrules.moc"
