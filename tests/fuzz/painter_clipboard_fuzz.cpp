// The clipboard blocks a painter reads: while a painter owns the clipboard, another program
// puts a block of any bytes and size under one of the formats the painter knows (besides,
// at times, the painter's own list block with its heap copies). The painter's menu reads what
// is there, and when the clipboard is emptied the painter frees exactly its own block's heap
// copies: no other block is read as a list block, nothing else is freed, nothing is left.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "framework/module/module_startup.h"
#include "framework/painter/list_clipboard.h"
#include "framework/painter/painter.h"
#include "platform/host/host.h"
#include "platform/qxsys/qxsys.h"
#include "platform/win32/headless.h"
#include "resources/resource_ids.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

namespace fs = std::filesystem;

// A painter with a window, as the painter classes open theirs.
class FuzzPainter final : public CQXWS_Painter {
public:
    using CQXWS_Painter::CQXWS_Painter;
    HWND Open() {
        PainterWindowDesc desc{};
        desc.MenuId = QXWS_MENU_WINDOW_PAINTER;
        desc.FirstFlags = 12;
        desc.WindowProc = QX_WndProc;
        desc.Instance = g_qxwsProcess.workspaceInstance;
        desc.PainterWindowId = 1037;
        CQX_Wnd::SetPendingObject(&windowPart);
        return QXSYS_CreatePainterWindow(context, &desc);
    }
};

// One started host, module and painter for the whole run.
struct Setting {
    Setting()
        : folder(fs::temp_directory_path() / ("qx-painter-clipboard-fuzz-" + std::to_string(getpid()))),
          host((fs::create_directories(folder), qxhost::SettingsLocation{folder / "qx.ini", folder / "keys.ini"})) {
        QX_FUZZ_CHECK(host.Start());
        QX_FUZZ_CHECK(DllMain(reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x7800)), DLL_PROCESS_ATTACH, nullptr));
        painter = new FuzzPainter(host.Context());
        QX_FUZZ_CHECK(painter->Open() != nullptr);
        menu = LoadMenuA(g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(QXWS_MENU_WINDOW_PAINTER));
        QX_FUZZ_CHECK(menu != nullptr);
    }
    fs::path folder;
    qxhost::HostEnvironment host;
    FuzzPainter* painter = nullptr;
    HMENU menu = nullptr;
};

// The setting lives as long as the process. When the process ends, the painter, the menu and the
// host go (so that no window is left for the window table's own end to drop) and so does the
// settings folder.
Setting& TheSetting() {
    static Setting* setting = [] {
        auto* made = new Setting;
        std::atexit([] {
            Setting& ending = TheSetting();
            DestroyWindow(ending.painter->Window());
            DestroyMenu(ending.menu);
            ending.host.Stop();
            std::error_code ignored;
            fs::remove_all(ending.folder, ignored);
        });
        return made;
    }();
    return *setting;
}

UINT FormatOf(uint8_t choice) {
    const QXWS_PainterClipFormats& formats = CQXWS_Painter::ClipFormats();
    const UINT known[] = {formats.functionList, formats.eventList, formats.structureList, formats.controls, CF_TEXT};
    return known[choice % std::size(known)];
}

HGLOBAL BlockOf(const std::string& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (block != nullptr && !bytes.empty()) {
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    return block;
}

// The painter's own list block: a heap copy in each word the format's release frees.
HGLOBAL OwnBlock(QXVM_HEAP heap) {
    HGLOBAL block = GlobalAlloc(GHND, sizeof(QXWS_ListClipBlock));
    auto* words = static_cast<QXWS_ListClipBlock*>(GlobalLock(block));
    for (int word : {0, 1, 2, 4, 6, 9, 11}) words->word[word] = QXVM_HeapAlloc(heap, 8, 0);
    words->processId = GetCurrentProcessId();
    GlobalUnlock(block);
    return block;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Setting& setting = TheSetting();
    FuzzPainter* painter = setting.painter;
    QXVM_HEAP heap = setting.host.Context()->Heap;
    qxfuzz::FuzzInput input(data, size);
    const uint8_t choice = input.Byte();
    const bool withOwn = (choice & 0x80) != 0;
    const UINT ownFormat = CQXWS_Painter::ClipFormats().eventList;
    UINT otherFormat = FormatOf(choice);
    if (withOwn && otherFormat == ownFormat) otherFormat = CF_TEXT;  // one block per format
    const std::string bytes = input.Rest();

    const size_t blocksBefore = qxvm::HeapBlockCount(heap);
    const size_t badFreesBefore = qxvm::BadFreeCount();
    QX_FUZZ_CHECK(OpenClipboard(painter->Window()));
    EmptyClipboard();
    if (withOwn) QX_FUZZ_CHECK(painter->SetListClipboardData(ownFormat, OwnBlock(heap)) != nullptr);
    SetClipboardData(otherFormat, BlockOf(bytes));
    CloseClipboard();

    painter->OnInitMenu(setting.menu);
    QX_FUZZ_CHECK(qxwin::EmptyClipboardFromAnotherProgram());
    CloseClipboard();  // the painter's release leaves it open
    QX_FUZZ_CHECK(qxvm::HeapBlockCount(heap) == blocksBefore);
    QX_FUZZ_CHECK(qxvm::BadFreeCount() == badFreesBefore);
    return 0;
}
