/*
 * Shows the window if it is hidden, lets it paint, and writes its picture to a file.
 */
#include "tools/qxhost/snapshot_frame.h"

#include <cstdio>

#include "platform/win32/headless.h"

namespace qxhost {

bool WriteWindowSnapshot(HWND window, const std::string& path) {
    if (!IsWindowVisible(window)) ShowWindow(window, SW_SHOWNORMAL);
    // Painting and the pending messages come before the bounds are read and the picture is taken,
    // so both reflect the window after that work.
    UpdateWindow(window);
    qxwin::Pump();
    RECT bounds{};
    GetWindowRect(window, &bounds);
    bool written = qxwin::SnapshotWindow(window, path.c_str());
    if (written) std::printf("snapshot: %s (%ld x %ld)\n", path.c_str(), static_cast<long>(bounds.right - bounds.left),
                             static_cast<long>(bounds.bottom - bounds.top));
    else std::fprintf(stderr, "qxhost: cannot write the snapshot '%s'\n", path.c_str());
    return written;
}

}  // namespace qxhost
