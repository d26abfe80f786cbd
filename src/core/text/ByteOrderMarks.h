#pragma once

#include <QByteArray>

// The byte-order marks of the Unicode encodings the program reads and writes.
inline const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);
inline const QByteArray kUtf16LEBom("\xFF\xFE", 2);
inline const QByteArray kUtf16BEBom("\xFE\xFF", 2);
