// The ids of the menu commands the painter base and the module's menus know, each named once.
// Save All is the host frame's own command (qxhost::kCommandSaveAll), which painters pass on.
// The View commands show the view of the code given beside each; a View command whose view
// this module does not make is named after that code.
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
// The menu painter's own Copy and Delete, which its toolbar shows as Copy and Delete.
inline constexpr UINT QXWS_CMD_MENU_COPY = 40009;
inline constexpr UINT QXWS_CMD_MENU_DELETE = 40007;

// View.
inline constexpr UINT QXWS_CMD_LAYOUTS = 121;
inline constexpr UINT QXWS_CMD_VIEW_VARIABLE = 6253;         // "WSV"
inline constexpr UINT QXWS_CMD_VIEW_LAYOUT = 40249;          // "WSL"
inline constexpr UINT QXWS_CMD_VIEW_WSDW = 40250;            // "WSDW"
inline constexpr UINT QXWS_CMD_VIEW_BAR_MENU = 40251;        // "WSBM"
inline constexpr UINT QXWS_CMD_VIEW_TREE_MENU = 40252;       // "WSTM"
inline constexpr UINT QXWS_CMD_VIEW_STRUCTURE = 40253;       // "WSX"
inline constexpr UINT QXWS_CMD_VIEW_SCRIPT = 40254;          // "WSS"
inline constexpr UINT QXWS_CMD_VIEW_PROPERTIES = 40255;      // "QXPL"
inline constexpr UINT QXWS_CMD_VIEW_CONTROL_LIST = 40256;    // "WSCL"
inline constexpr UINT QXWS_CMD_VIEW_EVENT_LIST = 40257;      // "WSEL"
inline constexpr UINT QXWS_CMD_VIEW_FUNCTION_LIST = 40258;   // "WSFL"
inline constexpr UINT QXWS_CMD_VIEW_STRUCTURE_LIST = 40259;  // "WSSL"
inline constexpr UINT QXWS_CMD_VIEW_PROTOTYPE = 40260;       // "WSP"
inline constexpr UINT QXWS_CMD_VIEW_WSBR = 40261;            // "WSBR"
inline constexpr UINT QXWS_CMD_VIEW_PROPERTY_SHEET = 40262;  // "QXPS"
inline constexpr UINT QXWS_CMD_VIEW_NONVISUAL_LIST = 40306;  // "WSNC"

// The style bar's text box and its two further text items.
inline constexpr UINT QXWS_CMD_STYLE_BAR_TEXT = 600;
inline constexpr UINT QXWS_CMD_STYLE_BAR_TEXT_2 = 602;
inline constexpr UINT QXWS_CMD_STYLE_BAR_TEXT_3 = 604;
// The style bar's colour items and its two border drop-downs.
inline constexpr UINT QXWS_CMD_STYLE_BAR_BACK_COLOR = 700;
inline constexpr UINT QXWS_CMD_STYLE_BAR_TEXT_COLOR = 702;
inline constexpr UINT QXWS_CMD_STYLE_BAR_BORDER = 728;
inline constexpr UINT QXWS_CMD_STYLE_BAR_BORDER_2 = 730;
// The toolbars' drop-downs: the control tools' (windows and user objects), the form tools' and
// the arranging one beside Bring to Front and Send to Back.
inline constexpr UINT QXWS_CMD_TOOLS_DROPDOWN = 726;
inline constexpr UINT QXWS_CMD_FORM_TOOLS_DROPDOWN = 736;
inline constexpr UINT QXWS_CMD_ARRANGE_DROPDOWN = 732;

// The script selector's list modes 1, 2 and 3, which the script views apply.
inline constexpr UINT QXWS_CMD_SELECTOR_MODE_1 = 40199;
inline constexpr UINT QXWS_CMD_SELECTOR_MODE_2 = 40200;
inline constexpr UINT QXWS_CMD_SELECTOR_MODE_3 = 40201;

// File.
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
inline constexpr UINT QXWS_CMD_CLOSE_STRUCTURE = 40030;
inline constexpr UINT QXWS_CMD_NEW_STRUCTURE = 40033;
inline constexpr UINT QXWS_CMD_PRINT_STRUCTURE = 40036;
inline constexpr UINT QXWS_CMD_SAVE_STRUCTURE = 40037;
inline constexpr UINT QXWS_CMD_SAVE_AS_STRUCTURE = 1454;
// The function painter's: Save is the window painter's 1452.
inline constexpr UINT QXWS_CMD_SAVE_AS_FUNCTION = 40210;
inline constexpr UINT QXWS_CMD_PRINT_FUNCTION = 40245;
inline constexpr UINT QXWS_CMD_OPEN_FUNCTION = 40241;
inline constexpr UINT QXWS_CMD_NEW_GLOBAL_FUNCTION = 40240;
inline constexpr UINT QXWS_CMD_RETURN_UPDATING = 2312;
inline constexpr UINT QXWS_CMD_CLOSE_FUNCTION_TIP = 40234;
inline constexpr UINT QXWS_CMD_OPTIONS_TIP = 40003;
inline constexpr UINT QXWS_CMD_FUNCTION_KEY_E = 40206;  // Ctrl+E of the function painter's keys
inline constexpr UINT QXWS_CMD_DELETE_STRUCTURE = 40190;  // a structure view's object structure
// The structure painter's keys for the edit commands of its views.
inline constexpr UINT QXWS_CMD_STRUCTURE_COPY_KEY = 40031;
inline constexpr UINT QXWS_CMD_STRUCTURE_CUT_KEY = 40032;
inline constexpr UINT QXWS_CMD_STRUCTURE_PASTE_KEY = 40035;
inline constexpr UINT QXWS_CMD_STRUCTURE_UNDO_KEY = 40038;

// The menu painter's Edit and Insert commands, which the menu views carry out.
inline constexpr UINT QXWS_CMD_DELETE_MENU_ITEM = 40016;
inline constexpr UINT QXWS_CMD_MENU_ITEM_TEXT = 40315;
inline constexpr UINT QXWS_CMD_INSERT_MENU_ITEM_AFTER = 40317;  // no menu item: the in-place editor's Tab
inline constexpr UINT QXWS_CMD_INSERT_MENU_ITEM = 40318;
inline constexpr UINT QXWS_CMD_INSERT_MENU_ITEM_AT_END = 40319;
inline constexpr UINT QXWS_CMD_INSERT_SUBMENU_ITEM = 40320;

// Insert (the control tools and the non-visual classes have their own tables).
inline constexpr UINT QXWS_CMD_INSERT_EVENT = 40266;
inline constexpr UINT QXWS_CMD_INSERT_FUNCTION = 40265;
inline constexpr UINT QXWS_CMD_INSERT_STRUCTURE = 40033;

// Format.
inline constexpr UINT QXWS_CMD_BRING_TO_FRONT = 1470;
inline constexpr UINT QXWS_CMD_SEND_TO_BACK = 1472;
inline constexpr UINT QXWS_CMD_TAB_ORDER = 1468;
inline constexpr UINT QXWS_CMD_ALIGN_LEFT = 1774;
inline constexpr UINT QXWS_CMD_ALIGN_HORIZONTAL_CENTER = 1776;
inline constexpr UINT QXWS_CMD_ALIGN_RIGHT = 1778;
inline constexpr UINT QXWS_CMD_ALIGN_TOP = 1780;
inline constexpr UINT QXWS_CMD_ALIGN_VERTICAL_CENTER = 1782;
inline constexpr UINT QXWS_CMD_ALIGN_BOTTOM = 1784;
inline constexpr UINT QXWS_CMD_SPACE_HORIZONTAL = 1786;
inline constexpr UINT QXWS_CMD_SPACE_VERTICAL = 1788;
inline constexpr UINT QXWS_CMD_SIZE_WIDTH = 1790;
inline constexpr UINT QXWS_CMD_SIZE_HEIGHT = 1792;
inline constexpr UINT QXWS_CMD_SIZE_BOTH = 1816;

// The style bar's border entries.
inline constexpr UINT QXWS_CMD_BORDER_NONE = 1760;
inline constexpr UINT QXWS_CMD_BORDER_UNDERLINE = 1762;
inline constexpr UINT QXWS_CMD_BORDER_BOX = 1764;
inline constexpr UINT QXWS_CMD_BORDER_SHADOW_BOX = 1766;
inline constexpr UINT QXWS_CMD_BORDER_RAISED = 1768;
inline constexpr UINT QXWS_CMD_BORDER_LOWERED = 1770;
inline constexpr UINT QXWS_CMD_BORDER_RESIZE = 1772;

// The style bar's text alignment buttons (a controls painter's CurrentAlign holds one of them).
inline constexpr UINT QXWS_CMD_ALIGN_TEXT_LEFT = 1092;
inline constexpr UINT QXWS_CMD_ALIGN_TEXT_CENTER = 1094;
inline constexpr UINT QXWS_CMD_ALIGN_TEXT_RIGHT = 1096;

// The style bar's font style buttons.
inline constexpr UINT QXWS_CMD_STYLE_BOLD = 1084;
inline constexpr UINT QXWS_CMD_STYLE_ITALIC = 1086;
inline constexpr UINT QXWS_CMD_STYLE_UNDERLINE = 1088;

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

// Design.
inline constexpr UINT QXWS_CMD_PREVIEW = 1814;
inline constexpr UINT QXWS_CMD_CUSTOM_COLORS = 40044;
inline constexpr UINT QXWS_CMD_OPTIONS = 1322;
inline constexpr UINT QXWS_CMD_VALIDATE_KESTRION = 40323;
inline constexpr UINT QXWS_CMD_VALIDATE_COM_MTS = 40324;
inline constexpr UINT QXWS_CMD_AUTOSIZE_HEIGHT = 1808;
inline constexpr UINT QXWS_CMD_FORM_ATTRIBUTES = 40064;
inline constexpr UINT QXWS_CMD_DATA_SOURCE = 1274;
inline constexpr UINT QXWS_CMD_RUN = 1428;

// The script view's paste commands, enabled on the toolbars while a script or variable view exists.
inline constexpr UINT QXWS_CMD_PASTE_SQL = 1332;
inline constexpr UINT QXWS_CMD_PASTE_FUNCTION = 1330;
inline constexpr UINT QXWS_CMD_PASTE_STATEMENT = 1276;
inline constexpr UINT QXWS_CMD_PASTE_SPECIAL = 1350;

// The controls painters' tools (the Insert > Control table names each with its class) and items.
inline constexpr UINT QXWS_CMD_TOOL_SELECTION = 1386;
inline constexpr UINT QXWS_CMD_TOOL_CHECKBOX = 1388;
inline constexpr UINT QXWS_CMD_TOOL_DROPDOWNLISTBOX = 1390;
inline constexpr UINT QXWS_CMD_TOOL_COMMANDBUTTON = 1392;
inline constexpr UINT QXWS_CMD_TOOL_GROUPBOX = 1394;
inline constexpr UINT QXWS_CMD_TOOL_HSCROLLBAR = 1396;
inline constexpr UINT QXWS_CMD_TOOL_LINE = 1398;
inline constexpr UINT QXWS_CMD_TOOL_LISTBOX = 1400;
inline constexpr UINT QXWS_CMD_TOOL_MULTILINEEDIT = 1402;
inline constexpr UINT QXWS_CMD_TOOL_OVAL = 1404;
inline constexpr UINT QXWS_CMD_TOOL_PICTUREBUTTON = 1406;
inline constexpr UINT QXWS_CMD_TOOL_RADIOBUTTON = 1408;
inline constexpr UINT QXWS_CMD_TOOL_RECTANGLE = 1410;
inline constexpr UINT QXWS_CMD_TOOL_ROUNDRECTANGLE = 1412;
inline constexpr UINT QXWS_CMD_TOOL_SINGLELINEEDIT = 1418;
inline constexpr UINT QXWS_CMD_TOOL_STATICTEXT = 1420;
inline constexpr UINT QXWS_CMD_TOOL_VSCROLLBAR = 1422;
inline constexpr UINT QXWS_CMD_TOOL_ROWSHEET = 1424;
inline constexpr UINT QXWS_CMD_TOOL_USER_OBJECT = 1426;
inline constexpr UINT QXWS_CMD_TOOL_GRAPH = 1432;
inline constexpr UINT QXWS_CMD_TOOL_PICTURE = 1436;
inline constexpr UINT QXWS_CMD_TOOL_EDITMASK = 1440;
inline constexpr UINT QXWS_CMD_TOOL_OLE = 1442;
inline constexpr UINT QXWS_CMD_TOOL_ACTIVEX = 40072;  // an ActiveX control dropped from the environment
inline constexpr UINT QXWS_CMD_TOOL_TAB = 1446;
inline constexpr UINT QXWS_CMD_TOOL_RICHTEXTEDIT = 1448;
inline constexpr UINT QXWS_CMD_TOOL_PICTURELISTBOX = 1460;
inline constexpr UINT QXWS_CMD_TOOL_DROPDOWNPICTURELISTBOX = 1462;
inline constexpr UINT QXWS_CMD_TOOL_LISTVIEW = 1464;
inline constexpr UINT QXWS_CMD_TOOL_TREEVIEW = 1466;
inline constexpr UINT QXWS_CMD_TOOL_STATICHYPERLINK = 1474;
inline constexpr UINT QXWS_CMD_TOOL_PICTUREHYPERLINK = 1476;
inline constexpr UINT QXWS_CMD_TOOL_HPROGRESSBAR = 1478;
inline constexpr UINT QXWS_CMD_TOOL_VPROGRESSBAR = 1480;
inline constexpr UINT QXWS_CMD_TOOL_HTRACKBAR = 1482;
inline constexpr UINT QXWS_CMD_TOOL_VTRACKBAR = 1484;
inline constexpr UINT QXWS_CMD_TOOL_REPORT = 1430;
inline constexpr UINT QXWS_CMD_TOOL_COMPUTED_FIELD = 1738;
inline constexpr UINT QXWS_CMD_TOOL_COLUMN = 1742;
inline constexpr UINT QXWS_CMD_INSERT_USER_OBJECT = 40349;
inline constexpr UINT QXWS_CMD_SCRIPT = 1414;
inline constexpr UINT QXWS_CMD_SCRIPT_OF_CONTROL = 1416;
inline constexpr UINT QXWS_CMD_SHOW_INVISIBLES = 40326;
inline constexpr UINT QXWS_CMD_RELOAD_ROWSHEETS = 40144;
inline constexpr UINT QXWS_CMD_TOGGLE_BREAKPOINT = 6225;
inline constexpr UINT QXWS_CMD_ENABLE_BREAKPOINT = 6223;

// The surface's context menus.
inline constexpr UINT QXWS_CMD_PROPERTIES = 1456;
inline constexpr UINT QXWS_CMD_DUPLICATE = 40056;

// The event, function and structure lists' own commands (Duplicate, Cut, Copy and Paste are the
// shared ones): open the selected item's script or structure, delete it, add one, close the list.
inline constexpr UINT QXWS_CMD_LIST_OPEN = 40275;
inline constexpr UINT QXWS_CMD_LIST_DELETE = 40190;
inline constexpr UINT QXWS_CMD_LIST_ADD = 40033;
inline constexpr UINT QXWS_CMD_LIST_CLOSE_PANE = 40173;  // handed to the list's pane
inline constexpr UINT QXWS_CMD_INSERT_TAB_PAGE = 40068;
inline constexpr UINT QXWS_CMD_INSERT_USER_OBJECT_PAGE = 40069;
inline constexpr UINT QXWS_CMD_SURFACE_PROPERTIES = 40070;
inline constexpr UINT QXWS_CMD_OLE_CONTROL_PROPERTIES = 40073;
inline constexpr UINT QXWS_CMD_OLE_CLEAR = 40074;
inline constexpr UINT QXWS_CMD_OLE_INSERT = 40075;
inline constexpr UINT QXWS_CMD_OLE_OPEN = 40076;
inline constexpr UINT QXWS_CMD_OLE_PASTE_SPECIAL = 40077;
inline constexpr UINT QXWS_CMD_TAB_ORDER_OF_CONTROL = 40078;
inline constexpr UINT QXWS_CMD_PASTE_INTO = 40079;
inline constexpr UINT QXWS_CMD_AUTO_INSTANTIATE = 40083;
inline constexpr UINT QXWS_CMD_MODIFY_ROWSHEET = 40111;
inline constexpr UINT QXWS_CMD_EDIT_DATA_SOURCE = 40119;
inline constexpr UINT QXWS_CMD_UPDATE_CHARACTERISTICS = 40129;
inline constexpr UINT QXWS_CMD_CONTROL_PROPERTIES = 40139;
inline constexpr UINT QXWS_CMD_FORM_OBJECT_PROPERTIES = 40140;
inline constexpr UINT QXWS_CMD_TAB_PAGE_PROPERTIES = 40141;
inline constexpr UINT QXWS_CMD_TAB_PAGE_SCRIPT = 40147;
inline constexpr UINT QXWS_CMD_CLASS_PROXY = 40151;
inline constexpr UINT QXWS_CMD_TAB_PAGE_DELETE = 40153;
inline constexpr UINT QXWS_CMD_TAB_PAGE_COPY = 40154;
inline constexpr UINT QXWS_CMD_TAB_PAGE_CUT = 40155;
