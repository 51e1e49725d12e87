// Whole structures in the structure view: one re-created from its texts, and the deletion of the
// shown structure from its object with the step that brings it back.

#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/bus_messages.h"
#include "painters/structure/structure_name_undo.h"
#include "painters/structure/structure_snapshot.h"
#include "painters/structure/structure_view.h"
#include "platform/qxsys/qxsys.h"
#include "resources/string_ids.h"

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

// A structure copied in the structure list of this process comes in as a new structure, unless
// its object already has one of that name in any letter case.
void CQXWS_StructureView::PasteStructure() {
    lastAction = 0x16;
    StructureRecord record;
    const StructureBlockReading reading = QXWS_ReadClipboardStructure(clipboardOwner != nullptr ? clipboardOwner : window, &record);
    if (reading == StructureBlockReading::OtherProcess) {
        char title[64] = {};
        LoadStringA(g_qxwsProcess.workspaceInstance, QXWS_IDS_STRUCTURE_TITLE, title, sizeof title);
        QXSYS_MessageBoxFmt(context, window, title, MB_ICONEXCLAMATION, g_qxwsProcess.workspaceInstance,
                            QXWS_IDS_PASTE_OBJECTS_FROM_OTHER_PROCESS);
        return;
    }
    if (reading != StructureBlockReading::Read) return;
    ClassTableRecord* table = context->ClassTable;
    DWORD count = 0;
    GroupClassEntry* structures = QXVM_GetGroupClassesOfType(table, QXVM_GroupWord(ownerClassId), QXVM_CLASS_STRUCTURE, &count);
    bool taken = false;
    for (DWORD i = 0; i < count; ++i)
        taken = taken || (structures[i].Name != nullptr && QX_StrICmp(structures[i].Name, record.Name.c_str()) == 0);
    if (structures != nullptr) QXVM_ContextFree(table, structures);
    if (taken) return;
    NewUntitled();
    LoadRecord(record);
    BroadcastModified();
}
