// The module's string resources as std::string.
#pragma once

#include <string>

#include "platform/win32/windows.h"

// The string of that id, cut to capacity - 1 bytes as LoadString cuts it; empty when the module
// has none.
std::string QXWS_LoadModuleString(UINT id, int capacity);

// The module's format string of that id filled with one or two texts; never cut.
std::string QXWS_FormatModuleString(UINT id, const char* first, const char* second = "");
