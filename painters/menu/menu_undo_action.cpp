// Adding and deleting menu items, each recorded as a CQXWS_MenuUndoAction and announced on the
// painter's bus, and the positions of siblings in their parent's item array.
#include "painters/menu/menu_undo_action.h"

#include "framework/painter/bus_messages.h"
#include "framework/types/name_atoms.h"
#include "resources/string_ids.h"

#include <cstdio>
#include <memory>

namespace {

std::atomic<LONG> g_liveUnits{0};
std::atomic<UINT> g_hiddenNameCounter{0};

// Null when the container offers no undo manager; AddItem and DeleteItem then return before they
// change anything.
CQX_IfacePtr<IQXWS_UndoManager> UndoManagerOf(const CQXWS_MenuModel& model) {
    return QueryServiceAs<IQXWS_UndoManager>(model.Services.Get(), IID_IQXWS_UndoManager);
}

}  // namespace

// ---- The unit ----

CQXWS_MenuUndoAction::CQXWS_MenuUndoAction(CQXWS_MenuModel* model, Kind kind, CQXWS_MenuItem* item)
    : model_(model), item_(item), kind_(kind), detachedItem_(kind == kDeletion ? item : nullptr),
      savedModified_(model->Modified) {
    ++g_liveUnits;
    // A deletion unit is built after the item has left the tree, so it owns the item from the
    // start and hides its name at once; an addition unit merely points at an item the tree owns.
    if (kind == kDeletion) Hide();
}

CQXWS_MenuUndoAction::~CQXWS_MenuUndoAction() {
    if (detachedItem_) {
        if (model_ != nullptr && model_->Services && !QXVM_IsNoneClass(item_->ClassId) &&
            QXVM_GroupWord(item_->ClassId) != QXVM_NO_GROUP)
            if (auto types = QueryServiceAs<IQXWS_TypeInfoService>(model_->Services.Get(), IID_IQXWS_TypeInfoService))
                types->DiscardClass(item_->ClassId);
        detachedItem_.reset();
    }
    --g_liveUnits;
}

LONG CQXWS_MenuUndoAction::LiveCount() { return g_liveUnits; }
void CQXWS_MenuUndoAction::ResetHiddenNameCounter() { g_hiddenNameCounter = 0; }

void CQXWS_MenuUndoAction::Rename(const char* name) {
    std::snprintf(item_->Name, sizeof item_->Name, "%s", name);
    if (auto edit = QueryAs<IQXWS_TypeEdit>(item_->TypeObject.Get())) edit->Rename(QX_MakeString(name).Get());
    model_->Broadcast(QXWSN_CONTROLSCHANGED, 0);
}

// Keeps the present name in SavedName first, because Rename overwrites Name and Apply(TRUE)
// restores from SavedName.
void CQXWS_MenuUndoAction::Hide() {
    std::snprintf(item_->SavedName, sizeof item_->SavedName, "%s", item_->Name);
    char hidden[QXWS_MENU_NAME_SIZE] = {};
    // The literal is split because a hex escape takes in all hex digits after it: in one piece,
    // the d and e of deleted would join the 07.
    std::snprintf(hidden, sizeof hidden, "\x07" "deleted%08u", ++g_hiddenNameCounter);
    Rename(hidden);
}

// Undo and Redo move the item between the tree and the unit.
void CQXWS_MenuUndoAction::SwapOwner() {
    if (detachedItem_) static_cast<void>(detachedItem_.release());  // the tree's again
    else detachedItem_.reset(item_);
}

// Relies on Unlink leaving the item's own Parent and sibling links in place: insertion hangs the
// item back between the very neighbours it was taken from. That holds while units are undone and
// redone in stack order, so that the neighbours are as they were.
void CQXWS_MenuUndoAction::Apply(BOOL insert) {
    CQXWS_MenuItem* parent = item_->Parent;
    if (insert) {
        Rename(item_->SavedName);
        if (item_->NextSibling != nullptr) item_->NextSibling->PrevSibling = item_;
        if (item_->PrevSibling != nullptr) item_->PrevSibling->NextSibling = item_;
        else if (parent != nullptr) parent->FirstChild = item_;
        model_->RenumberSiblings(item_, TRUE);
        if (parent != nullptr) ++parent->ChildCount;
        model_->Broadcast(QXWSN_MENUITEMADDED, reinterpret_cast<WPARAM>(item_));
        return;
    }
    // Announced while the item is still linked and carries its real name; Hide comes last for the
    // same reason.
    model_->Broadcast(QXWSN_MENUITEMDELETED, reinterpret_cast<WPARAM>(item_));
    item_->Unlink();
    if (parent != nullptr) --parent->ChildCount;
    model_->RenumberSiblings(item_, FALSE);
    Hide();
}

HRESULT CQXWS_MenuUndoAction::Undo() {
    Apply(kind_ == kDeletion);
    // The value read when the unit was built, before the operation set Modified to 1: undoing a
    // change made at 0 gives 0 back.
    model_->Modified = savedModified_;
    SwapOwner();
    return S_OK;
}

HRESULT CQXWS_MenuUndoAction::Redo() {
    Apply(kind_ == kAddition);
    model_->Modified = 1;
    SwapOwner();
    return S_OK;
}

HRESULT CQXWS_MenuUndoAction::GetDescription(IQXVM_String** description) {
    return LoadDescription(kind_ == kAddition ? QXWS_IDS_MENU_ITEM_ADD : QXWS_IDS_MENU_ITEM_DELETE, description);
}

// ---- The model's item operations ----

CQXWS_MenuItem* CQXWS_MenuModel::AddItem(CQXWS_MenuItem* reference, CQXWS_MenuItem* parent, BOOL before, WORD typeCode) {
    auto undo = UndoManagerOf(*this);
    if (parent == nullptr || !undo) return nullptr;
    std::unique_ptr<CQXWS_MenuItem> made(new CQXWS_MenuItem(Services.Get()));
    if (made == nullptr) return nullptr;
    CQX_IfacePtr<IQXWS_UndoUnit> unit;
    if (FAILED(QXWS_MakeUndoUnit<CQXWS_MenuUndoAction>(&unit, this, CQXWS_MenuUndoAction::kAddition, made.get())))
        return nullptr;  // without a unit nothing is added
    CQXWS_MenuItem* item = made.release();  // the tree's from here
    item->Parent = parent;
    // A first child of an item without children, or one in front of the others: the reference
    // is then the parent itself (or none); an existing drop-down is never cut off.
    if (reference == nullptr || reference == parent) item->LinkAfter(nullptr);
    else if (before) item->LinkBefore(reference);
    else item->LinkAfter(reference);
    ++parent->ChildCount;
    item->InitNew(ClassTable, LibraryPath, typeCode);
    if (item->PrevSibling != nullptr && item->PrevSibling->ShiftToRight) {
        item->ShiftToRight = 1;
        item->SetBoolProperty(QXWS_Atom(QXWS_PropertyAtom::ShiftToRight), TRUE);
    }
    RenumberSiblings(item, TRUE);
    Broadcast(QXWSN_MENUITEMADDED, reinterpret_cast<WPARAM>(item));

    CQX_StringPtr description;
    {
        IQXVM_String* text = nullptr;
        if (SUCCEEDED(unit->GetDescription(&text))) description = QX_Adopt(text);
    }
    undo->BeginGroup(description.Get());
    undo->Add(unit.Get());
    SHORT shortcut = 0;
    // ChildCount was raised above, so 1 means the parent had no children until now. Its shortcut
    // is then set to 0 and its Text stored again from the label alone, inside the same undo group
    // as the new item.
    if (parent->ChildCount == 1 && SUCCEEDED(parent->GetShortProperty(QXWS_Atom(QXWS_PropertyAtom::Shortcut), &shortcut)) &&
        shortcut != 0) {
        parent->SetShortProperty(QXWS_Atom(QXWS_PropertyAtom::Shortcut), 0);
        CQX_StringPtr label;
        if (SUCCEEDED(parent->GetTextLabel(label))) parent->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::Text), label.Get());
    }
    undo->EndGroup();
    Modified = 1;
    return item;
}

// Children go first, each through its own call and unit, so undoing in reverse order restores the
// item before the children that hang on it. A null item, the root item or a missing undo manager
// changes nothing.
UINT CQXWS_MenuModel::DeleteItem(CQXWS_MenuItem* item) {
    auto undo = UndoManagerOf(*this);
    if (item == nullptr || item == RootItem.get() || !undo) return 0;
    while (item->FirstChild != nullptr) DeleteItem(item->FirstChild);
    Broadcast(QXWSN_MENUITEMDELETED, reinterpret_cast<WPARAM>(item));
    item->Unlink();
    if (item->Parent != nullptr) --item->Parent->ChildCount;
    RenumberSiblings(item, FALSE);
    std::unique_ptr<CQXWS_MenuItem> taken(item);  // out of the tree: the unit's, or gone here
    CQX_IfacePtr<IQXWS_UndoUnit> unit;
    if (SUCCEEDED(QXWS_MakeUndoUnit<CQXWS_MenuUndoAction>(&unit, this, CQXWS_MenuUndoAction::kDeletion, item))) {
        // The unit's constructor has taken the item into detachedItem_, so taken must let go here
        // or the item would be destroyed twice.
        taken.release();
        undo->Add(unit.Get());
    } else if (auto types = QueryServiceAs<IQXWS_TypeInfoService>(Services.Get(), IID_IQXWS_TypeInfoService)) {
        types->DiscardClass(item->ClassId);  // without a unit the item cannot come back: its class goes too
    }
    Modified = 1;
    return 0;
}

// Opens or closes the gap in the Position numbers. Adding in front of 2 among 1, 2, 3 gives the
// item 2 and makes the others 1, 3, 4; deleting it again finds n = 3 at the next sibling and turns
// 1, 3, 4 back into 1, 2, 3.
void CQXWS_MenuModel::RenumberSiblings(CQXWS_MenuItem* item, BOOL added) {
    CQXWS_MenuItem* parent = item->Parent;
    if (item->NextSibling != nullptr) {
        UINT n = item->NextSibling->Position;
        if (added) item->Position = n;
        for (CQXWS_MenuItem* walk = parent != nullptr ? parent->FirstChild : nullptr; walk != nullptr; walk = walk->NextSibling)
            if (walk != item && walk->Position >= n) walk->Position += added ? 1 : -1;
        return;
    }
    if (!added) return;
    // Last in the list: one more than the previous sibling, or 1 for an only child. Deleting a
    // last item moves no number, hence the return above.
    item->Position = item->PrevSibling != nullptr ? item->PrevSibling->Position + 1 : 1;
}
