// CQXWS_StructureListUndo: the structure list's undo unit of a structure deleted ("Structure
// Delete") or pasted ("Structure Create"). It keeps the structure as texts; Undo and Redo first
// ask the layout manager whether it still holds the list (E_FAIL when it does not), then create
// the structure again through a structure view or delete it from the list, recording nothing.
//
// Ownership: the undo manager holds the unit; the unit owns its snapshot and holds the
// painter's service container, and the list only as the identity the layout manager is asked
// about.
#pragma once

#include "framework/controls/undo_unit.h"
#include "painters/structure/structure_list_view.h"

class CQXWS_StructureListUndo : public CQXWS_UndoUnit {
public:
    CQXWS_StructureListUndo(IQXWS_ServiceContainer* container, CQXWS_StructureListView* view, StructureRecord snapshot,
                            QXWS_SnapshotKind kind);
    HRESULT Init() { return S_OK; }
    HRESULT Undo() override;
    HRESULT Redo() override;
    HRESULT GetDescription(IQXVM_String** description) override;

private:
    bool ViewExists() const;
    void Create();
    void Delete();

    CQX_IfacePtr<IQXWS_ServiceContainer> container_;
    CQXWS_StructureListView* view_;  // used only after ViewExists
    StructureRecord snapshot_;
    QXWS_SnapshotKind kind_;
};
