// The Edit menu's commands, shared by the painters.
#pragma once

#include "platform/win32/windows.h"

// Edit.
inline constexpr UINT QXWS_CMD_UNDO = 1258;
inline constexpr UINT QXWS_CMD_CUT = 1260;
inline constexpr UINT QXWS_CMD_COPY = 1262;
inline constexpr UINT QXWS_CMD_PASTE = 1264;
inline constexpr UINT QXWS_CMD_DELETE = 1266;
inline constexpr UINT QXWS_CMD_SELECT_ALL = 1268;
inline constexpr UINT QXWS_CMD_REDO = 1348;
inline constexpr UINT QXWS_CMD_DELETE_ROW = 1934;
