#pragma once

#include <QString>

class QWidget;
class SkinManager;

// Lets the user choose a skin and the skin folder for the skin manager: on OK
// the choice takes effect at once, on Cancel nothing changes. Tests put a
// chooser of their own in place, so that no dialog waits for a human.
class SkinSelector
{
public:
    virtual ~SkinSelector() = default;
    // Returns true when the user confirmed a choice (which is then applied).
    virtual bool select(SkinManager& skins, const QString& languageFile, QWidget* owner) = 0;
};

void setSkinSelector(SkinSelector* selector); // nullptr restores our skin chooser

// Runs the skin chooser, its texts from `languageFile`.
bool selectSkin(SkinManager& skins, const QString& languageFile, QWidget* owner);
