// The items of a grid window: the current cell, column types, and each item's value as a text,
// a number, a decimal or a date-time. Rows and columns are numbered from 1 (columns by their
// table column number). Getters answer 1, QXRSE_NO_VALUE for an item without a value, and -1
// for a window that is no grid, a cell outside it or a value of another type.
#pragma once

#include "platform/qxvm/decimal.h"
#include "platform/qxvm/display_format.h"
#include "platform/win32/windows.h"

extern "C" {
LONG QXRSE_GetCurrentCell(HWND grid, LONG* row, LONG* column);
// The in-place edit moves onto the cell with its text (what it held goes into its item first).
LONG QXRSE_SetCurrentCell(HWND grid, LONG row, LONG column);
// The column's value type (grid_messages.h), 0 for none.
LONG QXRSE_GetColumnType(HWND grid, LONG column);
// The length of the item's text, negative without a value.
LONG QXRSE_GetItemStringLength(HWND grid, LONG row, LONG column, LONG reserved1, LONG reserved2);
// Copies the item's text (cut to size - 1 bytes, terminated); answers its length.
LONG QXRSE_GetItemString(HWND grid, LONG row, LONG column, char* buffer, LONG size, LONG reserved1, LONG reserved2);
// Takes a text as the column's type reads it; -1 (the item kept) for a text it does not read.
LONG QXRSE_SetItemString(HWND grid, LONG row, LONG column, const char* text);
LONG QXRSE_GetItemNumber(HWND grid, LONG row, LONG column, double* value);
LONG QXRSE_SetItemNumber(HWND grid, LONG row, LONG column, double value);
LONG QXRSE_GetItemDecimal(HWND grid, LONG row, LONG column, QXVM_Decimal* value);
LONG QXRSE_SetItemDecimal(HWND grid, LONG row, LONG column, const QXVM_Decimal* value);
LONG QXRSE_GetItemDateTime(HWND grid, LONG row, LONG column, QXVM_DateTime* value);
LONG QXRSE_SetItemDateTime(HWND grid, LONG row, LONG column, const QXVM_DateTime* value);
// A message to the grid window, as SendMessage.
LRESULT QXRSE_SendControlMessage(HWND grid, UINT message, WPARAM wParam, LPARAM lParam);
}
