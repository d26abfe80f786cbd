#pragma once

#include "core/settings/WindowBounds.h"

#include <QString>

class IniFile;

// The release of the data layout this program writes; a settings file whose
// `Rel` is missing or lower may still hold a job file without the encoding column.
constexpr int kCurrentDataRelease = 110;

// The [GENERAL] section of the settings file: the main window's state and the
// program's options, with their key names and defaults in one place.
struct GeneralSettings
{
    WindowBounds window = kMainWindowBounds;
    QString skinDir;
    QString skinName = QStringLiteral("Windows 10 (internal)");
    bool useSkin = true;
    QString translatorUrl; // the web translator address template
    QString makerUrl;      // the maker's web site, read only
    bool outlookMail = false;
    int release = 100;
    QString language = QStringLiteral("DE");
    QString updateUrl; // the update information file; http or https

    static const WindowBounds kMainWindowBounds;
};

GeneralSettings readGeneralSettings(const IniFile& settings);

// The options the options dialog changes (language, skin, mail client).
void writeGeneralOptions(IniFile& settings, const GeneralSettings& options);
