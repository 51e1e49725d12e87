/*
 * Describes dialogs as constant data and joins them into one table. Each item array lists the
 * controls of one dialog, and kDialogs ties it to an id, a window style, a size, a caption and a
 * font. On the first call QXWS_DialogTable copies these entries into a vector and appends those of
 * the option pages and of the master/detail dialog. The order inside an item array matters:
 * Windows uses it for the Tab order, for the reach of a radio group and for the control that a
 * label's shortcut key leads to.
 */
#include "resources/dialog_templates.h"

#include "platform/win32/common_controls.h"
#include "platform/win32/windows.h"
#include "resources/master_detail_dialog.h"
#include "resources/option_pages.h"
#include "resources/resource_ids.h"

#include <vector>

namespace {

// The base of the item styles here. Without WS_VISIBLE a control would stay hidden until the
// dialog's code showed it.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// The automatic style toggles the check mark on a click, so the dialog's code only sets the first
// state and reads the last one.
constexpr DWORD kCheckBox = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
// Has neither WS_GROUP nor WS_TABSTOP: the first button of a set adds both. The arrow keys then
// move within the set, which runs up to the next control that has WS_GROUP.
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
// Only a frame with a caption: it takes no focus and does not itself tie radio buttons together,
// which WS_GROUP does.
constexpr DWORD kGroup = kChild | BS_GROUPBOX;
// A label cannot take the focus, so its shortcut key moves on to the next control that can. Each
// label with a shortcut therefore has to stand directly before its edit or list.
constexpr DWORD kLabel = kChild | SS_LEFT;
// ES_NUMBER is not among the styles, so the edit accepts letters and signs as well as digits, and
// whoever reads the text has to convert it.
constexpr DWORD kNumber = kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

// The five alignment buttons form one set: Top opens it with WS_GROUP, and the "Float Position"
// frame closes it with another. Without that second flag the set would run on into the position
// fields. The buttons are 13 units apart, from 34 to 86, and end at 96 inside a frame that reaches
// 102. A label lies 2 units lower than its edit (36 against 34), which lines up the two texts.
constexpr qxwin::DialogItemTemplate kToolbarPage[] = {
    {"Button", "&Visible", QXWS_IDC_TOOLBAR_VISIBLE, kCheckBox, 0, 7, 7, 60, 10},
    {"Button", "Alignment", QXWS_IDC_STATIC, kGroup, 0, 7, 22, 90, 80},
    {"Button", "&Top", QXWS_IDC_TOOLBAR_TOP, kRadio | WS_GROUP | WS_TABSTOP, 0, 14, 34, 70, 10},
    {"Button", "&Left", QXWS_IDC_TOOLBAR_LEFT, kRadio, 0, 14, 47, 70, 10},
    {"Button", "&Right", QXWS_IDC_TOOLBAR_RIGHT, kRadio, 0, 14, 60, 70, 10},
    {"Button", "&Bottom", QXWS_IDC_TOOLBAR_BOTTOM, kRadio, 0, 14, 73, 70, 10},
    {"Button", "&Float", QXWS_IDC_TOOLBAR_FLOAT, kRadio, 0, 14, 86, 70, 10},
    {"Button", "Float Position", QXWS_IDC_STATIC, kGroup | WS_GROUP, 0, 105, 22, 110, 80},
    {"Static", "&X:", QXWS_IDC_STATIC, kLabel, 0, 112, 36, 35, 8},
    {"Edit", "", QXWS_IDC_TOOLBAR_X, kNumber, 0, 150, 34, 55, 12},
    {"Static", "&Y:", QXWS_IDC_STATIC, kLabel, 0, 112, 52, 35, 8},
    {"Edit", "", QXWS_IDC_TOOLBAR_Y, kNumber, 0, 150, 50, 55, 12},
    {"Static", "&Width:", QXWS_IDC_STATIC, kLabel, 0, 112, 68, 35, 8},
    {"Edit", "", QXWS_IDC_TOOLBAR_WIDTH, kNumber, 0, 150, 66, 55, 12},
    {"Static", "Heigh&t:", QXWS_IDC_STATIC, kLabel, 0, 112, 84, 35, 8},
    {"Edit", "", QXWS_IDC_TOOLBAR_HEIGHT, kNumber, 0, 150, 82, 55, 12},
};

// The label's id 0xFFFF is the customary one for a static text that no code looks up. OK is the
// default button, so Enter in the name field confirms the new name, and Cancel with IDCANCEL also
// answers the Escape key.
constexpr qxwin::DialogItemTemplate kPasteNameConflictItems[] = {
    {"Static", "Unique Control &Name:", 0xFFFF, kChild | SS_LEFT, 0, 7, 9, 80, 8},
    {"Edit", "", QXWS_ITEM_PASTE_NAME, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 88, 7, 110, 12},
    {"Button", "OK", IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 206, 6, 50, 14},
    {"Button", "Cancel", IDCANCEL, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 206, 23, 50, 14},
    {"Button", "&Help", QXWS_ITEM_PASTE_NAME_HELP, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 206, 40, 50, 14},
};

// The reason texts share one place; the dialog shows the one that applies.
constexpr qxwin::DialogItemTemplate kInvalidMenuNameItems[] = {
    {"Static", "Menu Item: ", QXWS_IDC_STATIC, kLabel, 0, 7, 9, 60, 8},
    {"Static", "", QXWS_ITEM_MENU_NAME_LABEL, kLabel, 0, 70, 9, 130, 8},
    {"Static", "Invalid Name: ", QXWS_IDC_STATIC, kLabel, 0, 7, 23, 60, 8},
    {"Static", "", QXWS_ITEM_MENU_NAME_ENTERED, kLabel, 0, 70, 23, 130, 8},
    {"Static", "Reason: ", QXWS_IDC_STATIC, kLabel, 0, 7, 37, 60, 8},
    {"Static", "Invalid Character", QXWS_ITEM_MENU_NAME_INVALID_CHARACTER, kLabel, 0, 70, 37, 130, 8},
    {"Static", "Duplicate Name", QXWS_ITEM_MENU_NAME_DUPLICATE, kLabel, 0, 70, 37, 130, 8},
    {"Static", "Reserved Word", QXWS_ITEM_MENU_NAME_RESERVED_WORD, kLabel, 0, 70, 37, 130, 8},
    {"Static", "Suggested Name: ", QXWS_IDC_STATIC, kLabel, 0, 7, 53, 60, 8},
    {"Edit", "", QXWS_ITEM_MENU_NAME_SUGGESTED, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 70, 51, 130, 12},
    {"Button", "OK", IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 208, 7, 50, 14},
    {"Button", "&Help", QXWS_ITEM_MENU_NAME_HELP, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 208, 24, 50, 14},
};

// The type dialog of a new standard user object: its list is sorted.
constexpr qxwin::DialogItemTemplate kUserObjectTypeItems[] = {
    {"Static", "&Types:", QXWS_IDC_STATIC, kLabel, 0, 7, 7, 100, 8},
    {"ListBox", "", QXWS_ITEM_TYPE_LIST,
     kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_SORT | LBS_NOTIFY, 0, 7, 18, 130, 110},
    {"Button", "OK", IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 145, 18, 50, 14},
    {"Button", "Cancel", IDCANCEL, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 145, 35, 50, 14},
    {"Button", "&Help", QXWS_ITEM_TYPE_HELP, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 145, 52, 50, 14},
};

// Has the same bits as kNumber at present, but it is used for names and texts; a change to one of
// the two does not reach the other.
constexpr DWORD kClassEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// An ordinary button. The default button of a dialog is written out with BS_DEFPUSHBUTTON instead,
// and a dialog should have only one, since Enter presses it.
constexpr DWORD kPush = kChild | WS_TABSTOP | BS_PUSHBUTTON;
// The style dialog of a user object: the external settings above, the custom visual object's
// scrolling values below, the border and scroll bars for both.
constexpr qxwin::DialogItemTemplate kUserObjectStyleItems[] = {
    {"Static", "&DLL Name:", QXWS_IDC_STATIC, kLabel, 0, 7, 9, 60, 8},
    {"Edit", "", QXWS_ITEM_STYLE_DLL_NAME, kClassEdit, 0, 70, 7, 150, 12},
    {"Button", "&Browse...", QXWS_ITEM_STYLE_BROWSE, kPush, 0, 225, 6, 50, 14},
    {"Static", "&Class Name:", QXWS_IDC_STATIC, kLabel, 0, 7, 25, 60, 8},
    {"Edit", "", QXWS_ITEM_STYLE_CLASS_NAME, kClassEdit, 0, 70, 23, 150, 12},
    {"Static", "&Text:", QXWS_IDC_STATIC, kLabel, 0, 7, 41, 60, 8},
    {"Edit", "", QXWS_ITEM_STYLE_TEXT, kClassEdit, 0, 70, 39, 150, 12},
    {"Static", "&Style:", QXWS_IDC_STATIC, kLabel, 0, 7, 57, 60, 8},
    {"Edit", "", QXWS_ITEM_STYLE_NUMBER, kNumber, 0, 70, 55, 150, 12},
    {"Button", "B&order", QXWS_ITEM_STYLE_BORDER, kCheckBox, 0, 7, 73, 70, 10},
    {"Button", "&Horizontal Scroll Bar", QXWS_ITEM_STYLE_HSCROLL, kCheckBox, 0, 7, 86, 100, 10},
    {"Button", "&Vertical Scroll Bar", QXWS_ITEM_STYLE_VSCROLL, kCheckBox, 0, 7, 99, 100, 10},
    {"Static", "Units Per Line:", QXWS_IDC_STATIC, kLabel, 0, 115, 75, 60, 8},
    {"Edit", "", QXWS_ITEM_STYLE_UNITS_PER_LINE, kNumber, 0, 180, 73, 40, 12},
    {"Static", "Lines Per Page:", QXWS_IDC_STATIC, kLabel, 0, 115, 89, 60, 8},
    {"Edit", "", QXWS_ITEM_STYLE_LINES_PER_PAGE, kNumber, 0, 180, 87, 40, 12},
    {"Static", "Units Per Column:", QXWS_IDC_STATIC, kLabel, 0, 115, 103, 60, 8},
    {"Edit", "", QXWS_ITEM_STYLE_UNITS_PER_COLUMN, kNumber, 0, 180, 101, 40, 12},
    {"Static", "Columns Per Page:", QXWS_IDC_STATIC, kLabel, 0, 115, 117, 60, 8},
    {"Edit", "", QXWS_ITEM_STYLE_COLUMNS_PER_PAGE, kNumber, 0, 180, 115, 40, 12},
    {"Button", "OK", IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 225, 40, 50, 14},
    {"Button", "OK + &Script", QXWS_ITEM_STYLE_OK_SCRIPT, kPush, 0, 225, 57, 50, 14},
    {"Button", "Cancel", IDCANCEL, kPush, 0, 225, 74, 50, 14},
    {"Button", "&Help", QXWS_ITEM_STYLE_HELP, kPush, 0, 225, 91, 50, 14},
};
// A page without buttons of its own: kDialogs creates it as a child window, not as a popup. The
// five rows are 16 units apart, with edits at 7, 23, 39, 55 and 71. The shortcut letters C, D, S,
// E and M differ from each other, so a new row needs a letter that is still free.
constexpr qxwin::DialogItemTemplate kVariableTypesItems[] = {
    {"Static", "SQL&CA:", QXWS_IDC_STATIC, kLabel, 0, 7, 9, 50, 8},
    {"Edit", "", QXWS_ITEM_SQLCA_CLASS, kClassEdit, 0, 60, 7, 150, 12},
    {"Static", "SQL&DA:", QXWS_IDC_STATIC, kLabel, 0, 7, 25, 50, 8},
    {"Edit", "", QXWS_ITEM_SQLDA_CLASS, kClassEdit, 0, 60, 23, 150, 12},
    {"Static", "SQL&SA:", QXWS_IDC_STATIC, kLabel, 0, 7, 41, 50, 8},
    {"Edit", "", QXWS_ITEM_SQLSA_CLASS, kClassEdit, 0, 60, 39, 150, 12},
    {"Static", "&Error:", QXWS_IDC_STATIC, kLabel, 0, 7, 57, 50, 8},
    {"Edit", "", QXWS_ITEM_ERROR_CLASS, kClassEdit, 0, 60, 55, 150, 12},
    {"Static", "&Message:", QXWS_IDC_STATIC, kLabel, 0, 7, 73, 50, 8},
    {"Edit", "", QXWS_ITEM_MESSAGE_CLASS, kClassEdit, 0, 60, 71, 150, 12},
};

// New Form: drawn buttons of the data sources and of the first four styles (more are made as
// the style list needs them).
constexpr DWORD kDrawn = kChild | WS_TABSTOP;
// The window class qxdrawbt90 has to be registered before this dialog is created, because Windows
// fails to create a dialog that holds a control of an unknown class. The ids are plain numbers in
// two runs, 4140 to 4142 for the data sources and 4151 to 4154 for the styles. The fourth style
// button ends at 162 + 47 = 209, still inside the frame that ends at 6 + 209 = 215.
constexpr qxwin::DialogItemTemplate kNewFormItems[] = {
    {"Button", "Data Source", QXWS_ITEM_NEW_FORM_DATA_SOURCE_GROUP, kGroup, 0, 6, 5, 209, 61},
    {"qxdrawbt90", "Quick Select", 4140, kDrawn, 0, 10, 20, 47, 42},
    {"qxdrawbt90", "SQL Select", 4141, kDrawn, 0, 62, 20, 47, 42},
    {"qxdrawbt90", "Query", 4142, kDrawn, 0, 112, 20, 47, 42},
    {"Button", "Form Style", QXWS_ITEM_NEW_FORM_STYLE_GROUP, kGroup, 0, 6, 75, 209, 61},
    {"qxdrawbt90", "", 4151, kDrawn, 0, 10, 88, 47, 46},
    {"qxdrawbt90", "", 4152, kDrawn, 0, 62, 88, 47, 46},
    {"qxdrawbt90", "", 4153, kDrawn, 0, 112, 88, 47, 46},
    {"qxdrawbt90", "", 4154, kDrawn, 0, 162, 88, 47, 46},
    {"ScrollBar", "", QXWS_ITEM_NEW_FORM_SCROLL, kChild | SBS_HORZ, 0, 6, 146, 210, 10},
    {"Button", "OK", IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 225, 10, 40, 14},
    {"Button", "Cancel", IDCANCEL, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 225, 30, 40, 14},
    {"Button", "&Help", QXWS_ITEM_NEW_FORM_HELP, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 225, 50, 40, 14},
};

// The list has no LBS_SORT, so the columns stay in the order in which they are added. LBS_NOTIFY
// tells the dialog about selection changes and double clicks. The Help button has the same id as
// in New Form, which is possible because ids need to be unique only within one dialog.
constexpr qxwin::DialogItemTemplate kSelectColumnItems[] = {
    {"Static", "&Columns:", QXWS_IDC_STATIC, kLabel, 0, 7, 7, 120, 8},
    {"ListBox", "", QXWS_ITEM_SELECT_COLUMN_LIST, kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, 0, 7, 18, 130, 65},
    {"Button", "OK", IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 144, 18, 47, 14},
    {"Button", "Cancel", IDCANCEL, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 144, 36, 47, 14},
    {"Button", "&Help", QXWS_ITEM_NEW_FORM_HELP, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 144, 54, 47, 14},
};

// The form painter's row height, column text, data source and update table dialogs.
constexpr qxwin::DialogItemTemplate kGridHeightItems[] = {
    {"Static", "Heigh&t:", QXWS_IDC_STATIC, kLabel, 0, 7, 9, 30, 8},
    {"Edit", "", QXWS_ITEM_GRID_HEIGHT_EDIT, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 38, 7, 36, 12},
    {"Static", "", QXWS_ITEM_GRID_HEIGHT_UNIT, kLabel, 0, 7, 26, 67, 8},
    {"Button", "OK", IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 80, 4, 40, 14},
    {"Button", "Cancel", IDCANCEL, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 80, 20, 40, 14},
    {"Button", "&Help", QXWS_ITEM_NEW_FORM_HELP, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 80, 36, 40, 14},
};
// The edit has ES_MULTILINE but not ES_WANTRETURN, so a plain Enter presses OK and a new line
// needs Ctrl+Enter, as the first text tells the user. Adding ES_WANTRETURN would make that hint
// wrong. Without ES_AUTOHSCROLL long lines wrap at the edge of the box.
constexpr qxwin::DialogItemTemplate kGridTextItems[] = {
    {"Static", "Use Ctrl+Enter to open a new line.", QXWS_IDC_STATIC, kLabel, 0, 7, 7, 140, 8},
    {"Static", "&Text:", QXWS_IDC_STATIC, kLabel, 0, 7, 20, 40, 8},
    {"Edit", "", QXWS_ITEM_GRID_TEXT_EDIT,
     kChild | WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 0, 7, 31, 140, 48},
    {"Button", "OK", IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 157, 7, 47, 14},
    {"Button", "Cancel", IDCANCEL, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 157, 25, 47, 14},
    {"Button", "&Help", QXWS_ITEM_NEW_FORM_HELP, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 157, 43, 47, 14},
};
// These radio buttons are not the automatic kind, so a click does not move the mark by itself: the
// dialog's code has to check one and clear the other. BS_NOTIFY makes them report focus changes
// too. WS_GROUP on Master opens the pair and WS_GROUP on OK ends it.
constexpr qxwin::DialogItemTemplate kSelectDataSourceItems[] = {
    {"Button", "Data Source", QXWS_IDC_STATIC, kChild | BS_GROUPBOX, 0, 7, 4, 56, 50},
    {"Button", "&Master", QXWS_ITEM_DATA_SOURCE_MASTER, kChild | WS_TABSTOP | WS_GROUP | BS_RADIOBUTTON | BS_NOTIFY, 0, 14,
     18, 44, 10},
    {"Button", "&Detail", QXWS_ITEM_DATA_SOURCE_DETAIL, kChild | BS_RADIOBUTTON | BS_NOTIFY, 0, 14, 34, 44, 10},
    {"Button", "OK", IDOK, kChild | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0, 68, 7, 44, 14},
    {"Button", "Cancel", IDCANCEL, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 68, 25, 44, 14},
    {"Button", "&Help", QXWS_ITEM_NEW_FORM_HELP, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 68, 43, 44, 14},
};
// Unlike the column list, this one is sorted, so a table's position in the list can differ from
// the order in which it was added. Identify the selection by its text or item data, not by its
// index.
constexpr qxwin::DialogItemTemplate kSelectUpdateTableItems[] = {
    {"Static", "&Tables:", QXWS_IDC_STATIC, kLabel, 0, 7, 7, 120, 8},
    {"ListBox", "", QXWS_ITEM_UPDATE_TABLE_LIST, kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_SORT, 0, 7,
     18, 130, 65},
    {"Button", "OK", IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 144, 18, 47, 14},
    {"Button", "Cancel", IDCANCEL, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 144, 36, 47, 14},
    {"Button", "&Help", QXWS_ITEM_NEW_FORM_HELP, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 144, 54, 47, 14},
};

// The code assistant host's Add and Remove dialogs: an icon view of a category's assistants.
constexpr DWORD kAssistantList = kChild | WS_TABSTOP | WS_BORDER | LVS_ICON | LVS_SINGLESEL | LVS_AUTOARRANGE;
// The list view is a common control, so its class has to be registered by the common controls
// library before the dialog is created. The buttons are aligned to the list's right edge: 237 + 50
// = 287 = 7 + 280.
constexpr qxwin::DialogItemTemplate kCodeAssistAddItems[] = {
    {WC_LISTVIEWA, "", QXWS_ITEM_CODE_ASSIST_ADD_LIST, kAssistantList, WS_EX_CLIENTEDGE, 7, 13, 280, 80},
    {"Button", "OK", IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 182, 106, 50, 14},
    {"Button", "Cancel", IDCANCEL, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 237, 106, 50, 14},
};
// The same layout as the Add dialog, with a list id of its own; a change of size has to be made in
// both arrays and in both entries of kDialogs.
constexpr qxwin::DialogItemTemplate kCodeAssistRemoveItems[] = {
    {WC_LISTVIEWA, "", QXWS_ITEM_CODE_ASSIST_REMOVE_LIST, kAssistantList, WS_EX_CLIENTEDGE, 7, 13, 280, 80},
    {"Button", "OK", IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 182, 106, 50, 14},
    {"Button", "Cancel", IDCANCEL, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 237, 106, 50, 14},
};

// The user event dialog: eight rows of a name edit, an id edit and an "Args..." button; the
// button 7401 lies outside the dialog, disabled, and only takes a posted Tab.
constexpr DWORD kEventEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_LOWERCASE;
// Rows count from 1 and are 16 units apart: row 1 lies at 27 and row 8 at 27 + 16 * 7 = 139. With
// a height of 12 the last row ends at 151, inside the frame that ends at 9 + 149 = 158. The cast
// is needed because the sum is an int and the template's braces do not allow narrowing.
constexpr short EventRowTop(int row) { return static_cast<short>(27 + 16 * (row - 1)); }
// The ids are 4301 to 4308. The three id blocks are ten apart, so an eleventh row would get 4311
// for its name, which is already the id edit of row 1.
constexpr qxwin::DialogItemTemplate EventName(int row) {
    return {"Edit", "", static_cast<UINT>(4300 + row), kEventEdit, 0, 24, EventRowTop(row), 70, 12};
}
// The ids are 4311 to 4318. Typed letters turn to lower case here as in the name edit, so
// comparisons with event ids have to allow for that.
constexpr qxwin::DialogItemTemplate EventId(int row) {
    return {"Edit", "", static_cast<UINT>(4310 + row), kEventEdit, 0, 100, EventRowTop(row), 70, 12};
}
// The ids are 4321 to 4328, so the dialog's code can get the row back by subtracting 4320.
constexpr qxwin::DialogItemTemplate EventArgs(int row) {
    return {"Button", "Args...", static_cast<UINT>(4320 + row), kPush, 0, 176, EventRowTop(row), 40, 12};
}
// Each row is listed as name, id and button, so Tab crosses a row before going down. OK has the id
// 7409 and not IDOK, so the dialog's code has to handle that number, while Cancel keeps IDCANCEL.
// The list of event ids starts disabled and has to be enabled before it can be used. The scroll
// bar ends at 225 + 10 = 235, the right edge of the frame. The button 7401 starts at 425, beyond
// the dialog's width of 290.
constexpr qxwin::DialogItemTemplate kUserEventItems[] = {
    {"Static", "", 7404, kChild | SS_ETCHEDFRAME, 0, 6, 9, 229, 149},
    {"Static", "Event Name", QXWS_IDC_STATIC, kLabel, 0, 27, 13, 60, 12},
    {"Static", "Event ID", QXWS_IDC_STATIC, kLabel, 0, 103, 13, 60, 12},
    EventName(1), EventId(1), EventArgs(1),
    EventName(2), EventId(2), EventArgs(2),
    EventName(3), EventId(3), EventArgs(3),
    EventName(4), EventId(4), EventArgs(4),
    EventName(5), EventId(5), EventArgs(5),
    EventName(6), EventId(6), EventArgs(6),
    EventName(7), EventId(7), EventArgs(7),
    EventName(8), EventId(8), EventArgs(8),
    {"ScrollBar", "", 7418, kChild | SBS_VERT, 0, 225, 10, 10, 148},
    {"Static", "&Paste Event ID:", QXWS_IDC_STATIC, kLabel, 0, 6, 164, 100, 12},
    {"ListBox", "", 7408, kChild | WS_DISABLED | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY, 0, 6, 176, 229, 64},
    {"Button", "OK", 7409, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 244, 10, 40, 14},
    {"Button", "Cancel", IDCANCEL, kPush, 0, 244, 30, 40, 14},
    {"Button", "&Delete", 7395, kPush, 0, 244, 50, 40, 14},
    {"Button", "&Help", 7403, kPush, 0, 244, 70, 40, 14},
    {"Button", "", 7401, kPush | WS_DISABLED, 0, 425, 90, 40, 14},
};

// The action list is sorted, so its order does not tell in which order the actions were added.
// LBS_NOTIFY lets the dialog follow the selection.
constexpr qxwin::DialogItemTemplate kSelectActionItems[] = {
    {"Static", "Select an action from the list below and", 0xFFFF, kLabel, 0, 7, 7, 160, 8},
    {"Static", "provide parameters as required.", 0xFFFF, kLabel, 0, 7, 16, 160, 8},
    {"Static", "&Actions:", 0xFFFF, kLabel, 0, 7, 28, 60, 8},
    {"ListBox", "", QXWS_ITEM_ACTION_LIST, kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_NOTIFY, 0, 7, 38, 160, 58},
    {"Button", "OK", IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 175, 7, 50, 14},
    {"Button", "Cancel", IDCANCEL, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 175, 24, 50, 14},
    {"Button", "&Parameters...", QXWS_ITEM_ACTION_PARAMETERS, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 175, 41, 50, 14},
    {"Button", "&Help", QXWS_ITEM_ACTION_HELP, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 175, 58, 50, 14},
};

// The fields after the style are the extended style, position, width, height, caption, font size
// and font face; sizes are in dialog units, which scale with the font. DS_SETFONT has to stay in
// each style, as it makes Windows read the font fields. Variable Types and ToolBar are WS_CHILD
// pages of 222 by 110, to be placed in a parent window, while the others are popups with a frame
// and a title bar. The invalid menu name dialog has no WS_SYSMENU and so no close box, which goes
// with its lack of a Cancel button.
constexpr qxwin::DialogResource kDialogs[] = {
    {QXWS_DIALOG_NEW_FORM, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 272, 160, "New Form", 8,
     "MS Sans Serif", kNewFormItems},
    {QXWS_DIALOG_SELECT_COLUMN, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 198, 90,
     "Select Column", 8, "MS Sans Serif", kSelectColumnItems},
    {QXWS_DIALOG_GRID_HEIGHT, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 127, 52, "", 8,
     "MS Sans Serif", kGridHeightItems},
    {QXWS_DIALOG_GRID_TEXT, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 211, 86,
     "Set Grid Column Text", 8, "MS Sans Serif", kGridTextItems},
    {QXWS_DIALOG_SELECT_DATA_SOURCE, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 118, 64,
     "Select Data Source", 8, "MS Sans Serif", kSelectDataSourceItems},
    {QXWS_DIALOG_SELECT_UPDATE_TABLE, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 198, 90,
     "Select Update Table", 8, "MS Sans Serif", kSelectUpdateTableItems},
    {QXWS_DIALOG_VARIABLE_TYPES, WS_CHILD | DS_SETFONT, 0, 0, 0, 222, 110, "Variable Types", 8, "MS Sans Serif",
     kVariableTypesItems},
    {QXWS_DIALOG_USER_OBJECT_TYPE, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 202, 135,
     "", 8, "MS Sans Serif", kUserObjectTypeItems},
    {QXWS_DIALOG_USER_EVENTS, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 290, 242, "", 8,
     "MS Sans Serif", kUserEventItems},
    {QXWS_DIALOG_USER_OBJECT_STYLE, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 282, 135,
     "User Object Style", 8, "MS Sans Serif", kUserObjectStyleItems},
    {QXWS_DIALOG_PASTE_NAME_CONFLICT, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 263, 61,
     "Paste Control Name Conflict", 8, "MS Sans Serif", kPasteNameConflictItems},
    {QXWS_DIALOG_INVALID_MENU_NAME, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION, 0, 0, 0, 265, 72,
     "Invalid Menu Item Name", 8, "MS Sans Serif", kInvalidMenuNameItems},
    {QXWS_DIALOG_CODE_ASSIST_ADD, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 296, 126, "Add", 8,
     "MS Sans Serif", kCodeAssistAddItems},
    {QXWS_DIALOG_CODE_ASSIST_REMOVE, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 296, 126,
     "Remove", 8, "MS Sans Serif", kCodeAssistRemoveItems},
    {QXWS_DIALOG_TOOLBAR_PAGE, WS_CHILD | DS_SETFONT, 0, 0, 0, 222, 110, "ToolBar", 8, "MS Sans Serif", kToolbarPage},
    {QXWS_DIALOG_SELECT_ACTION, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 232, 102,
     "Select Action", 8, "MS Sans Serif", kSelectActionItems},
};

}  // namespace

// The Options sheet's pages and the master/detail dialog join the table.
std::span<const qxwin::DialogResource> QXWS_DialogTable() {
    // Built by a lambda on the first call and constant from then on, so the two other tables are
    // read only once.
    static const std::vector<qxwin::DialogResource> kAll = [] {
        // The dialogs of this module come first, followed by the option pages and then the
        // master/detail dialog.
        std::vector<qxwin::DialogResource> all(std::begin(kDialogs), std::end(kDialogs));
        for (const qxwin::DialogResource& page : QXWS_OptionPageDialogs()) all.push_back(page);
        for (const qxwin::DialogResource& dialog : QXWS_MasterDetailDialogs()) all.push_back(dialog);
        return all;
    }();
    // The vector does not grow after it is built, so the returned view stays valid until the
    // program ends.
    return kAll;
}
