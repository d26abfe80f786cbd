#pragma once

#include <QString>

// The file version of this program: four dot-separated decimal numbers
// (major, minor, release, build), as the build's project version gives them.
QString GetProgramFileVersion();
