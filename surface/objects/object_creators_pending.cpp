// The design-time classes that are not built yet: their create functions make no object.
#include "surface/objects/object_creators.h"

namespace {
HRESULT NotBuilt(CQXWS_Object** out) {
    if (out != nullptr) *out = nullptr;
    return E_NOTIMPL;
}
}  // namespace

HRESULT QXWS_CreateOleControlObject(IQXWS_ServiceContainer*, CQXWS_Object** out) { return NotBuilt(out); }
HRESULT QXWS_CreateOleCustomControlObject(IQXWS_ServiceContainer*, CQXWS_Object** out) { return NotBuilt(out); }
