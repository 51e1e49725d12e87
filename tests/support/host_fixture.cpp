#include "tests/support/host_fixture.h"

#include "platform/qxsys/services_log.h"
#include "platform/win32/headless.h"

namespace qxtest {

HostTest::HostTest() : host({directory / "qx.ini", directory / "keys.ini"}) {
    qxsys::ClearServiceLog();
    EXPECT_TRUE(host.Start());
}

HostTest::~HostTest() {
    host.Stop();
    qxwin::ResetWindowManager();
    qxsys::ClearServiceLog();
}

}  // namespace qxtest
