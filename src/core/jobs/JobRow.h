#pragma once

#include "core/jobs/TrcTrans.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

// The job grid's columns. Every reader and writer of a job row addresses the
// fields by these fixed positions.
enum JobColumn {
    kColProgName = 0,
    kColProgVersion = 1,
    kColStored = 2, // date and time of the row's last store
    kColLangSrc = 3,
    kColLangDest = 4,
    kColLangFileSrc = 5,
    kColLangFileDest = 6,
    kColEmptyRows = 7,
    kColTrenner = 8,
    kColStart = 9,
    kColEncoding = 10,
    kColTranslator = 11, // name of the web translator; empty in job lists from before it
    kColLineBreaks = 12, // 0 CR LF, 1 as the source; empty (CR LF) in job lists from before it
    kJobColumnCount = 13
};

// The date column's text: the locale's short date, a blank and its long time
// (hours, minutes, seconds); the time is left out at exactly midnight.
QString jobDateText(const QDateTime& when, const QLocale& locale = QLocale::system());

// The cells of a job row holding `job`, stored at `when`.
QStringList jobRowCells(const TrcTrans& job, const QDateTime& when);

// The job a row holds; an encoding cell that names no encoding gives the
// first, a line-break cell that names no choice CR LF.
TrcTrans jobFromRowCells(const QStringList& cells);
