// The messages a grid window of the rowsheet engine takes (sent to the window or through
// QXRSE_SendControlMessage) and the notification codes it sends its parent: WM_COMMAND with
// the code in the high word of wParam, the window's id in the low word, the grid as lParam.
#pragma once

#include "platform/win32/windows.h"

// Row messages; rows are numbered from 1.
inline constexpr UINT QXRSE_GRID_DELETE_ROW = 0x51B;      // (0, row); TRUE when deleted
inline constexpr UINT QXRSE_GRID_INSERT_ROW = 0x520;      // (0, row) before row; 0 or past the end appends; the new row, 0 refused
inline constexpr UINT QXRSE_GRID_CURRENT_ROW = 0x521;     // the current row, 0 without one
inline constexpr UINT QXRSE_GRID_SCROLL_TO_ROW = 0x523;   // (0, row) brings the row into view
inline constexpr UINT QXRSE_GRID_ROW_COUNT = 0x528;
inline constexpr UINT QXRSE_GRID_RESET = 0x531;           // removes every row
inline constexpr UINT QXRSE_GRID_SELECT_ROW = 0x535;      // (flag, row) selects (1) or deselects (0)
inline constexpr UINT QXRSE_GRID_NEXT_SELECTED = 0x536;   // (0, row) the next selected row after it, 0 none
inline constexpr UINT QXRSE_GRID_IS_SELECTED = 0x539;     // (0, row)
inline constexpr UINT QXRSE_GRID_ACCEPT_TEXT = 0x53A;     // the in-place edit's text goes into its item
inline constexpr UINT QXRSE_GRID_EDIT_WINDOW = 0x549;     // the in-place edit window

// Notification codes.
inline constexpr WORD QXRSE_GRIDN_FIRST_CHANGE = 0x100;   // the first change of the in-place edit's text
inline constexpr WORD QXRSE_GRIDN_PRESSED = 0x501;        // a button press, before the current cell moves
inline constexpr WORD QXRSE_GRIDN_CELL_CHANGED = 0x700;   // a new current cell
inline constexpr WORD QXRSE_GRIDN_ITEM_ACCEPTED = 0x800;  // the edit's text was written into its item
inline constexpr WORD QXRSE_GRIDN_FOCUS_LOST = 0x905;     // the focus left the grid and its edit
inline constexpr WORD QXRSE_GRIDN_POINTER_MOVED = 0x907;  // the pointer moved with the button held
inline constexpr WORD QXRSE_GRIDN_RELEASED = 0x909;       // the button was released
inline constexpr WORD QXRSE_GRIDN_RIGHT_CLICK = 0x90B;
inline constexpr WORD QXRSE_GRIDN_AFTER_ACCEPT = 0x90C;   // after an accepted item, the cell still current

// Value types of grid columns.
inline constexpr LONG QXRSE_VALUE_TEXT = 1;
inline constexpr LONG QXRSE_VALUE_NUMBER = 2;
inline constexpr LONG QXRSE_VALUE_DATETIME = 3;
inline constexpr LONG QXRSE_VALUE_DATE = 4;
inline constexpr LONG QXRSE_VALUE_TIME = 5;
inline constexpr LONG QXRSE_VALUE_TIMESTAMP = 6;
inline constexpr LONG QXRSE_VALUE_DECIMAL = 10;
inline constexpr LONG QXRSE_VALUE_ULONG = 11;
inline constexpr LONG QXRSE_VALUE_LONG = 12;
inline constexpr LONG QXRSE_VALUE_REAL = 13;

constexpr bool QXRSE_IsTextValue(LONG type) { return type == QXRSE_VALUE_TEXT || type == QXRSE_VALUE_TIMESTAMP; }
constexpr bool QXRSE_IsNumberValue(LONG type) {
    return type == QXRSE_VALUE_NUMBER || type == QXRSE_VALUE_ULONG || type == QXRSE_VALUE_LONG || type == QXRSE_VALUE_REAL;
}
constexpr bool QXRSE_IsDateValue(LONG type) {
    return type == QXRSE_VALUE_DATETIME || type == QXRSE_VALUE_DATE || type == QXRSE_VALUE_TIME;
}

// What an item getter answers for an item without a value.
inline constexpr LONG QXRSE_NO_VALUE = -6;
