// The module's resources in the platform's resource registry: on Windows they come with the
// module's image, so the module's entry registers them for its instance before the process
// attach runs, and removes them after the detach.
#pragma once

#include <string>

#include "platform/win32/windows.h"

// Empty once the resources are there; else what stopped them (a picture that cannot be read).
std::string QXWS_RegisterModuleResources(HINSTANCE instance);
void QXWS_UnregisterModuleResources(HINSTANCE instance);
