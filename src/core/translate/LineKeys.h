#pragma once

#include "core/translate/LineRoles.h"

#include <QString>

// Follows the lines of one file in order and names each line with a
// separator by its key: its section (the last section line above it, such as
// "[Buttons]"; none in a file without sections) and its head. A key may occur
// more than once; the caller counts its occurrences.
class LineKeys
{
public:
    // The key of a line with a separator (an empty, a number or a translatable
    // text), valid until the next call; nullptr for other lines, of which
    // section lines start a section.
    const QString* keyOf(QStringView line, const LineClass& lineClass);

    // Whether a line without a key is a section line, which starts a section.
    static bool startsSection(QStringView line, const LineClass& lineClass);

private:
    QString m_section;
    QString m_key; // reused from line to line, so that looking a key up needs no new memory
};
