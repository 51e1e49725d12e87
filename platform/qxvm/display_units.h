// Conversion between pixels and the painted object's units. The ratio is fixed and is not 1
// (9 units to 2 pixels across, 4 units to 1 pixel down), so a missing conversion shows; a
// pixel value turned into units and back is the value it was.
#pragma once

#include "platform/win32/windows.h"

#define QXVM_PIXELS_TO_UNITS_X 1
#define QXVM_PIXELS_TO_UNITS_Y 2
#define QXVM_UNITS_TO_PIXELS_X 3
#define QXVM_UNITS_TO_PIXELS_Y 4

// Rounded to the nearest whole value; an unknown code answers the value unchanged.
extern "C" LONG QXVM_PixelsToUnits(LONG value, int code);
