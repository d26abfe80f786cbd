#pragma once

#include <QString>

// The program picture, a square PNG beside the executable: the about box
// shows it and every window takes it as its icon.
QString programPicturePath(const QString& programFolder);
