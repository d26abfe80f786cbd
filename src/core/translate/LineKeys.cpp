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

bool LineKeys::startsSection(QStringView line, const LineClass& lineClass)
{
    return !hasKey(lineClass.role) && isSectionLine(line);
}

const QString* LineKeys::keyOf(QStringView line, const LineClass& lineClass)
{
    if (!hasKey(lineClass.role)) {
        if (isSectionLine(line))
            m_section = line.trimmed().toString();
        return nullptr;
    }
    // A line holds no line break, so one cannot be part of a section or a head.
    m_key.resize(0);
    m_key.append(m_section).append(u'\n').append(line.first(lineClass.headLength));
    return &m_key;
}
