// CQXWS_UndoSuspension: keeps a painter's undo manager from recording units for as long as it
// lives, for code that stores values which are no user edit (values loaded from the run-time).
// It remembers the manager's suspension state and gives it back on destruction, so a
// suspension the caller already holds stays in force. It holds one reference on the manager
// (none when the container has no undo manager, and then does nothing).
#pragma once

#include "platform/ole/iface_ptr.h"
#include "platform/qxdev/undo_manager.h"
#include "platform/qxvm/qxvm.h"

class CQXWS_UndoSuspension {
public:
    explicit CQXWS_UndoSuspension(IQXWS_ServiceContainer* container) {
        if (container == nullptr ||
            FAILED(container->QueryService(IID_IQXWS_UndoManager, reinterpret_cast<void**>(undo_.Receive()))) || !undo_)
            return;
        undo_->IsSuspended(&wasSuspended_);
        undo_->SetSuspended(TRUE);
    }
    ~CQXWS_UndoSuspension() {
        if (undo_) undo_->SetSuspended(wasSuspended_);
    }
    CQXWS_UndoSuspension(const CQXWS_UndoSuspension&) = delete;
    CQXWS_UndoSuspension& operator=(const CQXWS_UndoSuspension&) = delete;

private:
    CQX_IfacePtr<IQXWS_UndoManager> undo_;
    BOOL wasSuspended_ = FALSE;
};
