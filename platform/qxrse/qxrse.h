// The rowsheet engine's entry points as the designer module calls them. No engine is built:
// what they cannot execute answers failure.
#pragma once

#include "platform/qxrse/rowsheet_describe.h"
#include "platform/qxrse/rowsheet_modify.h"
#include "platform/qxrse/rowsheet_pointer.h"
