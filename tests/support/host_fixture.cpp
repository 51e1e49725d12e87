/*
 * Brings the host up for a test and takes it down again; painter windows are asked for through a
 * zeroed descriptor.
 */
#include "tests/support/host_fixture.h"

#include "platform/qxsys/painter_frames.h"
#include "platform/qxsys/services_log.h"
#include "platform/win32/headless.h"

namespace qxtest {

HostTest::HostTest() : host({directory / "qx.ini", directory / "keys.ini"}) {
    // Cleared before Start, so anything logged while starting stays readable.
    qxsys::ClearServiceLog();
    EXPECT_TRUE(host.Start());
}

HostTest::~HostTest() {
    // Stopping comes before the log is cleared, so entries made while stopping don't leak into the
    // next test.
    host.Stop();
    qxwin::ResetWindowManager();
    qxsys::ClearServiceLog();
}

HWND HostTest::OpenPainter(WNDPROC procedure, WORD windowId, DWORD acceleratorsId, HINSTANCE instance) {
    PainterWindowDesc desc{};
    desc.WindowProc = procedure;
    desc.PainterWindowId = windowId;
    desc.AcceleratorsId = acceleratorsId;
    desc.Instance = instance;
    return QXSYS_CreatePainterWindow(Context(), &desc);
}

}  // namespace qxtest
