// The controls painters' commands: the tools, their toolbars' drop-downs, the surface's context
// menus and the commands the painter posts to itself.
#pragma once

#include "platform/win32/windows.h"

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

// The toolbars' drop-downs: the control tools' (windows and user objects), the form tools' and
// the arranging one beside Bring to Front and Send to Back.
inline constexpr UINT QXWS_CMD_TOOLS_DROPDOWN = 726;
inline constexpr UINT QXWS_CMD_FORM_TOOLS_DROPDOWN = 736;
inline constexpr UINT QXWS_CMD_ARRANGE_DROPDOWN = 732;

// The surface's context menus.
inline constexpr UINT QXWS_CMD_PROPERTIES = 1456;
inline constexpr UINT QXWS_CMD_DUPLICATE = 40056;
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

// Commands of the control tree.
inline constexpr UINT QXWS_CMD_REBIND_CONTROLS = 40057;       // clear the selection, re-bind every class
inline constexpr UINT QXWS_CMD_RESET_CONTROL_NAMES = 40143;   // select the repeated names, then re-bind

// The command the selection utilities post to the painter window to publish the selection
// once however many selection changes come before it.
inline constexpr UINT QXWS_CMD_PUBLISH_SELECTION = 40001;
