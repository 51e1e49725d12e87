// An axis range as text, for the property entries that show and take it: numbers in the
// "[GENERAL]" number format, date, time and date-time axes as m/d/yyyy, h:mm:ss or both. The
// engine's automatic text size: the stand-in engine draws a text at its font's height at any
// size of the graph, so the automatic height is the font height.
#pragma once

#include <string>

#include "platform/qxrse/graph_model.h"

extern "C" {
// The axis's minimum or maximum as text in the buffer (the empty text for no such axis); the
// text is cut to size - 1 bytes.
void QXRSE_GraphGetMinimumValue(QXRSE_GRAPH graph, LONG axis, char* buffer, int size);
void QXRSE_GraphGetMaximumValue(QXRSE_GRAPH graph, LONG axis, char* buffer, int size);
// Reads both texts by the axis's data type and sets the range: 0 when taken, nonzero for a text
// that is not a value of that type or a minimum not below the maximum (the axis unchanged).
LONG QXRSE_GraphSetMinMaxText(QXRSE_GRAPH graph, LONG axis, const char* minimum, const char* maximum);
// The font height the engine gives the text object when it sizes it itself; 0 for no such one.
LONG QXRSE_GraphGetAutoTextSize(QXRSE_GRAPH graph, LONG textObject);
}

namespace qxrse {
// The number in the "[GENERAL]" number format.
std::string GeneralNumberText(double value);
}  // namespace qxrse
