// CQXWS_SelectionSnapshot: the record an undo unit keeps of the objects that were selected when
// its step was made, so that undoing or redoing the step brings that selection back. Restoring
// swaps: the record takes the current selection, so the opposite operation swaps back.
//
// Ownership: embedded by value in its unit. It holds one reference on the controls painter and
// a share of a CQXWS_SelectionRecord, which holds one reference on each recorded object, so a
// recorded object that was destroyed meanwhile is never touched; a restore skips the objects
// that have left the painter's control list. Snapshots taken while the selection stays the same
// (every unit of one step) share one record; a snapshot that changes its record while others
// share it takes a copy of its own first.
#pragma once

#include <cstdint>

#include "platform/ole/iface_ptr.h"
#include "platform/qxvm/qxvm.h"

class CQXWS_ControlPainter;
class CQXWS_Object;

// The recorded objects in selection order (the array of holders follows the header in one
// QXVM_New'd block), the count of snapshots sharing them, and the version of the selection list
// they are (QXVM_ListVersion; 0 once they may differ from it). Its end lets the objects go.
struct CQXWS_SelectionRecord {
    using Held = CQX_IfacePtr<CQXWS_Object>;

    UINT holders;
    UINT count;
    std::uint64_t listVersion;
    Held* Objects() { return reinterpret_cast<Held*>(this + 1); }
    ~CQXWS_SelectionRecord();
};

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
    UINT Count() const { return record_ != nullptr ? record_->count : 0; }
    CQXWS_Object* At(UINT index) const { return record_->Objects()[index].Get(); }

private:
    void Swap();
    // True when the painter's selection holds the recorded objects in the reverse order.
    bool IsCurrentReversed() const;
    // Gives up this snapshot's share of the record (the last share frees it).
    void Drop(CQXWS_SelectionRecord* record);

    CQX_IfacePtr<IUnknown> painterService_;
    CQXWS_ControlPainter* painter_ = nullptr;  // the object behind painterService_
    CQXWS_SelectionRecord* record_ = nullptr;  // null for an empty selection
};
