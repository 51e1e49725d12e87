// The commands of the prototype pane's popup menus and of its fields' wrappers (Tab, Shift+Tab,
// losing the focus and Return in a field), where they are those of the shared lists and views
// named after them.
#pragma once

#include "framework/commands/control_commands.h"
#include "framework/commands/script_commands.h"
#include "framework/commands/structure_commands.h"
#include "platform/win32/windows.h"

inline constexpr UINT QXWS_CMD_ADD_PARAMETER = QXWS_CMD_INSERT_ROW;
inline constexpr UINT QXWS_CMD_DUPLICATE_ROUTINE = QXWS_CMD_DUPLICATE;
inline constexpr UINT QXWS_CMD_DELETE_ROUTINE = QXWS_CMD_LIST_DELETE;
inline constexpr UINT QXWS_CMD_NEW_FUNCTION = QXWS_CMD_INSERT_FUNCTION;
inline constexpr UINT QXWS_CMD_NEW_EVENT = QXWS_CMD_INSERT_EVENT;
inline constexpr UINT QXWS_CMD_INSERT_PARAMETER = 40269;
inline constexpr UINT QXWS_CMD_DELETE_PARAMETER = 40270;
inline constexpr UINT QXWS_CMD_FIELD_TAB = QXWS_CMD_FOCUS_STRUCTURE_GRID;
inline constexpr UINT QXWS_CMD_FIELD_BACKTAB = 40272;
inline constexpr UINT QXWS_CMD_SHOW_LABELS = 40321;
inline constexpr UINT QXWS_CMD_FIELD_LEFT = QXWS_CMD_COMMIT_STRUCTURE_NAME;
inline constexpr UINT QXWS_CMD_FIELD_RETURN = 40348;
