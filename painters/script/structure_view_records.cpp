// Whole structures in the structure view: one re-created from its texts, and the deletion of the
// shown structure from its object with the step that brings it back.

#include "framework/painter/bus_messages.h"
#include "painters/script/structure_name_undo.h"
#include "painters/script/structure_snapshot.h"
#include "painters/script/structure_view.h"

void CQXWS_StructureView::LoadRecord(const StructureRecord& record) {
    suppressGridEvents = 1;
    ShowStructure(record.Name, record.Members, 1);
    suppressGridEvents = 0;
    ValidateMembers();
    DeclareObjectStructure(1);
}

void CQXWS_StructureView::DeleteStructure(bool recordUndo) {
    if (!ShowsStoredObjectStructure()) return;
    if (recordUndo) RecordStructureDelete();
    QXVM_ClassOp2027(context->ClassTable, structClassId);
    RefreshStructureList();
    BroadcastModified();
    NewUntitled();
}

// Every shown member goes into the step, however many there are.
void CQXWS_StructureView::RecordStructureDelete() {
    CQX_IfacePtr<IQXWS_UndoUnit> unit;
    if (SUCCEEDED(CQXWS_StructureNameUndo::CreateDeletion(serviceContainer.Get(), this,
                                                          QXWS_StructureRecordOf(context->ClassTable, structClassId, structName.c_str()),
                                                          &unit)))
        QXWS_AddStructureUndo(serviceContainer.Get(), unit.Get());
}
