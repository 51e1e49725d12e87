// CQXWS_StructureNameUndo: the undo unit of a structure's rename in the structure view's name
// field ("Structure Name Change"), or of a structure's deletion ("Structure Delete"). Undo and
// Redo first ask the layout manager whether it still holds the view (E_FAIL when it does not),
// then hand the record back to the view.
//
// Ownership: the undo manager holds the unit; the unit owns its record, which holds the
// painter's service container.
#pragma once

#include <string>

#include "painters/structure/structure_row_undo.h"
#include "painters/structure/structure_snapshot.h"

// What a structure edit undoes: kind 1 a rename from the old to the new name, kind 2 a deletion.
struct StructureEditRecord {
    CQX_IfacePtr<IQXWS_ServiceContainer> Container;
    DWORD Kind = 1;
    std::string OldName;
    std::string NewName;
    CQXWS_StructureView* View = nullptr;
    StructureRecord Deleted;  // kind 2: the structure as it was shown
};

class CQXWS_StructureNameUndo : public CQXWS_StructureEditUndo {
public:
    // S_OK, or E_OUTOFMEMORY with a null unit.
    static HRESULT Create(IQXWS_ServiceContainer* container, CQXWS_StructureView* view, const std::string& oldName,
                          const std::string& newName, CQX_IfacePtr<IQXWS_UndoUnit>* unit);
    // The deletion of the shown structure ("Structure Delete"): Undo declares it again, Redo deletes it.
    static HRESULT CreateDeletion(IQXWS_ServiceContainer* container, CQXWS_StructureView* view, StructureRecord deleted,
                                  CQX_IfacePtr<IQXWS_UndoUnit>* unit);
    CQXWS_StructureNameUndo(IQXWS_ServiceContainer* container, CQXWS_StructureView* view, const std::string& oldName,
                            const std::string& newName);
    CQXWS_StructureNameUndo(IQXWS_ServiceContainer* container, CQXWS_StructureView* view, StructureRecord deleted);
    HRESULT Init() { return S_OK; }
    HRESULT Undo() override;
    HRESULT Redo() override;

private:
    StructureEditRecord record_;
};
