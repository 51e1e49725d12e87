// CQXWS_SelectionSnapshot: the record an undo unit keeps of the objects that were selected when
// its step was made, so that undoing or redoing the step brings that selection back. Restoring
// swaps: the record takes the current selection, so the opposite operation swaps back.
//
// Ownership: embedded by value in its unit. It holds one reference on the controls painter and
// one on each recorded object, so a recorded object that was destroyed meanwhile is never
// touched; a restore skips the objects that have left the painter's control list.
#pragma once

#include "platform/ole/iface_ptr.h"
#include "platform/qxvm/qxvm.h"

class CQXWS_ControlPainter;
class CQXWS_Object;

class CQXWS_SelectionSnapshot {
public:
    // Takes the controls painter registered in the container (none: every operation is empty).
    explicit CQXWS_SelectionSnapshot(IQXWS_ServiceContainer* container);
    ~CQXWS_SelectionSnapshot();
    CQXWS_SelectionSnapshot(const CQXWS_SelectionSnapshot&) = delete;
    CQXWS_SelectionSnapshot& operator=(const CQXWS_SelectionSnapshot&) = delete;

    // Records the current selection; false when its array could not be allocated (the record
    // is then empty).
    bool Capture() { return TakeSelection(); }
    bool TakeSelection();
    // True when the painter's selection holds the recorded objects in the recorded order.
    bool IsCurrent() const;
    // Swaps the recorded selection with the current one (nothing when they are equal).
    void RestoreForUndo() { Swap(); }
    void RestoreForRedo() { Swap(); }
    // Takes an object out of the record (it is no longer selected).
    void Forget(CQXWS_Object* object);

    CQXWS_ControlPainter* Painter() const { return painter_; }
    UINT Count() const { return count_; }
    CQXWS_Object* At(UINT index) const { return objects_[index]; }

private:
    void Swap();
    // True when the painter's selection holds the recorded objects in the reverse order.
    bool IsCurrentReversed() const;
    static void FreeArray(CQXWS_Object** objects, UINT count);

    CQX_IfacePtr<IUnknown> painterService_;
    CQXWS_ControlPainter* painter_ = nullptr;  // the object behind painterService_
    CQXWS_Object** objects_ = nullptr;         // QXVM_New'd, one reference per entry
    UINT count_ = 0;
};
