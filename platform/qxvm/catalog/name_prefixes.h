// The prefix the painters give the name of a new control of each type when the settings give
// none ("cb_" for a command button); the code assistants check names against the same prefixes.
#pragma once

#include "platform/win32/windows.h"

namespace qxvm::catalog {

const char* DefaultNamePrefix(WORD typeCode);  // null for a type without one

}  // namespace qxvm::catalog
