// A type object for tests of what only passes collections on: every operation answers
// E_NOTIMPL (it has no members); a test's double overrides what it watches.
#pragma once

#include "platform/qxdev/property_interfaces.h"
#include "tests/support/test_object.h"

namespace qxtest {

// Makes the whole collection interface concrete, so that a double need only override the calls its
// test is about. Each method here returns a failure code at once and touches none of its
// arguments: output pointers keep what the caller put there, and no reference is taken or given.
// Identity and reference counting come from TestObject, whose Release never deletes, so the test
// owns the object's lifetime.
class PropertyCollectionStub : public TestObject<IQXWS_PropertyCollection> {
public:
    HRESULT GetName(IQXVM_String**) override { return E_NOTIMPL; }
    HRESULT Reserved04(void*) override { return E_NOTIMPL; }
    HRESULT GetAncestor(REFIID, void**) override { return E_NOTIMPL; }
    HRESULT GetOuterClass(REFIID, void**) override { return E_NOTIMPL; }
    HRESULT Reserved07(void*, void*, void*) override { return E_NOTIMPL; }
    HRESULT Reserved08(void*, void*) override { return E_NOTIMPL; }
    HRESULT Reserved09(void*, void*) override { return E_NOTIMPL; }
    HRESULT Reserved10(void*, void*, void*) override { return E_NOTIMPL; }
    HRESULT Reserved11(void*, void*) override { return E_NOTIMPL; }
    // This is a failure, not a successful search without a match, so code that tells the two apart
    // needs a double that overrides it.
    HRESULT FindMember(IQXVM_String*, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT Reserved13(void*, void*, void*) override { return E_NOTIMPL; }
    HRESULT EnumMembers(REFIID, void**) override { return E_NOTIMPL; }
    HRESULT Reserved15(void*) override { return E_NOTIMPL; }
    HRESULT EnumFunctionsByName(IQXVM_String*, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT Reserved17(void*, void*, void*) override { return E_NOTIMPL; }
    HRESULT Reserved18(void*, void*, void*) override { return E_NOTIMPL; }
    HRESULT FindEventByName(IQXVM_String*, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT FindRoutineByEventId(UINT, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT Reserved21(void*, void*, void*, void*, void*, void*) override { return E_NOTIMPL; }
    HRESULT EnumRoutines(REFIID, void**) override { return E_NOTIMPL; }
    // The count isn't set to zero; a caller that ignores the result goes on with its own initial
    // value.
    HRESULT GetEnumCount(ULONG*) override { return E_NOTIMPL; }
    HRESULT GetEnumValues(ULONG, QXWS_EnumEntry**) override { return E_NOTIMPL; }
    HRESULT GetArrayDimensionCount(ULONG*) override { return E_NOTIMPL; }
    HRESULT GetArrayInfo(ULONG, QXWS_ArrayBound*, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT Reserved27(void*) override { return E_NOTIMPL; }
    HRESULT Reserved28(void*) override { return E_NOTIMPL; }
    HRESULT Reserved29(void*) override { return E_NOTIMPL; }
};

}  // namespace qxtest
