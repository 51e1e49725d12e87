// The module's small helpers over interfaces: the holder of a string object made from a text,
// the text of a string object, and an interface or service asked for by type, each answered as
// a holder (empty when the object does not answer it).
#pragma once

#include <string>
#include <utility>

#include "platform/ole/ole.h"
#include "platform/qxvm/qxvm.h"

using CQX_StringPtr = CQX_IfacePtr<IQXVM_String>;

// A new string object of the text (a null text makes the empty string); empty when it cannot
// be made.
inline CQX_StringPtr QX_MakeString(const char* text) {
    IQXVM_String* made = nullptr;
    if (FAILED(QXVM_NewString(text != nullptr ? text : "", &made))) made = nullptr;
    return CQX_StringPtr::Adopt(made);
}
inline CQX_StringPtr QX_MakeString(const std::string& text) { return QX_MakeString(text.c_str()); }

// The string object of the text shared by every holder of one made so (QXVM_NewSharedString):
// for the texts that many objects repeat, such as member names. Empty when it cannot be made.
inline CQX_StringPtr QX_SharedString(const char* text) {
    IQXVM_String* made = nullptr;
    if (FAILED(QXVM_NewSharedString(text != nullptr ? text : "", &made))) made = nullptr;
    return CQX_StringPtr::Adopt(made);
}

// The text of a string object, valid while the object lives; the empty text for null or an
// unreadable object.
inline const char* QX_TextIn(IQXVM_String* string) {
    const char* text = nullptr;
    return string != nullptr && SUCCEEDED(string->GetText(&text)) && text != nullptr ? text : "";
}
// A copy of the text of a string object.
inline std::string QX_TextOf(IQXVM_String* string) { return QX_TextIn(string); }

// Takes over a reference that an out parameter handed over.
template <typename Interface>
CQX_IfacePtr<Interface> QX_Adopt(Interface* owned) {
    return CQX_IfacePtr<Interface>::Adopt(owned);
}

// A slot owned by the caller (an in-out parameter, a field of a record) gets the held reference
// of value, and the reference it held is let go.
template <typename Interface>
void QX_Replace(Interface** slot, CQX_IfacePtr<Interface> value) {
    CQX_IfacePtr<Interface>::Adopt(std::exchange(*slot, value.Detach()));
}
template <typename Interface>
void QX_Clear(Interface** slot) {
    QX_Replace(slot, CQX_IfacePtr<Interface>());
}

template <typename Interface>
CQX_IfacePtr<Interface> QueryAs(IUnknown* object) {
    static_assert(kQX_IsInterface<Interface>, "QueryAs asks for an interface defined with QX_DEFINE_IID");
    void* found = nullptr;
    if (object == nullptr || FAILED(object->QueryInterface(*kQX_InterfaceId<Interface>, &found))) found = nullptr;
    return CQX_IfacePtr<Interface>::Adopt(static_cast<Interface*>(found));
}

// The service registered under id, asked for as Interface.
template <typename Interface>
CQX_IfacePtr<Interface> QueryServiceAs(IQXWS_ServiceProvider* provider, REFGUID id) {
    void* found = nullptr;
    if (provider == nullptr || FAILED(provider->QueryService(id, &found))) found = nullptr;
    return CQX_IfacePtr<Interface>::Adopt(static_cast<Interface*>(found));
}
