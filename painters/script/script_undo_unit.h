// The script view's undo records. CQXWS_ScriptEditContext is one change of a script: the one a
// view is collecting while the person types (its pending change), or the committed copy an undo
// unit keeps. CQXWS_ScriptUndoUnit hands a committed copy to the painter's undo manager, which
// calls back to take the change out of the editor or put it in again.
//
// Ownership: the unit owns its context (its last Release frees it); a context holds the
// service container and the bus (a reference each) and points to its script view without
// holding it: the view is reached only after the layout manager has said it is still there.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/controls/undo_unit.h"
#include "framework/painter/navigation_records.h"
#include "platform/qxdev/notify_bus.h"
#include "platform/qxvm/qxvm.h"
#include "platform/qxvm/service_container.h"
#include "platform/qxvm/vm_allocated.h"

class CQXWS_ScriptView;

enum QXWS_ScriptChangeKind : DWORD {
    QXWS_CHANGE_TYPING = 1,          // the characters typed, in order
    QXWS_CHANGE_BACKSPACING = 2,     // the caret line before and after
    QXWS_CHANGE_DELETION = 3,        // the whole script before and after
    QXWS_CHANGE_LINE_EDIT = 4,       // one line rewritten: the line before and after
    QXWS_CHANGE_WHOLE_TEXT = 5,      // the whole script before and after
    QXWS_CHANGE_ROUTINE_DELETION = 6,
};

class CQXWS_ScriptEditContext : public CQX_VmAllocated {
public:
    explicit CQXWS_ScriptEditContext(IQXWS_ServiceContainer* container);

    CQX_IfacePtr<IQXWS_ServiceContainer> services;
    CQX_IfacePtr<IQXWS_NotifyBus> bus;
    LONG line = -1;    // from 0
    LONG column = -1;  // from 1
    LONG length = -1;
    std::optional<std::string> after;
    std::optional<std::string> before;
    DWORD kind = 0;  // QXWS_ScriptChangeKind
    BOOL joined = FALSE;  // the change removed a line break
    // The script the change belongs to: its class and routine.
    TypeId classId = QXVM_NONE_ID;
    WORD routine = QXWS_NO_ROUTINE;
    CQXWS_ScriptView* view = nullptr;

    // A deleted routine (kind 6): its name, declaration and stored text, enough to declare it
    // again when the class declared it.
    struct Argument {
        std::string name;
        std::string typeName;
        DWORD passKind = 0;
        DWORD suffixFlag = 0;
    };
    std::string name;
    std::string returnType;
    std::string eventIdText;
    std::vector<Argument> arguments;
    BOOL declaredHere = FALSE;  // the class declared the routine: it goes with the deletion
    std::string storedText;     // the event's stored script, or the function's whole text
    std::string body;           // what the editor showed
    DWORD routineKind = 0;      // 0 an event, 2 a function
};

class CQXWS_ScriptUndoUnit : public CQXWS_UndoUnit {
public:
    explicit CQXWS_ScriptUndoUnit(std::unique_ptr<CQXWS_ScriptEditContext> owned) : context(std::move(owned)) {}
    HRESULT Init() { return context != nullptr ? S_OK : E_OUTOFMEMORY; }

    // E_FAIL when the view is gone (the painter then says the view no longer exists).
    HRESULT Undo() override;
    HRESULT Redo() override;
    // "Script Change"; for a deletion "Event Delete" or "Function Delete".
    HRESULT GetDescription(IQXVM_String** description) override;

    std::unique_ptr<CQXWS_ScriptEditContext> context;

private:
    CQXWS_ScriptView* LiveView() const;
};
