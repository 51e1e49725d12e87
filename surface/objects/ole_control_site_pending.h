// What binding an OLE control's window calls into: the painter's handler of the OLE object's
// notifications (ole_control_notify.cpp) and the control site the object reports to, which is
// not built yet.
#pragma once

#include "platform/qxvm/ole_objects.h"

// The painter's answer to what the control's OLE object reports: 0 and 7 repaint the window;
// 6, 8, 23 and 24 refresh whether it holds contents; 31 resizes it to the rectangle (from 0, 0)
// that data points to. Every other code is ignored; the answer is always 0.
LRESULT QXWS_SubOLENotify(ControlDefinition* definition, UINT code, LPARAM data);
// A control site for the OLE object of the definition, given to the object; E_NOTIMPL while
// there is none.
HRESULT QXWS_CreateOleControlSite(ControlDefinition* definition, QXVM_OleObject* object);
