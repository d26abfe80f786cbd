#include "core/app/ProgramVersion.h"

QString programVersion()
{
    return QStringLiteral(ZOVANTA_VERSION);
}
