#pragma once

#include "core/jobs/TrcTrans.h"
#include "core/translate/EarlierTranslation.h"

#include <QWidget>
#include <optional>

class FileDialogSpec;
class QCheckBox;
class QToolButton;

// The wizard's offer to carry the translation of an earlier job of the same
// program over to this release: a check box naming the earlier release and
// files, ticked when both earlier files exist, and a button to pick
// other earlier files instead. Hidden while there is nothing to offer. A
// label too long for the wizard is shortened in the middle; its tooltip
// holds it whole, with both files' full paths.
class ReuseOffer : public QWidget
{
    Q_OBJECT

public:
    explicit ReuseOffer(QWidget* parent);

    // Offers the files of `earlierJob`; nothing hides the offer. Offering the
    // job already offered keeps what the user chose. Texts come from `languageFile`.
    void offer(const std::optional<TrcTrans>& earlierJob, const QString& languageFile);

    // The earlier files to carry over; nothing when the offer is not taken.
    std::optional<EarlierFiles> chosenFiles() const;
    // The earlier release, as the counts name it.
    QString release() const;

    QCheckBox* sckbReuse = nullptr;
    QToolButton* sbbtnReuseFiles = nullptr;
    FileDialogSpec* sOpenDialogReuseSrc = nullptr;
    FileDialogSpec* sOpenDialogReuseDest = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void pickFiles();
    void showFiles();
    void showLabel();

    std::optional<TrcTrans> m_offered; // the earlier job found
    std::optional<TrcTrans> m_job;     // the same, with the files the user chose
    QString m_languageFile;
    QString m_label; // the check box's text, whole
};
