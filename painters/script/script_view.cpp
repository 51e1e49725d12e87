/*
 * Runs the script view's window: its construction and teardown, the settings it reads, the
 * messages it receives, the two pane buttons, the splitter drags and the breakpoint list. Window
 * messages enter through WindowProc, which either answers them or passes them on to the base
 * class. A button press or a splitter drag starts on mouse down, holds the mouse capture, and is
 * settled on mouse up. The window class, image lists and cursors are shared by the live views,
 * made with the first and destroyed with the last, so the live count must stay in step with
 * construction and destruction.
 */
#include "painters/script/script_view.h"

#include <algorithm>

#include "framework/controls/controls_painter.h"
#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "painters/script/function_painter_service.h"
#include "platform/qxsys/qxsys.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"

namespace {

constexpr char kScriptViewClass[] = "CQXWS_ScriptView";
constexpr char kFamilyCode[] = "WSS";
constexpr COLORREF kMaskColour = 0xFF00FF;

// The resources every live script view shares.
struct SharedResources {
    LONG liveViews = 0;
    HIMAGELIST paneButtons = nullptr;
    HIMAGELIST lineMarkers = nullptr;
    HIMAGELIST popupItems = nullptr;
    HCURSOR arrowCursor = nullptr;
    HCURSOR splitterCursor = nullptr;
};
SharedResources g_shared;

// The list is named by a pointer to member, so one table drives both the making and the destroying
// of the strips.
struct ImageStrip {
    HIMAGELIST SharedResources::*list;
    UINT bitmap;
    int size;
    UINT flags;
    int initial;
};
constexpr ImageStrip kStrips[] = {
    {&SharedResources::paneButtons, QXWS_BITMAP_PANE_BUTTONS, 20, 0xFE, 6},
    {&SharedResources::lineMarkers, QXWS_BITMAP_LINE_MARKERS, 16, ILC_MASK, 3},
    {&SharedResources::popupItems, QXWS_BITMAP_POPUP_ITEMS, 16, ILC_MASK, 3},
};

// If the bitmap cannot be loaded, the list is returned without images. If the list could not be
// made, the prepared bitmap is still deleted and null is returned.
HIMAGELIST MakeStrip(const ImageStrip& strip, QXVM_HEAP heap) {
    HIMAGELIST list = QXVM_ImageListCreate(strip.size, strip.size, strip.flags, strip.initial, 1);
    HBITMAP bitmap = LoadBitmapA(g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(strip.bitmap));
    if (bitmap == nullptr) return list;
    HBITMAP prepared = QXVM_WndOp5325(heap, 0, bitmap);
    if (list != nullptr) QXVM_ImageListAddMasked(list, prepared, kMaskColour);
    DeleteObject(prepared);
    return list;
}

void MakeSharedResources(QXVM_HEAP heap) {
    CQX_Wnd::RegisterWndClass(nullptr, kScriptViewClass, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, g_qxwsProcess.workspaceInstance,
                              LoadIconA(nullptr, IDI_APPLICATION), nullptr, COLOR_BTNFACE, 0, 0);
    for (const ImageStrip& strip : kStrips) g_shared.*strip.list = MakeStrip(strip, heap);
    g_shared.arrowCursor = LoadCursorA(nullptr, IDC_ARROW);
    g_shared.splitterCursor = LoadCursorA(g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(QXWS_CURSOR_SPLITTER));
}

void DestroySharedResources() {
    UnregisterClassA(kScriptViewClass, g_qxwsProcess.workspaceInstance);
    for (const ImageStrip& strip : kStrips) {
        if (g_shared.*strip.list != nullptr) QXVM_ImageListDestroy(g_shared.*strip.list);
        g_shared.*strip.list = nullptr;
    }
    // The cursors are only forgotten: LoadCursorA gives shared cursors, which must not be
    // destroyed.
    g_shared.arrowCursor = g_shared.splitterCursor = nullptr;
}

// A setting read into the view: its section, key and default, and where it goes.
struct IntegerSetting {
    const char* section;
    const char* key;
    int defaultValue;
    DWORD CQXWS_ScriptView::*field;
};
constexpr IntegerSetting kStoredSettings[] = {
    {"Window", "Quickfill", 0, &CQXWS_ScriptView::quickfillOn},
    {"Window", "QuickfillType", 0, &CQXWS_ScriptView::quickfillType},
    {"qx", "AutoPopup", 0, &CQXWS_ScriptView::autoPopup},
    {"qx", "QuickfillDelay", 1000, &CQXWS_ScriptView::quickfillDelay},
};

// A message option: its key, its bit, and the compiler option bit its 0 sets (0: none).
struct MessageSetting {
    const char* key;
    BYTE bit;
    DWORD suppressedBit;
};
constexpr MessageSetting kMessageSettings[] = {
    {"CompilerWarnings", QXWS_MSG_COMPILER_WARNINGS, 0},
    {"DatabaseWarnings", QXWS_MSG_DATABASE_WARNINGS, 0},
    {"InformationMessages", QXWS_MSG_INFORMATION, QXCMP_OPTION_NO_INFORMATION},
    {"ObsoleteMessages", QXWS_MSG_OBSOLETE, QXCMP_OPTION_NO_OBSOLETE},
};

// The range covers moves and the left, right and middle buttons; wheel messages have higher
// numbers and fall outside it.
bool IsMouseMessage(UINT message) { return message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK; }

}  // namespace

// A missing key reads as 1, so an option is on unless it is switched off. The compiler's bits work
// the other way round: InformationMessages=0 leaves QXWS_MSG_INFORMATION out of the result and
// sets QXCMP_OPTION_NO_INFORMATION, while 1 does the reverse. Without a compiler record only the
// returned bits are worked out.
BYTE QXWS_ReadMessageOptions(ContextRecord* context) {
    BYTE options = 0;
    CompilerRecord* compiler = context->Compiler;
    for (const MessageSetting& setting : kMessageSettings) {
        const bool on = QXSYS_GetProfileInt(context, "qx", setting.key, 1) != 0;
        if (on) options |= setting.bit;
        if (setting.suppressedBit == 0 || compiler == nullptr) continue;
        compiler->Options = on ? compiler->Options & ~setting.suppressedBit : compiler->Options | setting.suppressedBit;
    }
    return options;
}

LONG CQXWS_ScriptView::LiveCount() { return g_shared.liveViews; }
// Like the other shared handles, null before the first view is constructed and again after the
// last is destroyed.
HIMAGELIST CQXWS_ScriptView::PaneButtonImages() { return g_shared.paneButtons; }
HIMAGELIST CQXWS_ScriptView::LineMarkerImages() { return g_shared.lineMarkers; }
HIMAGELIST CQXWS_ScriptView::PopupItemImages() { return g_shared.popupItems; }
HCURSOR CQXWS_ScriptView::SplitterCursor() { return g_shared.splitterCursor; }

CQXWS_ScriptView::CQXWS_ScriptView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* viewPane, ContextRecord* contextRecord)
    : CQX_ComExtension<CQXWS_View, IQXWS_SelectorSite, IQXWS_EditorSite, IQXWS_BreakpointSink>(container, viewPane),
      context(contextRecord) {
    breakpointList = QXVM_ListCreate(context->Heap, 0);
    // The constructor cannot return an error, so the failure is recorded in a flag. The breakpoint
    // methods and the destructor each test the list for null.
    if (breakpointList == nullptr) allocationFailed = TRUE;
    QX_StrCpyBounded(familyCode, sizeof familyCode, kFamilyCode);
    Activate();
    TakePainterWindows();
    if (++g_shared.liveViews == 1) MakeSharedResources(context->Heap);
    borderWidth = GetSystemMetrics(SM_CXBORDER);
    borderHeight = GetSystemMetrics(SM_CYBORDER);
    ReadSettings();
    // The applied options start equal to the ones just read, so a new view begins with no
    // difference between them.
    appliedMessageOptions = messageOptions;
    const std::string script = LoadResourceText(QXWS_IDS_SCRIPT);
    SetCaptions(script, script);
}

CQXWS_ScriptView::~CQXWS_ScriptView() {
    if (--g_shared.liveViews == 0) DestroySharedResources();
    if (argumentBlock != nullptr) QXVM_HeapFree(context->Heap, argumentBlock);
    prototypeView.Reset();
    if (breakpointList != nullptr) QXVM_ListDestroy(breakpointList);
}

// The painter window is the one of the controls painter, or else of the function painter; the
// owner of the view's boxes is the controls painter window's parent, or the function painter
// frame's parent.
void CQXWS_ScriptView::TakePainterWindows() {
    // The controls painter is asked for first and ends the search when found. When neither service
    // answers, the three window fields are left as they were.
    if (auto service = QueryServiceAs<IUnknown>(serviceContainer.Get(), IID_IQXWS_ControlPainter)) {
        CQXWS_ControlPainter* painter = CQXWS_ControlPainter::FromService(service.Get());
        painterWindow = painter->Window();
        frameParentWindow = GetParent(painterWindow);
        painterFrameWindow = painter->MdiChildFrame;
        return;
    }
    if (auto function = QueryServiceAs<IQXWS_FunctionPainter>(serviceContainer.Get(), IID_IQXWS_FunctionPainter)) {
        painterWindow = function->GetWindow();
        painterFrameWindow = function->GetFrameWindow();
        frameParentWindow = GetParent(painterFrameWindow);
    }
}

void CQXWS_ScriptView::ReadSettings() {
    messageOptions = QXWS_ReadMessageOptions(context);
    for (const IntegerSetting& setting : kStoredSettings)
        this->*setting.field = static_cast<DWORD>(QXSYS_GetProfileInt(context, setting.section, setting.key, setting.defaultValue));
    const DWORD templates = static_cast<DWORD>(QXSYS_GetProfileInt(context, "qx", "StatementTemplates", 0));
    // Templates are loaded only when the setting changes to a non-zero value: going from 0 to 1
    // loads them, while 1 to 1 or 1 to 0 does not. The comparison needs the old value, so the
    // field is updated last.
    if (templates != statementTemplatesOn && templates != 0) LoadStatementTemplates();
    statementTemplatesOn = templates;
}

// Cases that return have fully handled the message; cases that break also let the base class see
// it. Mouse messages go to the tooltip before either.
LRESULT CQXWS_ScriptView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsMouseMessage(message)) RelayToTooltip(message, wParam, lParam);
    // The macros keep the sign, which matters during a captured drag, when the pointer can be left
    // of or above the client area. For messages that carry no position these values are
    // meaningless and go unused.
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (message) {
    case WM_SIZE: Layout(); return 0;
    case WM_SETFOCUS: OnSetFocus(wParam); break;
    case WM_PAINT: OnPaint(); return 0;
    case WM_CLOSE:
    case WM_QUERYENDSESSION: return OnCloseRequest();
    case WM_CANCELMODE: CancelSplitterDrag(); break;
    // This message's lParam carries a hit-test code and a message number, not a position, so the
    // pointer is asked for and converted to client coordinates.
    case WM_SETCURSOR: {
        POINT cursor{};
        GetCursorPos(&cursor);
        ScreenToClient(window, &cursor);
        UpdateCursor(cursor.x, cursor.y);
        return 0;
    }
    case WM_NCACTIVATE:
        if (messagePane != nullptr) messagePane->SetState(wParam);
        break;
    case WM_INITMENU: OnInitMenu(reinterpret_cast<HMENU>(wParam)); return 0;
    case WM_MOUSEMOVE: OnMouseMove(x, y); return 0;
    case WM_LBUTTONDOWN:
    // Shares the handler of a real click, so its sender must pack x and y into lParam in the same
    // way.
    case QXWS_VIEW_BUTTON_DOWN: OnLButtonDown(x, y); return 0;
    case QXWS_VIEW_ANSWER_ONE: return 1;
    case WM_LBUTTONUP: OnLButtonUp(x, y); return 0;
    case WM_RBUTTONDOWN: CancelSplitterDrag(); break;
    case WM_DRAWITEM:
        if (lParam != 0) DrawPopupItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return 0;
    case WM_NOTIFY:
        if (reinterpret_cast<const NMHDR*>(lParam)->code == QXWS_POPUP_CLOSED) OnPopupClosed();
        break;
    case QXWS_HOST_CONNECTION_CHANGED: OnConnectionChanged(); break;
    case QXWS_HOST_COMMAND_TABLE: return GetHostCommandTable(wParam, lParam);
    case QXWS_VIEW_FOCUS_OPENED_SCRIPT: FocusOpenedScript(); return 0;
    case QXWS_VIEW_CLOSE_POPUP:
        // The code assist popup stays open while the focus is in its list or in the list's parent.
        // Otherwise its close is posted, not sent, so it happens after this message has been
        // handled.
        if (popupKind == QXWS_POPUP_CODE_ASSIST && popupListWindow != nullptr && GetFocus() != popupListWindow &&
            GetFocus() != GetParent(popupListWindow))
            PostMessageA(GetParent(popupListWindow), WM_CLOSE, 0, 0);
        break;
    }
    return CQXWS_View::WindowProc(message, wParam, lParam);
}

// The view's focus goes on to its editor, where a person types.
void CQXWS_ScriptView::OnSetFocus(WPARAM previous) {
    if (activationGate == 0) Activate();
    if (messagePane != nullptr) messagePane->SetState(previous);
    // A disabled view keeps the focus from its editor.
    if (editor != nullptr && IsWindowEnabled(window)) editor->Activate();
}

void CQXWS_ScriptView::RelayToTooltip(UINT message, WPARAM wParam, LPARAM lParam) {
    if (tooltipWindow == nullptr) return;
    MSG relayed{window, message, wParam, lParam, 0, {}};
    SendMessageA(tooltipWindow, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

// Acts only when the focus is already on this window or one of its children, so it never pulls the
// focus away from another window.
void CQXWS_ScriptView::FocusEditorInView() {
    HWND focus = GetFocus();
    if (editor != nullptr && focus != nullptr && (focus == window || IsChild(window, focus))) editor->Activate();
}

void CQXWS_ScriptView::ActivateUnlessSuppressed() {
    if (activationGate == 0) Activate();
}

void CQXWS_ScriptView::UpdateCursor(int x, int y) {
    const DWORD part = HitTestParts(x, y);
    const bool onSplitter = part == QXWS_PART_UPPER_SPLITTER || part == QXWS_PART_LOWER_SPLITTER;
    // During a drag the splitter cursor stays even when the pointer has left the splitter.
    SetCursor(splitterDragging || onSplitter ? g_shared.splitterCursor : g_shared.arrowCursor);
}

void CQXWS_ScriptView::OnLButtonDown(int x, int y) {
    if (selector != nullptr) selector->CloseDropDowns();
    UpdateCursor(x, y);
    lastHitPart = HitTestParts(x, y);
    // Holding is a third state beside shown (1) and hidden (0), and OnLButtonUp turns it back into
    // one of them. The capture makes the release arrive here even when the pointer has left the
    // window.
    auto press = [&](DWORD* state, const RECT& button) {
        *state = QXWS_PANE_HELD;
        SetCapture(window);
        mouseTracking = pressed = TRUE;
        hotPart = lastHitPart;
        InvalidateRect(window, &button, TRUE);
    };
    switch (lastHitPart) {
    case QXWS_PART_PROTOTYPE_BUTTON: press(&prototypePaneShown, prototypeButton); break;
    case QXWS_PART_MESSAGE_BUTTON: press(&messagePaneShown, messageButton); break;
    case QXWS_PART_UPPER_SPLITTER:
    case QXWS_PART_LOWER_SPLITTER:
        draggedSplitter = lastHitPart;
        BeginSplitterDrag(x, y);
        break;
    }
}

// At most one of three things is settled: a held prototype button, a held message button or a
// splitter drag. The capture and tracking flags are dropped first, whichever it is.
void CQXWS_ScriptView::OnLButtonUp(int x, int y) {
    ActivateUnlessSuppressed();
    if (mouseTracking) ReleaseCapture();
    mouseTracking = pressed = FALSE;
    const DWORD part = HitTestParts(x, y);
    if (prototypePaneShown == QXWS_PANE_HELD) {
        DWORD* shownFlag = untitled ? &untitledPaneState : &prototypeShownCopy;
        HWND pane = prototypeView != nullptr ? prototypeView->Window() : nullptr;
        // Released over the button, the stored flag is toggled: 0 becomes 1 and the pane is shown.
        // Released elsewhere, the press is dropped and the state returns to whether the pane is
        // visible now, with a missing pane counting as hidden.
        prototypePaneShown = part == QXWS_PART_PROTOTYPE_BUTTON ? (*shownFlag == 0 ? 1 : 0) : (pane != nullptr && IsWindowVisible(pane) ? 1 : 0);
        InvalidateRect(window, &prototypeButton, TRUE);
        if (pane != nullptr) ShowWindow(pane, prototypePaneShown == 1 ? SW_SHOW : SW_HIDE);
        *shownFlag = prototypeShownCopy = prototypePaneShown == 1 ? 1 : 0;
        Layout();
        return;
    }
    if (messagePaneShown == QXWS_PANE_HELD) {
        // messagePaneVisible keeps the settled state while messagePaneShown reads held, so a
        // release off the button can restore it.
        messagePaneShown = part == QXWS_PART_MESSAGE_BUTTON ? (messagePaneVisible ? 0 : 1) : (messagePaneVisible ? 1 : 0);
        messagePaneVisible = messagePaneShown == 1;
        InvalidateRect(window, &messageButton, TRUE);
        if (messagePane != nullptr) messagePane->Show(messagePaneVisible);
        Layout();
        return;
    }
    if (splitterDragging) {
        EndSplitterDrag(x, y);
        // Cleared only after EndSplitterDrag, which reads it to choose the share to change.
        draggedSplitter = QXWS_PART_NONE;
        Layout();
    }
}

LONG CQXWS_ScriptView::ClampDragY(LONG y) const {
    RECT client{};
    GetClientRect(window, &client);
    // The lower limit is applied last, so it wins when the window is too short for both. With a
    // top limit of 40 and a client bottom of 300, y 10 becomes 40 and y 500 becomes 300 less
    // kDragBarHalf.
    return std::min(std::max(y, dragTopLimit), client.bottom - kDragBarHalf);
}

// An inverted bar: drawing it twice at one place takes it away.
void CQXWS_ScriptView::DrawSplitterBar(int x, int y) {
    RECT client{};
    GetClientRect(window, &client);
    // The clamped place is remembered so that a later call with it draws over the same bar and
    // erases it.
    dragBar = {x, ClampDragY(y)};
    HDC dc = GetDCEx(window, nullptr, DCX_PARENTCLIP);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(GRAY_BRUSH));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    const int oldMix = SetROP2(dc, R2_XORPEN);
    Rectangle(dc, client.left, dragBar.y - kDragBarHalf, client.right, dragBar.y + kDragBarHalf);
    SetROP2(dc, oldMix);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    ReleaseDC(window, dc);
}

void CQXWS_ScriptView::BeginSplitterDrag(int x, int y) {
    splitterDragging = TRUE;
    SetCapture(window);
    mouseTracking = pressed = TRUE;
    // Must be set before the first draw, because ClampDragY uses it.
    dragTopLimit = selectorHeight;
    DrawSplitterBar(x, y);
}

void CQXWS_ScriptView::MoveSplitterBar(int x, int y) {
    // The old bar has to be erased first, since drawing the new one overwrites the remembered
    // place.
    DrawSplitterBar(dragBar.x, dragBar.y);
    DrawSplitterBar(x, y);
}

// The share is the bar's place within the usable height (below the top limit): the part above
// it for the upper splitter, below it for the lower one. Without a usable height the shares stay.
void CQXWS_ScriptView::EndSplitterDrag(int, int y) {
    splitterDragging = FALSE;
    ReleaseCapture();
    mouseTracking = pressed = FALSE;
    // Erases the bar before the early return below, so the drag ends cleanly on screen even when
    // no share is stored.
    DrawSplitterBar(dragBar.x, dragBar.y);
    RECT client{};
    GetClientRect(window, &client);
    const LONG usable = client.bottom - client.top - dragTopLimit;
    if (usable <= 0) return;
    const LONG clamped = ClampDragY(y);
    const LONG part = draggedSplitter == QXWS_PART_UPPER_SPLITTER ? clamped - dragTopLimit : client.bottom - clamped;
    // With a client height of 540 and a top limit of 40, 500 is usable. An upper splitter dropped
    // at 165 gives 125 of 500, a share of 25; a lower one dropped at 415 leaves 125 below it, also
    // 25. Fractions of a percent are cut off.
    const LONG share = static_cast<LONG>(100.0 * part / usable);
    (draggedSplitter == QXWS_PART_UPPER_SPLITTER ? prototypeShare : messageShare) = std::clamp<LONG>(share, 0, 100);
}

// Ends the drag as EndSplitterDrag does, but leaves both shares unchanged.
void CQXWS_ScriptView::AbortSplitterDrag() {
    splitterDragging = FALSE;
    ReleaseCapture();
    mouseTracking = pressed = FALSE;
    DrawSplitterBar(dragBar.x, dragBar.y);
    draggedSplitter = QXWS_PART_NONE;
}

void CQXWS_ScriptView::CancelSplitterDrag() {
    // The test is needed because erasing works by inversion: with no bar on screen, the call would
    // draw one and leave it there.
    if (splitterDragging) AbortSplitterDrag();
}

// The mark is made only once the list has taken the breakpoint, so a failed append leaves no mark
// without an entry. The caller gets S_OK either way.
HRESULT CQXWS_ScriptView::OnBreakpointAdded(void* breakpoint) {
    if (breakpointList != nullptr && QXVM_ListAppend(breakpointList, breakpoint) != nullptr)
        MarkBreakpoint(static_cast<QXSCR_BreakpointRecord*>(breakpoint));
    return S_OK;
}

HRESULT CQXWS_ScriptView::OnBreakpointRemoved(void* breakpoint) {
    if (breakpointList == nullptr) return S_OK;
    // The walk's position is kept in the list itself, and the removal names no element, so it must
    // happen while the walk stands on the match. Breakpoints are matched by address, and the walk
    // stops after the first one removed; an unknown breakpoint changes nothing.
    for (void* held = QXVM_ListFirst(breakpointList); held != nullptr; held = QXVM_ListNext(breakpointList)) {
        if (held != breakpoint) continue;
        QXVM_ListRemove(breakpointList);
        UnmarkBreakpoint(static_cast<QXSCR_BreakpointRecord*>(breakpoint));
        break;
    }
    return S_OK;
}
