// The structure painter's commands.
#pragma once

#include "platform/win32/windows.h"

inline constexpr UINT QXWS_CMD_CLOSE_STRUCTURE = 40030;
inline constexpr UINT QXWS_CMD_NEW_STRUCTURE = 40033;
inline constexpr UINT QXWS_CMD_PRINT_STRUCTURE = 40036;
inline constexpr UINT QXWS_CMD_SAVE_STRUCTURE = 40037;
inline constexpr UINT QXWS_CMD_SAVE_AS_STRUCTURE = 1454;
inline constexpr UINT QXWS_CMD_DELETE_STRUCTURE = 40190;  // a structure view's object structure
// The structure painter's keys for the edit commands of its views.
inline constexpr UINT QXWS_CMD_STRUCTURE_COPY_KEY = 40031;
inline constexpr UINT QXWS_CMD_STRUCTURE_CUT_KEY = 40032;
inline constexpr UINT QXWS_CMD_STRUCTURE_PASTE_KEY = 40035;
inline constexpr UINT QXWS_CMD_STRUCTURE_UNDO_KEY = 40038;

// The view's name field: losing the focus commits the name, Tab goes to the grid.
inline constexpr UINT QXWS_CMD_COMMIT_STRUCTURE_NAME = 40322;
inline constexpr UINT QXWS_CMD_FOCUS_STRUCTURE_GRID = 40271;
