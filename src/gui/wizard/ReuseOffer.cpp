/*
 * Builds the wizard's reuse row, a check box and a "..." button in a margin-free horizontal
 * layout, hidden until offer() gets an earlier job. offer() keeps two copies of that job:
 * m_offered as it was found, compared with sameJob so that offering the same job again keeps the
 * user's tick and picked files, and m_job, which pickFiles() edits. showFiles() builds the whole
 * label and tooltip from m_job, and showLabel() fits the label to the check box's room, again on
 * every resize. chosenFiles() and release() read m_job.
 */
#include "gui/wizard/ReuseOffer.h"

#include "gui/lang/MessageBoxes.h"
#include "gui/widgets/FileDialogSpec.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>

namespace {

// Two empty optionals count as the same job and an empty one never matches a filled one; filled
// ones compare every field the row shows or carries over, so a changed file or encoding is a new
// offer.
bool sameJob(const std::optional<TrcTrans>& a, const std::optional<TrcTrans>& b)
{
    if (!a || !b)
        return !a && !b;
    return a->sProgName == b->sProgName && a->sProgVersion == b->sProgVersion && a->sLangSrc == b->sLangSrc
        && a->sLangDest == b->sLangDest && a->sLangFileSrc == b->sLangFileSrc
        && a->sLangFileDest == b->sLangFileDest && a->iEncoding == b->iEncoding;
}

} // namespace

ReuseOffer::ReuseOffer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("spnReuse"));
    sckbReuse = new QCheckBox(QStringLiteral("_Frühere Übersetzung übernehmen"), this);
    sckbReuse->setObjectName(QStringLiteral("sckbReuse"));
    // As wide as the wizard leaves it, whatever the names' length.
    sckbReuse->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    sbbtnReuseFiles = new QToolButton(this);
    sbbtnReuseFiles->setObjectName(QStringLiteral("sbbtnReuseFiles"));
    sbbtnReuseFiles->setText(QStringLiteral("..."));
    sbbtnReuseFiles->setToolTip(QStringLiteral("_Andere frühere Dateien wählen"));
    sOpenDialogReuseSrc = new FileDialogSpec(FileDialogSpec::Mode::OpenFile, this);
    sOpenDialogReuseSrc->setObjectName(QStringLiteral("sOpenDialogReuseSrc"));
    sOpenDialogReuseSrc->setTitle(QStringLiteral("_Frühere Quelldatei"));
    sOpenDialogReuseDest = new FileDialogSpec(FileDialogSpec::Mode::OpenFile, this);
    sOpenDialogReuseDest->setObjectName(QStringLiteral("sOpenDialogReuseDest"));
    sOpenDialogReuseDest->setTitle(QStringLiteral("_Frühere Zieldatei"));
    connect(sbbtnReuseFiles, &QToolButton::clicked, this, &ReuseOffer::pickFiles);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(sckbReuse, 1);
    row->addWidget(sbbtnReuseFiles);
    setVisible(false);
}

void ReuseOffer::offer(const std::optional<TrcTrans>& earlierJob, const QString& languageFile)
{
    // Kept even when the job is unchanged, so labels that pickFiles builds later use the current
    // language file.
    m_languageFile = languageFile;
    if (sameJob(m_offered, earlierJob))
        return;
    m_offered = earlierJob;
    // A fresh copy, which drops files picked for the job offered before.
    m_job = earlierJob;
    setVisible(m_job.has_value());
    if (!m_job)
        return;
    // Ticked only when both files exist: a source that is there with a deleted destination shows
    // the offer unticked.
    sckbReuse->setChecked(QFileInfo::exists(m_job->sLangFileSrc) && QFileInfo::exists(m_job->sLangFileDest));
    showFiles();
}

void ReuseOffer::showFiles()
{
    // The message's placeholders take, in order, the earlier release, the source's file name and
    // the destination's file name.
    m_label = GetLngMessage(QStringLiteral("MsgReuseEarlier"), m_languageFile)
                  .arg(m_job->sProgVersion, QFileInfo(m_job->sLangFileSrc).fileName(),
                       QFileInfo(m_job->sLangFileDest).fileName());
    sckbReuse->setToolTip(m_label + QStringLiteral("\n") + QDir::toNativeSeparators(m_job->sLangFileSrc)
                          + QStringLiteral("\n") + QDir::toNativeSeparators(m_job->sLangFileDest));
    showLabel();
}

void ReuseOffer::showLabel()
{
    QStyleOptionButton option;
    option.initFrom(sckbReuse);
    // The room left beside the check indicator, at the check box's current width.
    const int room = sckbReuse->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, sckbReuse).width();
    // Shortened in the middle, so the release at the start and the destination's name at the end
    // stay readable.
    sckbReuse->setText(sckbReuse->fontMetrics().elidedText(m_label, Qt::ElideMiddle, room));
}

void ReuseOffer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_job)
        showLabel();
}

// The earlier source first, then its translation; cancelling either keeps the files offered.
void ReuseOffer::pickFiles()
{
    if (!m_job)
        return;
    const QString source = sOpenDialogReuseSrc->run(this, m_job->sLangFileSrc);
    if (source.isEmpty())
        return;
    const QString destination = sOpenDialogReuseDest->run(this, m_job->sLangFileDest);
    if (destination.isEmpty())
        return;
    // Both paths change only after both dialogs returned a file.
    m_job->sLangFileSrc = QDir::toNativeSeparators(source);
    m_job->sLangFileDest = QDir::toNativeSeparators(destination);
    sckbReuse->setChecked(true);
    showFiles();
}

std::optional<EarlierFiles> ReuseOffer::chosenFiles() const
{
    // Nothing offered or the box unticked gives nothing to carry over.
    if (!m_job || !sckbReuse->isChecked())
        return std::nullopt;
    return EarlierFiles{m_job->sLangFileSrc, m_job->sLangFileDest, m_job->iEncoding};
}

QString ReuseOffer::release() const
{
    return m_job ? m_job->sProgVersion : QString();
}
