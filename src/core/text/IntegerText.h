#pragma once

#include <QStringView>
#include <optional>

// Reads a whole 32-bit number the way the settings, language and job files
// write them: optional leading blanks, an optional sign, then decimal digits
// or hexadecimal digits after "$", "x", "X", "0x" or "0X". Anything else
// (trailing characters, an empty text, a value outside 32 bits) gives nothing.
std::optional<qint32> parseInteger(QStringView text);

// Reads the leading decimal digits of a text, as far as they go; no digits gives 0.
qint64 leadingNumber(QStringView text);
