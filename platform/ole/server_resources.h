// The control server's own resources: the edit dialogs of its classes, under the server's
// module instance, and the identifiers of its classes.
#pragma once

#include "platform/ole/guid.h"
#include "platform/win32/windows.h"

QX_DEFINE_GUID(CLSID_QXGaugeControl, 0x5B8C2E40, 0x7A13, 0x4F6D, 0xB2, 0xC9, 0x1E, 0x04, 0xA7, 0xD3, 0xF5, 0x90);
QX_DEFINE_GUID(CLSID_QXNote, 0x5B8C2E41, 0x7A13, 0x4F6D, 0xB2, 0xC9, 0x1E, 0x04, 0xA7, 0xD3, 0xF5, 0x90);

namespace qxole {
enum : UINT { kGaugeDialog = 200, kNoteDialog = 201 };
HINSTANCE ServerInstance();
void RegisterServerResources();
}  // namespace qxole
