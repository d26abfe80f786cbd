/*
 * Routes skin choosing through a selector installed by setSkinSelector when one is set; otherwise
 * it runs the modal chooser and reports whether OK closed it.
 */
#include "gui/skins/SkinSelection.h"

#include "gui/skins/SkinChooser.h"

namespace {

SkinSelector* replacement = nullptr;

} // namespace

void setSkinSelector(SkinSelector* selector)
{
    replacement = selector;
}

bool selectSkin(SkinManager& skins, const QString& languageFile, QWidget* owner)
{
    if (replacement)
        return replacement->select(skins, languageFile, owner);
    TfSkinSelect chooser(skins, languageFile, owner);
    return chooser.exec() == QDialog::Accepted;
}
