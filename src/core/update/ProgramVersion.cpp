#include "core/update/ProgramVersion.h"

// ZOVANTA_FILE_VERSION is set by the build from the project's version, so that
// the release shown and compared is always the one that was built.
QString GetProgramFileVersion()
{
    return QStringLiteral(ZOVANTA_FILE_VERSION);
}
