/*
 * Finds the grid inside a view, turns rows and columns into points in its client area, scrolls it
 * and writes its contents as text. Sizes are not assumed here but asked of the grid by expression,
 * and its scroll position tells which row is on top. Rows count from 1, and row 0 stands for the
 * header. GridCellPoint refuses a row that is not in view, so a caller that wants any row has to
 * use ScrollGridTo first.
 */
#include "tools/qxhost/session_grid.h"

#include <algorithm>
#include <cstdlib>

#include "platform/qxrse/qxrse.h"

namespace qxhost {
namespace {

constexpr LONG kTypeColumn = 1;
constexpr LONG kNameColumn = 2;
constexpr LONG kMarkerColumn = 3;

struct GridColumnName {
    const char* word;
    const char* object;
};
// The words a caller may use for a column, each with the name of the grid object whose position
// and width stand for it.
constexpr GridColumnName kColumns[] = {{"type", "var_type"}, {"name", "var_name"}, {"marker", "var_row"}};

int DescribedNumber(HWND grid, const std::string& expression) {
    char* text = QXRSE_Describe(grid, expression.c_str());
    // No text, or text that does not begin with a number, counts as 0. The number is taken before
    // the text is given back to the grid.
    const int number = text != nullptr ? std::atoi(text) : 0;
    QXRSE_FreeText(grid, text);
    return number;
}

std::string Item(HWND grid, LONG row, LONG column) {
    const LONG length = QXRSE_GetItemStringLength(grid, row, column, 0, 0);
    if (length < 0) return {};
    // One character more than the length makes room for the terminating zero, which the resize
    // below cuts off again: a length of 5 uses a buffer of 6.
    std::string text(size_t(length) + 1, '\0');
    QXRSE_GetItemString(grid, row, column, text.data(), length + 1, 0, 0);
    text.resize(size_t(length));
    return text;
}

// A dash stands for an empty field, so that a dumped line keeps its fields apart.
std::string Shown(const std::string& text) { return text.empty() ? "-" : text; }

bool IsMarkerRow(HWND grid, LONG row) { return !Item(grid, row, kMarkerColumn).empty(); }

}  // namespace

HWND StructureGrid(HWND view) {
    // Looks at the view's direct children only and takes the first one of the grid's class.
    for (HWND child = GetWindow(view, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        char className[32] = {};
        GetClassNameA(child, className, sizeof className);
        if (std::string(className) == QXRSE_CONTROL_CLASS) return child;
    }
    return nullptr;
}

namespace {

// The column's object name, none with the reason for a word that names no column.
const GridColumnName* ColumnNamed(const std::string& column, std::string* error) {
    for (const GridColumnName& known : kColumns)
        if (column == known.word) return &known;
    *error = (std::string("no column '") += column) += "' (type name marker)";
    return nullptr;
}

}  // namespace

std::optional<POINT> GridCellPoint(HWND grid, int row, const std::string& column, std::string* error) {
    const GridColumnName* named = ColumnNamed(column, error);
    if (named == nullptr) return std::nullopt;
    const LONG rows = LONG(SendMessageA(grid, QXRSE_GRID_ROW_COUNT, 0, 0));
    // Row 0 passes, as it means the header, and so does the last row, since rows count from 1.
    if (row < 0 || row > rows) {
        ((((*error = "the grid has no row ") += std::to_string(row)) += " (it has ") += std::to_string(rows)) += ")";
        return std::nullopt;
    }
    const int x = DescribedNumber(grid, std::string(named->object) += ".x");
    const int width = DescribedNumber(grid, std::string(named->object) += ".width");
    const int header = DescribedNumber(grid, "rowsheet.header.height");
    const int detail = DescribedNumber(grid, "rowsheet.detail.height");
    // The scroll position is taken as the number of rows above the top one: position 4 means that
    // row 5 is shown first.
    const int first = GetScrollPos(grid, SB_VERT) + 1;
    RECT client{};
    GetClientRect(grid, &client);
    // The middle of the row: with a header of 20, rows of 16 and row 5 on top, row 7 lies at 20 +
    // 2 * 16 + 8 = 60.
    const int y = row == 0 ? header / 2 : header + (row - first) * detail + detail / 2;
    // A row cut off at the bottom is still accepted as long as its middle is inside the client
    // area.
    if (row != 0 && (row < first || y >= client.bottom)) {
        ((((*error = "the grid does not show row ") += std::to_string(row)) += " (its first shown row is ") += std::to_string(first)) += ")";
        return std::nullopt;
    }
    return POINT{x + width / 2, y};
}

void ScrollGridTo(HWND grid, int row) {
    const int header = DescribedNumber(grid, "rowsheet.header.height");
    // At least 1, because the page size below is divided by it and an unanswered height reads as
    // 0.
    const int detail = std::max(1, DescribedNumber(grid, "rowsheet.detail.height"));
    RECT client{};
    GetClientRect(grid, &client);
    // Counts whole rows only: a client height of 200 with a header of 20 and rows of 16 gives 11.
    // The minimum of 1 lets the loop reach its goal even in a very low window.
    const int page = std::max(1, (int(client.bottom) - header) / detail);
    const LONG rows = LONG(SendMessageA(grid, QXRSE_GRID_ROW_COUNT, 0, 0));
    // The header and rows outside the grid are ignored without a word; for a row outside it,
    // GridCellPoint gives the reason.
    if (row < 1 || row > rows) return;
    for (;;) {
        const int first = GetScrollPos(grid, SB_VERT) + 1;
        if (row >= first && row < first + page) return;
        // Moves a single line a turn and then reads the position anew, so the wanted row ends up
        // at the nearest edge of the page and not beyond it.
        SendMessageA(grid, WM_VSCROLL, MAKEWPARAM(row < first ? SB_LINEUP : SB_LINEDOWN, 0), 0);
        if (GetScrollPos(grid, SB_VERT) + 1 == first) return;  // the rows scroll no further
    }
}

std::optional<POINT> GridHeaderBoundary(HWND grid, const std::string& column, std::string* error) {
    const GridColumnName* named = ColumnNamed(column, error);
    if (named == nullptr) return std::nullopt;
    const int x = DescribedNumber(grid, std::string(named->object) += ".x");
    const int width = DescribedNumber(grid, std::string(named->object) += ".width");
    // The column's right edge, at half the header's height.
    return POINT{x + width, DescribedNumber(grid, "rowsheet.header.height") / 2};
}

std::string GridDump(HWND grid) {
    std::string text;
    const LONG rows = LONG(SendMessageA(grid, QXRSE_GRID_ROW_COUNT, 0, 0));
    for (LONG row = 1; row <= rows; ++row) {
        ((((text += std::to_string(row)) += ' ') += Shown(Item(grid, row, kTypeColumn))) += ' ') += Shown(Item(grid, row, kNameColumn));
        text += IsMarkerRow(grid, row) ? " >\n" : "\n";
    }
    LONG row = 0, column = 0;
    QXRSE_GetCurrentCell(grid, &row, &column);
    ((text += "current: ") += std::to_string(row)) += ' ';
    (text += column == kTypeColumn ? "type" : column == kNameColumn ? "name" : "-") += '\n';
    text += "selected:";
    // Each selected row found is the start of the next search, and 0 ends the list.
    for (LONG next = 0; (next = LONG(SendMessageA(grid, QXRSE_GRID_NEXT_SELECTED, 0, next))) != 0;) (text += ' ') += std::to_string(next);
    return text += '\n';
}

std::vector<std::string> GridMembers(HWND grid) {
    std::vector<std::string> members;
    const LONG rows = LONG(SendMessageA(grid, QXRSE_GRID_ROW_COUNT, 0, 0));
    // Marker rows are left out, so the result can be shorter than the grid's row count; the rest
    // keep the grid's order as "type name".
    for (LONG row = 1; row <= rows; ++row)
        if (!IsMarkerRow(grid, row)) members.push_back((Item(grid, row, kTypeColumn) += ' ') += Item(grid, row, kNameColumn));
    return members;
}

}  // namespace qxhost
