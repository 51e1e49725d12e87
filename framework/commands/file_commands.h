// The File menu's commands of the painters (the form's and the structure's are with their
// painters' own). Save All is the host frame's (qxhost::kCommandSaveAll), which painters pass on.
#pragma once

#include "platform/host/host_commands.h"
#include "platform/win32/windows.h"

inline constexpr UINT QXWS_CMD_CLOSE = 2290;
inline constexpr UINT QXWS_CMD_ESCAPE = 40041;  // the Escape key's accelerator
inline constexpr UINT QXWS_CMD_SAVE_WINDOW = 1452;
inline constexpr UINT QXWS_CMD_SAVE_AS_WINDOW = 40165;
inline constexpr UINT QXWS_CMD_PRINT_WINDOW = 1438;
inline constexpr UINT QXWS_CMD_SAVE_USER_OBJECT = 2308;
inline constexpr UINT QXWS_CMD_SAVE_AS_USER_OBJECT = 40159;
inline constexpr UINT QXWS_CMD_PRINT_USER_OBJECT = 2310;
inline constexpr UINT QXWS_CMD_PRINT_SCRIPT = 6239;
inline constexpr UINT QXWS_CMD_CLOSE_MENU = 40017;
inline constexpr UINT QXWS_CMD_PRINT_MENU = 40024;
inline constexpr UINT QXWS_CMD_SAVE_MENU = 40026;
inline constexpr UINT QXWS_CMD_SAVE_AS_MENU = 7518;
inline constexpr UINT QXWS_CMD_MARK_MENU_MODIFIED = 7519;  // no menu item: sent by the menu views
inline constexpr UINT QXWS_CMD_SAVE_FORM = 2318;
inline constexpr UINT QXWS_CMD_PRINT_FORM = 2320;
// The window painter's New, Open and Inherit, which the host's frame hands to it.
inline constexpr UINT QXWS_CMD_NEW_WINDOW = qxhost::kCommandNewWindow;
inline constexpr UINT QXWS_CMD_OPEN_WINDOW = qxhost::kCommandOpenWindow;
inline constexpr UINT QXWS_CMD_INHERIT_WINDOW = qxhost::kCommandInheritWindow;

// The user object painter's New.
inline constexpr UINT QXWS_CMD_NEW_USER_OBJECT = 2304;
