#pragma once

#include <QList>
#include <QStringView>

// What a web translator tends to break in a text: the parts a program fills
// in or reads itself, which must come through the translation unchanged, and
// what else the check of a translation reports.
enum class PlaceholderKind {
    Printf,       // %s, %d, %1$s, %%
    Qt,           // %1 .. %99
    Brace,        // {0}, {name}, {base.url}, {0,number}
    Escape,       // \n, \t, \", \\ written out as two characters; Inno Setup's %n line break
    Accelerator,  // one & before a letter in the source
    Tag,          // HTML or XML tags
    Marker,       // our own #n# markers
    Blanks,       // leading or trailing blanks
    Untranslated, // a long text left as it was
    Empty,        // a text whose translation is empty
    Key,          // a key that only one of the two files has
    Service       // what a translation service could not translate as it stood (see ServiceProblems.h)
};

// A part of a text that a program fills in or reads itself, so that a
// translation must keep it as it stands.
struct ProtectedToken
{
    PlaceholderKind kind; // Printf, Qt, Brace, Escape, Tag or Marker
    qsizetype position;   // from 0, in the text given
    qsizetype length;
};

// The protected tokens of a text as its file writes it, in order and none
// inside another, found in one pass from left to right:
// - Printf: "%%", or "%" with an optional argument position ("1$"), flags
//   "-+#0", a width, a precision, a length ("h", "l", "ll", ...) and a
//   conversion letter that no further ASCII letter follows, so that
//   "%0-Format" is "%0" and text, and "100% sure" holds none;
// - Qt: "%1" to "%99", also as "%L1";
// - Escape: a backslash before n, t, r, ", ' or a backslash, and "%n";
// - Brace: "{" a name of letters, digits, "_", "." and "-", optionally
//   followed by "," or ":" and more, then "}";
// - Tag: "<name>", "</name>", "<name/>" or "<name attribute=...>" (the
//   whole tag; its attribute values may hold tokens of their own), but not
//   words in angle brackets such as "<not available>";
// - Marker: "#" digits "#".
// Accelerators are not tokens: "&" belongs to the word it marks.
QList<ProtectedToken> protectedTokens(QStringView text);
