/*
 * Tests message lookup in language files, the wording of file failures, message captions and
 * message boxes. Each test writes its own language files into m_folder and reads them through
 * lookupLngMessage, GetLngMessage, messageText, fileFailureText or localiseForm.
 * ScriptedMessageBoxes records the boxes these calls request and gives scripted answers set with
 * setNextAnswer. The last tests show real QMessageBox dialogs through QtMessageBoxPresenter and
 * drive them from a zero-delay timer, which fires inside the event loop of the modal box. init
 * sets the application title before every test, because the captions depend on it and
 * emptyTitleGivesStandardCaptions clears it.
 */
#include "common/ProgramFolder.h"
#include "common/ScriptedMessageBoxes.h"
#include "common/UnusableFile.h"
#include "core/lang/MessageText.h"
#include "core/lang/Messages.h"
#include "gui/lang/FailureTexts.h"
#include "gui/lang/MessageBoxes.h"
#include "gui/lang/QtMessageBoxPresenter.h"
#include "gui/lang/TranslateForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProxyStyle>
#include <QSaveFile>
#include <QStyleFactory>
#include <QStringEncoder>
#include <QTest>
#include <QTimer>

// Registers FileFailure as a meta type, which fileFailuresAreWorded_data needs to use it as a test
// data column.
Q_DECLARE_METATYPE(FileFailure)

class TestMessages : public QObject
{
    Q_OBJECT

private:
    // A member of the test object, so all tests share this one folder.
    ProgramFolder m_folder{false};

    // Writes the bytes as the XX language file and returns the path the folder gives for that
    // code. Each call overwrites the XX file written before it.
    QString languageFile(const QByteArray& bytes)
    {
        m_folder.writeFile(QStringLiteral("Lang/the_zov_XX.lng"), bytes);
        return m_folder.languageFile(QStringLiteral("XX"));
    }

#ifdef Q_OS_LINUX
    // Returns the rchar value of /proc/self/io, the bytes this process has read so far. Returns -1
    // if the file cannot be opened or has no such line.
    static qint64 bytesReadByThisProcess()
    {
        QFile io(QStringLiteral("/proc/self/io"));
        if (!io.open(QIODevice::ReadOnly))
            return -1;
        const QList<QByteArray> lines = io.readAll().split('\n');
        for (const QByteArray& line : lines) {
            if (line.startsWith("rchar:"))
                return line.mid(6).trimmed().toLongLong();
        }
        return -1;
    }
#endif

    // Puts the file in place as this program saves its files: written beside
    // it and renamed into its place.
    static void replaceFile(const QString& path, const QByteArray& bytes)
    {
        // QSaveFile writes beside the target, and commit renames the result into place, so the
        // path then names a new file rather than the old file with new contents.
        QSaveFile file(path);
        // A failing QVERIFY returns only from this helper; the calling test goes on after the
        // failure is recorded.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        QVERIFY(file.commit());
    }

private Q_SLOTS:
    void init() { setApplicationTitle(QStringLiteral("Zovanta")); }

    // Keys match without regard to case but are not trimmed. A key that exists only in another
    // section gives an empty text, and only an all-blank key counts as a parameter error.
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
        // The section is written in lower case and the key and value have blanks around them. The
        // expected "Nothing to translate" therefore shows that the section is found whatever its
        // case and that both sides of the file's line are trimmed.
        const QString file = languageFile("[fMainZOV]\r\nMsgElsewhere=x\r\n"
                                          "[messages]\r\n  MsgNoItem  =  Nothing to translate \r\n");
        const MessageLookup lookup = lookupLngMessage(key, file);
        QCOMPARE(lookup.text, expected);
        QCOMPARE(lookup.invalidParameters, parameterError);
        // Even a missing key is not a failure; only the text comes back empty.
        QVERIFY(!lookup.failure.failed());
    }

    void readsUtf16LanguageFiles()
    {
        QStringEncoder encoder(QStringConverter::Utf16LE);
        // The bytes FF FE mark UTF-16 little endian, and the Greek value proves the text is
        // decoded as UTF-16 rather than as single bytes.
        const QString file = languageFile(QByteArray("\xFF\xFE")
                                          + QByteArray(encoder.encode(QStringLiteral("[MESSAGES]\r\nMsgLiz=Άδεια\r\n"))));
        QCOMPARE(GetLngMessage(QStringLiteral("MsgLiz"), file), QStringLiteral("Άδεια"));
    }

    // Without the third argument, an empty path and a missing file both give an empty text and no
    // box.
    void failedLookupsAreSilentUnlessAsked()
    {
        ScriptedMessageBoxes boxes;
        QCOMPARE(GetLngMessage(QStringLiteral("MsgLiz"), QString()), QString());
        QCOMPARE(GetLngMessage(QStringLiteral("MsgLiz"), m_folder.languageFile(QStringLiteral("none"))), QString());
        QVERIFY(boxes.shown.isEmpty());

        // With true, the empty path leads to exactly one error box, whose text is
        // kInvalidMessageParameters.
        GetLngMessage(QStringLiteral("MsgLiz"), QString(), true);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown.first().kind, MessageKind::Error);
        QCOMPARE(boxes.shown.first().text, kInvalidMessageParameters);
    }

    // The core hands a failure over as a value; the windows word it in the
    // interface language, or in the built-in texts where the file lacks them.
    void fileFailuresAreWorded_data()
    {
        QTest::addColumn<FileFailure>("failure");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QByteArray>("messages"); // of the language file
        QTest::addColumn<QString>("expected");
        const QString path = QStringLiteral("/data/the_zov.ini");
        const QString shown = QDir::toNativeSeparators(path);
        // Every row uses the same path; system is the system's own error text, empty unless a row
        // passes one.
        const auto failure = [&path](FileAction action, FailureReason reason, FileKind kind, const char* system = "") {
            return FileFailure{action, reason, kind, path, QString::fromUtf8(system)};
        };
        // The written file holds only MsgNoItem plus a row's messages. XX rows expect English
        // words, while the DE row expects German from a file that holds none.
        const QString english = QStringLiteral("XX");
        QTest::newRow("settings file is a folder")
            << failure(FileAction::Read, FailureReason::IsFolder, FileKind::SettingsFile) << english << QByteArray()
            << QStringLiteral("Could not read the settings file %1: a folder has this name").arg(shown);
        QTest::newRow("settings file is a pipe")
            << failure(FileAction::Read, FailureReason::NotRegular, FileKind::SettingsFile) << english << QByteArray()
            << QStringLiteral("Could not read the settings file %1: it is not a regular file (a device or a pipe)")
                   .arg(shown);
        QTest::newRow("unread settings file kept")
            << failure(FileAction::Write, FailureReason::NotRead, FileKind::SettingsFile) << english << QByteArray()
            << QStringLiteral("Could not write the settings file %1: it could not be read, so it is not written over")
                   .arg(shown);
        QTest::newRow("missing file")
            << failure(FileAction::Read, FailureReason::NotFound, FileKind::File) << english << QByteArray()
            << QStringLiteral("Could not read the file %1: the file does not exist").arg(shown);
        QTest::newRow("missing folder")
            << failure(FileAction::Write, FailureReason::NoFolder, FileKind::File) << english << QByteArray()
            << QStringLiteral("Could not write the file %1: its folder does not exist").arg(shown);
        QTest::newRow("the system's words")
            << failure(FileAction::Read, FailureReason::SystemText, FileKind::File, "Input/output error") << english
            << QByteArray() << QStringLiteral("Could not read the file %1: Input/output error").arg(shown);
        QTest::newRow("full disk, German")
            << failure(FileAction::Write, FailureReason::DiskFull, FileKind::File) << "DE" << QByteArray()
            << QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: der Datenträger ist voll").arg(shown);
        QTest::newRow("missing source")
            << failure(FileAction::Read, FailureReason::NotFound, FileKind::SourceFile) << english << QByteArray()
            << QStringLiteral("Source file not found: %1").arg(shown);
        QTest::newRow("source no regular file")
            << failure(FileAction::Read, FailureReason::NotRegular, FileKind::SourceFile) << english << QByteArray()
            << QStringLiteral("The source %1 is not a regular file (it is a folder, a device or a pipe). "
                              "Please choose a language file.")
                   .arg(shown);
        // A failure made from a text alone concerns no file, and its text is given back unchanged.
        QTest::newRow("no file concerned")
            << failureWithText(QStringLiteral("Unknown encoding index 9")) << english << QByteArray()
            << QStringLiteral("Unknown encoding index 9");
        // The file's own MsgErrorReadFile and MsgReasonIsFolder take the place of the built-in
        // words, with %1 filled by the shown path and %2 by the reason.
        QTest::newRow("the file's own words")
            << failure(FileAction::Read, FailureReason::IsFolder, FileKind::File) << english
            << QByteArray("MsgErrorReadFile=Lesen von %1: %2\r\nMsgReasonIsFolder=Ordner\r\n")
            << QStringLiteral("Lesen von %1: Ordner").arg(shown);
    }

    void fileFailuresAreWorded()
    {
        QFETCH(FileFailure, failure);
        QFETCH(QString, code);
        QFETCH(QByteArray, messages);
        QFETCH(QString, expected);
        const QString file = m_folder.languageFile(code);
        // Writing through replaceFile gives each row a new file at the same path, so rows that
        // reuse a code read that row's contents.
        replaceFile(file, "[MESSAGES]\r\nMsgNoItem=x\r\n" + messages);
        QCOMPARE(fileFailureText(failure, file), expected);
    }

    void damagedJobFileIsWorded()
    {
        const QString path = QStringLiteral("/data/the_zov.grd");
        // The third value, 2, is the line count that the worded text names.
        QCOMPARE(jobFileProblemText({FileFailure(), QStringLiteral("11,400000000"), 2}, path, QString()),
                 QStringLiteral("The job file %1 is damaged: its size line \"11,400000000\" asks for more columns or "
                                "rows than its 2 lines can hold. It is left as it is; please repair or remove it.")
                     .arg(QDir::toNativeSeparators(path)));
    }

    // extractionMessage gives the text of messageKey, and when a failure is set it adds CR LF and
    // the failure's wording. Here the system text "Disk quota exceeded" is worded as a full disk.
    void extractionMessagesAddWhatWentWrong()
    {
        const QString file = languageFile("[MESSAGES]\r\nMsgErrorDestFile=No destination\r\nMsgNoItem=Nothing\r\n");
        const QString path = QStringLiteral("/data/dest.lng");
        ExtractionResult result;
        result.messageKey = QStringLiteral("MsgNoItem");
        QCOMPARE(extractionMessage(result, file), QStringLiteral("Nothing"));
        result.messageKey = QStringLiteral("MsgErrorDestFile");
        result.failure = writeFailure(path, QStringLiteral("Disk quota exceeded"), FileKind::File, true);
        QCOMPARE(extractionMessage(result, file),
                 QStringLiteral("No destination\r\nCould not write the file %1: the disk is full")
                     .arg(QDir::toNativeSeparators(path)));
        // A missing source is told by its own message alone.
        result.messageKey = QStringLiteral("MsgErrorSourceMissing");
        // The source case expects only the source-not-found text, with nothing from
        // MsgErrorSourceMissing before it.
        result.failure = sourceFileProblem(path);
        QCOMPARE(extractionMessage(result, file),
                 QStringLiteral("Source file not found: %1").arg(QDir::toNativeSeparators(path)));
    }

    // A language file that is there but cannot be read once made every lookup
    // ask for the words of its own failure, which looked in the same file
    // again, until the stack overflowed. Its messages now come built in, and
    // the failure, where asked for, names the file and the reason.
    void unusableLanguageFileGivesBuiltInTexts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason"); // of the lookup error; none for a file that reads as empty
        QTest::newRow("folder") << "folder" << "a folder has this name";
        QTest::newRow("unreadable") << "unreadable" << "access is denied";
        QTest::newRow("empty") << "empty" << "";
    }

    void unusableLanguageFileGivesBuiltInTexts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString file = m_folder.languageFile(QStringLiteral("UU"));
        // Turns the path into a folder, an unreadable file or an empty file, according to kind.
        QVERIFY(makeUnusableFile(file, kind));
        // Skips the row when the file can still be read after makeUnusableFile.
        SKIP_IF_STILL_READABLE(file, kind);
        // The expected lookup error is "FEHLER: ", CR LF, then the English read failure. For the
        // empty file it stays empty, because that file reads without error and just holds no keys.
        const QString lookupError =
            reason.isEmpty() ? QString()
                             : QStringLiteral("FEHLER: \r\nCould not read the file %1: %2")
                                   .arg(QDir::toNativeSeparators(file), reason);
        ScriptedMessageBoxes boxes;

        // Both messageText and fileFailureText still give their built-in English texts from the
        // unusable file.
        QVERIFY(messageText(QStringLiteral("MsgMergeNoMarker"), file).startsWith(QLatin1String("No marker")));
        const FileFailure settings{FileAction::Write, FailureReason::ReadOnlyFolder, FileKind::SettingsFile,
                                   QStringLiteral("/data/the_zov.ini"), QString()};
        QCOMPARE(fileFailureText(settings, file),
                 QStringLiteral("Could not write the settings file %1: its folder is read-only")
                     .arg(QDir::toNativeSeparators(settings.path)));

        // MsgLiz has no built-in text, so the result is empty.
        QCOMPARE(GetLngMessage(QStringLiteral("MsgLiz"), file, true), QString());
        QLabel window;
        // The object name fOpt makes localiseForm look for fOpt sections.
        window.setObjectName(QStringLiteral("fOpt"));
        QCOMPARE(localiseForm(&window, file).errorText, lookupError);
        // The GetLngMessage call with true and localiseForm together show no box for the empty
        // file, and exactly one box for the others, carrying the lookup error.
        if (lookupError.isEmpty()) {
            QVERIFY(boxes.shown.isEmpty());
        } else {
            QCOMPARE(boxes.shown.size(), 1);
            QCOMPARE(boxes.shown.first().text, lookupError);
        }
    }

#ifdef Q_OS_LINUX
    // Looking up many keys reads the file once: the bytes this process reads
    // grow by about one file, not by one file per lookup.
    void lookupsReadTheFileOnce()
    {
        // 20000 filler lines make a file of 908902 bytes. Twenty full reads would be about 18 MB,
        // far over the limit of three file sizes, about 2.7 MB, which leaves room for one read and
        // other reading.
        QByteArray bytes("[MESSAGES]\r\n");
        for (int number = 0; number < 20000; ++number)
            bytes += "MsgFiller" + QByteArray::number(number) + "=A text to make the file large\r\n";
        const QString file = languageFile(bytes + "MsgLiz=Lizenz\r\n");
        const qint64 before = bytesReadByThisProcess();
        for (int lookup = 0; lookup < 20; ++lookup)
            QCOMPARE(GetLngMessage(QStringLiteral("MsgLiz"), file), QStringLiteral("Lizenz"));
        const qint64 read = bytesReadByThisProcess() - before;
        QVERIFY2(read < 3 * bytes.size(), qPrintable(QStringLiteral("%1 bytes read for 20 lookups in a file of %2")
                                                         .arg(read)
                                                         .arg(bytes.size())));
    }
#endif

    // Another language, or the file replaced as this program saves its
    // files, is read anew.
    void otherOrReplacedFileIsReadAnew()
    {
        // Alternating between the XX and YY files shows that each path keeps its own texts, so
        // reading one does not answer for the other.
        const QString first = languageFile("[MESSAGES]\r\nMsgLiz=Lizenz\r\n");
        m_folder.writeFile(QStringLiteral("Lang/the_zov_YY.lng"), "[MESSAGES]\r\nMsgLiz=Licence\r\n");
        const QString second = m_folder.languageFile(QStringLiteral("YY"));
        QCOMPARE(GetLngMessage(QStringLiteral("MsgLiz"), first), QStringLiteral("Lizenz"));
        QCOMPARE(GetLngMessage(QStringLiteral("MsgLiz"), second), QStringLiteral("Licence"));
        QCOMPARE(GetLngMessage(QStringLiteral("MsgLiz"), first), QStringLiteral("Lizenz"));
        // The file is replaced the way the program saves, so the next lookup must return the new
        // value.
        replaceFile(first, "[MESSAGES]\r\nMsgLiz=Licencia\r\n");
        QCOMPARE(GetLngMessage(QStringLiteral("MsgLiz"), first), QStringLiteral("Licencia"));
    }

    void captionRule()
    {
        // An empty title gives an empty caption.
        QCOMPARE(GetMsgCaption(QString()), QString());
        // The program's name as the user knows it, not the executable's.
        QCOMPARE(GetMsgCaption(QStringLiteral("Zovanta")), QStringLiteral("Zovanta"));
        // Keywords are tried in table order; a longer keyword stands before the shorter one it contains.
        const QList<CaptionRow> table{{QStringLiteral("toolbox pro"), QStringLiteral("Toolbox Pro")},
                                      {QStringLiteral("toolbox"), QStringLiteral("Toolbox")}};
        // "toolbox pro" matches without regard to case and is tried before "toolbox", so the
        // longer name wins. With the rows swapped, "toolbox" would match first.
        QCOMPARE(GetMsgCaption(QStringLiteral("The TOOLBOX Pro 2"), table), QStringLiteral("Toolbox Pro"));
        QCOMPARE(GetMsgCaption(QStringLiteral("Toolbox"), table), QStringLiteral("Toolbox"));
    }

    // Four boxes are requested in order. Each setNextAnswer scripts the answer to the next
    // confirmation, and true as the second argument of AskConfirmMsg asks for a Cancel button.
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
        // Every caption is the application title that init set.
        for (const MessageBoxRequest& request : boxes.shown)
            QCOMPARE(request.caption, QStringLiteral("Zovanta"));
    }

    void emptyTitleGivesStandardCaptions()
    {
        // init sets the title again before the next test, so clearing it here affects this test
        // only.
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
        // The empty data tag marks this test's next failing check as expected, and Continue lets
        // the test run on after it.
        QEXPECT_FAIL("", "a box that no test scripted fails the test", Continue);
        const int answer = AskConfirmMsg(QStringLiteral("Delete everything?"), true);
        QCOMPARE(answer, kIdCancel);
    }

    void realBoxEscapeGivesCancel()
    {
        QtMessageBoxPresenter presenter;
        QMessageBox::StandardButtons offered;
        // The zero-delay timer fires only once present has started the modal box's event loop, so
        // activeModalWidget is that box.
        QTimer::singleShot(0, this, [&offered] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A failing QVERIFY here returns from the lambda only.
            QVERIFY(box);
            offered = box->standardButtons();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        const int result = presenter.present(makeMessageBoxRequest(MessageKind::Confirmation,
                                                                   QStringLiteral("Save?"), true));
        QCOMPARE(result, kIdCancel);
        // Passing true as the third argument of makeMessageBoxRequest offers Yes, No and Cancel,
        // and Escape gives Cancel.
        QCOMPARE(offered, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }

    // Enter takes the default button: No for a question whose Yes loses something.
    void realBoxEnterTakesTheDefaultButton_data()
    {
        QTest::addColumn<bool>("defaultNo");
        QTest::addColumn<int>("expected");
        // Return takes the default button: Yes unless defaultNo is set.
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
        // The box's title is the caption from the application title set in init.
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
                // Claims that dialog buttons have icons and leaves every other hint to the Fusion
                // style underneath.
                if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
                    return 1;
                return QProxyStyle::styleHint(hint, option, widget, answer);
            }
        };
        // QApplication takes ownership of the style passed to setStyle.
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
            // Pressing Cancel closes the box, so present returns.
            box->button(QMessageBox::Cancel)->click();
        });
        presenter.present(makeMessageBoxRequest(MessageKind::Confirmation, QStringLiteral("Save?"), true));
        // Fusion is restored before the comparison, because a failing QCOMPARE returns at once and
        // would leave the icon style active for later tests.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QCOMPARE(withIcon, QStringList());
    }

    void realBoxReturnsTheButtonPressed()
    {
        QtMessageBoxPresenter presenter;
        QTimer::singleShot(0, this, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            // A confirmation is shown with the Question icon.
            QCOMPARE(box->icon(), QMessageBox::Question);
            box->button(QMessageBox::No)->click();
        });
        QCOMPARE(presenter.present(makeMessageBoxRequest(MessageKind::Confirmation, QStringLiteral("Delete?"))),
                 kIdNo);
    }
};

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
