// What the editor does beyond typing: the edits its view makes for undo and redo, comment
// blocks, its own undo history, the search and go-to-line dialogs, printing, and the settings
// and queries its view relays.
#include <algorithm>
#include <cstring>

#include "platform/qxscr/script_editor.h"
#include "platform/qxscr/script_printing.h"

namespace {

using qxscr::TextPlace;

// The most undo steps held; past it, each new step pushes out the oldest.
constexpr size_t kHistoryLimit = 100;
constexpr char kPrintTitle[] = "Script";
constexpr LONG kPrintMargin = 300;  // on every side, as the library reports keep it

}  // namespace

TextPlace CQXSCR_Editor::PlaceOf(LONG line, LONG column) const {
    const size_t lastLine = text_.LineCount() - 1;
    const size_t row = std::min(static_cast<size_t>(std::max<LONG>(line, 0)), lastLine);
    return text_.Clamped({row, static_cast<size_t>(std::max<LONG>(column, 1) - 1)});
}

// Replaces a range by selecting it and replacing the selection; equal ends make it a plain
// insertion. The old caret and anchor are taken first because selecting overwrites them and
// Repaint needs them. No step is added to history_ here.
HRESULT CQXSCR_Editor::EditAt(TextPlace from, TextPlace to, std::string_view text) {
    const TextPlace caret = text_.Caret(), anchor = text_.Anchor();
    text_.PlaceCaret(from, false);
    text_.PlaceCaret(to, true);
    text_.ReplaceSelection(text);
    modified_ = TRUE;
    Repaint(caret, anchor);
    return S_OK;
}

// Both columns count from 1 and both are included: 3 to 5 deletes three characters from offset 2.
// A from below 1 counts as 1, so 0 to 2 deletes two. An unknown line or an empty range changes
// nothing and answers S_FALSE.
HRESULT CQXSCR_Editor::DeleteText(LONG line, LONG from, LONG to) {
    if (line < 0 || static_cast<size_t>(line) >= text_.LineCount() || to < std::max<LONG>(from, 1)) return S_FALSE;
    const TextPlace start = PlaceOf(line, from);
    const LONG count = to - std::max<LONG>(from, 1) + 1;
    return EditAt(start, text_.Advance(start, static_cast<size_t>(count)), "");
}

HRESULT CQXSCR_Editor::InsertText(LONG line, LONG column, const char* text) {
    if (text == nullptr) return E_POINTER;
    const TextPlace at = PlaceOf(line, column);
    return EditAt(at, at, text);
}

HRESULT CQXSCR_Editor::InsertLine(LONG line, const char* text, LONG length) {
    if (text == nullptr) return E_POINTER;
    // The length is only an upper limit: the text ends at its terminator if that comes sooner, and
    // a negative length inserts an empty line.
    std::string_view inserted(text, std::min(std::strlen(text), static_cast<size_t>(std::max<LONG>(length, 0))));
    if (line >= 0 && static_cast<size_t>(line) < text_.LineCount()) {
        const TextPlace at{static_cast<size_t>(line), 0};
        // The break goes after the text, which pushes the present line down by one.
        return EditAt(at, at, std::string(inserted) + "\n");
    }
    // Any line outside the text, a negative one too, means after the last. The break then goes
    // before the new text, as the last line has none to follow: in a text of three lines the new
    // one becomes row 3.
    const TextPlace end{text_.LineCount() - 1, text_.Line(text_.LineCount() - 1).size()};
    std::string lineAfter(1, '\n');
    lineAfter += inserted;
    return EditAt(end, end, lineAfter);
}

// Joins the line with the next by deleting from its end to the start of the following one. The
// last line has no break, so it answers S_FALSE.
HRESULT CQXSCR_Editor::RemoveLineBreak(LONG line) {
    if (line < 0 || static_cast<size_t>(line) + 1 >= text_.LineCount()) return S_FALSE;
    const TextPlace end{static_cast<size_t>(line), text_.Line(static_cast<size_t>(line)).size()};
    return EditAt(end, {end.line + 1, 0}, "");
}

HRESULT CQXSCR_Editor::CommentLines(BOOL comment) {
    if (readOnly_) return S_FALSE;
    const TextPlace caret = text_.Caret(), anchor = text_.Anchor();
    // The lines must be saved before they change. If nothing changes, the step is taken back
    // below, or Undo would have a step without an effect.
    KeepForUndo();
    if (!text_.CommentLines(comment != FALSE)) {
        history_.pop_back();
        return S_FALSE;
    }
    EndUndoStep();
    modified_ = TRUE;
    Repaint(caret, anchor);
    AfterTextChange();
    return S_OK;
}

// Keeps one line more on each side of the selection, so an edit that joins it to a neighbour is
// covered too. A selection over rows 4 to 6 of ten lines keeps 3 to 7; at the ends of the text the
// range is cut short.
void CQXSCR_Editor::KeepForUndo() {
    const auto [from, to] = text_.Selection();
    KeepForUndo(from.line > 0 ? from.line - 1 : 0, std::min(to.line + 1, text_.LineCount() - 1));
}

// A full history gives its oldest step's room to the new one: its lines are copied into the
// strings that held the old ones.
void CQXSCR_Editor::KeepForUndo(size_t first, size_t last) {
    UndoState state;
    if (history_.size() == kHistoryLimit) {
        state = std::move(history_.front());
        history_.pop_front();
    }
    state.first = first;
    state.linesBefore = text_.LineCount();
    // Both are known only after the edit and are filled in by EndUndoStep, which has to follow
    // every kept step.
    state.replacedBy = state.version = 0;
    state.caret = text_.Caret();
    state.lines.resize(last - first + 1);
    for (size_t line = first; line <= last; ++line) state.lines[line - first] = text_.Line(line);
    history_.push_back(std::move(state));
}

// Must run right after the change. The lines to replace on undo are the kept ones plus the growth
// of the text: 3 kept and a text going from 10 to 12 lines give 5, from 10 to 8 give 1. Adding
// before subtracting keeps the unsigned sum from going below zero.
void CQXSCR_Editor::EndUndoStep() {
    UndoState& state = history_.back();
    state.replacedBy = state.lines.size() + text_.LineCount() - state.linesBefore;
    state.version = text_.Version();
}

// A change the history does not hold (a program's edit, a new text) leaves it without a place
// to undo to: it is dropped rather than applied to other lines.
HRESULT CQXSCR_Editor::Undo() {
    if (history_.empty() || readOnly_) return S_FALSE;
    if (history_.back().version != text_.Version()) {
        history_.clear();
        return S_FALSE;
    }
    UndoState state = std::move(history_.back());
    history_.pop_back();
    text_.ReplaceLines(state.first, state.replacedBy, std::move(state.lines));
    // The text is now as the earlier step left it, but under a new version. Without this the next
    // Undo would take it for a foreign change and drop the history.
    if (!history_.empty()) history_.back().version = text_.Version();
    text_.PlaceCaret(text_.Clamped(state.caret), false);
    text_.TakeChange();
    modified_ = TRUE;
    ScrollCaretIntoView();
    if (window_ != nullptr) InvalidateRect(window_, nullptr, TRUE);
    AfterTextChange();
    return S_OK;
}

HRESULT CQXSCR_Editor::CanUndo(BOOL* canUndo) {
    if (canUndo == nullptr) return E_POINTER;
    *canUndo = history_.empty() || readOnly_ ? FALSE : TRUE;
    return S_OK;
}

bool CQXSCR_Editor::SelectNextMatch() {
    // Searches from the end of the selection, so the match selected by the last call is not found
    // again at once.
    const auto found = text_.Find(search_.what, text_.Selection().second, search_.matchCase);
    if (!found) {
        MessageBeep(MB_OK);
        if (site_ != nullptr) site_->ShowStatus(("Cannot find \"" + search_.what + "\".").c_str());
        return false;
    }
    const TextPlace caret = text_.Caret(), anchor = text_.Anchor();
    text_.PlaceCaret(found->first, false);
    text_.PlaceCaret(found->second, true);
    Repaint(caret, anchor);
    return true;
}

HRESULT CQXSCR_Editor::Find() {
    if (searching_) return S_FALSE;
    // Marks the dialog as open, so that a Find or Replace arriving meanwhile is turned away;
    // GetSearchState reports it.
    searching_ = true;
    const int button = qxscr::RunSearchDialog(window_, false, &search_);
    searching_ = false;
    if (button != qxscr::kSearchFindNext) return S_FALSE;
    return SelectNextMatch() ? S_OK : S_FALSE;
}

HRESULT CQXSCR_Editor::FindNext() {
    if (search_.what.empty()) return Find();
    return SelectNextMatch() ? S_OK : S_FALSE;
}

// Replace takes the selection when it is the text searched for, then goes to the next match;
// Replace All replaces every match from the start of the text in one change.
HRESULT CQXSCR_Editor::Replace() {
    if (searching_) return S_FALSE;
    searching_ = true;
    const int button = qxscr::RunSearchDialog(window_, true, &search_);
    searching_ = false;
    if (button == qxscr::kSearchFindNext) return SelectNextMatch() ? S_OK : S_FALSE;
    // Comes after the Find Next case, because searching is allowed in a read-only text and
    // replacing is not.
    if (readOnly_ || (button != qxscr::kSearchReplace && button != qxscr::kSearchReplaceAll)) return S_FALSE;
    if (button == qxscr::kSearchReplaceAll) {
        ReplaceAll();
        return S_OK;
    }
    const auto [from, to] = text_.Selection();
    // Searching from the selection's start and comparing both ends tests the selection under the
    // same case rule as any other search.
    const auto match = text_.Find(search_.what, from, search_.matchCase);
    if (text_.HasSelection() && match && match->first == from && match->second == to) EditInOneGo(search_.with);
    SelectNextMatch();
    return S_OK;
}

void CQXSCR_Editor::ReplaceAll() {
    std::string text = text_.Text();
    // The matches are looked up in this unchanged copy, so their places and offsets stay valid
    // while the string is being rewritten.
    const qxscr::EditorText probe = [&] {
        qxscr::EditorText copy;
        copy.SetText(text);
        return copy;
    }();
    std::vector<std::pair<TextPlace, TextPlace>> matches;
    TextPlace from{};
    while (auto found = probe.Find(search_.what, from, search_.matchCase)) {
        // A match before from, or the first one again, means the search has come round to the
        // start; without the test the loop would not end. For "ab" in "abab" the matches are at 0
        // and 2, from is then 4, and a find at 0 stops it.
        if (found->first < from || (!matches.empty() && found->first == matches.front().first)) break;
        matches.push_back(*found);
        from = found->second;
    }
    if (matches.empty()) {
        // Searches once more only for its beep and status message.
        SelectNextMatch();
        return;
    }
    // The matches replaced from the last to the first keep the earlier offsets right.
    for (auto match = matches.rbegin(); match != matches.rend(); ++match) {
        const size_t start = probe.OffsetOf(match->first);
        text.replace(start, probe.OffsetOf(match->second) - start, search_.with);
    }
    // The whole text is kept as a single step, so one Undo takes back all the replacements.
    KeepForUndo(0, text_.LineCount() - 1);
    const TextPlace caret = text_.Caret(), anchor = text_.Anchor();
    text_.SetText(text);
    EndUndoStep();
    text_.TakeChange();
    // The new text may be shorter, so the old caret is fitted into it.
    text_.PlaceCaret(text_.Clamped(caret), false);
    modified_ = TRUE;
    Repaint(caret, anchor);
    if (window_ != nullptr) InvalidateRect(window_, nullptr, TRUE);
    AfterTextChange();
    if (site_ != nullptr) site_->ShowStatus((std::to_string(matches.size()) + " replaced.").c_str());
}

HRESULT CQXSCR_Editor::GetSearchState(DWORD* busy) {
    if (busy == nullptr) return E_POINTER;
    *busy = searching_ ? 1 : 0;
    return S_OK;
}

HRESULT CQXSCR_Editor::HasSearchText(BOOL* has) {
    if (has == nullptr) return E_POINTER;
    *has = search_.what.empty() ? FALSE : TRUE;
    return S_OK;
}

HRESULT CQXSCR_Editor::GoToLineDialog() {
    const auto line = qxscr::RunGoToLineDialog(window_, static_cast<long>(text_.Caret().line + 1));
    if (!line) return S_FALSE;
    // The dialog counts lines from 1, hence the caret's row plus one above. A number past the end
    // goes to the last line: 500 in a text of 20 lines gives 20.
    SetCaretLine(static_cast<LONG>(std::min<long>(*line, static_cast<long>(text_.LineCount()))), 1);
    ShowCaretStatus();
    return S_OK;
}

HRESULT CQXSCR_Editor::Print(const char* header) {
    QXVM_PRINTJOB job = QXVM_PrintOpen(window_, kPrintTitle, context_ != nullptr ? context_->ClassTable : nullptr);
    bool printed = false;
    if (job != nullptr) {
        QXVM_PrintSetMargin(job, kPrintMargin);
        // An opened job is either closed or, when a page fails, cancelled. A job that did not
        // open, a failed page and a failed close all end in the same message and E_FAIL.
        if (qxscr::PrintScriptPages(job, header != nullptr ? header : "", text_) == 0) printed = QXVM_PrintClose(job) == 0;
        else QXVM_PrintCancel(job);
    }
    if (printed) return S_OK;
    MessageBoxA(window_, "The script could not be printed: its print file could not be written.", kPrintTitle,
                MB_OK | MB_ICONSTOP);
    return E_FAIL;
}

// The new values replace the whole list held under that kind.
HRESULT CQXSCR_Editor::Keep(size_t kind, std::initializer_list<DWORD> values) {
    settings_[kind].assign(values);
    return S_OK;
}

// Answers 0 to every query; the caller may pass null when it wants no answer.
HRESULT CQXSCR_Editor::SiteQuery(DWORD, DWORD, DWORD* answer) {
    if (answer != nullptr) *answer = 0;
    return S_OK;
}

HRESULT CQXSCR_Editor::QueryState(DWORD* state) {
    if (state == nullptr) return E_POINTER;
    *state = (text_.HasSelection() ? 1u : 0u) | (modified_ ? 2u : 0u);
    return S_OK;
}

HRESULT CQXSCR_Editor::NamePasted(const char* name) {
    pastedName_ = name != nullptr ? name : "";
    return S_OK;
}

HRESULT CQXSCR_Editor::SetAutoPopup(DWORD on) {
    autoPopup_ = on;
    return S_OK;
}
