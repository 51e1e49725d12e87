// The function painter's commands (its Save is the window painter's QXWS_CMD_SAVE_WINDOW).
#pragma once

#include "platform/win32/windows.h"

inline constexpr UINT QXWS_CMD_SAVE_AS_FUNCTION = 40210;
inline constexpr UINT QXWS_CMD_PRINT_FUNCTION = 40245;
inline constexpr UINT QXWS_CMD_OPEN_FUNCTION = 40241;
inline constexpr UINT QXWS_CMD_NEW_GLOBAL_FUNCTION = 40240;
inline constexpr UINT QXWS_CMD_RETURN_UPDATING = 2312;
inline constexpr UINT QXWS_CMD_CLOSE_FUNCTION_TIP = 40234;
inline constexpr UINT QXWS_CMD_OPTIONS_TIP = 40003;
inline constexpr UINT QXWS_CMD_FUNCTION_KEY_E = 40206;  // Ctrl+E of the function painter's keys
