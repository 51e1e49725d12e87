#include "surface/objects/ole_control_site_pending.h"

// Not built yet: the painter's handling of OLE notifications (none is handled).
LRESULT QXWS_SubOLENotify(ControlDefinition*, UINT, LPARAM) { return 0; }

// Not built yet: the OLE control site (the object gets none).
HRESULT QXWS_CreateOleControlSite(ControlDefinition*, QXVM_OleObject*) { return E_NOTIMPL; }
