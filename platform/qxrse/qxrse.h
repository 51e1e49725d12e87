// The rowsheet engine's entry points as the designer module calls them. No engine is built:
// there is no rowsheet window whose state they could read or change, so each answers failure.
#pragma once

#include "platform/qxrse/rowsheet_pointer.h"
