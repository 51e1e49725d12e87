#include "surface/control_records.h"

#include "framework/controls/captions_status.h"
#include "framework/controls/selection.h"
#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/command_ids.h"
#include "platform/host/context_record.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/type_codes.h"
#include "resources/string_ids.h"
#include "surface/objects/visual_object.h"

namespace {

// Puts the list's cursor back where it was when the scope began.
class CursorKeeper {
public:
    explicit CursorKeeper(QXVM_LIST list) : list_(list), position_(QXVM_ListSavePos(list)) {}
    ~CursorKeeper() { QXVM_ListRestorePos(list_, position_); }
    CursorKeeper(const CursorKeeper&) = delete;
    CursorKeeper& operator=(const CursorKeeper&) = delete;

private:
    QXVM_LIST list_;
    QXVM_LISTPOS position_;
};

bool HoldsNestedControls(const ControlDefinition* definition) {
    return definition->TypeCode == QXVM_CLASS_USEROBJECT || definition->TypeCode == QXVM_CLASS_TAB;
}

// The definition in the chain (nested chains of user objects and tabs included) whose window
// is the window; null for none.
ControlDefinition* FindInChain(ControlDefinition* first, HWND window) {
    for (ControlDefinition* definition = first; definition != nullptr; definition = definition->NextSibling) {
        if (definition->Window == window) return definition;
        if (HoldsNestedControls(definition))
            if (ControlDefinition* nested = FindInChain(definition->FirstChild, window)) return nested;
    }
    return nullptr;
}

using Match = CQXWS_ControlWindowIndex::Match;

// The definition of the control that has the window: its own, or (matching by definitions) one
// nested in it, its own first; null for none.
ControlDefinition* MatchOf(const CQXWS_Object* control, Match match, HWND window) {
    ControlDefinition* own = control->Definition;
    if (own == nullptr) return nullptr;
    if (own->Window == window) return own;
    return match == Match::ByDefinitions && HoldsNestedControls(own) ? FindInChain(own->FirstChild, window) : nullptr;
}

// A kept answer holds while its definition is still the one the control answers for the window
// (the list itself is unchanged, or the index would have dropped the answer). The kept
// definition is compared, never read: it may have been freed since.
bool StillHolds(const CQXWS_ControlWindowIndex::Answer& answer, Match match, HWND window) {
    return MatchOf(answer.Control(), match, window) == answer.definition;
}

// Keeps the answer of the first listed control for each window in the chain (its nested chains
// included, each definition before those nested in it), as FindInChain would find them.
void KeepChainAnswers(CQXWS_ControlWindowIndex& index, QXVM_LIST list, QXVM_ListNode* node, ControlDefinition* first) {
    for (ControlDefinition* definition = first; definition != nullptr; definition = definition->NextSibling) {
        if (definition->Window != nullptr) index.KeepFirst(list, Match::ByDefinitions, definition->Window, {definition, node});
        if (HoldsNestedControls(definition)) KeepChainAnswers(index, list, node, definition->FirstChild);
    }
}

// What a walk of the list would answer for every window, kept at once: for each window the
// first listed control whose own window it is, or (matching by definitions) whose definitions
// hold it, its own first.
void KeepEveryAnswer(CQXWS_ControlPainter* painter) {
    QXVM_LIST list = painter->ControlList;
    CQXWS_ControlWindowIndex& index = painter->WindowIndex;
    index.StartKeepingEvery(list);
    for (QXVM_ListNode* node = list->first; node != nullptr; node = node->next) {
        auto* control = static_cast<CQXWS_Object*>(node->item);
        ControlDefinition* own = control->Definition;
        if (own == nullptr) continue;
        if (own->Window != nullptr)
            for (Match match : {Match::ByOwnWindow, Match::ByDefinitions})
                index.KeepFirst(list, match, own->Window, {own, node});
        if (!HoldsNestedControls(own)) continue;
        index.KeepingHolder();
        KeepChainAnswers(index, list, node, own->FirstChild);
    }
}

// Gives the controls that joined the list since every answer was kept the answers
// KeepEveryAnswer would give them: a control's own window, for both matches (the index drops
// every answer when that does not hold: a listed control holds nested ones, or another control
// answers for the window); a control that holds nested ones drops them too.
void KeepJoinedAnswers(CQXWS_ControlPainter* painter) {
    QXVM_LIST list = painter->ControlList;
    CQXWS_ControlWindowIndex& index = painter->WindowIndex;
    for (QXVM_ListNode* node : index.TakeJoined(list)) {
        ControlDefinition* own = static_cast<CQXWS_Object*>(node->item)->Definition;
        if (own == nullptr) continue;
        if (HoldsNestedControls(own)) return index.DropEvery();
        if (!index.KeepJoined(list, own->Window, {own, node})) return;
    }
}

// The answer kept for the window that still holds; an answer without a node for none.
CQXWS_ControlWindowIndex::Answer HeldAnswer(CQXWS_ControlPainter* painter, Match match, HWND window) {
    KeepJoinedAnswers(painter);
    const CQXWS_ControlWindowIndex::Answer kept = painter->WindowIndex.Find(painter->ControlList, match, window);
    return kept.node != nullptr && StillHolds(kept, match, window) ? kept : CQXWS_ControlWindowIndex::Answer{};
}

// The first listed control that has the window, by its kept answer or by a walk of the list
// (or, once in a while, by keeping every control's answer, so that looking up each control's
// window in turn does not walk the list each time). Either leaves the list's cursor on the
// control found, or past the end. A kept answer's node is one of the list's (the index drops
// its answers whenever the list's items change), so the cursor is put on it without the check
// of a saved position.
CQXWS_ControlWindowIndex::Answer LookUp(CQXWS_ControlPainter* painter, Match match, HWND window) {
    QXVM_LIST list = painter->ControlList;
    CQXWS_ControlWindowIndex& index = painter->WindowIndex;
    if (const CQXWS_ControlWindowIndex::Answer kept = HeldAnswer(painter, match, window); kept.node != nullptr) {
        list->cursor = kept.node;
        return kept;
    }
    if (window != nullptr && index.WantsEveryAnswer(list)) {
        KeepEveryAnswer(painter);
        const CQXWS_ControlWindowIndex::Answer kept = index.Find(list, match, window);
        list->cursor = kept.node;
        return kept;
    }
    for (auto* control = static_cast<CQXWS_Object*>(QXVM_ListFirst(list)); control != nullptr;
         control = static_cast<CQXWS_Object*>(QXVM_ListNext(list))) {
        ControlDefinition* matched = MatchOf(control, match, window);
        if (matched == nullptr) continue;
        CQXWS_ControlWindowIndex::Answer answer{matched, QXVM_ListSavePos(list)};
        index.Keep(list, match, window, answer);
        return answer;
    }
    return {};
}

CQXWS_Object* FindByOwnWindow(CQXWS_ControlPainter* painter, HWND window) {
    return LookUp(painter, Match::ByOwnWindow, window).Control();
}

CQXWS_Object* LastControl(CQXWS_ControlPainter* painter) {
    QXVM_LIST list = painter->ControlList;
    return list != nullptr && list->last != nullptr ? static_cast<CQXWS_Object*>(list->last->item) : nullptr;
}

// A tab control qualifies as the holder of a control placed at the point when its class is
// nested in the current parent's class (and not brought from another library entry), the point
// lies in its display area and it shows a page.
bool QualifiesAsHolder(ClassTableRecord* table, HWND surface, const CQXWS_Object& control, TypeId parentClass,
                       POINT surfacePoint) {
    const ControlDefinition* definition = control.Definition;
    if (definition == nullptr || definition->TypeCode != QXVM_CLASS_TAB || definition->Window == nullptr) return false;
    if ((control.BindingFlags & QXWS_BIND_IN_GROUP) != 0) return false;
    TypeId outer = QXVM_GetOuterClass(table, control.ClassId);
    if (QXVM_ClassWord(outer) != QXVM_ClassWord(parentClass)) return false;
    if (QXVM_ClassWord(parentClass) != QXVM_CLASS_NONE && QXVM_GroupWord(outer) != QXVM_GroupWord(parentClass))
        return false;
    RECT display{};
    GetClientRect(definition->Window, &display);
    SendMessageA(definition->Window, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    POINT point = surfacePoint;
    MapWindowPoints(surface, definition->Window, &point, 1);
    if (!PtInRect(&display, point)) return false;
    return SendMessageA(definition->Window, TCM_GETCURSEL, 0, 0) >= 0;
}

// The qualifying tab under the point: the last one asking to be brought to the top, else the
// first one in list order; null for none.
CQXWS_Object* FindHolder(CQXWS_ControlPainter* painter, TypeId parentClass, POINT surfacePoint) {
    ClassTableRecord* table = painter->Context->ClassTable;
    CQXWS_Object* first = nullptr;
    CQXWS_Object* broughtToTop = nullptr;
    // The nodes are stepped here, not through the list's calls, as this runs on every placing
    // (and only when a listed control may be a tab); the cursor is left past the end, where a
    // walk through the calls leaves it.
    QXVM_LIST list = painter->ControlList;
    QXVM_ListNode* node = painter->ControlTally.MayHoldTab(list) ? list->first : nullptr;
    for (; node != nullptr && node->item != nullptr; node = node->next) {
        auto* control = static_cast<CQXWS_Object*>(node->item);
        if (!QualifiesAsHolder(table, painter->SurfaceWindow, *control, parentClass, surfacePoint)) continue;
        if (first == nullptr) first = control;
        if ((control->BindingFlags & QXWS_BIND_BRING_TO_TOP) != 0) broughtToTop = control;
    }
    list->cursor = node;
    return broughtToTop != nullptr ? broughtToTop : first;
}

// The child window at the position of the tab's current page.
HWND CurrentPageWindow(HWND tab) {
    LRESULT index = SendMessageA(tab, TCM_GETCURSEL, 0, 0);
    HWND page = GetWindow(tab, GW_CHILD);
    for (LRESULT step = 0; step < index && page != nullptr; ++step) page = GetWindow(page, GW_HWNDNEXT);
    return page;
}

void RefusePageOfUserObject(CQXWS_ControlPainter* painter) {
    char title[MAX_PATH];
    QXWS_UtilPainterTitle(painter, title, sizeof title);
    QXSYS_MessageBoxFmt(painter->Context, painter->Window(), title, MB_ICONEXCLAMATION, g_qxwsProcess.workspaceInstance,
                        QXWS_IDS_NO_CONTROLS_IN_USER_OBJECT_PAGE);
    QXSYS_UpdateToolbars(painter->Context, painter->Window());
    painter->CurrentTool = QXWS_CMD_TOOL_SELECTION;
}

}  // namespace

void QXWS_FindControlByWindow(CQXWS_ControlPainter* painter, HWND window, ControlDefinition* start,
                              CQXWS_Object** control, ControlDefinition** definition) {
    if (window == nullptr || painter == nullptr) {
        if (control != nullptr) *control = nullptr;
        if (definition != nullptr) *definition = nullptr;
        return;
    }
    if (start != nullptr) {
        if (definition != nullptr) *definition = FindInChain(start->FirstChild, window);
        return;
    }
    CQXWS_ControlWindowIndex::Answer found;
    if (painter->ControlList != nullptr) {
        if (const CQXWS_ControlWindowIndex::Answer kept = HeldAnswer(painter, Match::ByDefinitions, window);
            kept.node != nullptr) {
            found = kept;  // the cursor stays, as a keeper's restore would leave it
        } else {
            CursorKeeper keeper(painter->ControlList);
            found = LookUp(painter, Match::ByDefinitions, window);
        }
    }
    if (control != nullptr) *control = found.Control();
    if (definition != nullptr) *definition = found.definition;
}

CQXWS_Object* QXWS_FindControlOfWindow(CQXWS_ControlPainter* painter, HWND window) {
    if (painter == nullptr || painter->ControlList == nullptr) return nullptr;
    for (HWND current = window; current != nullptr; current = GetParent(current))
        if (CQXWS_Object* control = FindByOwnWindow(painter, current)) return control;
    return nullptr;
}

CQXWS_Object* QXWS_FindControlByName(CQXWS_ControlPainter* painter, const char* name) {
    if (painter == nullptr || painter->ControlList == nullptr || name == nullptr) return nullptr;
    for (auto* control = static_cast<CQXWS_Object*>(QXVM_ListFirst(painter->ControlList)); control != nullptr;
         control = static_cast<CQXWS_Object*>(QXVM_ListNext(painter->ControlList)))
        if (QX_StrCmp(control->Name(), name) == 0) return control;
    return nullptr;
}

HWND QXWS_FindPlacingParent(CQXWS_ControlPainter* painter, LONG* x, LONG* y, TypeId* parentClass) {
    CQXWS_Object* painted = painter != nullptr ? painter->PaintedObject : nullptr;
    if (painted == nullptr || painter->ControlList == nullptr || x == nullptr || y == nullptr) return nullptr;
    ClassTableRecord* table = painter->Context->ClassTable;
    const bool paintedTab = (painted->FrameFlags & QXWS_FRAME_TAB) != 0;
    TypeId currentParent = paintedTab ? QXVM_GetOuterClass(table, painted->ClassId) : painted->ClassId;
    const POINT surfacePoint{*x, *y};

    HWND pageWindow = nullptr;
    CQXWS_Object* page = nullptr;
    while (CQXWS_Object* holder = FindHolder(painter, currentParent, surfacePoint)) {
        HWND window = CurrentPageWindow(holder->Definition->Window);
        CQXWS_Object* control = window != nullptr ? QXWS_FindControlOfWindow(painter, window) : nullptr;
        if (control == nullptr || control == holder) break;
        if ((control->BindingFlags & QXWS_BIND_TAB_PAGE_IN_GROUP) != 0) {
            RefusePageOfUserObject(painter);
            return nullptr;
        }
        pageWindow = window;
        page = control;
        currentParent = control->ClassId;
    }
    if (page != nullptr) {
        if (parentClass != nullptr) *parentClass = page->ClassId;
        POINT point = surfacePoint;
        MapWindowPoints(painter->SurfaceWindow, pageWindow, &point, 1);
        *x = point.x;
        *y = point.y;
        return pageWindow;
    }
    if (paintedTab) return nullptr;
    CQXWS_Object* main = LastControl(painter);
    HWND mainWindow = main != nullptr && main->Definition != nullptr ? main->Definition->Window : nullptr;
    if (mainWindow == nullptr) return nullptr;
    RECT client{};
    GetClientRect(mainWindow, &client);
    return PtInRect(&client, surfacePoint) ? painter->SurfaceWindow : nullptr;
}

BOOL QXWS_IsNonVisualClass(ContextRecord* context, TypeId classId) {
    if (context == nullptr || QXVM_IsNoneClass(classId)) return FALSE;
    ClassTableRecord* table = context->ClassTable;
    // The class itself counts: nonvisualobject, the ancestor of a custom class, is one.
    for (TypeId ancestor = classId; !QXVM_IsNoneClass(ancestor); ancestor = QXVM_GetAncestorClass(table, ancestor)) {
        UINT code = QXVM_GetClassTypeCode(table, ancestor);
        if (code == QXVM_CLASS_BASEOBJECT) return FALSE;
        if (code == QXVM_CLASS_NONVISUALOBJECT) return TRUE;
    }
    return FALSE;
}

namespace {

// The control's window, then its children's, each parent's children in control list order.
void CreateWindowTree(const QXWS_ChildrenByParent* children, CQXWS_Object* control, HWND parent) {
    if (FAILED(control->CreateControlWindow(parent)) || children == nullptr) return;
    HWND own = control->Definition != nullptr ? control->Definition->Window : nullptr;
    if (auto found = children->find(control); found != children->end())
        for (CQXWS_Object* child : found->second) CreateWindowTree(children, child, own);
}

bool HasListedChildren(CQXWS_ControlPainter* painter, const CQXWS_Object* control) {
    QXVM_LIST list = painter->ControlList;
    if (!painter->ControlTally.MayHaveChildren(list, control)) return false;
    for (QXVM_ListNode* node = list->first; node != nullptr; node = node->next)
        if (static_cast<const CQXWS_Object*>(node->item)->ParentObject == control) return true;
    return false;
}

}  // namespace

// Only a control with listed children needs the table of every control's children (a control
// placed has none).
void QXWS_CreateControlWindows(CQXWS_ControlPainter* painter, CQXWS_Object* control, HWND parent) {
    if (painter == nullptr || control == nullptr) return;
    qxvm::ControlIdRun ids;  // only windows are made here: none is destroyed or renumbered
    if (painter->ControlList == nullptr || !HasListedChildren(painter, control)) {
        CreateWindowTree(nullptr, control, parent);
        return;
    }
    CursorKeeper keeper(painter->ControlList);
    const QXWS_ChildrenByParent children = QXWS_ChildrenOfControls(painter->ControlList);
    CreateWindowTree(&children, control, parent);
}

namespace {

// Children first, in control list order, then the control itself.
void RebindTree(const QXWS_ChildrenByParent& children, CQXWS_Object* control, TypeId classId, WORD group) {
    if (auto found = children.find(control); found != children.end())
        for (CQXWS_Object* child : found->second) RebindTree(children, child, classId, group);
    if (QXVM_GroupWord(control->ClassId) == QXVM_GroupWord(classId))
        control->BindClass(control->ClassId, classId, group, QXVM_NONE_ID);
}

}  // namespace

void QXWS_RebindClassObjects(CQXWS_ControlPainter* painter, CQXWS_Object* control, TypeId classId, WORD group) {
    if (painter == nullptr || control == nullptr || painter->ControlList == nullptr) return;
    CursorKeeper keeper(painter->ControlList);
    RebindTree(QXWS_ChildrenOfControls(painter->ControlList), control, classId, group);
}
