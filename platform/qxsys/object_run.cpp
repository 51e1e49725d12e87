#include "platform/qxsys/object_run.h"

#include <algorithm>
#include <memory>

#include "platform/host/context_record.h"
#include "platform/host/host_environment.h"
#include "platform/host/window_class_setup.h"
#include "platform/qxrse/rowsheet_store.h"
#include "platform/qxsys/services_log.h"
#include "platform/qxvm/class_queries.h"
#include "platform/qxdts/database_catalog.h"
#include "platform/qxvm/library_entries.h"
#include "platform/qxvm/runtime_instance.h"

namespace {

using Rowsheets = std::vector<QXSYS_RunRowsheet>;

constexpr int kLineHeight = 16;
constexpr int kMargin = 8;

struct InstanceDeleter {
    ClassTableRecord* table;
    void operator()(RuntimeInstance* instance) const { QXVM_DestroyInstance(table, instance); }
};

// What a run window holds: the rowsheets it shows and the first line in view.
struct RunView {
    Rowsheets rowsheets;
    size_t topLine = 0;
};

RunView* RunViewOf(HWND window) { return reinterpret_cast<RunView*>(GetWindowLongPtrA(window, GWLP_USERDATA)); }

// Each rowsheet under its control's name: the column names, then one line a row.
size_t LineCount(const Rowsheets& rowsheets) {
    size_t count = 0;
    for (const QXSYS_RunRowsheet& rowsheet : rowsheets) count += 2 + rowsheet.Retrieved.Rows.size();
    return count;
}

std::string LineAt(const Rowsheets& rowsheets, size_t index) {
    auto joined = [](const std::vector<std::string>& values) {
        std::string line;
        for (const std::string& value : values) line += (line.empty() ? "" : "  ") + value;
        return line;
    };
    for (const QXSYS_RunRowsheet& rowsheet : rowsheets) {
        const size_t lines = 2 + rowsheet.Retrieved.Rows.size();
        if (index >= lines) {
            index -= lines;
            continue;
        }
        if (index == 0) return rowsheet.Control;
        return joined(index == 1 ? rowsheet.Retrieved.Columns : rowsheet.Retrieved.Rows[index - 2]);
    }
    return {};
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

// Paints the lines in view that the update area meets, none below or above it.
void PaintRunLines(HWND window, HDC dc, const RECT& update, const RunView& view) {
    const size_t count = LineCount(view.rowsheets);
    const LONG top = std::max<LONG>(0, update.top - kMargin), bottom = std::max<LONG>(0, update.bottom - kMargin);
    const size_t first = view.topLine + size_t(top / kLineHeight);
    const size_t end = std::min(count, view.topLine + std::min(LinesInView(window) + 1, size_t(bottom / kLineHeight) + 1));
    for (size_t line = first; line < end; ++line) {
        const std::string text = LineAt(view.rowsheets, line);
        TextOutA(dc, kMargin, kMargin + int(line - view.topLine) * kLineHeight, text.c_str(), static_cast<int>(text.size()));
    }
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

// The rows of the rowsheet object named, looked for along the class table's library search
// list and then in the work library, where a form's unsaved rowsheets are; false with the reason.
bool Retrieve(ContextRecord* context, QXSYS_RunRowsheet& rowsheet, std::string& reason) {
    DWORD count = 0;
    const char** found = QXVM_GetLibraryList(context->ClassTable, &count);
    std::vector<const char*> libraries(found, found + (found != nullptr ? count : 0));
    const std::string workLibrary = context->Host != nullptr ? qxhost::WorkLibraryOf(context->Host->Libraries()) : std::string();
    if (!workLibrary.empty()) libraries.push_back(workLibrary.c_str());
    QXRSE_OBJECT object = QXRSE_LoadObject(libraries.data(), static_cast<DWORD>(libraries.size()), rowsheet.DataObject.c_str(),
                                           context->ClassTable);
    if (found != nullptr) QXVM_ContextFree(context->ClassTable, found);
    if (object == nullptr) {
        reason = "The rowsheet object " + rowsheet.DataObject + " is not in the library.";
        return false;
    }
    sqlite3* connection = context->Database != nullptr ? context->Database->Connection : nullptr;
    const bool retrieved = QXRSE_Retrieve(object, connection, &rowsheet.Retrieved, &reason);
    QXRSE_FreeObject(object);
    return retrieved;
}

}  // namespace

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
    Rowsheets* rowsheets = &view->rowsheets;
    for (RuntimeInstance* child : instance->children) {
        QXSYS_RunRowsheet rowsheet;
        rowsheet.DataObject = TextAttribute(table, child, "DataObject");
        if (rowsheet.DataObject.empty()) continue;
        const char* control = QXVM_GetClassName(table, child->classId);
        rowsheet.Control = control != nullptr ? control : "";
        std::string reason;
        if (!Retrieve(context, rowsheet, reason)) return fail(rowsheet.Control + ": " + reason);
        rowsheets->push_back(std::move(rowsheet));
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

const std::vector<QXSYS_RunRowsheet>* RunRowsheetsOf(HWND window) {
    char className[32] = {};
    if (window == nullptr || GetClassNameA(window, className, sizeof className) == 0 ||
        lstrcmpA(className, QXSYS_RUN_WINDOW_CLASS) != 0)
        return nullptr;
    const RunView* view = RunViewOf(window);
    return view != nullptr ? &view->rowsheets : nullptr;
}

}  // namespace qxsys
