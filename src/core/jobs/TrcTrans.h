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
    qint32 iLineBreaks = 0; // line breaks of the destination: 0 CR LF, 1 as the source
};
