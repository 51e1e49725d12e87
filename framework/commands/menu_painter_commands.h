// The menu painter's own commands.
#pragma once

#include "platform/win32/windows.h"

// The menu painter's own Copy and Delete, which its toolbar shows as Copy and Delete.
inline constexpr UINT QXWS_CMD_MENU_COPY = 40009;
inline constexpr UINT QXWS_CMD_MENU_DELETE = 40007;

// The menu painter's Edit and Insert commands, which the menu views carry out.
inline constexpr UINT QXWS_CMD_DELETE_MENU_ITEM = 40016;
inline constexpr UINT QXWS_CMD_MENU_ITEM_TEXT = 40315;
inline constexpr UINT QXWS_CMD_INSERT_MENU_ITEM_AFTER = 40317;  // no menu item: the in-place editor's Tab
inline constexpr UINT QXWS_CMD_INSERT_MENU_ITEM = 40318;
inline constexpr UINT QXWS_CMD_INSERT_MENU_ITEM_AT_END = 40319;
inline constexpr UINT QXWS_CMD_INSERT_SUBMENU_ITEM = 40320;
