#pragma once

#include <QObject>
#include <QStringList>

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

    // The built-in skins, then the skins of the skin folder in name order.
    QStringList availableSkins() const;
    bool isDark() const;

Q_SIGNALS:
    void skinChanged();

private:
    void apply();
    QString folderStyleSheet() const;

    QString m_skinName = kLightSkin;
    QString m_skinDirectory;
    bool m_active = true;
};
