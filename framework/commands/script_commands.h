// The commands of the script views and of the lists of events, functions and structures.
#pragma once

#include "platform/host/host_commands.h"
#include "platform/win32/windows.h"

// The script selector's list modes 1, 2 and 3, which the script views apply.
inline constexpr UINT QXWS_CMD_SELECTOR_MODE_1 = 40199;
inline constexpr UINT QXWS_CMD_SELECTOR_MODE_2 = 40200;
inline constexpr UINT QXWS_CMD_SELECTOR_MODE_3 = 40201;

// Insert (the control tools and the non-visual classes have their own tables).
inline constexpr UINT QXWS_CMD_INSERT_EVENT = 40266;
inline constexpr UINT QXWS_CMD_INSERT_FUNCTION = 40265;
inline constexpr UINT QXWS_CMD_INSERT_STRUCTURE = 40033;

// The script shortcuts of the additional shortcuts menus (the script view takes them).
inline constexpr UINT QXWS_CMD_TOGGLE_PROTOTYPE = 6243;
inline constexpr UINT QXWS_CMD_TOGGLE_ERRORS = 6244;
inline constexpr UINT QXWS_CMD_CONTROL_DROPDOWN = 6245;
inline constexpr UINT QXWS_CMD_SCRIPT_DROPDOWN = 6246;
inline constexpr UINT QXWS_CMD_ANCESTOR_DROPDOWN = 6247;
inline constexpr UINT QXWS_CMD_PROTOTYPE_WINDOW = 6248;
inline constexpr UINT QXWS_CMD_SCRIPT_WINDOW = 6249;
inline constexpr UINT QXWS_CMD_ERROR_WINDOW = 6250;
inline constexpr UINT QXWS_CMD_CONTEXT_HELP = 6251;
inline constexpr UINT QXWS_CMD_NEXT_MARKER = 6228;

// The script view's editing commands.
inline constexpr UINT QXWS_CMD_COMMENT_SELECTION = 1270;
inline constexpr UINT QXWS_CMD_UNCOMMENT_SELECTION = 1272;
inline constexpr UINT QXWS_CMD_FIND = 1324;
inline constexpr UINT QXWS_CMD_FIND_NEXT = 1326;
inline constexpr UINT QXWS_CMD_REPLACE = 1328;
inline constexpr UINT QXWS_CMD_COMPILE_SCRIPT = 1334;
inline constexpr UINT QXWS_CMD_EXTEND_ANCESTOR_SCRIPT = 40194;
inline constexpr UINT QXWS_CMD_ACTIVATE_QUICKFILL = 40353;
inline constexpr UINT QXWS_CMD_REVERT_SCRIPT = 40354;
// Go To.
inline constexpr UINT QXWS_CMD_GOTO_ANCESTOR_SCRIPT = 40168;
inline constexpr UINT QXWS_CMD_GOTO_GLOBAL_EXTERNAL_FUNCTIONS = 40183;
inline constexpr UINT QXWS_CMD_GOTO_LOCAL_EXTERNAL_FUNCTIONS = 40184;
inline constexpr UINT QXWS_CMD_GOTO_GLOBAL_VARIABLES = 40185;
inline constexpr UINT QXWS_CMD_GOTO_INSTANCE_VARIABLES = 40186;
inline constexpr UINT QXWS_CMD_GOTO_SHARED_VARIABLES = 40188;
inline constexpr UINT QXWS_CMD_GOTO_LINE = 40212;
inline constexpr UINT QXWS_CMD_GOTO_DESCENDANT_SCRIPT = 40277;
inline constexpr UINT QXWS_CMD_GOTO_EVENT = 40285;
inline constexpr UINT QXWS_CMD_GOTO_FUNCTION = 40286;
inline constexpr UINT QXWS_CMD_GOTO_CONTROL = 40287;
// Paste Special: functions, SQL statements (a run of ten ids from the first), statements (a run
// of twelve from the first, then the three try forms), declarations and a file.
inline constexpr UINT QXWS_CMD_PASTE_BUILT_IN_FUNCTION = 40289;
inline constexpr UINT QXWS_CMD_PASTE_USER_FUNCTION = 40290;
inline constexpr UINT QXWS_CMD_PASTE_EXTERNAL_FUNCTION = 40291;
inline constexpr UINT QXWS_CMD_PASTE_SQL_FIRST = 6229;
inline constexpr UINT QXWS_CMD_PASTE_SQL_LAST = 6238;
inline constexpr UINT QXWS_CMD_PASTE_REMOTE_PROCEDURES = 40276;
inline constexpr UINT QXWS_CMD_PASTE_STATEMENT_FIRST = 4738;
inline constexpr UINT QXWS_CMD_PASTE_TRY_CATCH = 40355;
inline constexpr UINT QXWS_CMD_PASTE_TRY_FINALLY = 40356;
inline constexpr UINT QXWS_CMD_PASTE_TRY_CATCH_FINALLY = 40357;
inline constexpr UINT QXWS_CMD_PASTE_GLOBAL = 1352;
inline constexpr UINT QXWS_CMD_PASTE_SHARED = 1354;
inline constexpr UINT QXWS_CMD_PASTE_INSTANCE = 1356;
inline constexpr UINT QXWS_CMD_PASTE_WINDOW = 1358;
inline constexpr UINT QXWS_CMD_PASTE_OBJECT = 1360;
inline constexpr UINT QXWS_CMD_PASTE_ARGUMENT = 1362;
inline constexpr UINT QXWS_CMD_PASTE_FROM_FILE = 40196;
// Insert > Row.
inline constexpr UINT QXWS_CMD_INSERT_ROW = 1546;

// The script view's paste commands, enabled on the toolbars while a script or variable view exists.
inline constexpr UINT QXWS_CMD_PASTE_SQL = 1332;
inline constexpr UINT QXWS_CMD_PASTE_FUNCTION = 1330;
inline constexpr UINT QXWS_CMD_PASTE_STATEMENT = 1276;
inline constexpr UINT QXWS_CMD_PASTE_SPECIAL = 1350;

// The event, function and structure lists' own commands (Duplicate, Cut, Copy and Paste are the
// shared ones): open the selected item's script or structure, delete it, add one, close the list.
inline constexpr UINT QXWS_CMD_LIST_OPEN = 40275;
inline constexpr UINT QXWS_CMD_LIST_DELETE = 40190;
inline constexpr UINT QXWS_CMD_LIST_ADD = 40033;
inline constexpr UINT QXWS_CMD_LIST_CLOSE_PANE = 40173;  // handed to the list's pane

// The environment's Add and Remove commands, and the ids Add gives the assistants' items (the
// painter hands the commands of those items to QXWS_SelectCodeAssistant).
inline constexpr UINT QXWS_CMD_ADD_CODE_ASSISTANT = qxhost::kCommandAddCodeAssistant;
inline constexpr UINT QXWS_CMD_REMOVE_CODE_ASSISTANT = qxhost::kCommandRemoveCodeAssistant;
inline constexpr UINT QXWS_CMD_FIRST_CODE_ASSISTANT = 4942;
inline constexpr UINT QXWS_CMD_LAST_CODE_ASSISTANT = QXWS_CMD_FIRST_CODE_ASSISTANT + 99;
