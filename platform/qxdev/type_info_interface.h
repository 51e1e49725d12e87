// The interface of a painter's type-information service, as the painter's site hands it to
// the modules it loads: one type object per basic, enumerated and class type.
#pragma once

#include "platform/qxdev/property_interfaces.h"
#include "platform/qxvm/type_id.h"

class IQXWS_MembersWaiter;
struct RuntimeInstance;

// {00E541B6-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_IID(IQXWS_TypeInfoService, 0x00E541B6, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);
// Type objects come out as IQXWS_PropertyCollection pointers with one reference for the caller;
// unknown names and ids and basic codes above 20 answer E_FAIL with out null.
//
// A class the design-time objects bind to may stay unmade until anyone asks for it: an object
// binding to a class nobody has asked for, whose instances are cheap to make again and which
// carries no descriptors, is answered S_FALSE by BindClassTypeObject and waits without a type
// object. Whoever then asks the service for the class (the object itself, a class whose member
// has that type, the save, DiscardClass, RebindClass) makes it as binding would have made it
// (the values an instance of the class left noted, the waiting object handed the type object
// through OnClassMade and waiting on its members), so that every answer stays the one the
// class would have given had it been made at binding.
struct IQXWS_TypeInfoService : IUnknown {
    virtual HRESULT GetTypeObjectByName(IQXVM_String* name, IQXWS_PropertyCollection** type) = 0;
    virtual HRESULT GetTypeObject(TypeId id, IQXWS_PropertyCollection** type) = 0;
    virtual HRESULT GetBasicTypeObject(WORD code, IQXWS_PropertyCollection** type) = 0;
    virtual HRESULT GetEnumTypeObject(TypeId id, IQXWS_PropertyCollection** type) = 0;
    virtual HRESULT GetClassTypeObject(TypeId id, IQXWS_PropertyCollection** type) = 0;
    virtual HRESULT CreateArrayTypeObject(IQXWS_PropertyCollection* element, ULONG dimensions,
                                          const QXWS_ArrayBound* bounds, IQXWS_PropertyCollection** type) = 0;
    // S_FALSE when the class has no cached type object.
    virtual HRESULT DiscardClass(TypeId id) = 0;
    virtual HRESULT RebindClass(TypeId oldId, TypeId newId) = 0;
    // The class's type object for the waiter binding to it, as GetClassTypeObject gives it (S_OK);
    // or S_FALSE with out null: the class stays unmade and the waiter is handed it once made.
    // loaded (null: none) is an instance the waiter loads into the class under the notify guard
    // right after: one of the class itself is then noted with the unmade class at once, as
    // LoadUnmadeClass would note it, and *noted is TRUE (noted is set whenever it is given).
    virtual HRESULT BindClassTypeObject(TypeId id, IQXWS_MembersWaiter* waiter, IQXWS_PropertyCollection** type,
                                        RuntimeInstance* loaded, BOOL* noted) = 0;
    // The waiter of an unmade class loads an instance into it under the notify guard: an
    // instance of the class itself is noted (S_OK), as the made class would defer it; S_FALSE
    // when the class is made, the instance is another class's or the load is not guarded (an
    // object has waited for the class: it would hear it), for the caller to load it into the
    // made class.
    virtual HRESULT LoadUnmadeClass(TypeId id, RuntimeInstance* instance) = 0;
    // The waiter stops waiting for the unmade class; the class stays unmade.
    virtual void StopWaitingFor(TypeId id, IQXWS_MembersWaiter* waiter) = 0;
    // As GetTypeObject, except that an unmade class stays so: S_FALSE with out null.
    virtual HRESULT GetMadeTypeObject(TypeId id, IQXWS_PropertyCollection** type) = 0;
    // Of an unmade class: S_OK, and whether its values are to be a fresh instance's (what the
    // type object made now would hold); S_FALSE when the class is made or not cached.
    virtual HRESULT GetUnmadeClass(TypeId id, BOOL* freshValues) = 0;
};
