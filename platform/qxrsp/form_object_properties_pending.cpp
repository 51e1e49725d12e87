// Not built yet: the form objects' property collections. Each answers E_NOTIMPL with no
// collection, so a form object shows no properties of its own and the property list shows none.
#include "platform/qxrsp/form_object_properties.h"

namespace {
HRESULT NoCollection(IQXWS_PropertyCollection** out) {
    if (out != nullptr) *out = nullptr;
    return E_NOTIMPL;
}
}  // namespace

#define QXRSP_PENDING_COLLECTION(name) \
    HRESULT name(IQXWS_ServiceContainer*, HWND, const char*, IQXWS_PropertyCollection** out) { return NoCollection(out); }
QXRSP_PENDING_COLLECTION(QXRSP_CreateTextProperties)
QXRSP_PENDING_COLLECTION(QXRSP_CreateComputeProperties)
QXRSP_PENDING_COLLECTION(QXRSP_CreateLineProperties)
QXRSP_PENDING_COLLECTION(QXRSP_CreateOvalProperties)
QXRSP_PENDING_COLLECTION(QXRSP_CreateRectangleProperties)
QXRSP_PENDING_COLLECTION(QXRSP_CreateRoundRectProperties)
QXRSP_PENDING_COLLECTION(QXRSP_CreatePictureProperties)
QXRSP_PENDING_COLLECTION(QXRSP_CreateEditColumnProperties)
QXRSP_PENDING_COLLECTION(QXRSP_CreateDdlbColumnProperties)
QXRSP_PENDING_COLLECTION(QXRSP_CreateDdrsColumnProperties)
QXRSP_PENDING_COLLECTION(QXRSP_CreateCheckBoxColumnProperties)
QXRSP_PENDING_COLLECTION(QXRSP_CreateRadioButtonsColumnProperties)
QXRSP_PENDING_COLLECTION(QXRSP_CreateEditMaskColumnProperties)
