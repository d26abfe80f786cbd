#pragma once

#include <QString>

// The program's version as the build sets it from the project's version.

// Three numbers, such as "1.3.0": what the about box shows.
QString programVersion();

// The licence the program is given under, as the about box and the README
// name it: "GPL-3.0-or-later".
QString programLicence();

// The file version: four dot-separated numbers (major, minor, release,
// build), such as "1.3.0.0": what the update check compares.
QString GetProgramFileVersion();
