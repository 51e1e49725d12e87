// A strict responder for one test: every modal that nothing answers, and every answer left
// unused at the end, fails the test with the modal named. The window manager and the
// clipboard are reset when it goes.
#pragma once

#include "platform/win32/headless.h"

namespace qxtest {

class StrictResponder : public qxwin::Responder {
public:
    StrictResponder();
    ~StrictResponder();
    StrictResponder(const StrictResponder&) = delete;
    StrictResponder& operator=(const StrictResponder&) = delete;
};

}  // namespace qxtest
