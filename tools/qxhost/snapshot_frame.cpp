#include "tools/qxhost/snapshot_frame.h"

#include <cstdio>

#include "platform/win32/headless.h"

namespace qxhost {

namespace {

constexpr char kFrameClass[] = "qxhostframe";
constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 480;

HMENU MakeMenuBar() {
    HMENU bar = CreateMenu();
    for (const char* title : {"&File", "&Edit", "&Window", "&Help"}) AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), title);
    return bar;
}

HWND ShowFrame() {
    WNDCLASSA info{};
    info.lpfnWndProc = DefWindowProcA;
    info.lpszClassName = kFrameClass;
    info.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    if (RegisterClassA(&info) == 0) return nullptr;
    HWND frame = CreateWindowExA(0, kFrameClass, "qxhost", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, kFrameWidth,
                                 kFrameHeight, nullptr, MakeMenuBar(), nullptr, nullptr);
    if (frame == nullptr) return nullptr;
    ShowWindow(frame, SW_SHOWNORMAL);
    UpdateWindow(frame);
    qxwin::Pump();
    return frame;
}

}  // namespace

bool WriteFrameSnapshot(const std::string& path) {
    HWND frame = ShowFrame();
    bool written = frame != nullptr && qxwin::SnapshotWindow(frame, path.c_str());
    if (written) std::printf("snapshot: %s (%d x %d)\n", path.c_str(), kFrameWidth, kFrameHeight);
    else std::fprintf(stderr, "qxhost: cannot write the snapshot '%s'\n", path.c_str());
    if (frame != nullptr) DestroyWindow(frame);
    UnregisterClassA(kFrameClass, nullptr);
    return written;
}

}  // namespace qxhost
