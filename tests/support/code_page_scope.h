// Switches the ANSI code page (and the module's multi-byte flag) for one test.
#pragma once

#include "platform/win32/headless.h"

namespace qxtest {

class CodePageScope {
public:
    explicit CodePageScope(UINT codePage);
    ~CodePageScope();
    CodePageScope(const CodePageScope&) = delete;
    CodePageScope& operator=(const CodePageScope&) = delete;

private:
    UINT previous_;
};

}  // namespace qxtest
