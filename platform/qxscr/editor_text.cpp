/*
 * Keeps a text as a list of lines without their line ends, with a parallel list of owner slots;
 * both have the same length and hold at least one line, so the last line can be read without a
 * check. Typed, pasted and deleted text goes through ReplaceSelection, which erases the selection,
 * splices in the split text and sets caret and anchor together. Places are brought onto a
 * character's first byte by stepping from the line's start. Each edit reports its lines to
 * NoteChange, which merges them until TakeChange hands them out and starts afresh.
 */
#include "platform/qxscr/editor_text.h"

#include <algorithm>
#include <cctype>

namespace qxscr {
namespace {

// The lines store no line ends, so this must match what Text writes between them; TextLength,
// OffsetOf and PlaceOf all count with it.
constexpr size_t kLineEndLength = 2;  // CR LF

// The answer depends on the system's ANSI code page: under a single-byte one no byte is a lead
// byte and each byte is a character.
bool IsLead(char c) { return IsDBCSLeadByte(static_cast<BYTE>(c)) != FALSE; }

// The cast comes first because isalnum is undefined for a negative char. Bytes from 0x80 up count
// as word bytes, which takes in the lead bytes of double-byte characters.
bool IsWordByte(char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) || c == '_' || byte >= 0x80;
}

}  // namespace

// Each line is copied once, into a list made with room for a line per LF (every line of a
// text with LF or CR LF ends).
std::vector<std::string> SplitLines(std::string_view text) {
    // With no NUL find gives npos, and substr then keeps the whole text.
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> lines;
    lines.reserve(size_t(std::count(text.begin(), text.end(), '\n')) + 1);
    size_t start = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c != '\r' && c != '\n') continue;
        lines.emplace_back(text.substr(start, at - start));
        // Skips the LF of a CR LF so that the pair ends one line, not two: in "a\r\nb" the CR is
        // at 1, the next line starts at 3, and the result is "a" and "b".
        if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
        start = at + 1;
    }
    // What follows the last line end is a line even when empty: "a\n" gives "a" and "". The result
    // therefore never is an empty list.
    lines.emplace_back(text.substr(start));
    return lines;
}

EditorText::EditorText() : lines_(1), data_(1) {}

// The owner's slots are cleared with the old lines, and the whole new text is noted as moved.
void EditorText::SetText(std::string_view text) {
    lines_ = SplitLines(text);
    data_.assign(lines_.size(), LineSlots{});
    caret_ = anchor_ = {};
    wantedColumn_ = 0;
    NoteChange(0, lines_.size() - 1, true);
}

// Attaching data is no change of the text: neither the version nor the pending change is touched.
bool EditorText::SetLineData(size_t line, void* data) {
    if (line >= data_.size()) return false;
    data_[line].data = data;
    return true;
}

bool EditorText::SetLineObject(size_t line, void* object) {
    if (line >= data_.size()) return false;
    data_[line].object = object;
    return true;
}

std::string EditorText::Text() const {
    std::string text;
    text.reserve(TextLength());
    for (size_t line = 0; line < lines_.size(); ++line) {
        if (line > 0) text += "\r\n";
        text += lines_[line];
    }
    return text;
}

// Lines "ab" and "c" give 2 + 2 + 1 = 5. The subtraction cannot wrap, as there is at least one
// line.
size_t EditorText::TextLength() const {
    size_t length = (lines_.size() - 1) * kLineEndLength;
    for (const std::string& line : lines_) length += line.size();
    return length;
}

// The caret may stand before the anchor after a backward selection; callers that cut or join text
// need the two in text order.
std::pair<TextPlace, TextPlace> EditorText::Selection() const {
    return caret_ < anchor_ ? std::pair{caret_, anchor_} : std::pair{anchor_, caret_};
}

// Joins the whole text to cut out a part, so the cost grows with the text and not with the
// selection.
std::string EditorText::SelectedText() const {
    auto [from, to] = Selection();
    const std::string all = Text();
    return all.substr(OffsetOf(from), OffsetOf(to) - OffsetOf(from));
}

size_t EditorText::OffsetOf(TextPlace place) const {
    size_t offset = 0;
    for (size_t line = 0; line < place.line; ++line) offset += lines_[line].size() + kLineEndLength;
    return offset + place.column;
}

TextPlace EditorText::PlaceOf(size_t offset) const {
    for (size_t line = 0; line < lines_.size(); ++line) {
        if (offset <= lines_[line].size()) return Clamped({line, offset});
        const size_t withEnd = lines_[line].size() + kLineEndLength;
        if (offset < withEnd) return {line, lines_[line].size()};
        offset -= withEnd;
    }
    return {lines_.size() - 1, lines_.back().size()};
}

TextPlace EditorText::Clamped(TextPlace place) const {
    place.line = std::min(place.line, lines_.size() - 1);
    const std::string& line = lines_[place.line];
    place.column = std::min(place.column, line.size());
    // Before it only bytes under 0x80, none of them a lead byte: every byte is a character.
    const auto before = line.begin() + static_cast<std::ptrdiff_t>(place.column);
    if (std::all_of(line.begin(), before, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return place;
    // Step from the line's start so that a trail byte is never taken for a lead byte.
    size_t column = 0;
    // With a double-byte character in bytes 0 and 1, column 1 is drawn back to 0, because the next
    // step would land on 2.
    while (column < place.column) {
        size_t next = NextColumn(place.line, column);
        if (next > place.column) break;
        column = next;
    }
    place.column = column;
    return place;
}

// The column must be a character's first byte. A lead byte that ends the line counts as one byte,
// so the result never passes the line's end.
size_t EditorText::NextColumn(size_t line, size_t column) const {
    const std::string& text = lines_[line];
    if (column >= text.size()) return text.size();
    return IsLead(text[column]) && column + 1 < text.size() ? column + 2 : column + 1;
}

// The byte before the column cannot tell whether it is a trail byte, as trail bytes may have lead
// byte values. The walk from the line's start remembers the last character begun before the
// column; column 0 gives 0.
size_t EditorText::PreviousColumn(size_t line, size_t column) const {
    size_t previous = 0;
    for (size_t at = 0; at < column; at = NextColumn(line, at)) previous = at;
    return previous;
}

// Given the caret's own place without extend, this just drops the selection, which is how
// InsertFileText uses it.
void EditorText::PlaceCaret(TextPlace place, bool extend) {
    caret_ = Clamped(place);
    if (!extend) anchor_ = caret_;
    wantedColumn_ = caret_.column;
}

// The offsets may come in either order; an anchor after the caret is kept so, and Selection sorts
// them.
void EditorText::Select(size_t anchorOffset, size_t caretOffset) {
    anchor_ = PlaceOf(anchorOffset);
    caret_ = PlaceOf(caretOffset);
    wantedColumn_ = caret_.column;
}

void EditorText::SelectAll() {
    anchor_ = {};
    caret_ = {lines_.size() - 1, lines_.back().size()};
    wantedColumn_ = caret_.column;
}

// Works on a copy of the caret and stores it at the end. Vertical moves aim at wantedColumn_ and
// leave it alone: from column 10, Down onto a line of 4 bytes stops at 4, and Down again onto a
// long line returns to 10.
void EditorText::MoveCaret(CaretMove move, bool extend, size_t pageLines) {
    TextPlace to = caret_;
    const size_t last = lines_.size() - 1;
    // A page of 0 lines still moves by one line.
    const size_t page = std::max<size_t>(pageLines, 1);
    auto toLine = [&](size_t line) {
        to = Clamped({line, wantedColumn_});
    };
    switch (move) {
    case CaretMove::Left:
        if (to.column > 0) to.column = PreviousColumn(to.line, to.column);
        else if (to.line > 0) to = {to.line - 1, lines_[to.line - 1].size()};
        break;
    case CaretMove::Right:
        if (to.column < lines_[to.line].size()) to.column = NextColumn(to.line, to.column);
        else if (to.line < last) to = {to.line + 1, 0};
        break;
    case CaretMove::Up: if (to.line > 0) toLine(to.line - 1); break;
    case CaretMove::Down: if (to.line < last) toLine(to.line + 1); break;
    // Comparing before subtracting keeps the unsigned line number from wrapping near the text's
    // start.
    case CaretMove::PageUp: toLine(to.line > page ? to.line - page : 0); break;
    case CaretMove::PageDown: toLine(std::min(last, to.line + page)); break;
    case CaretMove::LineStart: to.column = 0; break;
    case CaretMove::LineEnd: to.column = lines_[to.line].size(); break;
    case CaretMove::TextStart: to = {}; break;
    case CaretMove::TextEnd: to = {last, lines_[last].size()}; break;
    }
    const bool vertical = move == CaretMove::Up || move == CaretMove::Down || move == CaretMove::PageUp ||
                          move == CaretMove::PageDown;
    caret_ = to;
    if (!extend) anchor_ = caret_;
    if (!vertical) wantedColumn_ = caret_.column;
}

// In "a foo" column 3 widens to columns 2 to 5. Both loops step by whole characters, so only first
// bytes are tested. At a line's end there is no character to take and the selection is empty.
void EditorText::SelectWordAt(TextPlace place) {
    place = Clamped(place);
    const std::string& line = lines_[place.line];
    size_t from = place.column;
    size_t to = place.column;
    if (to < line.size() && IsWordByte(line[to])) {
        while (to < line.size() && IsWordByte(line[to])) to = NextColumn(place.line, to);
        while (from > 0 && IsWordByte(line[PreviousColumn(place.line, from)])) from = PreviousColumn(place.line, from);
    } else {
        to = NextColumn(place.line, to);
    }
    anchor_ = {place.line, from};
    caret_ = {place.line, to};
    wantedColumn_ = caret_.column;
}

// Expects places inside the text with from not after to. Caret and anchor are left as they were,
// possibly pointing at erased text, so the caller must set them next.
void EditorText::EraseRange(TextPlace from, TextPlace to) {
    if (from.line == to.line) {
        lines_[from.line].erase(from.column, to.column - from.column);
        NoteChange(from.line, from.line, false);
        return;
    }
    lines_[from.line] = lines_[from.line].substr(0, from.column) + lines_[to.line].substr(to.column);
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(from.line) + 1,
                 lines_.begin() + static_cast<std::ptrdiff_t>(to.line) + 1);
    // A line erased from its start keeps the data of the line whose rest it now holds.
    if (from.column == 0) data_[from.line] = data_[to.line];
    // Must come after the copy above, since it removes the slots of the last line.
    data_.erase(data_.begin() + static_cast<std::ptrdiff_t>(from.line) + 1,
                data_.begin() + static_cast<std::ptrdiff_t>(to.line) + 1);
    NoteChange(from.line, from.line, true);
}

void EditorText::ReplaceSelection(std::string_view text) {
    // The common case, a typed character: text of one line put in at the caret, in place.
    if (!HasSelection() && text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos) {
        // Reached only for text without CR, LF or NUL, so no line is split and the slots stay as
        // they are. An empty text comes this way too and still raises the version.
        lines_[caret_.line].insert(caret_.column, text);
        NoteChange(caret_.line, caret_.line, false);
        caret_ = anchor_ = Clamped({caret_.line, caret_.column + text.size()});
        wantedColumn_ = caret_.column;
        return;
    }
    auto [from, to] = Selection();
    EraseRange(from, to);
    // Holds at least one line even for an empty text, so front below is valid and a plain deletion
    // runs through the same steps.
    std::vector<std::string> inserted = SplitLines(text);
    // This reference must not be used after the insert into lines_ below, which may move the
    // strings; from there on lines are reached by index.
    std::string& first = lines_[from.line];
    const std::string rest = first.substr(from.column);
    first.erase(from.column);
    first += inserted.front();
    TextPlace end{from.line, first.size()};
    if (inserted.size() > 1) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(from.line) + 1, inserted.begin() + 1, inserted.end());
        data_.insert(data_.begin() + static_cast<std::ptrdiff_t>(from.line) + 1, inserted.size() - 1, LineSlots{});
        // Lines inserted at a line's start push its text, and its data, down.
        if (from.column == 0) std::swap(data_[from.line], data_[from.line + inserted.size() - 1]);
        end = {from.line + inserted.size() - 1, lines_[from.line + inserted.size() - 1].size()};
    }
    lines_[end.line] += rest;
    NoteChange(from.line, end.line, inserted.size() > 1);
    // A lone lead byte that now meets the next byte makes one character with it.
    caret_ = anchor_ = Clamped(end);
    wantedColumn_ = caret_.column;
}

// Without a selection, one is made over the character to the left and then erased. At a line's
// start it spans the line break, which is how the lines get joined.
bool EditorText::DeleteBackward() {
    if (!HasSelection()) {
        if (caret_.line == 0 && caret_.column == 0) return false;
        MoveCaret(CaretMove::Left, true, 0);
    }
    ReplaceSelection("");
    return true;
}

bool EditorText::DeleteForward() {
    if (!HasSelection()) {
        if (caret_.line == lines_.size() - 1 && caret_.column == lines_.back().size()) return false;
        MoveCaret(CaretMove::Right, true, 0);
    }
    ReplaceSelection("");
    return true;
}

TextPlace EditorText::Advance(TextPlace from, size_t characters) const {
    TextPlace place = Clamped(from);
    while (characters > 0) {
        const size_t left = lines_[place.line].size() - place.column;
        if (characters <= left) return Clamped({place.line, place.column + characters});
        if (place.line + 1 == lines_.size()) return {place.line, lines_[place.line].size()};
        characters -= left + 1;
        place = {place.line + 1, 0};
    }
    return place;
}

bool EditorText::CommentLines(bool comment) {
    auto [from, to] = Selection();
    size_t last = to.line;
    if (HasSelection() && to.column == 0 && to.line > from.line) --last;
    bool changed = false;
    for (size_t line = from.line; line <= last; ++line) {
        std::string& text = lines_[line];
        // Lines that already begin with "//" get another pair, and removal takes one pair, so
        // commenting and then uncommenting restores them.
        if (comment) text.insert(0, "//");
        else if (text.starts_with("//")) text.erase(0, 2);
        else continue;
        changed = true;
    }
    if (!changed) return false;
    NoteChange(from.line, last, false);
    anchor_ = {from.line, 0};
    caret_ = {last, lines_[last].size()};
    wantedColumn_ = caret_.column;
    return true;
}

std::optional<std::pair<TextPlace, TextPlace>> EditorText::Find(std::string_view what, TextPlace from, bool matchCase) const {
    if (what.empty()) return std::nullopt;
    auto equal = [matchCase](char a, char b) {
        return matchCase ? a == b : std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    from = Clamped(from);
    // One step more than there are lines: the last returns to the starting line for the part
    // before the place.
    for (size_t step = 0; step <= lines_.size(); ++step) {
        const size_t line = (from.line + step) % lines_.size();
        const std::string& text = lines_[line];
        const size_t start = step == 0 ? from.column : 0;
        // On that last visit a match may start no later than the place itself. Seeking "abc" in
        // the single line "abcab" from column 3 fails at first, then finds column 0.
        const size_t end = step == lines_.size() ? std::min(from.column + what.size(), text.size()) : text.size();
        for (size_t at = start; at + what.size() <= end; at = NextColumn(line, at))
            if (std::equal(what.begin(), what.end(), text.begin() + static_cast<std::ptrdiff_t>(at), equal))
                return std::pair{TextPlace{line, at}, TextPlace{line, at + what.size()}};
    }
    return std::nullopt;
}

// The new lines are taken as they are, not split, so they must hold no line ends. A first line
// past the end appends, and a count too large is cut to what is left.
void EditorText::ReplaceLines(size_t first, size_t count, std::vector<std::string> lines) {
    first = std::min(first, lines_.size());
    count = std::min(count, lines_.size() - first);
    const size_t given = lines.size();
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(first), lines_.begin() + static_cast<std::ptrdiff_t>(first + count));
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(first), std::make_move_iterator(lines.begin()),
                  std::make_move_iterator(lines.end()));
    data_.erase(data_.begin() + static_cast<std::ptrdiff_t>(first), data_.begin() + static_cast<std::ptrdiff_t>(first + count));
    data_.insert(data_.begin() + static_cast<std::ptrdiff_t>(first), given, LineSlots{});
    // Taking out every line and giving none leaves one empty line, which the rest of the class
    // relies on.
    if (lines_.empty()) {
        lines_.emplace_back();
        data_.emplace_back();
    }
    caret_ = anchor_ = {std::min(first, lines_.size() - 1), 0};
    wantedColumn_ = 0;
    NoteChange(std::min(first, lines_.size() - 1), lines_.size() - 1, given != count);
}

void EditorText::NoteChange(size_t first, size_t last, bool moved) {
    ++version_;
    if (!change_.any) {
        change_ = {first, last, moved, true};
        return;
    }
    change_.firstLine = std::min(change_.firstLine, first);
    change_.lastLine = std::max(change_.lastLine, last);
    change_.linesMoved = change_.linesMoved || moved;
}

// Taking empties the record, so a second call without an edit between returns one with any false.
EditorText::Change EditorText::TakeChange() {
    Change taken = change_;
    change_ = {};
    return taken;
}

// In "a\tb" the byte at column 2 is shown at 4: "a" takes one column and the tab runs on to the
// next stop. Columns past the line's end count one each.
size_t ShownColumn(std::string_view line, size_t column) {
    size_t shown = 0;
    for (size_t at = 0; at < column; ++at)
        shown = at < line.size() && line[at] == '\t' ? (shown / kTabStop + 1) * kTabStop : shown + 1;
    return shown;
}

// In "a\tb" shown columns 1 to 3 all give the tab at byte 1, and 4 gives byte 2. Past the end the
// result goes beyond the line's size: shown column 5 of "ab" gives 5, so callers must clamp it
// before indexing.
size_t ColumnAtShown(std::string_view line, size_t shown) {
    size_t at = 0, x = 0;
    for (; at < line.size(); ++at) {
        const size_t next = line[at] == '\t' ? (x / kTabStop + 1) * kTabStop : x + 1;
        if (next > shown) return at;
        x = next;
    }
    return at + (shown - x);
}

// Uses the same stops as ShownColumn: "a\tb" gets 4 - 1 = 3 blanks, and a tab already on a stop
// gets 4.
std::string ShownLine(std::string_view line) {
    std::string shown;
    for (char c : line) {
        if (c == '\t') shown.append(kTabStop - shown.size() % kTabStop, ' ');
        else shown += c;
    }
    return shown;
}

}  // namespace qxscr
