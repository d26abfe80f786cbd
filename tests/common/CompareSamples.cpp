#include "common/CompareSamples.h"

#include <QDirIterator>
#include <QFile>
#include <QStringEncoder>

QStringList corpusFiles()
{
    QStringList files;
    QDirIterator it(QStringLiteral(ZOVANTA_CORPUS_DIR), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.endsWith(QLatin1String(".md")))
            files.append(path);
    }
    files.sort();
    return files;
}

QList<SampleFile> lineBreakSamples()
{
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
    };
}

QList<SampleFile> jobEncodingSamples()
{
    const QString text = QStringLiteral("[Messages]\r\nGreeting=Grüße aus Köln\r\nPrice=5 € + 3\r\n"
                                        "Title=#0#\r\n");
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
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}
