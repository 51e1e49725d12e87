// The interfaces of members and of the objects that watch them. IQXWS_Property,
// IQXWS_PropertyValue, IQXWS_NotifySource, IQXWS_PropertyNotifySink and IQXWS_ClassInstance are
// shared with the property list (platform/qxdev/property_interfaces.h); here are the sink
// IQXWS_ClassNotifySink (told after a class was renamed) and the waiting of objects on a class's
// members. Members answer the operations without a caller (SlotNN) E_FAIL.
#pragma once

#include "framework/types/type_interfaces.h"

// {F6DF1D20-9339-11D1-845A-00805F8AF032}
QX_DEFINE_IID(IQXWS_ClassNotifySink, 0xF6DF1D20, 0x9339, 0x11D1, 0x84, 0x5A, 0x00, 0x80, 0x5F, 0x8A, 0xF0, 0x32);

// The advise id of a property notify sink that ignores every change made while
// PropertyNotifyGuard is set: a member advised with it instead of IID_IQXWS_PropertyNotifySink
// leaves the sink out of those changes (a class's members are shared by every object of the
// class, so loading one object's values would tell all the others, for nothing).
// {E68CA418-EA27-409C-8248-4ECC29CD1F20}
QX_DEFINE_GUID(QXWS_ADVISE_QUIET_WHILE_GUARDED, 0xE68CA418, 0xEA27, 0x409C, 0x82, 0x48, 0x4E, 0xCC, 0x29, 0xCD, 0x1F,
               0x20);

struct IQXWS_ClassNotifySink : IUnknown {
    virtual HRESULT OnClassRenamed(IQXWS_PropertyCollection* renamed) = 0;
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
