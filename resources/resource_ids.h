// The ids of the module's menus, accelerator tables, bitmaps and cursors, each named once (the
// string ids are in string_ids.h).
#pragma once

#include "platform/win32/windows.h"

// The painters' menu bars.
inline constexpr UINT QXWS_MENU_FUNCTION_PAINTER = 6178;
inline constexpr UINT QXWS_MENU_APPLICATION_PAINTER = 6179;
inline constexpr UINT QXWS_MENU_FORM_PAINTER = 6180;
inline constexpr UINT QXWS_MENU_USER_OBJECT_PAINTER = 6197;
inline constexpr UINT QXWS_MENU_WINDOW_PAINTER = 6198;
inline constexpr UINT QXWS_MENU_STRUCTURE_PAINTER = 6199;
inline constexpr UINT QXWS_MENU_CUSTOM_NONVISUAL_PAINTER = 6219;
inline constexpr UINT QXWS_MENU_STANDARD_NONVISUAL_PAINTER = 6220;
inline constexpr UINT QXWS_MENU_MENU_PAINTER = 7505;
// Popups whose items only carry the painters' further shortcuts: the window painter's and the
// menu painter's.
inline constexpr UINT QXWS_MENU_PAINTER_SHORTCUTS = 7506;
inline constexpr UINT QXWS_MENU_MENU_PAINTER_SHORTCUTS = 6252;  // the function painter's too

// The surface's context menus (each one popup).
inline constexpr UINT QXWS_MENU_CONTROL = 6182;
inline constexpr UINT QXWS_MENU_FORM_OBJECT = 6183;
inline constexpr UINT QXWS_MENU_DRAWING_OBJECT = 6184;
inline constexpr UINT QXWS_MENU_ROWSHEET = 6185;
inline constexpr UINT QXWS_MENU_FORM_ROWSHEET = 6186;
inline constexpr UINT QXWS_MENU_ROWSHEET_NO_SCRIPTS = 6187;
inline constexpr UINT QXWS_MENU_CUSTOM_USER_OBJECT_SURFACE = 6188;
inline constexpr UINT QXWS_MENU_NONVISUAL_SURFACE = 6189;
inline constexpr UINT QXWS_MENU_OLE_CUSTOM_CONTROL = 6190;
inline constexpr UINT QXWS_MENU_OLE_CONTAINER = 6191;
inline constexpr UINT QXWS_MENU_TAB = 6193;
inline constexpr UINT QXWS_MENU_TAB_PAGE = 6194;
inline constexpr UINT QXWS_MENU_WINDOW_SURFACE = 6196;
inline constexpr UINT QXWS_MENU_BAR_MENU_ITEM = 6217;  // an item of the menu painter's WYSIWYG view
inline constexpr UINT QXWS_MENU_TREE_MENU_ITEM = 1416;  // an entry of the menu painter's tree view
inline constexpr UINT QXWS_MENU_SCRIPT_VIEW = 6202;     // the script view's editor
inline constexpr UINT QXWS_MENU_STRUCTURE_VIEW = 6203;  // the structure view's grid
inline constexpr UINT QXWS_MENU_PROTOTYPE = 6208;        // the prototype pane in a controls painter
inline constexpr UINT QXWS_MENU_PROTOTYPE_PARAMETERS = 6210;  // the prototype pane in the function painter
inline constexpr UINT QXWS_MENU_FUNCTION_LIST = 6205;
inline constexpr UINT QXWS_MENU_EVENT_LIST = 6206;
inline constexpr UINT QXWS_MENU_STRUCTURE_LIST = 6204;  // an item of the structure list

// Accelerator tables.
inline constexpr UINT QXWS_ACCELERATORS_WINDOW_PAINTER = 6008;
inline constexpr UINT QXWS_ACCELERATORS_MENU_PAINTER = 6009;
inline constexpr UINT QXWS_ACCELERATORS_USER_OBJECT_PAINTER = 6007;
inline constexpr UINT QXWS_ACCELERATORS_APPLICATION_PAINTER = 6004;
inline constexpr UINT QXWS_ACCELERATORS_NONVISUAL_PAINTER = 6048;
inline constexpr UINT QXWS_ACCELERATORS_STRUCTURE_PAINTER = 6047;
inline constexpr UINT QXWS_ACCELERATORS_FUNCTION_PAINTER = 6003;

// Bitmaps.
inline constexpr UINT QXWS_BITMAP_CASCADE_ARROW = 6013;      // menu painter: a drop-down item's submenu arrow
inline constexpr UINT QXWS_BITMAP_CHECK_MARK = 6211;         // menu painter: a checked item's mark
inline constexpr UINT QXWS_BITMAP_USER_EVENT_MARKER = 6022;  // the user event dialog's row marker
inline constexpr UINT QXWS_BITMAP_ROUTINE_IMAGES = 6207;     // event and function lists: script images
inline constexpr UINT QXWS_BITMAP_PANE_BUTTONS = 6222;       // script view: the pane buttons
inline constexpr UINT QXWS_BITMAP_LINE_MARKERS = 6227;       // script view: breakpoints and arrows
inline constexpr UINT QXWS_BITMAP_POPUP_ITEMS = 6242;        // script view: the popup list's glyphs
inline constexpr UINT QXWS_BITMAP_STRUCTURE_ITEM = 6209;     // structure list: a structure's image

// Cursors.
inline constexpr UINT QXWS_CURSOR_SPLITTER = 7439;

// Icons of the painter frames.
inline constexpr UINT QXWS_ICON_WINDOW_PAINTER = 6032;
inline constexpr UINT QXWS_ICON_MENU_PAINTER = 6033;
inline constexpr UINT QXWS_ICON_USER_OBJECT_PAINTER = 6031;
inline constexpr UINT QXWS_ICON_APPLICATION_PAINTER = 6179;
inline constexpr UINT QXWS_ICON_STRUCTURE_PAINTER = 6000;
inline constexpr UINT QXWS_ICON_FUNCTION_PAINTER = 1018;

// The type dialog of a new standard user object.
inline constexpr UINT QXWS_DIALOG_USER_OBJECT_TYPE = 6154;
inline constexpr UINT QXWS_DIALOG_NEW_FORM = 6145;
// Select Column: the table columns that have no object in the form yet.
inline constexpr UINT QXWS_DIALOG_SELECT_COLUMN = 6140;
inline constexpr int QXWS_ITEM_SELECT_COLUMN_LIST = 7350;
inline constexpr DWORD QXWS_HELP_SELECT_COLUMN = 46;
// Select Action: its list of actions, Parameters... and Help.
inline constexpr UINT QXWS_DIALOG_SELECT_ACTION = 6139;
inline constexpr int QXWS_ITEM_ACTION_LIST = 7349;
inline constexpr int QXWS_ITEM_ACTION_PARAMETERS = 7368;
inline constexpr int QXWS_ITEM_ACTION_HELP = 7362;
inline constexpr DWORD QXWS_HELP_SELECT_ACTION = 44;
// Specify Action Parameters: ten rows of a label and an edit, one per argument of the action.
inline constexpr UINT QXWS_DIALOG_ACTION_PARAMETERS = 6146;
inline constexpr int QXWS_ITEM_PARAMETER_FIRST_LABEL = 4181;
inline constexpr int QXWS_ITEM_PARAMETER_FIRST_EDIT = 4201;
inline constexpr int QXWS_PARAMETER_ROWS = 10;
inline constexpr DWORD QXWS_HELP_ACTION_PARAMETERS = 52;
// The row height, column text, Select Data Source and Select Update Table dialogs of forms.
inline constexpr UINT QXWS_DIALOG_GRID_HEIGHT = 6141;
inline constexpr UINT QXWS_DIALOG_GRID_TEXT = 6142;
inline constexpr UINT QXWS_DIALOG_SELECT_DATA_SOURCE = 6144;
inline constexpr UINT QXWS_DIALOG_SELECT_UPDATE_TABLE = 6147;
inline constexpr int QXWS_ITEM_GRID_HEIGHT_EDIT = 7359;
inline constexpr int QXWS_ITEM_GRID_HEIGHT_UNIT = 7361;
inline constexpr int QXWS_ITEM_GRID_TEXT_EDIT = 7360;
inline constexpr int QXWS_ITEM_DATA_SOURCE_DETAIL = 7354;
inline constexpr int QXWS_ITEM_DATA_SOURCE_MASTER = 7355;
inline constexpr int QXWS_ITEM_UPDATE_TABLE_LIST = 7372;
inline constexpr DWORD QXWS_HELP_DETAIL_HEIGHT = 48;
inline constexpr DWORD QXWS_HELP_HEADER_HEIGHT = 49;
inline constexpr DWORD QXWS_HELP_GRID_TEXT = 50;
inline constexpr DWORD QXWS_HELP_SELECT_DATA_SOURCE = 51;
inline constexpr DWORD QXWS_HELP_SELECT_UPDATE_TABLE = 53;
// The New Form dialog's items besides its buttons 4140 to 4142 and 4151 to 4175.
inline constexpr int QXWS_ITEM_NEW_FORM_DATA_SOURCE_GROUP = 7352;
inline constexpr int QXWS_ITEM_NEW_FORM_STYLE_GROUP = 7357;
inline constexpr int QXWS_ITEM_NEW_FORM_SCROLL = 7363;
inline constexpr int QXWS_ITEM_NEW_FORM_HELP = 7362;
inline constexpr UINT QXWS_ITEM_TYPE_LIST = 7408;
inline constexpr UINT QXWS_ITEM_TYPE_HELP = 7403;

// The style dialog of a custom visual or external user object (the environment opens it).
inline constexpr UINT QXWS_DIALOG_USER_OBJECT_STYLE = 6155;
inline constexpr UINT QXWS_DIALOG_USER_EVENTS = 6151;
inline constexpr UINT QXWS_ITEM_STYLE_DLL_NAME = 7397;
inline constexpr UINT QXWS_ITEM_STYLE_CLASS_NAME = 7392;
inline constexpr UINT QXWS_ITEM_STYLE_TEXT = 7413;
inline constexpr UINT QXWS_ITEM_STYLE_NUMBER = 7398;
inline constexpr UINT QXWS_ITEM_STYLE_BORDER = 7390;
inline constexpr UINT QXWS_ITEM_STYLE_HSCROLL = 7405;
inline constexpr UINT QXWS_ITEM_STYLE_VSCROLL = 7418;
inline constexpr UINT QXWS_ITEM_STYLE_UNITS_PER_LINE = 7416;
inline constexpr UINT QXWS_ITEM_STYLE_LINES_PER_PAGE = 7407;
inline constexpr UINT QXWS_ITEM_STYLE_UNITS_PER_COLUMN = 7415;
inline constexpr UINT QXWS_ITEM_STYLE_COLUMNS_PER_PAGE = 7394;
inline constexpr UINT QXWS_ITEM_STYLE_BROWSE = 7396;
inline constexpr UINT QXWS_ITEM_STYLE_HELP = 7403;
inline constexpr UINT QXWS_ITEM_STYLE_OK_SCRIPT = 7412;

// The application's Variable Types page and its edits.
inline constexpr UINT QXWS_DIALOG_VARIABLE_TYPES = 6082;
inline constexpr UINT QXWS_ITEM_SQLCA_CLASS = 7162;
inline constexpr UINT QXWS_ITEM_SQLDA_CLASS = 7163;
inline constexpr UINT QXWS_ITEM_SQLSA_CLASS = 7164;
inline constexpr UINT QXWS_ITEM_ERROR_CLASS = 7129;
inline constexpr UINT QXWS_ITEM_MESSAGE_CLASS = 7141;

// The ToolBar property page of a painted window, and its controls.
// "Paste Control Name Conflict": a pasted object's name is taken.
inline constexpr UINT QXWS_DIALOG_PASTE_NAME_CONFLICT = 6103;
inline constexpr UINT QXWS_ITEM_PASTE_NAME = 7275;
inline constexpr UINT QXWS_ITEM_PASTE_NAME_HELP = 7236;
inline constexpr UINT QXWS_DIALOG_TOOLBAR_PAGE = 6131;
inline constexpr UINT QXWS_DIALOG_INVALID_MENU_NAME = 7510;
// The code assistant host's Add and Remove dialogs and their list views.
inline constexpr UINT QXWS_DIALOG_CODE_ASSIST_ADD = 7532;
inline constexpr UINT QXWS_ITEM_CODE_ASSIST_ADD_LIST = 7533;
inline constexpr UINT QXWS_DIALOG_CODE_ASSIST_REMOVE = 7534;
inline constexpr UINT QXWS_ITEM_CODE_ASSIST_REMOVE_LIST = 7535;
inline constexpr UINT QXWS_ITEM_MENU_NAME_INVALID_CHARACTER = 7491;
inline constexpr UINT QXWS_ITEM_MENU_NAME_ENTERED = 7492;
inline constexpr UINT QXWS_ITEM_MENU_NAME_DUPLICATE = 7494;
inline constexpr UINT QXWS_ITEM_MENU_NAME_LABEL = 7495;
inline constexpr UINT QXWS_ITEM_MENU_NAME_SUGGESTED = 7498;
inline constexpr UINT QXWS_ITEM_MENU_NAME_RESERVED_WORD = 7501;
inline constexpr UINT QXWS_ITEM_MENU_NAME_HELP = 7377;
inline constexpr UINT QXWS_IDC_TOOLBAR_VISIBLE = 7342;
inline constexpr UINT QXWS_IDC_TOOLBAR_BOTTOM = 7177;
inline constexpr UINT QXWS_IDC_TOOLBAR_FLOAT = 7178;
inline constexpr UINT QXWS_IDC_TOOLBAR_LEFT = 7179;
inline constexpr UINT QXWS_IDC_TOOLBAR_RIGHT = 7180;
inline constexpr UINT QXWS_IDC_TOOLBAR_TOP = 7181;
inline constexpr UINT QXWS_IDC_TOOLBAR_X = 7347;
inline constexpr UINT QXWS_IDC_TOOLBAR_Y = 7348;
inline constexpr UINT QXWS_IDC_TOOLBAR_WIDTH = 7344;
inline constexpr UINT QXWS_IDC_TOOLBAR_HEIGHT = 7235;
inline constexpr UINT QXWS_IDC_STATIC = 65535;
