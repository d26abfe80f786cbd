#pragma once

#include "core/text/EditorFile.h"
#include "gui/compare/ScintillaHeaders.h"

#include <optional>

// A text pane of the compare window: line numbers in a margin that widens to
// fit them, auto-indent, scroll bars only when needed, a caret free to move
// past the end of a line, the caret's line framed, and the line number as a
// hint while the scroll bar is dragged. Tab and Shift+Tab move the focus on
// as in a form (a translation hardly ever wants a tab); Ctrl+Tab types a tab
// character. Esc and Ctrl+Z are left to the window's actions, so that closing
// and undoing work the same everywhere.
class CompareEditor : public QsciScintilla
{
    Q_OBJECT

public:
    explicit CompareEditor(QWidget* parent = nullptr);

    // Courier New, or the system's monospaced font where it is missing.
    static QFont textFont(int pointSize);

    // Replaces the text with a file's as it is read, without an undo step,
    // empties the undo history, marks the text unmodified and puts the caret
    // at the start. False with the failure, naming the file and the reason,
    // when it cannot be read; the pane is then empty.
    bool loadFile(const QString& path, EditorFileFormat& format, FileFailure& failure);
    // The whole text in UTF-8, NUL characters included; valid until the next
    // call that changes or reads the pane.
    QByteArrayView utf8Text() const;

    // The text of a line (from 0) without its line break.
    QString lineText(int line) const;
    // The lines as a file's lines are counted: a final line break starts no
    // further line, and an empty text has none.
    int textLineCount() const;
    // The line (from 0) of a position.
    int lineAt(long position) const;

    // Margin, caret, caret line and selection in a palette's colours (the
    // text colours come from the highlighter).
    void colourFrom(const QPalette& palette);
    // The colour of the frame round the caret's line.
    static QColor caretLineFrameColour(const QPalette& palette);

    // Every selection is widened to whole lines (the read-only source pane).
    void setWholeLineSelection(bool wholeLines) { m_wholeLines = wholeLines; }

    // Horizontal scroll position in pixels; both panes use the same
    // monospaced font, so equal offsets show the same first column.
    int horizontalOffset() const;
    void setHorizontalOffset(int offset);

Q_SIGNALS:
    // The first visible line or the horizontal offset has changed; reported
    // when the pane is next painted.
    void scrolled();
    // The text is about to change; `undoStep` when the change undoes an
    // earlier one. Not reported while a file is loaded.
    void textChanging(bool undoStep);
    // A change at `line` (from 0) is done and gave the text `linesAdded`
    // lines more (fewer when negative). Reported when the next change starts
    // or the event loop comes round, whichever is first.
    void edited(int line, int linesAdded);

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void unbindKey(int key);
    void reportChange(int position, int modification, int length);
    void settleEdit();
    void fitLineNumberMargin(int lineCount);
    long lineStart(int line) const;
    void widenSelectionToLines();

    bool m_wholeLines = false;
    bool m_widening = false;
    int m_anchorLine = -1; // line where the current selection began
    int m_marginDigits = 0;
    struct PendingEdit
    {
        int line;
        int linesBefore;
    };
    std::optional<PendingEdit> m_pendingEdit; // a change begun, not yet reported as done
};
