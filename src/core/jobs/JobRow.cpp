#include "core/jobs/JobRow.h"

#include "core/text/LineEncoding.h"

namespace {

// Qt's long time format ends in the time zone; the grid shows the time the
// way the regional settings write it on a clock, without the zone.
QString longTimeFormatWithoutZone(const QLocale& locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString withoutZone;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't')
            withoutZone += c;
    }
    return withoutZone.trimmed();
}

} // namespace

QString jobDateText(const QDateTime& when, const QLocale& locale)
{
    const QString date = locale.toString(when.date(), QLocale::ShortFormat);
    if (when.time() == QTime(0, 0))
        return date;
    return date + u' ' + locale.toString(when.time(), longTimeFormatWithoutZone(locale));
}

QStringList jobRowCells(const TrcTrans& job, const QDateTime& when)
{
    QStringList cells(kJobColumnCount);
    cells[kColProgName] = job.sProgName;
    cells[kColProgVersion] = job.sProgVersion;
    cells[kColStored] = jobDateText(when);
    cells[kColLangSrc] = job.sLangSrc;
    cells[kColLangDest] = job.sLangDest;
    cells[kColLangFileSrc] = job.sLangFileSrc;
    cells[kColLangFileDest] = job.sLangFileDest;
    cells[kColEmptyRows] = job.sEmptyRows;
    cells[kColTrenner] = job.sTrenner;
    cells[kColStart] = job.sStart;
    cells[kColEncoding] = QString::number(job.iEncoding);
    cells[kColTranslator] = job.sTranslator;
    cells[kColLineBreaks] = QString::number(job.iLineBreaks);
    return cells;
}

TrcTrans jobFromRowCells(const QStringList& cells)
{
    TrcTrans job;
    job.sProgName = cells.value(kColProgName);
    job.sProgVersion = cells.value(kColProgVersion);
    job.sLangSrc = cells.value(kColLangSrc);
    job.sLangDest = cells.value(kColLangDest);
    job.sLangFileSrc = cells.value(kColLangFileSrc);
    job.sLangFileDest = cells.value(kColLangFileDest);
    job.sEmptyRows = cells.value(kColEmptyRows);
    job.sTrenner = cells.value(kColTrenner);
    job.sStart = cells.value(kColStart);
    // A stored encoding that is not a whole number of the table opens as the first one.
    bool isNumber = false;
    const int encoding = cells.value(kColEncoding).toInt(&isNumber);
    job.iEncoding = isNumber && encodingAt(encoding) ? encoding : 0;
    job.sTranslator = cells.value(kColTranslator);
    job.iLineBreaks = cells.value(kColLineBreaks) == QLatin1String("1") ? 1 : 0;
    return job;
}
