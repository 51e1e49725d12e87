// "Edit": single- and multi-line text fields with a selection, a length limit, the read-only
// and modified states, typing through WM_CHAR, the clipboard commands and one step of undo. A
// change made by a person or by EM_REPLACESEL sends EN_UPDATE and EN_CHANGE; WM_SETTEXT sends
// them for single-line fields only, as Windows does. Lines of multi-line text end with "\r\n",
// and Backspace or Delete takes such a line break out whole. The case styles convert whatever
// goes in; ES_NUMBER lets only digits be typed (pasted or set text is not filtered).
#include "platform/win32/edit_control.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/win32/clipboard.h"
#include "platform/win32/control_support.h"
#include "platform/win32/edit_undo.h"
#include "platform/win32/kernel.h"

namespace qxwin {
namespace {

// The limits of a field that was given none (or 0): a multi-line field's is the larger.
constexpr size_t kSingleLineLimit = 0x7FFFFFFE;
constexpr size_t kMultiLineLimit = 0xFFFFFFFF;
constexpr char kUndoCharacter = 0x1A;  // Ctrl+Z

struct EditState : ControlState {
    size_t start = 0;  // the selection, start <= end; the caret is at the end
    size_t end = 0;
    size_t limit = 0;  // 0: the default of the field's kind
    bool modified = false;
    EditUndo undo;
};

// How a change is kept for undo: as a step of its own, as part of a run of typing, or not at all
// (the step kept before is then lost too).
enum class UndoRecord { Step, Typing, None };

bool IsMultiLine(HWND edit) { return (StyleOf(edit) & ES_MULTILINE) != 0; }

size_t LimitOf(HWND edit) {
    const size_t limit = StateOf<EditState>(edit)->limit;
    return limit != 0 ? limit : IsMultiLine(edit) ? kMultiLineLimit : kSingleLineLimit;
}

void Notify(HWND edit) {
    NotifyParent(edit, EN_UPDATE);
    NotifyParent(edit, EN_CHANGE);
}

std::string CaseConverted(HWND edit, std::string text) {
    DWORD style = StyleOf(edit);
    if (style & ES_UPPERCASE) std::transform(text.begin(), text.end(), text.begin(), ::toupper);
    if (style & ES_LOWERCASE) std::transform(text.begin(), text.end(), text.begin(), ::tolower);
    return text;
}

std::string Converted(HWND edit, const std::string& text) {
    std::string converted = CaseConverted(edit, text);
    if (!IsMultiLine(edit)) converted.resize(std::min(converted.size(), converted.find_first_of("\r\n")));
    return converted;
}

// Replaces the selection with the text, as far as the limit allows; the caret goes after it.
void ReplaceSelection(HWND edit, const std::string& inserted, UndoRecord record) {
    EditState* state = StateOf<EditState>(edit);
    std::string text(TextOf(edit).View());
    size_t kept = text.size() - (state->end - state->start);
    size_t limit = LimitOf(edit);
    size_t room = limit > kept ? limit - kept : 0;
    const std::string converted = Converted(edit, inserted);
    std::string piece = converted.substr(0, room);
    const std::string removed = text.substr(state->start, state->end - state->start);
    if (record == UndoRecord::None) state->undo.Empty();
    else if (!removed.empty() || !piece.empty()) state->undo.Record(state->start, removed, piece, record == UndoRecord::Typing);
    text.replace(state->start, removed.size(), piece);
    TextOf(edit) = text;
    state->start = state->end = state->start + piece.size();
    state->modified = true;
    Notify(edit);
    if (piece.size() < converted.size()) NotifyParent(edit, EN_MAXTEXT);
}

// Puts back what the kept step changed, selecting the text put back, and keeps the reverse.
bool Undo(HWND edit) {
    EditState* state = StateOf<EditState>(edit);
    EditUndo::Change change;
    if (!state->undo.TakeUndo(&change)) return false;
    std::string text(TextOf(edit).View());
    text.replace(change.at, change.removed.size(), change.inserted);
    TextOf(edit) = text;
    state->start = change.at;
    state->end = change.at + change.inserted.size();
    state->modified = true;
    Notify(edit);
    return true;
}

void SetSelection(HWND edit, LONG_PTR from, LONG_PTR to) {
    EditState* state = StateOf<EditState>(edit);
    size_t size = TextOf(edit).size();
    if (from < 0) {
        state->start = state->end;
        return;
    }
    size_t first = std::min(static_cast<size_t>(from), size);
    size_t last = to < 0 ? size : std::min(static_cast<size_t>(to), size);
    state->start = std::min(first, last);
    state->end = std::max(first, last);
}

std::vector<size_t> LineStarts(HWND edit) {
    std::vector<size_t> starts{0};
    const std::string_view text = TextOf(edit);
    if (!IsMultiLine(edit)) return starts;
    for (size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2)) starts.push_back(at + 2);
    return starts;
}

size_t LineOf(HWND edit, size_t index) {
    std::vector<size_t> starts = LineStarts(edit);
    return static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), index) - starts.begin()) - 1;
}

size_t LineLength(HWND edit, size_t line) {
    std::vector<size_t> starts = LineStarts(edit);
    const CompactText& text = TextOf(edit);
    size_t end = line + 1 < starts.size() ? starts[line + 1] - 2 : text.size();
    return end - starts[line];
}

LRESULT OnGetLine(HWND edit, WPARAM line, LPARAM buffer) {
    std::vector<size_t> starts = LineStarts(edit);
    if (!IsMultiLine(edit)) line = 0;
    if (line >= starts.size() || buffer == 0) return 0;
    WORD capacity = 0;
    std::memcpy(&capacity, reinterpret_cast<void*>(buffer), sizeof capacity);
    size_t copied = std::min<size_t>(capacity, LineLength(edit, line));
    std::memcpy(reinterpret_cast<char*>(buffer), TextOf(edit).data() + starts[line], copied);
    return static_cast<LRESULT>(copied);
}

LRESULT OnGetSelection(HWND edit, WPARAM startOut, LPARAM endOut) {
    EditState* state = StateOf<EditState>(edit);
    if (startOut != 0) *reinterpret_cast<DWORD*>(startOut) = static_cast<DWORD>(state->start);
    if (endOut != 0) *reinterpret_cast<DWORD*>(endOut) = static_cast<DWORD>(state->end);
    if (state->end > 0xFFFF) return -1;
    return MAKELONG(state->start, state->end);
}

std::string SelectedText(HWND edit) {
    EditState* state = StateOf<EditState>(edit);
    return std::string(TextOf(edit).View().substr(state->start, state->end - state->start));
}

bool Copy(HWND edit) {
    std::string text = SelectedText(edit);
    if (text.empty() || (StyleOf(edit) & ES_PASSWORD) || !OpenClipboard(edit)) return false;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    EmptyClipboard();
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
    return true;
}

void Paste(HWND edit) {
    if ((StyleOf(edit) & ES_READONLY) || !IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(edit)) return;
    HANDLE block = GetClipboardData(CF_TEXT);
    const char* text = block != nullptr ? static_cast<const char*>(GlobalLock(block)) : nullptr;
    std::string pasted = text != nullptr ? std::string(text, strnlen(text, GlobalSize(block))) : std::string();
    if (block != nullptr) GlobalUnlock(block);
    CloseClipboard();
    if (!pasted.empty()) ReplaceSelection(edit, pasted, UndoRecord::Step);
}

// Backspace (before) or Delete: the selection, or else the character (or line break) beside the caret.
void DeleteAround(HWND edit, bool before) {
    EditState* state = StateOf<EditState>(edit);
    if (state->start == state->end) {
        const std::string_view text = TextOf(edit).View();
        if (before && state->start == 0) return;
        if (!before && state->end == text.size()) return;
        const bool lineBreak = IsMultiLine(edit) && (before ? state->start >= 2 && text.substr(state->start - 2, 2) == "\r\n"
                                                              : text.substr(state->end, 2) == "\r\n");
        const size_t width = lineBreak ? 2 : 1;
        if (before) state->start -= width;
        else state->end += width;
    }
    ReplaceSelection(edit, "", UndoRecord::Typing);
}

LRESULT OnChar(HWND edit, WPARAM character) {
    if (StyleOf(edit) & ES_READONLY) {
        MessageBeep(0);
        return 0;
    }
    const bool digitsOnly = (StyleOf(edit) & ES_NUMBER) != 0;
    if (character == '\b') DeleteAround(edit, true);
    else if (character == static_cast<unsigned char>(kUndoCharacter)) Undo(edit);
    else if (character == '\r' && IsMultiLine(edit)) ReplaceSelection(edit, "\r\n", UndoRecord::Typing);
    else if (character >= 0x20 && digitsOnly && (character < '0' || character > '9')) MessageBeep(0);
    else if (character >= 0x20) ReplaceSelection(edit, std::string(1, static_cast<char>(character)), UndoRecord::Typing);
    return 0;
}

LRESULT OnKeyDown(HWND edit, WPARAM key) {
    EditState* state = StateOf<EditState>(edit);
    size_t size = TextOf(edit).size();
    switch (key) {
    case VK_DELETE:
        if (!(StyleOf(edit) & ES_READONLY)) DeleteAround(edit, false);
        break;
    case VK_LEFT:
        state->start = state->end = state->start == state->end && state->start > 0 ? state->start - 1 : state->start;
        break;
    case VK_RIGHT:
        state->start = state->end = state->start == state->end && state->end < size ? state->end + 1 : state->end;
        break;
    case VK_HOME:
        state->start = state->end = 0;
        break;
    case VK_END:
        state->start = state->end = size;
        break;
    }
    return 0;
}

LRESULT OnSetText(HWND edit, WPARAM wParam, LPARAM lParam) {
    const std::string text = CaseConverted(edit, lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "");
    DefWindowProcA(edit, WM_SETTEXT, wParam, reinterpret_cast<LPARAM>(text.c_str()));
    EditState* state = StateOf<EditState>(edit);
    state->start = state->end = 0;
    state->modified = false;
    state->undo.Empty();
    if (!IsMultiLine(edit)) Notify(edit);
    return TRUE;
}

LRESULT OnLineIndex(HWND edit, WPARAM line) {
    std::vector<size_t> starts = LineStarts(edit);
    size_t wanted = static_cast<LONG_PTR>(line) < 0 ? LineOf(edit, StateOf<EditState>(edit)->end) : line;
    return wanted < starts.size() ? static_cast<LRESULT>(starts[wanted]) : -1;
}

LRESULT OnLineLength(HWND edit, WPARAM index) {
    size_t at = static_cast<LONG_PTR>(index) < 0 ? StateOf<EditState>(edit)->end : std::min<size_t>(index, TextOf(edit).size());
    return static_cast<LRESULT>(LineLength(edit, LineOf(edit, at)));
}

void SetStyleBit(HWND edit, DWORD bit, bool on) {
    SetWindowLongA(edit, GWL_STYLE, static_cast<LONG>(on ? StyleOf(edit) | bit : StyleOf(edit) & ~bit));
}

// The text is drawn by the alignment style; a password field shows one '*' a character.
struct EditAlignment {
    DWORD style;
    UINT format;
};
constexpr EditAlignment kEditAlignments[] = {{ES_LEFT, DT_LEFT}, {ES_CENTER, DT_CENTER}, {ES_RIGHT, DT_RIGHT}};

// The field on the brush its parent gives (that of a static control while it cannot be typed
// in), so that it covers whatever was drawn over it, then its text.
LRESULT OnPaint(HWND edit) {
    const DWORD style = StyleOf(edit);
    const bool locked = (style & (ES_READONLY | WS_DISABLED)) != 0;
    return PaintOnParentBrush(edit, locked ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, [&](HDC dc, const RECT& client, HBRUSH) {
        const CompactText& text = TextOf(edit);
        const std::string shown = (style & ES_PASSWORD) != 0 ? std::string(text.size(), '*') : std::string(text.c_str(), text.size());
        UINT format = IsMultiLine(edit) ? DT_WORDBREAK : DT_SINGLELINE;
        for (const EditAlignment& alignment : kEditAlignments)
            if ((style & (ES_CENTER | ES_RIGHT)) == alignment.style) format |= alignment.format;
        RECT area = client;
        DrawTextA(dc, shown.c_str(), static_cast<int>(shown.size()), &area, format | DT_NOPREFIX);
    });
}

}  // namespace

LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT answer = 0;
    if (HandleCommonMessage<EditState>(edit, message, wParam, &answer)) return answer;
    // Looked up only by the messages that use it: most messages an edit gets leave it alone.
    auto state = [edit] { return StateOf<EditState>(edit); };
    switch (message) {
    case WM_SETTEXT: return OnSetText(edit, wParam, lParam);
    case WM_PAINT: return OnPaint(edit);
    case WM_CHAR: return OnChar(edit, wParam);
    case WM_KEYDOWN: return OnKeyDown(edit, wParam);
    case EM_GETSEL: return OnGetSelection(edit, wParam, lParam);
    case EM_SETSEL: SetSelection(edit, static_cast<LONG_PTR>(wParam), lParam); return 0;
    case EM_REPLACESEL:
        ReplaceSelection(edit, lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "", wParam ? UndoRecord::Step : UndoRecord::None);
        return 0;
    case EM_LIMITTEXT: state()->limit = wParam; return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(LimitOf(edit));
    case EM_GETMODIFY: return state()->modified;
    case EM_SETMODIFY: state()->modified = wParam != 0; return 0;
    case EM_SETREADONLY: SetStyleBit(edit, ES_READONLY, wParam != 0); return TRUE;
    case EM_GETLINECOUNT: return static_cast<LRESULT>(LineStarts(edit).size());
    case EM_LINEINDEX: return OnLineIndex(edit, wParam);
    case EM_LINELENGTH: return OnLineLength(edit, wParam);
    case EM_LINEFROMCHAR: return static_cast<LRESULT>(LineOf(edit, static_cast<LONG_PTR>(wParam) < 0 ? state()->end : wParam));
    case EM_GETLINE: return OnGetLine(edit, wParam, lParam);
    case EM_SCROLLCARET: return TRUE;  // everything is visible: nothing scrolls
    case EM_CANUNDO: return state()->undo.CanUndo();
    case EM_UNDO:
    case WM_UNDO: return Undo(edit) || !IsMultiLine(edit);  // a single-line field always answers TRUE
    case EM_EMPTYUNDOBUFFER: state()->undo.Empty(); return 0;
    case WM_COPY: Copy(edit); return 0;
    case WM_CUT: if (!(StyleOf(edit) & ES_READONLY) && Copy(edit)) ReplaceSelection(edit, "", UndoRecord::Step); return 0;
    case WM_CLEAR:
        if (!(StyleOf(edit) & ES_READONLY) && state()->start != state()->end) ReplaceSelection(edit, "", UndoRecord::Step);
        return 0;
    case WM_PASTE: Paste(edit); return 0;
    case WM_SETFOCUS: NotifyParent(edit, EN_SETFOCUS); return 0;
    case WM_KILLFOCUS: NotifyParent(edit, EN_KILLFOCUS); return 0;
    case WM_LBUTTONDOWN: SetFocus(edit); return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS |
               (IsMultiLine(edit) && (StyleOf(edit) & ES_WANTRETURN) ? DLGC_WANTALLKEYS : 0);
    }
    return DefWindowProcA(edit, message, wParam, lParam);
}

}  // namespace qxwin
