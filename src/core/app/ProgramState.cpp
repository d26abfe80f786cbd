#include "core/app/ProgramState.h"

#include "core/lang/MessageText.h"
#include "core/settings/SettingsDefaults.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString withTrailingSeparator(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

ProgramState::ProgramState(const QString& programFolder, QObject* parent)
    : QObject(parent)
    , sPath(withTrailingSeparator(QDir::fromNativeSeparators(programFolder)))
    , sPathData(sPath + QStringLiteral("Data/"))
    , sPathLang(sPath + QStringLiteral("Lang/"))
    , sPathTemp(sPath + QStringLiteral("Temp/"))
    , sPathFile(sPathData + QStringLiteral("the_zov.grd"))
    , sPathGT(kDefaultTranslatorUrl)
    , sMakerUrl(kDefaultMakerUrl)
{
}

QString ProgramState::languageFileOf(const QString& code) const
{
    return sPathLang + QStringLiteral("the_zov_") + code + QStringLiteral(".lng");
}

bool ProgramState::hasLanguageFile() const
{
    return !sLang.isEmpty() && QFileInfo::exists(sLangFile);
}

void ProgramState::setLanguage(const QString& code)
{
    const bool changed = code != sLang;
    sLang = code;
    sLangFile = languageFileOf(code);
    setMessageLanguageFile(sLangFile);
    if (changed)
        Q_EMIT languageChanged();
}
