// A compiled class turned into the painters' objects: any text that compiles as a window is
// stored as the library's entry and opened in the window painter, or (an odd first byte) in the
// form painter over a small database, whose load makes the design-time objects of its controls
// and rowsheets; either opens or refuses, then closes, without fault.
//
// Input: a byte choosing the painter, then the window's entry text (of w_fuzz).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sqlite3.h>
#include <unistd.h>

#include "framework/module/module_startup.h"
#include "framework/painter/painter_factory.h"
#include "platform/host/host.h"
#include "platform/qxcmp/compiler.h"
#include "platform/qxcmp/qxcmp.h"
#include "platform/qxcmp/source_model.h"
#include "platform/qxvm/class_model.h"
#include "platform/qxvm/qxvm.h"
#include "platform/win32/headless.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

namespace fs = std::filesystem;

// One started host with the module, a library and a database for the whole run; a responder
// that answers every modal with its default, as the host does.
struct Setting {
    Setting()
        : folder(fs::temp_directory_path() / ("qx-painter-load-fuzz-" + std::to_string(getpid()))),
          host((fs::create_directories(folder), qxhost::SettingsLocation{folder / "qx.ini", folder / "keys.ini"})) {
        QX_FUZZ_CHECK(host.Start());
        QX_FUZZ_CHECK(DllMain(reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x7A00)), DLL_PROCESS_ATTACH, nullptr));
        library = (folder / "app.qxl").string();
        QXVM_LibCreate(nullptr, library.c_str(), 0);
        host.SetLibraries({library, library, ""});
        const std::string database = (folder / "shop.db").string();
        sqlite3* db = nullptr;
        sqlite3_open(database.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40))", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        host.SetDatabasePath(database);
    }
    fs::path folder;
    qxhost::HostEnvironment host;
    std::string library;
};

Setting& TheSetting() {
    static Setting* setting = [] {
        auto* made = new Setting;
        std::atexit([] {
            Setting& ending = TheSetting();
            ending.host.Stop();
            std::error_code ignored;
            fs::remove_all(ending.folder, ignored);
        });
        return made;
    }();
    return *setting;
}

// Stores the text as w_fuzz.srw when it compiles as that window (checked in a table of its own).
bool StoreWindow(const std::string& library, const std::string& text) {
    ClassTableRecord* table = QXVM_CreateClassTable();
    CompilerRecord* compiler = QXCMP_CreateCompiler(table);
    const WORD group = QXVM_ClassOp2067(table, library.c_str(), "w_fuzz", QXVM_CLASS_WINDOW);
    const bool fits = qxcmp::CheckEntryText(table, group, text).empty() && qxvm::EntryTypeFault(table, group, "w_fuzz.srw").empty();
    QXCMP_DestroyCompiler(compiler);
    QXVM_DestroyClassTable(table);
    return fits && qxvm::StoreObjectSource(library.c_str(), "w_fuzz", QXVM_CLASS_WINDOW, text, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Setting& setting = TheSetting();
    qxfuzz::FuzzInput input(data, size);
    const bool form = (input.Byte() & 1) != 0;
    const std::string text = input.Rest();
    if (!StoreWindow(setting.library, text)) return 0;
    ContextRecord* context = setting.host.Context();
    PainterRequest* request =
        qxhost::NewPainterRequest(context, "w_fuzz", setting.library.c_str(), 0, form ? 1030 : 1002, nullptr);
    QX_FUZZ_CHECK(request != nullptr);
    HWND frame = QXWS_Create(0, form ? QXWS_KIND_FORM : QXWS_KIND_WINDOW, 0, request, context);
    qxwin::Pump();
    if (frame != nullptr && IsWindow(frame)) {
        SendMessageA(frame, WM_CLOSE, 0, 0);
        qxwin::Pump();
        if (IsWindow(frame)) DestroyWindow(frame);
        qxwin::Pump();
    }
    qxwin::ClearShownModals();
    return 0;
}
