// The module's dialog templates, and the ids of the dialogs and of their items.
#pragma once

#include <span>

#include "platform/win32/resource_registry.h"

// "Paste Control Name Conflict": a pasted object's name is taken.
inline constexpr UINT QXWS_DIALOG_PASTE_NAME_CONFLICT = 6103;
inline constexpr UINT QXWS_ITEM_PASTE_NAME = 7275;
inline constexpr UINT QXWS_ITEM_PASTE_NAME_HELP = 7236;

std::span<const qxwin::DialogResource> QXWS_DialogTable();
