// CQXWS_UndoUnit: the common base of the module's undo units. It answers IUnknown and
// IQXWS_UndoUnit (anything else E_NOINTERFACE) and keeps the count, 1 after construction; the
// concrete units add Undo, Redo and GetDescription. Units are made by factories that answer
// S_OK with the creator's one reference, or E_OUTOFMEMORY with a null unit; the caller keeps
// that reference in a holder and hands the unit to the undo manager, which keeps its own.
#pragma once

#include "platform/ole/iface_ptr.h"
#include "platform/qxdev/undo_manager.h"

class CQXWS_UndoUnit : public CQX_ComObject<IQXWS_UndoUnit> {
protected:
    CQXWS_UndoUnit() = default;
    ~CQXWS_UndoUnit() override = default;

    // The module's string of the id as a new string object (E_FAIL when it has none).
    static HRESULT LoadDescription(UINT stringId, IQXVM_String** description);
};

// The factory pattern: allocates and constructs the unit, then lets it take what it needs
// beyond its own block (Init); a unit whose Init fails is released and its failure answered.
// S_OK, or E_OUTOFMEMORY (or Init's failure) with the out unit null.
template <typename Unit, typename... Arguments>
HRESULT QXWS_MakeUndoUnit(IQXWS_UndoUnit** out, Arguments&&... arguments) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    auto unit = CQX_IfacePtr<Unit>::Adopt(new Unit(static_cast<Arguments&&>(arguments)...));
    if (!unit) return E_OUTOFMEMORY;
    HRESULT result = unit->Init();
    if (FAILED(result)) return result;
    *out = unit.Detach();
    return S_OK;
}

// The same, the unit in a holder (empty when it was not made).
template <typename Unit, typename... Arguments>
HRESULT QXWS_MakeUndoUnit(CQX_IfacePtr<IQXWS_UndoUnit>* out, Arguments&&... arguments) {
    if (out == nullptr) return E_POINTER;
    return QXWS_MakeUndoUnit<Unit>(out->Receive(), static_cast<Arguments&&>(arguments)...);
}

// The factory pattern for a unit of a target: E_INVALIDARG with the out unit null without one.
template <typename Unit, typename... Arguments>
HRESULT QXWS_MakeUndoUnitFor(const void* target, IQXWS_UndoUnit** out, Arguments&&... arguments) {
    if (out != nullptr && target == nullptr) {
        *out = nullptr;
        return E_INVALIDARG;
    }
    return QXWS_MakeUndoUnit<Unit>(out, static_cast<Arguments&&>(arguments)...);
}

// The unit behind another merge interface when it is of the kind (a unit of that kind is always
// a Unit), else null.
template <typename Unit>
Unit* QXWS_MergePartner(IQXWS_UndoUnitMerge* other, REFGUID kind) {
    GUID otherKind{};
    if (other == nullptr || FAILED(other->GetMergeKind(&otherKind)) || !IsEqualGUID(otherKind, kind)) return nullptr;
    return static_cast<Unit*>(other);
}
