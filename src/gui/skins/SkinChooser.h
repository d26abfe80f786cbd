#pragma once

#include <QDialog>

class DirectoryEdit;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QPushButton;
class QWidget;
class SkinManager;

// The skin chooser: the built-in skins and those of a skin folder, a few
// sample controls drawn in the selected skin, and the folder to take skins
// from. OK gives the skin manager the selected skin and folder at once;
// Cancel leaves it as it was.
class TfSkinSelect : public QDialog
{
    Q_OBJECT

public:
    // Its texts come from `languageFile` when that file exists.
    TfSkinSelect(SkinManager& skins, const QString& languageFile, QWidget* parent = nullptr);

    QListWidget* slbSkins = nullptr;
    QGroupBox* sgbPreview = nullptr;
    QWidget* spnPreview = nullptr; // the sample controls, drawn in the selected skin
    QLineEdit* sedtSample = nullptr;
    QComboBox* scbSample = nullptr;
    QCheckBox* sckbSample = nullptr;
    QRadioButton* srbSample = nullptr;
    QPushButton* sbtnSample = nullptr;
    QProgressBar* sprbSample = nullptr;
    DirectoryEdit* sdedtSkinDir = nullptr;
    QLabel* slblSkinVersion = nullptr;
    QLabel* slblSkinVersion2 = nullptr;
    QPushButton* sbbtnOK = nullptr; // the default button
    QPushButton* sbbtnCancel = nullptr;
    QAction* actSkinOK = nullptr;
    QAction* actSkinCancel = nullptr;

    // The skin selected in the list (empty when none is) and the folder given.
    QString selectedSkin() const;
    QString skinDirectory() const;
    void selectSkinNamed(const QString& name);

    void actSkinOKExecute();
    void actSkinCancelExecute();

private:
    void createSkinList();
    void createPreview();
    void createFolderAndVersion();
    void createButtonBar();
    // Lists the skins of the folder now given, keeping the selected skin when it is still there.
    void fillSkinList();
    void showPreview();

    SkinManager& m_skins;
};
