// What the session runner reads of a structure view's grid and where it aims in it: the grid
// window among the view's children, the place of a cell from the grid's own Describe of its
// columns and bands, and the rows as they show.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/win32/windows.h"

namespace qxhost {

// The grid window of the structure view's window; null when it has none.
HWND StructureGrid(HWND view);
// The client point in the middle of the cell (COLUMN type, name or marker; row 0 the header)
// as the rows are scrolled; none with the reason when the grid has no such cell or does not show it.
std::optional<POINT> GridCellPoint(HWND grid, int row, const std::string& column, std::string* error);
// Scrolls the rows, as a person does with the scroll bar, until the row shows (nothing for the
// header or a row the grid lacks).
void ScrollGridTo(HWND grid, int row);
// The client point on the boundary at the right of the column's header.
std::optional<POINT> GridHeaderBoundary(HWND grid, const std::string& column, std::string* error);
// One line a row "ROW TYPE NAME" ("-" for an empty item, ">" ending the new-member row), then
// the current cell and the selected rows.
std::string GridDump(HWND grid);
// "TYPE NAME" of each row but the new-member row, in order.
std::vector<std::string> GridMembers(HWND grid);

}  // namespace qxhost
