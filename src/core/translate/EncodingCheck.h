#pragma once

#include "core/files/FileFailure.h"
#include "core/text/LineEncoding.h"

#include <QString>

// Lines of a source file that are not valid in the chosen encoding: reading
// would turn their bytes into replacement characters, in keys and comments as
// much as in texts, and the destination would hold those instead.
struct EncodingCheck
{
    qint64 changedLines = 0; // lines that would not come back as they are
    qint64 firstLine = 0;    // 1-based number of the first of them; 0 when none
    FileFailure failure;     // the file could not be read
};

// Counts the lines of the file that the encoding cannot read as they are:
// for ASCII and UTF-7 every line with a byte from 0x80 on, for UTF-8 every
// line that is not valid UTF-8 (the UTF-8 mark at the start is allowed), for
// UTF-16 a last byte without its pair. Lines are counted as the extraction
// counts them (CR LF, lone CR, lone LF).
EncodingCheck checkSourceEncoding(const QString& path, LineEncoding encoding);
