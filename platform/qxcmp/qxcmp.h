// The compiler of the environment, as far as the module uses it.
#pragma once

#include "platform/qxcmp/compiler.h"
