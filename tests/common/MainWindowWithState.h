#pragma once

#include "core/app/ProgramState.h"
#include "gui/main/MainWindow.h"

// The main window with a program state of its own, as main() sets them up,
// for tests that start the program in a folder of theirs.
class MainWindowStateHolder
{
protected:
    explicit MainWindowStateHolder(const QString& programFolder)
        : ownState(programFolder)
    {
    }
    ProgramState ownState;
};

class MainWindowWithState : private MainWindowStateHolder, public TfMainZOV
{
public:
    explicit MainWindowWithState(const QString& programFolder)
        : MainWindowStateHolder(programFolder)
        , TfMainZOV(ownState)
    {
    }
};
