// String resources: LoadStringA over the string tables of the resource registry.
#pragma once

#include "platform/win32/win32_types.h"

extern "C" {
int WINAPI LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int capacity);
}

#define LoadString LoadStringA
