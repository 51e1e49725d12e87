// The template of "Select Master/Detail Relationship": the key list, four rows of a From and a To
// list below the template's bottom edge (shown by growing the dialog), and its buttons.
#pragma once

#include <span>

#include "platform/win32/resource_registry.h"

inline constexpr UINT QXWS_DIALOG_MASTER_DETAIL = 6143;
inline constexpr int QXWS_ITEM_JOIN_KEYS = 7371;
inline constexpr int QXWS_ITEM_JOIN_FROM_FIRST = 4221;  // 4221 to 4224
inline constexpr int QXWS_ITEM_JOIN_TO_FIRST = 4231;    // 4231 to 4234
inline constexpr int QXWS_ITEM_JOIN_MORE = 7367;
inline constexpr int QXWS_ITEM_JOIN_HELP = 7362;
inline constexpr int QXWS_JOIN_ROWS = 4;

std::span<const qxwin::DialogResource> QXWS_MasterDetailDialogs();
