#include "platform/qxsys/object_run.h"

#include <memory>

#include "platform/host/context_record.h"
#include "platform/host/host_environment.h"
#include "platform/host/window_class_setup.h"
#include "platform/qxrse/rowsheet_store.h"
#include "platform/qxsys/services_log.h"
#include "platform/qxvm/class_queries.h"
#include "platform/qxvm/database_catalog.h"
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

Rowsheets* RowsheetsOf(HWND window) {
    return reinterpret_cast<Rowsheets*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// Each rowsheet under its control's name: the column names, then one line a row.
std::vector<std::string> ShownLines(const Rowsheets& rowsheets) {
    std::vector<std::string> lines;
    auto joined = [](const std::vector<std::string>& values) {
        std::string line;
        for (const std::string& value : values) line += (line.empty() ? "" : "  ") + value;
        return line;
    };
    for (const QXSYS_RunRowsheet& rowsheet : rowsheets) {
        lines.push_back(rowsheet.Control);
        lines.push_back(joined(rowsheet.Retrieved.Columns));
        for (const std::vector<std::string>& row : rowsheet.Retrieved.Rows) lines.push_back(joined(row));
    }
    return lines;
}

LRESULT CALLBACK RunWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        if (const Rowsheets* rowsheets = RowsheetsOf(window)) {
            int y = kMargin;
            for (const std::string& line : ShownLines(*rowsheets)) {
                TextOutA(dc, kMargin, y, line.c_str(), static_cast<int>(line.size()));
                y += kLineHeight;
            }
        }
        EndPaint(window, &paint);
        return 0;
    }
    case WM_NCDESTROY:
        delete RowsheetsOf(window);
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
    auto rowsheets = std::make_unique<Rowsheets>();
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
    HWND window = CreateWindowExA(0, QXSYS_RUN_WINDOW_CLASS, name.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                  640, 480, context->FrameWindow, nullptr, qxhost::HostInstance(), nullptr);
    if (window == nullptr) return FALSE;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(rowsheets.release()));
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    return TRUE;
}

namespace qxsys {

const std::vector<QXSYS_RunRowsheet>* RunRowsheetsOf(HWND window) {
    char className[32] = {};
    if (window == nullptr || GetClassNameA(window, className, sizeof className) == 0 ||
        lstrcmpA(className, QXSYS_RUN_WINDOW_CLASS) != 0)
        return nullptr;
    return RowsheetsOf(window);
}

}  // namespace qxsys
