#pragma once

#include "core/translate/LineRoles.h"

#include <QHash>
#include <QString>
#include <optional>

// Names a line with a separator so that the same line can be found in another
// release of the file and in its translation: by its section (the last
// section line above it, such as "[Buttons]"; none in a file without
// sections), its head, and how many lines with that section and head came
// before it, so that a repeated key matches in order of appearance.
struct LineKey
{
    QString group; // the section and the head
    int occurrence = 0;

    bool operator==(const LineKey& other) const
    {
        return occurrence == other.occurrence && group == other.group;
    }
};

inline size_t qHash(const LineKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.group, key.occurrence);
}

// Follows the lines of one file in order and names those with a separator.
class LineKeys
{
public:
    // The key of a line with a separator (an empty, a number or a translatable
    // text); nothing for other lines, of which section lines start a section.
    std::optional<LineKey> keyOf(QStringView line, const LineClass& lineClass);

    // How many lines with this section and head were seen so far.
    int occurrences(const QString& group) const { return m_occurrences.value(group); }

private:
    QString m_section;
    QHash<QString, int> m_occurrences;
};
