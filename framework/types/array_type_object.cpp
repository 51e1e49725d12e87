/*
 * Builds the type object of an array shape and answers queries about it. Create checks its input,
 * copies the bounds and passes the object on through Deliver; the queries read only that copy and
 * the held element type, so the caller's bounds array is not needed afterwards.
 */
#include "framework/types/array_type_object.h"

#include "framework/types/name_atoms.h"

CQXWS_ArrayTypeObject::CQXWS_ArrayTypeObject(IQXWS_ServiceContainer* container, IQXWS_PropertyCollection* element)
    : CQXWS_TypeObject(container, QXWS_Atom(QXWS_TypeNameAtom::Array)), element_(element) {}

HRESULT CQXWS_ArrayTypeObject::Create(IQXWS_ServiceContainer* container, IQXWS_PropertyCollection* element,
                                      ULONG dimensions, const QXWS_ArrayBound* bounds,
                                      IQXWS_PropertyCollection** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (element == nullptr || (dimensions > 0 && bounds == nullptr)) return E_INVALIDARG;
    auto made = CQX_IfacePtr<CQXWS_ArrayTypeObject>::Adopt(new CQXWS_ArrayTypeObject(container, element));
    if (made && dimensions > 0) {
        made->bounds_ = static_cast<QXWS_ArrayBound*>(QXVM_New(sizeof(QXWS_ArrayBound) * dimensions));
        if (made->bounds_ == nullptr) return E_OUTOFMEMORY;
        // Set only after the allocation has succeeded, so the count never covers bounds that do
        // not exist.
        made->dimensions_ = dimensions;
        for (ULONG i = 0; i < dimensions; ++i) made->bounds_[i] = bounds[i];
    }
    return Deliver(made.Detach(), out);
}

HRESULT CQXWS_ArrayTypeObject::GetName(IQXVM_String** name) {
    if (name != nullptr) *name = nullptr;
    return E_FAIL;
}

HRESULT CQXWS_ArrayTypeObject::GetArrayDimensionCount(ULONG* count) {
    if (count == nullptr) return E_POINTER;
    *count = dimensions_;
    return S_OK;
}

HRESULT CQXWS_ArrayTypeObject::GetArrayInfo(ULONG maximum, QXWS_ArrayBound* bounds, REFIID iid, void** element) {
    // The smaller number wins: with three dimensions and a maximum of 2, two bounds are copied.
    // With a maximum of 0, bounds may be null and only the element type is fetched.
    ULONG copied = maximum < dimensions_ ? maximum : dimensions_;
    if (copied > 0 && bounds == nullptr) return E_POINTER;
    for (ULONG i = 0; i < copied; ++i) bounds[i] = bounds_[i];
    return element_->QueryInterface(iid, element);
}
