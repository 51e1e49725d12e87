#include "platform/host/host_frame.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/host/environment_menu_items.h"
#include "platform/host/host_environment.h"
#include "platform/host/mdi_client.h"
#include "platform/host/painter_records.h"
#include "platform/host/style_bar.h"
#include "platform/host/window_class_setup.h"
#include "platform/qxlib/library_dialogs.h"
#include "platform/qxvm/library_entries.h"
#include "platform/qxvm/type_codes.h"

#include <string>

namespace qxhost {

namespace {

constexpr int kFrameWidth = 1024;
constexpr int kFrameHeight = 768;

void LayOut(HWND frame) {
    RECT client;
    GetClientRect(frame, &client);
    int statusTop = client.bottom > kStatusLineHeight ? client.bottom - kStatusLineHeight : 0;
    int barBottom = std::min(statusTop, kStyleBarHeight);
    MoveWindow(GetDlgItem(frame, kStyleBarId), 0, 0, client.right, barBottom, TRUE);
    MoveWindow(GetDlgItem(frame, kMdiClientId), 0, barBottom, client.right, statusTop - barBottom, TRUE);
    MoveWindow(GetDlgItem(frame, kStatusLineId), 0, statusTop, client.right, client.bottom - statusTop, TRUE);
}

// The kinds of user object the File menu makes, with the option text each request carries.
struct UserObjectKind {
    const char* menuText;
    const char* options;
};
constexpr UserObjectKind kUserObjectKinds[] = {
    {"&Custom Visual", "udotype=cv;"},  {"&External", "udotype=ev;"},        {"&Standard Visual", "udotype=sv;"},
    {"Custom C&lass", "udotype=cnv;"}, {"Standard Cl&ass", "udotype=snv;"},
};
constexpr WORD kUserObjectPainterKind = 1024;
constexpr WORD kUserObjectEntryKind = 1022;
constexpr WORD kApplicationPainterKind = 1012;
constexpr WORD kApplicationEntryKind = 1000;
constexpr UINT kUserObjectEntryType = 0xF;

// File and Window; the Window menu lists the painter frames.
HMENU CreateMenuBar(HMENU* windowMenu) {
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, kCommandNewWindow, "&New Window");
    AppendMenuA(file, MF_STRING, kCommandOpenWindow, "&Open Window...");
    AppendMenuA(file, MF_STRING, kCommandInheritWindow, "&Inherit Window...");
    AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(file, MF_STRING, kCommandOpenApplication, "Open &Application");
    HMENU newUserObject = CreatePopupMenu();
    for (size_t at = 0; at < std::size(kUserObjectKinds); ++at)
        AppendMenuA(newUserObject, MF_STRING, kCommandNewUserObjectFirst + at, kUserObjectKinds[at].menuText);
    AppendMenuA(file, MF_POPUP, reinterpret_cast<UINT_PTR>(newUserObject), "New &User Object");
    AppendMenuA(file, MF_STRING, kCommandOpenUserObject, "Open User &Object...");
    AppendMenuA(file, MF_STRING, kCommandInheritUserObject, "Inherit User O&bject...");
    AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(file, MF_STRING, kCommandExit, "E&xit");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    *windowMenu = CreatePopupMenu();
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(*windowMenu), "&Window");
    return bar;
}

HWND ActiveFrame(HWND frame) {
    return reinterpret_cast<HWND>(SendMessageA(GetDlgItem(frame, kMdiClientId), WM_MDIGETACTIVE, 0, 0));
}

// The painter windows, the active painter's first, then the others in the MDI client's order.
std::vector<HWND> PainterWindows(HWND frame) {
    std::vector<HWND> painters;
    HWND active = ActiveFrame(frame);
    if (HWND painter = active != nullptr ? GetWindow(active, GW_CHILD) : nullptr) painters.push_back(painter);
    for (HWND child = GetWindow(GetDlgItem(frame, kMdiClientId), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        if (HWND painter = GetWindow(child, GW_CHILD); painter != nullptr && child != active) painters.push_back(painter);
    return painters;
}

// Each painter window in turn; a painter closed by an earlier one is skipped.
void SendToPainters(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    for (HWND painter : PainterWindows(frame))
        if (IsWindow(painter)) SendMessageA(painter, message, wParam, lParam);
}

// Each painter window in turn, the active one first, is asked whether it may close; one that
// agrees is closed unasked and its frame goes. The first refusal ends it, so the painters after
// it are never asked and keep their work; true when every painter closed.
bool ClosePainters(HWND frame) {
    for (HWND painter : PainterWindows(frame)) {
        if (!IsWindow(painter)) continue;
        ContextRecord* context = nullptr;
        if (SendMessageA(painter, kRequestMayClose, 0, reinterpret_cast<LPARAM>(&context)) == 0) return false;
        // The frame passes the close on to its painter, which closes without asking again.
        HWND painterFrame = GetParent(painter);
        SendMessageA(painterFrame, WM_CLOSE, kCloseUnasked, 0);
        if (IsWindow(painterFrame)) return false;
    }
    return true;
}

// The painter that opens each entry kind, by the kinds the painters describe their entries with,
// and the class type code of the entries (0: not looked up).
struct EntryPainter {
    WORD entryKind;
    WORD painterKind;
    WORD typeCode;
};
constexpr EntryPainter kEntryPainters[] = {
    {1000, 1012, QXVM_CLASS_APPLICATION},
    {1002, kWindowPainterKind, QXVM_CLASS_WINDOW},
    {1004, 1014, QXVM_CLASS_MENU},
    {1008, 1022, QXVM_CLASS_STRUCTURE},
    {1022, 1024, QXVM_CLASS_USEROBJECT},
    {1030, 1027, 0},  // form
};

// Whether the request's library holds its entry; a painter asked to open an entry that was
// never stored would only fail to load it.
bool LibraryHoldsEntry(const PainterRequest& request, WORD typeCode) {
    if (typeCode == 0) return true;
    QXVM_LIBRARY opened = QXVM_LibOpen(nullptr, request.LibraryPath, QXVM_LIB_READ, 0);
    if (opened == nullptr) return false;
    const std::string entry = std::string(request.EntryName) + qxvm::ExtensionsOf(typeCode).source;
    const bool held = QXVM_LibFindEntry(opened, entry.c_str()) == 0;
    QXVM_LibClose(opened);
    return held;
}

LRESULT OpenPainterForContextRequest() {
    HostEnvironment* host = RunningHost();
    ContextRecord* context = host != nullptr ? host->Context() : nullptr;
    PainterFactoryProc create = host != nullptr ? host->PainterFactory() : nullptr;
    const PainterRequest* wanted = context != nullptr ? context->Request : nullptr;
    if (create == nullptr || wanted == nullptr) return 0;
    const auto painter = std::find_if(std::begin(kEntryPainters), std::end(kEntryPainters),
                                      [&](const EntryPainter& entry) { return entry.entryKind == wanted->EntryKind; });
    if (painter == std::end(kEntryPainters) || !LibraryHoldsEntry(*wanted, painter->typeCode)) return 0;
    PainterRequest* copy = NewPainterRequest(context, wanted->EntryName, wanted->LibraryPath, wanted->Mode,
                                             wanted->EntryKind, wanted->Location);
    if (copy == nullptr) return 0;
    return reinterpret_cast<LRESULT>(create(0, painter->painterKind, 0, copy, context));
}

LRESULT FindPainterFrame(HWND frame, WPARAM painterId) {
    for (HWND painter : PainterWindows(frame))
        if (static_cast<WPARAM>(GetDlgCtrlID(painter)) == painterId) return reinterpret_cast<LRESULT>(GetParent(painter));
    return 0;
}

// The window commands go to the active painter when it is a window painter. Otherwise a window
// painter is opened through the module's painter factory: a new window for New; for Open one
// without a request, which shows the open dialog; for Inherit an empty one that is then asked
// to inherit.
bool WindowCommand(HWND frame, UINT id) {
    if (id != kCommandNewWindow && id != kCommandOpenWindow && id != kCommandInheritWindow) return false;
    HWND active = ActiveFrame(frame);
    HWND painter = active != nullptr ? GetWindow(active, GW_CHILD) : nullptr;
    if (painter != nullptr && GetDlgCtrlID(painter) == kWindowPainterWindowId) {
        SendMessageA(painter, WM_COMMAND, id, 0);
        return true;
    }
    HostEnvironment* host = RunningHost();
    PainterFactoryProc create = host != nullptr ? host->PainterFactory() : nullptr;
    if (create == nullptr) return true;  // no module: nothing can be painted
    ContextRecord* context = host->Context();
    constexpr WORD kNewMode = 1;
    constexpr WORD kNothingMode = 3;
    constexpr WORD kWindowEntryKind = 1002;
    PainterRequest* request = nullptr;
    if (id != kCommandOpenWindow) {
        request = NewPainterRequest(context, "", host->Libraries().currentLibrary.c_str(),
                                    id == kCommandNewWindow ? kNewMode : kNothingMode, kWindowEntryKind);
        if (request == nullptr) return true;
    }
    HWND opened = create(0, kWindowPainterKind, 0, request, context);
    if (opened != nullptr && id == kCommandInheritWindow) PostMessageA(GetWindow(opened, GW_CHILD), WM_COMMAND, id, 0);
    return true;
}

// A command a painter posted with its own window as the control window goes back to that
// painter (a new user object's painter asks so for the object to be made).
bool CommandForPainter(HWND frame, WPARAM wParam, LPARAM lParam) {
    HWND sender = reinterpret_cast<HWND>(lParam);
    if (sender == nullptr) return false;
    const std::vector<HWND> painters = PainterWindows(frame);
    if (std::find(painters.begin(), painters.end(), sender) == painters.end()) return false;
    SendMessageA(sender, WM_COMMAND, LOWORD(wParam), 0);
    return true;
}

// A form painter posts its update set-up record to the frame after a rebuild; each painter is
// handed the record as its command 40042, and only the one that posted it takes it.
bool UpdateSetupForPainters(HWND frame, WPARAM wParam, LPARAM lParam) {
    constexpr UINT kPostedUpdateSettings = 106;
    constexpr UINT kRestoreUpdateSettings = 40042;
    if (LOWORD(wParam) != kPostedUpdateSettings || lParam == 0) return false;
    for (HWND painter : PainterWindows(frame)) SendMessageA(painter, WM_COMMAND, kRestoreUpdateSettings, lParam);
    return true;
}

// Opens a painter of the kind through the module's painter factory with a request; nothing
// without a module.
void OpenWithRequest(WORD painterKind, const char* entry, const char* library, WORD mode, WORD entryKind,
                     const char* options = nullptr) {
    HostEnvironment* host = RunningHost();
    PainterFactoryProc create = host != nullptr ? host->PainterFactory() : nullptr;
    if (create == nullptr) return;
    ContextRecord* context = host->Context();
    if (PainterRequest* request = NewPainterRequest(context, entry, library, mode, entryKind, options))
        create(0, painterKind, 0, request, context);
}

// The application and user object items: Open Application opens the current application; New
// User Object makes one of its kind; Open and Inherit User Object ask for the entry in the
// library's dialog first.
bool ApplicationOrUserObjectCommand(HWND frame, UINT id) {
    HostEnvironment* host = RunningHost();
    if (host == nullptr) return false;
    ContextRecord* context = host->Context();
    const std::string library = host->Libraries().currentLibrary;
    if (id == kCommandOpenApplication) {
        const ApplicationRecord* current = context->Application;
        if (current != nullptr && current->Name[0] != '\0')
            OpenWithRequest(kApplicationPainterKind, current->Name, current->LibraryPath, 0, kApplicationEntryKind);
        return true;
    }
    if (id >= kCommandNewUserObjectFirst && id < kCommandNewUserObjectFirst + std::size(kUserObjectKinds)) {
        OpenWithRequest(kUserObjectPainterKind, "", library.c_str(), 1, kUserObjectEntryKind,
                        kUserObjectKinds[id - kCommandNewUserObjectFirst].options);
        return true;
    }
    if (id != kCommandOpenUserObject && id != kCommandInheritUserObject) return false;
    const PainterRequest chosen = id == kCommandOpenUserObject ? QXLIB_OpenEntryDialog(context, kUserObjectEntryType, frame)
                                                                : QXLIB_SelectEntryDialog(context, kUserObjectEntryType, frame);
    constexpr WORD kOpenMode = 0;
    constexpr WORD kInheritMode = 6;
    if (chosen.Mode == QXLIB_ACTION_OPEN || chosen.Mode == QXLIB_ACTION_INHERIT)
        OpenWithRequest(kUserObjectPainterKind, chosen.EntryName, chosen.LibraryPath,
                        chosen.Mode == QXLIB_ACTION_OPEN ? kOpenMode : kInheritMode, kUserObjectEntryKind);
    return true;
}

// Save All asks every painter window, the active one first, to save if it was modified; Exit
// closes the frame; everything else goes to the active painter frame.
LRESULT OnCommand(HWND frame, WPARAM wParam, LPARAM lParam) {
    UINT id = LOWORD(wParam);
    if (id == kCommandExit) return SendMessageA(frame, WM_CLOSE, 0, 0);
    if (id == kCommandSaveAll) return SendToPainters(frame, kRequestSaveBefore, 0, 0), 0;
    if (WindowCommand(frame, id) || ApplicationOrUserObjectCommand(frame, id) || CommandForPainter(frame, wParam, lParam) ||
        UpdateSetupForPainters(frame, wParam, lParam))
        return 0;
    if (ActivateListedFrame(GetDlgItem(frame, kMdiClientId), id)) return 0;
    HWND active = ActiveFrame(frame);
    if (id == kCommandUserObjectStyle && active != nullptr && RunningHost() != nullptr &&
        RunUserObjectStyle(RunningHost()->Module(), GetWindow(active, GW_CHILD)))
        return 0;
    if (id == kCommandUserEvents && active != nullptr && RunningHost() != nullptr &&
        RunUserEvents(RunningHost()->Module(), GetWindow(active, GW_CHILD)))
        return 0;
    return active != nullptr ? SendMessageA(active, WM_COMMAND, wParam, lParam) : 0;
}

LRESULT CALLBACK FrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        LayOut(frame);
        return 0;
    case WM_COMMAND:
        return OnCommand(frame, wParam, lParam);
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
    case WM_MENUSELECT:
        // The menu bar shows the active painter's menu: that painter sets its items' states.
        if (HWND active = ActiveFrame(frame)) SendMessageA(active, message, wParam, lParam);
        return 0;
    case WM_CLOSE:
        if (!ClosePainters(frame)) return 0;
        break;
    case kRequestFindPainterFrame:
        return FindPainterFrame(frame, wParam);
    case kRequestOpenPainter:
        return wParam == kOpenContextRequest ? OpenPainterForContextRequest() : 0;
    case kRequestGlobalsChanged:
    case kRequestRelayToBus:
        SendToPainters(frame, message, wParam, lParam);
        return 0;
    }
    return DefWindowProcA(frame, message, wParam, lParam);
}

}  // namespace

HostWindows CreateHostFrame(LPCSTR title) {
    if (!EnsureWindowClass(kFrameClass, FrameProc, COLOR_BTNFACE) ||
        !EnsureWindowClass(kStatusLineClass, DefWindowProcA, COLOR_BTNFACE))
        return {};
    HMENU windowMenu = nullptr;
    HMENU bar = CreateMenuBar(&windowMenu);
    HWND frame = CreateWindowExA(0, kFrameClass, title, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, kFrameWidth,
                                 kFrameHeight, nullptr, bar, HostInstance(), nullptr);
    if (frame == nullptr) {
        DestroyMenu(bar);
        return {};
    }
    HostWindows windows{frame, CreateMdiClient(frame, windowMenu),
                        CreateWindowExA(0, kStatusLineClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, frame,
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStatusLineId)),
                                        HostInstance(), nullptr)};
    if (windows.mdiClient == nullptr || windows.statusLine == nullptr || CreateStyleBar(frame) == nullptr) {
        DestroyWindow(frame);
        return {};
    }
    LayOut(frame);
    ShowWindow(frame, SW_SHOW);
    return windows;
}

}  // namespace qxhost
