#include "core/jobs/JobFileConversion.h"

#include "core/settings/IniFile.h"
#include "core/jobs/JobRow.h"

namespace {

constexpr int kPre110ColumnCount = 10;
constexpr int kRelease = 110;

} // namespace

bool hasPre110Layout(const JobTable& table)
{
    return table.columnCount() == kPre110ColumnCount;
}

void convertPre110Layout(JobTable& table)
{
    table.insertColumn(kColEncoding, JobTable::kDefaultColumnWidth);
}

bool writeRelease110Settings(const QString& settingsPath, QString* error)
{
    IniFile settings(settingsPath);
    if (settings.ok()) {
        settings.writeInteger(QStringLiteral("GENERAL"), QStringLiteral("Rel"), kRelease);
        settings.writeString(QStringLiteral("LANG"), QStringLiteral("EL"), QStringLiteral("Ελληνική"));
        if (settings.save())
            return true;
    }
    *error = settings.errorString();
    return false;
}
