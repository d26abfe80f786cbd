/*
 * Holds the program's skin settings (a name, a folder, and on or off) and turns them into a
 * Fusion-based SkinStyle, a palette and a style sheet for the whole QApplication. The two built-in
 * skins carry palettes made in code. A folder skin is a .qss file whose rules are appended to the
 * light palette and to the shared built-in rules. lookOf computes a look without applying it,
 * which the chooser's preview relies on; apply installs the look for the stored settings and emits
 * skinChanged. Each setter applies at once, so changing several settings one by one restyles once
 * per call, while select restyles once for all three.
 */
#include "gui/skins/SkinManager.h"

#include "gui/skins/SkinStyle.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QStyle>

// These are the names the skin list shows first, and the names that lookOf and isDark compare
// against exactly.
const QString SkinManager::kLightSkin = QStringLiteral("Windows 10 (internal)");
const QString SkinManager::kDarkSkin = QStringLiteral("Material Dark (internal)");

namespace {

// Folder skins are files with this suffix, and a skin's name is its file name without the suffix.
const char* const kSkinFileSuffix = ".qss";

// Only the colour roles set here differ from a default QPalette. Disabled texts get a grey so that
// they stand apart from enabled ones.
QPalette lightPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0xf3, 0xf3, 0xf3));
    palette.setColor(QPalette::WindowText, QColor(0x1b, 0x1b, 0x1b));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xee, 0xf3, 0xfa));
    palette.setColor(QPalette::Text, QColor(0x1b, 0x1b, 0x1b));
    palette.setColor(QPalette::Button, QColor(0xfb, 0xfb, 0xfb));
    palette.setColor(QPalette::ButtonText, QColor(0x1b, 0x1b, 0x1b));
    palette.setColor(QPalette::Highlight, QColor(0x00, 0x78, 0xd4));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x00, 0x5a, 0xb4));
    palette.setColor(QPalette::LinkVisited, QColor(0x6b, 0x3f, 0xa0));
    palette.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xe1));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0xa0, 0xa0, 0xa0));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0xa0, 0xa0, 0xa0));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0xa0, 0xa0, 0xa0));
    return palette;
}

// Unlike the light palette, this one also sets Light, Midlight, Mid and Dark; the shared style
// sheet draws pressed buttons in palette(midlight).
QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    palette.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xe8));
    palette.setColor(QPalette::Base, QColor(0x21, 0x21, 0x21));
    palette.setColor(QPalette::AlternateBase, QColor(0x2a, 0x2d, 0x33));
    palette.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xe8));
    palette.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    palette.setColor(QPalette::ButtonText, QColor(0xe8, 0xe8, 0xe8));
    palette.setColor(QPalette::Highlight, QColor(0x26, 0xa6, 0x9a));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    palette.setColor(QPalette::ToolTipBase, QColor(0x42, 0x42, 0x42));
    palette.setColor(QPalette::ToolTipText, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::Link, QColor(0x64, 0xc8, 0xf0));
    palette.setColor(QPalette::LinkVisited, QColor(0xb4, 0x9c, 0xf0));
    palette.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    palette.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    palette.setColor(QPalette::Mid, QColor(0x28, 0x28, 0x28));
    palette.setColor(QPalette::Dark, QColor(0x1a, 0x1a, 0x1a));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    return palette;
}

// Shared by both built-in skins: flat buttons that light up under the mouse,
// with a frame that shows where the keyboard focus is and which button Enter
// presses in a dialog (in the colour of the indicators' rings, plain on both
// skins).
const char* const kBuiltInStyleSheet = R"(
QToolButton, QPushButton:flat { border: 1px solid transparent; border-radius: 3px; padding: 2px; }
QPushButton:flat { padding: 2px 6px; }
QPushButton:flat:default { border-color: %1; }
QToolButton:hover, QPushButton:flat:hover { border-color: palette(highlight); background: palette(alternate-base); }
QToolButton:pressed, QPushButton:flat:pressed { background: palette(midlight); }
QToolButton:focus, QPushButton:flat:focus { border: 2px solid palette(highlight); padding: 1px; }
QPushButton:flat:focus { padding: 1px 5px; }
QHeaderView::section { font-weight: bold; padding: 3px 3px; }
QStatusBar::item { border: none; }
QStatusBar QLabel { padding: 0 8px; }
)";

QString builtInStyleSheet(const QPalette& palette)
{
    // %1 becomes the ring colour as #rrggbb. On the light palette, 60% of 0x1b plus 40% of 0xf3
    // gives 113 per channel, which is #717171; on the dark one, 60% of 0xe8 plus 40% of 0x30 gives
    // 158, which is #9e9e9e.
    return QString::fromLatin1(kBuiltInStyleSheet).arg(SkinStyle::indicatorRing(palette).name());
}

// A skin of the folder: its style sheet, empty when it cannot be read.
QString folderStyleSheet(const QString& name, const QString& directory)
{
    // Without a folder, no file is looked up at all.
    if (directory.isEmpty())
        return QString();
    QFile file(QDir(directory).filePath(name + QLatin1String(kSkinFileSuffix)));
    // A missing or unreadable file adds no rules, so that skin looks like the light one.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // The file's bytes are read as UTF-8.
    return QString::fromUtf8(file.readAll());
}

} // namespace

SkinManager::SkinManager(QObject* parent)
    : QObject(parent)
{
}

void SkinManager::setSkinName(const QString& name)
{
    // Each setter restyles the program at once.
    m_skinName = name;
    apply();
}

void SkinManager::setSkinDirectory(const QString& directory)
{
    m_skinDirectory = directory;
    apply();
}

void SkinManager::setActive(bool active)
{
    m_active = active;
    apply();
}

QString SkinManager::versionText() const
{
    // A fixed text that the chooser shows as the skin version.
    return QStringLiteral("Zovanta Skins 1.0");
}

void SkinManager::select(const QString& name, const QString& directory, bool active)
{
    m_skinName = name;
    m_skinDirectory = directory;
    m_active = active;
    apply();
}

QStringList SkinManager::availableSkins(const QString& directory)
{
    // The built-ins come first whatever the folder holds, and an empty folder string yields only
    // these two.
    QStringList skins{kLightSkin, kDarkSkin};
    if (!directory.isEmpty()) {
        // Only regular files ending in the suffix are taken, sorted by name; for example
        // "Ocean.qss" becomes "Ocean".
        const QStringList files = QDir(directory)
                                      .entryList({QLatin1String("*") + kSkinFileSuffix},
                                                 QDir::Files, QDir::Name);
        for (const QString& file : files)
            skins.append(file.chopped(qstrlen(kSkinFileSuffix)));
    }
    return skins;
}

bool SkinManager::isDark() const
{
    // False whenever skins are off, even while the dark skin's name is stored.
    return m_active && m_skinName == kDarkSkin;
}

SkinLook SkinManager::lookOf(const QString& name, const QString& directory)
{
    // A skin of the folder is drawn over the light skin's colours.
    if (name == kDarkSkin)
        return {darkPalette(), builtInStyleSheet(darkPalette())};
    return {lightPalette(), builtInStyleSheet(lightPalette()) + folderStyleSheet(name, directory)};
}

void SkinManager::apply()
{
    // Without a QApplication there is nothing to style, and no signal is sent.
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application)
        return;
    if (!m_active) {
        // Both branches install a new SkinStyle, which QApplication takes ownership of. With skins
        // off, the program keeps the Fusion-based style but gets that style's standard palette and
        // no style sheet.
        QApplication::setStyle(new SkinStyle);
        QApplication::setPalette(QApplication::style()->standardPalette());
        application->setStyleSheet(QString());
    } else {
        // The look is computed from the stored name and folder on every apply, so a changed .qss
        // file is read anew each time.
        const SkinLook look = lookOf(m_skinName, m_skinDirectory);
        QApplication::setStyle(new SkinStyle);
        QApplication::setPalette(look.palette);
        application->setStyleSheet(look.styleSheet);
    }
    // Emitted after the style, palette and sheet are in place, so listeners already see the new
    // look.
    Q_EMIT skinChanged();
}
