#pragma once

#include "core/jobs/JobRow.h"
#include "core/jobs/JobTable.h"
#include "core/jobs/TrcTrans.h"

#include <QDateTime>

// A job of the kind users keep, numbered so that every row differs.
inline TrcTrans sampleJob(int number)
{
    TrcTrans job;
    job.sProgName = QStringLiteral("Program %1").arg(number);
    job.sProgVersion = QStringLiteral("%1.%2").arg(number % 7).arg(number % 13);
    job.sLangSrc = QStringLiteral("de");
    job.sLangDest = QStringLiteral("en");
    job.sLangFileSrc = QStringLiteral("C:\\Programs\\Program %1\\Lang\\german.lng").arg(number);
    job.sLangFileDest = QStringLiteral("C:\\Programs\\Program %1\\Lang\\english.lng").arg(number);
    job.sEmptyRows = QString::number(number % 5);
    job.sTrenner = QStringLiteral("=");
    job.sStart = QStringLiteral(";");
    job.iEncoding = number % 5;
    return job;
}

// A job list of `jobs` sample jobs below a header row.
inline JobTable sampleJobTable(int jobs)
{
    JobTable table(kJobColumnCount, jobs + 1);
    for (int column = 0; column < kJobColumnCount; ++column)
        table.setCell(column, 0, QStringLiteral("_Header %1").arg(column));
    const QDateTime when = QDateTime::currentDateTime();
    for (int row = 1; row <= jobs; ++row)
        table.setRow(row, jobRowCells(sampleJob(row), when));
    return table;
}
