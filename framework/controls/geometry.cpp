/*
 * Changes the place and size of controls on the painter's surface, and scrolls that surface inside
 * its host window. The align, space and size commands compute boxes in pixels from the definitions
 * and write them back through properties in units, inside one undo group. Arrow keys instead step
 * each control's CachedRect and leave applying it to the surface's button-up handling, which is
 * told by MouseMode what is going on. Grid snapping reads the same MouseMode to decide which edge
 * may move. The group box and resize functions do the follow-up work on radio buttons, pictures
 * and scroll bars.
 */
#include "framework/controls/geometry.h"

#include <algorithm>

#include "framework/controls/control_traits.h"
#include "framework/controls/hit_test.h"
#include "framework/controls/selection.h"
#include "framework/module/invalidate_arguments.h"
#include "framework/module/module_startup.h"
#include "framework/module/qx_string.h"
#include "platform/qxvm/control_pictures.h"
#include "resources/string_ids.h"
#include "surface/surface_pending.h"

using namespace qxws_controls;

namespace {

// X, Y, Width and Height of a definition (a line's second end point in Width and Height).
struct Box {
    LONG x, y, w, h;
};

Box BoxOf(const ControlDefinition& d) { return {d.X, d.Y, d.Width, d.Height}; }

// The spacing commands' gap and running edge, fixed by the first control after the reference.
struct Spacing {
    // False until the first control has been measured; gap and edge mean nothing before that.
    bool fixed = false;
    LONG gap = 0;
    LONG edge = 0;
};

// One axis of the spacing: the first control fixes the gap to the reference (negative when it
// lies before the reference), each later one continues from the running edge.
void Space(LONG& position, LONG size, LONG referencePosition, LONG referenceSize, Spacing& spacing) {
    // The first control stays where it is and only supplies the measure. With a reference at 10,
    // size 20, and a control at 40, size 10, the gap is 10 and the edge 50, so the next control
    // goes to 60.
    if (!spacing.fixed) {
        spacing.fixed = true;
        spacing.gap = referencePosition > position ? position + size - referencePosition
                                                   : position - referenceSize - referencePosition;
        spacing.edge = spacing.gap < 0 ? position : position + size;
        return;
    }
    if (spacing.gap >= 0) {
        position = spacing.edge + spacing.gap;
        spacing.edge = position + size;
    } else {
        // Running toward the origin, the edge is the near side of the last control. A reference at
        // 100 and a first control at 60, size 20, give gap -20 and edge 60; a next control of size
        // 30 lands at 10.
        position = spacing.edge + spacing.gap - size;
        spacing.edge = position;
    }
}

// Puts the larger end of a line (or the far edge of a control) on the reference's far edge.
void AlignFarEdge(LONG& position, LONG& size, LONG farEdge, bool line) {
    // For a line, size is the second end point, so both ends shift by the same distance and the
    // line keeps its length and direction. A line from 10 to 30 with far edge 50 becomes 30 to 50.
    // In each branch the end computed from the other one's old value is written first.
    if (!line) {
        position = farEdge - size;
    } else if (position <= size) {
        position = farEdge - size + position;
        size = farEdge;
    } else {
        size = farEdge - position + size;
        position = farEdge;
    }
}

// A line may be drawn in either direction, so its far edge is the larger end: 30 for a line from
// 30 to 10.
LONG FarEdge(LONG position, LONG size, bool line) { return line ? std::max(position, size) : position + size; }

void Align(UINT commandId, const Box& r, bool referenceIsLine, bool line, Box& b, Spacing& spacing) {
    switch (commandId) {
    case QXWS_CMD_ALIGN_LEFT:
        // The second end point shifts by the same distance as the first. This must come before b.x
        // is overwritten, or the distance would be zero.
        if (line) b.w += r.x - b.x;
        b.x = r.x;
        break;
    case QXWS_CMD_ALIGN_TOP:
        if (line) b.h += r.y - b.y;
        b.y = r.y;
        break;
    case QXWS_CMD_ALIGN_RIGHT:
        AlignFarEdge(b.x, b.w, FarEdge(r.x, r.w, referenceIsLine), line);
        break;
    case QXWS_CMD_ALIGN_BOTTOM:
        AlignFarEdge(b.y, b.h, FarEdge(r.y, r.h, referenceIsLine), line);
        break;
    case QXWS_CMD_ALIGN_HORIZONTAL_CENTER:
        // The controls are centred on one horizontal line, so it is Y that changes. Each half is
        // rounded down by itself: a reference at 10, height 25, puts a control of height 10 at 10
        // + 12 - 5 = 17.
        b.y = r.y + r.h / 2 - b.h / 2;
        break;
    case QXWS_CMD_ALIGN_VERTICAL_CENTER:
        b.x = r.x + r.w / 2 - b.w / 2;
        break;
    case QXWS_CMD_SPACE_HORIZONTAL:
        Space(b.x, b.w, r.x, r.w, spacing);
        break;
    case QXWS_CMD_SPACE_VERTICAL:
        Space(b.y, b.h, r.y, r.h, spacing);
        break;
    case QXWS_CMD_SIZE_WIDTH:
        b.w = r.w;
        break;
    case QXWS_CMD_SIZE_HEIGHT:
        b.h = r.h;
        break;
    case QXWS_CMD_SIZE_BOTH:
        b.w = r.w;
        b.h = r.h;
        break;
    default:
        break;
    }
}

// The result is narrowed to SHORT, so the converted value has to lie within -32768 to 32767.
SHORT Units(LONG pixels, int axis) { return static_cast<SHORT>(QXVM_PixelsToUnits(pixels, axis)); }

// Writes the box through the properties, which record their changes in the open undo group.
void WriteBox(CQXWS_Object* control, const Box& b) {
    bool line = IsLine(control);
    auto atom = [line](QXWS_PropertyAtom plain, QXWS_PropertyAtom ofLine) { return QXWS_Atom(line ? ofLine : plain); };
    // The four property writes stand between BeginMoveSize and EndMoveSize as one change of place
    // and size. A negative position is written as 0.
    control->BeginMoveSize();
    control->SetIntegerProperty(atom(QXWS_PropertyAtom::XPosition, QXWS_PropertyAtom::BeginX),
                                Units(std::max<LONG>(b.x, 0), QXVM_PIXELS_TO_UNITS_X));
    control->SetIntegerProperty(atom(QXWS_PropertyAtom::Y, QXWS_PropertyAtom::BeginY),
                                Units(std::max<LONG>(b.y, 0), QXVM_PIXELS_TO_UNITS_Y));
    control->SetIntegerProperty(atom(QXWS_PropertyAtom::Width, QXWS_PropertyAtom::EndX), Units(b.w, QXVM_PIXELS_TO_UNITS_X));
    control->SetIntegerProperty(atom(QXWS_PropertyAtom::Height, QXWS_PropertyAtom::EndY), Units(b.h, QXVM_PIXELS_TO_UNITS_Y));
    control->EndMoveSize();
}

// One axis of the grid: the near edge onto the grid, the far edge by the mouse mode; answers the
// distance the near edge moved (or the size's remainder when the near edge stayed).
LONG SnapAxis(CQXWS_ControlPainter* painter, LONG& nearEdge, LONG& farEdge, LONG step, BOOL moving, WORD typeCode) {
    // A step of 0 would divide by zero below, so such an axis is left unsnapped.
    if (step < 1) return 0;
    LONG size = farEdge - nearEdge;
    LONG shift = nearEdge % step;
    nearEdge -= shift;
    // A move keeps the size. Edges 13 and 33 with step 8 become 8 and 28, and the answer is 5.
    if (painter->MouseMode == QXWS_MOUSE_MOVING) {
        farEdge = nearEdge + size;
        return shift;
    }
    // While a handle is dragged and the near edge had to shift, the far edge stays where it was,
    // so the size takes up the difference.
    if (painter->MouseMode != QXWS_MOUSE_IDLE && shift != 0 && moving) return shift;
    LONG remainder = size % step;
    farEdge = nearEdge + size - remainder;
    // A control smaller than one step would shrink to nothing, so it gets a full step. A line may
    // be flat along an axis and is let through.
    if (farEdge == nearEdge && typeCode != QXVM_CLASS_LINE) farEdge = nearEdge + step;
    // With edges 16 and 36 and step 8 the near edge is already on the grid; the far edge drops to
    // 32 and the answer is the remainder, 4.
    if (remainder != 0 && shift == 0) shift = remainder;
    return shift;
}

// Resizing with Shift commits each control at once through the surface's button-up handling.
constexpr LONG kKeyboardResize = 6;

// The member pointers let StepControl treat both axes with the same code.
struct KeyStep {
    UINT key;
    LONG RECT::*nearEdge;  // moved with the far edge unless sizing
    LONG RECT::*farEdge;
    LONG POINT::*test;     // the corner that must stay on the surface
    int direction;         // -1 toward the origin
    bool horizontal;
};
constexpr KeyStep kKeySteps[] = {
    {VK_LEFT, &RECT::left, &RECT::right, &POINT::x, -1, true},
    {VK_UP, &RECT::top, &RECT::bottom, &POINT::y, -1, false},
    {VK_RIGHT, &RECT::left, &RECT::right, &POINT::x, 1, true},
    {VK_DOWN, &RECT::top, &RECT::bottom, &POINT::y, 1, false},
};

// The control's top-left corner, in its parent window's coordinates when it is nested.
POINT TestPoint(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    POINT point{control->CachedRect.left, control->CachedRect.top};
    HWND parent = control->ParentObject != nullptr ? WindowOf(control->ParentObject) : nullptr;
    // CachedRect is in the surface window's coordinates. A nested control must stop at its
    // parent's origin, so its corner is converted before it is tested.
    if (IsNested(control) && parent != nullptr) MapWindowPoints(painter->SurfaceWindow, parent, &point, 1);
    return point;
}

// Applies the key to one control's CachedRect; false when the move must stop the whole key press.
bool StepControl(CQXWS_ControlPainter* painter, CQXWS_Object* control, const KeyStep& step, bool sizing, LONG distance) {
    RECT& rect = control->CachedRect;
    // Steps away from the origin have no limit here, neither for moving nor for sizing.
    if (step.direction > 0) {
        rect.*step.farEdge += distance;
        if (!sizing) rect.*step.nearEdge += distance;
        return true;
    }
    if (sizing) {
        // The smallest size is half a caption button, doubled for the height of a drop-down. If
        // that button is 36 wide the limit is 18: a width of 24 may shrink by 5 but not by 6.
        LONG smallest = step.horizontal ? GetSystemMetrics(SM_CXSIZE) / 2 : GetSystemMetrics(SM_CYSIZE) / 2;
        if (!step.horizontal && IsDropDown(control)) smallest *= 2;
        LONG size = rect.*step.farEdge - rect.*step.nearEdge - distance;
        bool tooSmall = size <= smallest && !IsLine(control);
        // A refused shrink leaves the rectangle alone and still answers true, so the other
        // selected controls are sized. Lines have no smallest size, but their far edge may not go
        // below 0.
        if (!tooSmall && rect.*step.farEdge - distance >= 0) rect.*step.farEdge -= distance;
        return true;
    }
    // One control at the origin stops the move for the whole selection, which keeps the controls'
    // distances to each other.
    if (TestPoint(painter, control).*step.test - distance < 0) return false;
    rect.*step.nearEdge -= distance;
    rect.*step.farEdge -= distance;
    return true;
}

struct ScrollAxis {
    int bar;
    int thumbMetric;
    LONG POINT::*origin;
    bool updatesSurface;
};
constexpr ScrollAxis kHorizontal{SB_HORZ, SM_CXHTHUMB, &POINT::x, true};
constexpr ScrollAxis kVertical{SB_VERT, SM_CYVTHUMB, &POINT::y, false};
constexpr int kPageStep = 20;

void Scroll(CQXWS_ControlPainter* painter, WPARAM request, const ScrollAxis& axis) {
    HWND host = painter->SurfaceHost;
    if (host == nullptr) return;
    int position = GetScrollPos(host, axis.bar);
    int lowest = 0;
    int highest = 0;
    GetScrollRange(host, axis.bar, &lowest, &highest);
    int wanted = position;
    switch (LOWORD(request)) {
    // The left and right codes have the same values as the up and down ones, so this switch serves
    // both scroll bars.
    case SB_LINELEFT: wanted = position - 1; break;
    case SB_LINERIGHT: wanted = position + 1; break;
    case SB_PAGELEFT: wanted = position - kPageStep; break;
    case SB_PAGERIGHT: wanted = position + kPageStep; break;
    // The position arrives as 16 bits; the cast to SHORT keeps its sign.
    case SB_THUMBPOSITION: wanted = static_cast<SHORT>(HIWORD(request)); break;
    default: return;
    }
    // std::clamp needs its lower bound not to exceed the upper one, which the inner max ensures.
    wanted = std::clamp(wanted, lowest, std::max(lowest, highest));
    if (wanted == position) return;
    SetScrollPos(host, axis.bar, wanted, TRUE);
    InvalidateRect(host, kWholeClientArea, kEraseBackground);
    HWND surface = painter->SurfaceWindow;
    if (surface != nullptr) {
        RECT rect{};
        GetWindowRect(surface, &rect);
        MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&rect), 2);
        POINT place{rect.left, rect.top};
        // The place is computed from SurfaceOrigin, not from the window's present place, so
        // repeated scrolling adds up no error. A thumb of 17 gives 4 pixels a step, so position 10
        // puts the surface 40 pixels before its origin. The other axis keeps its place.
        place.*axis.origin = painter->SurfaceOrigin.*axis.origin - (GetSystemMetrics(axis.thumbMetric) / 4) * wanted;
        MoveWindow(surface, place.x, place.y, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    }
    UpdateWindow(host);
    if (axis.updatesSurface && surface != nullptr) UpdateWindow(surface);
}

// A picture control's reload; when the picture's size (grown by `margin`) differs from the
// control's and the control keeps the picture's original size, that setting is dropped and
// the picture loaded again at the control's size.
void ReloadPicture(CQXWS_ControlPainter* painter, ControlDefinition* d, DWORD* originalSize, LONG margin) {
    WindowContextRecord* context = painter->Context->WindowContext;
    QXVM_LoadControlPicture(context, d);
    auto* second = static_cast<PictureDefinitionExtension2*>(d->Extension2);
    const QXVM_Picture* picture = second != nullptr ? second->Picture : nullptr;
    if (picture == nullptr || originalSize == nullptr || *originalSize == 0) return;
    // The margin counts toward the picture: with margin 6 a picture 32 wide fits a control 38
    // wide. When both sides fit, the original-size setting stays.
    if (picture->Width + margin == d->Width && picture->Height + margin == d->Height) return;
    *originalSize = 0;
    QXVM_LoadControlPicture(context, d);
}

constexpr int kDescriptionSize = 261;

// Reads the start of Extension1 as a DWORD whatever the control's type, so callers must know the
// type before they use it; null when there is no extension.
DWORD* FirstExtensionField(ControlDefinition* d) { return static_cast<DWORD*>(d->Extension1); }

}  // namespace

// The first selected control is the reference and is never written; the others are adjusted to it
// in selection order, which for spacing also decides who follows whom. With one control selected
// nothing moves.
void QXWS_UtilAlignSize(CQXWS_ControlPainter* painter, UINT commandId) {
    if (QXVM_ListOp5042(painter->SelectionList) == 0) return;
    painter->Modified = 1;
    IQXWS_UndoManager* undo = painter->undoManager.Get();
    char text[kDescriptionSize] = {};
    LoadStringA(g_qxwsProcess.workspaceInstance, QXWS_IDS_SIZE_MOVE, text, sizeof text);
    CQX_String description(text);
    if (undo != nullptr) undo->BeginGroup(description.Object());
    CQXWS_SelectionIterator selected(painter);
    CQXWS_Object* reference = selected.First();
    bool changed = false;
    if (reference != nullptr && reference->Definition != nullptr) {
        const Box r = BoxOf(*reference->Definition);
        // Declared outside the loop because the gap and running edge carry over from one control
        // to the next.
        Spacing spacing;
        for (CQXWS_Object* control = selected.Next(); control != nullptr; control = selected.Next()) {
            if (control->Definition == nullptr) continue;
            Box b = BoxOf(*control->Definition);
            Align(commandId, r, IsLine(reference), IsLine(control), b, spacing);
            WriteBox(control, b);
            changed = true;
        }
    }
    if (changed && painter->SurfaceWindow != nullptr) {
        InvalidateRect(painter->SurfaceWindow, kWholeClientArea, kEraseBackground);
        UpdateWindow(painter->SurfaceWindow);
    }
    // No path returns after BeginGroup, so the group opened above is closed even when nothing
    // changed.
    if (undo != nullptr) undo->EndGroup();
}

// The two axes are snapped independently, each with its own step. With the grid off the rectangle
// is left as it is.
void QXWS_UtilSnapToGrid(CQXWS_ControlPainter* painter, RECT* rect, BOOL moving, WORD typeCode) {
    if (rect == nullptr || painter->GridOn == 0) return;
    LONG dx = SnapAxis(painter, rect->left, rect->right, static_cast<LONG>(painter->GridX), moving, typeCode);
    LONG dy = SnapAxis(painter, rect->top, rect->bottom, static_cast<LONG>(painter->GridY), moving, typeCode);
    if (moving && (dx != 0 || dy != 0)) {
        // The drag origin goes back by the distance answered for each axis: after a snap of 5 to
        // the left, x is 5 less.
        painter->DragOrigin.x -= dx;
        painter->DragOrigin.y -= dy;
    }
}

// The keys step the CachedRects; the surface's button-up handling applies them.
void QXWS_UtilKeyMove(CQXWS_ControlPainter* painter, UINT key) {
    const KeyStep* step = nullptr;
    for (const KeyStep& candidate : kKeySteps)
        if (candidate.key == key) step = &candidate;
    if (step == nullptr || QXVM_ListOp5042(painter->SelectionList) == 0) return;
    bool sizing = GetKeyState(VK_SHIFT) < 0;
    painter->MouseMode = sizing ? QXWS_MOUSE_IDLE : QXWS_MOUSE_MOVING;
    LONG gridStep = step->horizontal ? static_cast<LONG>(painter->GridX) : static_cast<LONG>(painter->GridY);
    // With the grid off a key press counts one pixel. A grid step of 0 also counts as one, so the
    // key still has an effect.
    LONG distance = painter->GridOn != 0 ? std::max<LONG>(gridStep, 1) : 1;
    CQXWS_SelectionIterator selected(painter);
    for (CQXWS_Object* control = selected.First(); control != nullptr; control = selected.Next()) {
        if (IsTabPage(control)) continue;
        // The rectangle is updated from the definition first, so the step starts from the
        // control's present place.
        QXWS_UtilUpdateObjectRect(painter, control, control->Definition);
        if (!StepControl(painter, control, *step, sizing, distance)) {
            painter->MouseMode = QXWS_MOUSE_IDLE;
            // Only a move gets here, since sizing never answers false. The button-up call below is
            // skipped, so the rectangles already stepped are not applied.
            return;
        }
        if (!sizing) continue;
        painter->DragObject = control;
        QXWS_InvalidateObject(painter, control, {.erase = true});
        // The button-up handling works on DragObject in this mode, so sizing calls it once for
        // each control, while a move calls it once after the loop.
        painter->MouseMode = kKeyboardResize;
        QXWS_SurfaceMouseUp(painter, nullptr, FALSE);
        painter->MouseMode = QXWS_MOUSE_IDLE;
        PutCursorOn(painter->SelectionList, control);
    }
    if (!sizing) QXWS_SurfaceMouseUp(painter, nullptr, FALSE);
    painter->MouseMode = QXWS_MOUSE_IDLE;
}

void QXWS_UtilScrollHorz(CQXWS_ControlPainter* painter, WPARAM request) { Scroll(painter, request, kHorizontal); }
void QXWS_UtilScrollVert(CQXWS_ControlPainter* painter, WPARAM request) { Scroll(painter, request, kVertical); }

void QXWS_UtilMoveGroupBox(CQXWS_ControlPainter* painter, CQXWS_Object* groupBox, ControlDefinition* definition,
                           LONG x, LONG y) {
    HWND window = definition != nullptr ? definition->Window : nullptr;
    if (window == nullptr || painter->ControlList == nullptr) return;
    HWND parent = GetParent(window);
    // The old rectangle must be read before the window moves; it decides which radio buttons lie
    // inside and how far they go.
    RECT old{};
    GetWindowRect(window, &old);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&old), 2);
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    QXVM_LIST controls = painter->ControlList;
    // The walk stops at the group box, so only radio buttons listed before it can follow, and it
    // ends at the last node without relying on a null link.
    for (QXVM_ListNode* node = controls->first; node != nullptr && node->item != groupBox;
         node = node == controls->last ? nullptr : node->next) {
        auto* radio = static_cast<CQXWS_Object*>(node->item);
        // Selected radio buttons are passed over and keep the place they have here.
        HWND radioWindow = WindowOf(radio);
        if (radio->TypeCode != QXVM_CLASS_RADIOBUTTON || radioWindow == nullptr || QXWS_UtilIsSelected(painter, radio))
            continue;
        RECT rect{};
        GetWindowRect(radioWindow, &rect);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
        // A button must lie wholly inside the old rectangle to follow; touching its border still
        // counts as inside.
        if (rect.left < old.left || rect.top < old.top || rect.right > old.right || rect.bottom > old.bottom) continue;
        // The button keeps its offset in the box: with the old left edge at 100, a new x of 120
        // and a button at 110, it goes to 130.
        radio->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::XPosition), Units(rect.left + x - old.left, QXVM_PIXELS_TO_UNITS_X));
        radio->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Y), Units(rect.top + y - old.top, QXVM_PIXELS_TO_UNITS_Y));
        InvalidateRect(radioWindow, kWholeClientArea, kEraseBackground);
        UpdateWindow(radioWindow);
    }
    if (QXWS_UtilIsSelected(painter, groupBox)) PutCursorOn(painter->SelectionList, groupBox);
}

// Expects the definition to hold the new size already, since pictures and scroll bars are compared
// with it.
void QXWS_UtilControlResized(CQXWS_ControlPainter* painter, CQXWS_Object* control, ControlDefinition* definition) {
    if (control == nullptr || definition == nullptr) return;
    HWND window = definition->Window;
    DWORD* first = FirstExtensionField(definition);
    switch (control->TypeCode) {
    case QXVM_CLASS_USEROBJECT:
        if (first != nullptr && *first == 0 && window != nullptr)
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        break;
    case QXVM_CLASS_PICTURE:
    case QXVM_CLASS_PICTUREHYPERLINK: {
        auto* extension = static_cast<PictureDefinitionExtension*>(definition->Extension1);
        ReloadPicture(painter, definition, extension != nullptr ? &extension->OriginalSize : nullptr, 0);
        break;
    }
    case QXVM_CLASS_PICTUREBUTTON: {
        auto* extension = static_cast<PictureButtonDefinitionExtension*>(definition->Extension1);
        // The picture button's size is compared with the picture's plus 6 pixels, where a plain
        // picture must match exactly.
        ReloadPicture(painter, definition, extension != nullptr ? &extension->OriginalSize : nullptr, 6);
        break;
    }
    case QXVM_CLASS_TAB:
        control->ApplyStyle(nullptr);
        break;
    default:
        break;
    }
    if (window != nullptr) InvalidateRect(window, kWholeClientArea, kEraseBackground);
    // Only the thickness of a scroll bar counts, not its length. If the system's horizontal bar is
    // 17 high, one of height 20 loses its standard-size setting.
    bool offStandardSize = (control->TypeCode == QXVM_CLASS_HSCROLLBAR && definition->Height != GetSystemMetrics(SM_CYHSCROLL)) ||
                           (control->TypeCode == QXVM_CLASS_VSCROLLBAR && definition->Width != GetSystemMetrics(SM_CXVSCROLL));
    if (!offStandardSize) return;
    // Only scroll bars get this far, so the field cleared is theirs. It is cleared together with
    // the binding flag so that the two agree.
    if (first != nullptr) *first = 0;
    control->BindingFlags &= ~QXWS_BIND_STANDARD_SIZE;
}
