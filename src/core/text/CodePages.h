#pragma once

#include "core/text/LineEncoding.h"

#include <QByteArrayView>
#include <QStringList>

// The code pages offered after the five Unicode and ASCII encodings, by the
// names the system's ICU converters know them by. They take the box indices
// from 5 on, in this table's order, so a stored index keeps its meaning; new
// code pages go at the end.
QStringList codePageNames();

// Whether `encoding` is one of the code pages rather than one of the first five.
bool isCodePage(LineEncoding encoding);

// The converter name of a code page; empty for the first five encodings.
QByteArray codePageName(LineEncoding encoding);

// The encoding a file's first bytes suggest: the one whose byte-order mark
// they start with, UTF-8 for valid UTF-8 beyond ASCII, and for pure ASCII the
// current choice if it writes ASCII unchanged (UTF-8 otherwise). Any other
// bytes keep the current choice, whose validity check then speaks.
LineEncoding suggestedEncoding(QByteArrayView bytes, LineEncoding current);

// The same for a file's bytes; a file that cannot be read keeps the current choice.
LineEncoding suggestedEncodingOfFile(const QString& path, LineEncoding current);
