// COM basics of the headless platform: GUIDs, IUnknown, HRESULTs, CLSID texts, task memory.
#pragma once

#include <string>

#include "platform/win32/windows.h"
#include "platform/ole/guid.h"
