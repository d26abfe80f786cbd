/*
 * Reads and writes a window's bounds as five entries of one settings section through IniFile's
 * typed calls. Reading fills every field, each from its own entry or from the given default.
 */
#include "core/settings/WindowBounds.h"

#include "core/settings/IniFile.h"

namespace {

const QString kMax = QStringLiteral("WindowMax");
const QString kHeight = QStringLiteral("WindowHeight");
const QString kWidth = QStringLiteral("WindowWidth");
const QString kTop = QStringLiteral("WindowTop");
const QString kLeft = QStringLiteral("WindowLeft");

} // namespace

WindowBounds readWindowBounds(const IniFile& settings, const QString& section, const WindowBounds& defaults)
{
    WindowBounds bounds;
    // Each entry falls back on its own, so a section that holds only some keys gives a mix of
    // stored and default values.
    bounds.maximized = settings.readBool(section, kMax, defaults.maximized);
    bounds.height = settings.readInteger(section, kHeight, defaults.height);
    bounds.width = settings.readInteger(section, kWidth, defaults.width);
    bounds.top = settings.readInteger(section, kTop, defaults.top);
    bounds.left = settings.readInteger(section, kLeft, defaults.left);
    return bounds;
}

void writeWindowBounds(IniFile& settings, const QString& section, const WindowBounds& bounds, bool withMaximized)
{
    if (withMaximized) {
        settings.writeBool(section, kMax, bounds.maximized);
        if (bounds.maximized)
            return;
    }
    // Without `withMaximized`, these four entries are written even for a maximised window.
    settings.writeInteger(section, kHeight, bounds.height);
    settings.writeInteger(section, kWidth, bounds.width);
    settings.writeInteger(section, kTop, bounds.top);
    settings.writeInteger(section, kLeft, bounds.left);
}
