#include "core/text/TextEncoding.h"

#include "core/text/ByteOrderMarks.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {


QString decodeUtf16(const QByteArray& bytes, QStringConverter::Encoding encoding)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

} // namespace

BomText decodeByBom(const QByteArray& bytes)
{
    if (bytes.startsWith(kUtf8Bom))
        return {BomEncoding::Utf8, QString::fromUtf8(bytes.mid(kUtf8Bom.size()))};
    if (bytes.startsWith(kUtf16LEBom))
        return {BomEncoding::Utf16LE, decodeUtf16(bytes.mid(2), QStringConverter::Utf16LE)};
    if (bytes.startsWith(kUtf16BEBom))
        return {BomEncoding::Utf16BE, decodeUtf16(bytes.mid(2), QStringConverter::Utf16BE)};
    return {BomEncoding::Ansi, QString::fromLocal8Bit(bytes)};
}

QByteArray encodeWithBom(const QString& text, BomEncoding encoding)
{
    switch (encoding) {
    case BomEncoding::Utf8:
        return kUtf8Bom + text.toUtf8();
    case BomEncoding::Utf16LE: {
        QStringEncoder encoder(QStringConverter::Utf16LE);
        return kUtf16LEBom + QByteArray(encoder.encode(text));
    }
    case BomEncoding::Utf16BE: {
        QStringEncoder encoder(QStringConverter::Utf16BE);
        return kUtf16BEBom + QByteArray(encoder.encode(text));
    }
    case BomEncoding::Ansi:
        break;
    }
    return text.toLocal8Bit();
}

QString trimControls(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}
