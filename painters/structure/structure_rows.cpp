// The structure view's row selection: clicks in the marker column select rows (Shift a range
// from the anchor row, Ctrl one row more or less), and the queries over selected rows.

#include <cstdlib>
#include <cstring>

#include "framework/module/module_startup.h"
#include "painters/structure/structure_view.h"
#include "resources/string_ids.h"

namespace {
constexpr size_t kPointerTextSize = 128;
// Digits, letters and the underscore fall between the two limits. The zero byte counts as a
// separator, so loops that skip separators must test for the end of the text first. Bytes from
// 0x80 up also split a name.
bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= 0x2F || static_cast<unsigned char>(c) >= 0x7E; }
}  // namespace

// Splits the grid's text into an object name and a row number: "type_name", a tab and "12" give
// the name type_name and row 12. With no object under the pointer the text is empty, and the
// result is an empty name and row 0.
CQXWS_StructureView::PointerObject CQXWS_StructureView::ObjectUnderPointer() {
    char text[kPointerTextSize] = {};
    QXRSE_GetObjectAtPointer(gridWindow, text, int(sizeof text));
    PointerObject found;
    const char* at = text;
    while (*at != '\0' && IsSeparator(*at)) ++at;
    const char* nameEnd = at;
    while (*nameEnd != '\0' && !IsSeparator(*nameEnd)) ++nameEnd;
    found.name.assign(at, nameEnd);
    at = nameEnd;
    while (*at != '\0' && IsSeparator(*at)) ++at;
    found.row = atoi(at);
    return found;
}

std::string CQXWS_StructureView::MarkerColumnName() {
    char text[32] = {};
    LoadStringA(g_qxwsProcess.workspaceInstance, QXWS_IDS_MARKER_COLUMN, text, sizeof text);
    return text;
}

bool CQXWS_StructureView::IsRowSelected(LONG row) const {
    return SendMessageA(gridWindow, QXRSE_GRID_IS_SELECTED, 0, row) != 0;
}

// Shift is tested before Ctrl, so holding both extends the range. The current cell stays on
// lastRow rather than moving to the pressed row.
void CQXWS_StructureView::PressMarker(LONG row) {
    lastAction = 0;
    QXRSE_SetCurrentCell(gridWindow, lastRow, QXWS_STRUCTURE_NAME_COLUMN);
    if (HWND edit = reinterpret_cast<HWND>(SendMessageA(gridWindow, QXRSE_GRID_EDIT_WINDOW, 0, 0))) SendMessageA(edit, EM_SETSEL, 0, 0);
    clickedRow = row;
    // Read before the branches below change the selection.
    const bool wasSelected = IsRowSelected(row);
    if (GetAsyncKeyState(VK_SHIFT) < 0) {
        // Without an anchor from an earlier plain click, a Shift click selects nothing.
        if (anchorRow != 0) SelectRowRange(anchorRow, row);
        return;
    }
    if (GetAsyncKeyState(VK_CONTROL) < 0) {
        SendMessageA(gridWindow, QXRSE_GRID_SELECT_ROW, wasSelected ? 0 : 1, row);
        UpdateSelectionRange();
        return;
    }
    // Pressing a selected row keeps the whole selection and starts the drag at once, so several
    // rows can be moved together.
    if (wasSelected) {
        mouseMode = 2;
        SetCapture(gridWindow);
        return;
    }
    ClearRowSelection();
    SendMessageA(gridWindow, QXRSE_GRID_SELECT_ROW, 1, row);
    mouseMode = 1;
    anchorRow = rangeFirst = rangeLast = row;
}

// The ends may come in either order: 6 and 3 select rows 3 to 6. Rows outside are deselected, and
// only rows whose state differs get a message.
void CQXWS_StructureView::SelectRowRange(LONG a, LONG b) {
    const LONG first = std::min(a, b), last = std::max(a, b);
    const LONG count = RowCount();
    for (LONG row = 1; row <= count; ++row) {
        const bool wanted = row >= first && row <= last;
        if (wanted != IsRowSelected(row)) SendMessageA(gridWindow, QXRSE_GRID_SELECT_ROW, wanted ? 1 : 0, row);
    }
    rangeFirst = first;
    rangeLast = last;
}

// rangeLast stays 0 unless at least two rows are selected. Rows 3, 5 and 9 give 3 and 9, so the
// span can include unselected rows.
void CQXWS_StructureView::UpdateSelectionRange() {
    rangeFirst = rangeLast = 0;
    LONG count = 0;
    for (LONG row = 0; (row = LONG(SendMessageA(gridWindow, QXRSE_GRID_NEXT_SELECTED, 0, row))) != 0; ++count) {
        if (rangeFirst == 0) rangeFirst = row;
        if (count >= 1) rangeLast = row;
    }
}

void CQXWS_StructureView::ClearRowSelection() {
    for (LONG row = 0; (row = LONG(SendMessageA(gridWindow, QXRSE_GRID_NEXT_SELECTED, 0, row))) != 0;)
        SendMessageA(gridWindow, QXRSE_GRID_SELECT_ROW, 0, row);
}

// Matches the start of the item's text, not the whole of it, and returns the first such row, or 0
// for none. Items without a value are passed over.
LONG CQXWS_StructureView::FindRowWithText(LONG column, const char* text) {
    const size_t length = strlen(text);
    const LONG count = RowCount();
    for (LONG row = 1; row <= count; ++row) {
        ItemValue value;
        ReadCellText(&value, row, column);
        if (!value.NoValue && value.Text.compare(0, length, text) == 0 && value.Text.size() >= length) return row;
    }
    return 0;
}

void CQXWS_StructureView::FindNewMemberRow() {
    // If no row carries the marker, lastRow keeps its old number.
    if (const LONG row = FindRowWithText(QXWS_STRUCTURE_MARKER_COLUMN, QXWS_STRUCTURE_MARKER)) lastRow = row;
}
