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
inline constexpr UINT QXWS_CMD_REDO = 1348;
inline constexpr UINT QXWS_CMD_DELETE_ROW = 1934;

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

// The controls painters' tools and items.
inline constexpr UINT QXWS_CMD_TOOL_SELECTION = 1386;
inline constexpr UINT QXWS_CMD_TOOL_USER_OBJECT = 1426;
inline constexpr UINT QXWS_CMD_SCRIPT = 1414;
inline constexpr UINT QXWS_CMD_SCRIPT_OF_CONTROL = 1416;
inline constexpr UINT QXWS_CMD_SHOW_INVISIBLES = 40326;
inline constexpr UINT QXWS_CMD_RELOAD_ROWSHEETS = 40144;
inline constexpr UINT QXWS_CMD_TOGGLE_BREAKPOINT = 6225;
inline constexpr UINT QXWS_CMD_ENABLE_BREAKPOINT = 6223;

// The surface's context menus.
inline constexpr UINT QXWS_CMD_PROPERTIES = 1456;
inline constexpr UINT QXWS_CMD_BRING_TO_FRONT = 1470;
inline constexpr UINT QXWS_CMD_SEND_TO_BACK = 1472;
inline constexpr UINT QXWS_CMD_DUPLICATE = 40056;
inline constexpr UINT QXWS_CMD_INSERT_TAB_PAGE = 40068;
inline constexpr UINT QXWS_CMD_INSERT_USER_OBJECT_PAGE = 40069;
inline constexpr UINT QXWS_CMD_SURFACE_PROPERTIES = 40070;
inline constexpr UINT QXWS_CMD_OLE_CONTROL_PROPERTIES = 40073;
inline constexpr UINT QXWS_CMD_OLE_CLEAR = 40074;
inline constexpr UINT QXWS_CMD_OLE_INSERT = 40075;
inline constexpr UINT QXWS_CMD_OLE_OPEN = 40076;
inline constexpr UINT QXWS_CMD_OLE_PASTE_SPECIAL = 40077;
inline constexpr UINT QXWS_CMD_TAB_PAGE_TAB_ORDER = 40078;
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
