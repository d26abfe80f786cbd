#include "core/app/ProgramVersion.h"

// ZOVANTA_VERSION is set by the build from the project's version, so that the
// release shown and compared is always the one that was built.
QString programVersion()
{
    return QStringLiteral(ZOVANTA_VERSION);
}

QString programLicence()
{
    return QStringLiteral("GPL-3.0-or-later");
}

QString GetProgramFileVersion()
{
    return programVersion() + QStringLiteral(".0");
}
