#pragma once

#include <QString>

// A text split at a separator into fields, counted from 1 ("1.3.0" at "." has
// the fields "1", "3" and "0").

// The number of fields: 0 for a blank text, otherwise the number of
// separators (found left to right, without overlap) plus one.
int CountFields(const QString& text, const QString& separator);

// Field n, counted from 1: empty when the text has fewer fields, "error" for
// n below 1.
QString GetField(const QString& text, const QString& separator, int n);
