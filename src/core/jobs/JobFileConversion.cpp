/*
 * Recognises older job-table layouts by their column count, pads them with empty columns, and
 * records the conversion in the settings file. A 10-column table gets its encoding column first.
 * That gives it 11 columns, so lacksLaterColumns becomes true, and only then does addLaterColumns
 * bring it up to kJobColumnCount.
 */
#include "core/jobs/JobFileConversion.h"

#include "core/jobs/JobRow.h"
#include "core/settings/GeneralSettings.h"
#include "core/settings/IniFile.h"

namespace {

constexpr int kPre110ColumnCount = 10;

} // namespace

bool hasPre110Layout(const JobTable& table)
{
    return table.columnCount() == kPre110ColumnCount;
}

void convertPre110Layout(JobTable& table)
{
    table.insertColumn(kColEncoding, JobTable::kDefaultColumnWidth);
}

bool lacksLaterColumns(const JobTable& table)
{
    // Only tables with 11 or 12 columns match; a 10-column table matches only after
    // convertPre110Layout, and one with 13 or more is left alone.
    return table.columnCount() >= kColTranslator && table.columnCount() < kJobColumnCount;
}

void addLaterColumns(JobTable& table)
{
    while (table.columnCount() < kJobColumnCount)
        table.insertColumn(table.columnCount(), JobTable::kDefaultColumnWidth);
}

bool writeRelease110Settings(const QString& settingsPath, FileFailure* failure)
{
    IniFile settings(settingsPath);
    if (settings.ok()) {
        settings.writeInteger(QStringLiteral("GENERAL"), QStringLiteral("Rel"), kCurrentDataRelease);
        settings.writeString(QStringLiteral("LANG"), QStringLiteral("EL"), QStringLiteral("Ελληνική"));
        if (settings.save())
            return true;
    }
    *failure = settings.failure();
    // A failed open and a failed save both end here; failure is dereferenced unconditionally, so
    // it must not be null.
    return false;
}
