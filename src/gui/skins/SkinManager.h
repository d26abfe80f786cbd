#pragma once

#include <QObject>
#include <QPalette>
#include <QStringList>

// How a skin draws: the colours of its palette and the style-sheet rules over them.
struct SkinLook
{
    QPalette palette;
    QString styleSheet;
};

// Our skin pack: skins switched on or off, the active skin's name, a folder
// of further skins (Qt style-sheet files "<name>.qss") and two built-in skins.
class SkinManager : public QObject
{
    Q_OBJECT

public:
    static const QString kLightSkin; // "Windows 10 (internal)"
    static const QString kDarkSkin;  // "Material Dark (internal)"

    explicit SkinManager(QObject* parent = nullptr);

    QString skinName() const { return m_skinName; }
    void setSkinName(const QString& name);
    QString skinDirectory() const { return m_skinDirectory; }
    void setSkinDirectory(const QString& directory);
    bool active() const { return m_active; }
    void setActive(bool active);
    QString versionText() const;

    // Sets the skin `name` of the folder `directory` (or a built-in one) and
    // switches skins on or off, all at once: every change of look restyles
    // every widget there is.
    void select(const QString& name, const QString& directory, bool active = true);

    // The built-in skins, then the skins of the skin folder in name order.
    QStringList availableSkins() const { return availableSkins(m_skinDirectory); }
    static QStringList availableSkins(const QString& directory);
    // The look of a skin, whether or not it is the active one.
    static SkinLook lookOf(const QString& name, const QString& directory);
    bool isDark() const;

Q_SIGNALS:
    void skinChanged();

private:
    void apply();

    QString m_skinName = kLightSkin;
    QString m_skinDirectory;
    bool m_active = true;
};
