#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Files the compare window must show and save back unchanged: the real
// language files of the corpus and small made-up files for the line-break
// styles, the five encodings a translation job writes, and awkward bytes.

struct SampleFile
{
    QString name;
    QByteArray bytes;
};

// Every language file under the corpus folder (paths); none on a bare clone.
QStringList corpusFiles();

// CR only, LF only, U+2028, CR LF without and with a final break, an empty
// file, a NUL character, bytes that are not valid UTF-8, mixed line breaks
// (a U+2028 among CR LF; CR LF, LF and CR), and a text that starts with
// U+FEFF right after the mark.
QList<SampleFile> lineBreakSamples();

// A destination as a translation job writes it (CR LF after every line) in
// each of the five job encodings: ASCII, BigEndianUnicode, Unicode, UTF7, UTF8;
// with Cyrillic, Greek, Japanese and characters beyond the BMP.
QList<SampleFile> jobEncodingSamples();

QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);
