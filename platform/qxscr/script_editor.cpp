/*
 * Runs a text editing window: window messages become caret moves, selections and edits of one text
 * model, and the same model answers the calls of the owning view. Edits a person makes go through
 * Edit or EditInOneGo, which refuse them when read-only, keep an undo step, mark the text modified
 * and tell the site; SetText and ReplaceSelection change the model without any of that. Code that
 * moves the caret or edits saves the old caret and anchor first, then hands them to Repaint, which
 * scrolls if needed and invalidates the lines concerned. Model lines and columns count from 0,
 * while several messages and methods count from 1. The site pointer is optional and tested before
 * use.
 */
#include "platform/qxscr/script_editor.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/qxscr/service_windows.h"

namespace {

using qxscr::CaretMove;
using qxscr::TextPlace;

struct KeyMove {
    UINT key;
    CaretMove plain;
    CaretMove withCtrl;
};
// Ctrl changes the move only for Home and End, which then go to the ends of the text instead of
// the line; the other keys name the same move twice.
constexpr KeyMove kKeyMoves[] = {
    {VK_LEFT, CaretMove::Left, CaretMove::Left},          {VK_RIGHT, CaretMove::Right, CaretMove::Right},
    {VK_UP, CaretMove::Up, CaretMove::Up},                {VK_DOWN, CaretMove::Down, CaretMove::Down},
    {VK_HOME, CaretMove::LineStart, CaretMove::TextStart}, {VK_END, CaretMove::LineEnd, CaretMove::TextEnd},
    {VK_PRIOR, CaretMove::PageUp, CaretMove::PageUp},     {VK_NEXT, CaretMove::PageDown, CaretMove::PageDown},
};

struct CtrlCommand {
    UINT key;
    HRESULT (CQXSCR_Editor::*command)();
};
// The keys are virtual key codes, which for letters equal the capital letter, so the state of
// Shift or Caps Lock does not matter here.
constexpr CtrlCommand kCtrlCommands[] = {
    {'A', &CQXSCR_Editor::SelectAll}, {'C', &CQXSCR_Editor::Copy},
    {'X', &CQXSCR_Editor::Cut},       {'V', &CQXSCR_Editor::Paste},
};

bool IsHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// Copies the text with its terminator into a block of the context's heap, for handing to a caller.
// Returns null when the allocation fails, which callers turn into E_OUTOFMEMORY.
char* HeapCopy(ContextRecord* context, const std::string& text) {
    auto* copy = static_cast<char*>(QXVM_HeapAlloc(context->Heap, text.size() + 1, 0));
    if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

}  // namespace

CQXSCR_Editor::~CQXSCR_Editor() { qxscr::DestroyServiceWindow(&window_); }

HRESULT CQXSCR_Editor::CreateWindowIn(HWND parent) {
    // The window starts disabled, so it takes no keys or mouse until Enable is called. MeasureFont
    // has to follow, since it needs the window's device context.
    window_ = qxscr::CreateServiceWindow(kQXSCR_EditorClass, WindowProc, parent, this, WS_CLIPSIBLINGS | WS_DISABLED);
    if (window_ == nullptr) return E_OUTOFMEMORY;
    MeasureFont();
    return S_OK;
}

void CQXSCR_Editor::MeasureFont() {
    // A stock object, so it is never deleted, and GetFont can hand out the same handle.
    font_ = static_cast<HFONT>(GetStockObject(SYSTEM_FIXED_FONT));
    HDC dc = GetDC(window_);
    HGDIOBJ old = SelectObject(dc, font_);
    TEXTMETRICA metrics{};
    if (GetTextMetricsA(dc, &metrics)) {
        // Both sizes are kept at 1 or more because PlaceAt, VisibleLines and Paint divide by them.
        // If the metrics can't be read, the defaults from the class stay.
        lineHeight_ = std::max<int>(1, metrics.tmHeight);
        charWidth_ = std::max<int>(1, metrics.tmAveCharWidth);
    }
    SelectObject(dc, old);
    ReleaseDC(window_, dc);
}

LRESULT CALLBACK CQXSCR_Editor::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CQXSCR_Editor* editor = qxscr::ObjectOf<CQXSCR_Editor>(window, message, lParam);
    // window_ is set only when CreateServiceWindow returns, so messages sent during creation get
    // default handling instead of reaching a half-made editor.
    if (editor == nullptr || editor->window_ == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    return editor->OnMessage(message, wParam, lParam);
}

LRESULT CQXSCR_Editor::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS | DLGC_WANTCHARS;
    case WM_GETTEXT: return CopyTextOut(wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(text_.TextLength());
    case EM_GETSEL: return AnswerSelection(wParam, lParam);
    case EM_GETMODIFY: return modified_;
    case QXSCR_EM_GETCARET:
        // Either pointer may be 0 when the sender wants only one of the values; both are answered
        // counting from 1.
        if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(text_.Caret().line + 1);
        if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(text_.Caret().column + 1);
        return 1;
    case QXSCR_EM_POINTOFPLACE: {
        const TextPlace place = PlaceOf(static_cast<LONG>(wParam) - 1, static_cast<LONG>(lParam));
        const POINT cell = CellPoint(place);
        // A quarter of a character, not half, because PlaceAt rounds to the nearest column edge.
        // With 8-pixel characters the offset is 2, and (2 + 4) / 8 gives 0, the same column; an
        // offset of 4 would give 8 / 8 = 1, the next one.
        return MAKELONG(cell.x + charWidth_ / 4, cell.y + lineHeight_ / 2);
    }
    case QXSCR_EM_GETLINEDATA:
        // Lines count from 1 here; 0 is answered first because wParam - 1 would wrap to a huge
        // index.
        return wParam == 0 ? 0 : reinterpret_cast<LRESULT>(text_.LineData(wParam - 1));
    case WM_TIMER:
        if (wParam != kAutoPopupTimer) break;
        // A window timer repeats until killed, so stopping it at its first tick makes the popup
        // request happen once per pause in typing.
        KillTimer(window_, kAutoPopupTimer);
        if (autoPopup_ != 0 && site_ != nullptr) site_->CodeAssist();
        return 0;
    case WM_PAINT: Paint(); return 0;
    case WM_SIZE: if (ScrollCaretIntoView()) InvalidateRect(window_, nullptr, TRUE); return 0;
    case WM_KEYUP:
        if (PreviewedBySite(message, wParam)) return 0;
        break;
    case WM_KEYDOWN:
        if (PreviewedBySite(message, wParam)) return 0;
        // The report comes before the key acts, so the site hears whether there was a selection
        // before the key could replace or delete it.
        Report(WM_KEYDOWN, wParam);
        OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR:
        if (PreviewedBySite(message, wParam)) return 0;
        Report(WM_CHAR, wParam);
        OnChar(static_cast<char>(wParam));
        // Setting a timer with the same id restarts it, so the delay runs from the last character
        // typed. The window is tested again because the site was called during OnChar and may have
        // had the control destroyed.
        if (autoPopup_ != 0 && window_ != nullptr) SetTimer(window_, kAutoPopupTimer, popupDelay_, nullptr);
        return 0;
    case WM_SETFOCUS:
        // PaintLine draws the caret only while the window has the focus, so its line is repainted
        // on gaining the focus and again on losing it.
        InvalidateLines(text_.Caret().line, text_.Caret().line);
        if (site_ != nullptr) site_->Activated();
        return 0;
    case WM_KILLFOCUS:
        Report(WM_KILLFOCUS, 0);
        InvalidateLines(text_.Caret().line, text_.Caret().line);
        if (site_ != nullptr) site_->FocusChanged();
        return 0;
    case WM_LBUTTONDOWN:
        Report(WM_LBUTTONDOWN, wParam);
        OnButtonDown(point, (wParam & MK_SHIFT) != 0);
        return 0;
    case WM_LBUTTONDBLCLK: OnButtonDoubleClick(point); return 0;
    case WM_MOUSEMOVE:
        if (selecting_) {
            const TextPlace caret = text_.Caret(), anchor = text_.Anchor();
            text_.PlaceCaret(PlaceAt(point), true);
            Repaint(caret, anchor);
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        // ReleaseCapture sends WM_CAPTURECHANGED back into this case before it returns. That
        // message also ends the drag when another window takes the mouse, with no button-up ever
        // arriving here.
        if (selecting_ && message == WM_LBUTTONUP) ReleaseCapture();
        selecting_ = false;
        return 0;
    case WM_RBUTTONDOWN:
        if (site_ != nullptr) site_->ContextMenu();
        return 0;
    case WM_NCDESTROY:
        window_ = nullptr;
        break;
    }
    return DefWindowProcA(window_, message, wParam, lParam);
}

// A key the site takes (an open completion list) goes no further.
bool CQXSCR_Editor::PreviewedBySite(UINT message, WPARAM key) {
    // Starts as FALSE so that a site which succeeds without setting it leaves the key to the
    // editor; a failed call counts the same.
    BOOL handled = FALSE;
    return site_ != nullptr && SUCCEEDED(site_->PreviewKey(message, key, &handled)) && handled;
}

POINT CQXSCR_Editor::CellPoint(TextPlace place) const {
    // Works in shown columns, where a tab takes up the blanks to its stop. With 8-pixel
    // characters, shown column 12 and first column 5 give x = 20 + 7 * 8 = 76. The std::min calls
    // keep the unsigned differences from wrapping: a place scrolled off to the left or above lands
    // on the margin's edge or the top row.
    const size_t shown = place.line < text_.LineCount() ? qxscr::ShownColumn(text_.Line(place.line), place.column) : place.column;
    return {kMarginWidth + static_cast<LONG>(shown - std::min(shown, leftColumn_)) * charWidth_,
            static_cast<LONG>(place.line - std::min(place.line, topLine_)) * lineHeight_};
}

HRESULT CQXSCR_Editor::CreateOptionsPage(DWORD, DWORD, DWORD, DWORD, DWORD, DWORD messageOptions, char*, DWORD* result,
                                         PROPSHEETPAGEA* page) {
    if (page == nullptr) return E_POINTER;
    // Kept in a member and not on the stack, because the page is given its address and reads it
    // after this call has returned. The editor must outlive the options sheet.
    messagesPage_ = {context_, messageOptions};
    qxscr::FillMessagesPage(page, &messagesPage_);
    if (result != nullptr) *result = 1;
    return S_OK;
}

HRESULT CQXSCR_Editor::GetCaretScreenPoint(POINT* point) {
    if (point == nullptr) return E_POINTER;
    *point = CellPoint(text_.Caret());
    if (window_ != nullptr) ClientToScreen(window_, point);
    return S_OK;
}

HRESULT CQXSCR_Editor::GetLineCount(LONG* count) {
    if (count == nullptr) return E_POINTER;
    *count = static_cast<LONG>(text_.LineCount());
    return S_OK;
}

HRESULT CQXSCR_Editor::GetLineData(LONG line, void** data) {
    if (data == nullptr) return E_POINTER;
    *data = nullptr;
    if (line < 0 || static_cast<size_t>(line) >= text_.LineCount()) return E_INVALIDARG;
    *data = text_.LineData(static_cast<size_t>(line));
    return S_OK;
}

HRESULT CQXSCR_Editor::SetLineData(LONG line, void* data) {
    // The sign is tested before the cast, which would turn a negative line into a huge index. The
    // line is repainted because its margin glyph is drawn from this data.
    if (line < 0 || !text_.SetLineData(static_cast<size_t>(line), data)) return E_INVALIDARG;
    if (window_ != nullptr) InvalidateLines(static_cast<size_t>(line), static_cast<size_t>(line));
    return S_OK;
}

HRESULT CQXSCR_Editor::GetLineObject(LONG line, QXSCR_LineObject** holder) {
    if (holder == nullptr) return E_POINTER;
    *holder = nullptr;
    if (line < 0 || static_cast<size_t>(line) >= text_.LineCount()) return E_INVALIDARG;
    *holder = static_cast<QXSCR_LineObject*>(text_.LineObject(static_cast<size_t>(line)));
    return S_OK;
}

HRESULT CQXSCR_Editor::SetLineObject(LONG line, QXSCR_LineObject* holder) {
    return line >= 0 && text_.SetLineObject(static_cast<size_t>(line), holder) ? S_OK : E_INVALIDARG;
}

HRESULT CQXSCR_Editor::ResetLine(LONG line) {
    // Checked up front so that a bad line changes neither the line object nor the data;
    // SetLineData then also repaints the margin.
    if (line < 0 || static_cast<size_t>(line) >= text_.LineCount()) return E_INVALIDARG;
    text_.SetLineObject(static_cast<size_t>(line), nullptr);
    return SetLineData(line, nullptr);
}

LRESULT CQXSCR_Editor::CopyTextOut(WPARAM size, LPARAM buffer) const {
    if (size == 0 || buffer == 0) return 0;
    const std::string text = text_.Text();
    // The size counts the terminator, as for WM_GETTEXT: with 10 characters of text and a size of
    // 4, three are copied, then the NUL, and 3 is returned.
    const size_t copied = std::min(text.size(), static_cast<size_t>(size) - 1);
    std::memcpy(reinterpret_cast<char*>(buffer), text.data(), copied);
    reinterpret_cast<char*>(buffer)[copied] = '\0';
    return static_cast<LRESULT>(copied);
}

LRESULT CQXSCR_Editor::AnswerSelection(WPARAM start, LPARAM end) const {
    DWORD from = 0, to = 0;
    // The cast is needed only because the interface method isn't const; GetSelection changes
    // nothing in the editor.
    const_cast<CQXSCR_Editor*>(this)->GetSelection(&from, &to);
    if (start != 0) *reinterpret_cast<DWORD*>(start) = from;
    if (end != 0) *reinterpret_cast<DWORD*>(end) = to;
    // The result packs two 16-bit halves, so a selection reaching past 65535 answers -1; the
    // DWORDs behind the pointers still get the full offsets.
    return from > 0xFFFF || to > 0xFFFF ? -1 : static_cast<LRESULT>(MAKELONG(from, to));
}

void CQXSCR_Editor::OnKeyDown(UINT key) {
    // Ctrl chords in the command table come first; a chord not listed there goes on to the tests
    // below, which is how Ctrl+Home reaches its move and why Ctrl+Delete acts like Delete.
    const bool ctrl = IsHeld(VK_CONTROL);
    if (ctrl)
        for (const CtrlCommand& command : kCtrlCommands)
            if (command.key == key) {
                (this->*command.command)();
                return;
            }
    if (key == VK_DELETE) {
        Edit(&CQXSCR_Editor::DeleteAhead);
        return;
    }
    for (const KeyMove& move : kKeyMoves) {
        if (move.key != key) continue;
        const TextPlace caret = text_.Caret(), anchor = text_.Anchor();
        // Shift keeps the anchor and so extends the selection; the count of visible lines is the
        // distance for Page Up and Page Down.
        text_.MoveCaret(ctrl ? move.withCtrl : move.plain, IsHeld(VK_SHIFT), VisibleLines());
        Repaint(caret, anchor);
        ShowCaretStatus();
        return;
    }
}

// Backspace deletes (its character, as in a standard edit control), Enter splits the line and
// Tab inserts a tab; other control characters (the Ctrl chords'
// characters among them) type nothing. A double-byte lead waits for its trail byte.
void CQXSCR_Editor::OnChar(char typed) {
    const auto byte = static_cast<unsigned char>(typed);
    // The trail byte is taken before any other test, since its value may equal that of an ordinary
    // character. Lead and trail then go in as one edit and one undo step.
    if (leadPending_) {
        leadPending_ = false;
        typed_.push_back(typed);
        Edit(&CQXSCR_Editor::TypeCharacter);
        return;
    }
    if (typed == '\b') {
        Edit(&CQXSCR_Editor::DeleteBack);
        return;
    }
    // typed_ is filled before the lead byte test, so a lead is already stored when its trail byte
    // is appended by the next call.
    if (typed == '\r') typed_.assign(1, '\n');
    else if (typed == '\t' || (byte >= 0x20 && byte != 0x7F)) typed_.assign(1, typed);
    else return;
    if (IsDBCSLeadByte(byte)) {
        leadPending_ = true;
        return;
    }
    Edit(&CQXSCR_Editor::TypeCharacter);
}

bool CQXSCR_Editor::TypeCharacter() {
    // Typing over a selection replaces it; with none, the text goes in at the caret.
    text_.ReplaceSelection(typed_);
    return true;
}

void CQXSCR_Editor::OnButtonDown(POINT point, bool extend) {
    // Changing the focus sends its messages at once, so the site's Activated has run before the
    // caret is placed.
    SetFocus(window_);
    const TextPlace caret = text_.Caret(), anchor = text_.Anchor();
    text_.PlaceCaret(PlaceAt(point), extend);
    // With the mouse captured, a drag goes on selecting outside the window, until the button goes
    // up or the capture is lost.
    SetCapture(window_);
    selecting_ = true;
    Repaint(caret, anchor);
    ShowCaretStatus();
}

void CQXSCR_Editor::OnButtonDoubleClick(POINT point) {
    const TextPlace caret = text_.Caret(), anchor = text_.Anchor();
    text_.SelectWordAt(PlaceAt(point));
    Repaint(caret, anchor);
}

TextPlace CQXSCR_Editor::PlaceAt(POINT point) const {
    // Points above the window or in the margin count as row 0 or the first shown column, which
    // happens in a captured drag.
    const LONG row = std::max<LONG>(0, point.y) / lineHeight_;
    // Half a character is added so that a click goes to the nearer edge. With 8-pixel characters,
    // 27 pixels past the margin gives 31 / 8 = 3, and 29 gives 33 / 8 = 4.
    const LONG x = std::max<LONG>(0, point.x - kMarginWidth) + charWidth_ / 2;
    const size_t line = topLine_ + static_cast<size_t>(row);
    const size_t shown = leftColumn_ + static_cast<size_t>(x / charWidth_);
    // Below the last line there is no text to turn a shown column into a real one, so the raw
    // column is passed and Clamped brings the place into the text.
    return text_.Clamped({line, line < text_.LineCount() ? qxscr::ColumnAtShown(text_.Line(line), shown) : shown});
}

size_t CQXSCR_Editor::VisibleLines() const {
    RECT client{};
    GetClientRect(window_, &client);
    // Only whole lines count, but at least 1 even in an empty client area, so ScrollCaretIntoView
    // still puts the caret's line at the top.
    return static_cast<size_t>(std::max<LONG>(1, (client.bottom - client.top) / lineHeight_));
}

size_t CQXSCR_Editor::VisibleColumns() const {
    RECT client{};
    GetClientRect(window_, &client);
    return static_cast<size_t>(std::max<LONG>(1, (client.right - kMarginWidth) / charWidth_));
}

void CQXSCR_Editor::Report(UINT message, WPARAM key) {
    if (site_ != nullptr) site_->KeyEvent(message, key, text_.HasSelection());
}

bool CQXSCR_Editor::Edit(bool (CQXSCR_Editor::*change)()) {
    if (readOnly_) {
        MessageBeep(MB_OK);
        return false;
    }
    const TextPlace caret = text_.Caret(), anchor = text_.Anchor();
    // The old lines must be kept before the change runs. If the change reports that it did
    // nothing, such as a delete with nothing to delete, the step is dropped again and neither the
    // modified flag nor the site hears of it.
    KeepForUndo();
    if (!(this->*change)()) {
        history_.pop_back();
        return false;
    }
    EndUndoStep();
    // Set before AfterTextChange, so a site that asks IsModified from within TextModified gets
    // TRUE.
    modified_ = TRUE;
    Repaint(caret, anchor);
    AfterTextChange();
    return true;
}

bool CQXSCR_Editor::EditInOneGo(const std::string& replacement) {
    if (readOnly_) {
        MessageBeep(MB_OK);
        return false;
    }
    KeepForUndo();
    const TextPlace caret = text_.Caret(), anchor = text_.Anchor();
    // An empty replacement deletes the selection, as Cut and DeleteSelection use it. Unlike Edit,
    // this has no outcome that takes the undo step back.
    text_.ReplaceSelection(replacement);
    EndUndoStep();
    modified_ = TRUE;
    Repaint(caret, anchor);
    AfterTextChange();
    return true;
}

void CQXSCR_Editor::AfterTextChange() {
    if (site_ != nullptr) site_->TextModified();
    ShowCaretStatus();
}

void CQXSCR_Editor::ShowCaretStatus() {
    if (site_ == nullptr) return;
    // Put together by hand: it is shown at every key.
    char status[64] = "Line ";
    char* end = std::to_chars(status + 5, status + 30, text_.Caret().line + 1).ptr;
    std::memcpy(end, ", Column ", 9);
    *std::to_chars(end + 9, status + sizeof status - 1, text_.Caret().column + 1).ptr = '\0';
    site_->ShowStatus(status);
}

void CQXSCR_Editor::Repaint(TextPlace oldCaret, TextPlace oldAnchor) {
    // Taken before the early return below, so that a scroll, which repaints everything anyway,
    // doesn't leave the change for a later repaint.
    const qxscr::EditorText::Change change = text_.TakeChange();
    if (ScrollCaretIntoView()) {
        InvalidateRect(window_, nullptr, TRUE);
        return;
    }
    size_t first = std::min({oldCaret.line, oldAnchor.line, text_.Caret().line, text_.Anchor().line});
    size_t last = std::max({oldCaret.line, oldAnchor.line, text_.Caret().line, text_.Anchor().line});
    if (change.any) {
        first = std::min(first, change.firstLine);
        last = change.linesMoved ? SIZE_MAX : std::max(last, change.lastLine);
    }
    InvalidateLines(first, last);
}

void CQXSCR_Editor::InvalidateLines(size_t first, size_t last) {
    if (window_ == nullptr) return;
    RECT client{};
    GetClientRect(window_, &client);
    // Must come before the subtractions below, which are unsigned and would wrap for a line above
    // the view.
    if (last < topLine_) return;
    const LONG top = first <= topLine_ ? 0 : static_cast<LONG>(first - topLine_) * lineHeight_;
    const LONG bottom = last == SIZE_MAX || last - topLine_ >= static_cast<size_t>(client.bottom / lineHeight_ + 1)
                            ? client.bottom
                            : static_cast<LONG>(last - topLine_ + 1) * lineHeight_;
    if (top >= bottom) return;
    RECT lines{client.left, top, client.right, bottom};
    InvalidateRect(window_, &lines, TRUE);
}

bool CQXSCR_Editor::ScrollCaretIntoView() {
    const size_t visible = VisibleLines();
    const TextPlace caret = text_.Caret();
    const size_t oldTop = topLine_, oldLeft = leftColumn_;
    if (caret.line < topLine_) topLine_ = caret.line;
    else if (caret.line >= topLine_ + visible) topLine_ = caret.line - visible + 1;
    topLine_ = std::min(topLine_, text_.LineCount() - 1);
    const size_t columns = VisibleColumns();
    const size_t shown = qxscr::ShownColumn(text_.Line(caret.line), caret.column);
    if (shown < leftColumn_) leftColumn_ = shown;
    else if (shown >= leftColumn_ + columns) leftColumn_ = shown - columns + 1;
    // Nothing is invalidated here; a caller that gets true has to repaint the whole window, since
    // every shown line may have moved.
    return topLine_ != oldTop || leftColumn_ != oldLeft;
}

void CQXSCR_Editor::Paint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window_, &paint);
    RECT margin{0, paint.rcPaint.top, kMarginWidth, paint.rcPaint.bottom};
    // The margin is filled before the lines are drawn, because PaintLine lets the site draw its
    // glyphs over it.
    FillRect(dc, &margin, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ oldFont = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(window_) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    const size_t first = topLine_ + static_cast<size_t>(std::max<LONG>(0, paint.rcPaint.top) / lineHeight_);
    // The bottom of the paint rectangle is exclusive: at 32 with a height of 16 the last line is
    // 31 / 16 = 1, not 2.
    const size_t last = topLine_ + static_cast<size_t>(std::max<LONG>(0, paint.rcPaint.bottom - 1) / lineHeight_);
    const size_t columns = VisibleColumns() + 1;  // the last one may show in part
    for (size_t line = first; line <= last && line < text_.LineCount(); ++line)
        PaintLine(dc, line, static_cast<int>(line - topLine_) * lineHeight_, columns);
    SelectObject(dc, oldFont);
    EndPaint(window_, &paint);
}

void CQXSCR_Editor::PaintLine(HDC dc, size_t line, int y, size_t columns) {
    const std::string& text = text_.Line(line);
    if (void* data = text_.LineData(line); data != nullptr && site_ != nullptr)
        site_->DrawMarginGlyph(static_cast<const DWORD*>(data), dc, 0, y, 0, 0);
    // Where column 0 would lie; it goes left of the margin, even below zero, once the view has
    // scrolled sideways.
    const int x = kMarginWidth - static_cast<int>(leftColumn_) * charWidth_;
    // Tabs are drawn as the blanks to the next tab stop; places are measured the same way. Only
    // the columns in view are drawn, from the margin's edge on: the margin keeps its glyphs.
    std::string expanded;
    // For a line with tabs this views the string `expanded`, which is declared outside the branch
    // so that it lives until the text is drawn.
    std::string_view shown = text;
    if (text.find('\t') != std::string::npos) shown = expanded = qxscr::ShownLine(text);
    if (shown.size() > leftColumn_) {
        const std::string_view inView = shown.substr(leftColumn_, columns);
        TextOutA(dc, kMarginWidth, y, inView.data(), static_cast<int>(inView.size()));
    }
    auto columnX = [&](size_t column) {
        // Columns scrolled off to the left are held at the margin's edge, so inverting never
        // reaches the glyphs.
        return std::max(kMarginWidth, x + static_cast<int>(qxscr::ShownColumn(text, column)) * charWidth_);
    };
    auto [from, to] = text_.Selection();
    if (text_.HasSelection() && from.line <= line && line <= to.line) {
        const size_t start = line == from.line ? from.column : 0;
        // A selected line end shows as one column past the text.
        const size_t end = line == to.line ? to.column : text.size() + 1;
        RECT selected{columnX(start), y, columnX(end), y + lineHeight_};
        // When this line's selected part lies wholly left of the view, both edges fall on the
        // margin and there is nothing to invert.
        if (selected.left < selected.right) InvertRect(dc, &selected);
    }
    if (line == text_.Caret().line && GetFocus() == window_) {
        const int caretX = columnX(text_.Caret().column);
        RECT caret{caretX, y, caretX + 1, y + lineHeight_};
        InvertRect(dc, &caret);
    }
}

HRESULT CQXSCR_Editor::SetText(const char* text) {
    text_.SetText(text != nullptr ? text : "");
    topLine_ = leftColumn_ = 0;
    // The pending change is dropped because the whole window is repainted just below. The modified
    // flag is left as it was; EndLoad clears it once the owner has finished loading.
    text_.TakeChange();
    if (window_ != nullptr) InvalidateRect(window_, nullptr, TRUE);
    return S_OK;
}

HRESULT CQXSCR_Editor::GetText(DWORD* length, char** text) {
    if (text == nullptr) return E_POINTER;
    const std::string all = text_.Text();
    *text = HeapCopy(context_, all);
    // The length is optional and leaves out the terminator; it is 0 when the copy could not be
    // made.
    if (length != nullptr) *length = *text != nullptr ? static_cast<DWORD>(all.size()) : 0;
    return *text != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT CQXSCR_Editor::GetTextLength(DWORD* length) {
    if (length == nullptr) return E_POINTER;
    *length = static_cast<DWORD>(text_.TextLength());
    return S_OK;
}

HRESULT CQXSCR_Editor::IsModified(BOOL* modified) {
    if (modified == nullptr) return E_POINTER;
    *modified = modified_;
    return S_OK;
}

HRESULT CQXSCR_Editor::SetModified(BOOL modified) {
    modified_ = modified ? TRUE : FALSE;
    return S_OK;
}

HRESULT CQXSCR_Editor::Enable(BOOL enable) {
    if (window_ != nullptr) EnableWindow(window_, enable);
    return S_OK;
}

HRESULT CQXSCR_Editor::SetReadOnly(BOOL readOnly) {
    // Read-only stops the edits that go through Edit and EditInOneGo; ReplaceSelection, the
    // program's way in, doesn't test it. The window style repeats the flag for whoever looks at
    // the window alone.
    readOnly_ = readOnly ? TRUE : FALSE;
    if (window_ != nullptr) {
        const LONG_PTR style = GetWindowLongPtrA(window_, GWL_STYLE);
        SetWindowLongPtrA(window_, GWL_STYLE, readOnly_ ? style | QXSCR_ES_READONLY : style & ~static_cast<LONG_PTR>(QXSCR_ES_READONLY));
    }
    return S_OK;
}

HRESULT CQXSCR_Editor::Activate() {
    if (window_ != nullptr) SetFocus(window_);
    return S_OK;
}

HRESULT CQXSCR_Editor::Move(RECT rect) {
    if (window_ != nullptr) MoveWindow(window_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    return S_OK;
}

HRESULT CQXSCR_Editor::EndLoad() {
    modified_ = FALSE;
    return S_OK;
}

HRESULT CQXSCR_Editor::GetCaretLine(char** lineText, LONG* line, LONG* column) {
    // The line is given from 0 but the column from 1, while SetCaretLine takes both from 1. A
    // caret at the start of the third line answers 2 and 1, and SetCaretLine(3, 1) goes back
    // there.
    const TextPlace caret = text_.Caret();
    if (line != nullptr) *line = static_cast<LONG>(caret.line);
    if (column != nullptr) *column = static_cast<LONG>(caret.column + 1);
    if (lineText == nullptr) return S_OK;
    *lineText = HeapCopy(context_, text_.Line(caret.line));
    return *lineText != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT CQXSCR_Editor::SetCaretLine(LONG line, LONG column) {
    const TextPlace caret = text_.Caret(), anchor = text_.Anchor();
    // Values below 1 count as 1, which also keeps a negative number from becoming a huge index.
    text_.PlaceCaret({static_cast<size_t>(std::max<LONG>(line, 1) - 1), static_cast<size_t>(std::max<LONG>(column, 1) - 1)}, false);
    Repaint(caret, anchor);
    return S_OK;
}

HRESULT CQXSCR_Editor::GetSelection(DWORD* start, DWORD* end) {
    auto [from, to] = text_.Selection();
    if (start != nullptr) *start = static_cast<DWORD>(text_.OffsetOf(from));
    if (end != nullptr) *end = static_cast<DWORD>(text_.OffsetOf(to));
    return S_OK;
}

HRESULT CQXSCR_Editor::SetSelection(DWORD start, DWORD end) {
    const TextPlace caret = text_.Caret(), anchor = text_.Anchor();
    text_.Select(start, end);
    Repaint(caret, anchor);
    return S_OK;
}

HRESULT CQXSCR_Editor::HasSelection(BOOL* selected) {
    if (selected == nullptr) return E_POINTER;
    *selected = text_.HasSelection() ? TRUE : FALSE;
    return S_OK;
}

HRESULT CQXSCR_Editor::ReplaceSelection(const char* text) {
    const TextPlace caret = text_.Caret(), anchor = text_.Anchor();
    // A program's change: no undo step is kept, the modified flag stays and the site isn't told.
    // Null counts as empty text and deletes the selection.
    text_.ReplaceSelection(text != nullptr ? text : "");
    Repaint(caret, anchor);
    return S_OK;
}

HRESULT CQXSCR_Editor::InsertAtCaret(const char* text) {
    const TextPlace caret = text_.Caret();
    // Drops the selection but leaves the caret where it is, so the text is inserted and replaces
    // nothing.
    text_.PlaceCaret(caret, false);
    return ReplaceSelection(text);
}

HRESULT CQXSCR_Editor::Cut() {
    if (!text_.HasSelection()) return S_FALSE;
    // Tested before the clipboard is written, so a refused cut leaves the clipboard's content
    // alone.
    if (readOnly_) {
        MessageBeep(MB_OK);
        return S_FALSE;
    }
    // The text is deleted only once the clipboard has it; if writing fails, the selection stays.
    if (!qxscr::WriteClipboardText(window_, text_.SelectedText())) return E_FAIL;
    return EditInOneGo("") ? S_OK : S_FALSE;
}

HRESULT CQXSCR_Editor::Copy() {
    if (!text_.HasSelection()) return S_FALSE;
    return qxscr::WriteClipboardText(window_, text_.SelectedText()) ? S_OK : E_FAIL;
}

HRESULT CQXSCR_Editor::Paste() {
    std::string pasted;
    if (!qxscr::ReadClipboardText(window_, &pasted)) return S_FALSE;
    return EditInOneGo(pasted) ? S_OK : S_FALSE;
}

HRESULT CQXSCR_Editor::SelectAll() {
    const TextPlace caret = text_.Caret(), anchor = text_.Anchor();
    text_.SelectAll();
    Repaint(caret, anchor);
    return S_OK;
}

HRESULT CQXSCR_Editor::DeleteSelection() {
    if (!text_.HasSelection()) return S_FALSE;
    return EditInOneGo("") ? S_OK : S_FALSE;
}

HRESULT CQXSCR_Editor::SetOption(DWORD option) {
    option_ = option;
    return S_OK;
}

HRESULT CQXSCR_Editor::SetSite(IQXWS_EditorSite* site) {
    // Borrowed, with no reference taken: the owner must pass null or call DestroyControl before
    // the site goes away.
    site_ = site;
    return S_OK;
}

HRESULT CQXSCR_Editor::SetPopupDelay(DWORD milliseconds) {
    popupDelay_ = milliseconds;
    return S_OK;
}

HRESULT CQXSCR_Editor::GetFont(HFONT* font) {
    if (font == nullptr) return E_POINTER;
    *font = font_;
    return S_OK;
}

HRESULT CQXSCR_Editor::RegisterService(IUnknown* service) {
    if (service == nullptr) return E_POINTER;
    // A service registered twice is held twice, and RevokeService gives up one entry per call,
    // answering S_FALSE when none is left.
    services_.emplace_back(service);
    return S_OK;
}

HRESULT CQXSCR_Editor::RevokeService(IUnknown* service) {
    auto held = std::find_if(services_.begin(), services_.end(), [&](const CQX_IfacePtr<IUnknown>& one) { return one.Get() == service; });
    if (held == services_.end()) return S_FALSE;
    services_.erase(held);
    return S_OK;
}

HRESULT CQXSCR_Editor::DestroyControl() {
    // Cleared first, so that messages sent while the window is being destroyed, such as the loss
    // of focus, no longer call the site.
    site_ = nullptr;
    qxscr::DestroyServiceWindow(&window_);
    return S_OK;
}

HRESULT QXSCR_CreateEditor(ContextRecord* context, HWND parent, DWORD, DWORD, DWORD, DWORD, BOOL functionsShown, DWORD,
                           DWORD, IQXSCR_Editor** editor) {
    if (editor == nullptr) return E_POINTER;
    *editor = nullptr;
    auto* made = new CQXSCR_Editor(context, functionsShown);
    if (made == nullptr) return E_OUTOFMEMORY;
    HRESULT result = made->CreateWindowIn(parent);
    if (FAILED(result)) {
        // Gives up the creator's reference, which destroys the object; the caller's pointer stays
        // null unless everything succeeded.
        made->Release();
        return result;
    }
    *editor = made;
    return S_OK;
}
