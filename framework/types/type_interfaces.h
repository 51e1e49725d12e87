// The interfaces of the type objects: IQXWS_PropertyCollection and IQXWS_ValueConversion (shared
// with the property list, in platform/qxdev/property_interfaces.h) and IQXWS_TypeEdit (changes
// to a class). IQXWS_AttributeSet comes from the run-time library. Operations that no caller
// uses keep their places as ReservedNN (EditSlotNN in IQXWS_TypeEdit), NN being the slot; every
// type object answers them E_NOTIMPL.
#pragma once

#include "platform/qxdev/property_interfaces.h"

struct IQXWS_MemberCollection;

// {B1159710-9333-11D1-845A-00805F8AF032}
QX_DEFINE_IID(IQXWS_TypeEdit, 0xB1159710, 0x9333, 0x11D1, 0x84, 0x5A, 0x00, 0x80, 0x5F, 0x8A, 0xF0, 0x32);

struct IQXWS_TypeEdit : IUnknown {
    virtual HRESULT Rename(IQXVM_String* name) = 0;
    virtual HRESULT EditSlot04(void*) = 0;
    virtual HRESULT EditSlot05(void*) = 0;
    virtual HRESULT AddMember(IQXWS_Property* member) = 0;
    virtual HRESULT RemoveMember(IQXWS_Property* member) = 0;
    virtual HRESULT EditSlot08(void*) = 0;
    virtual HRESULT AddRoutine(IQXWS_MemberCollection* routine) = 0;
    virtual HRESULT EditSlot10(void*) = 0;
    virtual HRESULT EditSlot11(void*) = 0;
    virtual HRESULT EditSlot12(void*) = 0;
    virtual HRESULT EditSlot13(void*, void*) = 0;
    virtual HRESULT EditSlot14(void*) = 0;
    virtual HRESULT EditSlot15(void*, void*, void*) = 0;
    virtual HRESULT EditSlot16(void*, void*, void*) = 0;
    virtual HRESULT EditSlot17(void*) = 0;
};
