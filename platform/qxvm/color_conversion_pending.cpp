// The run-time colour encoding (plain values and the flagged system colours) is not built yet:
// the conversion answers CLR_INVALID, and callers keep the colour as it is.
#include "platform/qxvm/control_definition.h"

#include "platform/win32/windows.h"

COLORREF QXVM_ColorToRGB(DWORD) { return CLR_INVALID; }
