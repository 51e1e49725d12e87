// COM basics of the headless platform: GUIDs, IUnknown, HRESULTs, CLSID texts, task memory,
// the counted-object base, the interface holder and data objects.
#pragma once

#include <string>

#include "platform/win32/windows.h"
#include "platform/ole/guid.h"
#include "platform/ole/iface_ptr.h"
#include "platform/ole/com_object.h"
#include "platform/ole/data_object.h"
