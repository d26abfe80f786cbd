#pragma once

#include "common/MemoryClipboard.h"
#include "common/MemorySecretStore.h"
#include "common/ProgramFolder.h"
#include "common/ProgramModules.h"
#include "common/RecordingShell.h"
#include "common/ScriptedMessageBoxes.h"
#include "core/app/ProgramState.h"

// A program folder with its state, and the desktop the wizard uses (clipboard,
// shell, message boxes, secret store), for one test.
struct WizardDesk
{
    ProgramModules modules;
    ProgramFolder folder;
    ProgramState state{folder.path()};
    MemoryClipboard clipboard;
    RecordingShell shell;
    ScriptedMessageBoxes boxes;
    MemorySecretStore secrets;
};
