#pragma once

#include "core/net/HttpTransfer.h"
#include "core/update/UpdateInformation.h"

#include <QBuffer>
#include <QDialog>

#include <memory>

class Panel;
class ProgramState;
class QAction;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QSaveFile;
class QToolButton;
class RadioGroup;

// The update checker: asks the update server's information file for the
// newest release of a program, compares it with the installed one, shows the
// release notes and downloads the new release's Zip or 7z package into the
// folder Update/ (below the program folder, or in the user's folder when the
// program is installed read-only). It installs nothing.
//
// Transfers run in the background: the window stays responsive, the check and
// download buttons wait until the transfer has ended, and a download shows
// its progress and can be cancelled. A package is stored under a temporary
// name and takes its own name only once it is complete.
class TfDownload : public QDialog
{
    Q_OBJECT

public:
    // `transfer` fetches over HTTP (the window takes it over); without one the
    // window uses Qt Network.
    explicit TfDownload(ProgramState& state, HttpTransfer* transfer = nullptr, QWidget* parent = nullptr);
    ~TfDownload() override;

    // Opens the update checker for the program id `sProgName` (its section in
    // the information file) with messages from `sLangFile1`, modally, and
    // returns once it is closed. An empty program id only shows an error.
    static void DL_CheckForUpdates(const QString& sProgName, const QString& sLangFile1, ProgramState& state,
                                   QWidget* parent = nullptr);

    // The information file's largest accepted size.
    static constexpr qint64 kMaxInformationFileBytes = 1024 * 1024;

    // What a transfer may take at most: a package larger than
    // maxPackageBytes (or than the size the information file announces for
    // it) is refused as it arrives, and a transfer that averages less than
    // 1 KiB a second over a minute fails.
    struct TransferLimits
    {
        qint64 maxPackageBytes = qint64(512) * 1024 * 1024;
        MinimumRate minimumRate{60 * 1024, 60 * 1000};
    };
    // For tests, which cannot stream 512 MiB or wait a minute.
    void setTransferLimits(const TransferLimits& limits) { m_limits = limits; }

    QString sProggi;   // the program id
    QString sLangFile; // the language file for messages; may be empty
    bool bLang = false;
    QString sDL;    // address of the 7z package
    QString sDLZip; // address of the Zip package

    // Components, named as the language files address them.
    QLabel* slblDLNote1 = nullptr;
    QToolButton* sbbtnDLCheck = nullptr;
    QLabel* slblDLNote2 = nullptr;
    QPlainTextEdit* smemDL = nullptr;
    RadioGroup* srgDL1 = nullptr;
    QToolButton* sbbtnDLDownload = nullptr;
    QProgressBar* sprbDL = nullptr;
    QToolButton* sbbtnDLCancel = nullptr;
    QLabel* slblDL2 = nullptr;
    Panel* spnDLBottom = nullptr;
    QToolButton* sbbtnDLClose = nullptr;
    QAction* actDLCheck = nullptr;
    QAction* actDLDownload = nullptr;
    QAction* actDLCancel = nullptr;
    QAction* actDLClose = nullptr;

    // True while the information file or a package is being fetched.
    bool transferRunning() const;

    // Event handlers.
    void FormActivate();
    void actDLCheckExecute();
    void actDLDownloadExecute();
    void actDLCancelExecute();
    void actDLCloseExecute();

    // Esc and the window's close button end a running transfer first.
    void reject() override;

Q_SIGNALS:
    // A check or download has ended and its message has been shown.
    void transferEnded();

private:
    enum class Fetching { Nothing, Information, Package };

    void createActions();
    void createControls();
    void beginTransfer(Fetching what);
    void endTransfer();
    void transferFinished(const HttpResult& result);
    void informationFinished(const HttpResult& result);
    void packageFinished(const HttpResult& result);
    QString packageFailure(const HttpResult& result, const QString& saveError) const;
    HttpRequest limitedRequest(const QUrl& url) const;
    void showEvaluation(const UpdateInformation& information);
    void showProgress(qint64 received, qint64 total);
    // Hides and empties what a check showed of a newer release.
    void clearRelease();
    QString packageFolder() const;
    QUrl updateUrl() const;

    ProgramState& m_state;
    HttpTransfer* m_transfer;
    Fetching m_fetching = Fetching::Nothing;
    QBuffer m_informationFile;
    std::unique_ptr<QSaveFile> m_package;
    TransferLimits m_limits;
    qint64 m_zipSize = -1;      // as the information file announces them
    qint64 m_sevenZipSize = -1;
    qint64 m_packageMaxBytes = 0; // of the running download
    bool m_closing = false;
    QString m_folderNote; // the note under the download, "%1" standing for the package folder
    bool bStartDL = false;
};
