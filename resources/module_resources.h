// The module's resources in the platform's resource registry: on Windows they come with the
// module's image, so the module's entry registers them for its instance before the process
// attach runs, and removes them after the detach.
#pragma once

#include "platform/win32/windows.h"

void QXWS_RegisterModuleResources(HINSTANCE instance);
void QXWS_UnregisterModuleResources(HINSTANCE instance);
