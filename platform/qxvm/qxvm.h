// The run-time library (virtual machine) of the environment, as far as the module uses it.
#pragma once

#include "platform/qxvm/memory.h"
#include "platform/qxvm/counted_object.h"
#include "platform/qxvm/heap.h"
#include "platform/qxvm/list.h"
#include "platform/qxvm/string_object.h"
#include "platform/qxvm/service_container.h"
#include "platform/qxvm/display_units.h"
#include "platform/qxvm/input_settings.h"
