// The run-time library (virtual machine) of the environment, as far as the module uses it.
#pragma once

#include "platform/qxvm/memory.h"
#include "platform/qxvm/string_object.h"
#include "platform/qxvm/attribute_set.h"
#include "platform/qxvm/decimal.h"
#include "platform/qxvm/display_format.h"
