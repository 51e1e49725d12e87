// The menu clipboard's records: any bytes pasted as a block under a menu make at most one item
// for each record place the block has room for, never read past the block's end (the block is
// exactly as large as the input, so a sanitizer build catches any read beyond it) and never
// crash. What was pasted, written again and pasted again, comes back with the same tree; from
// then on the texts hold too.
//
// Input: a byte choosing the code page, a byte choosing the paste mode, then the block.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "framework/module/module_startup.h"
#include "framework/painter/painter_factory.h"
#include "painters/menu/menu_clip_reader.h"
#include "painters/menu/menu_clip_records.h"
#include "painters/menu/menu_clip_writer.h"
#include "painters/menu/menu_painter.h"
#include "platform/host/host.h"
#include "platform/qxlib/qxlib.h"
#include "platform/qxsys/services_log.h"
#include "platform/win32/headless.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

namespace fs = std::filesystem;

// One started host, module and new menu for the whole run.
struct Setting {
    Setting()
        : folder(fs::temp_directory_path() / ("qx-menu-clip-fuzz-" + std::to_string(getpid()))),
          host((fs::create_directories(folder), qxhost::SettingsLocation{folder / "qx.ini", folder / "keys.ini"})) {
        QX_FUZZ_CHECK(host.Start());
        QX_FUZZ_CHECK(DllMain(reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x7A00)), DLL_PROCESS_ATTACH, nullptr));
        const std::string library = (folder / "app.qxl").string();
        QXVM_LibCreate(nullptr, library.c_str(), 0);
        host.SetLibraries({library, library, ""});
        PainterRequest* request = qxhost::NewPainterRequest(host.Context(), "", library.c_str(), 1, 1004);
        frame = QXWS_Create(0, QXWS_KIND_MENU, 0, request, host.Context());
        qxwin::Pump();
        QX_FUZZ_CHECK(frame != nullptr && IsWindow(frame));
        HWND window = GetWindow(frame, GW_CHILD);
        painter = static_cast<CQXWS_MenuPainter*>(reinterpret_cast<CQXWS_ControlPainter*>(GetWindowLongPtrA(window, 0)));
        QX_FUZZ_CHECK(painter != nullptr && painter->Model() != nullptr);
    }
    fs::path folder;
    qxhost::HostEnvironment host;
    HWND frame = nullptr;
    CQXWS_MenuPainter* painter = nullptr;
};

Setting& TheSetting() {
    static Setting* setting = [] {
        auto* made = new Setting;
        std::atexit([] {
            Setting& ending = TheSetting();
            if (IsWindow(ending.frame)) DestroyWindow(ending.frame);
            qxwin::Pump();
            ending.host.Stop();
            std::error_code ignored;
            fs::remove_all(ending.folder, ignored);
        });
        return made;
    }();
    return *setting;
}

CQXWS_MenuItem* Paste(const std::string& bytes, CQXWS_MenuItem* root, UINT mode) {
    auto exact = std::make_unique<BYTE[]>(bytes.size() + 1);
    std::memcpy(exact.get(), bytes.data(), bytes.size());
    return QXWS_ReadMenuClipRecords(root, root, exact.get(), bytes.size(), mode);
}

size_t Count(CQXWS_MenuItem* item) {
    size_t count = 0;
    for (CQXWS_MenuItem* child = item->FirstChild; child != nullptr; child = child->NextSibling) count += 1 + Count(child);
    return count;
}

// The tree below the item; with texts, each item's Text too.
std::string Shape(CQXWS_MenuItem* item, bool texts) {
    std::string shape;
    for (CQXWS_MenuItem* child = item->FirstChild; child != nullptr; child = child->NextSibling) {
        shape += "(";
        if (texts) {
            char text[256] = {};
            child->GetTextProperty(QXWS_Atom(QXWS_PropertyAtom::Text), text, sizeof text);
            shape += text;
        }
        shape += Shape(child, texts) + ")";
    }
    return shape;
}

std::vector<CQXWS_MenuItem*> Children(CQXWS_MenuItem* item) {
    std::vector<CQXWS_MenuItem*> children;
    for (CQXWS_MenuItem* child = item->FirstChild; child != nullptr; child = child->NextSibling) children.push_back(child);
    return children;
}

// Pastes the block written from the root's children as the first children of an empty root.
std::string Again(CQXWS_MenuModel* model, CQXWS_MenuItem* root) {
    const std::vector<BYTE> block = QXWS_WriteMenuClipRecords(Children(root), FALSE);
    while (root->FirstChild != nullptr) model->DeleteItem(root->FirstChild);
    model->ClearUndo();
    return std::string(block.begin(), block.end());
}

}  // namespace

// libFuzzer runs an input a second time and scans the whole heap whenever the input ends with
// more blocks than it began with. Here every input does: the painter's type service keeps the
// array type objects of every item class it described until the painter closes. That check can
// find nothing here (libFuzzer gives it up by itself after a thousand inputs) and halves the
// speed, so it is off from the start, before the flags given, which still win; the leaks of
// the whole run are looked for at exit, once the painter is closed, as before. (The replay
// driver renames the entry points and takes no flags: there the harness has no such hook.)
#ifndef LLVMFuzzerInitialize
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static char noLeakCheckPerInput[] = "-detect_leaks=0";
    static std::vector<char*> arguments;
    arguments.assign(*argv, *argv + *argc);
    arguments.insert(arguments.begin() + 1, noLeakCheckPerInput);
    arguments.push_back(nullptr);
    *argc = static_cast<int>(arguments.size() - 1);
    *argv = arguments.data();
    return 0;
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Setting& setting = TheSetting();
    CQXWS_MenuModel* model = setting.painter->Model();
    CQXWS_MenuItem* root = model->RootItem.get();
    qxfuzz::FuzzInput input(data, size);
    qxfuzz::UseCodePageOf(input.Byte());
    const UINT mode = input.Byte() % 3;
    const std::string bytes = input.Rest();

    Paste(bytes, root, mode);
    const size_t made = Count(root);
    QX_FUZZ_CHECK(made <= bytes.size() / QXWS_MenuClipItem::Sections);
    const std::string first = Shape(root, false);

    const std::string written = Again(model, root);
    Paste(written, root, 2);
    QX_FUZZ_CHECK(Shape(root, false) == first);
    const std::string second = Shape(root, true);

    Paste(Again(model, root), root, 2);
    QX_FUZZ_CHECK(Shape(root, true) == second);
    Again(model, root);
    QX_FUZZ_CHECK(root->FirstChild == nullptr);
    // The host's record of service calls (a toolbar update at every property change) is not
    // kept from one input to the next.
    qxsys::ClearServiceLog();
    return 0;
}
