#pragma once

#include "core/files/FileFailure.h"
#include "core/text/LineEncoding.h"

#include <QString>
#include <optional>

// The leading-lines count in force for a file: the requested count (0 when
// below 0), or 0 when the file has no more lines than that, so that a count
// equal to or above the number of lines makes the whole file count. Nothing
// when the file cannot be read; `failure` then tells why.
std::optional<qsizetype> leadingLinesInForce(const QString& path, LineEncoding encoding, qsizetype requested,
                                             FileFailure& failure);
