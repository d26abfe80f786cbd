#pragma once

#include "core/files/FileFailure.h"

#include <QList>
#include <QString>

// Message texts, looked up by key in the [MESSAGES] section of an interface
// language file. The section is read once and kept while the program asks
// the same file and the file stays as it is; another file, or the file
// replaced or changed on the disk, is read anew.

struct MessageLookup
{
    QString text;
    bool invalidParameters = false; // a blank key, an empty path or no file there
    FileFailure failure;            // the file is there but could not be read
};

// The text under `key` (exactly as passed, untrimmed) in [MESSAGES] of the
// language file; a missing section or key gives an empty text without error.
// Reading the file never looks up a message, so a file that cannot be read
// gives its failure here rather than asking itself for the words.
MessageLookup lookupLngMessage(const QString& key, const QString& languageFile);

extern const QString kInvalidMessageParameters; // "FEHLER: ungültige Parameter ..."

struct CaptionRow
{
    QString keyword; // lower case
    QString displayName;
};

// Products of the same maker that share the message boxes; none of them
// occurs in this program's title, so its boxes take the lower-cased title.
extern const QList<CaptionRow> kCaptionTable;

// The application title, set at start-up ("Zovanta"); the message boxes take
// their caption from it. Empty until set.
QString applicationTitle();
void setApplicationTitle(const QString& title);

// The caption of every message box, from the application title: the display
// name of the first table keyword found in the lower-cased title, otherwise
// the title as the user knows the program ("Zovanta", not the executable's
// "zovanta"). An empty title gives an empty caption.
QString GetMsgCaption(const QString& applicationTitle,
                      const QList<CaptionRow>& table = kCaptionTable);
