// The routine descriptor (member collection) as the class type object uses it: the
// IQXWS_MemberCollection interface and the builder of a class's routine list. The descriptor
// class itself comes with the member collection; operations that the class type object does not
// call keep their places as SlotNN, NN being the slot.
#pragma once

#include "framework/type_interfaces.h"

// {3636B520-910A-11D1-8459-00805F8AF032}
QX_DEFINE_GUID(IID_IQXWS_MemberCollection, 0x3636B520, 0x910A, 0x11D1, 0x84, 0x59, 0x00, 0x80, 0x5F, 0x8A, 0xF0, 0x32);

struct IQXWS_MemberCollection : IUnknown {
    virtual HRESULT GetName(IQXVM_String** name) = 0;
    virtual HRESULT Slot04(void*) = 0;
    virtual HRESULT Slot05(void*) = 0;
    virtual HRESULT GetArguments(void* unused, ULONG* count, IUnknown** array, void* unusedToo) = 0;
    virtual HRESULT QueryReturnTypeInterface(REFIID iid, void** type) = 0;
    virtual HRESULT Slot08(void*) = 0;
    virtual HRESULT GetPrototypeText(IQXVM_String** text) = 0;
    virtual HRESULT Slot10(void*, void*) = 0;
    virtual HRESULT Slot11(void*, void*, void*) = 0;
    virtual HRESULT QueryOwnerInterface(REFIID iid, void** owner) = 0;
    virtual HRESULT Slot13(void*, void*) = 0;
    virtual HRESULT Slot14(void*) = 0;
    virtual HRESULT Slot15(void*, void*, void*) = 0;
    virtual HRESULT GetEventId(UINT* eventId) = 0;  // 0xFFFF for functions
    virtual HRESULT Slot17(void*) = 0;
    virtual HRESULT Slot18(void*, void*) = 0;
    virtual HRESULT Slot19(void*) = 0;
};

// Appends to the list, and adds to the index under their names, one descriptor per routine of
// the class and then of each ancestor up to the root: its functions when the flag is 1, else
// its events.
HRESULT QXWS_BuildMemberEntries(IQXWS_ServiceContainer* container, IQXWS_PropertyCollection* owner,
                                ClassTableRecord* classTable, TypeId id, UINT functions, IQXVM_Collection* list,
                                IQXVM_NameIndex* index);
