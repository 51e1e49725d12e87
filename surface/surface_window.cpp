/*
 * Window procedure of the painted surface, together with the painting and invalidation that go
 * with it. Windows messages enter through QXWS_SurfaceProc, which finds the state object kept as a
 * window property and passes them to MessageHandler; the handlers there work on the painter that
 * the state holds. A second group of functions invalidates objects, their handles or both,
 * choosing the window and rectangles by whether the object is a sub-object, a drawn shape or a
 * windowed control. The two groups meet in the painter's shared fields: the selection list, the
 * batch depth with its noted windows, and the list of handles drawn during a surface paint.
 */
#include "surface/surface_window.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "framework/controls/control_tree.h"
#include "framework/controls/controls_painter_pending.h"
#include "framework/controls/geometry.h"
#include "framework/controls/hit_test.h"
#include "framework/controls/selection.h"
#include "framework/controls/tab_order.h"
#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/command_ids.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/qxvm.h"
#include "surface/objects/object_root.h"
#include "surface/painted_object_services.h"
#include "surface/surface_mouse.h"
#include "surface/surface_objects.h"
#include "surface/surface_pending.h"

namespace {

// One use of the state property's atom per live state; the atom goes with the last one.
LONG g_liveStates = 0;
// Zero while no state is live. StateOf tests it before building a property name, since an atom of
// zero names no property.
ATOM g_stateAtom = 0;

// The property is set, read and removed through this one atom, so the name is only valid between
// the first MakeState and the last FreeState.
LPCSTR StatePropertyName() { return MAKEINTATOM(g_stateAtom); }

QXWS_SurfaceState* StateOf(HWND window) {
    if (g_stateAtom == 0) return nullptr;
    return static_cast<QXWS_SurfaceState*>(GetPropA(window, StatePropertyName()));
}

// A new state for the window, holding the painter the creation parameter's container offers.
QXWS_SurfaceState* MakeState(HWND window, LPARAM lParam) {
    // The parameter is a CREATESTRUCTA only because the caller comes here for WM_NCCREATE and
    // WM_CREATE alone; any other message would make this cast wrong.
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    auto* state = new QXWS_SurfaceState;
    if (state == nullptr) return nullptr;
    // The count goes up before the property is set, so that SetPropA below already has an atom to
    // use. Each state made here needs exactly one FreeState, or the atom outlives the windows.
    if (g_liveStates++ == 0) g_stateAtom = GlobalAddAtomA(kSurfaceStateProperty);
    auto* container = create != nullptr ? static_cast<IQXWS_ServiceContainer*>(create->lpCreateParams) : nullptr;
    void* service = nullptr;
    // Without a container or an offered painter the state is still made, with an empty Painter;
    // MessageHandler then leaves every message to the default procedure.
    if (container != nullptr && SUCCEEDED(container->QueryService(IID_IQXWS_ControlPainter, &service)))
        state->Painter.Attach(CQXWS_ControlPainter::FromService(static_cast<IUnknown*>(service)));
    state->Window = window;
    SetPropA(window, StatePropertyName(), state);
    return state;
}

// The property goes first, while the atom still exists, so that a later StateOf on this window
// cannot return the deleted state. With two windows live the count falls from 2 to 1 and the atom
// stays; the second call brings it to 0 and deletes it.
void FreeState(HWND window, QXWS_SurfaceState* state) {
    RemovePropA(window, StatePropertyName());
    delete state;  // by hand: the window's property held the state as a plain pointer
    if (--g_liveStates == 0) {
        GlobalDeleteAtom(g_stateAtom);
        g_stateAtom = 0;
    }
}

// GetKeyState reports a held key in the high bit of its SHORT, which makes the value negative.
bool ShiftDown() { return GetKeyState(VK_SHIFT) < 0; }

// The style bar's text box, where typed characters go.
constexpr int kStyleBarTextBox = 600;

// The frame parts the painted window's style adds around its client area, in this order.
SIZE FramePartsOf(const CQXWS_Object* main) {
    // Only the bits of the stored style count here, not the real window. With a thick frame of 4
    // on each side and a caption of 23 less a border of 1, the result is 8 wide and 8 + 22 = 30
    // high.
    DWORD style = main->Main().FrameStyle;
    DWORD exStyle = main->Main().FrameExStyle;
    SIZE add{0, 0};
    if ((style & WS_THICKFRAME) != 0) {
        add.cy += 2 * GetSystemMetrics(SM_CYFRAME);
        add.cx += 2 * GetSystemMetrics(SM_CXFRAME);
    } else if ((style & WS_BORDER) != 0 && (main->FrameFlags & QXWS_FRAME_EXTERNAL_VISUAL) == 0) {
        // Reached only without a sizing frame, so the two kinds of border are never added
        // together.
        add.cy += 2 * GetSystemMetrics(SM_CYBORDER);
        add.cx += 2 * GetSystemMetrics(SM_CXBORDER);
    }
    // WS_CAPTION is made of two bits, one of them WS_BORDER, so the whole mask is compared;
    // testing for a nonzero result would take a plain border for a caption.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        int caption = GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) != 0 ? SM_CYSMCAPTION : SM_CYCAPTION);
        add.cy += caption - GetSystemMetrics(SM_CYBORDER);
    }
    if ((style & WS_HSCROLL) != 0) add.cy += GetSystemMetrics(SM_CYHSCROLL);
    if ((style & WS_VSCROLL) != 0) add.cx += GetSystemMetrics(SM_CXVSCROLL);
    if (main->Main().HasMenu != 0) add.cy += GetSystemMetrics(SM_CYMENU);
    if ((exStyle & WS_EX_CLIENTEDGE) != 0) {
        add.cx += 4;
        add.cy += 4;
    }
    return add;
}

// One scroll bar of the layout view: its range follows the surface's extent.
struct ScrollAxis {
    // The three values are the scroll bar constant and the system metric indexes for one
    // direction, so that SetScrollRangeOf serves both axes with the same code.
    int bar;
    int thumbMetric;
    int borderMetric;
};
constexpr ScrollAxis kHorizontalAxis{SB_HORZ, SM_CXHTHUMB, SM_CXBORDER};
constexpr ScrollAxis kVerticalAxis{SB_VERT, SM_CYVTHUMB, SM_CYBORDER};

// One scroll step is a quarter of the thumb's size. With a thumb of 17 the unit is 4, so an extent
// of 800 gives a maximum of 200; for a form painter with a view of 398 and borders of 1, (398 + 2)
// / 4 = 100 comes off and 100 remains.
void SetScrollRangeOf(HWND view, const ScrollAxis& axis, int extent, int viewExtent, bool formPainter) {
    int unit = GetSystemMetrics(axis.thumbMetric) / 4;
    // A thumb metric below 4 gives a unit of 0, which the divisions below could not take.
    if (unit == 0) return;
    int maximum = extent / unit;
    if (formPainter) maximum -= (viewExtent + 2 * GetSystemMetrics(axis.borderMetric)) / unit;
    if (maximum == 0) return;
    // The bar is redrawn at once only if it is scrolled away from its start. A maximum of 0 never
    // gets here and leaves the former range in place.
    SetScrollRange(view, axis.bar, 0, maximum, GetScrollPos(view, axis.bar) > 0);
}

// The grid's first column or row at or before the edge, never before the first grid line.
int FirstGridLine(int edge, int step) {
    // With a step of 8, an edge at 37 gives 32, while an edge at 5 gives 0 and is moved up to 8.
    // The step must be positive, which OnEraseBackground checks before calling.
    int line = edge - edge % step;
    return line < step ? step : line;
}

// Whether the typed character may go to the style bar's text box.
bool TakesTypedText(CQXWS_Object* control) {
    return (control->AttributeFlags & QXWS_ATTR_OWN_TEXT) != 0 && !QXWS_IsFormComputedField(control);
}

// The comparison ignores case, and a class name longer than the buffer is cut off, so it cannot
// match by accident. If GetClassNameA fails the buffer stays empty and the answer is false.
bool IsRowsheetWindow(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return QX_StrICmp(name, "qxrs90") == 0;
}

// The background a command button or a drop-down list borrows from the painted window for one
// colour request.
qxvm::ControlBackground PaintedWindowBackground(const CQXWS_Object* main) {
    // A painted window without a brush of its own falls back to the system window brush, the same
    // fallback that OnEraseBackground uses, so a borrowing control matches the surface around it.
    const CQXWS_MainFields& frame = main->Main();
    return {frame.FrameBackColor, frame.FrameBrush != nullptr ? frame.FrameBrush : GetSysColorBrush(COLOR_WINDOW)};
}

bool BorrowsColours(const ControlDefinition* definition) {
    switch (definition->TypeCode) {
        case QXVM_CLASS_COMMANDBUTTON:
        case QXVM_CLASS_PICTUREBUTTON:
            return true;
        case QXVM_CLASS_DROPDOWNLISTBOX:
        case QXVM_CLASS_DROPDOWNPICTURELISTBOX: {
            // The low two bits hold the combo box kind as a number, not as separate flags: simple
            // is 1, drop-down is 2 and drop-down list is 3. They must be compared as a value,
            // since testing for the bit of 1 would also accept 3.
            DWORD kind = definition->Style & 0x3;
            return !g_qxwsProcess.newShell && (kind == CBS_SIMPLE || kind == CBS_DROPDOWN);
        }
        default:
            return false;
    }
}

// What a control is drawn on from the surface: the painted window's background for the controls
// that borrow it, else the control's own.
qxvm::ControlBackground BackgroundOf(const CQXWS_ControlPainter* painter, const ControlDefinition& definition) {
    // OnDrawItem and OnControlColor both ask here, so an item and the control around it get the
    // same background. Without a painted window even a borrowing control uses its own.
    return BorrowsColours(&definition) && painter->PaintedObject != nullptr ? PaintedWindowBackground(painter->PaintedObject)
                                                                              : qxvm::OwnBackground(definition);
}

// The area a picture control's picture is drawn into: the control's size less the inset its
// frame takes.
struct PictureInset {
    // A type missing from the table keeps whatever drawing size its picture already has. The inset
    // is the total for both sides, so a picture button 100 wide gives its picture 94.
    WORD typeCode;
    LONG inset;
};
constexpr PictureInset kPictureInsets[] = {
    {QXVM_CLASS_PICTURE, 0},
    {QXVM_CLASS_PICTUREHYPERLINK, 0},
    {QXVM_CLASS_PICTUREBUTTON, 6},
};

// The drawing size belongs to the run-time's picture object that the second extension record
// points to (none while no picture is loaded), not to the record itself.
void SetPictureDrawingSize(const ControlDefinition* definition) {
    QXVM_Picture* picture = qxvm::PictureOf(*definition);
    if (picture == nullptr) return;
    for (const PictureInset& row : kPictureInsets) {
        if (row.typeCode != definition->TypeCode) continue;
        picture->DrawWidth = definition->Width - row.inset;
        picture->DrawHeight = definition->Height - row.inset;
    }
}

// The window whose class cursor the hit test sets: the surface and the layout view.
void SetClassCursors(HWND surface, HWND view, HCURSOR surfaceCursor, HCURSOR viewCursor) {
    // A class cursor belongs to the window class, so the change reaches every window of that
    // class. CursorToShow reads the surface's value back, which makes the class cursor the link
    // between the hit test and WM_SETCURSOR.
    SetClassLongPtrA(surface, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(surfaceCursor));
    if (view != nullptr) SetClassLongPtrA(view, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(viewCursor));
}

}  // namespace

// The count and the atom are both back at zero once the last surface window has been destroyed.
LONG QXWS_SurfaceStateCount() { return g_liveStates; }
ATOM QXWS_SurfaceStateAtom() { return g_stateAtom; }

// A state is made at the first creation message; messages that arrive before it find none and take
// the default path. If WM_NCCREATE has already made one, WM_CREATE finds it and makes no second.
LRESULT CALLBACK QXWS_SurfaceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    QXWS_SurfaceState* state = StateOf(window);
    if (state == nullptr && (message == WM_NCCREATE || message == WM_CREATE)) state = MakeState(window, lParam);
    if (state == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    LRESULT result = state->MessageHandler(message, wParam, lParam);
    // WM_NCDESTROY is the last message a window gets, so the state is freed only here, after its
    // own handler has returned. Nothing may touch the state after this line.
    if (message == WM_NCDESTROY) FreeState(window, state);
    return result;
}

// Cases that return have dealt with the message completely. Those that break, the mouse moves and
// the left button's press and release, also go on to the default procedure after the painter has
// seen them.
LRESULT QXWS_SurfaceState::MessageHandler(UINT message, WPARAM wParam, LPARAM lParam) {
    CQXWS_ControlPainter* painter = Painter.Get();
    if (painter == nullptr) return DefWindowProcA(Window, message, wParam, lParam);
    switch (message) {
        case WM_CREATE:
            QXVM_CtlOp5738(Window);
            return 0;
        case WM_SIZE:
            return OnSize(lParam);
        case WM_SETFOCUS:
            SendMessageA(GetParent(Window), QXWSM_ACTIVATEVIEW, 0, 0);
            return 0;
        case WM_PAINT:
            QXWS_SurfacePaint(painter, Window);
            return 0;
        case WM_ERASEBKGND:
            return OnEraseBackground(reinterpret_cast<HDC>(wParam));
        case WM_SETCURSOR:
            SetCursor(CursorToShow());
            return 0;
        case WM_DRAWITEM:
            return OnDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        case WM_NCHITTEST:
            return OnHitTest(message, wParam, lParam);
        case WM_KEYDOWN:
            OnKeyDown(static_cast<UINT>(wParam));
            return 0;
        case WM_CHAR:
            OnChar(wParam, lParam);
            return 0;
        case WM_COMMAND:
            OnCommand(wParam, lParam);
            return 0;
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            return OnControlColor(message, wParam, lParam);
        case WM_MOUSEMOVE:
            QXWS_SurfaceMouseMove(painter, Window, lParam, message);
            break;
        case WM_LBUTTONDOWN:
            QXWS_SurfaceMouseDown(painter, Window, message, lParam, FALSE);
            break;
        case WM_LBUTTONUP:
            QXWS_SurfaceMouseUp(painter, Window, TRUE);
            break;
        case WM_LBUTTONDBLCLK:
            QXWS_SurfaceDoubleClick(painter, Window);
            return 0;
        case WM_RBUTTONDOWN:
            OnRightButtonDown(message, lParam);
            return 0;
        default:
            break;
    }
    return DefWindowProcA(Window, message, wParam, lParam);
}

// Over the right or bottom edge the class cursor is a sizing cursor and stays shown, so that a
// press there resizes the painted window; elsewhere the painter's surface cursor.
HCURSOR QXWS_SurfaceState::CursorToShow() const {
    auto classCursor = reinterpret_cast<HCURSOR>(GetClassLongPtrA(Window, GCLP_HCURSOR));
    for (LPCSTR edge : {IDC_SIZENWSE, IDC_SIZEWE, IDC_SIZENS})
        if (classCursor == LoadCursorA(nullptr, edge)) return classCursor;
    return Painter->CrossCursor;
}

// Stores the painted window's new outer size, then sets the view's scroll ranges, then refits the
// contents of controls that hold sub-objects. The size in the message is the client area's, so the
// frame parts are added unless the surface is itself the window.
LRESULT QXWS_SurfaceState::OnSize(LPARAM lParam) {
    CQXWS_ControlPainter* painter = Painter.Get();
    HWND view = GetParent(Window);
    if (view != nullptr) UpdateWindow(view);
    int width = LOWORD(lParam);
    int height = HIWORD(lParam);
    const bool formPainter = QXWS_PainterKindTraitsOf(painter).windowIsSurface;
    if (CQXWS_Object* main = painter->PaintedObject) {
        // For example, a client width of 300 with a plain border of 1 on each side is stored as
        // 302; for a painter whose window is the surface it stays 300.
        SIZE frame = formPainter ? SIZE{0, 0} : FramePartsOf(main);
        main->Main().FrameWidth = width + frame.cx;
        main->Main().FrameHeight = height + frame.cy;
    }
    if (view != nullptr) {
        RECT viewClient{};
        GetClientRect(view, &viewClient);
        SetScrollRangeOf(view, kHorizontalAxis, width, viewClient.right, formPainter);
        SetScrollRangeOf(view, kVerticalAxis, height, viewClient.bottom, formPainter);
    }
    const CQXWS_SubObjects& subObjects = QXWS_SubObjectsOf(painter);
    for (QXVM_ListNode* node = painter->ControlList != nullptr ? painter->ControlList->first : nullptr; node != nullptr;
         node = node->next) {
        auto* control = static_cast<CQXWS_Object*>(node->item);
        // The function comes from the painter's own table, so each kind of painter fits its
        // sub-objects its own way; controls without sub-objects are passed over.
        if (QXWS_HoldsSubObjects(control)) subObjects.Fit(painter, control);
    }
    return 0;
}

LRESULT QXWS_SurfaceState::OnEraseBackground(HDC dc) {
    CQXWS_ControlPainter* painter = Painter.Get();
    CQXWS_Object* main = painter->PaintedObject;
    HBRUSH brush = main != nullptr ? main->Main().FrameBrush : nullptr;
    // The default erase is enough only when there is neither a brush nor a grid. With a grid but
    // no brush the system window colour is filled in here first, because the dots need a painted
    // ground.
    if (brush == nullptr && painter->GridShow == 0) return DefWindowProcA(Window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    if (brush == nullptr) brush = GetSysColorBrush(COLOR_WINDOW);
    RECT client{};
    GetClientRect(Window, &client);
    // Resets the brush's origin so that a patterned brush lines up again. It takes effect at the
    // next selection, so it has to come before SelectObject.
    UnrealizeObject(brush);
    HGDIOBJ previous = SelectObject(dc, brush);
    PatBlt(dc, 0, 0, client.right, client.bottom, PATCOPY);
    int stepX = static_cast<int>(painter->GridX);
    int stepY = static_cast<int>(painter->GridY);
    if (painter->GridShow != 0 && stepX > 0 && stepY > 0) {
        RECT update{};
        GetUpdateRect(Window, &update, FALSE);
        // Starts at the grid line at or before the update rectangle, not at the window's corner,
        // which saves setting dots to the left of and above it. With a step of 8 and an update
        // starting at 37 the first column is 32. An empty rectangle starts at the first line and
        // covers the whole grid.
        for (int x = FirstGridLine(update.left, stepX); x < client.right; x += stepX)
            for (int y = FirstGridLine(update.top, stepY); y < client.bottom; y += stepY) SetPixel(dc, x, y, 0);
    }
    // The device context belongs to the sender of the message, so it gets its former brush back.
    SelectObject(dc, previous);
    return 1;
}

LRESULT QXWS_SurfaceState::OnDrawItem(const DRAWITEMSTRUCT* item) {
    CQXWS_ControlPainter* painter = Painter.Get();
    CQXWS_Object* control = nullptr;
    ControlDefinition* definition = nullptr;
    if (item == nullptr) return 0;
    // The lookup fills both output pointers; a window that belongs to none of the painter's
    // controls leaves the definition null and nothing is drawn.
    QXWS_FindControlByWindow(painter, item->hwndItem, nullptr, &control, &definition);
    if (definition == nullptr) return 0;
    // The drawing size lives in the picture object, so it is brought in line with the control's
    // present size before each draw; after a resize it would otherwise still be the former one.
    SetPictureDrawingSize(definition);
    if (painter->Context->WindowContext != nullptr) qxvm::DrawControlItem(*definition, item, BackgroundOf(painter, *definition));
    return 0;
}

// Turns the surface's right and bottom edges into sizing zones by changing the class cursor.
// During tab ordering, during a mouse capture, or when the painted window holds no placed
// controls, the cursor is left as it is.
LRESULT QXWS_SurfaceState::OnHitTest(UINT message, WPARAM wParam, LPARAM lParam) {
    CQXWS_ControlPainter* painter = Painter.Get();
    CQXWS_Object* main = painter->PaintedObject;
    bool noPlacedControls = main != nullptr && (main->FrameFlags & (QXWS_FRAME_CUSTOM_CLASS | QXWS_FRAME_NON_VISUAL)) != 0;
    if (painter->TabOrderMode != 0 || noPlacedControls || GetCapture() != nullptr)
        return DefWindowProcA(Window, message, wParam, lParam);
    // Screen coordinates can be negative on a monitor left of or above the primary one, so each
    // half is read as a signed 16-bit value.
    int x = static_cast<SHORT>(LOWORD(lParam));
    int y = static_cast<SHORT>(HIWORD(lParam));
    RECT bounds{};
    GetWindowRect(Window, &bounds);
    LPCSTR edgeCursor = nullptr;
    // The zone is one border wide, but its corner part is as long as a caption button. With the
    // right edge at 500, the bottom at 400, a border of 1 and a button size of 18, x = 499 gives
    // the diagonal cursor from y = 382 down and the horizontal one above that.
    if (x >= bounds.right - GetSystemMetrics(SM_CXBORDER))
        edgeCursor = y >= bounds.bottom - GetSystemMetrics(SM_CYSIZE) ? IDC_SIZENWSE : IDC_SIZEWE;
    else if (y >= bounds.bottom - GetSystemMetrics(SM_CYBORDER))
        edgeCursor = x >= bounds.right - GetSystemMetrics(SM_CXSIZE) ? IDC_SIZENWSE : IDC_SIZENS;
    HWND view = GetParent(Window);
    if (edgeCursor != nullptr) {
        HCURSOR cursor = LoadCursorA(nullptr, edgeCursor);
        SetClassCursors(Window, view, cursor, cursor);
        SetCursor(cursor);
        // Reporting the client area makes a press on the edge arrive as an ordinary
        // WM_LBUTTONDOWN, which the surface handles itself.
        return HTCLIENT;
    }
    HCURSOR cross = LoadCursorA(nullptr, IDC_CROSS);
    // The hit test runs for every mouse move, so the class cursors are written only on the way
    // back from an edge, when the cross is not already set.
    if (reinterpret_cast<HCURSOR>(GetClassLongPtrA(Window, GCLP_HCURSOR)) != cross) {
        SetClassCursors(Window, view, cross, LoadCursorA(nullptr, IDC_ARROW));
        SetCursor(cross);
    }
    return DefWindowProcA(Window, message, wParam, lParam);
}

void QXWS_SurfaceState::OnKeyDown(UINT key) {
    CQXWS_ControlPainter* painter = Painter.Get();
    // A capture means a mouse action is in progress; keys pressed meanwhile are dropped so that
    // they cannot change the selection or move controls under it.
    if (GetCapture() != nullptr) return;
    bool tabOrder = painter->TabOrderMode != 0;
    // Covers both digit rows and Backspace, by virtual key code. They matter only in tab order
    // mode, where the default case passes them on as typing into the current control's number.
    bool isDigit = (key >= '0' && key <= '9') || (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) || key == VK_BACK;
    switch (key) {
        case VK_TAB:
            if (tabOrder)
                QXWS_UtilTabOrderNext(painter, ShiftDown());
            else
                QXWS_UtilSelectNextControl(painter, ShiftDown());
            return;
        case VK_RETURN:
            // Posted, not sent, so the command runs after this key message has been dealt with.
            // Delete below does the same, but goes to the painter's window and only with something
            // selected.
            if (!tabOrder) PostMessageA(painter->Context->FrameWindow, WM_COMMAND, QXWS_CMD_PROPERTIES, 0);
            return;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            if (!tabOrder && !QXWS_HoldsNoPlacedControls(painter->PaintedObject)) QXWS_UtilKeyMove(painter, key);
            return;
        case VK_DELETE:
            if (!tabOrder && painter->SelectionList != nullptr && painter->SelectionList->count > 0)
                PostMessageA(painter->PainterWindow, WM_COMMAND, QXWS_CMD_DELETE, 0);
            return;
        default:
            if (tabOrder && isDigit && painter->TabOrderCurrent != nullptr) QXWS_UtilTabOrderKey(painter, key);
            return;
    }
}

void QXWS_SurfaceState::OnChar(WPARAM wParam, LPARAM lParam) {
    CQXWS_ControlPainter* painter = Painter.Get();
    // Tab and Return have already acted as key presses in OnKeyDown; without this test the
    // characters that follow them would be typed into the style bar as well.
    if (wParam == '\t' || wParam == '\r' || painter->TabOrderMode != 0) return;
    // The text box shows the text of one control, so typing is ignored with none or with several
    // selected.
    if (painter->SelectionList == nullptr || painter->SelectionList->count != 1) return;
    // With Ctrl held the character comes from a shortcut and is not text.
    if (GetKeyState(VK_CONTROL) < 0) return;
    auto* control = static_cast<CQXWS_Object*>(painter->SelectionList->first->item);
    if (control == nullptr || !TakesTypedText(control)) return;
    // The box follows the selection at the next menu; a character typed before that needs it now.
    if ((painter->StyleBarRefresh & QXWS_STYLE_BAR_TEXT) != 0) painter->RefreshStyleBarText();
    HWND textBox = QXSYS_GetStyleBarItemWindow(painter->Context, painter->PainterWindow, kStyleBarTextBox);
    if (textBox == nullptr || !IsWindowEnabled(textBox)) return;
    painter->ShowStyleBarText("", TRUE);
    QXSYS_ActivateStyleBarText(painter->Context, painter->PainterWindow);
    // The character is posted so that it reaches the text box through the queue, after the
    // activation above has run.
    PostMessageA(textBox, WM_CHAR, wParam, lParam);
}

void QXWS_SurfaceState::OnCommand(WPARAM wParam, LPARAM lParam) {
    CQXWS_ControlPainter* painter = Painter.Get();
    auto source = reinterpret_cast<HWND>(lParam);
    // Menu and accelerator commands carry no control window and end here, as do notifications from
    // controls of other classes.
    if (source == nullptr || !IsRowsheetWindow(source)) return;
    switch (HIWORD(wParam)) {
        case QXRSE_NOTIFY_ACTION:
            // The action is answered for any such window, whether or not it belongs to a control
            // the painter knows.
            QXRSE_SetActionCode(source, 1, 0);
            break;
        case QXRSE_NOTIFY_MODIFIED: {
            CQXWS_Object* control = QXWS_FindControlOfWindow(painter, source);
            const CQXWS_SubObjects& subObjects = QXWS_SubObjectsOf(painter);
            // The painter is marked as modified only for a control that holds sub-objects and has
            // a record for them; other notifications of a change leave the flag alone.
            if (control != nullptr && QXWS_HoldsSubObjects(control) && subObjects.HasRecord(control)) {
                painter->Modified = 1;
                subObjects.MarkModified(control);
            }
            break;
        }
        default:
            break;
    }
}

LRESULT QXWS_SurfaceState::OnControlColor(UINT message, WPARAM wParam, LPARAM lParam) {
    CQXWS_ControlPainter* painter = Painter.Get();
    CQXWS_Object* control = QXWS_FindControlOfWindow(painter, reinterpret_cast<HWND>(lParam));
    ControlDefinition* definition = control != nullptr ? control->Definition : nullptr;
    if (definition == nullptr) return DefWindowProcA(Window, message, wParam, lParam);
    // Needs the run-time's window context. Without it, or when no brush comes back, the default
    // procedure picks the colours; otherwise the returned brush is what the control paints its
    // background with.
    HBRUSH brush = painter->Context->WindowContext == nullptr
                       ? nullptr
                       : qxvm::ControlColorBrush(*definition, reinterpret_cast<HDC>(wParam), BackgroundOf(painter, *definition));
    if (brush == nullptr) return DefWindowProcA(Window, message, wParam, lParam);
    return reinterpret_cast<LRESULT>(brush);
}

void QXWS_SurfaceState::OnRightButtonDown(UINT message, LPARAM lParam) {
    CQXWS_ControlPainter* painter = Painter.Get();
    if (GetCapture() != nullptr || !QXSYS_IsPainterActive(painter->PainterWindow) || painter->TabOrderMode != 0) return;
    // The right button goes through the same press handling as the left, with the last argument
    // set, and the control it returns is the one the right-button action applies to.
    CQXWS_Object* control = QXWS_SurfaceMouseDown(painter, Window, message, lParam, TRUE);
    POINT cursor{};
    // Taken from the system because the message's position is relative to the surface, while this
    // one is in screen coordinates.
    GetCursorPos(&cursor);
    QXWS_RightMouse(painter, control, cursor);
}

// Runs in a fixed order: controls with windows, then drawn lines and shapes, then the selection
// handles on top of them, and last the tab order marks. Handles drawn earlier would be painted
// over by the shapes.
void QXWS_SurfacePaint(CQXWS_ControlPainter* painter, HWND surface) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(surface, &paint);
    // The controls repainted from here draw their own handles; the surface draws the others'.
    std::vector<const CQXWS_Object*> drawnByControls;
    // UpdateWindow below makes the child windows paint before it returns, and
    // QXWS_PaintSelectionHandles adds each control whose handles it draws to this local list. The
    // former pointer is put back right after, so a nested paint keeps its caller's list and no
    // pointer to the local one is left behind.
    std::vector<const CQXWS_Object*>* outer = std::exchange(painter->HandlesDrawnInSurfacePaint, &drawnByControls);
    if (painter->SurfaceHost != nullptr) UpdateWindow(painter->SurfaceHost);
    painter->HandlesDrawnInSurfacePaint = outer;
    CQXWS_Object* main = painter->PaintedObject;
    QXVM_LIST list = painter->ControlList;
    // The tally lets the whole walk be skipped when the list cannot contain a windowless control.
    const bool drawsControls = list != nullptr && painter->ControlTally.MayHoldWindowless(list);
    for (QXVM_ListNode* node = drawsControls ? list->first : nullptr; node != nullptr && main != nullptr; node = node->next) {
        auto* child = static_cast<CQXWS_Object*>(node->item);
        // Only shapes lying directly on the painted window belong to this device context; those
        // inside another control are left to that control's window.
        if (child->ParentObject != main || !QXWS_IsDrawingObject(child) || child->Definition == nullptr) continue;
        // An invisible shape is drawn only while the painter shows invisible objects.
        if ((child->AttributeFlags & QXWS_ATTR_VISIBLE) == 0 && painter->ShowInvisibles == 0) continue;
        if (QXWS_IsLine(child))
            QXVM_DrawLineControl(child->Definition, dc);
        else
            QXVM_DrawShapeControl(child->Definition, dc);
    }
    if (!QXWS_HoldsNoPlacedControls(main)) QXWS_UtilDrawSelectionHandlesExcept(painter, dc, nullptr, drawnByControls);
    EndPaint(surface, &paint);
    if (painter->TabOrderMode != 0) QXWS_UtilDrawTabOrder(painter, painter->TabOrderContainer);
}

// Draws the handles that belong in one control's window. A control that holds sub-objects gets the
// handles of its selected sub-objects and never its own here; any other control gets its own if it
// is selected.
void QXWS_PaintSelectionHandles(CQXWS_ControlPainter* painter, HWND window) {
    if (painter == nullptr || QXWS_HoldsNoPlacedControls(painter->PaintedObject)) return;
    CQXWS_Object* control = nullptr;
    ControlDefinition* definition = nullptr;
    QXWS_FindControlByWindow(painter, window, nullptr, &control, &definition);
    if (control == nullptr) return;
    if (QXWS_HoldsSubObjects(control) && QXWS_SubObjectsOf(painter).HasRecord(control)) {
        HDC dc = GetDC(window);
        HGDIOBJ brush = SelectObject(dc, g_qxwsProcess.blackBrush);
        HGDIOBJ pen = SelectObject(dc, g_qxwsProcess.blackPen);
        for (QXVM_ListNode* node = painter->SelectionList->first; node != nullptr; node = node->next) {
            auto* selected = static_cast<CQXWS_Object*>(node->item);
            if (QXWS_IsSubObject(selected) && selected->ParentObject == control)
                QXWS_UtilDrawHandles(painter, selected, dc);
        }
        // The stock of the device context must be restored before it is released, so the earlier
        // pen and brush go back first.
        SelectObject(dc, pen);
        SelectObject(dc, brush);
        ReleaseDC(window, dc);
        return;
    }
    if (!QXWS_UtilIsSelected(painter, control)) return;
    QXWS_UtilDrawHandles(painter, control, nullptr);
    // The list exists only while QXWS_SurfacePaint is updating its children, so a control that
    // repaints on its own notes nothing. An embedded control is not noted even then.
    if (painter->HandlesDrawnInSurfacePaint != nullptr && (control->AttributeFlags & QXWS_ATTR_EMBEDDED) == 0)
        painter->HandlesDrawnInSurfacePaint->push_back(control);
}

namespace {

// While alive, the painter's selection is an empty list, so that a repaint draws no handles.
class HiddenSelection {
public:
    // With hide false the kept painter is null and both constructor and destructor do nothing, so
    // callers can declare the object without a condition. While it lives, changes to the selection
    // go to the temporary list and are lost with it.
    HiddenSelection(CQXWS_ControlPainter* painter, BOOL hide) : painter_(hide ? painter : nullptr) {
        if (painter_ == nullptr) return;
        kept_ = painter_->SelectionList;
        painter_->SelectionList = QXVM_ListCreate(painter_->Heap, 0);
    }
    ~HiddenSelection() {
        if (painter_ == nullptr) return;
        if (painter_->SelectionList != nullptr) QXVM_ListDestroy(painter_->SelectionList);
        painter_->SelectionList = kept_;
    }
    // A copy would run the destructor twice, and the second run would destroy the real selection
    // list that the first had just put back.
    HiddenSelection(const HiddenSelection&) = delete;
    HiddenSelection& operator=(const HiddenSelection&) = delete;

private:
    CQXWS_ControlPainter* painter_;
    QXVM_LIST kept_ = nullptr;
};

// Whether an open batch takes the window's immediate repaint (noting the window once).
bool DeferRepaint(CQXWS_ControlPainter* painter, HWND window) {
    // True means the caller must drop its own immediate update; the invalidation itself is not
    // postponed. The window is noted once however many objects in it change, so closing the batch
    // updates it once.
    if (painter == nullptr || painter->PaintBatchDepth == 0) return false;
    std::vector<HWND>& noted = painter->DeferredRepaints;
    if (std::find(noted.begin(), noted.end(), window) == noted.end()) noted.push_back(window);
    return true;
}

void InvalidatePart(HWND target, const RECT& part, BOOL erase, BOOL updateNow) {
    InvalidateRect(target, &part, erase);
    if (updateNow) UpdateWindow(target);
}

// The strips above and below the area where an object's handles lie, or the whole area.
void InvalidateHandleArea(HWND target, const RECT& area, LONG topStripEnd, LONG bottomStripStart, BOOL erase,
                          BOOL handlesOnly, BOOL updateNow) {
    if (!handlesOnly) {
        InvalidatePart(target, area, erase, updateNow);
        return;
    }
    InvalidatePart(target, RECT{area.left, area.top, area.right, topStripEnd}, erase, updateNow);
    InvalidatePart(target, RECT{area.left, bottomStripStart, area.right, area.bottom}, erase, updateNow);
}

// A line's definition keeps its end point in Width and Height.
RECT LineBounds(const ControlDefinition* definition) {
    // A line from (100, 20) to (40, 80) gives left 40, top 20, right 100 and bottom 80, whichever
    // end was drawn first.
    return RECT{std::min(definition->X, definition->Width), std::min(definition->Y, definition->Height),
                std::max(definition->X, definition->Width), std::max(definition->Y, definition->Height)};
}

LONG LineThickness(const ControlDefinition* definition) {
    auto* pen = static_cast<const LineDefinitionExtension*>(definition->Extension1);
    // A line without its extension record counts as having no thickness, so the margin falls back
    // to the handle size.
    return pen != nullptr ? pen->LineThickness : 0;
}

void InvalidateDrawingObject(CQXWS_ControlPainter* painter, CQXWS_Object* object, BOOL erase, BOOL handlesOnly,
                             BOOL hideSelection, BOOL updateNow) {
    // A drawn object has no window, so its parent's is invalidated: the surface for the painted
    // window's own shapes, else the window of the control it lies in. Without either there is
    // nothing to repaint.
    CQXWS_Object* parent = object->ParentObject;
    if (parent == nullptr) return;
    HWND target = parent == painter->PaintedObject ? painter->SurfaceWindow
                  : parent->Definition != nullptr  ? parent->Definition->Window
                                                   : nullptr;
    if (target == nullptr) return;
    const ControlDefinition* definition = object->Definition;
    bool line = QXWS_IsLine(object);
    RECT bounds = line ? LineBounds(definition)
                       : RECT{definition->X, definition->Y, definition->X + definition->Width,
                              definition->Y + definition->Height};
    LONG marginX = static_cast<LONG>(painter->HandleWidth);
    LONG marginY = static_cast<LONG>(painter->HandleHeight);
    if (line) {
        // A pen thicker than a handle reaches further out than the handles do, so the larger of
        // the two is used as the margin.
        marginX = std::max(marginX, LineThickness(definition));
        marginY = std::max(marginY, LineThickness(definition));
    }
    // A full repaint covers the object and its handles in one rectangle and is left to the next
    // paint message; updateNow and hideSelection count only for the handles.
    if (!handlesOnly) {
        InflateRect(&bounds, marginX, marginY);
        InvalidateRect(target, &bounds, erase);
        return;
    }
    // A repaint with the selection hidden cannot wait: the selection is back when the batch closes.
    if (updateNow && !hideSelection && DeferRepaint(painter, target)) updateNow = FALSE;
    // Stays alive to the end of the function, so the selection is empty while an immediate update
    // paints. Without updateNow the paint comes after the selection is back and shows the handles
    // again.
    HiddenSelection hidden(painter, hideSelection);
    // An object at (100, 50) sized 80 by 20, with handles of 6, gives an area from (94, 44) to
    // (186, 76) and strips at 44 to 50 and 70 to 76. For a line the upper strip reaches a margin
    // below its top end, to 56 here.
    RECT area{bounds.left - marginX, bounds.top - marginY, bounds.right + marginX, bounds.bottom + marginY};
    LONG topStripEnd = line ? bounds.top + marginY : bounds.top;
    InvalidateHandleArea(target, area, topStripEnd, bounds.bottom, erase, TRUE, updateNow);
}

void InvalidateWindowedControl(CQXWS_ControlPainter* painter, CQXWS_Object* object, BOOL erase, BOOL handlesOnly,
                               BOOL updateNow) {
    const ControlDefinition* definition = object->Definition;
    HWND window = definition->Window;
    HWND parent = GetParent(window);
    LONG hw = static_cast<LONG>(painter->HandleWidth);
    LONG hh = static_cast<LONG>(painter->HandleHeight);
    UINT flags = RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME | (erase ? RDW_ERASE : 0);
    // Inside a batch the window is only noted, and the flags below leave out RDW_UPDATENOW.
    if (updateNow && DeferRepaint(painter, window)) updateNow = FALSE;
    LONG width = definition->Width;
    LONG height = definition->Height;
    // A hidden window (its redraw turned off while it is placed) takes no update of its own.
    const bool shown = IsWindowVisible(window) != FALSE;
    if (handlesOnly) {
        RECT own{};
        GetWindowRect(window, &own);
        // The window rectangle is mapped to the window's own client coordinates, as RedrawWindow
        // expects. With a frame its corner comes out negative, and RDW_FRAME makes that part
        // repaint too.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&own), 2);
        width = own.right - own.left;
        height = own.bottom - own.top;
        const RECT corners[] = {
            {own.left, own.top, own.left + hw, own.top + hh},
            {own.right - hw, own.top, own.right, own.top + hh},
            {own.left, own.bottom - hh, own.left + hw, own.bottom},
            {own.right - hw, own.bottom - hh, own.right, own.bottom},
        };
        for (size_t i = 0; shown && i < std::size(corners); ++i) {
            // Only the last corner asks for the immediate update, so the four regions add up and
            // are painted in one pass.
            bool last = i + 1 == std::size(corners);
            RedrawWindow(window, &corners[i], nullptr, flags | (last && updateNow ? RDW_UPDATENOW : 0));
        }
    } else if (shown) {
        RedrawWindow(window, nullptr, nullptr, flags | (updateNow ? RDW_UPDATENOW : 0));
    }
    // Such a control leaves its parent alone; for the others the surrounding strip of the parent
    // is invalidated even while the control's own window is hidden.
    bool borderless = definition->BorderStyle == 2 && definition->TypeCode != QXVM_CLASS_RICHTEXTEDIT;
    if (borderless || parent == nullptr) return;
    // A control at (10, 10) sized 100 by 20, with handles of 6, invalidates from (4, 4) to (122,
    // 42) in its parent: one handle before it and two after.
    RECT around{definition->X - hw, definition->Y - hh, definition->X + width + 2 * hw,
                definition->Y + height + 2 * hh};
    InvalidateRect(parent, &around, erase);
}

// Types whose selection shows as more than the handle squares in their window's corners: a
// user object draws its selected children's handles too, a drop-down list a frame round its
// whole window.
constexpr WORD kSelectionDrawingTypes[] = {QXVM_CLASS_USEROBJECT, QXVM_CLASS_DROPDOWNLISTBOX,
                                           QXVM_CLASS_DROPDOWNPICTURELISTBOX};

}  // namespace

// True when the four corner squares are all that tells a selected control from an unselected one.
// QXWS_ShowNewHandles and QXWS_WipeHandles rely on it to take a shorter way than a general
// invalidation, so a type that shows its selection otherwise must be in the list above.
bool QXWS_HandlesAloneShowSelection(const CQXWS_ControlPainter* painter, const CQXWS_Object* control) {
    const ControlDefinition* definition = control->Definition;
    // The control must have a window and lie directly on the painted object. The test at the end
    // also requires that window to be a direct child of the surface window.
    if (definition == nullptr || definition->Window == nullptr || control->ParentObject != painter->PaintedObject) return false;
    if (QXWS_HoldsNoPlacedControls(painter->PaintedObject) || QXWS_IsDrawingObject(control) || QXWS_IsSubObject(control) ||
        QXWS_HoldsSubObjects(control) || (control->AttributeFlags & QXWS_ATTR_EMBEDDED) != 0)
        return false;
    const WORD type = QXWS_TypeCodeOf(control);
    return std::find(std::begin(kSelectionDrawingTypes), std::end(kSelectionDrawingTypes), type) == std::end(kSelectionDrawingTypes) &&
           GetParent(definition->Window) == painter->SurfaceWindow;
}

void QXWS_ShowNewHandles(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    if (painter == nullptr || control == nullptr) return;
    // The handles can be drawn straight onto the finished control, with no repaint of what lies
    // beneath; otherwise the object is invalidated and updated at once.
    if (QXWS_HandlesAloneShowSelection(painter, control))
        QXWS_UtilDrawHandles(painter, control, nullptr);
    else
        QXWS_InvalidateObject(painter, control, {.updateNow = true});
}

void QXWS_WipeHandles(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    if (painter == nullptr || control == nullptr) return;
    // Handles cannot be undrawn, so the control repaints itself over them. There is no immediate
    // update here; the repaint waits for the next paint message.
    if (QXWS_HandlesAloneShowSelection(painter, control))
        RedrawWindow(control->Definition->Window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    else
        QXWS_InvalidateObject(painter, control, {.erase = true});
}

CQXWS_PaintBatch::CQXWS_PaintBatch(CQXWS_ControlPainter* painter) : painter_(painter) {
    // Batches nest by counting: with an inner one inside an outer one the depth goes from 2 to 1
    // at the inner's end, and the noted windows wait for the outer.
    if (painter_ != nullptr) ++painter_->PaintBatchDepth;
}

// A window destroyed during the step is passed over.
CQXWS_PaintBatch::~CQXWS_PaintBatch() {
    if (painter_ == nullptr || --painter_->PaintBatchDepth != 0) return;
    std::vector<HWND> noted;
    // The list is emptied before the windows are updated, because painting may open another batch
    // or note windows again, which would disturb a loop over the painter's own vector.
    noted.swap(painter_->DeferredRepaints);
    for (HWND window : noted)
        if (IsWindow(window)) UpdateWindow(window);
}

void QXWS_InvalidateObject(CQXWS_ControlPainter* painter, CQXWS_Object* object, BOOL erase, BOOL handlesOnly,
                           BOOL hideSelection, BOOL updateNow) {
    // Sorts an object into one of three ways, in this order: sub-objects first, then drawn shapes,
    // then controls with a window. An object that fits none is ignored, and hideSelection has no
    // effect on a windowed control.
    if (painter == nullptr || object == nullptr || object->Definition == nullptr) return;
    if (QXWS_IsSubObject(object)) {
        QXWS_SurfaceInvalidateRSObj(painter, object, erase, handlesOnly, hideSelection, updateNow);
    } else if (QXWS_IsDrawingObject(object)) {
        InvalidateDrawingObject(painter, object, erase, handlesOnly, hideSelection, updateNow);
    } else if (object->Definition->Window != nullptr) {
        InvalidateWindowedControl(painter, object, erase, handlesOnly, updateNow);
    }
}

void QXWS_SurfaceInvalidateRSObj(CQXWS_ControlPainter* painter, CQXWS_Object* object, BOOL erase, BOOL handlesOnly,
                                 BOOL hideSelection, BOOL updateNow) {
    if (painter == nullptr || object == nullptr || object->Definition == nullptr) return;
    CQXWS_Object* holder = object->ParentObject;
    // A sub-object is drawn inside its holder's window, so that window is the target; a holder
    // without one leaves nothing to invalidate.
    HWND target = holder != nullptr && holder->Definition != nullptr ? holder->Definition->Window : nullptr;
    if (target == nullptr) return;
    // Erasing only the handle strips is kept for mouse actions in progress; with no capture an
    // erase always covers the whole object.
    if (erase && GetCapture() == nullptr) handlesOnly = FALSE;
    HiddenSelection hidden(painter, hideSelection);
    const RECT place = QXWS_SubObjectsOf(painter).WindowRect(object);
    LONG hw = static_cast<LONG>(painter->HandleWidth);
    LONG hh = static_cast<LONG>(painter->HandleHeight);
    const bool line = QXWS_FormObjectKindOf(object) == QXWS_FORM_OBJECT_LINE;
    const LONG grow = line ? 2 * hw : hw;
    // A place from (20, 10) to (100, 30) with handles of 6 gives an area from (14, 4) to (112,
    // 42), and for handles alone strips at 4 to 10 and 30 to 36. A line reaches 12 out on the left
    // and top instead of 6.
    RECT area{place.left - grow, place.top - (line ? 2 * hh : hh), place.right + 2 * hw, place.bottom + 2 * hh};
    RECT strips{area.left, place.top - hh, area.right, place.bottom + hh};
    InvalidateHandleArea(target, handlesOnly ? strips : area, place.top, place.bottom, erase, handlesOnly, updateNow);
}
