/*
 * Runs the scrollable pane around the layout surface. OnCreate builds the surface as a child
 * window, has the control windows made in it, then sizes, shows and focuses it; OnDestroy saves
 * the rowsheet syntaxes, takes the windows down and clears the painter's surface fields. In
 * between, WindowProc routes painting, scrolling, clicks and hit tests, which reach the surface
 * through the handle stored in the painter. The views share one window class that is registered in
 * the constructor, so a view must be constructed before Create can succeed.
 */
#include "painters/window/window_layout_view.h"

#include <cstdlib>

#include "framework/controls/controls_painter.h"
#include "framework/controls/geometry.h"
#include "framework/controls/selection.h"
#include "framework/module/invalidate_arguments.h"
#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "framework/painter/view_creators.h"
#include "painters/form/form_record.h"
#include "platform/qxrse/rowsheet_describe.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/qxvm.h"
#include "platform/qxvm/user_object_records.h"
#include "resources/string_ids.h"
#include "surface/control_records.h"
#include "surface/objects/object_root.h"
#include "surface/objects/visual_object.h"
#include "surface/paint_surface.h"
#include "surface/surface_mouse.h"
#include "surface/surface_objects.h"
#include "surface/surface_window.h"

namespace {

// Counts view objects, not their windows. It is changed only by interlocked steps, whose result
// tells the first and the last view apart.
LONG g_liveLayoutViews = 0;

constexpr char kLayoutCode[] = "WSL";
constexpr DWORD kViewStyle = 0x56300000;     // child, visible, clipping siblings and children, both scroll bars
constexpr DWORD kSurfaceStyle = 0x46000000;  // child, clipping siblings and children
constexpr int kViewBackground = COLOR_BTNFACE;
constexpr UINT kFrameActivateRequest = 0x0403;
constexpr int kEdgeBand = 2;
constexpr UINT kRaisedEdge = 5;
constexpr UINT kAllSidesSoft = 0x100F;
constexpr char kRowsheetSyntax[] = "rowsheet.syntax";

// Either of these flags on the painted object switches the edge cursors off, whatever its controls
// are.
constexpr DWORD kNoEdgeFlags = QXWS_FRAME_CUSTOM_CLASS | QXWS_FRAME_NON_VISUAL;
// The kinds whose edge cursors are off while the first control is a datastore.
constexpr DWORD kNoEdgeBesideDatastoreFlags = QXWS_FRAME_STANDARD_VISUAL | QXWS_FRAME_TAB;

// Extension1 is untyped, so the type code is tested before the cast to the user object layout.
bool IsCustomVisualUserObject(const CQXWS_Object& object) {
    if (object.TypeCode != QXVM_CLASS_USEROBJECT || object.Definition == nullptr) return false;
    const auto* extension = static_cast<const UserObjectDefinitionExtension*>(object.Definition->Extension1);
    return extension != nullptr && extension->ObjectType == QXVM_USEROBJECT_CUSTOM_VISUAL;
}

// OnCreate grays the layout command and OnDestroy enables it again, so it cannot be chosen for a
// painter whose layout view is already up. A painter without a menu is left alone.
void SetLayoutCommandState(CQXWS_ControlPainter* painter, UINT state) {
    HMENU menu = QXSYS_GetPainterMenu(painter->Context, painter->Window());
    if (menu != nullptr) EnableMenuItem(menu, QXWS_CMD_VIEW_LAYOUT, MF_BYCOMMAND | state);
}

}  // namespace

CQXWS_WindowLayoutView::CQXWS_WindowLayoutView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* viewPane)
    : CQXWS_ControlEditView(container, viewPane) {
    QX_StrCpyBounded(familyCode, sizeof familyCode, kLayoutCode);
    Activate();
    if (InterlockedIncrement(&g_liveLayoutViews) == 1)
        RegisterWndClass(this, kWindowLayoutViewClass, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS,
                         g_qxwsProcess.workspaceInstance, nullptr, LoadCursorA(nullptr, IDC_ARROW), kViewBackground, 0, 0);
    char title[64] = {};
    LoadStringA(g_qxwsProcess.workspaceInstance, QXWS_IDS_LAYOUT_TITLE, title, sizeof title);
    // The caption is optional: without a pane, or when the string cannot be made, the view simply
    // goes without one.
    CQX_IfacePtr<IQXVM_String> caption;
    if (pane && SUCCEEDED(QXVM_NewString(title, caption.Receive()))) pane->SetCaption(caption.Get());
}

// A last view ending inside its window's final message leaves the class (the window still
// counts for it) to the next first view, whose registration finds it there.
CQXWS_WindowLayoutView::~CQXWS_WindowLayoutView() {
    if (InterlockedDecrement(&g_liveLayoutViews) == 0)
        UnregisterClassA(kWindowLayoutViewClass, g_qxwsProcess.workspaceInstance);
}

LONG CQXWS_WindowLayoutView::LiveCount() { return g_liveLayoutViews; }

// The window starts with zero size, so nothing of it shows until it is given its place.
HRESULT CQXWS_WindowLayoutView::Create(HWND parent) {
    return CreateWnd(this, 0, kWindowLayoutViewClass, nullptr, kViewStyle, 0, 0, 0, 0, parent, nullptr,
                     g_qxwsProcess.workspaceInstance);
}

HRESULT CQXWS_WindowLayoutView::GetCode(IQXVM_String** code) { return QXVM_NewString(kLayoutCode, code); }

// A form gets twice the screen; a non-visual object a part of it; a window and a custom visual
// user object their client size, other objects their stored size.
SIZE CQXWS_WindowLayoutView::SurfaceSize(CQXWS_ControlPainter* painter) const {
    if (painter->PainterKind == QXWS_PAINTER_FORM)
        return {2 * GetSystemMetrics(SM_CXSCREEN), 2 * GetSystemMetrics(SM_CYSCREEN)};
    CQXWS_Object* main = painter->PaintedObject;
    if (main == nullptr) return {0, 0};
    // Multiplying before dividing matters, since 13 / 24 alone is 0 in integers. A 1920 by 1080
    // screen gives 1920 * 13 / 24 = 1040 wide and 1080 * 11 / 24 = 495 high.
    if (QXWS_IsNonVisualClass(context, main->ClassId))
        return {GetSystemMetrics(SM_CXSCREEN) * 13 / 24, GetSystemMetrics(SM_CYSCREEN) * 11 / 24};
    const ControlDefinition* definition = main->Definition;
    // The definition's size has precedence; the frame size in the object's own record serves only
    // when there is no definition.
    SIZE size{definition != nullptr ? definition->Width : main->Main().FrameWidth,
              definition != nullptr ? definition->Height : main->Main().FrameHeight};
    // This replaces the stored size chosen above. The call takes the height before the width,
    // hence cy ahead of cx.
    if (main->TypeCode == QXVM_CLASS_WINDOW || IsCustomVisualUserObject(*main))
        QXWS_GetMainObjectSize(main, &size.cy, &size.cx);
    return size;
}

LRESULT CQXWS_WindowLayoutView::OnCreate(const CREATESTRUCTA* create) {
    LRESULT result = CQXWS_ControlEditView::OnCreate(create);
    CQXWS_ControlPainter* painter = ControlsPainter();
    // Without a control painter there is nowhere to keep a surface, so none is built and the base
    // result stands.
    if (painter == nullptr) return result;
    painter->SurfaceHost = window;
    SetScrollPos(window, SB_HORZ, 0, TRUE);
    SetScrollPos(window, SB_VERT, 0, TRUE);

    TEXTMETRICA metrics{};
    HDC dc = GetDC(painter->Window());
    // The metrics must be those of the painter's font, so it is selected for the measurement and
    // the former font put back before the DC is released.
    HGDIOBJ previous = SelectObject(dc, painter->PainterFont);
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(painter->Window(), dc);

    const SIZE size = SurfaceSize(painter);
    // Except for a form, the surface is set in by one average character across and half a line
    // down, which leaves room for the raised frame. A font 7 wide and 16 high gives the origin (7,
    // 8).
    painter->SurfaceOrigin = painter->PainterKind == QXWS_PAINTER_FORM
                                 ? POINT{0, 0}
                                 : POINT{metrics.tmAveCharWidth, metrics.tmHeight / 2};
    // The surface is created hidden and with zero size, so the control windows can be built in it
    // before anything shows. For a child window the menu argument carries the child's id, and the
    // last argument reaches the surface through its creation data.
    painter->SurfaceWindow =
        CreateWindowExA(0, kSurfaceClassName, nullptr, kSurfaceStyle, 0, 0, 0, 0, window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(QXWS_SURFACE_ID)), g_qxwsProcess.workspaceInstance,
                        painter->serviceContainer.Get());
    HWND surface = painter->SurfaceWindow;
    if (surface != nullptr && painter->PaintedObject != nullptr)
        QXWS_CreateControlWindows(painter, painter->PaintedObject, surface);
    if (painter->ShowInvisibles != 0) QXWS_UtilShowInvisibleControls(painter);

    InvalidateRect(window, kWholeClientArea, kEraseBackground);
    // When the surface could not be created these steps are skipped and the view lives on without
    // it; the painting, hit test and drop code each check for a null handle.
    if (surface != nullptr) {
        MoveWindow(surface, painter->SurfaceOrigin.x, painter->SurfaceOrigin.y, size.cx, size.cy, TRUE);
        ShowWindow(surface, SW_SHOW);
        ::SetFocus(surface);
        UpdateWindow(surface);
    }
    UpdateWindow(window);
    if (painter->PaintedObject != nullptr && (painter->PaintedObject->FrameFlags & QXWS_KIND_ONE_CLASS) != 0)
        QXWS_UtilSelectInRect(painter, nullptr);
    SetLayoutCommandState(painter, MF_GRAYED);
    return 0;
}

// The syntax each rowsheet control shows now is kept in its record, for its window to be built
// from again.
void CQXWS_WindowLayoutView::KeepRowsheetSyntaxes(CQXWS_ControlPainter* painter) {
    // The control list is used without a test here, so the caller must have made sure it exists.
    for (QXVM_ListNode* node = painter->ControlList->first; node != nullptr; node = node->next) {
        auto* control = static_cast<CQXWS_Object*>(node->item);
        if ((control->AttributeFlags & QXWS_ATTR_FORM_ROWSHEET) == 0 || control->FormRecord() == nullptr) continue;
        FormRecord* record = control->FormRecord();
        if (record->keptSyntax != nullptr) QXVM_HeapFree(painter->Heap, record->keptSyntax);
        // Cleared before the new text is asked for, so a rowsheet that yields none leaves null and
        // not a pointer to freed memory.
        record->keptSyntax = nullptr;
        HWND rowsheet = control->Definition != nullptr ? control->Definition->Window : nullptr;
        // The text has to go back through QXRSE_FreeText with the same window, so the record gets
        // its own copy on the painter's heap, which the next call frees from there.
        if (char* syntax = QXRSE_Describe(rowsheet, kRowsheetSyntax)) {
            record->keptSyntax = QXVM_HeapStrDup(painter->Heap, syntax, 0);
            QXRSE_FreeText(rowsheet, syntax);
        }
    }
}

void CQXWS_WindowLayoutView::OnDestroy() {
    CQXWS_ControlPainter* painter = ControlsPainter();
    if (painter != nullptr) {
        if (painter->ControlList != nullptr) {
            // Must come before the loop below, because the syntax is read from the rowsheet
            // windows while they still exist.
            KeepRowsheetSyntaxes(painter);
            for (QXVM_ListNode* node = painter->ControlList->first; node != nullptr; node = node->next) {
                auto* control = static_cast<CQXWS_Object*>(node->item);
                // The control windows go first and the surface that holds them after, so each
                // object lets go of its own window before the parent is destroyed.
                control->DestroyControlWindow();
                UnsubclassWnd(control);
            }
        }
        if (painter->SurfaceWindow != nullptr) DestroyWindow(painter->SurfaceWindow);
        // From here on the null handle tells the other methods that there is no surface to draw
        // around, hit or drop on.
        painter->SurfaceWindow = nullptr;
        painter->SurfaceHost = nullptr;
        SetLayoutCommandState(painter, MF_ENABLED);
    }
    CQXWS_ControlEditView::OnDestroy();
}

// The raised frame around the surface, two borders out from it.
void CQXWS_WindowLayoutView::Paint() {
    PAINTSTRUCT paint;
    // BeginPaint and EndPaint run even without a painter or surface: they validate the update
    // region, and Windows would otherwise keep sending WM_PAINT.
    HDC dc = BeginPaint(window, &paint);
    CQXWS_ControlPainter* painter = ControlsPainter();
    if (painter != nullptr && painter->SurfaceWindow != nullptr) {
        HWND surface = painter->SurfaceWindow;
        UpdateWindow(surface);
        // The rectangle is kept in the painter in screen coordinates; only the corner is converted
        // to the view's own, and the size is added to it afterwards.
        GetWindowRect(surface, &painter->SurfaceFrame);
        const int borderX = GetSystemMetrics(SM_CXBORDER);
        const int borderY = GetSystemMetrics(SM_CYBORDER);
        // With borders of 1, a surface from (100, 50) to (500, 350) gives the corner (98, 48) and
        // a frame 404 wide and 304 high. The four borders added to each size are two for each
        // side.
        POINT corner{painter->SurfaceFrame.left - 2 * borderX, painter->SurfaceFrame.top - 2 * borderY};
        ScreenToClient(window, &corner);
        RECT frame{corner.x, corner.y,
                   corner.x + (painter->SurfaceFrame.right - painter->SurfaceFrame.left) + 4 * borderX,
                   corner.y + (painter->SurfaceFrame.bottom - painter->SurfaceFrame.top) + 4 * borderY};
        QXVM_DrawEdge(dc, &frame, kRaisedEdge, kAllSidesSoft);
    }
    EndPaint(window, &paint);
}

bool CQXWS_WindowLayoutView::EdgeCursorsOff(CQXWS_ControlPainter* painter) const {
    const CQXWS_Object* main = painter->PaintedObject;
    const DWORD flags = main != nullptr ? main->FrameFlags : 0;
    if ((flags & kNoEdgeFlags) != 0) return true;
    // Only the head of the control list counts; a datastore further down leaves the edge cursors
    // on.
    auto* first = painter->ControlList != nullptr && painter->ControlList->first != nullptr
                      ? static_cast<CQXWS_Object*>(painter->ControlList->first->item)
                      : nullptr;
    if ((flags & kNoEdgeBesideDatastoreFlags) != 0 && first != nullptr && first->TypeCode == QXVM_CLASS_DATASTORE)
        return true;
    // A captured mouse means some drag may be under way, and its cursor should not be changed by a
    // hit test. Tab order mode and a missing surface also rule out sizing.
    return GetCapture() != nullptr || painter->SurfaceWindow == nullptr || painter->TabOrderMode != 0;
}

// On the surface's right or bottom edge (within two pixels) the sizing cursors show; elsewhere
// the surface keeps the cross and the view the arrow.
LRESULT CQXWS_WindowLayoutView::HitTest(WPARAM wParam, LPARAM lParam) {
    CQXWS_ControlPainter* painter = ControlsPainter();
    if (painter == nullptr || EdgeCursorsOff(painter)) return CQXWS_ControlEditView::WindowProc(WM_NCHITTEST, wParam, lParam);
    HWND surface = painter->SurfaceWindow;
    RECT rect;
    GetWindowRect(surface, &rect);
    // The surface's class cursor doubles as the record of what is shown now, so the cursors are
    // only touched when the answer changes and not on every mouse move.
    const auto current = reinterpret_cast<HCURSOR>(GetClassLongPtrA(surface, GCLP_HCURSOR));
    // The casts keep the sign: on a monitor left of the primary one x can be negative, and a low
    // word of 0xFFF6 must read as -10, not 65526.
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    LPCSTR edge = nullptr;
    // Near the lower end of the right edge the diagonal cursor takes over. With the surface's
    // right at 500, its bottom at 350 and SM_CYSIZE at 20, the point (501, 335) gives the diagonal
    // cursor since 335 >= 330, while (501, 200) gives the horizontal one.
    if (std::abs(x - rect.right) <= kEdgeBand && y <= rect.bottom + kEdgeBand) {
        edge = y >= rect.bottom - GetSystemMetrics(SM_CYSIZE) ? IDC_SIZENWSE : IDC_SIZEWE;
    } else if (std::abs(y - rect.bottom) <= kEdgeBand && x <= rect.right + kEdgeBand) {
        // The mirror case for the bottom edge, measured with SM_CXSIZE from the right. Points near
        // the corner that satisfy both tests have already been taken by the branch above.
        edge = x >= rect.right - GetSystemMetrics(SM_CXSIZE) ? IDC_SIZENWSE : IDC_SIZENS;
    }
    if (edge != nullptr) {
        HCURSOR cursor = LoadCursorA(nullptr, edge);
        if (cursor != current) {
            // Both classes are changed because the pointer may be over the surface or over the
            // view just outside it. Windows takes the class cursor on later mouse moves, and
            // SetCursor makes the change visible at once.
            SetClassLongPtrA(surface, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cursor));
            SetClassLongPtrA(window, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cursor));
            SetCursor(cursor);
            return HTCLIENT;
        }
    } else if (HCURSOR cross = LoadCursorA(nullptr, IDC_CROSS); current != cross) {
        // Reached when the pointer is off the edges and the surface does not have its cross, as
        // after leaving an edge. Both cursors are put back once, and later tests find the cross in
        // place.
        SetClassLongPtrA(surface, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cross));
        HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
        SetClassLongPtrA(window, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(arrow));
        SetCursor(arrow);
    }
    return CQXWS_ControlEditView::WindowProc(WM_NCHITTEST, wParam, lParam);
}

void CQXWS_WindowLayoutView::ActivateFromFrame() {
    CQXWS_ControlPainter* painter = ControlsPainter();
    // Sent, not posted, so the frame has handled the request before the view activates itself.
    if (painter != nullptr) SendMessageA(GetParent(painter->Window()), kFrameActivateRequest, 0, 0);
    Activate();
}

LRESULT CQXWS_WindowLayoutView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The painter can be null, so each case that uses it checks first. Cases that break still
    // reach the base view; painting, hit tests and a form's background are answered here.
    CQXWS_ControlPainter* painter = ControlsPainter();
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_SETFOCUS:
        ActivateFromFrame();
        break;
    case WM_ERASEBKGND:
        if (painter != nullptr && painter->PainterKind == QXWS_PAINTER_FORM) {
            RECT client;
            GetClientRect(window, &client);
            HDC dc = reinterpret_cast<HDC>(wParam);
            // A form's background is filled with the system window color instead of the class
            // brush. The system brush is shared and must not be deleted, and returning 1 tells
            // Windows that the erasing is done.
            HGDIOBJ previous = SelectObject(dc, GetSysColorBrush(COLOR_WINDOW));
            PatBlt(dc, 0, 0, client.right, client.bottom, PATCOPY);
            SelectObject(dc, previous);
            return 1;
        }
        break;
    case WM_NCHITTEST:
        return HitTest(wParam, lParam);
    case WM_HSCROLL:
        if (painter != nullptr) QXWS_UtilScrollHorz(painter, wParam);
        break;
    case WM_VSCROLL:
        if (painter != nullptr) QXWS_UtilScrollVert(painter, wParam);
        break;
    case WM_LBUTTONDOWN:
        ActivateFromFrame();
        // The position in lParam is relative to this view and not to the surface, so the view's
        // own window goes along with it.
        if (painter != nullptr) QXWS_SurfaceMouseDown(painter, window, WM_LBUTTONDOWN, lParam, FALSE);
        break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
        Activate();
        break;
    }
    return CQXWS_ControlEditView::WindowProc(message, wParam, lParam);
}

HRESULT CQXWS_WindowLayoutView::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != QXWSN_FINDVIEW) return CQXWS_ControlEditView::OnNotify(message, wParam, lParam);
    const char* code = reinterpret_cast<const char*>(wParam);
    // TRUE is written on a match only and FALSE never, so the sender has to clear the BOOL before
    // asking.
    if (code != nullptr && lParam != 0 && QX_StrICmp(code, kLayoutCode) == 0) *reinterpret_cast<BOOL*>(lParam) = TRUE;
    return 0;
}

// Drops are taken only over the surface.
HRESULT CQXWS_WindowLayoutView::DragOver(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed,
                                         DWORD* effect) {
    if (effect == nullptr) return E_POINTER;
    *effect = QXDEV_DROPEFFECT_NONE;
    CQXWS_ControlPainter* painter = ControlsPainter();
    // The effect is already set to none, so these early returns refuse the drop while still
    // reporting success.
    if (dropState == QXWS_DROP_NOTHING || painter == nullptr || painter->SurfaceWindow == nullptr) return S_OK;
    RECT surface;
    GetWindowRect(painter->SurfaceWindow, &surface);
    const POINT point{x, y};
    // The point and the rectangle are both in screen coordinates. PtInRect leaves out the right
    // and bottom edges: with the right at 500, x = 499 is accepted and x = 500 refused.
    if (!PtInRect(&surface, point)) return S_OK;
    return CQXWS_ControlEditView::DragOver(kind, data, keyState, x, y, allowed, effect);
}

HRESULT QXWS_CreateWindowLayoutView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent,
                                    IQXWS_View** view) {
    return QXWS_MakeView<CQXWS_WindowLayoutView>(container, pane, parent, view);
}
