/*
 * Loads an INI file into an in-memory list of sections and writes it back whole. The constructor
 * reads the bytes and lets decodeByBom pick an encoding. A decoded text goes through parse, while
 * a Windows-1252 result goes through parseLineByLine, which decodes each line on its own. Both
 * feed parseLine, which shares a current-section pointer across lines. Lookups scan sections and
 * entries linearly, ignoring case. save serializes and writes atomically in the encoding read, and
 * refuses when reading failed.
 */
#include "core/settings/IniFile.h"

#include "core/files/AtomicFile.h"
#include "core/text/IntegerText.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// CR LF comes first in the alternation, so it counts as one break rather than two.
const QRegularExpression kLineBreak(QStringLiteral("\\r\\n|\\r|\\n"));

// Calls `take` with each line of `bytes`, cut at CR LF, a lone CR or a lone
// LF: bytes that UTF-8 and Windows-1252 both give as line breaks.
template <typename Take>
void forEachLine(QByteArrayView bytes, Take take)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        take(bytes.sliced(start, i - start));
        // CR LF is consumed as one break, so no empty line appears between CR and LF.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // The rest after the last break is always passed, even when empty: "a\r\nb\n" yields "a", "b"
    // and "".
    take(bytes.sliced(start));
}

bool isAscii(QByteArrayView bytes)
{
    const auto* begin = reinterpret_cast<const uchar*>(bytes.data());
    return skipAscii(begin, begin + bytes.size()) == begin + bytes.size();
}

} // namespace

IniFile::IniFile(const QString& path, FileKind kind)
    : m_path(path)
    , m_kind(kind)
{
    const QFileInfo info(path);
    // A missing file leaves no sections, the default encoding and no failure, so save can create
    // it.
    if (!info.exists())
        return;
    QFile file(path);
    QByteArray bytes;
    if (info.isFile() && file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // A path that is not a regular file, a failed open or a read error marks the file unreadable,
    // which later blocks save.
    if (!info.isFile() || !file.isOpen() || file.error() != QFileDevice::NoError) {
        m_readFailed = true;
        m_failure = readFailure(path, file.errorString(), m_kind);
        return;
    }
    const BomText decoded = decodeByBom(bytes);
    if (decoded.encoding == BomEncoding::Windows1252) {
        parseLineByLine(bytes);
        return;
    }
    m_encoding = decoded.encoding;
    parse(decoded.text);
}

void IniFile::parse(const QString& text)
{
    m_sections.clear();
    // current is null until the first section header, so entries before it are ignored.
    Section* current = nullptr;
    for (const QString& line : text.split(kLineBreak))
        parseLine(line, current);
}

void IniFile::parseLineByLine(const QByteArray& bytes)
{
    m_sections.clear();
    Section* current = nullptr;
    bool keptUtf8 = false;
    bool keptWindows1252 = false;
    forEachLine(bytes, [&](QByteArrayView line) {
        const bool utf8 = isUtf8(line);
        if (!parseLine(utf8 ? QString::fromUtf8(line) : decodeWindows1252(line), current))
            return;
        keptWindows1252 |= !utf8;
        // Pure ASCII lines count for neither encoding, since both write them the same way.
        keptUtf8 |= utf8 && !isAscii(line);
    });
    // A file of Windows-1252 letters stays one; where UTF-8 texts are kept,
    // UTF-8 holds every letter read.
    m_encoding = keptWindows1252 && !keptUtf8 ? BomEncoding::Windows1252 : BomEncoding::Utf8NoMark;
}

bool IniFile::parseLine(const QString& rawLine, Section*& current)
{
    const QString line = trimControls(rawLine);
    if (line.isEmpty() || line.startsWith(u';'))
        return false;
    if (line.startsWith(u'[') && line.endsWith(u']')) {
        // The brackets are removed and the name trimmed: "[ General ]" names "General". A repeated
        // header returns the existing section.
        current = &sectionFor(line.mid(1, line.size() - 2).trimmed());
        return true;
    }
    // The split is at the first '=', so "a=b=c" gives the name "a" and the value "b=c".
    const qsizetype equals = line.indexOf(u'=');
    if (!current || equals < 0)
        return false;
    // A repeated key is appended again, and lookups return its first occurrence.
    current->entries.append({line.left(equals).trimmed(), line.mid(equals + 1).trimmed()});
    return true;
}

QString IniFile::serialize() const
{
    QString text;
    for (const Section& section : m_sections) {
        // Every section is written, even an empty one, and each is followed by a blank line.
        text += u'[' + section.name + u"]\r\n";
        for (const Entry& entry : section.entries)
            text += entry.name + u'=' + entry.value + u"\r\n";
        text += u"\r\n";
    }
    return text;
}

const IniFile::Section* IniFile::findSection(const QString& name) const
{
    for (const Section& section : m_sections) {
        if (section.name.compare(name, Qt::CaseInsensitive) == 0)
            return &section;
    }
    return nullptr;
}

IniFile::Section& IniFile::sectionFor(const QString& name)
{
    if (const Section* found = findSection(name))
        return const_cast<Section&>(*found);
    // A new section goes at the end, keeping first-seen order.
    m_sections.append({name, {}});
    return m_sections.last();
}

const IniFile::Entry* IniFile::findEntry(const QString& section, const QString& name) const
{
    const Section* found = findSection(section);
    if (!found)
        return nullptr;
    for (const Entry& entry : found->entries) {
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

bool IniFile::sectionExists(const QString& section) const
{
    return findSection(section) != nullptr;
}

bool IniFile::valueExists(const QString& section, const QString& name) const
{
    return findEntry(section, name) != nullptr;
}

QStringList IniFile::sectionNames() const
{
    QStringList names;
    for (const Section& section : m_sections)
        names.append(section.name);
    return names;
}

QStringList IniFile::keyNames(const QString& section) const
{
    QStringList names;
    if (const Section* found = findSection(section)) {
        for (const Entry& entry : found->entries)
            names.append(entry.name);
    }
    return names;
}

QStringList IniFile::sectionValues(const QString& section) const
{
    QStringList lines;
    if (const Section* found = findSection(section)) {
        for (const Entry& entry : found->entries)
            lines.append(entry.name + u'=' + entry.value);
    }
    return lines;
}

QString IniFile::readString(const QString& section, const QString& name, const QString& fallback) const
{
    const Entry* entry = findEntry(section, name);
    return entry ? entry->value : fallback;
}

int IniFile::readInteger(const QString& section, const QString& name, int fallback) const
{
    const Entry* entry = findEntry(section, name);
    if (!entry)
        return fallback;
    // A value that does not parse as an integer yields the fallback, just like a missing key.
    return parseInteger(entry->value).value_or(fallback);
}

bool IniFile::readBool(const QString& section, const QString& name, bool fallback) const
{
    // Any nonzero integer reads as true; the fallback goes in as 1 or 0.
    return readInteger(section, name, fallback ? 1 : 0) != 0;
}

void IniFile::writeString(const QString& section, const QString& name, const QString& value)
{
    Section& target = sectionFor(section);
    for (Entry& entry : target.entries) {
        // The first matching entry is overwritten and keeps its original name spelling; later
        // duplicates stay unchanged.
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0) {
            entry.value = value;
            return;
        }
    }
    target.entries.append({name, value});
}

void IniFile::writeInteger(const QString& section, const QString& name, int value)
{
    writeString(section, name, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& name, bool value)
{
    writeString(section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::eraseSection(const QString& section)
{
    // Removes every section whose name matches, ignoring case.
    m_sections.removeIf([&section](const Section& candidate) {
        return candidate.name.compare(section, Qt::CaseInsensitive) == 0;
    });
}

bool IniFile::save()
{
    // Writing what little was gathered in memory would wipe every section of
    // a file that is there but could not be read.
    if (m_readFailed) {
        m_failure = {FileAction::Write, FailureReason::NotRead, m_kind, m_path, QString()};
        return false;
    }
    FileFailure failure;
    // The text is encoded in the encoding the file was read in, with its byte-order mark if it had
    // one.
    if (!writeFileAtomically(m_path, encodeWithBom(serialize(), m_encoding), &failure, m_kind)) {
        m_failure = failure;
        return false;
    }
    // Success clears the failure a previous save may have left.
    m_failure = {};
    return true;
}
