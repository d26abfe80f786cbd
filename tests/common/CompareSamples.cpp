/*
 * Builds the samples that compare-window tests load and save back. corpusFiles finds the real
 * language files on disk. The two sample lists are rebuilt on every call from literal data and
 * encoded text. readBytes and writeBytes do the file input and output around them; each gives up
 * without a word when the file cannot be opened.
 */
#include "common/CompareSamples.h"

#include "common/TestFiles.h"

#include <QDirIterator>
#include <QFile>
#include <QStringEncoder>

QStringList corpusFiles()
{
    QStringList files;
    // Walks every subfolder as well, and takes files only, never folders.
    QDirIterator it(corpusDir(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Markdown files are left out; every other file counts as a language file.
        if (!path.endsWith(QLatin1String(".md")))
            files.append(path);
    }
    // Sorting makes the order, and so the order of test rows, independent of how the file system
    // lists folders.
    files.sort();
    return files;
}

QList<SampleFile> lineBreakSamples()
{
    // Samples that hold a NUL pass their length, because a QByteArray made from a bare literal
    // stops at the first NUL; the "NUL inside" sample passes 26 so that the bytes after it stay
    // in. A literal is split in two where the next letter would otherwise be read as part of a hex
    // escape.
    return {
        {QStringLiteral("CR only"), QByteArray("[Messages]\rOk=OK\rCancel=Abbrechen\r")},
        {QStringLiteral("LF only"), QByteArray("[Messages]\nOk=OK\nCancel=Abbrechen\n")},
        {QStringLiteral("U+2028"), QString(QStringLiteral("[Messages]") + QChar(0x2028) + QStringLiteral("Ok=OK")
                                           + QChar(0x2028) + QStringLiteral("Cancel=Abbrechen"))
                                       .toUtf8()},
        {QStringLiteral("CR LF, no final break"), QByteArray("[Messages]\r\nOk=OK\r\nCancel=Abbrechen")},
        {QStringLiteral("CR LF, final break"), QByteArray("[Messages]\r\nOk=OK\r\nCancel=Abbrechen\r\n")},
        {QStringLiteral("empty"), QByteArray()},
        {QStringLiteral("NUL inside"), QByteArray("Ok=O\0K\r\nCancel=Abbrechen\r\n", 26)},
        {QStringLiteral("not UTF-8"), QByteArray("Ok=Gr\xFC\xDF" "e\r\nCancel=\x80\x81\x8D\x9A\xFF\r\n")},
        // A U+2028 inside a text: the CR LF breaks around it must stay CR LF.
        {QStringLiteral("U+2028 among CR LF"), QByteArray("[Messages]\r\nNote=one\xE2\x80\xA8two\r\nOk=OK\r\n")},
        {QStringLiteral("CR LF, lone LF and lone CR"), QByteArray("[Messages]\r\nOk=OK\nCancel=Abbrechen\rEnd=1\r\n")},
        // A text that starts with U+FEFF right after the mark.
        {QStringLiteral("UTF-16 LE, second U+FEFF"), QByteArray("\xFF\xFE\xFF\xFE" "a\0=\0b\0\r\0\n\0", 14)},
        {QStringLiteral("UTF-16 BE, second U+FEFF"), QByteArray("\xFE\xFF\xFE\xFF\0a\0=\0b\0\r\0\n", 14)},
        {QStringLiteral("UTF-8, second U+FEFF"), QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "a=b\r\n")},
    };
}

QList<SampleFile> jobEncodingSamples()
{
    // Every line already ends in CR LF, as a job writes it, so the encoders only change the
    // characters.
    const QString text = QStringLiteral("[Messages]\r\nGreeting=Grüße aus Köln\r\nPrice=5 € + 3\r\n"
                                        "Title=#0#\r\nRussian=Привет\r\nGreek=Γειά σου\r\n"
                                        "Japanese=こんにちは 日本語\r\nBeyondTheBmp=😀 𝄞\r\n");
    const auto encoded = [&text](const char* encoding) {
        QStringEncoder encoder(encoding);
        return QByteArray(encoder.encode(text));
    };
    return {
        {QStringLiteral("ASCII"), encoded("US-ASCII")},
        {QStringLiteral("BigEndianUnicode"), QByteArray("\xFE\xFF") + encoded("UTF-16BE")},
        {QStringLiteral("Unicode"), QByteArray("\xFF\xFE") + encoded("UTF-16LE")},
        {QStringLiteral("UTF7"), encoded("UTF-7")},
        {QStringLiteral("UTF8"), QByteArray("\xEF\xBB\xBF") + encoded("UTF-8")},
    };
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // WriteOnly truncates an existing file; when it cannot be opened, nothing is written and
    // nothing is reported.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}
