#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One row of the about box's credit list: a tool or component the program is
// built with or on.
struct CreditRow
{
    QString name;    // with its version and licence
    QString address; // its web address; a double click on the row opens it
    QString mark;    // "   X" for free or open-source items
};

// What the program is really built with and on, in the order shown.
QList<CreditRow> aboutCredits();

// The lines of the translators panel: who or what made each interface
// language. `invitation` (a message text) stands after the original language.
QStringList translationCredits(const QString& invitation);
