// The structure list's snapshots, with what they feed (the clipboard block, the undo unit and
// the record a structure view re-creates a structure from), and the list's undo unit.

#include "painters/structure/structure_list_undo.h"

#include "framework/module/com_helpers.h"
#include "framework/painter/bus_messages.h"
#include "resources/string_ids.h"

// Carries one structure, as a StructureRecord, between the class table, the clipboard, the undo
// manager and a structure view. TakeSnapshot reads the record from the class table, so it has to
// run while the class is still there; SendSnapshot goes the other way and broadcasts a record for
// a structure view to load. The undo unit drives the same list methods in both directions, chosen
// by its kind, once ViewExists has confirmed the list.
void CQXWS_StructureListView::TakeSnapshot(TypeId classId, const std::string& name, bool addUndo, bool toClipboard,
                                           QXWS_SnapshotKind kind) {
    StructureRecord snapshot = QXWS_StructureRecordOf(context->ClassTable, classId, name.c_str());
    if (toClipboard && OpenClipboard(ownerWindow != nullptr ? ownerWindow : window)) {
        EmptyClipboard();
        if (HGLOBAL block = QXWS_MakeStructureListBlock(snapshot)) SetClipboardData(QXWS_StructureListClipFormat, block);
        CloseClipboard();
    }
    if (addUndo) RecordUndo(std::move(snapshot), kind);
}

// Without an undo manager, or when the unit cannot be made, the snapshot is dropped and the caller
// is not told.
void CQXWS_StructureListView::RecordUndo(StructureRecord snapshot, QXWS_SnapshotKind kind) {
    auto undo = QueryServiceAs<IQXWS_UndoManager>(serviceContainer.Get(), IID_IQXWS_UndoManager);
    CQX_IfacePtr<IQXWS_UndoUnit> unit;
    if (undo && SUCCEEDED(QXWS_MakeUndoUnit<CQXWS_StructureListUndo>(&unit, serviceContainer.Get(), this, std::move(snapshot), kind)))
        undo->Add(unit.Get());
}

void CQXWS_StructureListView::SendSnapshot(const StructureRecord& snapshot) {
    if (bus) bus->Broadcast(Sink(), QXWSN_LOADSTRUCTURE, reinterpret_cast<WPARAM>(&snapshot), 0);
}

CQXWS_StructureListUndo::CQXWS_StructureListUndo(IQXWS_ServiceContainer* container, CQXWS_StructureListView* view,
                                                 StructureRecord snapshot, QXWS_SnapshotKind kind)
    : container_(container), view_(view), snapshot_(std::move(snapshot)), kind_(kind) {}

// Only the pointer's value is handed over, since the list may be gone. A missing layout manager or
// a failed query counts as gone too.
bool CQXWS_StructureListUndo::ViewExists() const {
    auto layout = QueryServiceAs<IQXWS_LayoutManager>(container_.Get(), IID_IQXWS_LayoutManager);
    BOOL holds = FALSE;
    return layout && SUCCEEDED(layout->HoldsView(static_cast<IQXWS_View*>(view_), &holds)) && holds;
}

// The view is asked for first, because the snapshot is meant for it.
void CQXWS_StructureListUndo::Create() {
    view_->NewStructure();
    view_->SendSnapshot(snapshot_);
}

// When the list has no item of that name nothing is deleted, and Undo or Redo still returns S_OK.
void CQXWS_StructureListUndo::Delete() {
    if (view_->SelectByName(snapshot_.Name)) view_->DeleteSelected(false, false);
}

HRESULT CQXWS_StructureListUndo::Undo() {
    if (!ViewExists()) return E_FAIL;
    if (kind_ == QXWS_SNAPSHOT_DELETE) Create();
    else Delete();
    return S_OK;
}

HRESULT CQXWS_StructureListUndo::Redo() {
    if (!ViewExists()) return E_FAIL;
    if (kind_ == QXWS_SNAPSHOT_DELETE) Delete();
    else Create();
    return S_OK;
}

HRESULT CQXWS_StructureListUndo::GetDescription(IQXVM_String** description) {
    return LoadDescription(kind_ == QXWS_SNAPSHOT_DELETE ? QXWS_IDS_STRUCTURE_DELETE : QXWS_IDS_STRUCTURE_CREATE, description);
}
