// The rowsheet objects that grid windows show: the engine's object library "qxrso90.dll" and
// its object "structure_body" (the structure view's member grid). A grid object is a rowsheet
// object whose setting presentation is "grid": its detail band's column objects are the grid's
// columns, left to right by x, each with the header band's text named like it with "_t".
#pragma once

#include <vector>

#include "platform/qxrse/grid_control.h"
#include "platform/qxrse/rowsheet_objects.h"

namespace qxrse {
// The object of that name in the engine's own object library (QXRSE_LoadObject asks it first
// of each library in its list), one reference for the caller; null for another library or name.
QXRSE_OBJECT LoadEngineObject(const char* library, const char* name);
bool IsGridObject(QXRSE_OBJECT object);
// The grid's columns and band heights as the object lays them out.
void ReadGridLayout(QXRSE_OBJECT object, GridWindow& grid);
}  // namespace qxrse
