/*
 * Shows compiler messages in a titled list under an editor and takes the caret to a message's line
 * on a double click. TakeCompileMessages fills the list box and shown_ side by side, so that a
 * row's index finds its line and whether it is an error. CreateWindowIn must succeed before the
 * pane is filled or laid out; the factory at the end sees to that before handing the pane out.
 */
#include "platform/qxscr/message_pane.h"

#include <algorithm>

#include "platform/qxscr/service_windows.h"

namespace {

constexpr int kListId = 1;
constexpr int kTitleId = 2;

std::string ShownText(const CompilerMessage& message) {
    return message.line > 0 ? std::to_string(message.line) + ": " + message.text : message.text;
}

}  // namespace

CQXSCR_MessagePane::~CQXSCR_MessagePane() { qxscr::DestroyServiceWindow(&window_); }

// The title and list start with no size and appear once Layout places them. On a failure partway,
// the window already made is left to the destructor.
HRESULT CQXSCR_MessagePane::CreateWindowIn(HWND parent, const char* title) {
    window_ = qxscr::CreateServiceWindow(kQXSCR_MessagePaneClass, WindowProc, parent, this, WS_CLIPCHILDREN);
    if (window_ == nullptr) return E_OUTOFMEMORY;
    title_ = CreateWindowExA(0, "Static", title != nullptr ? title : "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTitleId)), nullptr, nullptr);
    list_ = CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, 0, 0, 0, 0, window_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), nullptr, nullptr);
    return title_ != nullptr && list_ != nullptr ? S_OK : E_OUTOFMEMORY;
}

LRESULT CALLBACK CQXSCR_MessagePane::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* pane = qxscr::ObjectOf<CQXSCR_MessagePane>(window, message, lParam);
    if (pane != nullptr && message == WM_COMMAND && LOWORD(wParam) == kListId && HIWORD(wParam) == LBN_DBLCLK) {
        pane->OnDoubleClick();
        return 0;
    }
    // The window can go before the pane, as when its parent is destroyed; forgetting the handle
    // keeps Show and the destructor from using a dead one.
    if (pane != nullptr && message == WM_NCDESTROY) pane->window_ = nullptr;
    return DefWindowProcA(window, message, wParam, lParam);
}

void CQXSCR_MessagePane::OnDoubleClick() {
    const LRESULT chosen = SendMessageA(list_, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL gives a negative value when nothing is chosen, so the sign is tested before the
    // cast to an unsigned index. Messages without a line lead nowhere.
    if (chosen < 0 || static_cast<size_t>(chosen) >= shown_.size() || shown_[chosen].line <= 0 || editor_ == nullptr) return;
    editor_->SetCaretLine(shown_[chosen].line, 1);
    editor_->Activate();
}

// Starts from an empty list, so without a compiler record the pane ends up empty and has becomes
// FALSE.
HRESULT CQXSCR_MessagePane::TakeCompileMessages(DWORD, BOOL* has) {
    Clear();
    const CompilerRecord* compiler = context_->Compiler;
    if (compiler != nullptr) {
        for (const CompilerMessage& message : compiler->Messages) {
            const bool error = QXCMP_IsFault(message.id) != FALSE;
            // Errors are shown whatever the options say; the rest needs the warnings bit. A
            // skipped message enters neither list, which keeps the row numbers equal.
            if (!error && (optionBits_ & kCompilerWarnings) == 0) continue;
            SendMessageA(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ShownText(message).c_str()));
            shown_.push_back({error, message.line});
        }
    }
    if (has != nullptr) *has = shown_.empty() ? FALSE : TRUE;
    return S_OK;
}

HRESULT CQXSCR_MessagePane::GetFirstError(DWORD, LONG* line, BOOL* noError) {
    auto error = std::find_if(shown_.begin(), shown_.end(), [](const Shown& one) { return one.error; });
    if (line != nullptr) *line = error != shown_.end() ? error->line : 0;
    if (noError != nullptr) *noError = error == shown_.end() ? TRUE : FALSE;
    return S_OK;
}

HRESULT CQXSCR_MessagePane::SetState(WPARAM state) {
    state_ = state;
    return S_OK;
}

HRESULT CQXSCR_MessagePane::Show(BOOL show) {
    if (window_ != nullptr) ShowWindow(window_, show ? SW_SHOW : SW_HIDE);
    return S_OK;
}

HRESULT CQXSCR_MessagePane::Clear() {
    SendMessageA(list_, LB_RESETCONTENT, 0, 0);
    shown_.clear();
    return S_OK;
}

// A fresh device context does not carry the list's font, so that font is selected for measuring
// and the old one put back before release. The result is at least 1 even if measuring fails.
LONG CQXSCR_MessagePane::LineHeight() const {
    HDC dc = GetDC(list_);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(list_, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics{};
    const LONG height = GetTextMetricsA(dc, &metrics) ? metrics.tmHeight : 0;
    SelectObject(dc, old);
    ReleaseDC(list_, dc);
    return std::max<LONG>(height, 1);
}

// The title takes a line, the list the rest: at least kLeastLines lines of messages.
HRESULT CQXSCR_MessagePane::Layout(RECT rect, LONG* height, LONG share) {
    const LONG line = LineHeight();
    const LONG available = std::max<LONG>(0, rect.bottom - rect.top);
    // Multiplying before dividing keeps the share from rounding to zero: 25 of a height of 400
    // gives 100. The minimum wins over the share, and in a low rectangle even over the available
    // height, so the pane may then begin above rect.top.
    const LONG paneHeight = std::max(available * std::clamp<LONG>(share, 0, 100) / 100, line * (kLeastLines + 1));
    const LONG width = std::max<LONG>(0, rect.right - rect.left);
    MoveWindow(window_, rect.left, rect.bottom - paneHeight, width, paneHeight, TRUE);
    MoveWindow(title_, 0, 0, width, line, TRUE);
    MoveWindow(list_, 0, line, width, paneHeight - line, TRUE);
    if (height != nullptr) *height = paneHeight;
    return S_OK;
}

// The caller's pointer stays null unless the pane and its windows were made; a pane whose windows
// failed is given up through Release.
HRESULT QXSCR_CreateMessagePane(ContextRecord* context, IQXSCR_Editor* editor, BYTE optionBits, HWND parent,
                                const char* title, IQXSCR_MessagePane** pane) {
    if (pane == nullptr) return E_POINTER;
    *pane = nullptr;
    auto* made = new CQXSCR_MessagePane(context, editor, optionBits);
    if (made == nullptr) return E_OUTOFMEMORY;
    HRESULT result = made->CreateWindowIn(parent, title);
    if (FAILED(result)) {
        made->Release();
        return result;
    }
    *pane = made;
    return S_OK;
}
