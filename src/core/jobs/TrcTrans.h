#pragma once

#include <QString>

// One translation job, carried between the wizard and the job grid.
// An empty program name means there is no job to store.
struct TrcTrans
{
    QString sProgName;
    QString sProgVersion;
    QString sLangSrc;
    QString sLangDest;
    QString sLangFileSrc;
    QString sLangFileDest;
    QString sEmptyRows = QStringLiteral("0");
    QString sTrenner;
    QString sStart;
    qint32 iEncoding = 0;
    QString sTranslator; // name of the web translator; empty: the first one offered
};
