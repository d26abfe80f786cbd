#pragma once

#include <QString>

// Where the Outlook route puts its text in a new mail.

constexpr int kOutlookWordEditor = 4; // the inspector's EditorType when Word edits the mail

enum class OutlookInsertion
{
    BeforeFirstCharacter, // into the Word document, before its first character
    AfterBodyTags,        // into the HTML body, after each <body> tag
};

OutlookInsertion outlookInsertionFor(int editorType);

// The HTML with the text (taken as HTML, unchanged) after every tag written
// exactly "<body>" in any letter case; the tag itself is written "<body>".
// A body tag with attributes gets nothing.
QString insertAfterBodyTags(const QString& html, const QString& text);
