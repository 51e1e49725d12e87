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

// Style bar: the text alignment buttons (a controls painter's CurrentAlign holds one of them).
inline constexpr UINT QXWS_CMD_ALIGN_LEFT = 1092;
inline constexpr UINT QXWS_CMD_ALIGN_CENTER = 1094;
inline constexpr UINT QXWS_CMD_ALIGN_RIGHT = 1096;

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
