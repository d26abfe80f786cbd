#pragma once

#include "gui/lang/MessageBoxes.h"

// The real message boxes: a modal QMessageBox owned by the active window.
class QtMessageBoxPresenter : public MessageBoxPresenter
{
public:
    int present(const MessageBoxRequest& request) override;
};
