#pragma once

#include "core/text/LineBreaks.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <optional>

// The encodings a language file is read and written in, in the order of the
// wizard's encoding box. The position is what a job stores as its encoding.
// After these five come the code pages of core/text/CodePages.h, from 5 on.
enum class LineEncoding { Ascii, BigEndianUnicode, Unicode, Utf7, Utf8 };

// The item texts of the encoding box in index order:
// "ASCII", "BigEndianUnicode", "Unicode", "UTF7", "UTF8", then the code pages.
QStringList encodingItemTexts();

// The encoding at a box index; nothing for an index outside the table.
std::optional<LineEncoding> encodingAt(int index);

// The encoding whose item text is `name`, letter case ignored; nothing if none is.
std::optional<LineEncoding> encodingNamed(QStringView name);

// The mark written at the start of a file and skipped when reading one; only
// the encoding's own mark counts. ASCII and UTF-7 have none.
QByteArray byteOrderMark(LineEncoding encoding);

// Turns a file's bytes into text piece by piece. A piece may end inside a
// character; completeLength() tells how much of it can be decoded now, and
// the caller keeps the rest for the next piece. ASCII bytes from 0x80 on
// become U+FFFD, as do malformed sequences of the other encodings.
class ChunkDecoder
{
public:
    explicit ChunkDecoder(LineEncoding encoding);

    bool isValid() const; // false when the system has no converter for the encoding

    // The length of the longest start of `bytes` that ends on a character boundary.
    qsizetype completeLength(QByteArrayView bytes) const;

    // Space in QChars that decoding `size` bytes may need at most.
    qsizetype requiredSpace(qsizetype size) const;

    // Decodes `bytes` to `out`; returns the end of what was written.
    QChar* appendToBuffer(QChar* out, QByteArrayView bytes);
    // The same for the last bytes of the input, where a cut character becomes U+FFFD.
    QChar* appendLast(QChar* out, QByteArrayView bytes);

private:
    LineEncoding m_encoding;
    QStringDecoder m_decoder;
};

// Turns text into a file's bytes, part by part. Parts never split a surrogate
// pair. ASCII writes "?" for every character outside 7 bits (one for a pair).
// UTF-7 keeps its base-64 runs open across parts; a line break closes them.
class ChunkEncoder
{
public:
    explicit ChunkEncoder(LineEncoding encoding);

    bool isValid() const;

    // Space in bytes that encoding `length` QChars may need at most.
    qsizetype requiredSpace(qsizetype length) const
    {
        switch (m_encoding) {
        case LineEncoding::Ascii:
            return length;
        case LineEncoding::Utf8:
            return 3 * (length + 1);
        case LineEncoding::BigEndianUnicode:
        case LineEncoding::Unicode:
            return 2 * (length + 1);
        case LineEncoding::Utf7:
            break;
        }
        return m_encoder.requiredSpace(length);
    }

    // Encodes `text` to `out`; returns the end of what was written.
    char* appendToBuffer(char* out, QStringView text);
    // The line break appendLineBreak() writes: CR LF (the default), CR or LF.
    void setLineBreak(LineBreak lineBreak);
    // Encodes the line break to `out` (room: requiredSpace(2)); returns the end of what was written.
    char* appendLineBreak(char* out);

private:
    LineEncoding m_encoding;
    QStringEncoder m_encoder;
    QStringView m_lineBreakText = u"\r\n";
    QByteArray m_lineBreak; // the break as bytes, where they do not depend on what came before
};
