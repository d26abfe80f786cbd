#pragma once

#include <QString>

// Whether two paths name the same file, however they are spelt: relative
// parts, links (symbolic or hard), and letter case where the file system
// ignores it. Two paths of which one names no existing file are the same only
// when their absolute, cleaned forms are (ignoring case on Windows and macOS).
bool namesSameFile(const QString& a, const QString& b);
