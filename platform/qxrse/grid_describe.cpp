// Describe, Modify and the object under the pointer for grid windows: the band heights, the
// column count and each column's place and width; widths and the drag line are what a grid
// changes.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qxrse/grid_control.h"
#include "platform/qxrse/rowsheet_syntax.h"

namespace qxrse {
namespace {

// Each character of separators splits by itself, and empty parts are dropped, so two tabs in a row
// act as one. The parts point into text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::optional<int> NumberIn(std::string_view text) {
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be the number: 12px is refused, as is a value too large for int, while
    // -5 is read.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

const GridColumn* ColumnNamed(const GridWindow& grid, std::string_view name, int* left) {
    int x = 0;
    for (const GridColumn& column : grid.columns) {
        // left is written only on a match and is the sum of the widths before the column.
        if (SameName(column.name, name)) {
            *left = x;
            return &column;
        }
        x += column.width;
    }
    return nullptr;
}

std::string DescribeOne(const GridWindow& grid, std::string_view expression) {
    if (SameName(expression, "rowsheet.header.height")) return std::to_string(grid.headerHeight);
    if (SameName(expression, "rowsheet.detail.height")) return std::to_string(grid.detailHeight);
    if (SameName(expression, "rowsheet.column.count")) return std::to_string(grid.columns.size());
    // The last dot splits, so a column name may contain dots itself: a.b.width asks for the width
    // of a.b.
    const size_t dot = expression.rfind('.');
    if (dot == std::string_view::npos) return "!";
    int left = 0;
    const GridColumn* column = ColumnNamed(grid, expression.substr(0, dot), &left);
    const std::string_view attribute = expression.substr(dot + 1);
    // An exclamation mark answers an unknown object, a question mark an unknown attribute of a
    // known column.
    if (column == nullptr) return "!";
    if (SameName(attribute, "x")) return std::to_string(left);
    if (SameName(attribute, "width")) return std::to_string(column->width);
    return "?";
}

// One assignment; empty when done, else its fault.
std::string Assign(GridWindow& grid, std::string_view assignment) {
    const size_t equals = assignment.find('=');
    const std::string refused = std::string("Unknown property or value: ").append(assignment);
    if (equals == std::string_view::npos) return refused;
    const std::string_view target = assignment.substr(0, equals);
    const std::string_view value = assignment.substr(equals + 1);
    const size_t dot = target.rfind('.');
    if (dot == std::string_view::npos) return refused;
    const std::string_view owner = target.substr(0, dot), attribute = target.substr(dot + 1);
    // Tested before the columns, so a column of this name cannot be resized by Modify.
    if (SameName(owner, "dragline")) {
        if (SameName(attribute, "visible") && (SameName(value, "TRUE") || SameName(value, "FALSE"))) {
            grid.dragLineVisible = SameName(value, "TRUE");
        } else if (std::optional<int> y = NumberIn(value); y && SameName(attribute, "y1")) {
            // Stored as given, in unscrolled places; Paint subtracts the scrolled height. The
            // parsed y is still in scope in the next branch.
            grid.dragLineY1 = *y;
        } else if (y && SameName(attribute, "y2")) {
            grid.dragLineY2 = *y;
        } else {
            return refused;
        }
        InvalidateGrid(grid);
        return {};
    }
    int left = 0;
    // The cast only removes the const that ColumnNamed's parameter added; the grid passed in here
    // is itself not const.
    auto* column = const_cast<GridColumn*>(ColumnNamed(grid, owner, &left));
    std::optional<int> width = NumberIn(value);
    // Width is all that can be set on a column. 0 is accepted, a negative width is refused.
    if (column == nullptr || !SameName(attribute, "width") || !width || *width < 0) return refused;
    column->width = *width;
    // A new width moves or resizes the current cell when its column is this one or lies to the
    // right.
    PositionEdit(grid);
    InvalidateGrid(grid);
    return {};
}

}  // namespace

std::string DescribeGrid(const GridWindow& grid, std::string_view expressions) {
    std::string answer;
    for (std::string_view expression : Split(expressions, "\t")) {
        // DescribeOne never answers an empty text, so only the first answer goes without a line
        // break. With 3 columns and none called x, asking for rowsheet.column.count and x.width
        // gives 3 and an exclamation mark on two lines.
        if (!answer.empty()) answer += '\n';
        answer += DescribeOne(grid, expression);
    }
    return answer;
}

std::string ModifyGrid(GridWindow& grid, std::string_view statements) {
    // Stops at the first refused assignment; those before it stay in effect. A space separates
    // too, so no value can contain one.
    for (std::string_view assignment : Split(statements, "\t "))
        if (std::string fault = Assign(grid, assignment); !fault.empty()) return fault;
    return {};
}

std::string GridObjectAt(const GridWindow& grid, POINT point) {
    const auto [row, place] = GridHitTest(grid, point);
    // Row 0 passes, so a point in the header names its column too.
    if (row < 0 || place < 0) return {};
    return grid.columns[size_t(place)].name + "\t" + std::to_string(row);
}

}  // namespace qxrse
