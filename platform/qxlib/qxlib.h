// The library-file manager of the environment, as far as the module uses it.
#pragma once

#include "platform/qxlib/library_dialogs.h"
#include "platform/qxlib/object_names.h"
#include "platform/qxlib/prototype_format.h"
#include "platform/qxlib/source_control.h"
