#pragma once

#include "core/files/FileFailure.h"

#include <QString>

// The command-line tool's English words for a file that could not be read or
// written, such as "Could not write the file PATH: its folder is read-only".
// The tool reads no interface language file.
QString failureWords(const FileFailure& failure);
