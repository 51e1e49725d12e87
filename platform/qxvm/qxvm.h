// The run-time library (virtual machine) of the environment, as far as the module uses it.
#pragma once

#include "platform/qxvm/memory.h"
#include "platform/qxvm/string_object.h"
#include "platform/qxvm/type_id.h"
#include "platform/qxvm/class_table.h"
#include "platform/qxvm/context_record.h"
#include "platform/qxvm/class_queries.h"
#include "platform/qxvm/routines.h"
#include "platform/qxvm/instances.h"
#include "platform/qxvm/control_definition.h"
#include "platform/qxvm/class_builder.h"
#include "platform/qxvm/attribute_set.h"
#include "platform/qxvm/decimal.h"
#include "platform/qxvm/display_format.h"
#include "platform/qxvm/service_container.h"
