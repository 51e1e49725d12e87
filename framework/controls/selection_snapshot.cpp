#include "framework/controls/selection_snapshot.h"

#include "framework/controls/control_traits.h"
#include "framework/controls/controls_painter.h"
#include "framework/controls/controls_painter_pending.h"
#include "framework/controls/selection.h"
#include "surface/surface_pending.h"
#include "surface/objects/object_root.h"
#include "surface/surface_window.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

using qxws_controls::InList;

namespace {

using Held = CQXWS_SelectionRecord::Held;

// A record with room for count objects and no holder yet (null without memory).
CQXWS_SelectionRecord* NewRecord(UINT count) {
    void* block = QXVM_New(sizeof(CQXWS_SelectionRecord) + count * sizeof(Held));
    if (block == nullptr) return nullptr;
    return new (block) CQXWS_SelectionRecord{1, 0, 0};
}

void Append(CQXWS_SelectionRecord* record, CQXWS_Object* object) {
    new (record->Objects() + record->count++) Held(object);
}

// True when the list holds the record's objects, in its order or in the reverse one.
bool ListHolds(QXVM_LIST list, const CQXWS_SelectionRecord* record, bool reversed) {
    UINT count = record != nullptr ? record->count : 0;
    if ((list != nullptr ? list->count : 0) != count) return false;
    if (count == 0) return true;
    const Held* objects = const_cast<CQXWS_SelectionRecord*>(record)->Objects();
    const ptrdiff_t step = reversed ? -1 : 1;
    const Held* next = reversed ? objects + count - 1 : objects;
    for (QXVM_ListNode* node = list->first; node != nullptr; node = node->next, next += step)
        if (node->item != next->Get()) return false;
    return true;
}

}  // namespace

CQXWS_SelectionRecord::~CQXWS_SelectionRecord() { std::destroy_n(Objects(), count); }

CQXWS_SelectionSnapshot::CQXWS_SelectionSnapshot(IQXWS_ServiceContainer* container) {
    void* found = nullptr;
    if (container != nullptr && SUCCEEDED(container->QueryService(IID_IQXWS_ControlPainter, &found))) {
        painterService_.Attach(static_cast<IUnknown*>(found));
        painter_ = CQXWS_ControlPainter::FromService(painterService_.Get());
    }
}

// The record goes while the painter is still held: its last holder clears the painter's note.
CQXWS_SelectionSnapshot::~CQXWS_SelectionSnapshot() { Drop(std::exchange(record_, nullptr)); }

void CQXWS_SelectionSnapshot::Drop(CQXWS_SelectionRecord* record) {
    if (record == nullptr || --record->holders != 0) return;
    if (painter_ != nullptr && painter_->LatestSelectionRecord == record) painter_->LatestSelectionRecord = nullptr;
    record->~CQXWS_SelectionRecord();
    QXVM_Delete(record);
}

bool CQXWS_SelectionSnapshot::TakeSelection() {
    Drop(std::exchange(record_, nullptr));
    QXVM_LIST selection = painter_ != nullptr ? painter_->SelectionList : nullptr;
    if (selection == nullptr || selection->count == 0) return true;
    // Every unit of one step finds the selection's version unchanged; a selection changed and
    // changed back is compared.
    const std::uint64_t version = QXVM_ListVersion(selection);
    CQXWS_SelectionRecord* latest = painter_->LatestSelectionRecord;
    if (latest != nullptr && (latest->listVersion == version || ListHolds(selection, latest, false))) {
        latest->listVersion = version;
        ++latest->holders;
        record_ = latest;
        return true;
    }
    record_ = NewRecord(selection->count);
    if (record_ == nullptr) return false;
    for (QXVM_ListNode* node = selection->first; node != nullptr; node = node->next)
        Append(record_, static_cast<CQXWS_Object*>(node->item));
    record_->listVersion = version;
    painter_->LatestSelectionRecord = record_;
    return true;
}

bool CQXWS_SelectionSnapshot::IsCurrent() const {
    return ListHolds(painter_ != nullptr ? painter_->SelectionList : nullptr, record_, false);
}

bool CQXWS_SelectionSnapshot::IsCurrentReversed() const {
    QXVM_LIST selection = painter_ != nullptr ? painter_->SelectionList : nullptr;
    return selection != nullptr && ListHolds(selection, record_, true);
}

// A record other snapshots share is left to them: this one keeps a copy without the object.
void CQXWS_SelectionSnapshot::Forget(CQXWS_Object* object) {
    if (record_ == nullptr) return;
    Held* objects = record_->Objects();
    Held* const end = objects + record_->count;
    auto isObject = [object](const Held& held) { return held.Get() == object; };
    if (std::none_of(objects, end, isObject)) return;
    if (record_->holders > 1) {
        CQXWS_SelectionRecord* kept = NewRecord(record_->count - 1);
        if (kept == nullptr) return;
        for (UINT i = 0; i < record_->count; ++i)
            if (objects[i].Get() != object) Append(kept, objects[i].Get());
        Drop(std::exchange(record_, kept));
        return;
    }
    record_->listVersion = 0;
    Held* const keptEnd = std::remove_if(objects, end, isObject);
    std::destroy(keptEnd, end);
    record_->count = static_cast<UINT>(keptEnd - objects);
}

// The recorded objects are selected again from the last to the first, so that the first
// becomes the current object; only its selection updates the status line. Each selected
// object joins the end of the selection, so a restored selection lists the record backwards:
// when the selection already is that (every unit of a step made on one selection after the
// first unit's restore), restoring would bring back what is there, and only the record swaps.
void CQXWS_SelectionSnapshot::Swap() {
    if (painter_ == nullptr || IsCurrent()) return;
    if (IsCurrentReversed()) {
        TakeSelection();
        return;
    }
    CQXWS_SelectionRecord* taken = std::exchange(record_, nullptr);
    UINT takenCount = taken != nullptr ? taken->count : 0;
    TakeSelection();
    QXWS_UtilDeselectAll(painter_, takenCount == 0);
    for (UINT i = takenCount; i-- > 0;) {
        CQXWS_Object* object = taken->Objects()[i].Get();
        if (!InList(painter_->ControlList, object)) continue;
        QXWS_UtilSelectObject(painter_, object, {.select = true, .updateStatus = i == 0});
        QXWS_InvalidateObject(painter_, object, {.erase = true, .handlesOnly = true, .hideSelection = true});
    }
    Drop(taken);
}
