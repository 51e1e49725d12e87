#include "surface/objects/ole_control_site_pending.h"

// Not built yet: the OLE control site (the object gets none).
HRESULT QXWS_CreateOleControlSite(ControlDefinition*, QXVM_OleObject*) { return E_NOTIMPL; }
