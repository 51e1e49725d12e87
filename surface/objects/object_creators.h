// The create functions of the design-time classes: each makes its object on the painter's
// service container with one reference, or answers E_FAIL with a null object when memory is out.
// QXWS_MakeObject<Class> is the create function of every built class; the functions declared
// below belong to classes that are not built yet and answer E_NOTIMPL with a null object (the
// issue that builds a class removes its line and lists QXWS_MakeObject of the class instead).
#pragma once

#include "surface/objects/object_root.h"

typedef HRESULT (*QXWS_ObjectCreator)(IQXWS_ServiceContainer* container, CQXWS_Object** out);

template <typename Class>
HRESULT QXWS_MakeObject(IQXWS_ServiceContainer* container, CQXWS_Object** out) {
    if (out == nullptr) return E_POINTER;
    *out = new Class(container);
    return *out != nullptr ? S_OK : E_FAIL;
}

HRESULT QXWS_CreateOleControlObject(IQXWS_ServiceContainer* container, CQXWS_Object** out);
HRESULT QXWS_CreateOleCustomControlObject(IQXWS_ServiceContainer* container, CQXWS_Object** out);
