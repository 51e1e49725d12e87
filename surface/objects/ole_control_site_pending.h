// What binding an OLE control's window calls into that is not built yet: the painter's handler
// of the OLE object's notifications and the control site the object reports to.
#pragma once

#include "platform/qxvm/ole_objects.h"

LRESULT QXWS_SubOLENotify(ControlDefinition* definition, UINT code, LPARAM data);
// A control site for the OLE object of the definition, given to the object; E_NOTIMPL while
// there is none.
HRESULT QXWS_CreateOleControlSite(ControlDefinition* definition, QXVM_OleObject* object);
