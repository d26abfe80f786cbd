/*
 * Appends the picture's name straight to the folder, which must end in a separator.
 */
#include "gui/about/ProgramPicture.h"

QString programPicturePath(const QString& programFolder)
{
    return programFolder + QStringLiteral("the_zov.png");
}
