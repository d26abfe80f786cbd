#pragma once

#include <QDialog>

#include <functional>

class Panel;
class ProgramState;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class SkinManager;
class WebLabel;

// The options dialog: interface language, skin, the skins web page and the
// mail client. A language or skin picked here takes effect at once and stays
// for the run; OK stores the options when something changed or the language
// shown is not the stored one, Cancel (Esc, the close box) stores nothing.
class TfOpt : public QDialog
{
    Q_OBJECT

public:
    // Stores the options in the settings file; false (with the reason in
    // `error`) when the file could not be written.
    using OptionsWriter = std::function<bool(QString* error)>;

    TfOpt(ProgramState& state, SkinManager& skins, OptionsWriter writeOptions, QWidget* parent = nullptr);

    // Whether Outlook can be the mail client on this computer (the mail
    // routes' check; tests put their answer here); when it cannot, the check
    // box keeps the stored choice but cannot be changed. Read at the first activation.
    std::function<bool()> outlookAvailable;

    bool bOptStart = false;
    bool bOptChanged = false;
    // Shown in the title bar instead of the window's own caption.
    QString sAdditionalTitle = QStringLiteral("Zovanta");

    QGroupBox* sgbSprache = nullptr;
    QComboBox* scbSprache = nullptr;
    QGroupBox* sgbSonst = nullptr;
    QLabel* slblTipp2 = nullptr;
    QGroupBox* sgbSkins = nullptr;
    QLabel* slblSkin = nullptr;
    QLabel* slblSkinname = nullptr;
    QLabel* slblOptSkinversion = nullptr;
    QLabel* slblOptSkinversion2 = nullptr;
    WebLabel* swlblSkinDownload = nullptr;
    QPushButton* sbbtnSkin = nullptr;
    QGroupBox* sgbMail = nullptr;
    QCheckBox* sckbOLM = nullptr;
    Panel* spnBottom = nullptr;
    QPushButton* sbbtnOK = nullptr; // the default button: Enter stores the options
    QPushButton* sbbtnCancel = nullptr;
    QAction* actOptOK = nullptr;
    QAction* actOptCancel = nullptr;
    QAction* actOptSkin = nullptr;

    // Event handlers.
    void FormActivate();
    void scbSpracheChange();
    void actOptSkinExecute();
    void swlblSkinDownloadClick();
    void sckbOLMClick();
    void actOptOKExecute();
    void actOptCancelExecute();

private:
    void FormCreate();
    void createActions();
    void createLanguageGroups();
    void createSkinGroup();
    void createMailGroup();
    void createButtonBar();
    void setTabOrder();
    void localise();
    void showOutlookAvailability();
    void languageChanged();
    bool languageDiffersFromStored() const;
    QString message(const char* key) const;

    ProgramState& m_state;
    SkinManager& m_skins;
    OptionsWriter m_writeOptions;
};
