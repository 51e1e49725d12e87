// qxscr::EditorText: the text of a script editor as lines, with the caret and the anchor of a
// selection (the selection runs between them). It is the editor's model, without a window:
// every edit keeps the caret and the anchor inside the text and never splits a double-byte
// character. Offsets count the text as GetText hands it out, with CR LF line ends.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/win32/windows.h"

namespace qxscr {

// A place in the text: the line (0-based) and the byte within it (0-based).
struct TextPlace {
    size_t line = 0;
    size_t column = 0;
    bool operator==(const TextPlace&) const = default;
    bool operator<(const TextPlace& other) const {
        return line != other.line ? line < other.line : column < other.column;
    }
};

enum class CaretMove { Left, Right, Up, Down, LineStart, LineEnd, PageUp, PageDown, TextStart, TextEnd };

class EditorText {
public:
    EditorText();

    // The text up to its first NUL; LF, CR and CR LF each end a line. The caret goes to the start.
    void SetText(std::string_view text);
    std::string Text() const;  // lines joined by CR LF
    size_t TextLength() const;
    size_t LineCount() const { return lines_.size(); }
    const std::string& Line(size_t line) const { return lines_[line]; }
    // What the editor's owner attached to a line (null: nothing), in two slots: its data and an
    // object. Both stay with the line's text as lines are inserted and deleted; lines that go
    // take theirs with them, a new text clears all.
    void* LineData(size_t line) const { return line < data_.size() ? data_[line].data : nullptr; }
    bool SetLineData(size_t line, void* data);
    void* LineObject(size_t line) const { return line < data_.size() ? data_[line].object : nullptr; }
    bool SetLineObject(size_t line, void* object);

    TextPlace Caret() const { return caret_; }
    TextPlace Anchor() const { return anchor_; }
    bool HasSelection() const { return !(caret_ == anchor_); }
    // The selection's first and last place.
    std::pair<TextPlace, TextPlace> Selection() const;
    std::string SelectedText() const;

    size_t OffsetOf(TextPlace place) const;
    TextPlace PlaceOf(size_t offset) const;  // past the end: the end; inside a CR LF: the line's end
    // Inside the text and on a character's first byte.
    TextPlace Clamped(TextPlace place) const;

    // The caret to that place; extend keeps the anchor, else the anchor follows.
    void PlaceCaret(TextPlace place, bool extend);
    void Select(size_t anchorOffset, size_t caretOffset);
    void SelectAll();
    void MoveCaret(CaretMove move, bool extend, size_t pageLines);
    // The word under the place (letters, digits, '_' and double-byte characters) selected; a
    // place between words selects the one character there.
    void SelectWordAt(TextPlace place);

    // The selection replaced by the text (up to its first NUL, line ends as SetText reads them);
    // the caret after it, nothing selected.
    void ReplaceSelection(std::string_view text);
    // Backspace and Delete: the selection when there is one, else the character before or after
    // the caret, joining lines at a line's start or end. False when nothing was deleted.
    bool DeleteBackward();
    bool DeleteForward();

    // The place that many characters on, a line break counting as one; clamped to the end.
    TextPlace Advance(TextPlace from, size_t characters) const;
    // "//" put before (or a leading "//" taken from) each line of the selection, or the caret's
    // line without one; a selection ending at a line's start leaves that line out. The lines
    // changed are selected afterwards. False when no line changed.
    bool CommentLines(bool comment);
    // The next occurrence of the text within a line at or after the place, wrapping round to the
    // text's start; none when there is none (or the text is empty).
    std::optional<std::pair<TextPlace, TextPlace>> Find(std::string_view what, TextPlace from, bool matchCase) const;

    // The lines a change touched since the last call (first, and whether the count of lines
    // changed, so that every line from there on moved).
    struct Change {
        size_t firstLine = 0;
        size_t lastLine = 0;
        bool linesMoved = false;
        bool any = false;
    };
    Change TakeChange();
    // Grows with every change of the text, so that a record of it can tell whether it still fits.
    size_t Version() const { return version_; }
    // The `count` lines from `first` give way to `lines` (no line data); the caret and the anchor
    // go to the start of the first.
    void ReplaceLines(size_t first, size_t count, std::vector<std::string> lines);

private:
    size_t NextColumn(size_t line, size_t column) const;
    size_t PreviousColumn(size_t line, size_t column) const;
    void EraseRange(TextPlace from, TextPlace to);
    void NoteChange(size_t first, size_t last, bool moved);

    std::vector<std::string> lines_;
    struct LineSlots {
        void* data = nullptr;
        void* object = nullptr;
    };
    std::vector<LineSlots> data_;  // one entry a line
    TextPlace caret_;
    TextPlace anchor_;
    size_t wantedColumn_ = 0;  // the column up and down keep aiming at
    Change change_;
    size_t version_ = 0;
};

// The text split at LF, CR and CR LF, up to its first NUL (one empty line for an empty text).
std::vector<std::string> SplitLines(std::string_view text);

// The editor shows a tab as the blanks up to the next of its tab stops, every kTabStop columns;
// the text keeps the tab. Shown columns count from the line's start as the editor draws it.
inline constexpr size_t kTabStop = 4;
size_t ShownColumn(std::string_view line, size_t column);    // where the byte `column` is shown
size_t ColumnAtShown(std::string_view line, size_t shown);   // the byte shown at (or nearest before) that column
std::string ShownLine(std::string_view line);                // the line with its tabs made blanks

}  // namespace qxscr
