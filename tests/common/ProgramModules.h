#pragma once

#include "core/lang/Messages.h"
#include "gui/main/ImageModule.h"

// What main() sets up before any window opens: the application title (the
// message boxes' caption) and the image module. A test holds one while its
// windows live.
class ProgramModules
{
public:
    ProgramModules()
    {
        setApplicationTitle(QStringLiteral("Zovanta"));
        dmImg24Icons = &m_images;
    }
    ~ProgramModules() { dmImg24Icons = nullptr; }

private:
    TdmImg24Icons m_images;
};
