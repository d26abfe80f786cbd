#include "core/app/ProgramState.h"

#include "core/settings/SettingsDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString withTrailingSeparator(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// The superuser may write anywhere, so the access test alone would put an
// installed program's settings into its read-only folder when root starts it;
// a folder whose permissions grant nobody writing counts as read-only too.
bool isWritableFolder(const QString& folder)
{
    const QFileInfo info(folder);
    const auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return info.isDir() && info.isWritable() && (info.permissions() & writeBits);
}

// Data/ and Temp/ in the user folder, with the delivered settings file copied
// there when the user has none yet. A failure here leaves the files missing,
// which the program meets as on a first start.
void prepareUserFolder(const QString& userData, const QString& userTemp, const QString& deliveredSettings)
{
    QDir().mkpath(userData);
    QDir().mkpath(userTemp);
    const QString settings = userData + QStringLiteral("the_zov.ini");
    if (QFileInfo::exists(settings) || !QFile::copy(deliveredSettings, settings))
        return;
    // The copy keeps the delivered file's read-only permissions; the user's own copy must be writable.
    QFile::setPermissions(settings, QFile::permissions(settings) | QFileDevice::WriteOwner);
}

} // namespace

ProgramState::ProgramState(const QString& programFolder, const QString& userFolder, QObject* parent)
    : QObject(parent)
    , sPath(withTrailingSeparator(QDir::fromNativeSeparators(programFolder)))
    , sPathData(sPath + QStringLiteral("Data/"))
    , sPathLang(sPath + QStringLiteral("Lang/"))
    , sPathTemp(sPath + QStringLiteral("Temp/"))
    , sPathUpdate(sPath + QStringLiteral("Update/"))
    , sPathGT(kDefaultTranslatorUrl)
    , sMakerUrl(kDefaultMakerUrl)
{
    if (!userFolder.isEmpty() && !isWritableFolder(sPathData)) {
        const QString deliveredSettings = settingsFilePath();
        sPathData = withTrailingSeparator(QDir::fromNativeSeparators(userFolder));
        sPathTemp = sPathData + QStringLiteral("Temp/");
        sPathUpdate = sPathData + QStringLiteral("Update/");
        prepareUserFolder(sPathData, sPathTemp, deliveredSettings);
        m_usesUserFolder = true;
    }
    sPathFile = sPathData + QStringLiteral("the_zov.grd");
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
    if (changed)
        Q_EMIT languageChanged();
}
