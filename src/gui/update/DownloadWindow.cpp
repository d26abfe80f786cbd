/*
 * Runs the modal update check. One HttpTransfer first fetches the update information file into
 * memory, and evaluateUpdateInformation compares it with the running program's version. When a
 * newer release is listed, the same transfer fetches the chosen zip or 7z package into a QSaveFile
 * in the update folder. m_fetching records which of the two is running, transferFinished
 * dispatches the result, and the finished handlers show the messages. Closing the window cancels a
 * running transfer and sets m_closing, which makes those handlers drop the result without a
 * message box.
 */
#include "gui/update/DownloadWindow.h"

#include "core/app/ProgramState.h"
#include "core/app/ProgramVersion.h"
#include "core/lang/Messages.h"
#include "core/settings/GeneralSettings.h"
#include "core/settings/IniFile.h"
#include "core/update/PackageFileName.h"
#include "core/update/UpdateMessages.h"
#include "gui/lang/MessageBoxes.h"
#include "gui/lang/TranslateForm.h"
#include "core/net/HttpTransfer.h"
#include "gui/update/NetworkModule.h"
#include "gui/widgets/ActivationWatch.h"
#include "gui/widgets/Panel.h"
#include "gui/widgets/RadioGroup.h"
#include "gui/widgets/WindowActions.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSaveFile>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The window's fixed size, applied by setFixedSize in the constructor.
constexpr int kClientWidth = 573;
constexpr int kClientHeight = 516;
// Indexes into srgDL1 in the order setItems lists them: the zip file first, the 7z file second.
constexpr int kZipItem = 0;
constexpr int kSevenZipItem = 1;

// The one font every text of the window uses, at 13 pixels; labels can ask for the bold cut.
QFont tahoma(bool bold = false)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    font.setBold(bold);
    return font;
}

// Labels wrap their words, so long message texts fit the fixed width.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setFont(tahoma(bold));
    return label;
}

// Message texts break lines with CR LF; a label breaks them with LF.
QString labelText(QString text)
{
    // Example: "Line one\r\nLine two" becomes "Line one\nLine two", so the label shows no stray
    // CR.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

TfDownload::TfDownload(ProgramState& state, HttpTransfer* transfer, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_transfer(transfer ? transfer : createNetworkTransfer(state.sPath))
{
    setObjectName(QStringLiteral("fDownload"));
    setWindowTitle(QStringLiteral("Update-Checker"));
    // A fixed dialog frame with the system menu only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFont(tahoma());
    // Reparented so that the transfer is deleted with the window.
    m_transfer->setParent(this);
    connect(m_transfer, &HttpTransfer::finished, this, &TfDownload::transferFinished);
    connect(m_transfer, &HttpTransfer::progress, this, &TfDownload::showProgress);
    createActions();
    createControls();
    setFixedSize(kClientWidth, kClientHeight);
    // Marks the first activation still pending; FormActivate does its setup only while this is
    // set.
    bStartDL = true; // FormCreate
    // FormActivate runs on every activation of the window, but only the first one does any work.
    watchActivation(this, [this] { FormActivate(); });
}

TfDownload::~TfDownload()
{
    // A transfer still running ends here, quietly, while the window's parts still exist.
    if (transferRunning()) {
        // With m_closing set, the finished handlers skip their message boxes.
        m_closing = true;
        m_transfer->cancel();
    }
}

void TfDownload::createActions()
{
    actDLCheck = createWindowAction(this, "actDLCheck", QStringLiteral("Prüfe auf Updates"), 1, QKeySequence(),
                                    &TfDownload::actDLCheckExecute);
    actDLDownload = createWindowAction(this, "actDLDownload", QStringLiteral("Download"), 16, QKeySequence(),
                                       &TfDownload::actDLDownloadExecute);
    actDLCancel = createWindowAction(this, "actDLCancel", QStringLiteral("Abbrechen"), 2, QKeySequence(),
                                     &TfDownload::actDLCancelExecute);
    actDLClose = createWindowAction(this, "actDLClose", QStringLiteral("Schliessen"), 2,
                                    QKeySequence(Qt::Key_Escape), &TfDownload::actDLCloseExecute);
    // The Download action stays hidden until a check finds a newer release.
    actDLDownload->setVisible(false);
}

void TfDownload::createControls()
{
    slblDLNote1 = makeLabel(this, "slblDLNote1",
                            QStringLiteral("Bitte klicken Sie auf \"Prüfe auf Updates\". \nHinweis: Zur Prüfung "
                                           "benötigen Sie eine Internetverbindung."),
                            false);
    sbbtnDLCheck = createActionButton(this, "sbbtnDLCheck", actDLCheck, Qt::ToolButtonTextBesideIcon);
    slblDLNote2 = makeLabel(this, "slblDLNote2", QString(), true);
    slblDLNote2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    smemDL = new QPlainTextEdit(this);
    smemDL->setObjectName(QStringLiteral("smemDL"));
    smemDL->setReadOnly(true);
    smemDL->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    srgDL1 = new RadioGroup(this);
    srgDL1->setObjectName(QStringLiteral("srgDL1"));
    srgDL1->setTitle(QStringLiteral("Herunterladen"));
    srgDL1->setItems({QStringLiteral("Zip-Datei"), QStringLiteral("7z-Datei")});
    srgDL1->setItemIndex(kZipItem);
    sbbtnDLDownload = createActionButton(this, "sbbtnDLDownload", actDLDownload, Qt::ToolButtonTextBesideIcon);
    sprbDL = new QProgressBar(this);
    sprbDL->setObjectName(QStringLiteral("sprbDL"));
    sbbtnDLCancel = createActionButton(this, "sbbtnDLCancel", actDLCancel, Qt::ToolButtonTextBesideIcon);
    // %1: the folder the package goes to (below the program folder, or in the user's folder).
    slblDL2 = makeLabel(this, "slblDL2",
                        QStringLiteral("Hinweise: Die heruntergeladene Datei wird im Ordner \"%1\" gespeichert. "
                                       "Bitte sichern Sie VOR dem Start der Updatedatei Ihren Programmordner!"),
                        true);
    // Keeps the text with its %1 placeholder, so that each newer release found can fill in the
    // folder anew; FormActivate re-reads it after translation.
    m_folderNote = slblDL2->text();
    spnDLBottom = new Panel(this);
    spnDLBottom->setObjectName(QStringLiteral("spnDLBottom"));
    sbbtnDLClose = createActionButton(spnDLBottom, "sbbtnDLClose", actDLClose, Qt::ToolButtonTextBesideIcon);
    for (QToolButton* button : {sbbtnDLCheck, sbbtnDLDownload, sbbtnDLCancel, sbbtnDLClose})
        button->setMinimumSize(150, 32);
    // Shown while a download runs.
    sprbDL->setVisible(false);
    sbbtnDLCancel->setVisible(false);
    // Hides the release parts from the start. It uses actDLDownload, so createActions must run
    // before this method.
    clearRelease();

    auto* download = new QHBoxLayout;
    download->addWidget(srgDL1);
    download->addSpacing(16);
    auto* transfer = new QVBoxLayout;
    transfer->addStretch(1);
    transfer->addWidget(sbbtnDLDownload, 0, Qt::AlignLeft);
    transfer->addWidget(sprbDL);
    transfer->addWidget(sbbtnDLCancel, 0, Qt::AlignLeft);
    download->addLayout(transfer, 1);

    auto* bottom = new QHBoxLayout(spnDLBottom);
    bottom->setContentsMargins(8, 6, 8, 6);
    bottom->addStretch(1);
    bottom->addWidget(sbbtnDLClose);

    auto* content = new QVBoxLayout;
    content->setContentsMargins(16, 16, 16, 8);
    content->setSpacing(10);
    content->addWidget(slblDLNote1);
    content->addWidget(sbbtnDLCheck, 0, Qt::AlignLeft);
    content->addWidget(slblDLNote2);
    content->addWidget(smemDL, 1);
    content->addLayout(download);
    content->addWidget(slblDL2);
    content->addStretch(0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(content, 1);
    layout->addWidget(spnDLBottom);
}

void TfDownload::DL_CheckForUpdates(const QString& sProgName, const QString& sLangFile1, ProgramState& state,
                                    QWidget* parent)
{
    // An empty program name shows an error, and no window opens.
    if (sProgName.isEmpty()) {
        ShowErrorMsg(UpdateMessages(sLangFile1).emptyProgramName());
        return;
    }
    TfDownload window(state, nullptr, parent);
    // Set before exec, so the first activation already sees the program name and the language
    // file.
    window.sProggi = sProgName;
    window.sLangFile = sLangFile1;
    window.exec();
}

void TfDownload::FormActivate()
{
    if (!bStartDL)
        return;
    // Cleared first: the error box below gives the activation back when it closes.
    bStartDL = false;
    // A file name of blanks only counts as no language file.
    bLang = !sLangFile.trimmed().isEmpty();
    if (bLang) {
        if (QFileInfo::exists(sLangFile))
            TranslateForm(this, sLangFile, false);
        else
            ShowErrorMsg(UpdateMessages::missingLanguageFile(sLangFile));
    }
    // The application's title is appended to the possibly translated window title.
    setWindowTitle(windowTitle() + QStringLiteral(": ") + applicationTitle());
    // Re-read after translation, so that the translated text's placeholder is the one filled
    // later.
    m_folderNote = slblDL2->text();
}

void TfDownload::clearRelease()
{
    // Shown once a check finds a newer release.
    for (QWidget* release : std::initializer_list<QWidget*>{slblDLNote2, smemDL, srgDL1, sbbtnDLDownload, slblDL2})
        release->setVisible(false);
    actDLDownload->setVisible(false);
    slblDLNote2->clear();
    smemDL->clear();
    sDL.clear();
    sDLZip.clear();
}

QString TfDownload::packageFolder() const
{
    // Native separators are used because the path is shown to the user.
    return QDir::toNativeSeparators(m_state.sPathUpdate);
}

bool TfDownload::transferRunning() const
{
    return m_fetching != Fetching::Nothing;
}

QUrl TfDownload::updateUrl() const
{
    // The settings file is read on every check, so a changed update address takes effect on the
    // next check.
    const IniFile settings(m_state.settingsFilePath());
    return QUrl(readGeneralSettings(settings).updateUrl.trimmed());
}

void TfDownload::actDLCheckExecute()
{
    if (transferRunning())
        return;
    // Nothing of an earlier check stays: its release might no longer be the newest.
    clearRelease();
    // The in-memory file is closed, emptied and reopened for writing, so the transfer writes from
    // its start without any bytes of an earlier check.
    m_informationFile.close();
    m_informationFile.setData(QByteArray());
    m_informationFile.open(QIODevice::WriteOnly);
    beginTransfer(Fetching::Information);
    // The information file is capped at kMaxInformationFileBytes.
    m_transfer->start(limitedRequest(updateUrl()), &m_informationFile, kMaxInformationFileBytes);
}

void TfDownload::actDLDownloadExecute()
{
    const int item = srgDL1->itemIndex();
    // Returns while a transfer runs or when neither package item is chosen.
    if (transferRunning() || (item != kZipItem && item != kSevenZipItem))
        return;
    // The zip item downloads from sDLZip and the 7z item from sDL, each with its own announced
    // size.
    const QString address = item == kZipItem ? sDLZip : sDL;
    const qint64 announcedSize = item == kZipItem ? m_zipSize : m_sevenZipSize;
    const UpdateMessages messages(sLangFile);
    // An address from which no file name can be taken is reported as a bad address.
    const QString fileName = packageFileName(address);
    if (fileName.isEmpty()) {
        ShowErrorMsg(messages.badPackageAddress(address));
        return;
    }
    const QString folder = m_state.sPathUpdate;
    // An existing package is replaced only after an explicit Yes; the question defaults to No.
    if (QFileInfo::exists(folder + fileName)
        && AskConfirmDefaultNo(messages.askReplacePackage(QDir::toNativeSeparators(folder + fileName))) != kIdYes)
        return;
    // QSaveFile writes to a temporary file and puts the package under its own name only when
    // commit succeeds.
    m_package = std::make_unique<QSaveFile>(folder + fileName);
    if (!QDir().mkpath(folder) || !m_package->open(QIODevice::WriteOnly)) {
        // When the failure leaves no error text, for instance because mkpath failed before open
        // was tried, the folder itself is named as the reason.
        const QString reason = m_package->errorString().isEmpty() ? folder : m_package->errorString();
        m_package.reset();
        ShowErrorMsg(messages.downloadFailed(reason));
        return;
    }
    beginTransfer(Fetching::Package);
    // The announced size, when given, lowers the cap. Example: 5,000,000 announced under a
    // 100,000,000 limit caps the package at 5,000,000 bytes; an announced size of 0 keeps the full
    // limit.
    m_packageMaxBytes = announcedSize > 0 ? qMin(announcedSize, m_limits.maxPackageBytes) : m_limits.maxPackageBytes;
    m_transfer->start(limitedRequest(QUrl(address.trimmed())), m_package.get(), m_packageMaxBytes);
}

HttpRequest TfDownload::limitedRequest(const QUrl& url) const
{
    HttpRequest request{url};
    // The same minimum rate applies to the information file and to the package.
    request.minimumRate = m_limits.minimumRate;
    return request;
}

void TfDownload::actDLCancelExecute()
{
    // The transfer ends through transferFinished as usual, where the cancelled result is reported.
    m_transfer->cancel();
}

void TfDownload::beginTransfer(Fetching what)
{
    m_fetching = what;
    // Both actions are disabled so that no second transfer can start on the shared HttpTransfer.
    actDLCheck->setEnabled(false);
    actDLDownload->setEnabled(false);
    setCursor(Qt::BusyCursor);
    if (what == Fetching::Package) {
        // A range of 0 to 0 makes the bar show busy until showProgress learns a total.
        sprbDL->setRange(0, 0);
        sprbDL->setFormat(QString());
        sprbDL->setVisible(true);
        sbbtnDLCancel->setVisible(true);
        actDLCancel->setEnabled(true);
    }
}

void TfDownload::endTransfer()
{
    m_fetching = Fetching::Nothing;
    actDLCheck->setEnabled(true);
    // Re-enabled even while hidden; its visibility is handled separately by clearRelease and
    // showEvaluation.
    actDLDownload->setEnabled(true);
    unsetCursor();
    sprbDL->setVisible(false);
    sbbtnDLCancel->setVisible(false);
}

void TfDownload::showProgress(qint64 received, qint64 total)
{
    // Progress of the information file is not shown.
    if (m_fetching != Fetching::Package)
        return;
    const QLocale locale;
    // Without a known total, the bar text shows only the bytes received so far.
    QString text = locale.formattedDataSize(received);
    if (total > 0) {
        // Per mille, so that packages beyond the range of int fit the bar.
        sprbDL->setRange(0, 1000);
        // Example: 3,000,000 of 12,000,000 bytes gives 250, a quarter of the bar. qMin keeps the
        // value at 1000 when more arrives than announced.
        sprbDL->setValue(int(qMin(received, total) * 1000 / total));
        text += QStringLiteral(" / ") + locale.formattedDataSize(total);
    }
    sprbDL->setFormat(text);
}

void TfDownload::transferFinished(const HttpResult& result)
{
    // Read before endTransfer resets it to Nothing.
    const Fetching fetched = m_fetching;
    endTransfer();
    if (fetched == Fetching::Information)
        informationFinished(result);
    else if (fetched == Fetching::Package)
        packageFinished(result);
    // Emitted after the handlers, also when the window is closing.
    Q_EMIT transferEnded();
}

void TfDownload::informationFinished(const HttpResult& result)
{
    // The file was only ever held in memory; nothing of it stays behind.
    const QByteArray informationFile = m_informationFile.data();
    m_informationFile.close();
    m_informationFile.setData(QByteArray());
    // When the window is closing, the result is dropped without a message.
    if (m_closing)
        return;
    if (!result.ok) {
        ShowErrorMsg(UpdateMessages(sLangFile).checkFailed(result.error));
        return;
    }
    // The evaluation gets the raw file, the program name, the running version, whether notes
    // should be German (judged from the language file), and the user's locale.
    showEvaluation(evaluateUpdateInformation(informationFile, sProggi, GetProgramFileVersion(),
                                             usesGermanNotes(sLangFile), QLocale()));
}

void TfDownload::showEvaluation(const UpdateInformation& information)
{
    const UpdateMessages messages(sLangFile);
    // Returns before any field is touched, so the state emptied by clearRelease stays.
    if (information.outcome == UpdateOutcome::NotListed) {
        ShowInfoMsg(messages.notListed());
        return;
    }
    // The addresses and sizes are stored for every listed outcome, but only a newer release shows
    // the download controls.
    sDL = information.sevenZipUrl;
    sDLZip = information.zipUrl;
    m_sevenZipSize = information.sevenZipSize;
    m_zipSize = information.zipSize;
    smemDL->setPlainText(information.notes.join(u'\n'));
    switch (information.outcome) {
    case UpdateOutcome::UnreadableRelease:
        ShowInfoMsg(messages.unreadableRelease());
        break;
    case UpdateOutcome::UpToDate:
        ShowInfoMsg(messages.upToDate(information, QLocale()));
        break;
    case UpdateOutcome::NewerRelease:
        slblDLNote2->setText(labelText(messages.newerRelease(information, QLocale())));
        slblDLNote2->setVisible(true);
        srgDL1->setVisible(true);
        actDLDownload->setVisible(true);
        sbbtnDLDownload->setVisible(true);
        // Fills the kept template, so m_folderNote keeps its placeholder for the next check.
        slblDL2->setText(m_folderNote.arg(packageFolder()));
        slblDL2->setVisible(true);
        // The notes box shows only when the release has notes.
        smemDL->setVisible(!information.notes.isEmpty());
        break;
    case UpdateOutcome::NotListed:
        break;
    }
}

void TfDownload::packageFinished(const HttpResult& result)
{
    // Without a commit the temporary file goes with the QSaveFile: nothing
    // incomplete is left in Update/.
    const std::unique_ptr<QSaveFile> package = std::move(m_package);
    // Commit is tried only after a successful transfer; it puts the finished package under its
    // name.
    const bool saved = result.ok && package->commit();
    // Returns only after the commit or the discard, so even a closing window keeps a complete
    // package or leaves none.
    if (m_closing)
        return;
    // A save counts as success; a cancel gets its own message; any other failure gets a reason
    // from packageFailure.
    const UpdateMessages messages(sLangFile);
    if (saved)
        ShowInfoMsg(messages.downloadReady(packageFolder()));
    else if (result.cancelled)
        ShowErrorMsg(messages.downloadCancelled());
    else
        ShowErrorMsg(messages.downloadFailed(packageFailure(result, package->errorString())));
}

// Why a download failed: a broken limit in the user's words, otherwise the
// transfer's own, or why the package could not be saved.
QString TfDownload::packageFailure(const HttpResult& result, const QString& saveError) const
{
    const UpdateMessages messages(sLangFile);
    // A broken limit is explained with the limit itself. Example: a package larger than the
    // 5,000,000-byte cap reports that cap, not the global limit.
    switch (result.brokenLimit) {
    case HttpLimit::Size:
        return messages.packageTooLarge(m_packageMaxBytes, QLocale());
    case HttpLimit::Rate:
        return messages.downloadTooSlow(m_limits.minimumRate.bytes, m_limits.minimumRate.periodMs, QLocale());
    case HttpLimit::None:
        break;
    }
    // A transfer that succeeded but could not be saved reports the save error, otherwise the
    // transfer's own error text.
    return result.ok ? saveError : result.error;
}

void TfDownload::actDLCloseExecute()
{
    // close() reaches reject() through QDialog's close handling, so a running transfer is
    // cancelled there too.
    close();
}

void TfDownload::reject()
{
    // Escape, the Close button and the window's close button all end here. A running transfer is
    // cancelled, with its result dropped quietly.
    if (transferRunning()) {
        m_closing = true;
        m_transfer->cancel();
    }
    QDialog::reject();
}
