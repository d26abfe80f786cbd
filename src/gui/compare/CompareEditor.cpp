#include "gui/compare/CompareEditor.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCursor>
#include <QScrollBar>
#include <QToolTip>

#include <new>

namespace {

// QScintilla's text interface for assistive technology turns each caret move
// and each edit into a count of the characters from the start of the text,
// which at line 900,000 of a file takes longer than a key press may. The
// interface is built even while nothing listens, so the panes get it only
// while an assistive technology is active (as the pane is first asked for
// it), and the plain interface of an editable widget otherwise.
QAccessibleInterface* paneAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1String("CompareEditor") || !object->isWidgetType() || QAccessible::isActive())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::EditableText);
}

// Edits are heard of before they are made: heard of after, each would also
// go to that text interface. While assistive technology listens, those later
// reports go out all the same.
long modificationEvents()
{
    const long beforeEdits = QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE;
    const long edits = QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT;
    return QAccessible::isActive() ? beforeEdits | edits : beforeEdits;
}

} // namespace

QFont CompareEditor::textFont(int pointSize)
{
    QFont font(QStringLiteral("Courier New"), pointSize);
    // Where Courier New is missing, another monospaced font stands in.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

CompareEditor::CompareEditor(QWidget* parent)
    : QsciScintilla(parent)
{
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(paneAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    SendScintilla(SCI_SETMODEVENTMASK, modificationEvents());
    setUtf8(true);
    setFont(textFont(10));
    setMarginsFont(textFont(8));
    setMarginLineNumbers(0, true);
    setAutoIndent(true);
    setIndentationsUseTabs(false);
    setEolMode(EolUnix);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The horizontal range follows the longest line shown, so its bar appears only when needed.
    SendScintilla(SCI_SETSCROLLWIDTH, 1);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1);
    SendScintilla(SCI_SETVIRTUALSPACEOPTIONS, SCVS_USERACCESSIBLE);
    // The highlighter works through the text while the window waits for
    // input, so that moving far down does not first style every line above.
    SendScintilla(SCI_SETIDLESTYLING, SC_IDLESTYLING_ALL);
    unbindKey(Qt::Key_Escape);
    unbindKey(QKeyCombination(Qt::CTRL | Qt::Key_Z).toCombined());

    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int modification, const char*, int length) {
                reportChange(position, modification, length);
            });
    connect(this, &QsciScintilla::selectionChanged, this, &CompareEditor::widenSelectionToLines);
    // Reported for every way of scrolling (bars, wheel, keys, caret moves, calls) once the
    // pane has been brought up to date on screen.
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & (SC_UPDATE_V_SCROLL | SC_UPDATE_H_SCROLL))
            Q_EMIT scrolled();
    });
    connect(verticalScrollBar(), &QScrollBar::sliderMoved, this, [this](int firstLine) {
        QToolTip::showText(QCursor::pos(), QString::number(firstLine + 1), this);
    });
    fitLineNumberMargin(lines());
}

void CompareEditor::reportChange(int position, int modification, int length)
{
    if (!(modification & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)))
        return;
    settleEdit();
    m_pendingEdit = PendingEdit{lineAt(position), lines()};
    // Wide enough before the insert for every line it can add; exact once it is done.
    if (modification & SC_MOD_BEFOREINSERT)
        fitLineNumberMargin(lines() + length);
    QMetaObject::invokeMethod(this, &CompareEditor::settleEdit, Qt::QueuedConnection);
    Q_EMIT textChanging(modification & SC_PERFORMED_UNDO);
}

void CompareEditor::settleEdit()
{
    if (!m_pendingEdit)
        return;
    const PendingEdit edit = *m_pendingEdit;
    m_pendingEdit.reset();
    fitLineNumberMargin(lines());
    Q_EMIT edited(edit.line, lines() - edit.linesBefore);
}

void CompareEditor::colourFrom(const QPalette& palette)
{
    setPaper(palette.color(QPalette::Base));
    setColor(palette.color(QPalette::Text));
    setMarginsBackgroundColor(palette.color(QPalette::Window));
    setMarginsForegroundColor(palette.color(QPalette::WindowText));
    setFoldMarginColors(palette.color(QPalette::Window), palette.color(QPalette::Window));
    setCaretForegroundColor(palette.color(QPalette::Text));
    setCaretLineVisible(true);
    setCaretLineBackgroundColor(palette.color(QPalette::AlternateBase));
    setSelectionBackgroundColor(palette.color(QPalette::Highlight));
    setSelectionForegroundColor(palette.color(QPalette::HighlightedText));
}

void CompareEditor::unbindKey(int key)
{
    QsciCommand* command = standardCommands()->boundTo(key);
    if (!command)
        return;
    if (command->key() == key)
        command->setKey(0);
    else
        command->setAlternateKey(0);
}

namespace {

// Fills a pane with a file's text as it is read.
class PaneFiller : public EditorTextSink
{
public:
    explicit PaneFiller(CompareEditor& pane)
        : m_pane(pane)
    {
    }

    void start(qint64 expectedSize) override
    {
        m_pane.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
        // Room for the whole text at once, and to type into: the buffer
        // filled to the brim would be copied whole (text and styles) as the
        // first few characters are typed.
        const qint64 room = expectedSize / 16 + 4096;
        m_pane.SendScintilla(QsciScintillaBase::SCI_ALLOCATE, static_cast<unsigned long>(expectedSize + room));
        failWithoutMemory();
    }

    void append(QByteArrayView utf8) override
    {
        // Appended with its length, so that NUL characters do not end the text.
        m_pane.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()),
                             utf8.data());
        failWithoutMemory();
    }

private:
    // The editor keeps a failed allocation to itself and goes on with part of
    // the text; the reading is ended as any other that runs out of memory.
    void failWithoutMemory()
    {
        if (m_pane.SendScintilla(QsciScintillaBase::SCI_GETSTATUS) != QsciScintillaBase::SC_STATUS_BADALLOC)
            return;
        m_pane.SendScintilla(QsciScintillaBase::SCI_SETSTATUS, 0);
        throw std::bad_alloc();
    }

    CompareEditor& m_pane;
};

} // namespace

bool CompareEditor::loadFile(const QString& path, EditorFileFormat& format, FileFailure& failure)
{
    settleEdit(); // an edit made before the load is reported against the text it changed
    const bool readOnly = isReadOnly();
    setReadOnly(false);
    SendScintilla(SCI_SETUNDOCOLLECTION, false);
    // Filling the pane is no modification anybody listens for; reported, the
    // text would be copied once more for the accessibility interface.
    const long modificationEvents = SendScintilla(SCI_GETMODEVENTMASK);
    SendScintilla(SCI_SETMODEVENTMASK, 0);
    PaneFiller filler(*this);
    const bool read = readEditorFile(path, filler, format, failure);
    SendScintilla(SCI_SETMODEVENTMASK, modificationEvents);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETUNDOCOLLECTION, true);
    setReadOnly(readOnly);
    SendScintilla(SCI_GOTOPOS, 0);
    fitLineNumberMargin(lines());
    return read;
}

QByteArrayView CompareEditor::utf8Text() const
{
    const auto length = qsizetype(SendScintilla(SCI_GETLENGTH));
    return QByteArrayView(static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER)), length);
}

QString CompareEditor::lineText(int line) const
{
    const long start = SendScintilla(SCI_POSITIONFROMLINE, line);
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, line);
    // Scintilla ends the range it copies with a NUL.
    QByteArray bytes(end - start + 1, Qt::Uninitialized);
    SendScintilla(SCI_GETTEXTRANGE, start, end, bytes.data());
    bytes.chop(1);
    return QString::fromUtf8(bytes);
}

int CompareEditor::textLineCount() const
{
    const int count = lines();
    return SendScintilla(SCI_LINELENGTH, count - 1) == 0 ? count - 1 : count;
}

int CompareEditor::horizontalOffset() const
{
    return int(SendScintilla(SCI_GETXOFFSET));
}

void CompareEditor::setHorizontalOffset(int offset)
{
    SendScintilla(SCI_SETXOFFSET, offset);
}

void CompareEditor::fitLineNumberMargin(int lineCount)
{
    const int digits = int(QString::number(lineCount).size());
    if (digits == m_marginDigits)
        return;
    m_marginDigits = digits;
    // One digit more than needed leaves a little room on both sides of the numbers.
    setMarginWidth(0, QString(digits + 1, u'9'));
}

int CompareEditor::lineAt(long position) const
{
    return int(SendScintilla(SCI_LINEFROMPOSITION, position));
}

long CompareEditor::lineStart(int line) const
{
    if (line >= lines())
        return SendScintilla(SCI_GETLENGTH);
    return SendScintilla(SCI_POSITIONFROMLINE, line);
}

void CompareEditor::widenSelectionToLines()
{
    if (!m_wholeLines || m_widening)
        return;
    const long anchor = SendScintilla(SCI_GETANCHOR);
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    if (anchor == caret) {
        m_anchorLine = -1;
        return;
    }
    if (m_anchorLine < 0)
        m_anchorLine = lineAt(anchor);
    int caretLine = lineAt(caret);
    // A caret at the start of a lower line already ends the selection after the line above it.
    if (caretLine > m_anchorLine && caret == lineStart(caretLine))
        --caretLine;
    m_widening = true;
    if (caretLine >= m_anchorLine)
        SendScintilla(SCI_SETSEL, lineStart(m_anchorLine), lineStart(caretLine + 1));
    else
        SendScintilla(SCI_SETSEL, lineStart(m_anchorLine + 1), lineStart(caretLine));
    m_widening = false;
}
