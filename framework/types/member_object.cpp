/*
 * Keeps a member's value as text and lets the type's value conversion translate to and from
 * numbers at the edge. Both number setters end in SetValue, which records the undo unit, stores
 * the text and then tells the sinks, in that order. Renaming goes through the owner's edit
 * interface instead and neither records undo nor notifies. Owner and type are asked for their
 * interfaces at each use, so an object without the needed interface shows up as a failed call.
 */
#include "framework/types/member_object.h"

#include "framework/controls/property_change_undo_unit.h"
#include "framework/module/com_helpers.h"
#include "framework/types/class_type_object.h"
#include "framework/types/property_notify_guard.h"
#include "platform/qxdev/undo_manager.h"

// Zero means every sink hears changes; any other value silences the quiet ones. It is one variable
// for the whole process, not one per member.
LONG PropertyNotifyGuard = 0;

CQXWS_MemberObject::CQXWS_MemberObject(IQXWS_ServiceContainer* container, IQXWS_PropertyCollection* owner,
                                       IQXWS_PropertyCollection* type, IQXVM_String* name, IQXVM_String* value,
                                       bool ownerLetsObjectsWait)
    : ownerLetsObjectsWait_(ownerLetsObjectsWait), name_(name), container_(container), owner_(owner), type_(type),
      value_(value) {}

HRESULT CQXWS_MemberObject::Create(IQXWS_ServiceContainer* container, IQXWS_PropertyCollection* owner,
                                   IQXWS_PropertyCollection* type, IQXVM_String* name, IQXVM_String* value,
                                   IQXWS_Property** out, bool ownerLetsObjectsWait) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    auto* made = new CQXWS_MemberObject(container, owner, type, name, value, ownerLetsObjectsWait);
    if (made == nullptr) return E_OUTOFMEMORY;
    *out = made;
    return S_OK;
}

IQXWS_WaitingSinks* CQXWS_MemberObject::WaitingSinks() const {
    // The downcast is valid only because the creator's flag promises that the owner is a class
    // type object; passing true with another kind of owner would make this pointer meaningless.
    return ownerLetsObjectsWait_ ? static_cast<CQXWS_ClassTypeObject*>(owner_) : nullptr;
}

HRESULT CQXWS_MemberObject::GetName(IQXVM_String** name) {
    if (FAILED(name_.CopyTo(name))) return E_POINTER;
    return name_ ? S_OK : E_FAIL;
}

HRESULT CQXWS_MemberObject::QueryTypeInterface(REFIID iid, void** type) {
    return type_ == nullptr ? E_FAIL : type_->QueryInterface(iid, type);
}

CQX_IfacePtr<IQXWS_ValueConversion> CQXWS_MemberObject::Conversion() const { return QueryAs<IQXWS_ValueConversion>(type_); }

HRESULT CQXWS_MemberObject::GetValue(IQXVM_String** value) {
    if (value == nullptr) return E_POINTER;
    // The text is returned unconverted, yet a type without a value conversion makes the read fail
    // before the out pointer is touched.
    if (!Conversion()) return E_FAIL;
    value_.CopyTo(value);
    return value_ ? S_OK : E_FAIL;
}

HRESULT CQXWS_MemberObject::ReadNumber(HRESULT (IQXWS_ValueConversion::*read)(IQXVM_String*, LONG*), LONG* value) {
    CQX_IfacePtr<IQXWS_ValueConversion> conversion = Conversion();
    if (!conversion) return E_FAIL;
    // A member with no value yet fails here, so the conversion is not handed a null string.
    return value_ ? (conversion.Get()->*read)(value_.Get(), value) : E_FAIL;
}

HRESULT CQXWS_MemberObject::GetLong(LONG* value) { return ReadNumber(&IQXWS_ValueConversion::TextToInt, value); }
// Each getter must use the counterpart of its setter's conversion: GetBool reads with TextToLong
// what SetBool wrote with LongToText, and GetLong pairs TextToInt with IntToText.
HRESULT CQXWS_MemberObject::GetBool(LONG* value) { return ReadNumber(&IQXWS_ValueConversion::TextToLong, value); }

HRESULT CQXWS_MemberObject::QueryOwnerInterface(REFIID iid, void** owner) {
    return owner_ == nullptr ? E_FAIL : owner_->QueryInterface(iid, owner);
}

HRESULT CQXWS_MemberObject::SetName(IQXVM_String* name) {
    CQX_IfacePtr<IQXWS_TypeEdit> edit = QueryAs<IQXWS_TypeEdit>(owner_);
    if (!edit) return E_FAIL;
    // The member is taken out while it still answers with its old name and put back once it
    // answers with the new one, so an owner that files members by name sees the matching name both
    // times.
    edit->RemoveMember(this);
    name_ = CQX_IfacePtr<IQXVM_String>(name);
    edit->AddMember(this);
    return S_OK;
}

// Must run before value_ is replaced, since the undo unit is given the current value as the old
// one. Failures here are dropped: the change goes ahead without an undo unit.
void CQXWS_MemberObject::RecordChange(IQXVM_String* value) {
    auto undo = QueryServiceAs<IQXWS_UndoManager>(container_.Get(), IID_IQXWS_UndoManager);
    if (!undo) return;
    // Starts as TRUE so that recording needs a clear answer that undo is active.
    BOOL suspended = TRUE;
    CQX_IfacePtr<IQXWS_UndoUnit> unit;
    if (SUCCEEDED(undo->IsSuspended(&suspended)) && !suspended &&
        SUCCEEDED(QXWS_CreatePropertyChangeUndo(container_.Get(), this, value_.Get(), value, unit.Receive())))
        undo->Add(unit.Get());
}

HRESULT CQXWS_MemberObject::SetValue(IQXVM_String* value) {
    RecordChange(value);
    value_ = CQX_IfacePtr<IQXVM_String>(value);
    // The waiting objects ignore a guarded change.
    if (IQXWS_WaitingSinks* waiting = WaitingSinks(); waiting != nullptr && PropertyNotifyGuard == 0)
        waiting->AdviseWaiters();
    // The new value is already stored, so a sink that reads the member back gets it. Nothing
    // compares old and new, so setting an equal value notifies too.
    sinks_.ForEach([this](IQXWS_PropertyNotifySink* sink) { sink->OnPropertyChanged(this); }, PropertyNotifyGuard != 0);
    return S_OK;
}

HRESULT CQXWS_MemberObject::WriteNumber(HRESULT (IQXWS_ValueConversion::*write)(LONG, IQXVM_String**), LONG value) {
    void* found = nullptr;
    if (type_ == nullptr) return E_FAIL;
    HRESULT result = type_->QueryInterface(IID_IQXWS_ValueConversion, &found);
    if (FAILED(result)) return result;
    auto conversion = CQX_IfacePtr<IQXWS_ValueConversion>::Adopt(static_cast<IQXWS_ValueConversion*>(found));
    IQXVM_String* text = nullptr;
    result = (conversion.Get()->*write)(value, &text);
    // A conversion that reports success but yields no text becomes E_FAIL, and the old value stays
    // without undo unit or notification.
    if (text == nullptr) return FAILED(result) ? result : E_FAIL;
    // The adopted text is released after SetValue returns; value_ holds its own reference.
    return SetValue(CQX_StringPtr::Adopt(text).Get());
}

HRESULT CQXWS_MemberObject::SetLong(LONG value) { return WriteNumber(&IQXWS_ValueConversion::IntToText, value); }
HRESULT CQXWS_MemberObject::SetBool(LONG value) { return WriteNumber(&IQXWS_ValueConversion::LongToText, value); }

HRESULT CQXWS_MemberObject::Advise(REFIID iid, IUnknown* sink, DWORD_PTR* cookie) {
    // Unlike SetValue, this ignores the guard: the waiting objects must take their places ahead of
    // the new sink whatever is going on.
    if (IQXWS_WaitingSinks* waiting = WaitingSinks()) waiting->AdviseWaiters();
    // The caller's id only decides whether the sink is quiet; it does not choose the sink
    // interface.
    return QXWS_AdviseSink(sinks_, IID_IQXWS_PropertyNotifySink, sink, cookie,
                           IsEqualGUID(iid, QXWS_ADVISE_QUIET_WHILE_GUARDED));
}

HRESULT CQXWS_MemberObject::Unadvise(DWORD_PTR cookie) { return QXWS_UnadviseSink(sinks_, cookie); }
