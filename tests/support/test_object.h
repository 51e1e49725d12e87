// qxtest::TestObject: the base of tests' fake interface objects, which live on the stack or in
// a fixture. It answers QueryInterface as every counted object does (IUnknown and the listed
// interfaces), counts its references in `references` (from 1) and never frees itself, so that
// a test can read the count after the code under test is done with the object.
#pragma once

#include "platform/ole/ole.h"

namespace qxtest {

template <typename... Interfaces>
class TestObject : public CQX_ComObject<Interfaces...> {
public:
    ULONG AddRef() override { return ++references; }
    ULONG Release() override { return --references; }

    ULONG references = 1;
};

}  // namespace qxtest
