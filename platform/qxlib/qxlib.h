// The library-file manager of the environment, as far as the module uses it.
#pragma once

#include "platform/qxlib/prototype_format.h"
