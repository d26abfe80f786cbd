#include "core/update/UpdateInformation.h"

#include "core/settings/IniFile.h"
#include "core/text/IntegerText.h"
#include "core/text/TextEncoding.h"
#include "core/update/Fields.h"


namespace {

// The longest value read from the file; longer values are cut there.
constexpr qsizetype kMaxValueLength = 2047;
// Note lines read at most, so that a wrong count cannot fill the memo without end.
constexpr int kMaxNoteLines = 1000;
const QDate kDayZero(1899, 12, 30);
const QDate kNoDate(1899, 12, 31);
const QString kDot = QStringLiteral(".");

// The characters Windows-1252 puts at 0x80 to 0x9F, where Latin-1 has control
// characters (0 where the code page leaves the byte undefined).
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

QString fromWindows1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes.at(i));
        const char16_t high = byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : 0;
        text[i] = QChar(high ? high : char16_t(byte));
    }
    return text;
}

class ProgramSection
{
public:
    ProgramSection(const IniFile& file, const QString& name)
        : m_file(file)
        , m_name(name)
    {
    }

    // A section without any key counts as missing.
    bool present() const { return !m_file.keyNames(m_name).isEmpty(); }

    QString text(const QString& key, const QString& fallback = QString()) const
    {
        return m_file.readString(m_name, key, fallback).left(kMaxValueLength);
    }

    int number(const QString& key, int fallback) const
    {
        return parseInteger(text(key)).value_or(fallback);
    }

    // A size in bytes; -1 when missing, not a number or not above 0.
    qint64 size(const QString& key) const
    {
        const int bytes = number(key, -1);
        return bytes > 0 ? bytes : -1;
    }

private:
    const IniFile& m_file;
    const QString m_name;
};

// A two-digit year is taken within fifty years of today, not in the 1900s.
QDate withinCenturyWindow(QDate date)
{
    const int earliest = QDate::currentDate().year() - 50;
    while (date.year() < earliest)
        date = date.addYears(100);
    return date;
}

// A date written as text, in the locale's short format; a four-digit year
// and the ISO form are accepted too.
QDate readDateText(const QString& text, const QLocale& locale)
{
    const QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
    const bool twoDigitYears = !shortFormat.contains(QStringLiteral("yyyy"));
    const QDate shortDate = locale.toDate(text.trimmed(), shortFormat);
    if (shortDate.isValid())
        return twoDigitYears ? withinCenturyWindow(shortDate) : shortDate;
    if (twoDigitYears) {
        const QString longYears = QString(shortFormat).replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
        const QDate date = locale.toDate(text.trimmed(), longYears);
        if (date.isValid())
            return date;
    }
    const QDate iso = QDate::fromString(text.trimmed(), Qt::ISODate);
    return iso.isValid() ? iso : kNoDate;
}

QDate releaseDate(const ProgramSection& section, const QLocale& locale)
{
    const int dayNumber = section.number(QStringLiteral("Date2"), -1);
    if (dayNumber != -1)
        return kDayZero.addDays(dayNumber);
    return readDateText(section.text(QStringLiteral("Date")), locale);
}

QStringList releaseNotes(const ProgramSection& section, bool german)
{
    const QString prefix = german ? QStringLiteral("DE") : QStringLiteral("EN");
    const int count = qMin(section.number(QStringLiteral("Count") + prefix, 0), kMaxNoteLines);
    if (count <= 0)
        return {};
    QStringList lines{german ? QStringLiteral("Versionshinweise:") : QStringLiteral("Version Notes:"),
                      QStringLiteral(" ")};
    for (int line = 1; line <= count; ++line)
        lines.append(section.text(prefix + QString::number(line)));
    return lines;
}

constexpr int kComparedFields = 3; // major, minor and patch

// Field n of a release as a whole number; a missing patch counts as 0, and
// a field that is not a number ("beta", "rc1") gives nothing.
std::optional<qint32> releaseField(const QString& release, int n)
{
    const QString field = GetField(release, kDot, n);
    if (n == kComparedFields && field.isEmpty())
        return 0;
    return parseInteger(field);
}

} // namespace

QString decodeInformationFile(const QByteArray& bytes)
{
    const BomText decoded = decodeByBom(bytes);
    return decoded.encoding == BomEncoding::Ansi ? fromWindows1252(bytes) : decoded.text;
}

bool usesGermanNotes(const QString& languageFile)
{
    return languageFile.isEmpty() || languageFile.contains(QStringLiteral("_DE"));
}

QString installedReleaseText(const QString& fileVersion)
{
    QString patch = GetField(fileVersion, kDot, 3);
    if (patch.isEmpty())
        patch = QStringLiteral("0");
    return QString::number(parseInteger(GetField(fileVersion, kDot, 1)).value_or(0)) + kDot
           + QString::number(parseInteger(GetField(fileVersion, kDot, 2)).value_or(0)) + kDot + patch;
}

std::optional<bool> isNewerRelease(const QString& available, const QString& installed)
{
    for (const QString& release : {available, installed}) {
        if (GetField(release, kDot, 2).isEmpty())
            return std::nullopt;
    }
    for (int n = 1; n <= kComparedFields; ++n) {
        const std::optional<qint32> availableField = releaseField(available, n);
        const std::optional<qint32> installedField = releaseField(installed, n);
        if (!availableField || !installedField)
            return std::nullopt; // the fields before did not decide
        if (*availableField != *installedField)
            return *availableField > *installedField;
    }
    return false;
}

UpdateInformation evaluateUpdateInformation(const QByteArray& informationFile, const QString& programId,
                                            const QString& installedVersion, bool germanNotes,
                                            const QLocale& locale)
{
    IniFile file{QString()};
    file.parse(decodeInformationFile(informationFile));
    const ProgramSection section(file, programId);

    UpdateInformation information;
    information.installedRelease = installedReleaseText(installedVersion);
    if (!section.present())
        return information;
    information.release = section.text(QStringLiteral("Release"), QStringLiteral("0.0.0"));
    information.releaseDate = releaseDate(section, locale);
    information.sevenZipUrl = section.text(QStringLiteral("UpdateDL"));
    information.zipUrl = section.text(QStringLiteral("UpdateDLZip"));
    information.sevenZipSize = section.size(QStringLiteral("UpdateDLSize"));
    information.zipSize = section.size(QStringLiteral("UpdateDLZipSize"));
    information.notes = releaseNotes(section, germanNotes);

    const std::optional<bool> newer = information.release.contains(kDot)
                                          ? isNewerRelease(information.release, information.installedRelease)
                                          : std::nullopt;
    if (!newer)
        information.outcome = UpdateOutcome::UnreadableRelease;
    else
        information.outcome = *newer ? UpdateOutcome::NewerRelease : UpdateOutcome::UpToDate;
    return information;
}
