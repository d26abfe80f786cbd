#pragma once

#include <QDialog>

class ClickLabel;
class Panel;
class QAction;
class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;
class QToolButton;
class QTreeWidget;
class WebLabel;

// The generic about box: program picture, version and licence, the maker's
// web address, a description, the list of tools and components with their
// web addresses, and a panel with the translators that a link shows and
// hides. A product's own about box fills in the texts.
class TfAbout : public QDialog
{
    Q_OBJECT

public:
    explicit TfAbout(QWidget* parent = nullptr);

    QString sDBPath;  // the program folder, with a trailing "/"
    QString sHistory; // the program history document the history button opens
    QString sLangFile; // the interface language file, for what a failed open says

    // Components, named as the language files address them.
    Panel* spnLeft = nullptr;
    QLabel* ievAbout2 = nullptr;
    QLabel* ievAbout = nullptr;
    QPushButton* sbbtnHistory = nullptr;
    QLabel* slblVersionLizenz = nullptr;
    ClickLabel* slblURL = nullptr;
    WebLabel* swlblTrans = nullptr;
    Panel* spnClient = nullptr;
    QGroupBox* sgbName = nullptr;
    QLabel* slblProgname = nullptr;
    QGroupBox* sgbThanks = nullptr;
    QTreeWidget* slvCompo = nullptr;
    QLabel* slblHint = nullptr;
    QLabel* slblHint2 = nullptr;
    QToolButton* sbbtnOK = nullptr;
    Panel* spnTrans = nullptr;
    Panel* spnTop = nullptr;
    ClickLabel* slblESC = nullptr;
    QTextEdit* smemTranslations = nullptr;
    QAction* actAboutClose = nullptr;

    // Shows the picture file in ievAbout; false (and the view hidden) when it cannot be read.
    bool loadPicture(const QString& path);
    // Appends a row to slvCompo.
    void addCredit(const QString& name, const QString& address, const QString& mark);
    // Shows the translator credits in smemTranslations; a line's leading
    // blanks become its indent, which its wrapped part keeps.
    void showTranslations(const QStringList& lines);

    // Event handlers.
    void FormShow();
    void actAboutCloseExecute();
    void sbbtnHistoryClick();
    void slblURLClick();
    void slvCompoDblClick();
    void swlblTransClick();
    void slblESCClick();

    // Esc and the window's close button: as OK.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void createLeftPanel();
    void createClientPanel();
    void createTranslationsPanel();
};
