#include "framework/controls/control_tree.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "framework/controls/captions_status.h"
#include "framework/controls/control_add_delete_undo_unit.h"
#include "framework/controls/control_traits.h"
#include "framework/controls/controls_painter.h"
#include "framework/controls/controls_painter_pending.h"
#include "framework/controls/selection.h"
#include "framework/controls/sub_objects.h"
#include "framework/controls/tab_pages.h"
#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "framework/painter/bus_messages.h"
#include "platform/qxdev/notify_bus.h"
#include "platform/qxvm/folded_name.h"
#include "platform/qxsys/qxsys.h"
#include "resources/string_ids.h"
#include "surface/objects/object_root.h"
#include "surface/objects/visual_object.h"
#include "surface/surface_objects.h"
#include "surface/surface_pending.h"
#include "surface/surface_window.h"

using namespace qxws_controls;

namespace {

bool HasFixedPlace(const CQXWS_Object* object) { return (object->BindingFlags & QXWS_BIND_INHERITED) != 0; }
bool BringsToTop(const CQXWS_Object* object) { return (object->BindingFlags & QXWS_BIND_BRING_TO_TOP) != 0; }
bool IsGroupBox(const CQXWS_Object* object) { return object->TypeCode == QXVM_CLASS_GROUPBOX; }

CQXWS_Object* ItemOf(QXVM_ListNode* node) { return static_cast<CQXWS_Object*>(node->item); }

TypeId OuterClassOf(CQXWS_ControlPainter* painter, const CQXWS_Object* object) {
    return QXVM_GetOuterClass(painter->Context->ClassTable, object->ClassId);
}

// The class the siblings of a control of this owner are nested in: the owner's, or the painted
// object's for a control without owner.
TypeId SiblingClass(CQXWS_ControlPainter* painter, const CQXWS_Object* owner) {
    const CQXWS_Object* holder = owner != nullptr ? owner : painter->PaintedObject;
    return holder != nullptr ? holder->ClassId : QXVM_NONE_ID;
}

CQXWS_Object* FirstChildOf(CQXWS_ControlPainter* painter, const CQXWS_Object* parent) {
    if (!painter->ControlTally.MayHaveChildren(painter->ControlList, parent)) return nullptr;
    for (QXVM_ListNode* node = painter->ControlList->first; node != nullptr; node = node->next)
        if (ItemOf(node)->ParentObject == parent) return ItemOf(node);
    return nullptr;
}

enum class Walk { Forward, Back };

// The first item that is wanted walking the list's nodes from `from` up to `end` (neither null
// nor `end` is read); null for none.
template <typename Wanted>
CQXWS_Object* NearestListed(QXVM_ListNode* from, const QXVM_ListNode* end, Walk walk, Wanted wanted) {
    for (QXVM_ListNode* node = from; node != nullptr && node != end; node = walk == Walk::Forward ? node->next : node->previous)
        if (wanted(ItemOf(node))) return ItemOf(node);
    return nullptr;
}

// The item's node, looked for from both ends of the list at once (a control placed is most
// often near one of them); null for none.
QXVM_ListNode* NodeOf(QXVM_LIST list, const CQXWS_Object* item) {
    for (QXVM_ListNode *front = list->first, *back = list->last; front != nullptr; front = front->next, back = back->previous) {
        if (ItemOf(front) == item) return front;
        if (ItemOf(back) == item) return back;
        if (front == back || front->next == back) return nullptr;
    }
    return nullptr;
}

// The objects of a list, in order (a copy that walks may change the list under).
std::vector<CQXWS_Object*> Items(QXVM_LIST list) {
    std::vector<CQXWS_Object*> items;
    for (QXVM_ListNode* node = list != nullptr ? list->first : nullptr; node != nullptr; node = node->next)
        items.push_back(ItemOf(node));
    return items;
}

// The control's subtree in list order: its first descendant up to the control itself (the
// control alone when it is not in the list, as a form's object is not).
std::vector<CQXWS_Object*> Subtree(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    if (!SeekTo(painter->ControlList, control)) return {control};
    std::vector<CQXWS_Object*> subtree;
    QXWS_UtilFirstDescendant(painter, control);
    for (QXVM_ListNode* node = painter->ControlList->cursor; node != nullptr; node = node->next) {
        subtree.push_back(ItemOf(node));
        if (node->item == control) break;
    }
    return subtree;
}

// BringToTop is a property of the control's class; the flag is its state on the object, which
// the stacking rules read.
void SetBringToTop(CQXWS_Object* control, BOOL on) {
    control->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::BringToTop), on);
    control->BindingFlags = on ? control->BindingFlags | QXWS_BIND_BRING_TO_TOP
                               : control->BindingFlags & ~QXWS_BIND_BRING_TO_TOP;
}

void BroadcastControlsChanged(CQXWS_ControlPainter* painter) {
    if (painter->bus) painter->bus->Broadcast(painter, QXWSN_CONTROLSCHANGED, 0, 0);
}

// Makes the unit and hands it to the undo manager; false when it could not be made or kept. A
// delete the manager could not keep is put back, so that no control goes without its step.
bool RecordAddDelete(CQXWS_ControlPainter* painter, CQXWS_Object* control, BOOL present) {
    CQX_IfacePtr<IQXWS_UndoUnit> unit;
    if (FAILED(QXWS_CreateControlAddDeleteUndo(painter->serviceContainer.Get(), control, present, &unit))) return false;
    bool kept = SUCCEEDED(painter->undoManager->Add(unit.Get()));
    if (!kept && !present) unit->Undo();
    return kept;
}

// The first control, from the head, nested in the class and free to move: its first descendant
// is where a subtree goes to be topmost among its siblings. The owner when the walk reaches it
// first; 0 when there is none.
CQXWS_Object* TopPlace(CQXWS_ControlPainter* painter, CQXWS_Object* owner) {
    TypeId siblingClass = SiblingClass(painter, owner);
    for (CQXWS_Object* item : Items(painter->ControlList)) {
        if (item == owner) return owner;
        if (QXVM_SameTypeId(OuterClassOf(painter, item), siblingClass) && !HasFixedPlace(item))
            return QXWS_UtilFirstDescendant(painter, item);
    }
    return nullptr;
}

}  // namespace

CQXWS_Object* QXWS_UtilFindOwnerControl(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    if (painter->ControlList == nullptr) return nullptr;
    TypeId outer = OuterClassOf(painter, control);
    // The cursor ends where a walk with the list's steps would: on the owner, or past the end.
    // Each listed control has a class of its own, so the painted object, last in the list and
    // the owner of most controls, is the one match when it matches.
    QXVM_LIST list = painter->ControlList;
    if (list->last != nullptr && list->last->item != nullptr && QXVM_SameTypeId(ItemOf(list->last)->ClassId, outer)) {
        list->cursor = list->last;
        return ItemOf(list->last);
    }
    for (list->cursor = list->first; list->cursor != nullptr && list->cursor->item != nullptr; list->cursor = list->cursor->next)
        if (QXVM_SameTypeId(ItemOf(list->cursor)->ClassId, outer)) return ItemOf(list->cursor);
    return nullptr;
}

CQXWS_Object* QXWS_UtilFirstDescendant(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    CQXWS_Object* deepest = control;
    while (CQXWS_Object* child = FirstChildOf(painter, deepest)) deepest = child;
    SeekTo(painter->ControlList, deepest);
    return deepest;
}

QXVM_LIST QXWS_UtilDetachSubtree(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    QXVM_LIST detached = QXVM_ListCreate(painter->Heap, 0);
    if (detached == nullptr) return nullptr;
    std::vector<CQXWS_Object*> subtree = Subtree(painter, control);
    for (CQXWS_Object* item : subtree) {
        if (QXVM_ListAppend(detached, item) != nullptr) continue;
        QXVM_ListDestroy(detached);
        return nullptr;
    }
    for (CQXWS_Object* item : subtree)
        if (SeekTo(painter->ControlList, item)) QXVM_ListRemove(painter->ControlList);
    return detached;
}

void QXWS_UtilInsertSubtree(CQXWS_ControlPainter* painter, QXVM_LIST detached, CQXWS_Object* before) {
    QXVM_LIST list = painter->ControlList;
    bool placed = before != nullptr && SeekTo(list, before);
    while (void* item = QXVM_ListFirst(detached)) {
        QXVM_ListRemove(detached);
        if (placed) {
            QXVM_ListInsert(list, item);
            QXVM_ListNext(list);
        } else {
            QXVM_ListAppend(list, item);
        }
    }
}

// A tab page takes its own item out of its tab (whichever item is current); a tab, and a page
// that holds controls, first destroy what they hold. When pages remain, page 0 comes forward.
void QXWS_UtilDestroyControlTree(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    HWND tabOfPage = nullptr;
    if (IsTabPage(control) && WindowOf(control) != nullptr) {
        tabOfPage = GetParent(WindowOf(control));
        int index = QXWS_TabPageIndex(control);
        if (index >= 0) SendMessageA(tabOfPage, TCM_DELETEITEM, index, 0);
        QXVM_CtlOp425(tabOfPage);
    }
    if (control->TypeCode == QXVM_CLASS_TAB || (control->BindingFlags & QXWS_BIND_TAB_PAGE_NO_GROUP) != 0) {
        std::vector<CQXWS_Object*> held;
        for (CQXWS_Object* item : Items(painter->ControlList))
            if (QXVM_SameTypeId(OuterClassOf(painter, item), control->ClassId)) held.push_back(item);
        for (CQXWS_Object* item : held) QXWS_UtilDestroyControlTree(painter, item);
    }
    if (QXWS_IsSubObject(control)) {
        QXWS_SubObjectsOf(painter).Removed(painter, control);
        QXWS_InvalidateObject(painter, control, {.erase = true, .hideSelection = true, .updateNow = true});
    } else {
        if (IsEmbedded(control)) {
            QXWS_InvalidateObject(painter, control, {.erase = true});
        } else if (WindowOf(control) != nullptr) {
            QXWS_InvalidateObject(painter, control, {.handlesOnly = true});
            DestroyWindow(WindowOf(control));
            control->Definition->Window = nullptr;
        }
        QXVM_ClassOp2027(painter->Context->ClassTable, control->ClassId);
    }
    if (SeekTo(painter->ControlList, control)) QXVM_ListRemove(painter->ControlList);
    QXWS_ObjectControlDelete(painter, control, TRUE);
    if (tabOfPage != nullptr && SendMessageA(tabOfPage, TCM_GETITEMCOUNT, 0, 0) > 0)
        QXWS_SelectTabPage(painter, tabOfPage, 0);
}

void QXWS_UtilSetZOrder(CQXWS_ControlPainter* painter, CQXWS_Object* control, BOOL toBack) {
    CQXWS_Object* owner = QXWS_UtilFindOwnerControl(painter, control);
    bool toEnd;
    if (toBack) {
        toEnd = !IsEmbedded(control);
        if (toEnd) SetBringToTop(control, FALSE);
    } else {
        toEnd = !IsGroupBox(control) || IsEmbedded(control);
        if (toEnd && !IsEmbedded(control)) SetBringToTop(control, TRUE);
    }
    // The top place is looked for once the subtree is out, so it is never inside the subtree.
    QXVM_LIST detached = QXWS_UtilDetachSubtree(painter, control);
    if (detached == nullptr) return;
    QXWS_UtilInsertSubtree(painter, detached, toEnd ? owner : TopPlace(painter, owner));
    QXVM_ListDestroy(detached);
    QXWS_UtilRestackWindow(painter, control);
    painter->Modified = 1;
}

// Only siblings with a window count. Without BringToTop the control goes below the plain
// sibling listed before it (the first sibling before it when all have BringToTop); with it,
// below the last BringToTop sibling after it. Without such a window, the one above the sibling
// on its other side is taken; without any, the control goes to the top.
void QXWS_UtilRestackWindow(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    if (IsEmbedded(control)) {
        QXWS_InvalidateObject(painter, control, {.hideSelection = true, .updateNow = true});
        return;
    }
    HWND window = WindowOf(control);
    if (window == nullptr) return;
    TypeId siblingClass = SiblingClass(painter, QXWS_UtilFindOwnerControl(painter, control));
    // The siblings are looked for from the control outwards, each walk ending at the first found.
    auto stacked = [&](const CQXWS_Object* item) {
        return WindowOf(item) != nullptr && QXVM_SameTypeId(OuterClassOf(painter, item), siblingClass);
    };
    auto bringing = [&](bool bringsToTop) {
        return [&stacked, bringsToTop](const CQXWS_Object* item) { return stacked(item) && BringsToTop(item) == bringsToTop; };
    };
    QXVM_LIST list = painter->ControlList;
    QXVM_ListNode* at = NodeOf(list, control);
    QXVM_ListNode* lastBefore = at != nullptr ? at->previous : list->last;
    QXVM_ListNode* firstAfter = at != nullptr ? at->next : nullptr;
    CQXWS_Object* above = nullptr;
    CQXWS_Object* below = nullptr;
    auto firstBefore = [&] { return NearestListed(list->first, at, Walk::Forward, stacked); };
    if (!BringsToTop(control)) {
        above = NearestListed(lastBefore, nullptr, Walk::Back, bringing(false));
        if (above == nullptr) above = firstBefore();
        below = NearestListed(firstAfter, nullptr, Walk::Forward, bringing(false));
    } else {
        below = NearestListed(lastBefore, nullptr, Walk::Back, bringing(true));
        if (below == nullptr) below = firstBefore();
        above = at != nullptr ? NearestListed(list->last, at, Walk::Back, bringing(true)) : nullptr;
    }
    HWND insertAfter = above != nullptr ? WindowOf(above) : nullptr;
    if (insertAfter == nullptr && below != nullptr) insertAfter = GetWindow(WindowOf(below), GW_HWNDPREV);
    if (insertAfter == window) return;
    SetWindowPos(window, insertAfter != nullptr ? insertAfter : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

void QXWS_BringControlToFront(CQXWS_ControlPainter* painter, CQXWS_Object* object) {
    if (object == nullptr || HasFixedPlace(object)) return;
    if (QXWS_IsSubObject(object)) QXWS_SubObjectsOf(painter).BroughtToFront(painter, object);
    else QXWS_UtilSetZOrder(painter, object, FALSE);
}

void QXWS_UtilBringToFront(CQXWS_ControlPainter* painter) {
    for (CQXWS_Object* control : Items(painter->SelectionList)) QXWS_BringControlToFront(painter, control);
    BroadcastControlsChanged(painter);
}

namespace {

// In a painter whose controls hold sub-objects a control goes, with what it holds, before the
// first other control with a window (a holder whose free form's sub-objects are edited one by
// one does not count), and its window right below that one's.
void SendToBackAmongHolders(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    const CQXWS_SubObjects& subObjects = QXWS_SubObjectsOf(painter);
    if (QXWS_IsSubObject(control)) {
        subObjects.SentToBack(painter, control);
        return;
    }
    const std::vector<CQXWS_Object*> subtree = Subtree(painter, control);
    auto counts = [&subtree, &subObjects](const CQXWS_Object* item) {
        if (std::find(subtree.begin(), subtree.end(), item) != subtree.end() || WindowOf(item) == nullptr) return false;
        return subObjects.LayoutOf(item) != QXWS_SubObjectLayout::Free;
    };
    CQXWS_Object* place = nullptr;
    for (CQXWS_Object* item : Items(painter->ControlList))
        if (counts(item)) {
            place = item;
            break;
        }
    if (place == nullptr) return;
    QXVM_LIST detached = QXWS_UtilDetachSubtree(painter, control);
    if (detached == nullptr) return;
    QXWS_UtilInsertSubtree(painter, detached, place);
    QXVM_ListDestroy(detached);
    if (WindowOf(control) != nullptr)
        SetWindowPos(WindowOf(control), WindowOf(place), 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    painter->Modified = 1;
}

}  // namespace

void QXWS_UtilSendToBack(CQXWS_ControlPainter* painter) {
    for (CQXWS_Object* control : Items(painter->SelectionList)) {
        if (QXWS_SubObjectsOf(painter).Registered()) SendToBackAmongHolders(painter, control);
        else if (!HasFixedPlace(control)) QXWS_UtilSetZOrder(painter, control, TRUE);
    }
    BroadcastControlsChanged(painter);
}

CQXWS_Object* QXWS_FindChildLinker(CQXWS_ControlPainter* painter, const ControlDefinition* definition,
                                   BOOL* asFirstChild) {
    for (CQXWS_Object* control : Items(painter->ControlList)) {
        const ControlDefinition* own = control->Definition;
        if (own == nullptr || (own->FirstChild != definition && own->NextSibling != definition)) continue;
        *asFirstChild = own->FirstChild == definition;
        return control;
    }
    return nullptr;
}

void QXWS_ReplaceChildLink(CQXWS_ControlPainter* painter, ControlDefinition* oldDefinition,
                           ControlDefinition* newDefinition) {
    BOOL asFirstChild = FALSE;
    CQXWS_Object* linker = QXWS_FindChildLinker(painter, oldDefinition, &asFirstChild);
    if (linker != nullptr) (asFirstChild ? linker->Definition->FirstChild : linker->Definition->NextSibling) = newDefinition;
}

void QXWS_UtilInsertNewControls(CQXWS_ControlPainter* painter, QXVM_LIST controls) {
    CQXWS_Object* top = controls != nullptr ? static_cast<CQXWS_Object*>(QXVM_ListLast(controls)) : nullptr;
    if (top == nullptr) return;
    CQXWS_Object* owner = QXWS_UtilFindOwnerControl(painter, top);
    top->ParentObject = owner;
    QXVM_LIST list = painter->ControlList;
    auto isChild = [owner](const CQXWS_Object* item) { return owner != nullptr && item->ParentObject == owner; };
    // Walking back from the owner over its children: the insertion point moves onto each child
    // the test lets pass and stops at the first it does not.
    auto walkBack = [&](auto passes) {
        CQXWS_Object* place = owner;
        for (QXVM_ListNode* node = list->last; node != nullptr; node = node->previous) {
            if (!isChild(ItemOf(node))) continue;
            if (HasFixedPlace(ItemOf(node)) || !passes(ItemOf(node))) break;
            place = ItemOf(node);
        }
        return place;
    };
    // Few controls have a fixed place: the parent is read of those alone.
    auto hasFixedChild = [&] {
        if (owner == nullptr || !painter->ControlPlaces.MayHoldFixed(list)) return false;
        const std::vector<QXWS_ControlPlace>& places = painter->ControlPlaces.Places(list);
        const std::vector<const CQXWS_Object*>& controls = painter->ControlPlaces.Controls();
        for (size_t index = 0; index < places.size(); ++index)
            if (places[index].fixed && isChild(controls[index])) return true;
        return false;
    };
    CQXWS_Object* place;
    if (IsEmbedded(top) || IsTabPage(top)) {
        place = owner;
    } else if (IsGroupBox(top)) {
        place = walkBack([](CQXWS_Object* child) { return IsEmbedded(child); });
    } else if (!hasFixedChild()) {
        place = owner != nullptr ? QXWS_UtilFirstDescendant(painter, owner) : nullptr;
    } else {
        place = walkBack([](CQXWS_Object* child) { return IsEmbedded(child) || IsGroupBox(child); });
        SetBringToTop(top, TRUE);
    }
    bool placed = place != nullptr && SeekTo(painter->ControlList, place);
    for (CQXWS_Object* item : Items(controls)) {
        if (placed) {
            QXVM_ListInsert(painter->ControlList, item);
            QXVM_ListNext(painter->ControlList);
        } else {
            QXVM_ListAppend(painter->ControlList, item);
        }
        RecordAddDelete(painter, item, TRUE);
    }
    painter->Modified = 1;
}

// A target that stays selected after its step (its unit could not be made) leaves the
// selection, so the loop always ends; a control whose descendant could not be taken out stays.
void QXWS_UtilDeleteSelected(CQXWS_ControlPainter* painter, BOOL selectedOnly) {
    CQX_StringPtr description;
    char text[261] = {};
    if (LoadStringA(g_qxwsProcess.workspaceInstance, QXWS_IDS_CONTROL_DELETE, text, sizeof text) > 0)
        description = QX_MakeString(text);
    painter->undoManager->BeginGroup(description.Get());
    auto firstSelected = [&] { return static_cast<CQXWS_Object*>(QXVM_ListFirst(painter->SelectionList)); };
    CQXWS_Object* target = selectedOnly ? firstSelected() : painter->CurrentControl;
    bool deleted = false;
    while (target != nullptr) {
        for (CQXWS_Object* entry : Subtree(painter, target)) {
            if (CQXWS_Object* header = QXWS_SubObjectsOf(painter).CompanionOf(entry))
                deleted = RecordAddDelete(painter, header, FALSE) || deleted;
            if (!RecordAddDelete(painter, entry, FALSE)) break;
            deleted = true;
            QXWS_SubObjectsOf(painter).MarkModified(entry->ParentObject);
        }
        if (!selectedOnly) break;
        if (firstSelected() == target) QXVM_ListRemove(painter->SelectionList);
        target = firstSelected();
    }
    painter->undoManager->EndGroup();
    painter->DragObject = nullptr;
    if (deleted) {
        painter->Modified = 1;
        if (painter->SurfaceWindow != nullptr) UpdateWindow(painter->SurfaceWindow);
    }
    QXSYS_UpdateToolbars(painter->Context, painter->Window());
    QXWS_UtilSelectObject(painter, nullptr, {.select = false, .updateStatus = true});
    BroadcastControlsChanged(painter);
}

namespace {

bool OwnGroup(const CQXWS_Object* object) { return (object->BindingFlags & QXWS_BIND_OWN_GROUP) != 0; }

// The controls of the painted object's own group (those without a fixed place) whose name,
// without regard to case, a control listed before them has, looking only as far back as the
// first control of another group. One pass: the names of that leading run are kept folded.
std::vector<CQXWS_Object*> ControlsRepeatingAName(CQXWS_ControlPainter* painter) {
    std::vector<CQXWS_Object*> repeating;
    // The names, equal when equal ignoring the case of ASCII letters, viewed in the controls.
    qxvm::FoldedNameTable<bool> earlier;
    earlier.Reset(QXVM_ListOp5042(painter->ControlList));
    bool leadingRun = true;
    for (CQXWS_Object* control : Items(painter->ControlList)) {
        const std::string_view name(control->Name());
        leadingRun = leadingRun && OwnGroup(control);
        // A name of the leading run is kept as it is looked up.
        const bool named = leadingRun ? !earlier.Insert(name, true).second : earlier.Find(name) != nullptr;
        if (OwnGroup(control) && !HasFixedPlace(control) && named) repeating.push_back(control);
    }
    return repeating;
}

// Classes of the painted object's group whose ancestor lost them are released, and the user is
// told the references were removed.
void ReleaseOrphanClasses(CQXWS_ControlPainter* painter) {
    if (painter->PaintedObject == nullptr) return;
    ClassTableRecord* table = painter->Context->ClassTable;
    DWORD count = 0;
    TypeId* classes = QXVM_GetGroupClasses(table, QXVM_GroupWord(painter->PaintedObject->ClassId), &count);
    if (classes != nullptr && count > 0) {
        QXWS_UtilMessageBox(painter, painter->Window(), QXWS_IDS_ANCESTOR_CONTROLS_REMOVED, MB_OK | MB_ICONEXCLAMATION);
        for (DWORD i = 0; i < count; ++i) QXVM_ClassOp2027(table, classes[i]);
        painter->Modified = 1;
    }
    if (classes != nullptr) QXVM_ContextFree(table, classes);
}

}  // namespace

// Answering yes posts the reset command, which selects the repeated controls and re-binds the
// classes; no control is renamed.
void QXWS_UtilCheckControlNames(CQXWS_ControlPainter* painter, BOOL interactive) {
    for (CQXWS_Object* control : ControlsRepeatingAName(painter)) {
        if (!interactive) {
            QXVM_ListAppend(painter->SelectionList, control);
            continue;
        }
        if (QXWS_UtilMessageBox(painter, painter->Window(), QXWS_IDS_DUPLICATE_CONTROL_NAMES,
                                MB_YESNO | MB_ICONQUESTION) == IDYES)
            PostMessageA(painter->Window(), WM_COMMAND, QXWS_CMD_RESET_CONTROL_NAMES, 0);
        break;
    }
    if (interactive) ReleaseOrphanClasses(painter);
}

void QXWS_UtilClearSelectionAndRebind(CQXWS_ControlPainter* painter) {
    while (QXVM_ListLast(painter->SelectionList) != nullptr) QXVM_ListRemove(painter->SelectionList);
    if (painter->PaintedObject == nullptr) return;
    WORD group = QXVM_GroupWord(painter->PaintedObject->ClassId);
    for (CQXWS_Object* control : Items(painter->ControlList))
        control->ClassId = QXVM_FindClassInGroup(painter->Context->ClassTable, group, control->Name());
}
