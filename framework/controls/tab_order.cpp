/*
 * Lets the user see and change the tab order on the surface itself. Toggling the mode grays the
 * menus and draws the number of each eligible control in a box; a click or a step to the next
 * control picks the current one, and typed digits are written to it key by key. The painter
 * carries the shared state: the mode, the container whose controls are numbered, the current
 * control and the digits typed so far. Picking another control empties the digits, so typing
 * starts afresh. A separate path gives a newly added control its first number.
 */
#include "framework/controls/tab_order.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/controls/control_traits.h"
#include "framework/controls/selection.h"
#include "framework/controls/sub_objects.h"
#include "framework/controls/toolbar_sets.h"
#include "framework/module/invalidate_arguments.h"
#include "framework/painter/command_ids.h"
#include "framework/types/undo_suspension.h"
#include "platform/qxsys/qxsys.h"
#include "surface/objects/form_object.h"
#include "surface/surface_objects.h"

using namespace qxws_controls;

namespace {

// The style and toolbar commands disabled while the mode is on (the style bar's separator is
// passed on like the others).
constexpr UINT kDisabledCommands[] = {QXWS_CMD_FORM_TOOLS_DROPDOWN, QXWS_CMD_TOOLS_DROPDOWN, QXWS_CMD_ARRANGE_DROPDOWN,
                                      QXWS_CMD_STYLE_BAR_BACK_COLOR, QXWS_CMD_STYLE_BAR_TEXT_COLOR,
                                      QXWS_CMD_STYLE_BAR_BORDER, QXWS_CMD_STYLE_BAR_BORDER_2, QXWS_CMD_STYLE_BAR_TEXT,
                                      QXWS_CMD_STYLE_BAR_TEXT_2, QXWS_CMD_STYLE_BAR_TEXT_3, QXWS_CMD_STYLE_BOLD,
                                      QXWS_CMD_STYLE_ITALIC, QXWS_CMD_STYLE_UNDERLINE, kToolbarSeparator,
                                      QXWS_CMD_ALIGN_TEXT_LEFT, QXWS_CMD_ALIGN_TEXT_CENTER, QXWS_CMD_ALIGN_TEXT_RIGHT};
// The top-level item that stays enabled: the Format popup (one further when the MDI child is
// maximised, which puts its system menu first).
constexpr UINT kFormatPosition = 4;

// Steps of ten leave room to type a number between two neighbours, such as 15 between 10 and 20.
constexpr LONG kFirstNumber = 10;
constexpr LONG kNumberStep = 10;
// These stand in for the current number when no control is current. Each lies at the far end of
// the SHORT range or below zero, so the first step backwards finds a high number and the first
// step forwards a low one.
constexpr LONG kNoNumberBackward = 32767;
constexpr LONG kNoNumberForward = -1;
constexpr int kBoxChars = 4;
// One byte of the field is kept for the terminating zero.
constexpr size_t kMostDigits = sizeof(CQXWS_ControlPainter::TabOrderDigits) - 1;

// A COLORREF holds red in its lowest byte and blue in its third.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
// Drawn opaque, the spaces fill the box with the background colour before the digits go on top.
constexpr char kBlankBox[] = "      ";

// Zero means that the control has no place in the order; a control without a definition counts the
// same way.
LONG NumberOf(const CQXWS_Object* control) {
    return control->Definition != nullptr ? control->Definition->TabOrder : 0;
}

// Writes a control's number through its property, which records the change for undo.
void WriteNumber(CQXWS_Object* control, LONG number) {
    // Form objects keep their number under another property name than ordinary controls.
    NameAtom name = QXWS_Atom((control->BindingFlags & QXWS_BIND_FORM_OBJECT) != 0 ? QXWS_PropertyAtom::TabSequence
                                                                                     : QXWS_PropertyAtom::TabOrder);
    control->SetIntegerProperty(name, static_cast<SHORT>(number));
}

// The walk ends at the list's last node, not at a null link. The next link is read after the
// visit, so a visitor must not remove the node it is given.
void ForEachControl(CQXWS_ControlPainter* painter, auto&& visit) {
    if (painter->ControlList == nullptr) return;
    for (QXVM_ListNode* node = painter->ControlList->first; node != nullptr;
         node = node == painter->ControlList->last ? nullptr : node->next)
        visit(static_cast<CQXWS_Object*>(node->item));
}

// An invisible control takes part only while the painter shows invisible ones.
bool Shown(CQXWS_ControlPainter* painter, const CQXWS_Object* control) {
    return IsVisible(control) || painter->ShowInvisibles != 0;
}

bool OutsideAnyContainer(const CQXWS_Object* control) {
    return (control->BindingFlags & (QXWS_BIND_NESTED | QXWS_BIND_TAB_PAGE)) == 0;
}

// The sub-objects of a holder of a free form, whose column objects take part in the tab order
// in its place; null for any other control.
QXVM_LIST FreeFormOf(const CQXWS_ControlPainter* painter, const CQXWS_Object* control) {
    // Null also comes back when a free holder keeps no object list; it is then numbered as an
    // ordinary control.
    if (!QXWS_HoldsSubObjects(control)) return nullptr;
    const CQXWS_SubObjects& subObjects = QXWS_SubObjectsOf(painter);
    return subObjects.LayoutOf(control) == QXWS_SubObjectLayout::Free ? subObjects.ObjectsOf(control) : nullptr;
}

// The column objects of a free form's holder, in its form's order (back to front).
template <typename Visit>
void ForEachFormColumn(const CQXWS_ControlPainter* painter, const CQXWS_Object* control, Visit visit) {
    QXVM_LIST objects = FreeFormOf(painter, control);
    if (objects == nullptr) return;
    for (QXVM_ListNode* node = objects->first; node != nullptr; node = node == objects->last ? nullptr : node->next) {
        auto* object = static_cast<CQXWS_Object*>(node->item);
        // The form's other objects, such as texts, take no number.
        if (object->Definition != nullptr && QXWS_FormKindOf(object) == QXWS_FORM_OBJECT_COLUMN) visit(object);
    }
}

// Each control that shows a number in tab-order mode: a free form's column objects in place of
// their rowsheet control, every other control as itself.
template <typename Visit>
void ForEachNumbered(CQXWS_ControlPainter* painter, Visit visit) {
    ForEachControl(painter, [&](CQXWS_Object* control) {
        if (FreeFormOf(painter, control) != nullptr) ForEachFormColumn(painter, control, visit);
        else visit(control);
    });
}

// A control that shows its number for the container: drawn, and hit by a click. A form's
// column object shows it where its rowsheet control would.
bool ShowsNumber(CQXWS_ControlPainter* painter, const CQXWS_Object* control, const CQXWS_Object* container) {
    // A sub-object has no say of its own: its holder's visibility and container decide. In a
    // holder that is not a free form it shows nothing.
    if (QXWS_IsSubObject(control))
        return FreeFormOf(painter, control->ParentObject) != nullptr && ShowsNumber(painter, control->ParentObject, container);
    if (control == painter->PaintedObject || !Shown(painter, control) || IsEmbedded(control)) return false;
    // With no container the mode numbers the surface's own controls, so those nested in another
    // control or on a tab page are left out.
    if (container == nullptr) return OutsideAnyContainer(control);
    // Membership is judged by class: the class that encloses the control's class must be the
    // container's.
    return QXVM_SameTypeId(QXVM_GetOuterClass(painter->Context->ClassTable, control->ClassId), container->ClassId);
}

// GetWindowRect answers in screen coordinates. The rectangle is mapped as two points, from the
// screen to the surface, where the boxes and the mouse point are measured.
RECT SurfaceRectOfWindow(CQXWS_ControlPainter* painter, HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, painter->SurfaceWindow, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Draws over what is already on the surface without invalidating it, so the change shows at once.
void RedrawNumber(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    HDC dc = GetDC(painter->SurfaceWindow);
    QXWS_UtilDrawTabNumber(painter, control, dc);
    ReleaseDC(painter->SurfaceWindow, dc);
}

// Repaints the area of the old current control's box in the window that holds it.
void EraseBox(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    RECT box{};
    QXWS_UtilTabBoxRect(painter, control, control->Definition, &box);
    // One extra pixel on each side catches anything drawn at the very edge of the box.
    InflateRect(&box, 1, 1);
    HWND container = painter->TabOrderContainer != nullptr ? WindowOf(painter->TabOrderContainer) : nullptr;
    HWND target = container != nullptr ? container : painter->SurfaceWindow;
    // The box was worked out in surface coordinates; a container's window needs it in its own.
    if (target != painter->SurfaceWindow) MapWindowPoints(painter->SurfaceWindow, target, reinterpret_cast<POINT*>(&box), 2);
    LONG_PTR style = GetWindowLongPtrA(target, GWL_STYLE);
    // With WS_CLIPCHILDREN a window does not paint where its children lie, and the box normally
    // lies partly over a control's window. The style is lifted only while UpdateWindow paints
    // synchronously, then put back as it was.
    SetWindowLongPtrA(target, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_CLIPCHILDREN));
    InvalidateRect(target, &box, TRUE);
    UpdateWindow(target);
    SetWindowLongPtrA(target, GWL_STYLE, style);
}

// Accepts the top row, whose key codes equal the digit characters, and the numeric keypad. For any
// other key the digit is left untouched.
bool IsDigitKey(UINT key, int* digit) {
    if (key >= '0' && key <= '9') *digit = static_cast<int>(key - '0');
    else if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) *digit = static_cast<int>(key - VK_NUMPAD0);
    else return false;
    return true;
}

// Works by position because an item that opens a popup is not reached by a command number. It goes
// one level down: items of a popup inside a popup keep their state.
void SetMenuGrayed(HMENU menu, bool grayed) {
    UINT state = MF_BYPOSITION | (grayed ? MF_GRAYED : MF_ENABLED);
    int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        EnableMenuItem(menu, static_cast<UINT>(position), state);
        HMENU popup = GetSubMenu(menu, position);
        if (popup == nullptr) continue;
        int items = GetMenuItemCount(popup);
        for (int item = 0; item < items; ++item) EnableMenuItem(popup, static_cast<UINT>(item), state);
    }
}

void SetModeMenus(CQXWS_ControlPainter* painter, bool entering) {
    HMENU menu = QXSYS_GetPainterMenu(painter->Context, painter->Window());
    if (menu != nullptr) SetMenuGrayed(menu, entering);
    // The command states are set even when the painter has no menu; only the steps on the menu
    // itself are skipped.
    for (UINT command : kDisabledCommands)
        QXSYS_SetCommandState(painter->Context, painter->Window(), command, entering ? kCommandDisabled : kCommandEnabled);
    if (menu == nullptr) return;
    if (entering) {
        // SetMenuGrayed has just grayed everything, so the Format popup is enabled again: position
        // 4, or 5 with a maximised child.
        UINT format = kFormatPosition + (IsZoomed(painter->MdiChildFrame) ? 1 : 0);
        EnableMenuItem(menu, format, MF_BYPOSITION | MF_ENABLED);
        // The mode's own command must stay available, or the menu could not be used to leave the
        // mode.
        EnableMenuItem(menu, QXWS_CMD_TAB_ORDER, MF_BYCOMMAND | MF_ENABLED);
    }
    CheckMenuItem(menu, QXWS_CMD_TAB_ORDER, MF_BYCOMMAND | (entering ? MF_CHECKED : MF_UNCHECKED));
}

}  // namespace

void QXWS_UtilToggleTabOrder(CQXWS_ControlPainter* painter, CQXWS_Object* container) {
    // The selection is dropped before the mode changes.
    if (CQXWS_SelectionIterator(painter).Count() != 0) QXWS_UtilDeselectAll(painter, TRUE);
    bool entering = painter->TabOrderMode == 0;
    SetModeMenus(painter, entering);
    painter->TabOrderMode = entering ? 1 : 0;
    // Windows does not redraw the menu bar by itself when its top-level items change state.
    DrawMenuBar(painter->Context->FrameWindow);
    // With a container, its numbers are evened out both on entering and on leaving, so what was
    // typed during the mode ends up in steps of ten.
    if (container != nullptr) QXWS_UtilRenumberTabOrder(painter, container);
    painter->TabOrderDigits[0] = '\0';
    painter->TabOrderCurrent = nullptr;
    if (entering) {
        painter->TabOrderContainer = container;
        QXWS_UtilDrawTabOrder(painter, container);
        return;
    }
    painter->TabOrderContainer = nullptr;
    // Runs after the last renumbering, so the holders receive the final numbers. The refresh that
    // follows wipes the boxes off the windows.
    QXWS_SubObjectsOf(painter).ApplyTabOrder(painter);
    QXWS_UtilRefreshControlWindows(painter);
}

// A free form's holder contributes its numbered column objects.
void QXWS_UtilRenumberTabOrder(CQXWS_ControlPainter* painter, CQXWS_Object* container) {
    // Columns of a free form and ordinary children go into one list and so share a single
    // sequence. Unnumbered ones stay out and keep their zero.
    std::vector<CQXWS_Object*> numbered;
    CQXWS_ChildIterator children(painter, container);
    for (CQXWS_Object* child = children.First(); child != nullptr; child = children.Next()) {
        if (FreeFormOf(painter, child) != nullptr)
            ForEachFormColumn(painter, child, [&](CQXWS_Object* column) {
                if (NumberOf(column) != 0) numbered.push_back(column);
            });
        else if (NumberOf(child) != 0 && WindowOf(child) != nullptr && !IsTabPage(child))
            numbered.push_back(child);
    }
    // A single number has nothing to be ordered against and is left as it is.
    if (numbered.size() < 2) return;
    // The sort is stable, so equal numbers keep the order in which the children were visited. For
    // example 5, 20, 20, 7 become 10, 30, 40, 20.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const CQXWS_Object* a, const CQXWS_Object* b) { return NumberOf(a) < NumberOf(b); });
    LONG number = kFirstNumber;
    for (CQXWS_Object* control : numbered) {
        WriteNumber(control, number);
        number += kNumberStep;
    }
}

// Gives the control ten more than a numbered control placed before it, or 10 when there is none.
// With A at (10, 10) numbered 10, B at (100, 50) numbered 20 and C at (10, 90) numbered 30, a
// control at (200, 50) follows B and gets 30. C is not moved up, so two controls can share a
// number until the container is renumbered.
void QXWS_UtilAssignTabOrder(CQXWS_ControlPainter* painter, CQXWS_Object* control, ControlDefinition* definition) {
    if (definition == nullptr) return;
    const QXWS_ControlPlace* chosen = nullptr;
    if (painter->ControlList != nullptr) {
        const std::vector<QXWS_ControlPlace>& places = painter->ControlPlaces.Places(painter->ControlList);
        // Without a control the index is one past the end, so no place is skipped as its own.
        const size_t own = control != nullptr ? painter->ControlPlaces.IndexOf(control) : places.size();
        for (size_t index = 0; index < places.size(); ++index) {
            const QXWS_ControlPlace& d = places[index];
            // The control's own earlier place must not count as its predecessor, and a zero gives
            // no number to continue from.
            if (index == own || d.tabOrder == 0) continue;
            bool precedes = chosen == nullptr
                                ? d.y < definition->Y || (d.y == definition->Y && d.x < definition->X)
                                : d.y <= definition->Y &&
                                      (d.y > chosen->y || (d.y == chosen->y && d.x > chosen->x && d.x < definition->X));
            if (precedes) chosen = &d;
        }
    }
    definition->TabOrder = chosen != nullptr ? chosen->tabOrder + kNumberStep : kFirstNumber;
    // The places hold tab numbers too, so the change is noted for the next control's search.
    QXWS_NoteControlPlace(control);
    // The instance keeps the number too, so that it is saved; the control's addition is the
    // user's step, so the number makes no undo step of its own.
    if (control == nullptr) return;
    // Lasts until the function returns and so covers the write below.
    CQXWS_UndoSuspension silent(painter->serviceContainer.Get());
    WriteNumber(control, definition->TabOrder);
}

void QXWS_UtilDrawTabOrder(CQXWS_ControlPainter* painter, CQXWS_Object* container) {
    if (painter->SurfaceWindow == nullptr) return;
    HDC dc = GetDC(painter->SurfaceWindow);
    // The painter's current control is highlighted on the way, as each number is drawn by the same
    // routine.
    ForEachNumbered(painter, [&](CQXWS_Object* control) {
        if (ShowsNumber(painter, control, container)) QXWS_UtilDrawTabNumber(painter, control, dc);
    });
    ReleaseDC(painter->SurfaceWindow, dc);
}

void QXWS_UtilDrawTabNumber(CQXWS_ControlPainter* painter, CQXWS_Object* control, HDC dc) {
    if (dc == nullptr || control == nullptr) return;
    RECT box{};
    QXWS_UtilTabBoxRect(painter, control, control->Definition, &box);
    char text[16];
    std::snprintf(text, sizeof text, "%i", static_cast<int>(NumberOf(control)));
    constexpr UINT kFormat = DT_CENTER | DT_SINGLELINE;
    // Ordinary numbers are red digits over whatever lies beneath; the current one is blue on a
    // filled red box.
    if (control != painter->TabOrderCurrent) {
        SetTextColor(dc, kRed);
        SetBkMode(dc, TRANSPARENT);
    } else {
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, kRed);
        // The fill also wipes the digits drawn before, which matters when a key makes the number
        // shorter, as from 120 to 12.
        DrawTextA(dc, kBlankBox, -1, &box, kFormat);
        SetTextColor(dc, kBlue);
    }
    DrawTextA(dc, text, -1, &box, kFormat);
}

// Places the box at the control's top right corner, raised by half a character so that it
// straddles the edge. With characters 8 by 16 and a control whose right is 200 and top 50, the box
// spans 168 to 200 across and 42 to 58 down. Drawing, erasing and hit testing all take the box
// from here, so they agree.
void QXWS_UtilTabBoxRect(CQXWS_ControlPainter* painter, CQXWS_Object* control, ControlDefinition* definition,
                         RECT* box) {
    if (box == nullptr) return;
    *box = {};
    LONG charWidth = painter->Context->AverageCharWidth;
    LONG charHeight = painter->Context->AverageCharHeight;
    LONG width = kBoxChars * charWidth;
    HWND window = control != nullptr ? WindowOf(control) : nullptr;
    LONG left = 0;
    LONG top = 0;
    // A sub-object has no window to measure, so its handler is asked before the window is tried;
    // the definition serves only when there is no window either.
    if (control != nullptr && QXWS_IsSubObject(control)) {
        RECT place = QXWS_SubObjectsOf(painter).SurfaceRect(painter, control);
        left = place.right - width;
        top = place.top - charHeight / 2;
    } else if (window != nullptr) {
        RECT rect = SurfaceRectOfWindow(painter, window);
        left = rect.right - width;
        // A group box keeps the box level with the top of its window.
        top = control->TypeCode == QXVM_CLASS_GROUPBOX ? rect.top : rect.top - charHeight / 2;
    } else if (definition != nullptr) {
        left = definition->X + definition->Width - width;
        top = definition->Y - charHeight / 2;
    }
    left = std::max<LONG>(left, 1);
    top = std::max<LONG>(top, 1);
    *box = {left, top, left + width, top + charHeight};
    RECT client{};
    if (painter->SurfaceWindow == nullptr || !GetClientRect(painter->SurfaceWindow, &client)) return;
    // A box over the right or bottom edge is shifted back whole, keeping its size. With a client
    // width of 190, a box ending at 200 moves 11 to the left and ends at 189.
    if (box->right >= client.right) OffsetRect(box, client.right - 1 - box->right, 0);
    if (box->bottom >= client.bottom) OffsetRect(box, 0, client.bottom - 1 - box->bottom);
}

void QXWS_UtilSetTabOrderCurrent(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    // Picking the same control again changes nothing, so the digits typed so far are kept.
    if (control == painter->TabOrderCurrent) return;
    CQXWS_Object* old = painter->TabOrderCurrent;
    // Cleared before the erase because EraseBox repaints at once, and a number drawn during that
    // paint must no longer be highlighted.
    painter->TabOrderCurrent = nullptr;
    if (old != nullptr && painter->SurfaceWindow != nullptr) EraseBox(painter, old);
    painter->TabOrderDigits[0] = '\0';
    painter->TabOrderCurrent = control;
    if (control == nullptr) return;
    if (painter->SurfaceWindow != nullptr) RedrawNumber(painter, control);
    // Frees the mouse from any capture or confinement still in force once a control is picked.
    ReleaseCapture();
    ClipCursor(nullptr);
}

// The boxes first (a form's column objects among the controls), then the controls' windows (a
// column's place in its rowsheet).
void QXWS_UtilTabOrderClick(CQXWS_ControlPainter* painter) {
    POINT point{};
    // The position is read from the cursor at the time of the call, not passed in by the caller.
    GetCursorPos(&point);
    ScreenToClient(painter->SurfaceWindow, &point);
    CQXWS_Object* container = painter->TabOrderContainer;
    CQXWS_Object* found = nullptr;
    // Boxes are tried first because they stick out over their control's top edge and may lie on a
    // neighbour. Within each pass the first match in list order wins.
    ForEachNumbered(painter, [&](CQXWS_Object* control) {
        if (found != nullptr || !ShowsNumber(painter, control, container)) return;
        RECT box{};
        QXWS_UtilTabBoxRect(painter, control, control->Definition, &box);
        if (PtInRect(&box, point)) found = control;
    });
    ForEachNumbered(painter, [&](CQXWS_Object* control) {
        if (found != nullptr || !ShowsNumber(painter, control, container)) return;
        // A control with neither a place nor a window leaves the rectangle empty, and an empty
        // rectangle contains no point.
        RECT rect{};
        if (QXWS_IsSubObject(control)) rect = QXWS_SubObjectsOf(painter).SurfaceRect(painter, control);
        else if (WindowOf(control) != nullptr) rect = SurfaceRectOfWindow(painter, WindowOf(control));
        if (PtInRect(&rect, point)) found = control;
    });
    // A click that hits nothing passes null, which leaves no control current.
    QXWS_UtilSetTabOrderCurrent(painter, found);
}

// Delete drops the last digit of what was typed or, with nothing typed, of the number itself
// (30 gives 3); the digits kept never outgrow their field.
void QXWS_UtilTabOrderKey(CQXWS_ControlPainter* painter, UINT key) {
    CQXWS_Object* control = painter->TabOrderCurrent;
    if (control == nullptr) return;
    char* digits = painter->TabOrderDigits;
    size_t typed = std::strlen(digits);
    LONG number = 0;
    int digit = 0;
    if (IsDigitKey(key, &digit)) {
        // A full field refuses the digit with a beep and leaves the number as it was.
        if (typed == kMostDigits) {
            MessageBeep(MB_OK);
            return;
        }
        // A second leading zero would only use up the field.
        if (digit == 0 && digits[0] == '0') return;
        // The number is written after each digit: typing 1 and then 2 stores 1, then 12.
        digits[typed] = static_cast<char>('0' + digit);
        digits[typed + 1] = '\0';
        number = std::atol(digits);
    } else if (key == VK_BACK) {
        // Backspace clears all the digits, and the number stays 0, which takes the control out of
        // the order.
        digits[0] = '\0';
    } else if (key == VK_DELETE) {
        char text[16];
        std::snprintf(text, sizeof text, "%s", digits);
        // Up to one typed digit, the control's own number is shortened if it has one; from two on,
        // the typed digits are. So 125 typed gives 12, and a lone 5 gives an empty text, which
        // reads as 0.
        if (typed <= 1 && NumberOf(control) != 0) std::snprintf(text, sizeof text, "%i", static_cast<int>(NumberOf(control)));
        size_t length = std::strlen(text);
        if (length != 0) text[length - 1] = '\0';
        number = std::atol(text);
        // The shortened text becomes the typed digits, so the next digit is added to it: 30
        // becomes 3, and a 5 then makes 35. If it does not fit the field, typing starts over.
        if (std::strlen(text) <= kMostDigits) std::strcpy(digits, text);
        else digits[0] = '\0';
    } else {
        // Other keys leave the number alone and do not mark the painter modified.
        return;
    }
    WriteNumber(control, number);
    if (painter->SurfaceWindow != nullptr) RedrawNumber(painter, control);
    painter->Modified = 1;
}

// A free form's column objects are offered in place of their rowsheet control.
void QXWS_UtilTabOrderNext(CQXWS_ControlPainter* painter, BOOL backwards) {
    CQXWS_Object* current = painter->TabOrderCurrent;
    LONG currentNumber = current != nullptr ? NumberOf(current) : backwards ? kNoNumberBackward : kNoNumberForward;
    QXWS_TabOrderWalk walk;
    ForEachNumbered(painter, [&](CQXWS_Object* control) {
        if (control != current && control != painter->PaintedObject)
            QXWS_UtilTabOrderCandidate(painter, control, backwards, currentNumber, &walk);
    });
    // Past either end the walk wraps round: with 10, 20 and 30, stepping forwards from 30 finds
    // nothing higher and takes the lowest, 10. If no other control qualifies, the current one
    // stays.
    CQXWS_Object* next = walk.best != nullptr ? walk.best : backwards ? walk.highest : walk.lowest;
    if (next != nullptr) QXWS_UtilSetTabOrderCurrent(painter, next);
}

// Weighs one control and updates the walk, which must start empty and see each control once. Going
// forwards from 20 over 40, 30 and 10, the best becomes 40 and then 30, while 10 ends as the
// lowest and 40 as the highest.
void QXWS_UtilTabOrderCandidate(CQXWS_ControlPainter* painter, CQXWS_Object* control, BOOL backwards,
                                LONG currentNumber, QXWS_TabOrderWalk* walk) {
    LONG number = NumberOf(control);
    if (!Shown(painter, control) || IsEmbedded(control) || number == 0) return;
    CQXWS_Object* container = painter->TabOrderContainer;
    // A form's column object counts where its rowsheet control stands, or in it when the
    // rowsheet control is the container.
    const CQXWS_Object* member = control;
    if (QXWS_IsSubObject(control) && !(container != nullptr && container == control->ParentObject &&
                                           QXWS_TypeCodeOf(container) == QXVM_CLASS_ROWSHEET))
        member = control->ParentObject;
    // With a container only its direct children count.
    if (container != nullptr ? member->ParentObject != container : !OutsideAnyContainer(member)) return;
    // The comparisons are strict, so among equal numbers the first one visited is kept.
    if (backwards ? number < currentNumber && (walk->best == nullptr || number > NumberOf(walk->best))
                  : number > currentNumber && (walk->best == nullptr || number < NumberOf(walk->best)))
        walk->best = control;
    if (walk->lowest == nullptr || number < walk->lowestNumber) {
        walk->lowest = control;
        walk->lowestNumber = number;
    }
    if (walk->highest == nullptr || number > walk->highestNumber) {
        walk->highest = control;
        walk->highestNumber = number;
    }
}

void QXWS_UtilRefreshControlWindows(CQXWS_ControlPainter* painter) {
    ForEachControl(painter, [](CQXWS_Object* control) {
        HWND window = WindowOf(control);
        if (window == nullptr) return;
        InvalidateRect(window, kWholeClientArea, kEraseBackground);
        // Nothing is moved, sized or reordered; the call only makes Windows work out and redraw
        // the frame, which invalidating the client area does not cover.
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    });
    if (painter->SurfaceWindow == nullptr) return;
    InvalidateRect(painter->SurfaceWindow, kWholeClientArea, kEraseBackground);
    // Paints the surface now instead of waiting for the next paint message.
    UpdateWindow(painter->SurfaceWindow);
}
