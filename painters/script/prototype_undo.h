// The undo records of the prototype pane: CQXWS_PrototypeChange holds the old and the new value
// of one field or one argument row, and CQXWS_PrototypeUndoUnit hands it to the painter's undo
// manager, which calls back to write the old or the new value into the pane.
//
// Ownership: the unit owns its record; the record holds the site and the bus (a reference
// each), borrows the context, and points to the pane and its script view without holding
// them. The pane is reached only after the layout manager has confirmed that the script view is
// still there, and only while the pane still shows the declaration the record was made on (the
// record keeps the pane's declaration serial).
#pragma once

#include <memory>
#include <string>

#include "framework/controls/undo_unit.h"
#include "platform/qxdev/notify_bus.h"
#include "platform/qxvm/service_container.h"

class CQXWS_PrototypeView;
class CQXWS_ScriptView;

struct CQXWS_PrototypeChange : CQX_VmAllocated {
    explicit CQXWS_PrototypeChange(IQXWS_ServiceContainer* site);

    CQX_IfacePtr<IQXWS_ServiceContainer> site;
    CQX_IfacePtr<IQXWS_NotifyBus> bus;
    DWORD kind = 0;  // QXWS_PrototypeChangeKind
    DWORD oldAccess = 0;
    DWORD newAccess = 0;
    std::string oldReturnType;
    std::string newReturnType;
    std::string oldText;  // the name (kind 3) or the throws text (kind 12)
    std::string newText;
    DWORD oldPassBy = 0;
    DWORD newPassBy = 0;  // also the row's pass-by of kinds 9 to 11
    std::string oldArgumentType;
    std::string newArgumentType;  // also the row's type of kinds 9 to 11
    std::string oldArgumentName;
    std::string newArgumentName;  // also the row's name of kinds 9 to 11
    DWORD external = 0;           // kind 7: 1 when the box became checked
    std::string oldEventId;
    std::string newEventId;
    int row = 0;
    CQXWS_PrototypeView* view = nullptr;
    CQXWS_ScriptView* scriptView = nullptr;
    DWORD serial = 0;  // the pane's declaration serial when the record was added
};

class CQXWS_PrototypeUndoUnit : public CQXWS_UndoUnit {
public:
    explicit CQXWS_PrototypeUndoUnit(std::unique_ptr<CQXWS_PrototypeChange> owned) : change(std::move(owned)) {}
    HRESULT Init() { return change != nullptr ? S_OK : E_OUTOFMEMORY; }

    HRESULT Undo() override;
    HRESULT Redo() override;
    HRESULT GetDescription(IQXVM_String** description) override;

    // The pane the record may still write to, or null (the script view has gone, or the pane
    // shows another declaration).
    CQXWS_PrototypeView* LiveView() const;

    std::unique_ptr<CQXWS_PrototypeChange> change;
};

// "Event " or "Function " and the kind's format, as the unit and the event id group describe it.
std::string QXWS_PrototypeChangeDescription(DWORD routineMode, DWORD kind);
