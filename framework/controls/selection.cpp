/*
 * Keeps the painter's selection list in step with what the user and the other views see. A change
 * normally passes through QXWS_UtilSelectObject, which edits the list, marks style bar parts,
 * announces the current class and posts a publishing command; band selection, deselecting all and
 * stepping to the next control build on it. The posted command later sends out the property
 * collections and sets SelectionFlag, which lets the next change post again. The control and
 * selection lists each have one shared cursor, so walks here either save and restore it or follow
 * the nodes directly.
 */
#include "framework/controls/selection.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "framework/controls/captions_status.h"
#include "framework/controls/control_traits.h"
#include "framework/controls/hit_test.h"
#include "framework/controls/sub_objects.h"
#include "framework/controls/tab_order.h"
#include "framework/module/invalidate_arguments.h"
#include "framework/painter/bus_messages.h"
#include "platform/qxdev/property_source.h"
#include "surface/objects/visual_object.h"
#include "surface/surface_pending.h"

using namespace qxws_controls;

namespace {

// StyleBarRefresh bits: every part of a single control, the selection's parts, the form's
// parts and the painted object's parts.
constexpr UINT kRefreshControl = 0xF;
constexpr UINT kRefreshSelection = 0x20;
constexpr UINT kRefreshForm = 0x10;
constexpr UINT kRefreshPaintedObject = 0x3;

// WM_SIZE echoes the painter sends a drop-down list box (SendingToControl).
constexpr UINT kSendingDropped = 1;
constexpr UINT kSendingClosed = 2;
constexpr DWORD kDropDownStyle = 0x2;

constexpr char kEventListCode[] = "WSEL";

// The painted object and a control that is not its own group can be neither selected nor
// deselected here. The tab rule holds for selecting alone, so a control it would refuse can still
// be taken out of the selection.
bool Refuses(CQXWS_ControlPainter* painter, CQXWS_Object* control, BOOL select) {
    if (control == painter->PaintedObject || !IsOwnGroup(control)) return true;
    CQXWS_Object* painted = painter->PaintedObject;
    // A painted tab refuses a control of its own class.
    return select && painted != nullptr && (painted->FrameFlags & QXWS_FRAME_TAB) != 0 &&
           QXVM_SameTypeId(control->ClassId, painted->ClassId);
}

// The index of a page among its tab window's pages: the page windows are the tab window's
// children in page order.
int PageIndex(HWND pageWindow) {
    // The index is the number of sibling windows before this one: the first page has none and gets
    // 0, the third has two and gets 2. It holds only while the window order matches the page
    // order.
    int index = 0;
    for (HWND previous = GetWindow(pageWindow, GW_HWNDPREV); previous != nullptr;
         previous = GetWindow(previous, GW_HWNDPREV))
        ++index;
    return index;
}

// The control, when it is a tab page, and each of its ancestors that is one show their page.
void BringPagesForward(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    // The walk goes outwards, so with a tab inside another tab's page the inner page is chosen
    // first and then the page that holds it. An object without a window is passed over, but its
    // ancestors are still visited.
    for (CQXWS_Object* object = control; object != nullptr; object = object->ParentObject) {
        HWND page = WindowOf(object);
        if (IsTabPage(object) && page != nullptr) QXWS_SelectTabPage(painter, GetParent(page), PageIndex(page));
    }
}

// A drop-down list box whose definition is at least as high as its window.
bool ShowsDropped(const CQXWS_Object* control) {
    HWND window = WindowOf(control);
    if (!IsDropDown(control) || window == nullptr || (control->Definition->Style & kDropDownStyle) == 0) return false;
    RECT rect{};
    GetWindowRect(window, &rect);
    // With a definition height of 100 and a window 24 high the list counts as dropped; with a
    // definition height of 20 it does not. Screen coordinates do no harm, as only the difference
    // between bottom and top is used.
    return control->Definition->Height >= rect.bottom - rect.top;
}

LPARAM DefinitionSize(const CQXWS_Object* control) {
    return static_cast<LPARAM>(MAKELONG(control->Definition->Width, control->Definition->Height));
}

void SendDropDownSize(CQXWS_ControlPainter* painter, CQXWS_Object* control, UINT sending, LPARAM size) {
    // SendMessageA returns only once the message has been handled, so the mark and the drop size
    // are in place for exactly the time the control works on this WM_SIZE. Resetting the mark
    // afterwards keeps later size messages from being taken for an echo.
    painter->SendingToControl = sending;
    painter->ComboDropSize = static_cast<UINT>(DefinitionSize(control));
    SendMessageA(WindowOf(control), WM_SIZE, 0, size);
    painter->SendingToControl = 0;
}

void AddSelected(CQXWS_ControlPainter* painter, CQXWS_Object* control, DWORD entryCount) {
    // The count is the one from before this change: tab pages come forward for the first control
    // of a selection, while adding to an existing selection leaves the pages as they are.
    if (IsNested(control) && entryCount == 0) BringPagesForward(painter, control);
    if (!QXWS_UtilIsSelected(painter, control)) QXVM_ListAppend(painter->SelectionList, control);
    if (ShowsDropped(control)) SendDropDownSize(painter, control, kSendingDropped, 0);
}

void RemoveSelected(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    QXVM_LIST selection = painter->SelectionList;
    QXVM_LISTPOS saved = QXVM_ListSavePos(selection);
    PutCursorOn(selection, control);
    // No cursor after PutCursorOn means the control was not in the list, so there is nothing to
    // remove; the redrawing below takes place all the same.
    if (QXVM_ListSavePos(selection) != nullptr) QXVM_ListRemove(selection);
    QXVM_ListRestorePos(selection, saved);
    HWND window = WindowOf(control);
    // GetKeyState is negative while the key is down, so the full redraw with frame and children is
    // kept for a deselect made with Ctrl held.
    if (window != nullptr && GetKeyState(VK_CONTROL) < 0)
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    if (ShowsDropped(control)) {
        SendDropDownSize(painter, control, kSendingClosed, DefinitionSize(control));
        InvalidateRect(window, kWholeClientArea, kEraseBackground);
        UpdateWindow(window);
    }
}

CQXWS_Object* FirstSelected(CQXWS_ControlPainter* painter) { return CQXWS_SelectionIterator(painter).First(); }

BOOL HasScript(CQXWS_ControlPainter* painter, const CQXWS_Object* object) {
    if (object == nullptr || QXVM_GroupWord(object->ClassId) == QXVM_NO_GROUP) return FALSE;
    return QXVM_ClassOp2014(painter->Context->ClassTable, object->ClassId) ? TRUE : FALSE;
}

// The Script command and the style bar follow the selection now counted.
void RefreshSelectionState(CQXWS_ControlPainter* painter, CQXWS_Object* current, DWORD count, BOOL force) {
    // Bits are only added, so the marks of several changes pile up. Selecting a first control
    // gives 0xF | 0x20 = 0x2F; a second one, unforced, adds no more than 0x20, and 0x10 when
    // sub-objects are registered.
    if ((count == 1 && painter->ClearingSelection == 0) || force) {
        QXWS_UtilSetScriptCommandId(painter, HasScript(painter, current != nullptr ? current : painter->PaintedObject));
        painter->StyleBarRefresh |= kRefreshControl;
    }
    painter->StyleBarRefresh |= kRefreshSelection;
    if (QXWS_SubObjectsOf(painter).Registered()) painter->StyleBarRefresh |= kRefreshForm;
    // With nothing selected the Script command falls back to the painted object, whatever was set
    // above for a forced refresh.
    if (count != 0) return;
    QXWS_UtilSetScriptCommandId(painter, HasScript(painter, painter->PaintedObject));
    if (QXWS_PaintsVisualClass(painter)) painter->StyleBarRefresh |= kRefreshPaintedObject;
}

void BroadcastCurrentClass(CQXWS_ControlPainter* painter, CQXWS_Object* current) {
    // During a hold the latest object replaces the one before it and nothing is sent; a null
    // object is stored too, since it stands for an emptied selection.
    if (painter->HeldCurrent != nullptr) {
        *painter->HeldCurrent = current;
        return;
    }
    if (painter->bus == nullptr) return;
    CQXWS_Object* owner = current != nullptr ? current : painter->PaintedObject;
    TypeId classId = owner != nullptr ? owner->ClassId : QXVM_NONE_ID;
    // The record, the class id and the answer live on this stack frame, so a receiver can use
    // their addresses only until its Broadcast returns.
    QXWS_ListRefreshRecord record{kEventListCode, classId, 1};
    BOOL answered = FALSE;
    painter->bus->Broadcast(nullptr, QXWSN_REFRESHLIST, reinterpret_cast<WPARAM>(&record),
                            reinterpret_cast<LPARAM>(&answered));
    painter->bus->Broadcast(nullptr, QXWSN_CURRENTCLASS, reinterpret_cast<WPARAM>(&classId), 0);
}

// Holds the current-class broadcasts of a run of selection changes and gives the one its last
// change asked for when the run ends: the views that follow the current class (the event list
// refills) do so once for a band over many controls, not once a control. A run inside another
// is the outer run's.
class CurrentClassHold {
public:
    // An inner hold gets a null painter and does nothing, so its changes land in the outer hold's
    // current_ and its end announces nothing.
    explicit CurrentClassHold(CQXWS_ControlPainter* painter) : painter_(painter->HeldCurrent == nullptr ? painter : nullptr) {
        if (painter_ != nullptr) painter_->HeldCurrent = &current_;
    }
    ~CurrentClassHold() {
        if (painter_ == nullptr) return;
        // This must be cleared before the broadcast: BroadcastCurrentClass would otherwise store
        // the object in the hold again and send nothing.
        painter_->HeldCurrent = nullptr;
        if (current_) BroadcastCurrentClass(painter_, *current_);
    }
    // The painter points at this object's own current_, and a copy would announce the class a
    // second time when it is destroyed.
    CurrentClassHold(const CurrentClassHold&) = delete;
    CurrentClassHold& operator=(const CurrentClassHold&) = delete;

private:
    CQXWS_ControlPainter* painter_;
    // Empty means that no change asked for a broadcast. A null pointer inside means that the last
    // change left nothing current, which is still announced, with the painted object's class.
    std::optional<CQXWS_Object*> current_;
};

// A control's rectangle for the rubber band: a level or vertical line is widened by 5.
RECT BandRect(const CQXWS_Object* control) {
    RECT rect = DefinitionRect(control, *control->Definition);
    if (IsLine(control)) {
        // A line may run from right to left or upwards, so its ends are put in order first;
        // IntersectRect treats a rectangle with reversed sides as empty.
        rect = {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
                std::max(rect.top, rect.bottom)};
        // A vertical line at x 40 from y 10 to 90 becomes 35 to 45 by 10 to 90. Without the
        // widening it would have no area and no band could touch it.
        if (rect.left == rect.right) InflateRect(&rect, 5, 0);
        if (rect.top == rect.bottom) InflateRect(&rect, 0, 5);
    }
    return rect;
}

bool TouchesBand(const CQXWS_Object* control, const RECT& band) {
    if (control->Definition == nullptr) return false;
    RECT rect = BandRect(control);
    RECT common{};
    return IntersectRect(&common, &rect, &band) != FALSE;
}

void SetPageVisibility(HWND pageWindow, DWORD visible) {
    QXTABITEM item{};
    item.item.mask = QXTCIF_PAGE;
    item.Page = visible;
    SendMessageA(GetParent(pageWindow), TCM_SETITEM, static_cast<WPARAM>(PageIndex(pageWindow)),
                 reinterpret_cast<LPARAM>(&item));
}

// Hides one invisible control; answers whether anything changed.
bool HideInvisible(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    HWND window = WindowOf(control);
    // Visible controls are left alone. Of the others, a tab page is hidden through its tab window,
    // a windowed control is handled only while its window still shows, and an embedded one is
    // repainted; a control that fits none of these reports no change.
    if (IsVisible(control)) return false;
    if (IsTabPage(control) && !IsEmbedded(control)) {
        if (window != nullptr) SetPageVisibility(window, 0);
    } else if (!IsEmbedded(control) && window != nullptr && IsWindowVisible(window)) {
        QXWS_InvalidateObject(painter, control, {.erase = true});
        // The tab order's current control is let go when it is the one being hidden, so the mode
        // does not stay on a control that is out of sight.
        if (painter->TabOrderMode != 0 && painter->TabOrderCurrent == control) QXWS_UtilSetTabOrderCurrent(painter, nullptr);
    } else if (IsEmbedded(control)) {
        QXWS_InvalidateObject(painter, control, {.erase = true});
    } else {
        return false;
    }
    if (QXWS_UtilIsSelected(painter, control)) QXWS_UtilSelectObject(painter, control,
                                                                     {.select = false, .updateStatus = true});
    if (window != nullptr) ShowWindow(window, SW_HIDE);
    return true;
}

bool ShowInvisible(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    HWND window = WindowOf(control);
    if (IsTabPage(control) && !IsEmbedded(control)) {
        if (window != nullptr) SetPageVisibility(window, 1);
        // A tab page with a window is reported as changed even when it was already showing, as its
        // state is not looked up first.
        return window != nullptr;
    }
    if (!IsEmbedded(control) && window != nullptr && !IsWindowVisible(window)) {
        // SW_SHOWNA shows the window without activating it, so the active window stays as it was.
        ShowWindow(window, SW_SHOWNA);
        QXWS_InvalidateObject(painter, control, {.erase = true});
        return true;
    }
    if (IsEmbedded(control) && !IsVisible(control)) {
        QXWS_InvalidateObject(painter, control, {.erase = true});
        return true;
    }
    return false;
}

// The sub-objects (of a free form or a grid) that a rubber band selects one by one instead of
// their holder.
QXVM_LIST BandedObjectsOf(const CQXWS_ControlPainter* painter, const CQXWS_Object* control) {
    // Null makes the caller offer the control itself. A list that exists but is empty still
    // replaces the control, so then neither it nor anything in it is selected.
    if (!QXWS_HoldsSubObjects(control) || control->ParentObject != painter->PaintedObject) return nullptr;
    const CQXWS_SubObjects& subObjects = QXWS_SubObjectsOf(painter);
    return subObjects.LayoutOf(control) != QXWS_SubObjectLayout::None ? subObjects.ObjectsOf(control) : nullptr;
}

// Selects the sub-objects whose places on the surface the band touches.
void AddFormObjectsInRect(CQXWS_ControlPainter* painter, QXVM_LIST objects, const RECT& band, BOOL* anySelected) {
    for (QXVM_ListNode* node = objects->first; node != nullptr; node = node->next) {
        auto* object = static_cast<CQXWS_Object*>(node->item);
        if (object->Definition == nullptr) continue;
        RECT rect = QXWS_SubObjectsOf(painter).SurfaceRect(painter, object), common{};
        // An object without area could not meet the band: a rectangle of 30, 30, 30, 30 becomes
        // 29, 29, 31, 31. One that is flat in a single direction grows in both.
        if (IsRectEmpty(&rect)) InflateRect(&rect, 1, 1);
        if (IntersectRect(&common, &rect, &band)) QXWS_UtilAddToSelection(painter, object, anySelected, FALSE);
    }
}

}  // namespace

// ---- Iterators ----

// Controls of one parent mostly follow each other in the list: the last parent's children are
// kept at hand (a map's values stay where they are as it grows).
QXWS_ChildrenByParent QXWS_ChildrenOfControls(QXVM_LIST controls) {
    QXWS_ChildrenByParent children;
    const CQXWS_Object* lastParent = nullptr;
    std::vector<CQXWS_Object*>* siblings = nullptr;
    for (QXVM_ListNode* node = controls != nullptr ? controls->first : nullptr; node != nullptr; node = node->next) {
        auto* child = static_cast<CQXWS_Object*>(node->item);
        // The null test is needed for the first child: lastParent starts as null, so a first child
        // without a parent would otherwise look like a sibling of nothing. When a parent turns up
        // again later in the list, the lookup finds its earlier entry and the children keep their
        // list order.
        if (siblings == nullptr || child->ParentObject != lastParent) {
            lastParent = child->ParentObject;
            siblings = &children[lastParent];
        }
        siblings->push_back(child);
    }
    return children;
}

// QXWS_UtilFirstChild moves the control list's cursor, so the place it reached is kept in
// position_ and the list gets its own cursor back. That lets a caller run this iterator inside
// another walk of the same list.
CQXWS_Object* CQXWS_ChildIterator::First() {
    QXVM_LISTPOS saved = QXVM_ListSavePos(painter_->ControlList);
    CQXWS_Object* child = QXWS_UtilFirstChild(painter_, parent_);
    position_ = QXVM_ListSavePos(painter_->ControlList);
    QXVM_ListRestorePos(painter_->ControlList, saved);
    return child;
}

CQXWS_Object* CQXWS_ChildIterator::Next() {
    QXVM_LISTPOS saved = QXVM_ListSavePos(painter_->ControlList);
    QXVM_ListRestorePos(painter_->ControlList, position_);
    // A null position_ means the previous search ran out of children, so the end is answered again
    // without a new search.
    CQXWS_Object* child = position_ != nullptr ? QXWS_UtilNextChild(painter_, parent_) : nullptr;
    position_ = QXVM_ListSavePos(painter_->ControlList);
    QXVM_ListRestorePos(painter_->ControlList, saved);
    return child;
}

CQXWS_Object* CQXWS_SelectionIterator::First() {
    QXVM_LIST selection = painter_->SelectionList;
    if (selection == nullptr) return nullptr;
    QXVM_LISTPOS saved = QXVM_ListSavePos(selection);
    auto* item = static_cast<CQXWS_Object*>(QXVM_ListFirst(selection));
    position_ = QXVM_ListSavePos(selection);
    QXVM_ListRestorePos(selection, saved);
    return item;
}

CQXWS_Object* CQXWS_SelectionIterator::Next() {
    QXVM_LIST selection = painter_->SelectionList;
    if (selection == nullptr || position_ == nullptr) return nullptr;
    QXVM_LISTPOS saved = QXVM_ListSavePos(selection);
    QXVM_ListRestorePos(selection, position_);
    // The place is checked again after it is restored; if the list then has no cursor, the walk
    // ends instead of stepping from nowhere.
    auto* item = QXVM_ListSavePos(selection) != nullptr ? static_cast<CQXWS_Object*>(QXVM_ListNext(selection)) : nullptr;
    position_ = QXVM_ListSavePos(selection);
    QXVM_ListRestorePos(selection, saved);
    return item;
}

DWORD CQXWS_SelectionIterator::Count() const {
    return painter_->SelectionList != nullptr ? painter_->SelectionList->count : 0;
}

// ---- Children ----

CQXWS_Object* QXWS_UtilObjectParent(CQXWS_ControlPainter*, CQXWS_Object* control) {
    return control != nullptr ? control->ParentObject : nullptr;
}

// Leaves the list's cursor on the child it finds, which is where QXWS_UtilNextChild goes on. Code
// that moves the cursor between the two calls has to put it back, as CQXWS_ChildIterator does.
CQXWS_Object* QXWS_UtilFirstChild(CQXWS_ControlPainter* painter, CQXWS_Object* parent) {
    if (painter->ControlList == nullptr) return nullptr;
    for (auto* item = static_cast<CQXWS_Object*>(QXVM_ListFirst(painter->ControlList)); item != nullptr;
         item = static_cast<CQXWS_Object*>(QXVM_ListNext(painter->ControlList)))
        if (item->ParentObject == parent) return item;
    return nullptr;
}

CQXWS_Object* QXWS_UtilNextChild(CQXWS_ControlPainter* painter, CQXWS_Object* parent) {
    if (painter->ControlList == nullptr) return nullptr;
    for (auto* item = static_cast<CQXWS_Object*>(QXVM_ListNext(painter->ControlList)); item != nullptr;
         item = static_cast<CQXWS_Object*>(QXVM_ListNext(painter->ControlList)))
        if (item->ParentObject == parent) return item;
    return nullptr;
}

// A search starts after the node where the last one found its control, while the list has not
// changed since (its version names the list and its items): a repaint asks about the selected
// controls in about the order they were selected, and finds each a node or two on.
bool QXWS_UtilIsSelected(const CQXWS_ControlPainter* painter, const CQXWS_Object* control) {
    QXVM_LIST list = painter->SelectionList;
    if (control == nullptr || list == nullptr || list->first == nullptr) return false;
    static std::uint64_t foundIn = 0;  // the version of the list when `found` was found in it
    static QXVM_ListNode* found = nullptr;
    const std::uint64_t version = QXVM_ListVersion(list);
    // The remembered node is used only while the version matches, because after a change it may
    // have been removed from the list.
    QXVM_ListNode* const start = foundIn == version ? found : list->first;
    QXVM_ListNode* node = start;
    do {
        if (node->item == control) {
            foundIn = version;
            found = node;
            return true;
        }
        // The search wraps from the last node to the first and stops on returning to its start, so
        // each node is tested at most once. In A, B, C, D with C found last, D is the second test
        // and B the fourth.
        node = node == list->last ? list->first : node->next;
    } while (node != start);
    return false;
}

// ---- Selecting ----

void QXWS_UtilSelectObject(CQXWS_ControlPainter* painter, CQXWS_Object* control, BOOL select, BOOL force,
                           BOOL updateStatus) {
    if (painter == nullptr || painter->SelectionList == nullptr) return;
    DWORD entryCount = painter->SelectionList->count;
    CQXWS_Object* current = nullptr;
    if (control != nullptr) {
        // A refusal leaves before any refresh, broadcast or posting and is not reported, so
        // callers that need to know ask QXWS_UtilIsSelected afterwards.
        if (Refuses(painter, control, select)) return;
        if (select) {
            AddSelected(painter, control, entryCount);
            current = control;
        } else {
            RemoveSelected(painter, control);
            current = FirstSelected(painter);
        }
    } else {
        // Without a control the list stays as it is and its state is merely announced again;
        // QXWS_UtilRepublishSelection relies on this.
        current = FirstSelected(painter);
    }
    RefreshSelectionState(painter, current, painter->SelectionList->count, force);
    if (updateStatus) QXWS_UtilStatusReset(painter);
    BroadcastCurrentClass(painter, current);
    QXWS_UtilPostPublishing(painter);
}

void QXWS_SelectObject(CQXWS_ControlPainter* painter, CQXWS_Object* control, BOOL select) {
    QXWS_UtilSelectObject(painter, control, {.select = select != FALSE, .updateStatus = true});
    QXWS_InvalidateObject(painter, control, {.updateNow = true});
}

void QXWS_UtilAddToSelection(CQXWS_ControlPainter* painter, CQXWS_Object* control, BOOL* anySelected,
                             BOOL reposition) {
    if (control == nullptr || (!IsVisible(control) && painter->ShowInvisibles == 0)) return;
    if (QXWS_UtilIsSelected(painter, control)) return;
    QXWS_UtilSelectObject(painter, control, {.select = true, .updateStatus = true});
    if (reposition) PutCursorOn(painter->ControlList, control);
    if (!QXWS_UtilIsSelected(painter, control)) return;  // refused
    QXWS_ShowNewHandles(painter, control);
    // The flag is set but never cleared here, so a caller can pass the same one through many calls
    // and must start it at FALSE.
    if (anySelected != nullptr) *anySelected = TRUE;
}

// A free form's rowsheet control offers its objects instead of itself.
void QXWS_UtilSelectInRect(CQXWS_ControlPainter* painter, const RECT* rect) {
    QXVM_LIST controls = painter->ControlList;
    if (controls == nullptr) return;
    HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    QXVM_LISTPOS saved = QXVM_ListSavePos(controls);
    BOOL anySelected = FALSE;
    // Destroyed when the function returns, so the one broadcast goes out after the surface has
    // been updated and the mouse cursor put back.
    CurrentClassHold hold(painter);
    for (auto* control = static_cast<CQXWS_Object*>(QXVM_ListFirst(controls)); control != nullptr;
         control = static_cast<CQXWS_Object*>(QXVM_ListNext(controls))) {
        if (control == painter->PaintedObject) continue;
        if (QXVM_LIST objects = rect != nullptr ? BandedObjectsOf(painter, control) : nullptr) {
            QXVM_LISTPOS at = QXVM_ListSavePos(controls);
            AddFormObjectsInRect(painter, objects, *rect, &anySelected);
            QXVM_ListRestorePos(controls, at);
            continue;
        }
        // Without a rectangle every control reached here is offered, however deeply nested; with
        // one, only direct children of the painted object that the band touches.
        bool offered = rect == nullptr || (control->ParentObject == painter->PaintedObject && TouchesBand(control, *rect));
        if (!offered) continue;
        // Selecting changes the selection list only: the walk goes on from the control's own
        // place (found again from the head of a long list for each control otherwise).
        QXVM_LISTPOS at = QXVM_ListSavePos(controls);
        QXWS_UtilAddToSelection(painter, control, &anySelected, FALSE);
        QXVM_ListRestorePos(controls, at);
    }
    if (anySelected) UpdateWindow(painter->SurfaceWindow);
    QXVM_ListRestorePos(controls, saved);
    SetCursor(previous);
}

// Each pass takes the last item out, by the deselect or, when that refuses (the painted
// object, an inherited control), directly, so the loop always ends.
void QXWS_UtilDeselectAll(CQXWS_ControlPainter* painter, BOOL updateStatus) {
    QXVM_LIST selection = painter->SelectionList;
    if (selection == nullptr) return;
    // Only the call that sets StatusHeld clears it and resets the status at the end; when it was
    // already held, that is left to whoever holds it.
    bool holding = updateStatus && painter->StatusHeld == 0;
    if (holding) painter->StatusHeld = 1;
    {
        CurrentClassHold hold(painter);  // the class current once all are deselected, told once
        while (selection->count != 0) {
            auto* last = static_cast<CQXWS_Object*>(QXVM_ListLast(selection));
            QXWS_UtilSelectObject(painter, last, {.select = false, .updateStatus = updateStatus != FALSE});
            if (QXWS_UtilIsSelected(painter, last)) {
                PutCursorOn(selection, last);
                QXVM_ListRemove(selection);
            }
            QXWS_WipeHandles(painter, last);
        }
    }
    UpdateWindow(painter->SurfaceWindow);
    if (holding) {
        painter->StatusHeld = 0;
        QXWS_UtilStatusReset(painter);
    }
    // Items removed directly above got no posting from QXWS_UtilSelectObject, which left early for
    // them. If another deselect has already posted, SelectionFlag is 0 and this adds nothing.
    QXWS_UtilPostPublishing(painter);
}

void QXWS_UtilSelectNextControl(CQXWS_ControlPainter* painter, BOOL backwards) {
    QXVM_LIST controls = painter->ControlList;
    if (controls == nullptr) return;
    QXVM_LIST selection = painter->SelectionList;
    auto* last = selection != nullptr ? static_cast<CQXWS_Object*>(QXVM_ListLast(selection)) : nullptr;
    void* (*step)(QXVM_LIST) = backwards ? QXVM_ListPrev : QXVM_ListNext;
    void* (*start)(QXVM_LIST) = backwards ? QXVM_ListLast : QXVM_ListFirst;
    void* found = nullptr;
    // A selected item outside the control list has no place to step from, so the choice falls to
    // the start below. In A, B, C, going forwards from C finds nothing and wraps to A; going
    // backwards from A wraps to C.
    if (last != nullptr && FindNode(controls, last) != nullptr) {
        PutCursorOn(controls, last);
        found = step(controls);
    }
    if (found == nullptr) found = start(controls);
    auto* control = static_cast<CQXWS_Object*>(found);
    if (control == nullptr) return;
    QXWS_UtilDeselectAll(painter, FALSE);
    QXWS_UtilSelectObject(painter, control, {.select = true, .updateStatus = true});
    QXWS_InvalidateObject(painter, control, {.updateNow = true});
}

// ---- Publishing ----

void QXWS_UtilShowSelectionProperties(CQXWS_ControlPainter* painter) {
    using Held = CQX_IfacePtr<IQXWS_PropertyCollection>;
    // These holders keep a reference on each collection until the broadcast has returned; the
    // second vector carries the bare pointers the message needs.
    std::vector<Held> held;
    std::vector<IQXWS_PropertyCollection*> collections;  // null-ended, as the message carries them
    auto offer = [&](CQXWS_Object* object) {
        void* collection = nullptr;
        if (FAILED(object->QueryCollectionInterface(IID_IQXWS_PropertyCollection, &collection)) || collection == nullptr)
            return;
        held.push_back(Held::Adopt(static_cast<IQXWS_PropertyCollection*>(collection)));
        collections.push_back(held.back().Get());
    };
    CQXWS_SelectionIterator selected(painter);
    for (CQXWS_Object* control = selected.First(); control != nullptr; control = selected.Next()) offer(control);
    if (selected.Count() == 0 && painter->PaintedObject != nullptr) offer(painter->PaintedObject);
    collections.push_back(nullptr);
    // A null first entry means that no object gave a collection, so nothing is sent. If one of two
    // selected objects has none, the list is simply the other's collection and the closing null.
    if (collections.front() != nullptr && painter->bus != nullptr)
        painter->bus->Broadcast(nullptr, QXWSN_OBJECTSELECTION, reinterpret_cast<WPARAM>(collections.data()), 0);
}

void QXWS_UtilPublishSelectionCommand(CQXWS_ControlPainter* painter) {
    QXWS_UtilShowSelectionProperties(painter);
    if (painter->bus != nullptr)
        painter->bus->Broadcast(static_cast<IQXWS_NotifySink*>(painter), QXWSN_SELECTIONCHANGED, 0, 0);
    // Set after the broadcasts, so a selection change made by a receiver while a posted command is
    // being carried out finds 0 and posts no further one.
    painter->SelectionFlag = 1;
}

void QXWS_UtilRepublishSelection(CQXWS_ControlPainter* painter) {
    if (CQXWS_SelectionIterator(painter).Count() == 1)
        QXWS_UtilSelectObject(painter, nullptr, {.select = false, .force = true});
    else
        QXWS_UtilResetStyleBar(painter);
}

void QXWS_UtilShowInvisibleControls(CQXWS_ControlPainter* painter) {
    QXVM_LIST controls = painter->ControlList;
    if (controls == nullptr) return;
    bool changed = false;
    bool hiding = painter->ShowInvisibles == 0;
    for (auto* control = static_cast<CQXWS_Object*>(QXVM_ListFirst(controls)); control != nullptr;
         control = static_cast<CQXWS_Object*>(QXVM_ListNext(controls))) {
        if (control == painter->PaintedObject) continue;
        bool handled = hiding ? HideInvisible(painter, control) : ShowInvisible(painter, control);
        changed = changed || handled;
        // Hiding or showing may have moved the list's cursor, so it is put back on this control
        // before the loop steps on.
        if (handled) PutCursorOn(controls, control);
    }
    if (painter->TabOrderMode != 0 && hiding)
        QXWS_UtilRefreshControlWindows(painter);
    else if (changed)
        UpdateWindow(painter->SurfaceWindow);
    // The parties are told even when no control changed, since the walk's outcome decides only
    // about the repaint.
    if (painter->bus == nullptr) return;
    painter->bus->Broadcast(static_cast<IQXWS_NotifySink*>(painter), QXWSN_CONTROLSCHANGED, 0, 0);
    painter->bus->Broadcast(static_cast<IQXWS_NotifySink*>(painter), QXWSN_SELECTIONCHANGED, 0, 0);
}

// At most one publishing command waits in the painter window's queue.
void QXWS_UtilPostPublishing(CQXWS_ControlPainter* painter) {
    // For three changes in a row, the first clears the flag and posts and the other two return
    // here. QXWS_UtilPublishSelectionCommand sets the flag again, so the views are served once,
    // with the selection as it stands by then.
    if (painter->SelectionFlag == 0) return;
    painter->SelectionFlag = 0;
    PostMessageA(painter->Window(), WM_COMMAND, QXWS_CMD_PUBLISH_SELECTION, 0);
}
