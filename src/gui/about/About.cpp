/*
 * Builds a fixed-size about dialog in code from three panels. The left panel holds the picture,
 * version, address and links; the client panel holds the program description, the credit list and
 * the OK button; a translators panel floats over the left side, hidden until its link toggles it.
 * The constructor creates the close action first, then the panels, then FormCreate, which empties
 * the texts and sets the program folder. A derived dialog then fills the texts through the public
 * members and through loadPicture, addCredit and showTranslations. Esc, OK and the close button
 * all go through one action, which hides an open translators panel before it closes the dialog.
 */
#include "gui/about/About.h"

#include "gui/main/ImageModule.h"
#include "gui/platform/Shell.h"
#include "gui/widgets/ClickLabel.h"
#include "gui/widgets/DesignFont.h"
#include "gui/widgets/FixedDialog.h"
#include "gui/widgets/Panel.h"
#include "gui/widgets/WebLabel.h"
#include "gui/widgets/WindowActions.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The dialog's fixed client size; the left panel takes kLeftWidth of it and the client panel the
// remaining 502 pixels (839 minus 337).
constexpr int kClientWidth = 839;
constexpr int kClientHeight = 429;
constexpr int kLeftWidth = 337;
constexpr int kPictureSize = 105;
// The translators panel, placed at (8, 90), lies over the left panel below the picture.
constexpr int kTranslationsWidth = 337;
constexpr int kTranslationsHeight = 265;
constexpr int kHistoryImage = 153;

// Sets the object name, through which the language files address the component, and returns the
// widget so creating and naming fit in one expression.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The labels are drawn softer than other text: three parts the skin's text
// colour to one part its background, dark grey in a light skin and light grey
// in a dark one.
template <typename Label>
Label* greyLabel(Label* label, const char* name)
{
    QPalette palette = label->palette();
    const QColor text = palette.color(QPalette::WindowText);
    const QColor background = palette.color(QPalette::Window);
    // With black text on white, each channel is (3 × 0 + 255) / 4 = 63 in integer division.
    palette.setColor(QPalette::WindowText, QColor((3 * text.red() + background.red()) / 4,
                                                  (3 * text.green() + background.green()) / 4,
                                                  (3 * text.blue() + background.blue()) / 4));
    label->setPalette(palette);
    return named(label, name);
}

} // namespace

TfAbout::TfAbout(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fAbout"));
    setWindowFlags(fixedDialogFlags());
    setFont(designFont(13));
    setFixedSize(kClientWidth, kClientHeight);
    // Created before the panels, because createClientPanel builds the OK button from this action;
    // Esc triggers it as well.
    actAboutClose = createWindowAction(this, "actAboutClose", QStringLiteral("OK"), -1,
                                       QKeySequence(Qt::Key_Escape), &TfAbout::actAboutCloseExecute);
    createLeftPanel();
    createClientPanel();
    createTranslationsPanel();
    // Runs after all panels exist, since it clears labels they create; this call always runs
    // TfAbout's own version, as FormCreate is not virtual.
    FormCreate();
}

void TfAbout::createLeftPanel()
{
    spnLeft = named(new Panel(this), "spnLeft");
    spnLeft->setGeometry(0, 0, kLeftWidth, kClientHeight);

    ievAbout2 = named(new QLabel(spnLeft), "ievAbout2");
    ievAbout2->setGeometry(8, 8, 100, 50);
    ievAbout = named(new QLabel(spnLeft), "ievAbout");
    // Centred horizontally: (337 − 105) / 2 = 116.
    ievAbout->setGeometry((kLeftWidth - kPictureSize) / 2, 24, kPictureSize, kPictureSize);
    // The picture stands on the window's own colour, light or dark.
    ievAbout->setAlignment(Qt::AlignCenter);

    sbbtnHistory = named(new QPushButton(QStringLiteral("_Komplette Programm-Historie anzeigen"), spnLeft),
                         "sbbtnHistory");
    sbbtnHistory->setIcon(dmImg24Icons->sailGoogle.icon(kHistoryImage));
    sbbtnHistory->setGeometry(16, 150, kLeftWidth - 32, 34);
    connect(sbbtnHistory, &QPushButton::clicked, this, &TfAbout::sbbtnHistoryClick);

    slblVersionLizenz = greyLabel(new QLabel(spnLeft), "slblVersionLizenz");
    slblVersionLizenz->setWordWrap(true);
    slblVersionLizenz->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    slblVersionLizenz->setGeometry(16, 230, kLeftWidth - 32, 110);

    // Its text is shown and is also the address a click opens.
    slblURL = greyLabel(new ClickLabel(spnLeft), "slblURL");
    slblURL->setGeometry(16, 346, kLeftWidth - 32, 22);
    connect(slblURL, &ClickLabel::clicked, this, &TfAbout::slblURLClick);

    swlblTrans = named(new WebLabel(spnLeft), "swlblTrans");
    swlblTrans->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    swlblTrans->setWordWrap(true);
    swlblTrans->setGeometry(16, 374, kLeftWidth - 32, 44);
    connect(swlblTrans, &ClickLabel::clicked, this, &TfAbout::swlblTransClick);
}

void TfAbout::createClientPanel()
{
    spnClient = named(new Panel(this), "spnClient");
    spnClient->setGeometry(kLeftWidth, 0, kClientWidth - kLeftWidth, kClientHeight);

    sgbName = named(new QGroupBox(QStringLiteral("Programm"), spnClient), "sgbName");
    slblProgname = greyLabel(new QLabel(sgbName), "slblProgname");
    slblProgname->setWordWrap(true);
    (new QVBoxLayout(sgbName))->addWidget(slblProgname);

    sgbThanks = named(new QGroupBox(QStringLiteral("entwickelt mit folgenden Tools, Komponenten etc. und Danksagung"),
                                    spnClient),
                      "sgbThanks");
    slvCompo = named(new QTreeWidget(sgbThanks), "slvCompo");
    slvCompo->setToolTip(QStringLiteral("bei Doppelklick auf eine Zeile mit einer URL wird diese geöffnet"));
    slvCompo->setRootIsDecorated(false);
    slvCompo->setSelectionBehavior(QAbstractItemView::SelectRows);
    slvCompo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    slvCompo->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Autor"), QStringLiteral("FW/OS")});
    // Names and marks are shown whole; the addresses take the rest of the
    // width, shortened in the middle where they must be (the tooltip and a
    // double click have them whole).
    slvCompo->setTextElideMode(Qt::ElideMiddle);
    // Off, so that only column 1 stretches and the mark column keeps its content width.
    slvCompo->header()->setStretchLastSection(false);
    slvCompo->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    slvCompo->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    slvCompo->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    (new QVBoxLayout(sgbThanks))->addWidget(slvCompo);
    connect(slvCompo, &QTreeWidget::itemDoubleClicked, this, &TfAbout::slvCompoDblClick);

    slblHint = greyLabel(new QLabel(QStringLiteral("FW/OS = Freeware / Open Source"), spnClient), "slblHint");
    slblHint2 = greyLabel(new QLabel(QStringLiteral("; * only for Freeware"), spnClient), "slblHint2");

    // Its action hides an open translators panel first, so OK behaves as Esc does.
    sbbtnOK = createActionButton(spnClient, "sbbtnOK", actAboutClose, Qt::ToolButtonTextOnly);

    // Group boxes and button are placed by hand against the panel width of 502: the OK button
    // lands at x 384 and y 387, 8 pixels in from the bottom-right corner.
    const int width = spnClient->width();
    sgbName->setGeometry(8, 8, width - 16, 84);
    sgbThanks->setGeometry(8, 98, width - 16, 264);
    slblHint->setGeometry(16, 368, 240, 20);
    slblHint2->setGeometry(256, 368, 160, 20);
    sbbtnOK->setGeometry(width - 8 - 110, kClientHeight - 8 - 34, 110, 34);
}

void TfAbout::createTranslationsPanel()
{
    spnTrans = named(new Panel(this), "spnTrans");
    spnTrans->setFrameShape(QFrame::Box);
    // Filled with its own background so the left panel's labels do not show through.
    spnTrans->setAutoFillBackground(true);
    spnTrans->setGeometry(8, 90, kTranslationsWidth, kTranslationsHeight);

    spnTop = named(new Panel(spnTrans), "spnTop");
    spnTop->setFixedHeight(24);
    spnTop->setAutoFillBackground(true);
    // The title strip takes the palette's Mid colour to stand apart from the text below it.
    spnTop->setBackgroundRole(QPalette::Mid);
    slblESC = named(new ClickLabel(spnTop), "slblESC");
    slblESC->setText(QStringLiteral("X "));
    QFont bold = slblESC->font();
    bold.setBold(true);
    slblESC->setFont(bold);
    auto* bar = new QHBoxLayout(spnTop);
    bar->setContentsMargins(4, 0, 4, 0);
    // The stretch pushes the close mark to the right end of the strip.
    bar->addStretch(1);
    bar->addWidget(slblESC);
    connect(slblESC, &ClickLabel::clicked, this, &TfAbout::slblESCClick);

    smemTranslations = named(new QTextEdit(spnTrans), "smemTranslations");
    smemTranslations->setReadOnly(true);
    smemTranslations->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Long lines wrap instead of scrolling sideways, so the margins set by showTranslations hold
    // for their wrapped parts.
    smemTranslations->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(spnTrans);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(spnTop);
    // Stretch factor 1 gives the text all the height the 24-pixel strip leaves.
    layout->addWidget(smemTranslations, 1);

    // Hidden until swlblTrans is clicked; raise keeps it above the left and client panels created
    // before it.
    spnTrans->hide();
    spnTrans->raise();
}

void TfAbout::FormCreate()
{
    slblVersionLizenz->clear();
    slblProgname->clear();
    // The trailing separator lets file names be joined on directly, as programPicturePath does.
    sDBPath = QCoreApplication::applicationDirPath() + u'/';
}

bool TfAbout::loadPicture(const QString& path)
{
    QImageReader reader(path);
    const QImage picture = reader.read();
    // Visibility is set before the early return, so a failed read leaves the view hidden.
    ievAbout->setVisible(!picture.isNull());
    if (picture.isNull())
        return false;
    // Scaled in device pixels and tagged with the ratio, the picture stays sharp at the label's
    // logical size: at ratio 2, a 105-pixel label gets a 210-pixel image.
    const QSize size = ievAbout->size() * devicePixelRatioF();
    QPixmap pixmap = QPixmap::fromImage(picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    ievAbout->setPixmap(pixmap);
    return true;
}

void TfAbout::addCredit(const QString& name, const QString& address, const QString& mark)
{
    // The tree takes ownership of the row, which goes at the end of the list.
    auto* row = new QTreeWidgetItem(slvCompo, {name, address, mark});
    // A narrow column cuts long names and addresses short; the tooltip shows them whole.
    row->setToolTip(0, name);
    row->setToolTip(1, address);
}

void TfAbout::showTranslations(const QStringList& lines)
{
    smemTranslations->clear();
    QTextCursor cursor(smemTranslations->document());
    const QFontMetricsF metrics(smemTranslations->font());
    for (int index = 0; index < lines.size(); ++index) {
        const QString& line = lines.at(index);
        // Only leading spaces count; tabs stay in the text.
        qsizetype blanks = 0;
        while (blanks < line.size() && line.at(blanks) == u' ')
            ++blanks;
        QTextBlockFormat format;
        // The margin equals the width the blanks would take, so the wrapped parts of the line
        // start at the same indent; four leading blanks give four space widths.
        format.setLeftMargin(metrics.horizontalAdvance(line.left(blanks)));
        // A cleared document still holds one empty block, so the first line formats that block
        // instead of adding a second one, which would leave an empty line on top.
        if (index > 0)
            cursor.insertBlock(format);
        else
            cursor.setBlockFormat(format);
        cursor.insertText(line.mid(blanks));
    }
    // So the panel opens at its first line.
    smemTranslations->moveCursor(QTextCursor::Start);
}

void TfAbout::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow runs after the base has shown the window, so the focus goes to a visible button.
    FormShow();
}

void TfAbout::FormShow()
{
    sbbtnOK->setFocus();
}

// With the translators panel open, Esc, OK and the close button only hide it; a second press
// closes the dialog.
void TfAbout::actAboutCloseExecute()
{
    if (spnTrans->isVisible())
        spnTrans->hide();
    else
        QDialog::reject();
}

void TfAbout::reject()
{
    // Goes through actAboutCloseExecute instead of closing at once, so the panel check applies to
    // the window's close button too.
    actAboutCloseExecute();
}

void TfAbout::swlblTransClick()
{
    spnTrans->setVisible(!spnTrans->isVisible());
}

void TfAbout::slblESCClick()
{
    spnTrans->hide();
}

void TfAbout::slblURLClick()
{
    // fromUserInput also accepts an address written without a scheme.
    shellOpenOrReport(QUrl::fromUserInput(slblURL->text()), sLangFile);
}

void TfAbout::slvCompoDblClick()
{
    const QTreeWidgetItem* row = slvCompo->currentItem();
    // Rows without an address do nothing.
    if (row && !row->text(1).isEmpty())
        shellOpenOrReport(QUrl::fromUserInput(row->text(1)), sLangFile);
}

void TfAbout::sbbtnHistoryClick()
{
    // The history document is a local file, so it is opened by path and not as a web address.
    shellOpenOrReport(QUrl::fromLocalFile(sHistory), sLangFile);
}
