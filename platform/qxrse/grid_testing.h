// What tests make of the grid: a grid object with a column of every value kind, numbered 1
// text ("t"), 2 number ("n"), 3 decimal ("d"), 4 date-time ("w") and 5 a marker column that
// takes no input ("m"), laid out m, t, n, d, w from the left, 20 pixels each, under a header
// of 10 and rows of 12 pixels.
#pragma once

#include "platform/qxrse/rowsheet_objects.h"

namespace qxrse {
// One reference for the caller.
QXRSE_OBJECT MakeTypedGridObject();
}  // namespace qxrse
