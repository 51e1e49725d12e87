// CQXWS_ArrayTypeObject: the type object of one array shape, named "(array)" but without a name
// of its own to give (GetName fails). It owns a copy of the bounds and one reference on the
// element type. The type-information service makes a new one for every request and keeps each
// until it is destroyed.
#pragma once

#include "framework/types/type_object.h"

class CQXWS_ArrayTypeObject : public CQXWS_TypeObject {
public:
    // E_INVALIDARG without an element type or with dimensions but no bounds; E_OUTOFMEMORY when
    // it cannot be made.
    static HRESULT Create(IQXWS_ServiceContainer* container, IQXWS_PropertyCollection* element, ULONG dimensions,
                          const QXWS_ArrayBound* bounds, IQXWS_PropertyCollection** out);

    HRESULT GetName(IQXVM_String** name) override;
    HRESULT GetArrayDimensionCount(ULONG* count) override;
    HRESULT GetArrayInfo(ULONG maximum, QXWS_ArrayBound* bounds, REFIID iid, void** element) override;

private:
    CQXWS_ArrayTypeObject(IQXWS_ServiceContainer* container, IQXWS_PropertyCollection* element);
    ~CQXWS_ArrayTypeObject() override { QXVM_Delete(bounds_); }

    ULONG dimensions_ = 0;
    QXWS_ArrayBound* bounds_ = nullptr;
    CQX_IfacePtr<IQXWS_PropertyCollection> element_;
};
