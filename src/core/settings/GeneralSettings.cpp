/*
 * Reads the [GENERAL] section of the settings file into a GeneralSettings and writes part of it
 * back. readGeneralSettings starts from a default-constructed struct, so each missing key keeps
 * the struct's own default. The exceptions are the translator, maker and update addresses, which
 * fall back to constants from SettingsDefaults. writeGeneralOptions stores only language, skin and
 * mail settings and leaves saving the file to the caller.
 */
#include "core/settings/GeneralSettings.h"

#include "core/settings/IniFile.h"
#include "core/settings/SettingsDefaults.h"

namespace {

const QString kGeneral = QStringLiteral("GENERAL");
const QString kSkinDir = QStringLiteral("SkinDir");
const QString kSkinName = QStringLiteral("SkinName");
const QString kUseSkin = QStringLiteral("UseSkin");
const QString kUrl = QStringLiteral("URL");
const QString kWebSite = QStringLiteral("WebSite");
const QString kOutlookMail = QStringLiteral("OLMail");
const QString kRelease = QStringLiteral("Rel");
const QString kLanguage = QStringLiteral("Language");
const QString kUpdateUrl = QStringLiteral("UpdateURL");

} // namespace

// The main window's bounds used when the settings file holds none.
const WindowBounds GeneralSettings::kMainWindowBounds{false, 50, 50, 800, 650};

GeneralSettings readGeneralSettings(const IniFile& settings)
{
    GeneralSettings general;
    general.window = readWindowBounds(settings, kGeneral, GeneralSettings::kMainWindowBounds);
    general.skinDir = settings.readString(kGeneral, kSkinDir, general.skinDir);
    general.skinName = settings.readString(kGeneral, kSkinName, general.skinName);
    general.useSkin = settings.readBool(kGeneral, kUseSkin, general.useSkin);
    general.translatorUrl = settings.readString(kGeneral, kUrl, kDefaultTranslatorUrl);
    general.makerUrl = settings.readString(kGeneral, kWebSite, kDefaultMakerUrl);
    general.outlookMail = settings.readBool(kGeneral, kOutlookMail, general.outlookMail);
    // A value that does not parse as an integer falls back to the default of 100 through
    // readInteger.
    general.release = settings.readInteger(kGeneral, kRelease, general.release);
    general.language = settings.readString(kGeneral, kLanguage, general.language);
    general.updateUrl = settings.readString(kGeneral, kUpdateUrl, kDefaultUpdateUrl);
    return general;
}

void writeGeneralOptions(IniFile& settings, const GeneralSettings& options)
{
    // Window bounds, addresses and the release are not written here; whatever the file already has
    // for them stays.
    settings.writeString(kGeneral, kLanguage, options.language);
    settings.writeBool(kGeneral, kUseSkin, options.useSkin);
    settings.writeString(kGeneral, kSkinName, options.skinName);
    settings.writeString(kGeneral, kSkinDir, options.skinDir);
    settings.writeBool(kGeneral, kOutlookMail, options.outlookMail);
}
