// The module's string table: messages, captions, undo descriptions, menu texts set at run time.
#pragma once

#include <span>

#include "platform/win32/windows.h"

std::span<const qxwin::StringResource> QXWS_StringTable();
