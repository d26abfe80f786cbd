// The wizard's steps: the validation of step 1, moving between the steps,
// and the work of each: extraction, the hand-over to the translator, the
// merge and the finish.

#include "gui/wizard/TranslateWizard.h"

#include "core/app/ProgramState.h"
#include "core/files/FileFailure.h"
#include "core/files/SameFile.h"
#include "core/lang/MessageText.h"
#include "core/service/ServiceProblems.h"
#include "core/text/CodePages.h"
#include "core/text/LineEncoding.h"
#include "core/text/LineFile.h"
#include "core/translate/EarlierJob.h"
#include "core/translate/EncodingCheck.h"
#include "core/translate/Extraction.h"
#include "core/translate/Merge.h"
#include "core/translate/TextBlocks.h"
#include "gui/compare/CompareWindow.h"
#include "gui/lang/FailureTexts.h"
#include "gui/lang/MessageBoxes.h"
#include "gui/platform/SystemClipboard.h"
#include "gui/widgets/BoundLabel.h"
#include "gui/widgets/FileDialogSpec.h"
#include "gui/widgets/WaitCursor.h"
#include "gui/wizard/ReuseOffer.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTabBar>

#include <algorithm>

namespace {

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

QString textOf(const QWidget* field)
{
    if (const auto* box = qobject_cast<const QComboBox*>(field))
        return box->currentText();
    return qobject_cast<const QLineEdit*>(field)->text();
}

} // namespace

void TfTranslate::FormCreate()
{
    spcTranslate->tabBar()->hide();
    sckbDisplayResult->setChecked(true);
    sckbSave->setChecked(true);

    for (QComboBox* box : {scbProgname, scbTrenner, scbLang, scbLangDest})
        connect(box, &QComboBox::currentTextChanged, this, &TfTranslate::scbPrognameChange);
    for (QLineEdit* edit : {sedtRelease, sedtPath, sedtPathDest, sedtNotTranslateBeginDest})
        connect(edit, &QLineEdit::textChanged, this, &TfTranslate::scbPrognameChange);
    connect(sspnedtEmptyRowsDest, &QSpinBox::valueChanged, this, &TfTranslate::scbPrognameChange);
    connect(scbEncoding, &QComboBox::currentIndexChanged, this, &TfTranslate::scbEncodingChange);
    connect(scbTranslator, &QComboBox::currentIndexChanged, this, &TfTranslate::scbTranslatorChange);
    for (QComboBox* box : {scbProgname, scbLang, scbLangDest})
        connect(box, &QComboBox::currentTextChanged, this, &TfTranslate::offerReuse);
    connect(sedtRelease, &QLineEdit::textChanged, this, &TfTranslate::offerReuse);

    bNew = true;
    DestEncoding = 0;
    bStart = true;
}

void TfTranslate::FormActivate()
{
    if (!bStart)
        return;
    LoadSettings();
    scbEncoding->setCurrentIndex(0);
    scbEncodingChange();
    if (bNew) {
        sckbSave->setChecked(true);
    } else {
        LoadJob();
        sckbSave->setChecked(false);
    }
    offerReuse();
    sTempFile = m_state.sPathTemp + QStringLiteral("the_zov_tmp.txt");
    m_handOverJob.translator = chosenTranslator();
    setHandOver(routeFor(m_handOverJob.translator));
    iStep = 1;
    ShowStep();
    // Typing replaces the shown name (for a new job the blank first item) instead of adding to it.
    scbProgname->setFocus();
    scbProgname->lineEdit()->selectAll();
    // Enter would take the selected name for an inline completion of nothing
    // typed and put the first item (the blank) in its place: the completer
    // starts from the whole name instead.
    if (QCompleter* completer = scbProgname->completer())
        completer->setCompletionPrefix(scbProgname->currentText());
    m_openedValues = fieldValues();
    m_translatorIndex = scbTranslator->currentIndex();
    bStart = false;
}

QStringList TfTranslate::fieldValues() const
{
    QStringList values;
    for (const QWidget* field : std::initializer_list<const QWidget*>{
             scbProgname, sedtRelease, scbTrenner, scbLang, sedtPath, scbLangDest, sedtPathDest,
             sedtNotTranslateBeginDest})
        values.append(textOf(field));
    values << QString::number(scbEncoding->currentIndex()) << QString::number(sspnedtEmptyRowsDest->value())
           << QString::number(scbTranslator->currentIndex()) << QString::number(scbLineBreaks->currentIndex());
    return values;
}

bool TfTranslate::hasWorkToLose() const
{
    // Past step 1 the destination holds markers and the texts went to the translator.
    return iStep > 1 || fieldValues() != m_openedValues;
}

QString TfTranslate::message(const char* key) const
{
    return messageText(QLatin1String(key), m_state.sLangFile);
}

void TfTranslate::scbEncodingChange()
{
    if (scbEncoding->currentIndex() >= 0)
        DestEncoding = scbEncoding->currentIndex();
}

void TfTranslate::scbPrognameChange()
{
    const QString blocker = nextBlocker();
    actNext->setEnabled(blocker.isEmpty());
    slblNextHint->setText(blocker);
}

QString TfTranslate::nextBlocker() const
{
    // The required fields in reading order; the first blank one is named.
    const QList<const QWidget*> required{scbProgname, sedtRelease,  scbTrenner,  scbLang,
                                         sedtPath,    scbLangDest,  sedtPathDest};
    for (const QWidget* field : required) {
        if (isBlank(textOf(field)))
            return message("MsgNextFillIn").arg(fieldName(field));
    }
    // The destination must never name the source, however it is spelt.
    if (sedtPath->text() == sedtPathDest->text() || namesSameFile(sedtPath->text(), sedtPathDest->text()))
        return message("MsgNextSameFile");
    if (!QFileInfo(sedtPath->text()).isFile())
        return message("MsgNextSourceNotFound");
    return QString();
}

QString TfTranslate::fieldName(const QWidget* field) const
{
    // The group tells the two language and path fields apart: "Ziel / Sprache".
    const QGroupBox* group = sgbDest->isAncestorOf(field) ? sgbDest : sgbSource;
    QString caption = boundLabel(field)->text().remove(u'&').trimmed();
    if (caption.endsWith(u':'))
        caption.chop(1);
    return group->title().remove(u'&') + QStringLiteral(" / ") + caption;
}

void TfTranslate::ShowStep()
{
    spcTranslate->setCurrentIndex(iStep - 1);
    actPrior->setEnabled(iStep > 1);
    actNext->setEnabled(iStep <= 3);
    if (iStep == 1)
        scbPrognameChange();
    m_handOver->showStep(iStep);
    slblReuse3->setVisible(bNothingLeft);
    handOverChanged();
}

void TfTranslate::actNextExecute()
{
    // A step whose work failed stays on its page, so the user can mend the
    // input and try again instead of going on with an earlier job's files.
    if (!DoStep())
        return;
    if (iStep < spcTranslate->count()) {
        ++iStep;
        ShowStep();
    }
}

void TfTranslate::actPriorExecute()
{
    if (iStep == 3)
        m_handOver->back();
    else
        m_handOver->cancel();
    --iStep;
    ShowStep();
}

void TfTranslate::actCancelExecute()
{
    close();
}

void TfTranslate::reject()
{
    if (hasWorkToLose() && AskConfirmDefaultNo(message("MsgAskDiscardJob")) != kIdYes)
        return;
    QDialog::reject();
}

bool TfTranslate::DoStep()
{
    switch (iStep) {
    case 1:
        return ExtractTexts();
    case 2:
        return m_handOver->leave();
    case 3:
        if (!bNothingLeft && !MergeTranslation())
            return false;
        finishJob();
        return true;
    }
    return false;
}

bool TfTranslate::ExtractTexts()
{
    ExtractionInput input;
    input.sourcePath = sedtPath->text();
    input.destinationPath = sedtPathDest->text();
    input.encodingIndex = DestEncoding;
    input.leadingLines = sspnedtEmptyRowsDest->value();
    input.separator = scbTrenner->currentText();
    input.startPrefix = sedtNotTranslateBeginDest->text();
    input.tempFilePath = sTempFile;
    input.lineBreaks = scbLineBreaks->currentIndex() == 1 ? DestinationLineBreaks::AsSource
                                                          : DestinationLineBreaks::CrLf;
    input.keepBackup = m_writtenDestination.isEmpty() || !namesSameFile(m_writtenDestination, input.destinationPath);
    input.earlier = earlierFiles(input.destinationPath);
    // Checked first: reading a device or a pipe to check its encoding would never end.
    if (const FileFailure problem = sourceFileProblem(input.sourcePath); problem.failed()) {
        ShowErrorMsg(fileFailureText(problem, m_state.sLangFile));
        return false;
    }
    if (!acceptEncodingChanges(input.sourcePath))
        return false;
    const ExtractionResult result = ::ExtractTexts(input, appClipboard());
    sspnedtEmptyRowsDest->setValue(result.leadingLines);
    showReuseCounts(result, input.earlier.has_value());
    m_extractionInput = input;
    m_extraction = result;
    showBackup(result, input);
    newLines = result.newLines;
    m_extractedTexts = result.textCount;
    m_handOverJob = {textLines(result.textList), sTempFile, scbLang->currentText(), scbLangDest->currentText(),
                     chosenTranslator()};
    m_handOver->start(m_handOverJob);
    // When every text was carried over, the pages say so instead of a box.
    if (result.messageKey.isEmpty() || bNothingLeft)
        return true;
    const QString message = extractionMessage(result, m_state.sLangFile);
    if (result.isError)
        ShowErrorMsg(message);
    else
        ShowInfoMsg(message); // nothing to translate: there is no step 2 to go to
    return false;
}

bool TfTranslate::acceptEncodingChanges(const QString& sourcePath)
{
    const EncodingCheck check = checkSourceEncoding(sourcePath, LineEncoding(DestEncoding));
    if (check.changedLines == 0)
        return true; // a file that cannot be read is reported by the extraction
    const QString question = messageText(QStringLiteral("MsgAskEncodingLoss"), m_state.sLangFile)
                                 .arg(check.changedLines)
                                 .arg(scbEncoding->currentText())
                                 .arg(check.firstLine);
    return AskConfirmMsg(question) == kIdYes;
}

// The earlier files the offer names. An earlier translation at the
// destination that step 1 already replaced is read from its backup.
std::optional<EarlierFiles> TfTranslate::earlierFiles(const QString& destination) const
{
    std::optional<EarlierFiles> files = spnReuse->chosenFiles();
    if (files && !m_backupPath.isEmpty() && !m_writtenDestination.isEmpty()
        && namesSameFile(m_writtenDestination, destination)
        && namesSameFile(files->destinationPath, destination))
        files->destinationPath = m_backupPath;
    return files;
}

void TfTranslate::showBackup(const ExtractionResult& result, const ExtractionInput& input)
{
    // A run that could keep a backup says whether it did; a run again for the
    // same destination leaves the backup of the first.
    if (input.keepBackup)
        m_backupPath = result.backupPath;
    if (!result.isError || !result.backupPath.isEmpty())
        m_writtenDestination = input.destinationPath;
    slblBackup2->setText(GetLngMessage(QStringLiteral("MsgBackupKept"), m_state.sLangFile)
                             .arg(QDir::toNativeSeparators(m_backupPath)));
    slblBackup2->setVisible(!m_backupPath.isEmpty());
}

void TfTranslate::offerReuse()
{
    TrcTrans job;
    job.sProgName = scbProgname->currentText();
    job.sProgVersion = sedtRelease->text();
    job.sLangSrc = scbLang->currentText();
    job.sLangDest = scbLangDest->currentText();
    spnReuse->offer(findEarlierJob(earlierJobs, job), m_state.sLangFile);
}

void TfTranslate::showReuseCounts(const ExtractionResult& result, bool reuseAsked)
{
    bNothingLeft = result.messageKey == QLatin1String("MsgNothingToTranslate");
    const bool carriedOver = reuseAsked && (result.messageKey.isEmpty() || bNothingLeft);
    QString text;
    if (carriedOver) {
        const ReuseCounts& counts = result.reuse;
        text = GetLngMessage(QStringLiteral("MsgReuseCounts"), m_state.sLangFile)
                   .arg(spnReuse->release())
                   .arg(counts.reused)
                   .arg(counts.changed)
                   .arg(counts.added)
                   .arg(counts.gone)
                   .arg(counts.unmatched);
    }
    if (bNothingLeft)
        text += QStringLiteral("\n\n") + GetLngMessage(QStringLiteral("MsgNothingToTranslate"), m_state.sLangFile);
    slblReuse2->setText(text);
    slblReuse3->setText(text);
    slblReuse2->setVisible(carriedOver);
}

bool TfTranslate::MergeTranslation()
{
    const QString translated = m_handOver->translation();
    if (translated.trimmed().isEmpty()) {
        ShowErrorMsg(messageText(QStringLiteral("MsgMergeEmptyClipboard"), m_state.sLangFile));
        return false;
    }
    if (const QString problem = m_handOver->translationProblem(); !problem.isEmpty()) {
        ShowErrorMsg(problem);
        return false;
    }
    MergeResult result;
    {
        WaitCursor hourglass;
        result = ::MergeTranslation({sedtPathDest->text(), DestEncoding, translated});
    }
    if (!result.ok) {
        ShowErrorMsg(fileFailureText(result.failure, m_state.sLangFile));
        return false;
    }
    if (result.markersReplaced == 0) {
        ShowErrorMsg(messageText(QStringLiteral("MsgMergeNoMarker"), m_state.sLangFile));
        return false;
    }
    // A copied page title or a lost line shifts every later translation: say so.
    if (result.translatedLines != m_extractedTexts) {
        ShowInfoMsg(messageText(QStringLiteral("MsgMergeCountMismatch"), m_state.sLangFile)
                        .arg(result.translatedLines)
                        .arg(m_extractedTexts));
    }
    return true;
}

void TfTranslate::finishJob()
{
    if (sckbSave->isChecked())
        storeJob();
    if (sckbDisplayResult->isChecked()) {
        findTranslatorProblems();
        runCompare(sedtPath->text(), sedtPathDest->text());
    }
    accept();
}

void TfTranslate::findTranslatorProblems()
{
    translatorProblems.clear();
    const QList<ServiceTextProblem> problems = m_handOver->problems();
    if (problems.isEmpty())
        return;
    // The source is read only for a translator that broke something; the
    // compare window reports a source it cannot read.
    QStringList source;
    FileFailure failure;
    if (!readAllLines(m_extractionInput.sourcePath, LineEncoding(m_extractionInput.encodingIndex), source, failure))
        return;
    translatorProblems = serviceLineProblems(problems, markerLines(source, m_extractionInput, m_extraction));
}

const Translator& TfTranslate::chosenTranslator() const
{
    return m_translators.at(std::max(scbTranslator->currentIndex(), 0));
}

TextHandOver* TfTranslate::routeFor(const Translator& translator) const
{
    return translator.service ? m_serviceRoute : m_browserRoute;
}

void TfTranslate::scbTranslatorChange()
{
    if (bStart) {
        m_translatorIndex = scbTranslator->currentIndex();
        return;
    }
    // Another translator takes the texts anew, which drops the translations
    // that came back so far: only when the user says so.
    if (!m_handOverJob.texts.isEmpty() && m_handOver->holdsTranslations()
        && AskConfirmDefaultNo(message(m_handOverJob.translator.service ? "MsgAskDropServiceRun" : "MsgAskDropBlocks"))
               != kIdYes) {
        const QSignalBlocker unchanged(scbTranslator);
        scbTranslator->setCurrentIndex(m_translatorIndex);
        return;
    }
    m_translatorIndex = scbTranslator->currentIndex();
    m_handOverJob.translator = chosenTranslator();
    // A translation service takes the texts by another route, which gets them at once.
    if (TextHandOver* route = routeFor(m_handOverJob.translator); route != m_handOver) {
        setHandOver(route);
        return;
    }
    // Another translator may take another number of characters at once: the
    // texts are handed over anew.
    if (m_handOverJob.texts.isEmpty())
        return;
    m_handOver->start(m_handOverJob);
    if (iStep == 2)
        ShowStep();
}

void TfTranslate::setHandOver(TextHandOver* route)
{
    if (route == m_handOver)
        return;
    if (m_handOver) {
        m_handOver->cancel();
        m_handOver->start(HandOverJob()); // without texts it shows nothing
        m_handOver->showStep(iStep);
    }
    route->setParent(this);
    m_handOver = route;
    connect(route, &TextHandOver::changed, this, &TfTranslate::handOverChanged, Qt::UniqueConnection);
    connect(route, &TextHandOver::finished, this, &TfTranslate::handOverFinished, Qt::UniqueConnection);
    connect(route, &TextHandOver::failed, this, &TfTranslate::handOverFailed, Qt::UniqueConnection);
    connect(route, &TextHandOver::progress, this, &TfTranslate::handOverProgress, Qt::UniqueConnection);
    route->start(m_handOverJob);
    if (!bStart)
        ShowStep();
}

void TfTranslate::handOverChanged()
{
    if (iStep == 2)
        actNext->setEnabled(m_handOver->nextAllowed());
}

void TfTranslate::handOverFinished()
{
    if (iStep != 2)
        return;
    ++iStep;
    ShowStep();
    sbbtnNext->setFocus(); // Enter goes on to the merge
}

void TfTranslate::handOverFailed(const QString& text)
{
    ShowErrorMsg(text);
}

void TfTranslate::handOverProgress(int done, int total)
{
    // Once every translation is in, Enter moves on.
    if (iStep != 2 || done != total)
        return;
    handOverChanged();
    sbbtnNext->setFocus(Qt::OtherFocusReason);
}

void TfTranslate::actPathExecute()
{
    const QString file = sOpenDialog1->run(this, sedtPath->text());
    if (file.isEmpty())
        return;
    sedtPath->setText(QDir::toNativeSeparators(file));
    const LineEncoding current = LineEncoding(scbEncoding->currentIndex());
    scbEncoding->setCurrentIndex(int(suggestedEncodingOfFile(file, current)));
}

void TfTranslate::actPathDestExecute()
{
    const QString file = sSaveDialog1->run(this, sedtPathDest->text());
    if (!file.isEmpty())
        sedtPathDest->setText(QDir::toNativeSeparators(file));
}

void TfTranslate::done(int result)
{
    // Every way of closing (Cancel, Esc, the close box, the finish) stops the
    // hand-over and keeps the settings.
    if (!m_closing) {
        m_closing = true;
        m_handOver->cancel();
        FormClose();
    }
    QDialog::done(result);
}

void TfTranslate::FormClose()
{
    SaveSettings();
}

TrcTrans runTranslateWizard(ProgramState& state, QWidget* parent, bool isNew, const TrcTrans& job,
                            const QList<TrcTrans>& earlierJobs)
{
    TfTranslate wizard(state, parent);
    wizard.bNew = isNew;
    wizard.openedJob = job;
    wizard.earlierJobs = earlierJobs;
    wizard.exec();
    return wizard.finishedJob;
}
