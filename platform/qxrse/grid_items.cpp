/*
 * Reads and writes single grid items for callers that hold only a window handle. Item calls first
 * turn the handle, row and column into an Item and answer -1 when there is none; type and value
 * checks follow before anything reaches the caller's memory. Setters store into the cell and
 * finish in Changed, which keeps the in-place edit and the drawn grid in step with it. No state is
 * kept here between calls: it all lives in the grid that FindGrid returns.
 */
#include "platform/qxrse/grid_items.h"

#include <cstring>
#include <string>

#include "platform/qxrse/grid_control.h"
#include "platform/qxrse/grid_messages.h"

namespace {

using qxrse::GridCell;
using qxrse::GridWindow;

// The cell and its column's type, or none.
struct Item {
    GridWindow* grid = nullptr;
    GridCell* cell = nullptr;
    LONG type = 0;
    explicit operator bool() const { return cell != nullptr; }
};

Item ItemAt(HWND window, LONG row, LONG column) {
    GridWindow* grid = qxrse::FindGrid(window);
    if (grid == nullptr) return {};
    GridCell* cell = qxrse::CellAt(*grid, row, column);
    // ColumnByNumber's answer is used without a null check, so this relies on CellAt answering
    // null for a column number the grid lacks.
    return cell != nullptr ? Item{grid, cell, qxrse::ColumnByNumber(*grid, column)->valueType} : Item{};
}


// After an item changed: the edit shows it when it is the current one, and the grid is drawn again.
LONG Changed(const Item& item, LONG row, LONG column) {
    // For the current cell the stored value replaces what the edit holds, so the edit no longer
    // counts as changed.
    if (row == item.grid->currentRow && column == item.grid->currentColumn) {
        item.grid->editChanged = false;
        qxrse::ShowCurrentItem(*item.grid);
    }
    qxrse::InvalidateGrid(*item.grid);
    return 1;
}

// typeFits is worked out by the caller before the item is looked up. That is harmless for a window
// that is no grid: its column type is 0, which fits no setter.
template <typename Setter>
LONG SetItem(HWND window, LONG row, LONG column, bool typeFits, Setter set) {
    Item item = ItemAt(window, row, column);
    if (!item || !typeFits) return -1;
    // A setter that answers false must leave the cell untouched, since nothing is rolled back
    // here. hasValue is set only after success, so a refused value does not turn an item without a
    // value into one with a value.
    if (!set(item)) return -1;
    item.cell->hasValue = true;
    return Changed(item, row, column);
}

}  // namespace

LONG QXRSE_GetCurrentCell(HWND window, LONG* row, LONG* column) {
    GridWindow* grid = qxrse::FindGrid(window);
    if (grid == nullptr) return -1;
    if (row != nullptr) *row = grid->currentRow;
    if (column != nullptr) *column = grid->currentColumn;
    return 1;
}

LONG QXRSE_SetCurrentCell(HWND window, LONG row, LONG column) {
    Item item = ItemAt(window, row, column);
    if (!item) return -1;
    qxrse::MoveCurrentCell(*item.grid, row, column);
    return 1;
}

LONG QXRSE_GetColumnType(HWND window, LONG column) {
    GridWindow* grid = qxrse::FindGrid(window);
    qxrse::GridColumn* found = grid != nullptr ? qxrse::ColumnByNumber(*grid, column) : nullptr;
    return found != nullptr ? found->valueType : 0;
}

LONG QXRSE_GetItemStringLength(HWND window, LONG row, LONG column, LONG, LONG) {
    Item item = ItemAt(window, row, column);
    // A missing item and an item without a value both give -1 here, while QXRSE_GetItemString
    // tells them apart.
    if (!item || !item.cell->hasValue) return -1;
    return LONG(qxrse::CellText(*item.cell, item.type).size());
}

LONG QXRSE_GetItemString(HWND window, LONG row, LONG column, char* buffer, LONG size, LONG, LONG) {
    Item item = ItemAt(window, row, column);
    if (!item) return -1;
    if (!item.cell->hasValue) return QXRSE_NO_VALUE;
    const std::string text = qxrse::CellText(*item.cell, item.type);
    // Without a usable buffer the call only measures: it answers the full length, to which the
    // caller adds one byte for the terminator.
    if (buffer == nullptr || size <= 0) return LONG(text.size());
    // size is at least 1 here, so the subtraction cannot wrap. A text of 5 bytes with size 4 gives
    // min(5, 3) = 3: three bytes are copied, the terminator goes to index 3 and the answer is 3,
    // not 5.
    const size_t length = std::min(text.size(), size_t(size) - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return LONG(length);
}

LONG QXRSE_SetItemString(HWND window, LONG row, LONG column, const char* text) {
    Item item = ItemAt(window, row, column);
    // A null text is taken as an empty one. This path bypasses SetItem and leaves hasValue to
    // SetCellText.
    if (!item || !qxrse::SetCellText(*item.cell, item.type, text != nullptr ? text : "")) return -1;
    return Changed(item, row, column);
}

LONG QXRSE_GetItemNumber(HWND window, LONG row, LONG column, double* value) {
    Item item = ItemAt(window, row, column);
    if (!item || !QXRSE_IsNumberValue(item.type) || value == nullptr) return -1;
    if (!item.cell->hasValue) return QXRSE_NO_VALUE;
    *value = item.cell->number;
    return 1;
}

LONG QXRSE_SetItemNumber(HWND window, LONG row, LONG column, double value) {
    return SetItem(window, row, column, QXRSE_IsNumberValue(QXRSE_GetColumnType(window, column)), [&](const Item& item) {
        item.cell->number = value;
        return true;
    });
}

LONG QXRSE_GetItemDecimal(HWND window, LONG row, LONG column, QXVM_Decimal* value) {
    Item item = ItemAt(window, row, column);
    // Only a decimal column passes; the number types are refused rather than converted, just as
    // QXRSE_GetItemNumber refuses decimals.
    if (!item || item.type != QXRSE_VALUE_DECIMAL || value == nullptr) return -1;
    if (!item.cell->hasValue) return QXRSE_NO_VALUE;
    *value = item.cell->decimal;
    return 1;
}

LONG QXRSE_SetItemDecimal(HWND window, LONG row, LONG column, const QXVM_Decimal* value) {
    return SetItem(window, row, column, QXRSE_GetColumnType(window, column) == QXRSE_VALUE_DECIMAL, [&](const Item& item) {
        // The checks come before the copy, so a refused decimal leaves the old one in place. A
        // scale equal to the maximum is still accepted.
        if (value == nullptr || value->Scale > QXVM_DECIMAL_MAX_SCALE) return false;
        item.cell->decimal = *value;
        return true;
    });
}

LONG QXRSE_GetItemDateTime(HWND window, LONG row, LONG column, QXVM_DateTime* value) {
    Item item = ItemAt(window, row, column);
    if (!item || !QXRSE_IsDateValue(item.type) || value == nullptr) return -1;
    if (!item.cell->hasValue) return QXRSE_NO_VALUE;
    *value = item.cell->dateTime;
    return 1;
}

LONG QXRSE_SetItemDateTime(HWND window, LONG row, LONG column, const QXVM_DateTime* value) {
    return SetItem(window, row, column, QXRSE_IsDateValue(QXRSE_GetColumnType(window, column)), [&](const Item& item) {
        // Months run from 0 to 11 and days from 1 to 31: month 11 with day 31 is accepted, month
        // 12 or day 0 is refused.
        if (value == nullptr || value->Month > 11 || value->Day < 1 || value->Day > 31) return false;
        item.cell->dateTime = *value;
        return true;
    });
}

LRESULT QXRSE_SendControlMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The call returns once the window has handled the message. The handle is not checked for
    // being a grid.
    return SendMessageA(window, message, wParam, lParam);
}
