#include "framework/controls/property_change_undo_unit.h"

#include "framework/controls/selection_snapshot.h"
#include "framework/controls/undo_unit.h"
#include "framework/types/undo_suspension.h"
#include "resources/string_ids.h"

// CQXWS_PropertyChangeUndoUnit: a change of one property's value. Undo writes the old value
// back and Redo the new one, each while the painter's undo manager records nothing (the
// manager's suspension is put back as it was, so a suspension the caller holds stays); both
// first swap the selection back to the one of the change. A later change of the same property
// merges into the unit: its new value replaces this one's and the old value stays, so a run of
// changes is undone in one step. A write the target refuses is answered as the step's failure.
//
// Ownership: one reference on the container, the target and each value, and the snapshot's.
class CQXWS_PropertyChangeUndoUnit final : public CQX_ComExtension<CQXWS_UndoUnit, IQXWS_UndoUnitMerge> {
public:
    CQXWS_PropertyChangeUndoUnit(IQXWS_ServiceContainer* container, IQXWS_PropertyValue* target,
                                 IQXVM_String* oldValue, IQXVM_String* newValue)
        : container_(container), target_(target), oldValue_(oldValue), newValue_(newValue), selection_(container) {}

    HRESULT Init() { return selection_.Capture() ? S_OK : E_OUTOFMEMORY; }

    HRESULT Undo() override { return Write(oldValue_.Get()); }
    HRESULT Redo() override { return Write(newValue_.Get()); }
    HRESULT GetDescription(IQXVM_String** description) override {
        return LoadDescription(QXWS_IDS_PROPERTY_CHANGE, description);
    }

    HRESULT CanMerge(IQXWS_UndoUnitMerge* other, BOOL* canMerge) override {
        CQXWS_PropertyChangeUndoUnit* same = SameKind(other);
        if (same == nullptr || canMerge == nullptr) return E_FAIL;
        *canMerge = same->target_.Get() == target_.Get();
        return S_OK;
    }
    HRESULT Merge(IQXWS_UndoUnitMerge* other) override {
        BOOL canMerge = FALSE;
        if (FAILED(CanMerge(other, &canMerge)) || !canMerge) return E_FAIL;
        newValue_ = SameKind(other)->newValue_;
        return S_OK;
    }
    HRESULT GetMergeKind(GUID* kind) override {
        if (kind == nullptr) return E_POINTER;
        *kind = CLSID_QXWS_PropertyChangeUndoUnit;
        return S_OK;
    }

private:
    ~CQXWS_PropertyChangeUndoUnit() override = default;

    static CQXWS_PropertyChangeUndoUnit* SameKind(IQXWS_UndoUnitMerge* other) {
        return QXWS_MergePartner<CQXWS_PropertyChangeUndoUnit>(other, CLSID_QXWS_PropertyChangeUndoUnit);
    }

    HRESULT Write(IQXVM_String* value) {
        selection_.RestoreForUndo();
        CQXWS_UndoSuspension suspension(container_.Get());
        return target_->SetValue(value);
    }

    CQX_IfacePtr<IQXWS_ServiceContainer> container_;
    CQX_IfacePtr<IQXWS_PropertyValue> target_;
    CQX_IfacePtr<IQXVM_String> oldValue_;
    CQX_IfacePtr<IQXVM_String> newValue_;
    CQXWS_SelectionSnapshot selection_;
};

HRESULT QXWS_CreatePropertyChangeUndo(IQXWS_ServiceContainer* container, IQXWS_PropertyValue* target,
                                      IQXVM_String* oldValue, IQXVM_String* newValue, IQXWS_UndoUnit** out) {
    return QXWS_MakeUndoUnitFor<CQXWS_PropertyChangeUndoUnit>(target, out, container, target, oldValue, newValue);
}
