#pragma once

#include "gui/skins/SkinManager.h"
#include "gui/skins/SkinSelection.h"

// Answers the skin chooser without a human: records each opening and either
// applies the queued skin (with the manager's folder) or cancels when none is
// queued. Installs itself for its lifetime.
class ScriptedSkinSelector : public SkinSelector
{
public:
    ScriptedSkinSelector() { setSkinSelector(this); }
    ~ScriptedSkinSelector() override { setSkinSelector(nullptr); }

    void setNextSkin(const QString& name) { m_nextSkin = name; }

    bool select(SkinManager& skins, const QString& languageFile, QWidget*) override
    {
        languageFiles.append(languageFile);
        if (m_nextSkin.isEmpty())
            return false;
        skins.select(m_nextSkin, skins.skinDirectory());
        m_nextSkin.clear();
        return true;
    }

    QStringList languageFiles; // one per opening

private:
    QString m_nextSkin;
};
