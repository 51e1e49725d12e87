/*
 * Gives the default answer to the messages a window procedure passes on. DefWindowProcA makes sure
 * the window exists, answers the control colour messages itself and sends the rest to the function
 * HandlerOf names. The handlers use the result of LookUp unchecked, so they rely on being reached
 * that way. Some work by sending further messages, which the window's own procedure sees first: a
 * press on the menu bar becomes WM_SYSCOMMAND, and SC_CLOSE becomes WM_CLOSE, which destroys the
 * window. Child windows offer cursor, activation and wheel messages to their parent.
 */
#include <cstring>
#include <map>

#include "platform/win32/gdi_objects.h"
#include "platform/win32/input_state.h"
#include "platform/win32/synthetic_input.h"
#include "platform/win32/nonclient_painting.h"
#include "platform/win32/painting.h"
#include "platform/win32/system_metrics.h"
#include "platform/win32/update_region.h"
#include "platform/win32/window_longs.h"
#include "platform/win32/window_geometry.h"
#include "platform/win32/window_internals.h"

using qxwin::LookUp;
using qxwin::Window;

namespace {

// The message itself is not passed on, so a handler serves one message, or several with the same
// answer.
typedef LRESULT (*DefaultHandler)(HWND window, WPARAM wParam, LPARAM lParam);

// Null for a window that is not a child, even if its parent field is set; this is where messages
// handed upwards stop.
HWND ParentOfChild(HWND handle) {
    Window* window = LookUp(handle);
    return window != nullptr && qxwin::IsChildWindow(*window) ? window->parent : nullptr;
}

LRESULT OnNcCreate(HWND handle, WPARAM, LPARAM lParam) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    // A name may be a resource number instead of a pointer; reading that as a string would fail,
    // so the text is left alone.
    if (create != nullptr && create->lpszName != nullptr && !IS_INTRESOURCE(create->lpszName))
        LookUp(handle)->text = create->lpszName;
    return TRUE;
}

// The first rectangle (a RECT, or the first of NCCALCSIZE_PARAMS) becomes the client area.
LRESULT OnNcCalcSize(HWND handle, WPARAM, LPARAM lParam) {
    Window* window = LookUp(handle);
    auto* rect = reinterpret_cast<RECT*>(lParam);
    // A minimised window gets an empty client area at its top left corner: {10, 20, 200, 100}
    // becomes {10, 20, 10, 20}.
    if (rect == nullptr) return 0;
    *rect = (window->style & WS_MINIMIZE)
                ? RECT{rect->left, rect->top, rect->left, rect->top}
                : qxwin::ClientAreaOf(*rect, window->style, window->exStyle, qxwin::HasMenuBar(*window));
    return 0;
}

LRESULT OnNcHitTest(HWND handle, WPARAM, LPARAM lParam) {
    // The point is in screen coordinates, which can be negative with several monitors; these
    // macros keep the sign, as LOWORD and HIWORD would not.
    return qxwin::NonClientHitTest(handle, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
}

LPCSTR SizingCursor(int hit) {
    static const std::map<int, LPCSTR> kCursors = {
        {HTLEFT, IDC_SIZEWE},       {HTRIGHT, IDC_SIZEWE},         {HTTOP, IDC_SIZENS},
        {HTBOTTOM, IDC_SIZENS},     {HTTOPLEFT, IDC_SIZENWSE},     {HTBOTTOMRIGHT, IDC_SIZENWSE},
        {HTTOPRIGHT, IDC_SIZENESW}, {HTBOTTOMLEFT, IDC_SIZENESW},
    };
    auto it = kCursors.find(hit);
    return it == kCursors.end() ? IDC_ARROW : it->second;
}

// The parent decides first; in the client area the class cursor (as it is now) is set, on a
// sizing border the sizing cursor, elsewhere the arrow. A press on HTERROR beeps.
LRESULT OnSetCursor(HWND handle, WPARAM wParam, LPARAM lParam) {
    // A parent that also passes the message on asks its own parent in turn, so the outermost
    // window gets the first say.
    if (HWND parent = ParentOfChild(handle))
        if (SendMessageA(parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
    // HTERROR is -2 but arrives as the word 0xFFFE; without the cast to short it would read as
    // 65534 and never match.
    short hit = static_cast<short>(LOWORD(lParam));
    if (hit == HTERROR) {
        if (HIWORD(lParam) == WM_LBUTTONDOWN || HIWORD(lParam) == WM_RBUTTONDOWN || HIWORD(lParam) == WM_MBUTTONDOWN)
            MessageBeep(0);
        return FALSE;
    }
    if (hit != HTCLIENT) {
        SetCursor(LoadCursorA(nullptr, SizingCursor(hit)));
        return TRUE;
    }
    HCURSOR classCursor = reinterpret_cast<HCURSOR>(GetClassLongPtrA(handle, GCLP_HCURSOR));
    // A class without a cursor leaves the current one untouched, so the program can set its own.
    if (classCursor == nullptr) return FALSE;
    SetCursor(classCursor);
    return TRUE;
}

LRESULT OnMouseActivate(HWND handle, WPARAM wParam, LPARAM lParam) {
    // Any nonzero answer of the parent wins; 0 counts as no decision.
    if (HWND parent = ParentOfChild(handle))
        if (LRESULT answer = SendMessageA(parent, WM_MOUSEACTIVATE, wParam, lParam)) return answer;
    return MA_ACTIVATE;
}

LRESULT OnMouseWheel(HWND handle, WPARAM wParam, LPARAM lParam) {
    HWND parent = ParentOfChild(handle);
    return parent == nullptr ? 0 : SendMessageA(parent, WM_MOUSEWHEEL, wParam, lParam);
}

LRESULT OnEraseBackground(HWND handle, WPARAM wParam, LPARAM) {
    return qxwin::FillClassBackground(handle, reinterpret_cast<HDC>(wParam));
}

LRESULT OnPaint(HWND handle, WPARAM, LPARAM) {
    PAINTSTRUCT paint;
    // Nothing is drawn, but the pair is still needed: it validates the update region, and Windows
    // keeps sending WM_PAINT while that region is not empty.
    if (BeginPaint(handle, &paint) != nullptr) EndPaint(handle, &paint);
    return 0;
}

LRESULT OnNcPaint(HWND handle, WPARAM, LPARAM) {
    qxwin::PaintNonClientArea(handle);
    return 0;
}

// Redraw off clears WS_VISIBLE, as Windows does, so nothing is invalidated meanwhile; redraw on
// sets it again without painting.
LRESULT OnSetRedraw(HWND handle, WPARAM wParam, LPARAM) {
    Window* window = LookUp(handle);
    const DWORD style = wParam ? (window->style | WS_VISIBLE) : (window->style & ~WS_VISIBLE);
    // Noted before the new style is stored, and only if the visible bit really changes: turning
    // redraw off twice is noted once.
    if (style != window->style) qxwin::NoteRedrawChangeOf(*window);
    window->style = style;
    return 0;
}

// The caption shows a new text or activation state at the next paint.
void RepaintCaption(HWND handle) {
    Window* window = LookUp(handle);
    // WS_CAPTION is made of two bits, one of them WS_BORDER, so the whole mask is compared; a
    // window with just a border has no caption to repaint.
    if ((window->style & WS_CAPTION) == WS_CAPTION && IsWindowVisible(handle)) qxwin::MarkFramePending(*window);
}

LRESULT OnSetText(HWND handle, WPARAM, LPARAM lParam) {
    LookUp(handle)->text = lParam == 0 ? "" : reinterpret_cast<LPCSTR>(lParam);
    RepaintCaption(handle);
    return TRUE;
}

LRESULT OnNcActivate(HWND handle, WPARAM, LPARAM) {
    RepaintCaption(handle);
    // TRUE lets the change of activation go ahead.
    return TRUE;
}

LRESULT OnGetText(HWND handle, WPARAM wParam, LPARAM lParam) {
    auto* buffer = reinterpret_cast<char*>(lParam);
    // The size counts the terminator, so 0 leaves no room even for that, and subtracting 1 below
    // would wrap around.
    if (buffer == nullptr || wParam == 0) return 0;
    const qxwin::CompactText& text = LookUp(handle)->text;
    // For "Hello" and a size of 4, three characters are copied, the buffer holds "Hel" and the
    // answer is 3.
    size_t copied = std::min(text.size(), static_cast<size_t>(wParam) - 1);
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    return static_cast<LRESULT>(copied);
}

// The terminator is not counted, so a buffer for WM_GETTEXT needs one more.
LRESULT OnGetTextLength(HWND handle, WPARAM, LPARAM) { return static_cast<LRESULT>(LookUp(handle)->text.size()); }

LRESULT OnClose(HWND handle, WPARAM, LPARAM) {
    DestroyWindow(handle);
    return 0;
}

// A press on the menu bar opens it on the item there.
LRESULT OnNcLeftButtonDown(HWND handle, WPARAM wParam, LPARAM lParam) {
    if (wParam == HTMENU) SendMessageA(handle, WM_SYSCOMMAND, SC_MOUSEMENU | HTMENU, lParam);
    return 0;
}

LRESULT OnSysCommand(HWND handle, WPARAM wParam, LPARAM lParam) {
    static const std::map<WPARAM, int> kShowCommands = {
        {SC_MINIMIZE, SW_MINIMIZE}, {SC_MAXIMIZE, SW_MAXIMIZE}, {SC_RESTORE, SW_RESTORE}};
    // The low four bits carry extra information, such as the HTMENU that a press on the menu bar
    // adds, and must go before comparing.
    WPARAM command = wParam & 0xFFF0;
    // Sent as a message, so that a window procedure can ask the user or refuse.
    if (command == SC_CLOSE) return SendMessageA(handle, WM_CLOSE, 0, 0);
    if (command == SC_MOUSEMENU) {
        qxwin::OpenMenuBar(handle, qxwin::MenuBarItemAt(handle, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
        return 0;
    }
    auto it = kShowCommands.find(command);
    // A command that is not in the table does nothing and still answers 0.
    if (it != kShowCommands.end()) ShowWindow(handle, it->second);
    return 0;
}

LRESULT OnWindowPosChanged(HWND handle, WPARAM, LPARAM lParam) {
    auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
    if (position == nullptr) return 0;
    // Each flag suppresses one message. Size goes before move, and a procedure that keeps
    // WM_WINDOWPOSCHANGED to itself gets neither from here.
    if (!(position->flags & SWP_NOCLIENTSIZE)) qxwin::SendClientSize(handle);
    if (!(position->flags & SWP_NOCLIENTMOVE)) qxwin::SendClientMove(handle);
    return 0;
}

// The brush of the system colour each kind of control is painted on. Setting the text and
// background colours of the device context is left to the graphics layer.
// The messages run from WM_CTLCOLORMSGBOX to WM_CTLCOLORSTATIC, one colour each.
LRESULT OnControlColour(UINT message) {
    // The table below is indexed by distance from the first message; a gap in the numbering would
    // shift the colours.
    static_assert(WM_CTLCOLORSTATIC - WM_CTLCOLORMSGBOX == 6, "the control colour messages follow one another");
    constexpr int kColours[] = {COLOR_3DFACE /* MSGBOX */, COLOR_WINDOW /* EDIT */,     COLOR_WINDOW /* LISTBOX */,
                                COLOR_3DFACE /* BTN */,    COLOR_3DFACE /* DLG */,      COLOR_SCROLLBAR /* SCROLLBAR */,
                                COLOR_3DFACE /* STATIC */};
    // WM_CTLCOLORBTN lies 3 after the first message and so picks the fourth entry, COLOR_3DFACE.
    // The message must be in range, which the caller checks. System colour brushes belong to the
    // system, so the receiver must not delete them.
    return reinterpret_cast<LRESULT>(GetSysColorBrush(kColours[message - WM_CTLCOLORMSGBOX]));
}

LRESULT OnCancelMode(HWND handle, WPARAM, LPARAM) {
    // A capture held by another window is left alone.
    if (GetCapture() == handle) ReleaseCapture();
    return 0;
}

LRESULT OnActivate(HWND handle, WPARAM wParam, LPARAM) {
    // The low word tells how the window is activated, the high word whether it is minimised, so
    // only the low one is compared. A minimised window does not take the focus.
    if (LOWORD(wParam) != WA_INACTIVE && !IsIconic(handle)) SetFocus(handle);
    return 0;
}

LRESULT AnswerTrue(HWND, WPARAM, LPARAM) { return TRUE; }

// The handler of each message the default procedure answers; null for the others.
DefaultHandler HandlerOf(UINT message) {
    switch (message) {
    case WM_NCCREATE: return OnNcCreate;
    case WM_NCCALCSIZE: return OnNcCalcSize;
    case WM_NCHITTEST: return OnNcHitTest;
    case WM_SETCURSOR: return OnSetCursor;
    case WM_MOUSEACTIVATE: return OnMouseActivate;
    case WM_MOUSEWHEEL: return OnMouseWheel;
    case WM_ERASEBKGND: return OnEraseBackground;
    case WM_PAINT: return OnPaint;
    case WM_NCPAINT: return OnNcPaint;
    case WM_SETREDRAW: return OnSetRedraw;
    case WM_SETTEXT: return OnSetText;
    case WM_GETTEXT: return OnGetText;
    case WM_GETTEXTLENGTH: return OnGetTextLength;
    case WM_CLOSE: return OnClose;
    case WM_SYSCOMMAND: return OnSysCommand;
    case WM_NCLBUTTONDOWN: return OnNcLeftButtonDown;
    case WM_WINDOWPOSCHANGED: return OnWindowPosChanged;
    case WM_CANCELMODE: return OnCancelMode;
    case WM_ACTIVATE: return OnActivate;
    case WM_NCACTIVATE: return OnNcActivate;
    // Agrees to the end of the session; a program with unsaved work has to answer this message
    // itself.
    case WM_QUERYENDSESSION: return AnswerTrue;
    default: return nullptr;
    }
}

}  // namespace

// Every other message answers 0. A message for an unknown window answers 0 as well.
LRESULT WINAPI DefWindowProcA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    // This check is what allows the handlers to use the window without testing for null.
    if (LookUp(handle) == nullptr) return 0;
    // Handled ahead of the table because the answer depends on the message number, which the
    // handlers do not receive.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) return OnControlColour(message);
    const DefaultHandler handler = HandlerOf(message);
    return handler == nullptr ? 0 : handler(handle, wParam, lParam);
}
