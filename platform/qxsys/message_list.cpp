/*
 * Shows the compiler's messages in a popup that the host frame owns. No handle is stored:
 * MessageListWindow searches for the window each time, and EnsureMessageList creates it only when
 * that search finds none. Both show calls run ShowCompilerMessages, which empties the list box and
 * refills it from the context's compiler, so repeated calls do not pile up lines.
 */
#include "platform/qxsys/message_list.h"

#include "platform/host/context_record.h"
#include "platform/host/window_class_setup.h"

namespace qxsys {

namespace {


constexpr int kWidth = 480;
constexpr int kHeight = 160;

LRESULT CALLBACK MessageListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Keeps the list box over the whole client area; a size message that arrives before the list
    // box exists finds no child to move.
    if (message == WM_SIZE) MoveWindow(GetDlgItem(window, kMessageListId), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
    if (message == WM_CLOSE) return ShowWindow(window, SW_HIDE), 0;  // closing hides it: the next compile shows it again
    return DefWindowProcA(window, message, wParam, lParam);
}

// The window below the frame's client area, made on first need.
HWND EnsureMessageList(ContextRecord* context) {
    if (HWND existing = MessageListWindow(context)) return existing;
    if (context == nullptr || context->FrameWindow == nullptr || !qxhost::EnsureWindowClass(kMessageListClass, MessageListProc, COLOR_WINDOW))
        return nullptr;
    RECT frame{};
    GetWindowRect(context->FrameWindow, &frame);
    // Created without WS_VISIBLE, so the list is filled before it appears. For a popup the parent
    // argument becomes the owner, which MessageListWindow compares and with which Windows destroys
    // it. A frame bottom of 700 puts the top at 540.
    HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, kMessageListClass, "", WS_POPUP | WS_CAPTION | WS_THICKFRAME, frame.left,
                                  frame.bottom - kHeight, kWidth, kHeight, context->FrameWindow, nullptr, qxhost::HostInstance(), nullptr);
    if (window == nullptr) return nullptr;
    RECT client{};
    GetClientRect(window, &client);
    // Without LBS_NOINTEGRALHEIGHT the list box would shrink to whole lines and leave part of the
    // client area uncovered.
    CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 0, 0, client.right, client.bottom, window,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kMessageListId)), qxhost::HostInstance(), nullptr);
    return window;
}

void ShowCompilerMessages(ContextRecord* context) {
    HWND window = EnsureMessageList(context);
    if (window == nullptr) return;
    HWND list = GetDlgItem(window, kMessageListId);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    // The context cannot be null here, as EnsureMessageList would have answered null; without a
    // compiler the window is shown empty.
    for (UINT i = 0; context->Compiler != nullptr && i < QXCMP_MessageCount(context->Compiler); ++i)
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(QXCMP_GetMessage(context->Compiler, i)->text.c_str()));
    // Shown without activation, so the keyboard focus stays where the user was working.
    ShowWindow(window, SW_SHOWNOACTIVATE);
}

}  // namespace

HWND MessageListWindow(const ContextRecord* context) {
    if (context == nullptr || context->FrameWindow == nullptr) return nullptr;
    // Walks the top level windows; owner and class must both match, as the frame may own other
    // popups and another frame its own list.
    for (HWND window = GetWindow(GetDesktopWindow(), GW_CHILD); window != nullptr; window = GetWindow(window, GW_HWNDNEXT)) {
        char name[64] = "";
        GetClassNameA(window, name, sizeof name);
        if (GetWindow(window, GW_OWNER) == context->FrameWindow && lstrcmpiA(name, kMessageListClass) == 0) return window;
    }
    return nullptr;
}

std::vector<std::string> MessageListLines(const ContextRecord* context) {
    std::vector<std::string> lines;
    HWND list = GetDlgItem(MessageListWindow(context), kMessageListId);
    int count = list != nullptr ? static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0)) : 0;
    for (int i = 0; i < count; ++i) {
        // The length leaves out the terminating null that LB_GETTEXT also writes: for 5 characters
        // it lands in the string's own terminator at index 5.
        std::string line(static_cast<size_t>(SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)), '\0');
        SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line.data()));
        lines.push_back(line);
    }
    return lines;
}

}  // namespace qxsys

void QXSYS_ShowCompileErrors(ContextRecord* context, HWND) { qxsys::ShowCompilerMessages(context); }

void QXSYS_ShowMessageList(ContextRecord* context, HWND) { qxsys::ShowCompilerMessages(context); }

void QXSYS_CompileSucceeded(ContextRecord* context) {
    // Only looks the window up, so a good compile does not create a list that was never shown.
    HWND window = qxsys::MessageListWindow(context);
    if (window == nullptr) return;
    SendDlgItemMessageA(window, qxsys::kMessageListId, LB_RESETCONTENT, 0, 0);
    ShowWindow(window, SW_HIDE);
}
