#pragma once

#include <QByteArray>
#include <QStringConverter>
#include <QStringList>

// The bytes of a job file made of these lines: FF FE, UTF-16 LE, CR LF after every line.
inline QByteArray jobFileBytes(const QStringList& lines)
{
    QStringEncoder encoder(QStringConverter::Utf16LE);
    return QByteArray("\xFF\xFE", 2) + QByteArray(encoder.encode(lines.join(QStringLiteral("\r\n")) + u"\r\n"));
}

// The width lines of the thirteen columns at their design widths.
inline QStringList designWidthLines()
{
    return {QStringLiteral("cw 0,235"), QStringLiteral("cw 1,83"),  QStringLiteral("cw 2,110"),
            QStringLiteral("cw 3,53"),  QStringLiteral("cw 4,53"),  QStringLiteral("cw 5,61"),
            QStringLiteral("cw 6,55"),  QStringLiteral("cw 7,55"),  QStringLiteral("cw 8,92"),
            QStringLiteral("cw 9,61"),  QStringLiteral("cw 10,79"),
            QStringLiteral("cw 11,110"), QStringLiteral("cw 12,80")};
}

// The cell lines of the header row with its design texts.
inline QStringList designHeaderLines()
{
    return {QStringLiteral("0,0,_Programm"),       QStringLiteral("1,0,_Version"),
            QStringLiteral("2,0,_Datum"),          QStringLiteral("3,0,_Sprache Source"),
            QStringLiteral("4,0,_Sprache Dest"),   QStringLiteral("5,0,_Datei Source"),
            QStringLiteral("6,0,_Datei Dest"),     QStringLiteral("7,0,_Anzahl Zeilen überspringen"),
            QStringLiteral("8,0,_Trenner"),        QStringLiteral("9,0,_Start"),
            QStringLiteral("10,0,_Kodierung"),     QStringLiteral("11,0,_Übersetzer"),
            QStringLiteral("12,0,_Zeilenumbrüche")};
}
