// CQXDEV_PropertyCollectionBase: the answers every property collection shares: E_NOTIMPL, the
// out pointer nulled, for each operation that only some kinds of collection have. A collection
// names its further interfaces, gives its name and overrides what it has.
#pragma once

#include "platform/ole/com_object.h"
#include "platform/qxdev/property_interfaces.h"

// Supplies default answers for the optional part of IQXWS_PropertyCollection, so a concrete
// collection overrides just the operations it can perform. GetName gets no default here, so each
// concrete collection has to provide it. The Further interfaces are handed to CQX_ComObject next
// to IQXWS_PropertyCollection. Operations that return an object go through NotImplemented, while
// those that fill counts, arrays or reserved arguments return the code alone and write nothing.
template <typename... Further>
class CQXDEV_PropertyCollectionBase : public CQX_ComObject<IQXWS_PropertyCollection, Further...> {
public:
    HRESULT GetAncestor(REFIID, void** out) override { return NotImplemented(out); }
    HRESULT GetOuterClass(REFIID, void** out) override { return NotImplemented(out); }
    HRESULT FindMember(IQXVM_String*, REFIID, void** out) override { return NotImplemented(out); }
    HRESULT EnumMembers(REFIID, void** out) override { return NotImplemented(out); }
    HRESULT EnumFunctionsByName(IQXVM_String*, REFIID, void** out) override { return NotImplemented(out); }
    HRESULT FindEventByName(IQXVM_String*, REFIID, void** out) override { return NotImplemented(out); }
    HRESULT FindRoutineByEventId(UINT, REFIID, void** out) override { return NotImplemented(out); }
    HRESULT EnumRoutines(REFIID, void** out) override { return NotImplemented(out); }
    // The count is left as the caller had it, so a caller must test the HRESULT before reading it;
    // an unset variable stays unset.
    HRESULT GetEnumCount(ULONG*) override { return E_NOTIMPL; }
    HRESULT GetEnumValues(ULONG, QXWS_EnumEntry**) override { return E_NOTIMPL; }
    HRESULT GetArrayDimensionCount(ULONG*) override { return E_NOTIMPL; }
    // Only the element pointer is cleared; the caller's bounds array is not touched.
    HRESULT GetArrayInfo(ULONG, QXWS_ArrayBound*, REFIID, void** out) override { return NotImplemented(out); }
    HRESULT Reserved04(void*) override { return E_NOTIMPL; }
    HRESULT Reserved07(void*, void*, void*) override { return E_NOTIMPL; }
    HRESULT Reserved08(void*, void*) override { return E_NOTIMPL; }
    HRESULT Reserved09(void*, void*) override { return E_NOTIMPL; }
    HRESULT Reserved10(void*, void*, void*) override { return E_NOTIMPL; }
    HRESULT Reserved11(void*, void*) override { return E_NOTIMPL; }
    HRESULT Reserved13(void*, void*, void*) override { return E_NOTIMPL; }
    HRESULT Reserved15(void*) override { return E_NOTIMPL; }
    HRESULT Reserved17(void*, void*, void*) override { return E_NOTIMPL; }
    HRESULT Reserved18(void*, void*, void*) override { return E_NOTIMPL; }
    HRESULT Reserved21(void*, void*, void*, void*, void*, void*) override { return E_NOTIMPL; }
    HRESULT Reserved27(void*) override { return E_NOTIMPL; }
    HRESULT Reserved28(void*) override { return E_NOTIMPL; }
    HRESULT Reserved29(void*) override { return E_NOTIMPL; }

protected:
    // Clearing the pointer lets a caller that tests or releases it without looking at the HRESULT
    // find null instead of an uninitialised value. A null out is accepted and the answer stays
    // E_NOTIMPL.
    static HRESULT NotImplemented(void** out) {
        if (out != nullptr) *out = nullptr;
        return E_NOTIMPL;
    }
};
