/*
 * Turns a window into an editable grid by subclassing it and a child edit control, with each
 * grid's state kept in a map by window handle. Mouse and key messages reach GridProc and EditProc,
 * which change that state, lay the one edit control over the current cell and tell the parent
 * through WM_COMMAND. Typed text stays in the edit until TakeEditText converts it into the cell;
 * AcceptEdit adds the notifications to that step. A parent may destroy the grid while it handles a
 * notification, so code that goes on afterwards finds the state again by handle. Rows and column
 * numbers count from 1, places in the layout from 0.
 */
#include "platform/qxrse/grid_control.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "platform/qxrse/grid_messages.h"
#include "platform/qxrse/grid_objects.h"
#include "platform/qxrse/rowsheet_state.h"

namespace qxrse {
namespace {

// The map owns the states through pointers, so the address FindGrid hands out stays good until
// WM_NCDESTROY erases the entry.
std::map<HWND, std::unique_ptr<GridWindow>>& Grids() {
    static std::map<HWND, std::unique_ptr<GridWindow>> grids;
    return grids;
}

GridWindow* GridOfEdit(HWND edit) {
    for (auto& [window, grid] : Grids())
        if (grid->edit == edit) return grid.get();
    return nullptr;
}

// A window without rowsheet state counts as drawing.
bool Draws(const GridWindow& grid) {
    const RowsheetWindow* state = FindWindowState(grid.window);
    return state == nullptr || state->redraw;
}

// Sends the notification to the parent; the grid may be gone afterwards (answers its state again).
GridWindow* Notify(HWND window, WORD code) {
    const WORD id = WORD(GetWindowLongPtrA(window, GWLP_ID));
    // SendMessageA returns only after the parent has handled the message, so the lookup below sees
    // whether its handler destroyed the grid.
    SendMessageA(GetParent(window), WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(window));
    return FindGrid(window);
}

LONG RowCount(const GridWindow& grid) { return LONG(grid.rows.size()); }

// A row is indexed by table column number, not by place, so it needs as many cells as the highest
// number: columns numbered 2 and 5 give 5 cells.
size_t CellsPerRow(const GridWindow& grid) {
    size_t count = 0;
    for (const GridColumn& column : grid.columns) count = std::max(count, size_t(std::max<LONG>(column.number, 0)));
    return count;
}

int ColumnLeft(const GridWindow& grid, size_t place) {
    int x = 0;
    for (size_t i = 0; i < place; ++i) x += grid.columns[i].width;
    return x;
}

// The place of a table column number in the layout, -1 for none.
int PlaceOf(const GridWindow& grid, LONG number) {
    for (size_t i = 0; i < grid.columns.size(); ++i)
        if (grid.columns[i].number == number) return int(i);
    return -1;
}

// The top of a row in the client area, as the rows are scrolled.
int RowTop(const GridWindow& grid, LONG row) { return grid.headerHeight + (row - grid.topRow) * grid.detailHeight; }

// With a header of 20, rows of 16 and topRow 3, row 5 starts at 20 + 2 * 16 = 52. Rows above
// topRow get a top above the header's lower edge.
RECT CellRect(const GridWindow& grid, LONG row, int place) {
    const int left = ColumnLeft(grid, size_t(place));
    const int top = RowTop(grid, row);
    return {left, top, left + grid.columns[size_t(place)].width, top + grid.detailHeight};
}

// How many whole rows the client area shows under the header (at least one).
LONG PageRows(const GridWindow& grid) {
    RECT client{};
    GetClientRect(grid.window, &client);
    // The division drops a row that is cut off: a client height of 110 under a header of 20 with
    // rows of 16 gives 5. The minimum of one keeps paging moving in a very small window.
    return grid.detailHeight > 0 ? std::max<LONG>(1, (client.bottom - grid.headerHeight) / grid.detailHeight) : 1;
}

void UpdateScrollBar(const GridWindow& grid) {
    // The bar counts from 0 while topRow counts from 1. With 20 rows and a page of 5 the range is
    // 0 to 19 and Windows stops the thumb at 15, which is topRow 16, the same limit ScrollRows
    // sets.
    SCROLLINFO bar{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max<LONG>(RowCount(grid) - 1, 0),
                   UINT(PageRows(grid)), int(grid.topRow - 1), 0};
    SetScrollInfo(grid.window, SB_VERT, &bar, FALSE);
}

std::vector<ColumnSpan> ColumnSpans(const GridWindow& grid) {
    std::vector<ColumnSpan> spans;
    // The loop step adds the width before it advances place, so widths of 50 and 30 give the spans
    // 0 to 50 and 50 to 80.
    for (size_t place = 0, left = 0; place < grid.columns.size(); left += size_t(grid.columns[place].width), ++place)
        spans.push_back({int(left), int(left) + grid.columns[place].width});
    return spans;
}

std::string EditText(const GridWindow& grid) {
    const int length = GetWindowTextLengthA(grid.edit);
    // One character more than the text, for the terminating zero GetWindowTextA writes; the resize
    // below cuts it off again.
    std::string text(size_t(length) + 1, '\0');
    GetWindowTextA(grid.edit, text.data(), length + 1);
    text.resize(size_t(length));
    return text;
}

void SetEditText(GridWindow& grid, const std::string& text) {
    // Setting the text makes the edit send EN_CHANGE before SetWindowTextA returns. The flag tells
    // GridProc that this is no typing; without it every move to another cell would count as a
    // change.
    grid.settingEditText = true;
    SetWindowTextA(grid.edit, text.c_str());
    grid.settingEditText = false;
}

}  // namespace

// Does not save what was typed: a caller that wants to keep it runs TakeEditText first, as
// MoveCurrentCell does.
void ShowCurrentItem(GridWindow& grid) {
    const int place = PlaceOf(grid, grid.currentColumn);
    GridCell* cell = CellAt(grid, grid.currentRow, grid.currentColumn);
    if (cell == nullptr || place < 0) {
        if (GetFocus() == grid.edit) SetFocus(grid.window);
        ShowWindow(grid.edit, SW_HIDE);
        SetEditText(grid, "");
        return;
    }
    PositionEdit(grid);
    SetEditText(grid, CellText(*cell, grid.columns[size_t(place)].valueType));
    // Selects the whole text, so that the first character typed replaces it.
    SendMessageA(grid.edit, EM_SETSEL, 0, -1);
    const bool input = grid.columns[size_t(place)].input;
    // Must come before the focus moves: the grid's WM_SETFOCUS handler passes the focus on to the
    // edit for as long as the edit is visible.
    ShowWindow(grid.edit, input ? SW_SHOW : SW_HIDE);
    // The focus stays in the grid: on the edit while it shows, on the grid itself otherwise.
    if (input && GetFocus() == grid.window) SetFocus(grid.edit);
    else if (!input && GetFocus() == grid.edit) SetFocus(grid.window);
}

namespace {

void FocusLost(HWND window) {
    GridWindow* grid = FindGrid(window);
    if (grid == nullptr) return;
    // The text is stored before the parent is told, so its handler finds the new value in the
    // cell. editChanged stays set, and a later AcceptEdit still sends its notifications.
    TakeEditText(*grid);
    Notify(window, QXRSE_GRIDN_FOCUS_LOST);
}

// A typed change is written into its item and told (0x800, then 0x90C with the cell still
// current); false when the grid went away meanwhile.
bool AcceptEdit(HWND window) {
    GridWindow* grid = FindGrid(window);
    if (grid == nullptr) return false;
    if (!grid->editChanged) return true;
    TakeEditText(*grid);
    // Cleared before the parent is told, so an accept started from its handler returns at once
    // instead of notifying a second time.
    grid->editChanged = false;
    if (Notify(window, QXRSE_GRIDN_ITEM_ACCEPTED) == nullptr) return false;
    return Notify(window, QXRSE_GRIDN_AFTER_ACCEPT) != nullptr;
}

// Moves to the cell and tells it (0x700) unless it is the current one already.
void EnterCell(HWND window, LONG row, LONG column) {
    GridWindow* grid = FindGrid(window);
    if (grid == nullptr || CellAt(*grid, row, column) == nullptr) return;
    if (row == grid->currentRow && column == grid->currentColumn) return;
    MoveCurrentCell(*grid, row, column);
    if (GetFocus() == window || GetFocus() == grid->edit) SetFocus(grid->edit);
    // Comes last because the state may be freed by the time it returns.
    Notify(window, QXRSE_GRIDN_CELL_CHANGED);
}

// The next input cell after (or, backwards, before) the current one, row by row.
std::pair<LONG, LONG> TabTarget(const GridWindow& grid, bool backwards) {
    // Collected in layout order, not by number. If the places hold columns 3, 1 and 2 and column 1
    // takes no input, Tab goes from 3 to 2 and then to 3 in the next row.
    std::vector<LONG> inputs;
    for (const GridColumn& column : grid.columns)
        if (column.input) inputs.push_back(column.number);
    auto at = std::find(inputs.begin(), inputs.end(), grid.currentColumn);
    // Answering the current cell means no move, since EnterCell ignores it; the first and last
    // input cells of the grid do the same at their ends.
    if (inputs.empty() || at == inputs.end()) return {grid.currentRow, grid.currentColumn};
    if (!backwards) {
        if (at + 1 != inputs.end()) return {grid.currentRow, *(at + 1)};
        return grid.currentRow < RowCount(grid) ? std::pair{grid.currentRow + 1, inputs.front()}
                                                : std::pair{grid.currentRow, grid.currentColumn};
    }
    if (at != inputs.begin()) return {grid.currentRow, *(at - 1)};
    return grid.currentRow > 1 ? std::pair{grid.currentRow - 1, inputs.back()} : std::pair{grid.currentRow, grid.currentColumn};
}

// Tab, Shift+Tab, Enter and the up and down arrows: the edit is accepted, then the cell moves.
void AcceptAndMove(HWND window, UINT key, bool shift) {
    if (!AcceptEdit(window)) return;
    GridWindow* grid = FindGrid(window);
    if (grid == nullptr || grid->currentRow == 0) return;
    // Starts as the current cell, so a key that cannot move, such as Up in row 1, ends in
    // EnterCell doing nothing. Enter moves down just as the down arrow does, and Shift matters
    // only for Tab.
    std::pair<LONG, LONG> target{grid->currentRow, grid->currentColumn};
    if (key == VK_TAB) target = TabTarget(*grid, shift);
    else if (key == VK_UP && grid->currentRow > 1) --target.first;
    else if (key != VK_UP && grid->currentRow < RowCount(*grid)) ++target.first;
    EnterCell(window, target.first, target.second);
}

LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    GridWindow* grid = GridOfEdit(edit);
    if (grid == nullptr) return DefWindowProcA(edit, message, wParam, lParam);
    // The handle and the old procedure are copied out first, because a notification sent below may
    // free the state before the final call uses them.
    const HWND window = grid->window;
    const WNDPROC base = grid->editProc;
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == VK_TAB || wParam == VK_RETURN || wParam == VK_UP || wParam == VK_DOWN) {
            AcceptAndMove(window, UINT(wParam), GetKeyState(VK_SHIFT) < 0);
            return 0;
        }
        if (wParam == VK_ESCAPE) {
            // Escape puts the stored value back and clears editChanged, so the next accept has
            // nothing to tell. A cell that is found proves that its column exists, which is why
            // the column is not tested.
            if (GridCell* cell = CellAt(*grid, grid->currentRow, grid->currentColumn)) {
                SetEditText(*grid, CellText(*cell, ColumnByNumber(*grid, grid->currentColumn)->valueType));
                SendMessageA(edit, EM_SETSEL, 0, -1);
                grid->editChanged = false;
            }
            return 0;
        }
        break;
    case WM_CHAR:
        // These characters still arrive after their WM_KEYDOWN was handled; a single-line edit
        // would beep at them or take them as input.
        if (wParam == '\t' || wParam == '\r' || wParam == 27) return 0;
        break;
    case WM_KILLFOCUS:
        // wParam is the window that gets the focus. Going from the edit to its own grid is not a
        // loss, and GridProc makes the matching test for the other direction.
        if (reinterpret_cast<HWND>(wParam) != window) FocusLost(window);
        break;
    default:
        break;
    }
    return CallWindowProcA(base, edit, message, wParam, lParam);
}

void OnPress(HWND window, POINT point) {
    GridWindow* grid = FindGrid(window);
    // The notification carries no coordinates, so the place of the press is stored before the
    // parent is told.
    grid->lastPointer = point;
    // With the capture, moves and the release still arrive when the pointer leaves the window
    // during a drag.
    SetCapture(window);
    // A press on a column boundary in the header resizes that column and is no press on a cell.
    if (grid->resize.Begin(ColumnSpans(*grid), grid->headerHeight, point)) return;
    // Set only after the resize test, so dragging a column boundary sends neither pointer nor
    // release notifications.
    grid->buttonHeld = true;
    if (GetFocus() != window && GetFocus() != grid->edit) SetFocus(window);
    if ((grid = Notify(window, QXRSE_GRIDN_PRESSED)) == nullptr) return;
    // Tested after the notification, because the parent's handler may have scrolled the grid or
    // changed its rows.
    auto [row, place] = GridHitTest(*grid, point);
    if (row < 1 || place < 0 || !grid->columns[size_t(place)].input) return;
    const LONG column = grid->columns[size_t(place)].number;
    if (row == grid->currentRow && column == grid->currentColumn) return;
    if (AcceptEdit(window)) EnterCell(window, row, column);
}

void OnPointerMoved(HWND window, POINT point) {
    GridWindow* grid = FindGrid(window);
    grid->lastPointer = point;
    if (grid->resize.Active()) {
        // Only this width is stored; the columns to the right shift by themselves because their
        // left edges are summed from the widths. The edit has to be moved explicitly.
        grid->columns[grid->resize.Column()].width = grid->resize.WidthAt(point.x);
        PositionEdit(*grid);
        InvalidateGrid(*grid);
    } else if (grid->buttonHeld) {
        Notify(window, QXRSE_GRIDN_POINTER_MOVED);
    }
}

void OnRelease(HWND window, POINT point) {
    GridWindow* grid = FindGrid(window);
    grid->lastPointer = point;
    if (grid->resize.Active()) {
        grid->resize.End();
        // The capture is given up only if this window still holds it, as another window may have
        // taken it during the drag.
        if (GetCapture() == window) ReleaseCapture();
        return;
    }
    if (!grid->buttonHeld) return;
    // Cleared before the notification, so pointer moves that arrive while the parent handles the
    // release are not reported as a drag.
    grid->buttonHeld = false;
    if (GetCapture() == window) ReleaseCapture();
    Notify(window, QXRSE_GRIDN_RELEASED);
}

void DrawMarker(HDC dc, const RECT& box) {
    const int middle = (box.top + box.bottom) / 2;
    // A triangle pointing right: a box from 0, 0 to 20, 20 gives the corners 5, 4 and 15, 10 and
    // 5, 16.
    const POINT arrow[] = {{box.left + 5, box.top + 4}, {box.right - 5, middle}, {box.left + 5, box.bottom - 4}};
    HGDIOBJ brush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Polygon(dc, arrow, 3);
    SelectObject(dc, brush);
}

void Paint(HWND window, GridWindow& grid) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    // With redraw off nothing is drawn, but BeginPaint and EndPaint still run; without them the
    // window would stay invalid and WM_PAINT would keep coming.
    if (dc != nullptr && Draws(grid)) {
        RECT client{};
        GetClientRect(window, &client);
        FillRect(dc, &client, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        RECT header{0, 0, client.right, grid.headerHeight};
        FillRect(dc, &header, reinterpret_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
        SetBkMode(dc, TRANSPARENT);
        for (size_t place = 0; place < grid.columns.size(); ++place) {
            // Row 0 serves only for the left and right edges; the next line replaces top and
            // bottom with those of the header.
            RECT box = CellRect(grid, 0, int(place));
            box = {box.left + 2, 0, box.right, grid.headerHeight};
            const std::string& text = grid.columns[place].header;
            DrawTextA(dc, text.c_str(), int(text.size()), &box, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
        }
        // The rows from the first shown, the last one perhaps cut by the client's bottom.
        const LONG lastShown = std::min(RowCount(grid), grid.topRow + PageRows(grid));
        for (LONG row = grid.topRow; row <= lastShown; ++row) {
            for (size_t place = 0; place < grid.columns.size(); ++place) {
                const GridColumn& column = grid.columns[place];
                const RECT box = CellRect(grid, row, int(place));
                const GridCell& cell = grid.rows[size_t(row - 1)][size_t(column.number - 1)];
                if (!column.input) {
                    // A column without input never shows its text, only a marker when the text is
                    // not empty.
                    if (cell.hasValue && !cell.text.empty()) DrawMarker(dc, box);
                    continue;
                }
                RECT inside{box.left + 2, box.top, box.right, box.bottom};
                const std::string text = CellText(cell, column.valueType);
                DrawTextA(dc, text.c_str(), int(text.size()), &inside, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
            }
            if (grid.selected[size_t(row - 1)]) {
                RECT line{0, RowTop(grid, row), client.right, RowTop(grid, row) + grid.detailHeight};
                // Inverts the finished line, text included, so it must follow the drawing of the
                // row's cells.
                InvertRect(dc, &line);
            }
        }
        if (const int place = PlaceOf(grid, grid.currentColumn); place >= 0 && grid.currentRow >= 1) {
            const RECT box = CellRect(grid, grid.currentRow, place);
            // The empty brush makes Rectangle draw only the frame and leaves the cell's content
            // standing.
            HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
            Rectangle(dc, box.left, box.top, box.right, box.bottom);
            SelectObject(dc, brush);
        }
        if (grid.dragLineVisible) {
            // The drag line's places are the rows' own, unscrolled.
            const int scrolled = (grid.topRow - 1) * grid.detailHeight;
            // With topRow 4 and rows of 16, scrolled is 48, so a line stored at 100 is drawn at
            // 52.
            MoveToEx(dc, 0, grid.dragLineY1 - scrolled, nullptr);
            LineTo(dc, client.right, grid.dragLineY2 - scrolled);
        }
    }
    EndPaint(window, &paint);
}

LRESULT RowMessage(GridWindow& grid, UINT message, WPARAM wParam, LPARAM lParam) {
    // lParam carries the row for the messages that need one; wParam is read only by the select
    // message.
    const LONG row = LONG(lParam);
    const bool inRows = row >= 1 && row <= RowCount(grid);
    switch (message) {
    case QXRSE_GRID_INSERT_ROW: {
        // A row the grid lacks means append: with 3 rows, 0 adds row 4, while 2 inserts before row
        // 2.
        const LONG at = inRows ? row : RowCount(grid) + 1;
        grid.rows.insert(grid.rows.begin() + (at - 1), std::vector<GridCell>(CellsPerRow(grid)));
        grid.selected.insert(grid.selected.begin() + (at - 1), false);
        // The current cell stays with its contents, which have moved down by one.
        if (grid.currentRow >= at) ++grid.currentRow;
        // Passing the present top looks idle, but it fits topRow and the scroll bar to the new row
        // count.
        ScrollRows(grid, grid.topRow);
        ShowCurrentItem(grid);
        InvalidateGrid(grid);
        return at;
    }
    case QXRSE_GRID_DELETE_ROW:
        if (!inRows) return 0;
        grid.rows.erase(grid.rows.begin() + (row - 1));
        grid.selected.erase(grid.selected.begin() + (row - 1));
        // Deleting row 3 while row 5 is current makes it row 4. Deleting the current row keeps its
        // number, so the next row becomes current, or the previous one if it was the last;
        // deleting the only row leaves 0.
        if (grid.currentRow > row || grid.currentRow > RowCount(grid)) --grid.currentRow;
        if (grid.currentRow == 0) grid.currentColumn = 0;
        grid.editChanged = false;
        ScrollRows(grid, grid.topRow);
        ShowCurrentItem(grid);
        InvalidateGrid(grid);
        return 1;
    case QXRSE_GRID_CURRENT_ROW: return grid.currentRow;
    case QXRSE_GRID_SCROLL_TO_ROW: return ScrollRowIntoView(grid, row) ? 1 : 0;
    case QXRSE_GRID_ROW_COUNT: return RowCount(grid);
    case QXRSE_GRID_RESET:
        grid.rows.clear();
        grid.selected.clear();
        // Reset before ShowCurrentItem, which then finds no cell and hides the edit.
        grid.currentRow = grid.currentColumn = 0;
        grid.editChanged = false;
        ScrollRows(grid, 1);
        ShowCurrentItem(grid);
        InvalidateGrid(grid);
        return 1;
    case QXRSE_GRID_SELECT_ROW:
        if (!inRows) return 0;
        grid.selected[size_t(row - 1)] = wParam != 0;
        InvalidateGrid(grid);
        return 1;
    case QXRSE_GRID_NEXT_SELECTED:
        // Starts after the given row, so each answer can be passed back in: with rows 2 and 5
        // selected, 0 gives 2, 2 gives 5 and 5 gives 0.
        for (LONG next = std::max<LONG>(row, 0) + 1; next <= RowCount(grid); ++next)
            if (grid.selected[size_t(next - 1)]) return next;
        return 0;
    case QXRSE_GRID_IS_SELECTED: return inRows && grid.selected[size_t(row - 1)] ? 1 : 0;
    case QXRSE_GRID_ACCEPT_TEXT: TakeEditText(grid); return 1;
    case QXRSE_GRID_EDIT_WINDOW: return reinterpret_cast<LRESULT>(grid.edit);
    default: return 0;
    }
}

bool IsRowMessage(UINT message) {
    // Must list the same messages as the switch in RowMessage: one missing here never gets there,
    // and one listed only here is answered with 0 instead of reaching the old procedure.
    return message == QXRSE_GRID_INSERT_ROW || message == QXRSE_GRID_DELETE_ROW || message == QXRSE_GRID_CURRENT_ROW ||
           message == QXRSE_GRID_SCROLL_TO_ROW || message == QXRSE_GRID_ROW_COUNT || message == QXRSE_GRID_RESET ||
           message == QXRSE_GRID_SELECT_ROW || message == QXRSE_GRID_NEXT_SELECTED ||
           message == QXRSE_GRID_IS_SELECTED || message == QXRSE_GRID_ACCEPT_TEXT || message == QXRSE_GRID_EDIT_WINDOW;
}

// The casts to short keep the sign: with the mouse captured, a point left of the window arrives as
// 0xFFFB and must become -5.
POINT PointOf(LPARAM lParam) { return {LONG(short(LOWORD(lParam))), LONG(short(HIWORD(lParam)))}; }

// The first row shown after a scroll bar action.
LONG ScrolledTop(const GridWindow& grid, WORD action) {
    // The answer may lie outside the rows, as after SB_LINEUP at row 1; ScrollRows brings it back
    // into range.
    switch (action) {
    case SB_LINEUP: return grid.topRow - 1;
    case SB_LINEDOWN: return grid.topRow + 1;
    case SB_PAGEUP: return grid.topRow - PageRows(grid);
    case SB_PAGEDOWN: return grid.topRow + PageRows(grid);
    case SB_TOP: return 1;
    case SB_BOTTOM: return RowCount(grid);
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        // The thumb's place is asked for because the message itself carries only 16 bits of it. It
        // counts from 0, hence the + 1.
        SCROLLINFO bar{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        GetScrollInfo(grid.window, SB_VERT, &bar);
        return bar.nTrackPos + 1;
    }
    default: return grid.topRow;
    }
}

constexpr LONG kRowsPerWheelNotch = 3;

LRESULT CALLBACK GridProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    GridWindow* grid = FindGrid(window);
    if (grid == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    // Copied now because WM_NCDESTROY frees the state before the old procedure is called.
    const WNDPROC base = grid->baseProc;
    if (IsRowMessage(message)) return RowMessage(*grid, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: Paint(window, *grid); return 0;
    case WM_SETFOCUS:
        // While the edit is visible it takes the keys; the grid keeps the focus only while the
        // edit is hidden.
        if (IsWindowVisible(grid->edit)) SetFocus(grid->edit);
        return 0;
    case WM_KILLFOCUS:
        if (reinterpret_cast<HWND>(wParam) != grid->edit) FocusLost(window);
        return 0;
    case WM_COMMAND:
        // Only the first typed change since the cell became current is told; editChanged blocks
        // the later ones until it is cleared.
        if (reinterpret_cast<HWND>(lParam) == grid->edit && HIWORD(wParam) == EN_CHANGE && !grid->settingEditText &&
            !grid->editChanged && grid->currentRow > 0) {
            grid->editChanged = true;
            Notify(window, QXRSE_GRIDN_FIRST_CHANGE);
        }
        return 0;
    case WM_LBUTTONDOWN: OnPress(window, PointOf(lParam)); return 0;
    case WM_LBUTTONUP: OnRelease(window, PointOf(lParam)); return 0;
    case WM_MOUSEMOVE: OnPointerMoved(window, PointOf(lParam)); return 0;
    case WM_VSCROLL: ScrollRows(*grid, ScrolledTop(*grid, LOWORD(wParam))); return 0;
    case WM_MOUSEWHEEL:
        // Turning the wheel away from the user gives a positive delta and scrolls up. A delta of
        // -240 is two notches down and adds 6 to topRow.
        ScrollRows(*grid, grid->topRow - short(HIWORD(wParam)) / WHEEL_DELTA * kRowsPerWheelNotch);
        return 0;
    case WM_SIZE:
        // A new height changes how many rows fit, so the top and the scroll bar's page are worked
        // out again.
        ScrollRows(*grid, grid->topRow);
        break;
    case WM_RBUTTONDOWN:
        grid->lastPointer = PointOf(lParam);
        Notify(window, QXRSE_GRIDN_RIGHT_CLICK);
        return 0;
    case WM_NCDESTROY: {
        // Frees the state, so grid must not be used after this line.
        Grids().erase(window);
        return CallWindowProcA(base, window, message, wParam, lParam);
    }
    default: break;
    }
    return CallWindowProcA(base, window, message, wParam, lParam);
}

}  // namespace

GridWindow* FindGrid(HWND window) {
    auto found = Grids().find(window);
    return found != Grids().end() ? found->second.get() : nullptr;
}

void AttachGrid(HWND window, QXRSE_OBJECT object) {
    auto grid = std::make_unique<GridWindow>();
    grid->window = window;
    ReadGridLayout(object, *grid);
    // Created hidden and without size; ShowCurrentItem places and shows it once there is a current
    // cell that takes input.
    grid->edit = CreateWindowExA(0, "edit", "", WS_CHILD | ES_AUTOHSCROLL, 0, 0, 0, 0, window, nullptr, nullptr, nullptr);
    GridWindow* made = grid.get();
    // The state must be in the map before the procedures are replaced, since both new ones look it
    // up there.
    Grids()[window] = std::move(grid);
    made->editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(made->edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditProc)));
    made->baseProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GridProc)));
}

GridColumn* ColumnByNumber(GridWindow& grid, LONG number) {
    const int place = PlaceOf(grid, number);
    return place >= 0 ? &grid.columns[size_t(place)] : nullptr;
}

GridCell* CellAt(GridWindow& grid, LONG row, LONG column) {
    // Row 0, meaning no current cell, gives null, so callers need no separate test for an empty
    // grid.
    if (row < 1 || row > RowCount(grid) || ColumnByNumber(grid, column) == nullptr) return nullptr;
    std::vector<GridCell>& cells = grid.rows[size_t(row - 1)];
    return size_t(column) <= cells.size() ? &cells[size_t(column - 1)] : nullptr;
}


std::string CellText(const GridCell& cell, LONG valueType) {
    if (!cell.hasValue) return {};
    char text[64] = {};
    if (QXRSE_IsNumberValue(valueType)) {
        // Fifteen significant digits hide binary rounding, so 0.1 reads as 0.1; trailing zeros go,
        // so a typed 2.50 comes back as 2.5.
        std::snprintf(text, sizeof text, "%.15g", cell.number);
    } else if (valueType == QXRSE_VALUE_DECIMAL) {
        QXVM_DecimalToText(&cell.decimal, text);
    } else if (QXRSE_IsDateValue(valueType)) {
        // Year counts from 1900 and Month from 0: Year 124, Month 1, Day 5 becomes 2024-02-05.
        const QXVM_DateTime& d = cell.dateTime;
        if (valueType == QXRSE_VALUE_DATE)
            std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.Year + 1900, d.Month + 1, d.Day);
        else if (valueType == QXRSE_VALUE_TIME)
            std::snprintf(text, sizeof text, "%02d:%02d:%02d", d.Hour, d.Minute, d.Second);
        else
            std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", d.Year + 1900, d.Month + 1, d.Day, d.Hour, d.Minute, d.Second);
    } else {
        // Returned directly, so a text is not limited by the 64 character buffer.
        return cell.text;
    }
    return text;
}

namespace {
bool ReadDateTime(const std::string& text, LONG valueType, QXVM_DateTime* out) {
    // Parts the format does not read keep these values: a time is stored with 1900-01-01, a date
    // with 00:00:00.
    int year = 1900, month = 1, day = 1, hour = 0, minute = 0, second = 0, length = 0;
    bool read = false;
    if (valueType == QXRSE_VALUE_TIME)
        read = std::sscanf(text.c_str(), "%d:%d:%d%n", &hour, &minute, &second, &length) == 3;
    else if (valueType == QXRSE_VALUE_DATE)
        read = std::sscanf(text.c_str(), "%d-%d-%d%n", &year, &month, &day, &length) == 3;
    else
        read = std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%n", &year, &month, &day, &hour, &minute, &second, &length) == 6;
    // length, set by %n, is how much was read. It must cover the whole text, so 2024-02-05x is
    // refused.
    if (!read || size_t(length) != text.size() || year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > 31 || hour > 23 || minute > 59 || second > 59 || hour < 0 || minute < 0 || second < 0)
        return false;
    *out = {0, WORD(year - 1900), BYTE(month - 1), BYTE(day), BYTE(hour), BYTE(minute), BYTE(second), 0};
    return true;
}
}  // namespace

bool SetCellText(GridCell& cell, LONG valueType, const std::string& text) {
    // For a text column the empty text is a value of its own and goes on below.
    if (text.empty() && !QXRSE_IsTextValue(valueType)) {
        cell = GridCell{};
        return true;
    }
    // Built aside and moved into the cell only at the end, so a refused text leaves the cell
    // untouched.
    GridCell value;
    value.hasValue = true;
    if (QXRSE_IsNumberValue(valueType)) {
        char* end = nullptr;
        value.number = std::strtod(text.c_str(), &end);
        // The first test catches text with no number at all, the second anything left over, as in
        // 12x.
        if (end == text.c_str() || *end != '\0') return false;
    } else if (valueType == QXRSE_VALUE_DECIMAL) {
        if (QXVM_TextToDecimal(text.c_str(), &value.decimal) != S_OK) return false;
    } else if (QXRSE_IsDateValue(valueType)) {
        if (!ReadDateTime(text, valueType, &value.dateTime)) return false;
    } else {
        value.text = text;
    }
    cell = std::move(value);
    return true;
}

void PositionEdit(GridWindow& grid) {
    const int place = PlaceOf(grid, grid.currentColumn);
    if (place < 0 || grid.currentRow < 1) return;
    const RECT box = CellRect(grid, grid.currentRow, place);
    // One pixel smaller on each side, so the frame Paint draws around the current cell stays
    // visible. Repainting is left to the caller.
    MoveWindow(grid.edit, box.left + 1, box.top + 1, box.right - box.left - 2, box.bottom - box.top - 2, FALSE);
}

void ScrollRows(GridWindow& grid, LONG top) {
    // The last top that still fills the page: 20 rows with a page of 5 give 16, and fewer rows
    // than a page give 1.
    const LONG lastTop = std::max<LONG>(1, RowCount(grid) - PageRows(grid) + 1);
    top = std::clamp<LONG>(top, 1, lastTop);
    const bool moved = top != grid.topRow;
    grid.topRow = top;
    // Done even if the top stays, because the row count or the page may have changed.
    UpdateScrollBar(grid);
    if (!moved) return;
    PositionEdit(grid);
    InvalidateGrid(grid);
}

bool ScrollRowIntoView(GridWindow& grid, LONG row) {
    if (row < 1 || row > RowCount(grid)) return false;
    // A row above the view becomes the first one shown, a row below it the last: with a page of 5
    // and topRow 1, row 8 gives topRow 4.
    if (row < grid.topRow) ScrollRows(grid, row);
    else if (row >= grid.topRow + PageRows(grid)) ScrollRows(grid, row - PageRows(grid) + 1);
    return true;
}

std::pair<LONG, int> GridHitTest(const GridWindow& grid, POINT point) {
    int place = -1;
    for (size_t i = 0, x = 0; i < grid.columns.size(); x += size_t(grid.columns[i].width), ++i)
        if (point.x >= LONG(x) && point.x < LONG(x) + grid.columns[i].width) place = int(i);
    if (point.y < 0) return {-1, place};
    if (point.y < grid.headerHeight) return {0, place};
    // The reverse of RowTop: at y 60 with a header of 20, rows of 16 and topRow 3, 40 / 16 is 2,
    // which gives row 5.
    const LONG row = grid.detailHeight > 0 ? (point.y - grid.headerHeight) / grid.detailHeight + grid.topRow : 0;
    return {row >= 1 && row <= RowCount(grid) ? row : -1, place};
}

void InvalidateGrid(const GridWindow& grid) {
    if (Draws(grid)) InvalidateRect(grid.window, nullptr, TRUE);
}

void TakeEditText(GridWindow& grid) {
    GridCell* cell = CellAt(grid, grid.currentRow, grid.currentColumn);
    GridColumn* column = ColumnByNumber(grid, grid.currentColumn);
    if (cell == nullptr || !column->input) return;
    const std::string text = EditText(grid);
    // Unchanged text is not converted again; otherwise a number with more digits than CellText
    // shows would be rounded just by visiting its cell.
    if (CellText(*cell, column->valueType) != text && SetCellText(*cell, column->valueType, text)) InvalidateGrid(grid);
}

void MoveCurrentCell(GridWindow& grid, LONG row, LONG column) {
    // Must run before the current cell changes, or the typed text would land in the new cell.
    TakeEditText(grid);
    grid.currentRow = row;
    grid.currentColumn = column;
    grid.editChanged = false;
    ScrollRowIntoView(grid, row);
    ShowCurrentItem(grid);
    InvalidateGrid(grid);
}

}  // namespace qxrse
