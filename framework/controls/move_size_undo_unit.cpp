#include "framework/controls/move_size_undo_unit.h"

#include "framework/controls/undo_unit.h"
#include "surface/objects/object_root.h"

// CQXWS_MoveSizeUndoUnit: one bracket of a move or resize of a visual object. A move records a
// unit with begin 1 when it starts and one with begin 0 when it ends; undoing the end bracket
// begins the move back and undoing the begin bracket ends it (Redo the other way round), so the
// object's own BeginMoveSize and EndMoveSize carry the geometry. Units of the same object and
// bracket merge (the later one is absorbed). It has no description of its own.
//
// Ownership: one reference on the object.
class CQXWS_MoveSizeUndoUnit final : public CQX_ComExtension<CQXWS_UndoUnit, IQXWS_UndoUnitMerge> {
public:
    CQXWS_MoveSizeUndoUnit(CQXWS_Object* object, BOOL begin) : object_(object), begin_(begin) {}

    HRESULT Init() { return S_OK; }

    HRESULT Undo() override { return begin_ ? object_->EndMoveSize() : object_->BeginMoveSize(); }
    HRESULT Redo() override { return begin_ ? object_->BeginMoveSize() : object_->EndMoveSize(); }
    HRESULT GetDescription(IQXVM_String** description) override {
        if (description != nullptr) *description = nullptr;
        return E_FAIL;
    }

    HRESULT CanMerge(IQXWS_UndoUnitMerge* other, BOOL* canMerge) override {
        CQXWS_MoveSizeUndoUnit* same = SameKind(other);
        if (same == nullptr || canMerge == nullptr) return E_FAIL;
        *canMerge = same->object_.Get() == object_.Get() && (same->begin_ != 0) == (begin_ != 0);
        return S_OK;
    }
    HRESULT Merge(IQXWS_UndoUnitMerge* other) override {
        BOOL canMerge = FALSE;
        return SUCCEEDED(CanMerge(other, &canMerge)) && canMerge ? S_OK : E_FAIL;
    }
    HRESULT GetMergeKind(GUID* kind) override {
        if (kind == nullptr) return E_POINTER;
        *kind = CLSID_QXWS_MoveSizeUndoUnit;
        return S_OK;
    }

private:
    ~CQXWS_MoveSizeUndoUnit() override = default;

    static CQXWS_MoveSizeUndoUnit* SameKind(IQXWS_UndoUnitMerge* other) {
        return QXWS_MergePartner<CQXWS_MoveSizeUndoUnit>(other, CLSID_QXWS_MoveSizeUndoUnit);
    }

    CQX_IfacePtr<CQXWS_Object> object_;
    BOOL begin_;
};

HRESULT QXWS_CreateMoveSizeUndo(CQXWS_Object* object, BOOL begin, IQXWS_UndoUnit** out) {
    return QXWS_MakeUndoUnitFor<CQXWS_MoveSizeUndoUnit>(object, out, object, begin);
}
