// A started host for one test, with its settings files in a temporary directory; the host is
// stopped, the window manager reset and the services' log cleared when the test ends.
#pragma once

#include <gtest/gtest.h>

#include "platform/host/host.h"
#include "tests/support/temporary_directory.h"

namespace qxtest {

class HostTest : public ::testing::Test {
protected:
    HostTest();
    ~HostTest() override;

    ContextRecord* Context() { return host.Context(); }
    // A painter window with this procedure and window id in a new frame of the host's MDI
    // client (system services make it), or null.
    HWND OpenPainter(WNDPROC procedure, WORD windowId, DWORD acceleratorsId = 0, HINSTANCE instance = nullptr);

    TemporaryDirectory directory;
    qxhost::HostEnvironment host;
};

}  // namespace qxtest
