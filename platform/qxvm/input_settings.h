// The user's input settings that the run-time library answers: lines scrolled per wheel notch.
#pragma once

#include "platform/win32/windows.h"

extern "C" UINT QXVM_GetWheelScrollLines(void);  // 3 unless the host or a test set it

namespace qxvm {
void SetWheelScrollLines(UINT lines);  // for the host and tests
}
