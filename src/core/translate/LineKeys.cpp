#include "core/translate/LineKeys.h"

namespace {

bool hasKey(LineRole role)
{
    return role == LineRole::EmptyText || role == LineRole::Number || role == LineRole::Translatable;
}

bool isSectionLine(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    return trimmed.size() >= 2 && trimmed.front() == u'[' && trimmed.back() == u']';
}

} // namespace

std::optional<LineKey> LineKeys::keyOf(QStringView line, const LineClass& lineClass)
{
    if (!hasKey(lineClass.role)) {
        if (isSectionLine(line))
            m_section = line.trimmed().toString();
        return std::nullopt;
    }
    // A line holds no line break, so one cannot be part of a section or a head.
    LineKey key;
    key.group = m_section + u'\n' + line.first(lineClass.headLength);
    key.occurrence = m_occurrences[key.group]++;
    return key;
}
