// The interfaces of members and of the objects that watch them: IQXWS_Property (reading a
// member), IQXWS_PropertyValue (writing it), IQXWS_NotifySource (advising sinks), the sinks
// IQXWS_PropertyNotifySink (told after a member's value changed) and IQXWS_ClassNotifySink
// (told after a class was renamed), and IQXWS_ClassInstance (the class-specific side of a class
// type object). Operations without a caller keep their places as SlotNN, NN being the slot;
// members answer them E_FAIL.
#pragma once

#include "framework/types/type_interfaces.h"

// {88314E40-910A-11D1-8459-00805F8AF032}
QX_DEFINE_IID(IQXWS_Property, 0x88314E40, 0x910A, 0x11D1, 0x84, 0x59, 0x00, 0x80, 0x5F, 0x8A, 0xF0, 0x32);
// {720D5E10-9335-11D1-845A-00805F8AF032}
QX_DEFINE_IID(IQXWS_PropertyValue, 0x720D5E10, 0x9335, 0x11D1, 0x84, 0x5A, 0x00, 0x80, 0x5F, 0x8A, 0xF0, 0x32);
// {7AA03550-9339-11D1-845A-00805F8AF032}
QX_DEFINE_IID(IQXWS_NotifySource, 0x7AA03550, 0x9339, 0x11D1, 0x84, 0x5A, 0x00, 0x80, 0x5F, 0x8A, 0xF0, 0x32);
// {6CF9BA60-A3E5-11D1-8463-00805F8AF032}
QX_DEFINE_IID(IQXWS_PropertyNotifySink, 0x6CF9BA60, 0xA3E5, 0x11D1, 0x84, 0x63, 0x00, 0x80, 0x5F, 0x8A, 0xF0, 0x32);
// {F6DF1D20-9339-11D1-845A-00805F8AF032}
QX_DEFINE_IID(IQXWS_ClassNotifySink, 0xF6DF1D20, 0x9339, 0x11D1, 0x84, 0x5A, 0x00, 0x80, 0x5F, 0x8A, 0xF0, 0x32);
// {00E541B9-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_IID(IQXWS_ClassInstance, 0x00E541B9, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);

// The advise id of a property notify sink that ignores every change made while
// PropertyNotifyGuard is set: a member advised with it instead of IID_IQXWS_PropertyNotifySink
// leaves the sink out of those changes (a class's members are shared by every object of the
// class, so loading one object's values would tell all the others, for nothing).
// {E68CA418-EA27-409C-8248-4ECC29CD1F20}
QX_DEFINE_GUID(QXWS_ADVISE_QUIET_WHILE_GUARDED, 0xE68CA418, 0xEA27, 0x409C, 0x82, 0x48, 0x4E, 0xCC, 0x29, 0xCD, 0x1F,
               0x20);

struct RuntimeInstance;

struct IQXWS_Property : IUnknown {
    virtual HRESULT GetName(IQXVM_String** name) = 0;
    virtual HRESULT QueryTypeInterface(REFIID iid, void** type) = 0;
    virtual HRESULT Slot05(void*) = 0;
    // The value text; E_FAIL when the member has no value or its type has no value texts.
    virtual HRESULT GetValue(IQXVM_String** value) = 0;
    virtual HRESULT GetLong(LONG* value) = 0;
    virtual HRESULT GetBool(LONG* value) = 0;
    virtual HRESULT Slot09(void*) = 0;
    virtual HRESULT QueryOwnerInterface(REFIID iid, void** owner) = 0;
    virtual HRESULT Slot11(void*, void*) = 0;
};

struct IQXWS_PropertyValue : IUnknown {
    virtual HRESULT SetName(IQXVM_String* name) = 0;
    virtual HRESULT Slot04(void*) = 0;
    virtual HRESULT SetValue(IQXVM_String* value) = 0;
    virtual HRESULT SetLong(LONG value) = 0;
    virtual HRESULT SetBool(LONG value) = 0;
    virtual HRESULT Slot08(void*) = 0;
    virtual HRESULT Slot09(void*, void*) = 0;
};

// The cookie of Advise is the sink pointer; sinks are not kept alive by their source and must
// unadvise before they go.
struct IQXWS_NotifySource : IUnknown {
    virtual HRESULT Advise(REFIID iid, IUnknown* sink, DWORD_PTR* cookie) = 0;
    virtual HRESULT Unadvise(DWORD_PTR cookie) = 0;
};

struct IQXWS_PropertyNotifySink : IUnknown {
    virtual HRESULT Slot03(IQXWS_Property* property) = 0;
    virtual HRESULT MarkModifiedOnNotify(IQXWS_Property* property) = 0;
    virtual HRESULT OnPropertyChanged(IQXWS_Property* property) = 0;
    virtual HRESULT Slot06(IQXWS_Property* property) = 0;
    virtual HRESULT Slot07(IQXWS_Property* property) = 0;
    virtual HRESULT Slot08(IQXWS_Property* property) = 0;
};

struct IQXWS_ClassNotifySink : IUnknown {
    virtual HRESULT OnClassRenamed(IQXWS_PropertyCollection* renamed) = 0;
};

struct IQXWS_ClassInstance : IUnknown {
    virtual HRESULT LoadFromInstance(RuntimeInstance* instance) = 0;
    virtual HRESULT CopyValuesFrom(IQXWS_PropertyCollection* other) = 0;
    virtual HRESULT GetClassId(TypeId* id) = 0;
    virtual HRESULT SetMembersLoaded(UINT loaded) = 0;
    virtual HRESULT SetRoutinesLoaded(UINT loaded) = 0;
};

// An object that listens to the members of a class without having advised on them yet: the
// class hands it each member it is to advise on now (AdviseOn answers false when it takes no
// more of them), then tells it once that its waiting is over. Not counted: the waiter holds the
// class and stops waiting before it lets go of it. A waiter bound to a class not made yet
// (IQXWS_TypeInfoService::BindClassTypeObject) is handed the class's type object once it is
// made, to hold it and wait on its members as binding would have (null: it cannot be made).
class IQXWS_MembersWaiter {
public:
    virtual bool AdviseOn(IUnknown* member) = 0;
    virtual void OnMembersMade() = 0;
    virtual void OnClassMade(IQXWS_PropertyCollection* type) = 0;

protected:
    ~IQXWS_MembersWaiter() = default;
};

// The class that made a member, told before the member's sinks are walked for a change the
// waiting objects would hear or joined by a new sink, so that those objects advise first.
// Borrowed by the member like its owner.
class IQXWS_WaitingSinks {
public:
    virtual void AdviseWaiters() = 0;

protected:
    ~IQXWS_WaitingSinks() = default;
};
