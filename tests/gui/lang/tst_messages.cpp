#include "common/ProgramFolder.h"
#include "common/ScriptedMessageBoxes.h"
#include "core/lang/MessageText.h"
#include "core/lang/Messages.h"
#include "gui/lang/MessageBoxes.h"
#include "gui/lang/QtMessageBoxPresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStringEncoder>
#include <QTest>
#include <QTimer>

class TestMessages : public QObject
{
    Q_OBJECT

private:
    ProgramFolder m_folder{false};

    QString languageFile(const QByteArray& bytes)
    {
        m_folder.writeFile(QStringLiteral("Lang/the_zov_XX.lng"), bytes);
        return m_folder.languageFile(QStringLiteral("XX"));
    }

private Q_SLOTS:
    void init() { setApplicationTitle(QStringLiteral("Zovanta")); }

    void looksUpMessages_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("parameterError");
        QTest::newRow("key") << "MsgNoItem" << "Nothing to translate" << false;
        QTest::newRow("other letter case") << "msgnoitem" << "Nothing to translate" << false;
        QTest::newRow("only in another section") << "MsgElsewhere" << "" << false;
        QTest::newRow("missing key") << "MsgMissing" << "" << false;
        QTest::newRow("key with blanks") << " MsgNoItem " << "" << false;
        QTest::newRow("blank key") << "   " << "" << true;
    }

    void looksUpMessages()
    {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QFETCH(bool, parameterError);
        const QString file = languageFile("[fMainZOV]\r\nMsgElsewhere=x\r\n"
                                          "[messages]\r\n  MsgNoItem  =  Nothing to translate \r\n");
        const MessageLookup lookup = lookupLngMessage(key, file);
        QCOMPARE(lookup.text, expected);
        QCOMPARE(lookup.error.isEmpty(), !parameterError);
    }

    void readsUtf16LanguageFiles()
    {
        QStringEncoder encoder(QStringConverter::Utf16LE);
        const QString file = languageFile(QByteArray("\xFF\xFE")
                                          + QByteArray(encoder.encode(QStringLiteral("[MESSAGES]\r\nMsgLiz=Άδεια\r\n"))));
        QCOMPARE(GetLngMessage(QStringLiteral("MsgLiz"), file), QStringLiteral("Άδεια"));
    }

    void failedLookupsAreSilentUnlessAsked()
    {
        ScriptedMessageBoxes boxes;
        QCOMPARE(GetLngMessage(QStringLiteral("MsgLiz"), QString()), QString());
        QCOMPARE(GetLngMessage(QStringLiteral("MsgLiz"), m_folder.languageFile(QStringLiteral("none"))), QString());
        QVERIFY(boxes.shown.isEmpty());

        GetLngMessage(QStringLiteral("MsgLiz"), QString(), true);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown.first().kind, MessageKind::Error);
        QCOMPARE(boxes.shown.first().text, kInvalidMessageParameters);
    }

    void captionRule()
    {
        QCOMPARE(GetMsgCaption(QString()), QString());
        // The program's name as the user knows it, not the executable's.
        QCOMPARE(GetMsgCaption(QStringLiteral("Zovanta")), QStringLiteral("Zovanta"));
        // Keywords are tried in table order; a longer keyword stands before the shorter one it contains.
        const QList<CaptionRow> table{{QStringLiteral("toolbox pro"), QStringLiteral("Toolbox Pro")},
                                      {QStringLiteral("toolbox"), QStringLiteral("Toolbox")}};
        QCOMPARE(GetMsgCaption(QStringLiteral("The TOOLBOX Pro 2"), table), QStringLiteral("Toolbox Pro"));
        QCOMPARE(GetMsgCaption(QStringLiteral("Toolbox"), table), QStringLiteral("Toolbox"));
    }

    void boxesCarryKindCaptionAndAnswer()
    {
        ScriptedMessageBoxes boxes;
        ShowInfoMsg(QStringLiteral("info"));
        ShowErrorMsg(QStringLiteral("error"));
        boxes.setNextAnswer(kIdCancel);
        QCOMPARE(AskConfirmMsg(QStringLiteral("save?"), true), kIdCancel);
        boxes.setNextAnswer(kIdNo);
        QCOMPARE(AskConfirmMsg(QStringLiteral("delete?")), kIdNo);

        QCOMPARE(boxes.shown.size(), 4);
        QCOMPARE(boxes.shown.at(0).kind, MessageKind::Information);
        QCOMPARE(boxes.shown.at(1).kind, MessageKind::Error);
        QCOMPARE(boxes.shown.at(2).kind, MessageKind::Confirmation);
        QVERIFY(boxes.shown.at(2).withCancel);
        QVERIFY(!boxes.shown.at(3).withCancel);
        for (const MessageBoxRequest& request : boxes.shown)
            QCOMPARE(request.caption, QStringLiteral("Zovanta"));
    }

    void emptyTitleGivesStandardCaptions()
    {
        setApplicationTitle(QString());
        QCOMPARE(makeMessageBoxRequest(MessageKind::Information, QString()).caption, QStringLiteral("Information"));
        QCOMPARE(makeMessageBoxRequest(MessageKind::Error, QString()).caption, QStringLiteral("Error"));
        QCOMPARE(makeMessageBoxRequest(MessageKind::Confirmation, QString()).caption, QStringLiteral("Confirm"));
    }

    // Messages the program added over time have built-in texts, so that an
    // older language file without them never shows an empty box.
    void addedMessagesFallBackToBuiltInTexts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QByteArray>("messages");
        QTest::addColumn<QString>("expected");
        QTest::newRow("in the file") << "XX" << QByteArray("MsgMergeNoMarker=Own text\r\n") << "Own text";
        QTest::newRow("older file, English") << "XX" << QByteArray() << "No marker of the destination file";
        QTest::newRow("empty text, English") << "XX" << QByteArray("MsgMergeNoMarker=\r\n")
                                             << "No marker of the destination file";
        QTest::newRow("older German file") << "DE" << QByteArray() << "Keine Marke der Zieldatei";
        QTest::newRow("no file at all") << "none" << QByteArray() << "No marker of the destination file";
    }

    void addedMessagesFallBackToBuiltInTexts()
    {
        QFETCH(QString, code);
        QFETCH(QByteArray, messages);
        QFETCH(QString, expected);
        if (code != QLatin1String("none"))
            m_folder.writeFile(QStringLiteral("Lang/the_zov_%1.lng").arg(code), "[MESSAGES]\r\nMsgNoItem=x\r\n" + messages);
        const QString text = messageText(QStringLiteral("MsgMergeNoMarker"), m_folder.languageFile(code));
        QVERIFY2(text.startsWith(expected), qPrintable(text));
        QCOMPARE(GetLngMessage(QStringLiteral("MsgMergeNoMarker"), m_folder.languageFile(code)).isEmpty(),
                 expected.startsWith(QLatin1String("No marker")) || expected.startsWith(QLatin1String("Keine")));
    }

    // Every message with a built-in text is in the delivered language files too.
    void deliveredFilesHoldEveryAddedMessage()
    {
        for (const QString& code : {QStringLiteral("DE"), QStringLiteral("EN")}) {
            const QString file = resourcePath(QStringLiteral("Lang/the_zov_%1.lng").arg(code));
            for (const QString& key : builtInMessageKeys())
                QVERIFY2(!lookupLngMessage(key, file).text.isEmpty(), qPrintable(code + u' ' + key));
        }
    }

    // No test can hang on a box nobody answers: a box that no test scripted
    // fails the running test at once, names its text and changes least.
    void unscriptedBoxFailsTheTestAtOnce()
    {
        QEXPECT_FAIL("", "a box that no test scripted fails the test", Continue);
        const int answer = AskConfirmMsg(QStringLiteral("Delete everything?"), true);
        QCOMPARE(answer, kIdCancel);
    }

    void realBoxEscapeGivesCancel()
    {
        QtMessageBoxPresenter presenter;
        QMessageBox::StandardButtons offered;
        QTimer::singleShot(0, this, [&offered] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            offered = box->standardButtons();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        const int result = presenter.present(makeMessageBoxRequest(MessageKind::Confirmation,
                                                                   QStringLiteral("Save?"), true));
        QCOMPARE(result, kIdCancel);
        QCOMPARE(offered, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }

    // Enter takes the default button: No for a question whose Yes loses something.
    void realBoxEnterTakesTheDefaultButton_data()
    {
        QTest::addColumn<bool>("defaultNo");
        QTest::addColumn<int>("expected");
        QTest::newRow("Yes by default") << false << kIdYes;
        QTest::newRow("No by default") << true << kIdNo;
    }

    void realBoxEnterTakesTheDefaultButton()
    {
        QFETCH(bool, defaultNo);
        QFETCH(int, expected);
        QtMessageBoxPresenter presenter;
        QString caption;
        QTimer::singleShot(0, this, [&caption] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            caption = box->windowTitle();
            QTest::keyClick(box, Qt::Key_Return);
        });
        MessageBoxRequest request = makeMessageBoxRequest(MessageKind::Confirmation, QStringLiteral("Discard?"));
        request.defaultNo = defaultNo;
        QCOMPARE(presenter.present(request), expected);
        QCOMPARE(caption, QStringLiteral("Zovanta"));
    }

    void realBoxButtonsCarryNoThemeIcons()
    {
        // A style as on desktops whose dialog buttons have icons.
        struct ButtonsWithIcons : QProxyStyle
        {
            using QProxyStyle::QProxyStyle;
            int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* answer) const override
            {
                if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
                    return 1;
                return QProxyStyle::styleHint(hint, option, widget, answer);
            }
        };
        QApplication::setStyle(new ButtonsWithIcons(QStyleFactory::create(QStringLiteral("Fusion"))));
        QtMessageBoxPresenter presenter;
        QStringList withIcon;
        QTimer::singleShot(0, this, [&withIcon] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            for (QAbstractButton* button : box->buttons()) {
                if (!button->icon().isNull())
                    withIcon.append(button->text());
            }
            box->button(QMessageBox::Cancel)->click();
        });
        presenter.present(makeMessageBoxRequest(MessageKind::Confirmation, QStringLiteral("Save?"), true));
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QCOMPARE(withIcon, QStringList());
    }

    void realBoxReturnsTheButtonPressed()
    {
        QtMessageBoxPresenter presenter;
        QTimer::singleShot(0, this, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->icon(), QMessageBox::Question);
            box->button(QMessageBox::No)->click();
        });
        QCOMPARE(presenter.present(makeMessageBoxRequest(MessageKind::Confirmation, QStringLiteral("Delete?"))),
                 kIdNo);
    }
};

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
