#pragma once

#include <QString>

// The program's version as the build sets it, such as "1.3.0".
QString programVersion();
