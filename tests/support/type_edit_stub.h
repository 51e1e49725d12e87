// A class's editing interface for tests: every operation answers E_NOTIMPL; a test's double
// overrides what it watches (usually Rename).
#pragma once

#include "framework/types/type_interfaces.h"
#include "tests/support/test_object.h"

namespace qxtest {

// Fills in the whole editing interface with refusals, so a double overrides only the edits it
// watches. No call changes anything or reads its arguments, and each returns a failure code, so
// code under test takes its error path unless the double answers instead.
class TypeEditStub : public TestObject<IQXWS_TypeEdit> {
public:
    HRESULT Rename(IQXVM_String*) override { return E_NOTIMPL; }
    HRESULT EditSlot04(void*) override { return E_NOTIMPL; }
    HRESULT EditSlot05(void*) override { return E_NOTIMPL; }
    // The property is neither kept nor AddRef'd, so its reference count stays as the caller left
    // it.
    HRESULT AddMember(IQXWS_Property*) override { return E_NOTIMPL; }
    HRESULT RemoveMember(IQXWS_Property*) override { return E_NOTIMPL; }
    HRESULT EditSlot08(void*) override { return E_NOTIMPL; }
    HRESULT AddRoutine(IQXWS_MemberCollection*) override { return E_NOTIMPL; }
    HRESULT EditSlot10(void*) override { return E_NOTIMPL; }
    HRESULT EditSlot11(void*) override { return E_NOTIMPL; }
    HRESULT EditSlot12(void*) override { return E_NOTIMPL; }
    HRESULT EditSlot13(void*, void*) override { return E_NOTIMPL; }
    HRESULT EditSlot14(void*) override { return E_NOTIMPL; }
    HRESULT EditSlot15(void*, void*, void*) override { return E_NOTIMPL; }
    HRESULT EditSlot16(void*, void*, void*) override { return E_NOTIMPL; }
    HRESULT EditSlot17(void*) override { return E_NOTIMPL; }
};

}  // namespace qxtest
