// The grid window of the rowsheet engine: a "qxrs90" window whose object is a grid object
// (grid_objects.h). It holds rows of cells typed by their column, a current cell with an
// in-place edit window over it, selected rows and a drag line, takes the mouse and the keys as
// a person uses them and tells its parent through the notifications of grid_messages.h.
//
// Ownership: the engine keeps one GridWindow per grid window from QXRSE_CreateControl to the
// window's destruction; the in-place edit is a child window of the grid.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/qxrse/column_resize.h"
#include "platform/qxrse/rowsheet_objects.h"
#include "platform/qxvm/decimal.h"
#include "platform/qxvm/display_format.h"
#include "platform/win32/windows.h"

namespace qxrse {

// One item: no value, or a value of its column's type (text, number, decimal or date-time).
struct GridCell {
    bool hasValue = false;
    std::string text;
    double number = 0;
    QXVM_Decimal decimal{};
    QXVM_DateTime dateTime{};
};

struct GridColumn {
    std::string name;
    LONG number = 0;      // the table column's number (1-based)
    LONG valueType = 0;
    bool input = true;    // false: the column takes no typing (tab sequence 0)
    int width = 0;
    std::string header;   // the header band's text over the column
};

struct GridWindow {
    HWND window = nullptr;
    HWND edit = nullptr;
    WNDPROC baseProc = nullptr;   // the rowsheet window's own procedure
    WNDPROC editProc = nullptr;   // the edit control's own procedure
    std::vector<GridColumn> columns;   // left to right
    int headerHeight = 0;
    int detailHeight = 0;
    std::vector<std::vector<GridCell>> rows;  // cells by table column number - 1
    std::vector<bool> selected;
    LONG currentRow = 0;
    LONG currentColumn = 0;       // a table column number
    LONG topRow = 1;              // the first row shown under the header
    bool editChanged = false;     // the edit's text changed since the cell became current
    bool settingEditText = false;
    bool buttonHeld = false;
    POINT lastPointer{};          // client place of the last mouse message
    bool dragLineVisible = false;
    int dragLineY1 = 0;
    int dragLineY2 = 0;
    ColumnResize resize;          // a column boundary being dragged in the header
};

// The grid state of a window, null for a window that is no grid.
GridWindow* FindGrid(HWND window);
// Makes the window a grid of its grid object (called by QXRSE_CreateControl).
void AttachGrid(HWND window, QXRSE_OBJECT object);

// The column of a table column number; null when there is none.
GridColumn* ColumnByNumber(GridWindow& grid, LONG number);
// A cell of the grid, null outside its rows and columns.
GridCell* CellAt(GridWindow& grid, LONG row, LONG column);
// The cell's value as a text, as the run-time converts its type ("" without a value).
std::string CellText(const GridCell& cell, LONG valueType);
// Sets the cell from a text by its column's type (an empty text leaves a number, decimal or
// date without a value); false, the cell unchanged, for a text the type does not read.
bool SetCellText(GridCell& cell, LONG valueType, const std::string& text);
// The edit over the current cell showing its item's text, selected (hidden without a current
// cell or over a column that takes no input); what it held is dropped.
void ShowCurrentItem(GridWindow& grid);
// The edit over the current cell where the columns now lie.
void PositionEdit(GridWindow& grid);
// Scrolls the rows so that the first shown row is top (kept within the rows; the vertical scroll
// bar's position is top - 1).
void ScrollRows(GridWindow& grid, LONG top);
// Scrolls as little as it takes to show the whole row; false for a row the grid lacks.
bool ScrollRowIntoView(GridWindow& grid, LONG row);
// The row (0 the header, -1 none) and the column place (-1 none) under a client point.
std::pair<LONG, int> GridHitTest(const GridWindow& grid, POINT point);
// Redraws the grid when its redraw is on.
void InvalidateGrid(const GridWindow& grid);
// The edit's text goes into the current cell's item without notifications.
void TakeEditText(GridWindow& grid);
// Moves the current cell (the edit takes the item's text, selected); no notifications.
void MoveCurrentCell(GridWindow& grid, LONG row, LONG column);

// Describe and Modify of a grid window (grid_describe.cpp).
std::string DescribeGrid(const GridWindow& grid, std::string_view expressions);
// Empty when done, else the refused statement's fault.
std::string ModifyGrid(GridWindow& grid, std::string_view statements);
// "NAME\tROW" of the column under the client point (the header gives row 0); empty when none.
std::string GridObjectAt(const GridWindow& grid, POINT point);

}  // namespace qxrse
