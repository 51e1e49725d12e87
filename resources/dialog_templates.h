// The module's dialog templates.
#pragma once

#include <span>

#include "platform/win32/resource_registry.h"

std::span<const qxwin::DialogResource> QXWS_DialogTable();
