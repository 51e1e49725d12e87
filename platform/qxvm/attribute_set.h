// The run-time library's attribute set: named attributes (name and value both string objects)
// of a type, a member or a member collection. Names compare exactly by content; setting a name
// again replaces its value. The set holds one reference on every name and value it keeps.
#pragma once

#include "platform/qxvm/string_object.h"

// {C025C04B-9402-11D1-9847-0060B01AC697}
QX_DEFINE_IID(IQXWS_AttributeSet, 0xC025C04B, 0x9402, 0x11D1, 0x98, 0x47, 0x00, 0x60, 0xB0, 0x1A, 0xC6, 0x97);
// {5A1D0C26-6F3B-11D1-9BE9-080009AC9138}
QX_DEFINE_IID(IQXVM_EnumString, 0x5A1D0C26, 0x6F3B, 0x11D1, 0x9B, 0xE9, 0x08, 0x00, 0x09, 0xAC, 0x91, 0x38);

// An enumerator of string objects. Next hands out up to count objects, each with a reference
// for the caller, and answers S_FALSE when fewer remained.
struct IQXVM_EnumString : IUnknown {
    virtual HRESULT Next(ULONG count, IQXVM_String** items, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
};

struct IQXWS_AttributeSet : IUnknown {
    // The value with a reference for the caller; E_FAIL (value null) when the name is not set.
    virtual HRESULT GetAttribute(IQXVM_String* name, IQXVM_String** value) = 0;
    virtual HRESULT SetAttribute(IQXVM_String* name, IQXVM_String* value) = 0;
    // S_FALSE when the name was not set.
    virtual HRESULT RemoveAttribute(IQXVM_String* name) = 0;
    // The names set so far, in the order they were first set.
    virtual HRESULT EnumNames(IQXVM_EnumString** names) = 0;
    // No caller; each answers E_NOTIMPL (a forwarding owner may refuse them otherwise).
    virtual HRESULT AttributeSlot07(void* first, void* second) = 0;
    virtual HRESULT AttributeSlot08(void* first, void* second) = 0;
    virtual HRESULT AttributeSlot09(void* first, void* second) = 0;
    virtual HRESULT AttributeSlot10(void* first, void* second) = 0;
};

extern "C" HRESULT QXVM_NewAttributeSet(IQXWS_AttributeSet** set);
