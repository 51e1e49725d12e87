/*
 * Keeps the wheel setting in one process-wide variable and answers the last value set exactly as
 * given, zero included.
 */
#include "platform/qxvm/input_settings.h"

namespace {
constexpr UINT kDefaultWheelScrollLines = 3;
UINT g_wheelScrollLines = kDefaultWheelScrollLines;
}  // namespace

UINT QXVM_GetWheelScrollLines(void) { return g_wheelScrollLines; }

namespace qxvm {
void SetWheelScrollLines(UINT lines) { g_wheelScrollLines = lines; }
}  // namespace qxvm
