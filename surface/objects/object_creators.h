// The create functions of the design-time classes: each makes its object on the painter's
// service container with one reference, or answers E_FAIL with a null object when memory is out.
// QXWS_MakeObject<Class> is the create function of every class.
#pragma once

#include "surface/objects/object_root.h"

typedef HRESULT (*QXWS_ObjectCreator)(IQXWS_ServiceContainer* container, CQXWS_Object** out);

template <typename Class>
HRESULT QXWS_MakeObject(IQXWS_ServiceContainer* container, CQXWS_Object** out) {
    if (out == nullptr) return E_POINTER;
    *out = new Class(container);
    return *out != nullptr ? S_OK : E_FAIL;
}

