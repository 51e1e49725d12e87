// CQXWS_EventUndoUnit ("Event Delete" / "Event Create") and CQXWS_FunctionUndoUnit ("Function
// Delete" / "Function Create"): the undo units of a routine that the event or function list
// deleted or created. Undo and Redo first ask the layout manager whether it still holds the list
// (E_FAIL, nothing changed, when it does not), then hand the record to the list's UndoAction or
// RedoAction.
//
// Ownership: the undo manager holds the unit; the unit owns its record, which holds the service
// container and points to the list without a reference.
#pragma once

#include <memory>

#include "framework/controls/undo_unit.h"
#include "painters/window/routine_list_recorder.h"

class CQXWS_RoutineUndoUnit : public CQXWS_UndoUnit {
public:
    HRESULT Init() { return S_OK; }
    HRESULT Undo() override;
    HRESULT Redo() override;
    HRESULT GetDescription(IQXVM_String** description) override;

protected:
    CQXWS_RoutineUndoUnit(std::unique_ptr<RoutineUndoRecord> record, UINT deleteId, UINT createId);

private:
    bool ViewExists() const;

    std::unique_ptr<RoutineUndoRecord> record_;
    UINT deleteId_;
    UINT createId_;
};

class CQXWS_EventUndoUnit final : public CQXWS_RoutineUndoUnit {
public:
    explicit CQXWS_EventUndoUnit(std::unique_ptr<RoutineUndoRecord> record);
};

class CQXWS_FunctionUndoUnit final : public CQXWS_RoutineUndoUnit {
public:
    explicit CQXWS_FunctionUndoUnit(std::unique_ptr<RoutineUndoRecord> record);
};

// An event unit (events) or a function unit around the record: S_OK, or E_OUTOFMEMORY with an
// empty holder.
HRESULT QXWS_MakeRoutineUndoUnit(bool events, std::unique_ptr<RoutineUndoRecord> record, CQX_IfacePtr<IQXWS_UndoUnit>* unit);
