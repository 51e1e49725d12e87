// CQXWS_MemberObject: one named member of a type (a property or variable of a class, an
// argument of a routine) with its value held as a string object. It is the one place through
// which a property value is read and written: SetValue records a "Property Change" undo unit
// unless the painter's undo manager is suspended, keeps the new value and tells every advised
// IQXWS_PropertyNotifySink, in advise order (while PropertyNotifyGuard is set, those advised
// with QXWS_ADVISE_QUIET_WHILE_GUARDED are left out). A member of a class that lets its objects
// wait (IQXWS_WaitingSinks) has them advise before a change they would hear and before a new
// sink joins, so the order is the one of binding.
//
// The member holds one reference on the service container, its name and its value, and keeps
// its attributes itself; its owner (the type object that lists it) and its type are borrowed: both
// are cached by the type-information service, which outlives every member.
#pragma once

#include "framework/types/member_interfaces.h"
#include "framework/types/sink_list.h"

class CQXWS_MemberObject final : public CQX_ComObject<IQXWS_Property, IQXWS_PropertyValue, IQXWS_NotifySource,
                                                      CQXVM_OwnAttributes> {
public:
    // S_OK with the primary interface in out, or E_OUTOFMEMORY with out null. The value may be
    // null (no value yet). ownerLetsObjectsWait: the owner is a class type object whose objects
    // may wait for its members (IQXWS_WaitingSinks).
    static HRESULT Create(IQXWS_ServiceContainer* container, IQXWS_PropertyCollection* owner,
                          IQXWS_PropertyCollection* type, IQXVM_String* name, IQXVM_String* value,
                          IQXWS_Property** out, bool ownerLetsObjectsWait = false);

    // IQXWS_Property.
    HRESULT GetName(IQXVM_String** name) override;
    HRESULT QueryTypeInterface(REFIID iid, void** type) override;
    HRESULT GetValue(IQXVM_String** value) override;
    HRESULT GetLong(LONG* value) override;
    HRESULT GetBool(LONG* value) override;
    // The owner's answer (E_FAIL without an owner).
    HRESULT QueryOwnerInterface(REFIID iid, void** owner) override;
    HRESULT Slot05(void*) override { return E_FAIL; }
    HRESULT Slot09(void*) override { return E_FAIL; }
    HRESULT Slot11(void*, void*) override { return E_FAIL; }

    // IQXWS_PropertyValue.
    HRESULT SetName(IQXVM_String* name) override;
    HRESULT SetValue(IQXVM_String* value) override;
    HRESULT SetLong(LONG value) override;
    HRESULT SetBool(LONG value) override;
    HRESULT Slot04(void*) override { return E_FAIL; }
    HRESULT Slot08(void*) override { return E_FAIL; }
    HRESULT Slot09(void*, void*) override { return E_FAIL; }

    // IQXWS_NotifySource over IQXWS_PropertyNotifySink sinks; an id other than
    // QXWS_ADVISE_QUIET_WHILE_GUARDED advises a sink that is told every change.
    HRESULT Advise(REFIID iid, IUnknown* sink, DWORD_PTR* cookie) override;
    HRESULT Unadvise(DWORD_PTR cookie) override;

private:
    CQXWS_MemberObject(IQXWS_ServiceContainer* container, IQXWS_PropertyCollection* owner,
                       IQXWS_PropertyCollection* type, IQXVM_String* name, IQXVM_String* value,
                       bool ownerLetsObjectsWait);
    ~CQXWS_MemberObject() override = default;

    // The type's value conversion, or an empty holder when the type has none.
    CQX_IfacePtr<IQXWS_ValueConversion> Conversion() const;
    HRESULT ReadNumber(HRESULT (IQXWS_ValueConversion::*read)(IQXVM_String*, LONG*), LONG* value);
    HRESULT WriteNumber(HRESULT (IQXWS_ValueConversion::*write)(LONG, IQXVM_String**), LONG value);
    void RecordChange(IQXVM_String* value);
    // The owner as the sinks its waiting objects advise through; null when it lets none wait.
    IQXWS_WaitingSinks* WaitingSinks() const;

    // The owner is a class type object that lets objects wait (first, as it fits in the room
    // the counted base leaves after its count).
    bool ownerLetsObjectsWait_;
    // Next, near the count: a walk over many members reading their names (code completion's
    // check of the typed word) then reads one part of each member's memory, not two.
    CQX_IfacePtr<IQXVM_String> name_;
    CQX_IfacePtr<IQXWS_ServiceContainer> container_;
    IQXWS_PropertyCollection* owner_;  // borrowed, outlives members
    IQXWS_PropertyCollection* type_;   // borrowed, service-cached type
    CQX_IfacePtr<IQXVM_String> value_;
    CQXWS_SinkList<IQXWS_PropertyNotifySink> sinks_;
};
