// The run-time library (virtual machine) of the environment, as far as the module uses it.
#pragma once

#include "platform/qxvm/memory.h"
#include "platform/qxvm/heap.h"
#include "platform/qxvm/string_object.h"
#include "platform/qxvm/context_record.h"
#include "platform/qxvm/argument_record.h"
#include "platform/qxvm/control_definition.h"
#include "platform/qxvm/list_control_records.h"
