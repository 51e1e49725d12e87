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

    TemporaryDirectory directory;
    qxhost::HostEnvironment host;
};

}  // namespace qxtest
