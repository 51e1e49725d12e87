/*
 * Brings the environment up and takes it down again around one context record, which it fills for
 * the painters and clears on stopping. Start makes the frame, heap, class table, compiler and
 * services, and either ends with all of them in place or undoes them through Stop. LoadModule
 * works only after a successful Start. The database path and library names are kept outside the
 * record, so they can be given before Start and survive Stop.
 */
#include "platform/host/host_environment.h"

#include <cstdio>
#include <vector>

#include "platform/qxvm/library_entries.h"

#include "platform/host/context_services.h"
#include "platform/host/drawn_button.h"
#include "platform/host/style_library.h"
#include "platform/host/host_resources.h"

namespace qxhost {

namespace {
constexpr char kFrameTitle[] = "QX Workspace";
constexpr char kStyleLibraryName[] = "qxstyles.qxl";
HostEnvironment* g_running = nullptr;
}  // namespace

HostEnvironment* RunningHost() { return g_running; }

HostEnvironment::HostEnvironment(SettingsLocation settings) : settings_(std::move(settings)) { context_.Host = this; }

HostEnvironment::~HostEnvironment() { Stop(); }

bool HostEnvironment::Start() {
    if (started_) return true;
    HostWindows windows = CreateHostFrame(kFrameTitle);
    context_.Heap = QXVM_HeapCreate();
    context_.ClassTable = QXVM_CreateClassTable();
    context_.Compiler = context_.ClassTable == nullptr ? nullptr : QXCMP_CreateCompiler(context_.ClassTable);
    context_.ServiceProvider = NewContextServices(&context_);
    // Set before the checks below: Stop returns at once unless started_ is true, and a failed
    // start relies on it to release what was made.
    started_ = true;
    context_.FrameWindow = windows.frame;
    context_.MdiClient = windows.mdiClient;
    context_.StatusLine = windows.statusLine;
    windowContext_ = {context_.ClassTable, context_.Heap, windows.frame};
    if (context_.ClassTable != nullptr) context_.ClassTable->PainterFrames = windows.mdiClient;
    context_.WindowContext = &windowContext_;
    context_.Application = &application_;
    context_.Database = &database_;
    context_.HostResources = HostResourceModule();
    if (context_.HostResources == nullptr) std::fprintf(stderr, "qxhost: %s\n", HostResourceFailure().c_str());
    if (windows.frame == nullptr || context_.Heap == nullptr || context_.ClassTable == nullptr ||
        context_.Compiler == nullptr || context_.ServiceProvider == nullptr || context_.HostResources == nullptr) {
        Stop();
        return false;
    }
    MeasurePainterFont();
    RegisterDrawnButtonClass();
    MakeStyleLibrary();
    ApplyLibraryList();
    g_running = this;
    return true;
}

bool HostEnvironment::LoadModule(const std::filesystem::path& path) {
    // One module at a time: a second load is refused until Stop has freed the first, while a
    // failed load leaves module_ null and can be tried again.
    if (!started_ || module_ != nullptr) return false;
    module_ = LoadLibraryA(path.c_str());
    context_.ModuleInstance = reinterpret_cast<HINSTANCE>(module_);
    return module_ != nullptr;
}

PainterFactoryProc HostEnvironment::PainterFactory() const {
    if (painterFactory_ != nullptr || module_ == nullptr) return painterFactory_;
    return reinterpret_cast<PainterFactoryProc>(reinterpret_cast<void*>(GetProcAddress(module_, "QXWS_Create")));
}

// The order matters. Painter frames go while the module is still loaded, and the compiler goes
// before the class table it works on. The record is emptied once its contents are released; as
// that wipes Host too, it is set again for a later Start.
void HostEnvironment::Stop() {
    if (!started_) return;
    ClosePainterFrames();
    if (module_ != nullptr) FreeLibrary(module_);
    if (context_.FrameWindow != nullptr) DestroyWindow(context_.FrameWindow);
    if (context_.ServiceProvider != nullptr) context_.ServiceProvider->Release();
    QXCMP_DestroyCompiler(context_.Compiler);
    if (context_.ClassTable != nullptr) QXVM_DestroyClassTable(context_.ClassTable);
    if (context_.Heap != nullptr) QXVM_HeapDestroy(context_.Heap);
    module_ = nullptr;
    QXVM_DbDisconnect(&database_);
    context_ = ContextRecord{};
    windowContext_ = WindowContextRecord{};
    context_.Host = this;
    started_ = false;
    if (g_running == this) g_running = nullptr;
}

void HostEnvironment::SetDatabasePath(std::string path) {
    QXVM_DbDisconnect(&database_);
    databasePath_ = std::move(path);
}

void HostEnvironment::SetLibraries(LibrarySettings libraries) {
    // An empty style library name keeps the present one: with qxstyles.qxl in use, settings that
    // name only app.qxl give the list app.qxl, qxstyles.qxl.
    if (libraries.styleLibrary.empty()) libraries.styleLibrary = libraries_.styleLibrary;
    libraries_ = std::move(libraries);
    ApplyLibraryList();
}

// The search list: the current library, then the style library.
void HostEnvironment::ApplyLibraryList() {
    if (context_.ClassTable == nullptr) return;
    std::vector<const char*> paths;
    if (!libraries_.currentLibrary.empty()) paths.push_back(libraries_.currentLibrary.c_str());
    if (!libraries_.styleLibrary.empty()) paths.push_back(libraries_.styleLibrary.c_str());
    QXVM_SetLibraryList(context_.ClassTable, paths.data(), DWORD(paths.size()));
}

// The style library beside the settings, unless one is named; a library that cannot be made is
// said once and left out.
void HostEnvironment::MakeStyleLibrary() {
    if (libraries_.styleLibrary.empty()) {
        // For settings in conf/host.ini the library becomes conf/qxstyles.qxl; an ini name without
        // a folder falls back to the default settings folder.
        std::filesystem::path folder = settings_.iniFile.has_parent_path() ? settings_.iniFile.parent_path() : DefaultSettingsFolder();
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        libraries_.styleLibrary = (folder / kStyleLibraryName).string();
    }
    std::string error;
    if (!EnsureStyleLibrary(libraries_.styleLibrary, &error)) {
        std::fprintf(stderr, "qxhost: %s\n", error.c_str());
        // The empty name keeps it out of the search list, and makes the next Start try the default
        // place again.
        libraries_.styleLibrary.clear();
    }
}

void HostEnvironment::SetCaptionContext(std::optional<std::string> caption) {
    // Without a provider, before Start or after Stop, the text is dropped and not kept. The
    // qxhost:: prefix is needed because the member's name hides the free function.
    if (context_.ServiceProvider != nullptr) qxhost::SetCaptionContext(context_.ServiceProvider, std::move(caption));
}

// Closes each painter frame without asking its painter (the module is about to go, so there is
// no one left to answer); a frame that refuses is destroyed all the same.
void HostEnvironment::ClosePainterFrames() {
    if (context_.MdiClient == nullptr) return;
    while (HWND child = GetWindow(context_.MdiClient, GW_CHILD)) {
        SendMessageA(child, WM_CLOSE, 1, 0);
        if (IsWindow(child)) DestroyWindow(child);
    }
}

// The average character size of the painter font (the default GUI font), which dialog units
// and text layout in the painters are measured with.
void HostEnvironment::MeasurePainterFont() {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    // The device context must get its own font back before it is deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    context_.AverageCharWidth = metrics.tmAveCharWidth;
    context_.AverageCharHeight = metrics.tmHeight;
}

}  // namespace qxhost
