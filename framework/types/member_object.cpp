#include "framework/types/member_object.h"

#include "framework/types/simple_property_change_undo.h"
#include "platform/qxdev/undo_manager.h"

namespace {

IQXVM_String* Held(IQXVM_String* string) {
    if (string != nullptr) string->AddRef();
    return string;
}

}  // namespace

CQXWS_MemberObject::CQXWS_MemberObject(IQXWS_ServiceContainer* container, IQXWS_PropertyCollection* owner,
                                       IQXWS_PropertyCollection* type, IQXVM_String* name, IQXVM_String* value)
    : container_(container), owner_(owner), type_(type), name_(Held(name)), value_(Held(value)) {
    if (container_ != nullptr) container_->AddRef();
}

CQXWS_MemberObject::~CQXWS_MemberObject() {
    if (container_ != nullptr) container_->Release();
    if (value_ != nullptr) value_->Release();
    if (name_ != nullptr) name_->Release();
}

HRESULT CQXWS_MemberObject::Create(IQXWS_ServiceContainer* container, IQXWS_PropertyCollection* owner,
                                   IQXWS_PropertyCollection* type, IQXVM_String* name, IQXVM_String* value,
                                   IQXWS_Property** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    auto* made = new CQXWS_MemberObject(container, owner, type, name, value);
    if (made == nullptr) return E_OUTOFMEMORY;
    if (!made->HasAttributeSet()) {
        made->Release();
        return E_OUTOFMEMORY;
    }
    *out = made;
    return S_OK;
}

HRESULT CQXWS_MemberObject::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IQXWS_Property))
        *object = static_cast<IQXWS_Property*>(this);
    else if (IsEqualGUID(iid, IID_IQXWS_PropertyValue))
        *object = static_cast<IQXWS_PropertyValue*>(this);
    else if (IsEqualGUID(iid, IID_IQXWS_NotifySource))
        *object = static_cast<IQXWS_NotifySource*>(this);
    else if (IsEqualGUID(iid, IID_IQXWS_AttributeSet))
        *object = static_cast<IQXWS_AttributeSet*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG CQXWS_MemberObject::AddRef() { return ++references_; }

ULONG CQXWS_MemberObject::Release() {
    ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

HRESULT CQXWS_MemberObject::GetName(IQXVM_String** name) {
    if (name == nullptr) return E_POINTER;
    *name = Held(name_);
    return name_ == nullptr ? E_FAIL : S_OK;
}

HRESULT CQXWS_MemberObject::QueryTypeInterface(REFIID iid, void** type) {
    return type_ == nullptr ? E_FAIL : type_->QueryInterface(iid, type);
}

IQXWS_ValueConversion* CQXWS_MemberObject::Conversion() const {
    void* conversion = nullptr;
    if (type_ == nullptr || FAILED(type_->QueryInterface(IID_IQXWS_ValueConversion, &conversion))) return nullptr;
    return static_cast<IQXWS_ValueConversion*>(conversion);
}

HRESULT CQXWS_MemberObject::GetValue(IQXVM_String** value) {
    if (value == nullptr) return E_POINTER;
    IQXWS_ValueConversion* conversion = Conversion();
    if (conversion == nullptr) return E_FAIL;
    conversion->Release();
    *value = Held(value_);
    return value_ == nullptr ? E_FAIL : S_OK;
}

HRESULT CQXWS_MemberObject::ReadNumber(HRESULT (IQXWS_ValueConversion::*read)(IQXVM_String*, LONG*), LONG* value) {
    IQXWS_ValueConversion* conversion = Conversion();
    if (conversion == nullptr) return E_FAIL;
    HRESULT result = value_ == nullptr ? E_FAIL : (conversion->*read)(value_, value);
    conversion->Release();
    return result;
}

HRESULT CQXWS_MemberObject::GetLong(LONG* value) { return ReadNumber(&IQXWS_ValueConversion::TextToInt, value); }
HRESULT CQXWS_MemberObject::GetBool(LONG* value) { return ReadNumber(&IQXWS_ValueConversion::TextToLong, value); }

HRESULT CQXWS_MemberObject::QueryOwnerInterface(REFIID iid, void** owner) {
    return owner_ == nullptr ? E_FAIL : owner_->QueryInterface(iid, owner);
}

HRESULT CQXWS_MemberObject::SetName(IQXVM_String* name) {
    void* found = nullptr;
    if (owner_ == nullptr || FAILED(owner_->QueryInterface(IID_IQXWS_TypeEdit, &found))) return E_FAIL;
    auto* edit = static_cast<IQXWS_TypeEdit*>(found);
    edit->RemoveMember(this);
    if (name != name_) {
        if (name_ != nullptr) name_->Release();
        name_ = Held(name);
    }
    edit->AddMember(this);
    edit->Release();
    return S_OK;
}

void CQXWS_MemberObject::RecordChange(IQXVM_String* value) {
    void* found = nullptr;
    if (container_ == nullptr || FAILED(container_->QueryService(IID_IQXWS_UndoManager, &found))) return;
    auto* undo = static_cast<IQXWS_UndoManager*>(found);
    BOOL suspended = TRUE;
    IQXWS_UndoUnit* unit = nullptr;
    if (SUCCEEDED(undo->IsSuspended(&suspended)) && !suspended &&
        SUCCEEDED(QXWS_CreatePropertyChangeUndo(container_, this, value_, value, &unit))) {
        undo->Add(unit);
        unit->Release();
    }
    undo->Release();
}

HRESULT CQXWS_MemberObject::SetValue(IQXVM_String* value) {
    RecordChange(value);
    if (value != value_) {
        if (value_ != nullptr) value_->Release();
        value_ = Held(value);
    }
    sinks_.ForEach([this](IQXWS_PropertyNotifySink* sink) { sink->OnPropertyChanged(this); });
    return S_OK;
}

HRESULT CQXWS_MemberObject::WriteNumber(HRESULT (IQXWS_ValueConversion::*write)(LONG, IQXVM_String**), LONG value) {
    void* found = nullptr;
    if (type_ == nullptr) return E_FAIL;
    HRESULT result = type_->QueryInterface(IID_IQXWS_ValueConversion, &found);
    if (FAILED(result)) return result;
    auto* conversion = static_cast<IQXWS_ValueConversion*>(found);
    IQXVM_String* text = nullptr;
    result = (conversion->*write)(value, &text);
    conversion->Release();
    if (text == nullptr) return FAILED(result) ? result : E_FAIL;
    result = SetValue(text);
    text->Release();
    return result;
}

HRESULT CQXWS_MemberObject::SetLong(LONG value) { return WriteNumber(&IQXWS_ValueConversion::IntToText, value); }
HRESULT CQXWS_MemberObject::SetBool(LONG value) { return WriteNumber(&IQXWS_ValueConversion::LongToText, value); }

HRESULT CQXWS_MemberObject::Advise(REFIID, IUnknown* sink, DWORD_PTR* cookie) {
    return QXWS_AdviseSink(sinks_, IID_IQXWS_PropertyNotifySink, sink, cookie);
}

HRESULT CQXWS_MemberObject::Unadvise(DWORD_PTR cookie) { return QXWS_UnadviseSink(sinks_, cookie); }
