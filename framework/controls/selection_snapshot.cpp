#include "framework/controls/selection_snapshot.h"

#include "framework/controls/controls_painter.h"
#include "framework/controls/controls_painter_pending.h"
#include "framework/controls/selection.h"
#include "surface/surface_pending.h"
#include "surface/objects/object_root.h"
#include "surface/surface_window.h"

#include <utility>

namespace {

bool InList(QXVM_LIST list, const void* item) {
    if (list == nullptr) return false;
    for (QXVM_ListNode* node = list->first; node != nullptr; node = node->next)
        if (node->item == item) return true;
    return false;
}

}  // namespace

CQXWS_SelectionSnapshot::CQXWS_SelectionSnapshot(IQXWS_ServiceContainer* container) {
    void* found = nullptr;
    if (container != nullptr && SUCCEEDED(container->QueryService(IID_IQXWS_ControlPainter, &found))) {
        painterService_.Attach(static_cast<IUnknown*>(found));
        painter_ = CQXWS_ControlPainter::FromService(painterService_.Get());
    }
}

CQXWS_SelectionSnapshot::~CQXWS_SelectionSnapshot() { FreeArray(objects_, count_); }

void CQXWS_SelectionSnapshot::FreeArray(CQXWS_Object** objects, UINT count) {
    for (UINT i = 0; i < count; ++i) objects[i]->Release();
    QXVM_Delete(objects);
}

bool CQXWS_SelectionSnapshot::TakeSelection() {
    FreeArray(objects_, count_);
    objects_ = nullptr;
    count_ = 0;
    QXVM_LIST selection = painter_ != nullptr ? painter_->SelectionList : nullptr;
    if (selection == nullptr || selection->count == 0) return true;
    objects_ = static_cast<CQXWS_Object**>(QXVM_New(selection->count * sizeof(CQXWS_Object*)));
    if (objects_ == nullptr) return false;
    for (QXVM_ListNode* node = selection->first; node != nullptr; node = node->next) {
        objects_[count_] = static_cast<CQXWS_Object*>(node->item);
        objects_[count_++]->AddRef();
    }
    return true;
}

bool CQXWS_SelectionSnapshot::IsCurrent() const {
    QXVM_LIST selection = painter_ != nullptr ? painter_->SelectionList : nullptr;
    UINT selected = selection != nullptr ? selection->count : 0;
    if (selected != count_) return false;
    UINT index = 0;
    for (QXVM_ListNode* node = selected != 0 ? selection->first : nullptr; node != nullptr; node = node->next)
        if (node->item != objects_[index++]) return false;
    return true;
}

void CQXWS_SelectionSnapshot::Forget(CQXWS_Object* object) {
    UINT kept = 0;
    for (UINT i = 0; i < count_; ++i) {
        if (objects_[i] == object) objects_[i]->Release();
        else objects_[kept++] = objects_[i];
    }
    count_ = kept;
}

bool CQXWS_SelectionSnapshot::IsCurrentReversed() const {
    QXVM_LIST selection = painter_ != nullptr ? painter_->SelectionList : nullptr;
    if (selection == nullptr || selection->count != count_) return false;
    UINT index = count_;
    for (QXVM_ListNode* node = selection->first; node != nullptr; node = node->next)
        if (node->item != objects_[--index]) return false;
    return true;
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
    CQXWS_Object** taken = std::exchange(objects_, nullptr);
    UINT takenCount = std::exchange(count_, 0);
    TakeSelection();
    QXWS_UtilDeselectAll(painter_, takenCount == 0);
    for (UINT i = takenCount; i-- > 0;) {
        CQXWS_Object* object = taken[i];
        if (!InList(painter_->ControlList, object)) continue;
        QXWS_UtilSelectObject(painter_, object, TRUE, FALSE, i == 0);
        QXWS_InvalidateObject(painter_, object, TRUE, TRUE, TRUE, FALSE);
    }
    FreeArray(taken, takenCount);
}
