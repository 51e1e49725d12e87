// The run-time's font service: a font made from a description, which the caller deletes with
// DeleteObject.
#pragma once

#include "platform/win32/windows.h"

extern "C" HFONT QXVM_CreateFontIndirect(const LOGFONTA* font);  // null for no description
