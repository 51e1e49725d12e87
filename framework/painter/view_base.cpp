/*
 * Implements what painter views share: their window, their place on the notification bus and the
 * ownership of two command groups, edit and view. Activate takes both groups and announces the
 * view's family; a view that hears this gives up the edit group, and the view group too if it is
 * of the same family. A closing view offers its groups to the others over the bus. Owners
 * broadcast their command states and run commands through hooks that do nothing here and are meant
 * for derived views.
 */
#include "framework/painter/view_base.h"

#include <cstring>

#include "framework/module/com_helpers.h"
#include "framework/painter/bus_messages.h"
#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "platform/host/host.h"

namespace {

// Counts the views alive: the first one registers the window class and the last one unregisters
// it.
LONG g_liveViews = 0;
constexpr short kWheelNotch = 120;
constexpr DWORD kAlwaysSetStatusFlags = 3;

// The two script codes count as one family for scriptViewFlag only; the view group compares the
// exact family codes.
bool IsScriptFamily(const char* family) { return QX_StrICmp(family, "WSS") == 0 || QX_StrICmp(family, "WSV") == 0; }

void RegisterViewClass() {
    CQX_Wnd::RegisterWndClass(nullptr, kViewClassName, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS,
                              g_qxwsProcess.workspaceInstance, LoadIconA(nullptr, IDI_APPLICATION),
                              LoadCursorA(nullptr, IDC_ARROW), COLOR_WINDOW, 0, 0);
}

}  // namespace

CQXWS_View::CQXWS_View(IQXWS_ServiceContainer* container, IQXWS_ViewPane* viewPane)
    : serviceContainer(container), pane(viewPane),
      bus(QueryServiceAs<IQXWS_NotifyBus>(container, IID_IQXWS_NotifyBus)), ownsEditGroup(FALSE),
      ownsViewGroup(FALSE), scriptViewFlag(FALSE), familyCode{}, horizontalWheelRemainder(0),
      verticalWheelRemainder(0) {
    autoDelete = FALSE;
    if (InterlockedIncrement(&g_liveViews) == 1) RegisterViewClass();
}

// The last view usually ends inside its window's final message, while that window still
// counts for the class: the class then cannot be unregistered and stays for the next first
// view, whose registration finds it there.
CQXWS_View::~CQXWS_View() {
    if (InterlockedDecrement(&g_liveViews) == 0) UnregisterClassA(kViewClassName, g_qxwsProcess.workspaceInstance);
}

LONG CQXWS_View::LiveViewCount() { return g_liveViews; }

LRESULT CQXWS_View::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return OnCreate(reinterpret_cast<const CREATESTRUCTA*>(lParam));
    case WM_DESTROY:
        // Unlike the other cases, WM_DESTROY goes on to the base window procedure after the view
        // has cleaned up.
        OnDestroy();
        break;
    case WM_COMMAND:
        return OnCommand(LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam));
    case WM_MOUSEWHEEL:
        // The casts keep the sign: a turn of -120 arrives as 0xFF88 in the high word, and screen
        // coordinates can be negative with several monitors.
        return OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), static_cast<short>(LOWORD(lParam)),
                            static_cast<short>(HIWORD(lParam)));
    }
    return CQX_Wnd::WindowProc(message, wParam, lParam);
}

LRESULT CQXWS_View::OnAttach() {
    // The window holds this reference until its final message, so the view outlives every message
    // sent to it.
    AddRef();
    return 0;
}

LRESULT CQXWS_View::OnFinalMessage() {
    // This may be the last reference, so no member may be touched after it.
    Release();
    return 0;
}

HRESULT CQXWS_View::Create(HWND parent) {
    return CreateWnd(this, 0, kViewClassName, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 0, 0,
                     parent, nullptr, g_qxwsProcess.workspaceInstance);
}

HRESULT CQXWS_View::Attach(HWND existing) {
    HRESULT result = SubclassWnd(this, existing);
    if (SUCCEEDED(result)) {
        // An existing window has already had its WM_CREATE, so OnCreate is called by hand; without
        // it the view would never join the bus.
        CREATESTRUCTA empty{};
        OnCreate(&empty);
    }
    return result;
}

LRESULT CQXWS_View::OnCreate(const CREATESTRUCTA*) {
    if (bus != nullptr) bus->Advise(Sink());
    return 0;
}

// The groups go to the views that remain: the other views of the family claim the view
// group, and the view whose pane is active takes the edit group.
void CQXWS_View::OnDestroy() {
    // The view leaves the bus first, so it cannot answer its own offers below and take the groups
    // back.
    if (bus != nullptr) bus->Unadvise(Sink());
    if (pane != nullptr) pane->ViewDestroyed();
    if (HasFamily() && (ownsEditGroup || ownsViewGroup)) {
        // The disabled states go out before the groups are offered; sent later, they would
        // overwrite the states that a new owner has just broadcast.
        CommandStateList list{};
        if (ownsEditGroup) DisableEditCommands(&list);
        if (ownsViewGroup) DisableViewCommands(&list);
        BroadcastStates(&list);
    }
    DWORD scratch = 0;
    // The view group is offered before the edit group. The view that then takes the edit group
    // activates itself, and its announcement makes family members that claimed the view group here
    // give it up again; in the reverse order they would keep it.
    if (ownsViewGroup) {
        if (bus != nullptr)
            bus->Broadcast(Sink(), QXWSN_CLAIMVIEWCOMMANDS, reinterpret_cast<WPARAM>(familyCode),
                           reinterpret_cast<LPARAM>(&scratch));
        ownsViewGroup = FALSE;
        TellPaneStatusChanged();
    }
    if (ownsEditGroup) {
        if (bus != nullptr) bus->Broadcast(Sink(), QXWSN_ACTIVEVIEWCLOSED, 0, reinterpret_cast<LPARAM>(&scratch));
        ownsEditGroup = FALSE;
        TellPaneStatusChanged();
        if (IsScriptFamily(familyCode)) scriptViewFlag = FALSE;
    }
}

// A notch is 120: a remainder beyond it in either direction scrolls one notch of lines and
// keeps the rest for the next turn.
void CQXWS_View::ScrollNotches(LONG* remainder, UINT message, UINT towardsNegative, UINT towardsPositive) {
    int lines = static_cast<int>(QXVM_GetWheelScrollLines());
    auto scroll = [&](UINT code) {
        for (int line = 0; line < lines; ++line) SendMessageA(window, message, code, 0);
    };
    // With 100 left over, a turn of 150 makes 250: two notches scroll towards the positive side
    // and 10 remain. A total of -130 scrolls one notch the other way and keeps -10.
    while (*remainder <= -kWheelNotch) {
        *remainder += kWheelNotch;
        scroll(towardsNegative);
    }
    while (*remainder >= kWheelNotch) {
        *remainder -= kWheelNotch;
        scroll(towardsPositive);
    }
}

LRESULT CQXWS_View::OnMouseWheel(UINT keyState, short delta, int, int) {
    // The key state must match exactly: no key scrolls vertically, the middle button alone
    // horizontally, and any other combination scrolls nothing though the message still counts as
    // handled.
    if (keyState == 0) {
        verticalWheelRemainder += delta;
        ScrollNotches(&verticalWheelRemainder, WM_VSCROLL, SB_LINEDOWN, SB_LINEUP);
    } else if (keyState == MK_MBUTTON) {
        horizontalWheelRemainder += delta;
        ScrollNotches(&horizontalWheelRemainder, WM_HSCROLL, SB_LINERIGHT, SB_LINELEFT);
    }
    return 1;
}

// The context service is the host's context record itself, not a counted object.
LRESULT CQXWS_View::OnCommand(UINT commandId, HWND, UINT) {
    ContextRecord* context = nullptr;
    if (serviceContainer != nullptr &&
        SUCCEEDED(serviceContainer->QueryService(IID_IQXWS_Context, reinterpret_cast<void**>(&context))) &&
        context != nullptr)
        PostMessageA(context->FrameWindow, WM_COMMAND, MAKEWPARAM(commandId, 0), 0);
    return 0;
}

void CQXWS_View::Activate() {
    // The owner of the edit group is already active, so repeated calls broadcast nothing.
    if (ownsEditGroup) return;
    ownsEditGroup = TRUE;
    ownsViewGroup = TRUE;
    if (IsScriptFamily(familyCode)) scriptViewFlag = TRUE;
    DWORD scratch = 0;
    // Views losing their groups broadcast disabled states while they handle this message. This
    // view's own states are sent afterwards, so they are the ones that last.
    if (bus != nullptr)
        bus->Broadcast(Sink(), QXWSN_VIEWACTIVATED, reinterpret_cast<WPARAM>(familyCode),
                       reinterpret_cast<LPARAM>(&scratch));
    TellPaneStatusChanged();
    if (window != nullptr) {
        CommandStateList list{};
        GetEditCommandStates(&list);
        GetViewCommandStates(&list);
        BroadcastStates(&list);
    }
}

void CQXWS_View::ActivateAndShow() {
    Activate();
    if (pane != nullptr) pane->BringToFront();
}

void CQXWS_View::GetEditCommandStates(CommandStateList*) {}
void CQXWS_View::GetViewCommandStates(CommandStateList*) {}
void CQXWS_View::DisableEditCommands(CommandStateList*) {}
void CQXWS_View::DisableViewCommands(CommandStateList*) {}
// FALSE means the command was not handled, which lets OnExecCommand go on to the view group or
// leave the answer unset.
BOOL CQXWS_View::ExecEditCommand(UINT) { return FALSE; }
BOOL CQXWS_View::ExecViewCommand(UINT) { return FALSE; }

void CQXWS_View::BroadcastStates(CommandStateList* list) {
    if (list->count == 0 || bus == nullptr) return;
    DWORD scratch = 0;
    bus->Broadcast(Sink(), QXWSN_COMMANDSTATES, reinterpret_cast<WPARAM>(list), reinterpret_cast<LPARAM>(&scratch));
}

void CQXWS_View::TellPaneStatusChanged() {
    if (pane != nullptr) pane->StatusChanged();
}

HRESULT CQXWS_View::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
    // A view without a family takes no part in the exchange of groups and commands.
    if (!HasFamily()) return 0;
    switch (message) {
    case QXWSN_ACTIVEVIEWCLOSED:
        OnActiveViewClosed(reinterpret_cast<BOOL*>(lParam));
        break;
    case QXWSN_VIEWACTIVATED:
        OnViewActivated(reinterpret_cast<const char*>(wParam));
        break;
    case QXWSN_QUERYCOMMANDSTATES:
        OnQueryCommandStates();
        break;
    case QXWSN_EXECCOMMAND:
        OnExecCommand(reinterpret_cast<const ExecCommandRecord*>(wParam), reinterpret_cast<BOOL*>(lParam));
        break;
    case QXWSN_CLAIMVIEWCOMMANDS:
        OnClaimViewCommands(reinterpret_cast<const char*>(wParam), reinterpret_cast<BOOL*>(lParam));
        break;
    }
    return 0;
}

void CQXWS_View::OnActiveViewClosed(BOOL* answer) {
    BOOL active = FALSE;
    // Only the view whose pane reports itself active takes over; a missing pane or a failed query
    // counts as not active.
    if (pane == nullptr || FAILED(pane->IsActive(&active)) || !active) return;
    if (answer != nullptr) *answer = TRUE;
    ActivateAndShow();
}

// Example: a WSS view owning both groups hears that a WSV view was activated. It loses the edit
// group and scriptViewFlag but keeps the view group, because the codes differ.
void CQXWS_View::OnViewActivated(const char* activatedFamily) {
    if (activatedFamily == nullptr) activatedFamily = "";
    CommandStateList list{};
    if (ownsEditGroup) {
        ownsEditGroup = FALSE;
        TellPaneStatusChanged();
        DisableEditCommands(&list);
    }
    // Activating a view outside the script families leaves the flag set, so it marks the script
    // view activated last even while another kind of view is active.
    if (IsScriptFamily(familyCode) && IsScriptFamily(activatedFamily)) scriptViewFlag = FALSE;
    if (ownsViewGroup && QX_StrICmp(familyCode, activatedFamily) == 0) {
        ownsViewGroup = FALSE;
        TellPaneStatusChanged();
        DisableViewCommands(&list);
    }
    BroadcastStates(&list);
}

void CQXWS_View::OnQueryCommandStates() {
    // Views owning neither group stay silent, so their states cannot mix with those of the owners.
    if (!ownsEditGroup && !ownsViewGroup) return;
    CommandStateList list{};
    if (ownsEditGroup) GetEditCommandStates(&list);
    if (ownsViewGroup) GetViewCommandStates(&list);
    BroadcastStates(&list);
}

void CQXWS_View::OnExecCommand(const ExecCommandRecord* record, BOOL* answer) {
    if (record == nullptr) return;
    // The edit group is tried first; a command it declines can still be run as a view command.
    if (ownsEditGroup && ExecEditCommand(record->commandId)) {
        if (answer != nullptr) *answer = TRUE;
        return;
    }
    if (ownsViewGroup && ExecViewCommand(record->commandId)) {
        if (answer != nullptr) *answer = TRUE;
        // Running a view command brings its view forward. Ownership is read after the command has
        // run, so a view that became active meanwhile is not activated again.
        if (!ownsEditGroup) ActivateAndShow();
    }
}

void CQXWS_View::OnClaimViewCommands(const char* family, BOOL* answer) {
    // Each listening view of the family claims the group, so several may own it until one of them
    // is activated.
    if (family == nullptr || QX_StrICmp(familyCode, family) != 0) return;
    if (answer != nullptr) *answer = TRUE;
    ownsViewGroup = TRUE;
    TellPaneStatusChanged();
    CommandStateList list{};
    GetViewCommandStates(&list);
    BroadcastStates(&list);
}

HRESULT CQXWS_View::GetStatusFlags(DWORD* flags) {
    *flags = kAlwaysSetStatusFlags | (ownsEditGroup ? QXWS_VIEW_OWNSEDITGROUP : 0) |
             (ownsViewGroup ? QXWS_VIEW_OWNSVIEWGROUP : 0);
    return S_OK;
}

HRESULT CQXWS_View::CanClose() { return S_OK; }

HRESULT CQXWS_View::Close() {
    // Destroying the window runs OnDestroy and may release the last reference, so nothing here
    // reads a member afterwards.
    DestroyWindow(window);
    return S_OK;
}

HRESULT CQXWS_View::SetRect(LPCRECT rect) {
    // MoveWindow wants a size, not a far corner: left 10 and right 110 give a width of 100.
    MoveWindow(window, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, TRUE);
    return S_OK;
}

HRESULT CQXWS_View::GetRect(LPRECT rect) {
    GetWindowRect(window, rect);
    // GetWindowRect answers in screen coordinates; mapping both corners to the parent gives the
    // same coordinates that SetRect takes for a child window.
    if (HWND parent = GetParent(window)) MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(rect), 2);
    return S_OK;
}

HRESULT CQXWS_View::SetParent(HWND parent) {
    ::SetParent(window, parent);
    return S_OK;
}

HRESULT CQXWS_View::SetFocus() {
    ::SetFocus(window);
    return S_OK;
}

HRESULT CQXWS_View::BringToTop() {
    BringWindowToTop(window);
    return S_OK;
}

HRESULT CQXWS_View::GetCode(IQXVM_String** code) { return QXVM_NewString("", code); }
HRESULT CQXWS_View::GetState(IQXVM_String** state) { return QXVM_NewString("", state); }
// The state passed in is ignored and the call still succeeds; a view with something to restore has
// to override this together with GetState.
HRESULT CQXWS_View::SetState(IQXVM_String*) { return S_OK; }
