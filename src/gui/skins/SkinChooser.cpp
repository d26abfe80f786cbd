/*
 * Builds a dialog that lists the available skins, previews the highlighted one on a panel of
 * sample controls and hands the final choice to the SkinManager. The list is refilled from
 * SkinManager::availableSkins whenever the folder text changes, and it keeps the highlighted name
 * when that name is still listed. Each change of the current row recolours only the preview,
 * through SkinManager::lookOf; the application's own look changes only when OK calls select on the
 * manager. The create helpers only build widgets, and createButtonBar must run last because it
 * lays out what the others made.
 */
#include "gui/skins/SkinChooser.h"

#include "gui/lang/TranslateForm.h"
#include "gui/skins/SkinManager.h"
#include "gui/widgets/BoundLabel.h"
#include "gui/widgets/DirectoryEdit.h"
#include "gui/widgets/ListEscape.h"
#include "gui/widgets/WindowActions.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kOkImage = 1;
constexpr int kCancelImage = 2;
// The sample progress bar stands at 60 of its default 0 to 100 range, so both its filled and its
// empty part show the skin's colours.
constexpr int kSampleProgress = 60;

// Sets the object name and returns the same widget, so a widget can be created, named and stored
// in one expression.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

TfSkinSelect::TfSkinSelect(SkinManager& skins, const QString& languageFile, QWidget* parent)
    : QDialog(parent)
    , m_skins(skins)
{
    setObjectName(QStringLiteral("fSkinSelect"));
    setWindowTitle(QStringLiteral("_Skin wählen"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    actSkinOK = createWindowAction(this, "actSkinOK", QStringLiteral("OK"), kOkImage, QKeySequence(),
                                   &TfSkinSelect::actSkinOKExecute);
    actSkinCancel = createWindowAction(this, "actSkinCancel", QStringLiteral("Abbrechen"), kCancelImage,
                                       QKeySequence(Qt::Key_Escape), &TfSkinSelect::actSkinCancelExecute);

    createSkinList();
    createPreview();
    createFolderAndVersion();
    createButtonBar();
    closeListsAloneOnEscape(this);

    // The folder text is set before textChanged is connected below, so filling the field does not
    // refill the list a second time.
    sdedtSkinDir->setText(m_skins.skinDirectory());
    slblSkinVersion2->setText(m_skins.versionText());
    fillSkinList();
    // Starts on the manager's current skin. When that name is not listed, no row is current and OK
    // stays disabled.
    selectSkinNamed(m_skins.skinName());
    // These are connected only after the first fill and selection, so building the list triggers
    // no previews; the explicit showPreview call below draws the first one.
    connect(slbSkins, &QListWidget::currentRowChanged, this, &TfSkinSelect::showPreview);
    connect(slbSkins, &QListWidget::itemDoubleClicked, this, &TfSkinSelect::actSkinOKExecute);
    connect(sdedtSkinDir, &QLineEdit::textChanged, this, &TfSkinSelect::fillSkinList);
    showPreview();

    // Translation runs after every widget exists, so all of them receive the language file's
    // texts. A missing file leaves the built-in texts.
    if (QFileInfo::exists(languageFile))
        TranslateForm(this, languageFile, false);
    // The dialog opens at 600 by 420 pixels at least, and larger when its contents ask for more.
    resize(sizeHint().expandedTo(QSize(600, 420)));
}

void TfSkinSelect::createSkinList()
{
    slbSkins = named(new QListWidget(this), "slbSkins");
    slbSkins->setMinimumWidth(220);
    auto* caption = new QLabel(QStringLiteral("_Skins:"), this);
    caption->setBuddy(slbSkins);
    // The caption is bound to the list so that createButtonBar can fetch it with boundLabel, which
    // is why this must run before that method.
    setBoundLabel(slbSkins, caption);
}

void TfSkinSelect::createPreview()
{
    sgbPreview = named(new QGroupBox(QStringLiteral("_Vorschau"), this), "sgbPreview");
    spnPreview = named(new QWidget(sgbPreview), "spnPreview");
    // Filling the background lets the palette set in showPreview paint the whole panel in the
    // skin's window colour.
    spnPreview->setAutoFillBackground(true);

    sedtSample = named(new QLineEdit(QStringLiteral("_Beispieltext"), spnPreview), "sedtSample");
    scbSample = named(new QComboBox(spnPreview), "scbSample");
    scbSample->addItems({QStringLiteral("_Eintrag 1"), QStringLiteral("_Eintrag 2")});
    sckbSample = named(new QCheckBox(QStringLiteral("_Kontrollkästchen"), spnPreview), "sckbSample");
    sckbSample->setChecked(true);
    srbSample = named(new QRadioButton(QStringLiteral("_Optionsfeld"), spnPreview), "srbSample");
    srbSample->setChecked(true);
    sbtnSample = named(new QPushButton(QStringLiteral("_Schaltfläche"), spnPreview), "sbtnSample");
    sprbSample = named(new QProgressBar(spnPreview), "sprbSample");
    sprbSample->setValue(kSampleProgress);

    // All samples are children of spnPreview, which is how showPreview's findChildren reaches each
    // of them.
    auto* samples = new QVBoxLayout(spnPreview);
    for (QWidget* sample : {static_cast<QWidget*>(sedtSample), static_cast<QWidget*>(scbSample),
                            static_cast<QWidget*>(sckbSample), static_cast<QWidget*>(srbSample),
                            static_cast<QWidget*>(sbtnSample), static_cast<QWidget*>(sprbSample)})
        samples->addWidget(sample);
    samples->addStretch();
    auto* frame = new QVBoxLayout(sgbPreview);
    frame->addWidget(spnPreview);
}

void TfSkinSelect::createFolderAndVersion()
{
    sdedtSkinDir = named(new DirectoryEdit(this), "sdedtSkinDir");
    sdedtSkinDir->setDialogText(QStringLiteral("_Skin-Ordner wählen"));
    slblSkinVersion = named(new QLabel(QStringLiteral("_Skinversion:"), this), "slblSkinVersion");
    slblSkinVersion2 = named(new QLabel(this), "slblSkinVersion2");
}

void TfSkinSelect::createButtonBar()
{
    sbbtnOK = createActionPushButton(this, "sbbtnOK", actSkinOK);
    // Enter takes the skin picked in the list.
    sbbtnOK->setDefault(true);
    sbbtnCancel = createActionPushButton(this, "sbbtnCancel", actSkinCancel);
    for (QPushButton* button : {sbbtnOK, sbbtnCancel})
        button->setMinimumWidth(110);

    auto* skinColumn = new QVBoxLayout;
    // The caption bound in createSkinList sits above the list, and the list takes all spare
    // height.
    skinColumn->addWidget(boundLabel(slbSkins));
    skinColumn->addWidget(slbSkins, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(skinColumn, 1);
    top->addWidget(sgbPreview, 1);

    auto* folderLabel = named(new QLabel(QStringLiteral("_Skin-Ordner:"), this), "slblSkinDir");
    folderLabel->setBuddy(sdedtSkinDir);
    auto* details = new QFormLayout;
    // The folder edit and the version label widen with the dialog.
    details->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    details->addRow(folderLabel, sdedtSkinDir);
    details->addRow(slblSkinVersion, slblSkinVersion2);

    auto* bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(sbbtnOK);
    bar->addWidget(sbbtnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(details);
    layout->addLayout(bar);
}

QString TfSkinSelect::selectedSkin() const
{
    // The current item is the selected one: a click makes an item current before it shows as selected.
    const QListWidgetItem* item = slbSkins->currentItem();
    // There is no current item when the list is empty or when selectSkinNamed found no match.
    return item ? item->text() : QString();
}

QString TfSkinSelect::skinDirectory() const
{
    // Trimmed so that surrounding blanks do not become part of the folder path passed to the
    // manager.
    return sdedtSkinDir->text().trimmed();
}

void TfSkinSelect::selectSkinNamed(const QString& name)
{
    // The match is exact. With duplicates the first item becomes current, and with no match row -1
    // leaves nothing current.
    const QList<QListWidgetItem*> found = slbSkins->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        slbSkins->setCurrentRow(-1);
    else
        slbSkins->setCurrentItem(found.first());
}

void TfSkinSelect::fillSkinList()
{
    // The name is remembered before clear() drops every item.
    const QString selected = selectedSkin();
    {
        // The blocker keeps clear, addItems and the reselection from firing currentRowChanged for
        // every intermediate state; the one showPreview after the block draws the result. Example:
        // switching from a folder holding Ocean.qss to one without it loses the selection, so OK
        // ends up disabled.
        const QSignalBlocker quiet(slbSkins);
        slbSkins->clear();
        slbSkins->addItems(SkinManager::availableSkins(skinDirectory()));
        selectSkinNamed(selected);
    }
    showPreview();
}

void TfSkinSelect::showPreview()
{
    const QString skin = selectedSkin();
    // OK is enabled only while a skin is highlighted. Without one, the preview shows the manager's
    // current skin instead.
    actSkinOK->setEnabled(!skin.isEmpty());
    const SkinLook look = SkinManager::lookOf(skin.isEmpty() ? m_skins.skinName() : skin, skinDirectory());
    // The style sheet first: setting it polishes the samples anew, each keeping
    // a palette of its own, so each sample is given the skin's colours itself.
    spnPreview->setStyleSheet(look.styleSheet);
    spnPreview->setPalette(look.palette);
    for (QWidget* sample : spnPreview->findChildren<QWidget*>())
        sample->setPalette(look.palette);
}

void TfSkinSelect::actSkinOKExecute()
{
    const QString skin = selectedSkin();
    // A double-click also lands here, so an empty selection is checked again.
    if (skin.isEmpty())
        return;
    // select is called with its default active=true, so confirming a skin also switches skins on
    // and restyles the whole program in one step.
    m_skins.select(skin, skinDirectory());
    accept();
}

void TfSkinSelect::actSkinCancelExecute()
{
    // The manager is left untouched, because nothing in the dialog changed it before OK.
    reject();
}
