#include <gtest/gtest.h>

#include "framework/controls/controls_painter.h"
#include "framework/module/module_startup.h"
#include "tests/support/host_fixture.h"
#include "tests/support/painter_walk.h"

namespace {

HINSTANCE TestInstance() { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x7A00)); }

class ControlsPainterTest : public qxtest::HostTest {
protected:
    ControlsPainterTest() { EXPECT_TRUE(DllMain(TestInstance(), DLL_PROCESS_ATTACH, nullptr)); }
    ~ControlsPainterTest() override { DllMain(TestInstance(), DLL_PROCESS_DETACH, nullptr); }
};

// Beside the base's services, the controls painter makes its selection list and registers
// itself; a painter that cannot is refused.
TEST_F(ControlsPainterTest, ANewControlsPainterIsWholeOrRefused) {
    qxtest::WalkPainterCreation("controls painter", [&] { return new CQXWS_ControlPainter(Context()); });
}

}  // namespace
