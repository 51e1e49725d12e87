#include "platform/qxsys/object_run.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>

#include "platform/host/context_record.h"
#include "platform/host/host_environment.h"
#include "platform/host/window_class_setup.h"
#include "platform/qxrse/rowsheet_object.h"
#include "platform/qxrse/rowsheet_store.h"
#include "platform/qxsys/run_detail_link.h"
#include "platform/qxsys/services_log.h"
#include "platform/qxvm/class_queries.h"
#include "platform/qxdts/database_catalog.h"
#include "platform/qxvm/library_entries.h"
#include "platform/qxvm/routines.h"
#include "platform/qxvm/runtime_instance.h"

namespace {

using Rowsheets = std::vector<QXSYS_RunRowsheet>;

constexpr int kLineHeight = 16;
constexpr int kMargin = 8;
// A check box: its square, beside the line's text, and the gap before its own text.
constexpr int kBoxSize = 12, kBoxGap = 4;
// The stretch of rows a rowsheet keeps: the row asked for with this many before it when the
// reading goes down (after it when it goes up).
constexpr size_t kKeptRows = 96, kKeptBefore = 32;
constexpr char kRowFocusChanged[] = "rowfocuschanged";

struct InstanceDeleter {
    ClassTableRecord* table;
    void operator()(RuntimeInstance* instance) const { QXVM_DestroyInstance(table, instance); }
};

struct ConnectionCloser {
    void operator()(sqlite3* connection) const { sqlite3_close(connection); }
};

// What a run window holds: its connection, the rowsheets it shows (which read through that
// connection and so go first) and the first line in view.
struct RunView {
    std::unique_ptr<sqlite3, ConnectionCloser> connection;
    Rowsheets rowsheets;
    size_t topLine = 0;
};

RunView* RunViewOf(HWND window) { return reinterpret_cast<RunView*>(GetWindowLongPtrA(window, GWLP_USERDATA)); }

// Each rowsheet under its control's name: the column names, then one line a row.
size_t LineCount(const Rowsheets& rowsheets) {
    size_t count = 0;
    for (const QXSYS_RunRowsheet& rowsheet : rowsheets) count += 2 + rowsheet.RowCount();
    return count;
}

// The rowsheet a line belongs to and the line's place within it (0 the name, 1 the columns,
// then the rows); the rowsheets' count past the last line.
struct LinePlace {
    size_t rowsheet = 0, line = 0;
};
LinePlace PlaceOfLine(const Rowsheets& rowsheets, size_t index) {
    for (size_t i = 0; i < rowsheets.size(); ++i) {
        const size_t lines = 2 + rowsheets[i].RowCount();
        if (index < lines) return {i, index};
        index -= lines;
    }
    return {rowsheets.size(), 0};
}

// A stretch of a line: a check box (when it has one) and the text after it.
struct LinePart {
    bool box = false, checked = false;
    std::string text;
};
using RunLine = std::vector<LinePart>;

RunLine LineAt(Rowsheets& rowsheets, size_t index) {
    const LinePlace place = PlaceOfLine(rowsheets, index);
    if (place.rowsheet == rowsheets.size()) return {};
    QXSYS_RunRowsheet& rowsheet = rowsheets[place.rowsheet];
    if (place.line == 0) return {{false, false, rowsheet.Control}};
    RunLine line(1);
    if (place.line == 1) {
        for (const std::string& name : rowsheet.Columns()) line[0].text += (line[0].text.empty() ? "" : "  ") + name;
        return line;
    }
    const QXRSE_Row* row = rowsheet.RowAt(place.line - 2);
    for (size_t i = 0; row != nullptr && i < row->size() && i < rowsheet.Displays.size(); ++i) {
        const qxrse::ColumnDisplay& display = rowsheet.Displays[i];
        if (i > 0) line.back().text += "  ";
        if (display.checkBox)
            line.push_back({true, display.Checked((*row)[i]), display.checkBoxText});
        else
            line.back().text += display.Shown((*row)[i]);
    }
    return line;
}

// How many whole lines the client area shows (at least one).
size_t LinesInView(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return size_t(std::max<LONG>(1, (client.bottom - client.top - kMargin) / kLineHeight));
}

// The line the window shows at its top after a scroll action, kept within the lines.
size_t ScrolledTopLine(HWND window, const RunView& view, WORD action) {
    const size_t page = LinesInView(window), last = LineCount(view.rowsheets);
    const size_t bottom = last > page ? last - page : 0;
    size_t top = view.topLine;
    switch (action) {
    case SB_LINEUP: top = top > 0 ? top - 1 : 0; break;
    case SB_LINEDOWN: ++top; break;
    case SB_PAGEUP: top = top > page ? top - page : 0; break;
    case SB_PAGEDOWN: top += page; break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = bottom; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        SCROLLINFO bar{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        GetScrollInfo(window, SB_VERT, &bar);
        top = size_t(std::max(0, bar.nTrackPos));
        break;
    }
    default: break;
    }
    return std::min(top, bottom);
}

// Shows the lines from `top` on: the scroll bar follows and the client area is painted again.
void ScrollRunTo(HWND window, RunView& view, size_t top) {
    view.topLine = top;
    const size_t lines = LineCount(view.rowsheets);
    SCROLLINFO bar{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, int(lines > 0 ? lines - 1 : 0), UINT(LinesInView(window)),
                   int(top), 0};
    SetScrollInfo(window, SB_VERT, &bar, TRUE);
    InvalidateRect(window, nullptr, TRUE);
}

WORD ScrollActionOfKey(WPARAM key) {
    switch (key) {
    case VK_UP: return SB_LINEUP;
    case VK_DOWN: return SB_LINEDOWN;
    case VK_PRIOR: return SB_PAGEUP;
    case VK_NEXT: return SB_PAGEDOWN;
    case VK_HOME: return SB_TOP;
    case VK_END: return SB_BOTTOM;
    default: return SB_ENDSCROLL;
    }
}

// A check box at x on the line whose top is y: its square, and its mark when checked.
void PaintCheckBox(HDC dc, int x, int y, bool checked) {
    const int top = y + (kLineHeight - kBoxSize) / 2;
    Rectangle(dc, x, top, x + kBoxSize, top + kBoxSize);
    if (!checked) return;
    MoveToEx(dc, x + 3, top + 6, nullptr);
    LineTo(dc, x + 5, top + 9);
    LineTo(dc, x + 10, top + 2);
}

// The current row's mark in the margin, beside the line whose top is y.
void PaintCurrentRow(HDC dc, int y) {
    const RECT mark{2, y + 3, kMargin - 3, y + kLineHeight - 3};
    FillRect(dc, &mark, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// Paints the lines in view that the update area meets, none below or above it.
void PaintRunLines(HWND window, HDC dc, const RECT& update, RunView& view) {
    const size_t count = LineCount(view.rowsheets);
    const LONG top = std::max<LONG>(0, update.top - kMargin), bottom = std::max<LONG>(0, update.bottom - kMargin);
    const size_t first = view.topLine + size_t(top / kLineHeight);
    const size_t end = std::min(count, view.topLine + std::min(LinesInView(window) + 1, size_t(bottom / kLineHeight) + 1));
    for (size_t line = first; line < end; ++line) {
        const int y = kMargin + int(line - view.topLine) * kLineHeight;
        const LinePlace place = PlaceOfLine(view.rowsheets, line);
        if (place.line >= 2 && place.line - 2 == view.rowsheets[place.rowsheet].CurrentRow) PaintCurrentRow(dc, y);
        int x = kMargin;
        for (const LinePart& part : LineAt(view.rowsheets, line)) {
            if (part.box) {
                PaintCheckBox(dc, x, y, part.checked);
                x += kBoxSize + kBoxGap;
            }
            TextOutA(dc, x, y, part.text.c_str(), static_cast<int>(part.text.size()));
            SIZE extent{};
            GetTextExtentPoint32A(dc, part.text.c_str(), static_cast<int>(part.text.size()), &extent);
            x += extent.cx;
        }
    }
}

// Retrieves the rowsheet's detail, as its rowfocuschanged script does, with the values of its
// current row, and the detail's own detail after it; nothing when it has no detail or no rows
// (the script retrieves only for a row). False with the reason the detail's rows are refused.
bool RetrieveDetail(RunView& view, size_t master, std::string& reason, size_t depth = 0) {
    QXSYS_RunRowsheet& rowsheet = view.rowsheets[master];
    if (!rowsheet.Detail || depth >= view.rowsheets.size()) return true;
    const QXRSE_Row* row = rowsheet.RowAt(rowsheet.CurrentRow);
    if (row == nullptr) return true;
    std::vector<std::string> arguments;
    for (size_t column : rowsheet.Detail->masterColumns) arguments.push_back(column < row->size() ? (*row)[column] : "");
    QXSYS_RunRowsheet& detail = view.rowsheets[rowsheet.Detail->detail];
    detail.Cached.clear();
    detail.CachedFirst = detail.CurrentRow = 0;
    if (!detail.Rows->Open(detail.Object.get(), view.connection.get(), arguments, reason)) {
        reason = detail.Control + ": " + reason;
        return false;
    }
    return RetrieveDetail(view, rowsheet.Detail->detail, reason, depth + 1);
}

// A click on a row makes it its rowsheet's current row; a new current row of a master
// retrieves its detail.
void ClickRunLine(HWND window, RunView& view, int y) {
    if (y < kMargin) return;
    const LinePlace place = PlaceOfLine(view.rowsheets, view.topLine + size_t((y - kMargin) / kLineHeight));
    if (place.rowsheet == view.rowsheets.size() || place.line < 2) return;
    QXSYS_RunRowsheet& rowsheet = view.rowsheets[place.rowsheet];
    if (rowsheet.CurrentRow == place.line - 2) return;
    rowsheet.CurrentRow = place.line - 2;
    std::string reason;
    if (!RetrieveDetail(view, place.rowsheet, reason)) {
        const std::string text = "Cannot retrieve " + reason;
        MessageBoxA(window, text.c_str(), "Run", MB_OK | MB_ICONEXCLAMATION);
    }
    ScrollRunTo(window, view, std::min(view.topLine, ScrolledTopLine(window, view, SB_BOTTOM)));
}

LRESULT CALLBACK RunWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    RunView* view = RunViewOf(window);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        if (view != nullptr) PaintRunLines(window, dc, paint.rcPaint, *view);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_LBUTTONDOWN:
        SetFocus(window);
        if (view != nullptr) ClickRunLine(window, *view, short(HIWORD(lParam)));
        return 0;
    case WM_VSCROLL:
        if (view != nullptr) ScrollRunTo(window, *view, ScrolledTopLine(window, *view, LOWORD(wParam)));
        return 0;
    case WM_MOUSEWHEEL:
        if (view != nullptr)
            for (int notch = short(HIWORD(wParam)) / WHEEL_DELTA * 3, step = notch > 0 ? -1 : 1; notch != 0; notch += step)
                ScrollRunTo(window, *view, ScrolledTopLine(window, *view, notch > 0 ? SB_LINEUP : SB_LINEDOWN));
        return 0;
    case WM_KEYDOWN:
        if (view != nullptr && ScrollActionOfKey(wParam) != SB_ENDSCROLL) {
            ScrollRunTo(window, *view, ScrolledTopLine(window, *view, ScrollActionOfKey(wParam)));
            return 0;
        }
        break;
    case WM_SIZE:
        if (view != nullptr) ScrollRunTo(window, *view, std::min(view->topLine, ScrolledTopLine(window, *view, SB_BOTTOM)));
        break;
    case WM_NCDESTROY:
        delete view;
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

std::string TextAttribute(ClassTableRecord* table, RuntimeInstance* instance, const char* name) {
    const int index = qxvm::FindAttribute(*instance, name);
    if (index < 0) return {};
    const char* text = QXVM_GetAttrString(table, instance, static_cast<UINT>(index));
    return text != nullptr ? text : "";
}

// The class's rowfocuschanged script, "" when it has none.
std::string RowFocusScript(ClassTableRecord* table, TypeId classId) {
    DWORD count = 0;
    EventTableEntry* events = QXVM_ClassOp2161(table, classId, &count);
    WORD routine = 0xFFFF;
    for (DWORD i = 0; i < count; ++i)
        if (lstrcmpiA(events[i].Name, kRowFocusChanged) == 0) routine = events[i].RoutineNumber;
    if (events != nullptr) QXVM_ContextFree(table, events);
    const char* script = routine != 0xFFFF ? QXVM_GetEventScript(table, classId, routine) : nullptr;
    return script != nullptr ? script : "";
}

// The rowsheet object named, looked for along the class table's library search list and then
// in the work library, where a form's unsaved rowsheets are; null with the reason.
qxrse::RowsheetObject* LoadRowsheet(ContextRecord* context, const std::string& name, std::string& reason) {
    DWORD count = 0;
    const char** found = QXVM_GetLibraryList(context->ClassTable, &count);
    std::vector<const char*> libraries(found, found + (found != nullptr ? count : 0));
    const std::string workLibrary = context->Host != nullptr ? qxhost::WorkLibraryOf(context->Host->Libraries()) : std::string();
    if (!workLibrary.empty()) libraries.push_back(workLibrary.c_str());
    QXRSE_OBJECT object = QXRSE_LoadObject(libraries.data(), static_cast<DWORD>(libraries.size()), name.c_str(), context->ClassTable);
    if (found != nullptr) QXVM_ContextFree(context->ClassTable, found);
    if (object == nullptr) reason = "The rowsheet object " + name + " is not in the library.";
    return object;
}

// A read-only connection of the run's own to the session's database file; null with the reason.
sqlite3* OpenRunConnection(ContextRecord* context, std::string& reason) {
    sqlite3* session = context->Database != nullptr ? context->Database->Connection : nullptr;
    const char* file = session != nullptr ? sqlite3_db_filename(session, "main") : nullptr;
    if (session == nullptr) reason = "There is no database connection.";
    else if (file == nullptr || *file == '\0') reason = "The database has no file to read the rows from.";
    sqlite3* connection = nullptr;
    if (!reason.empty()) return nullptr;
    if (sqlite3_open_v2(file, &connection, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) return connection;
    reason = connection != nullptr ? sqlite3_errmsg(connection) : "The database cannot be opened.";
    sqlite3_close(connection);
    return nullptr;
}

// Links each master to the detail its rowfocuschanged script retrieves with the master's
// columns (all of them the rowsheet's, as many as the detail's SELECT declares arguments).
void LinkDetails(ClassTableRecord* table, const std::vector<TypeId>& classes, Rowsheets& rowsheets) {
    for (size_t master = 0; master < rowsheets.size(); ++master) {
        const std::optional<qxsys::DetailRetrieve> call = qxsys::ReadDetailRetrieve(RowFocusScript(table, classes[master]), rowsheets[master].Control);
        if (!call) continue;
        auto detail = std::find_if(rowsheets.begin(), rowsheets.end(),
                                   [&](const QXSYS_RunRowsheet& rowsheet) { return lstrcmpiA(rowsheet.Control.c_str(), call->detail.c_str()) == 0; });
        if (detail == rowsheets.end() || qxrse::RetrievalArgumentCount(detail->Object.get()) != call->masterColumns.size()) continue;
        QXSYS_RunRowsheet::DetailLink link{size_t(detail - rowsheets.begin()), {}};
        const std::vector<qxrse::ColumnDisplay>& displays = rowsheets[master].Displays;
        for (const std::string& column : call->masterColumns) {
            auto found = std::find_if(displays.begin(), displays.end(),
                                      [&](const qxrse::ColumnDisplay& display) { return lstrcmpiA(display.name.c_str(), column.c_str()) == 0; });
            if (found != displays.end()) link.masterColumns.push_back(size_t(found - displays.begin()));
        }
        if (link.masterColumns.size() == call->masterColumns.size()) rowsheets[master].Detail = std::move(link);
    }
}

}  // namespace

void QXSYS_RunRowsheet::ObjectReleaser::operator()(qxrse::RowsheetObject* object) const { QXRSE_FreeObject(object); }

const std::vector<std::string>& QXSYS_RunRowsheet::Columns() const { return Rows->Columns(); }

const QXRSE_Row* QXSYS_RunRowsheet::RowAt(size_t row) {
    if (row >= RowCount()) return nullptr;
    if (row >= CachedFirst && row - CachedFirst < Cached.size()) return &Cached[row - CachedFirst];
    const size_t first = row < CachedFirst ? (row + kKeptBefore + 1 > kKeptRows ? row + kKeptBefore + 1 - kKeptRows : 0)
                                           : (row > kKeptBefore ? row - kKeptBefore : 0);
    Cached.clear();
    CachedFirst = first;
    std::string ignored;
    if (!Rows->Read(first, kKeptRows, Cached, ignored)) Cached.clear();
    return row - CachedFirst < Cached.size() ? &Cached[row - CachedFirst] : nullptr;
}

BOOL QXSYS_RunObject(ContextRecord* context, HWND owner, TypeId classId) {
    if (context == nullptr || context->ClassTable == nullptr) return FALSE;
    ClassTableRecord* table = context->ClassTable;
    const char* className = QXVM_GetClassName(table, classId);
    const std::string name = className != nullptr ? className : "";
    qxsys::LogService("run " + name);
    std::unique_ptr<RuntimeInstance, InstanceDeleter> instance(QXVM_CreateInstance(table, classId), InstanceDeleter{table});
    auto fail = [&](const std::string& reason) {
        const std::string text = "Cannot run " + name + ": " + reason;
        MessageBoxA(owner, text.c_str(), "Run", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    };
    if (!instance) return fail("the object has no instance.");
    auto view = std::make_unique<RunView>();
    Rowsheets& rowsheets = view->rowsheets;
    std::vector<TypeId> classes;
    for (RuntimeInstance* child : instance->children) {
        QXSYS_RunRowsheet rowsheet;
        rowsheet.DataObject = TextAttribute(table, child, "DataObject");
        if (rowsheet.DataObject.empty()) continue;
        const char* control = QXVM_GetClassName(table, child->classId);
        rowsheet.Control = control != nullptr ? control : "";
        std::string reason;
        rowsheet.Object.reset(LoadRowsheet(context, rowsheet.DataObject, reason));
        if (rowsheet.Object && !view->connection) view->connection.reset(OpenRunConnection(context, reason));
        // Until it is retrieved, a detail shows its columns and no rows: NULL matches no key.
        rowsheet.Rows = std::make_unique<qxrse::RowReader>();
        const std::vector<std::string> arguments(qxrse::RetrievalArgumentCount(rowsheet.Object.get()));
        if (!rowsheet.Object || !view->connection || !rowsheet.Rows->Open(rowsheet.Object.get(), view->connection.get(), arguments, reason))
            return fail(rowsheet.Control + ": " + reason);
        rowsheet.Displays = qxrse::ColumnDisplays(*rowsheet.Object, rowsheet.Rows->Columns());
        rowsheets.push_back(std::move(rowsheet));
        classes.push_back(child->classId);
    }
    LinkDetails(table, classes, rowsheets);
    for (size_t i = 0; i < rowsheets.size(); ++i) {
        const bool driven = std::any_of(rowsheets.begin(), rowsheets.end(), [&](const QXSYS_RunRowsheet& master) {
            return master.Detail && master.Detail->detail == i;
        });
        if (!driven && qxrse::RetrievalArgumentCount(rowsheets[i].Object.get()) > 0)
            return fail(rowsheets[i].Control + ": The SELECT asks for retrieval arguments.");
    }
    for (size_t i = 0; i < rowsheets.size(); ++i) {
        std::string reason;
        if (!RetrieveDetail(*view, i, reason)) return fail(reason);
    }
    if (!qxhost::EnsureWindowClass(QXSYS_RUN_WINDOW_CLASS, RunWindowProc, COLOR_WINDOW)) return FALSE;
    HWND window = CreateWindowExA(0, QXSYS_RUN_WINDOW_CLASS, name.c_str(), WS_OVERLAPPEDWINDOW | WS_VSCROLL, CW_USEDEFAULT, CW_USEDEFAULT,
                                  640, 480, context->FrameWindow, nullptr, qxhost::HostInstance(), nullptr);
    if (window == nullptr) return FALSE;
    RunView* shown = view.release();
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(shown));
    ScrollRunTo(window, *shown, 0);
    ShowWindow(window, SW_SHOWNORMAL);
    SetFocus(window);
    UpdateWindow(window);
    return TRUE;
}

namespace qxsys {

std::vector<QXSYS_RunRowsheet>* RunRowsheetsOf(HWND window) {
    char className[32] = {};
    if (window == nullptr || GetClassNameA(window, className, sizeof className) == 0 ||
        lstrcmpA(className, QXSYS_RUN_WINDOW_CLASS) != 0)
        return nullptr;
    RunView* view = RunViewOf(window);
    return view != nullptr ? &view->rowsheets : nullptr;
}

}  // namespace qxsys
