// Small helpers the code completion files share for the run-time's objects: asking an object
// for an interface, making a string object and reading one's text.
#pragma once

#include "platform/ole/iface_ptr.h"
#include "platform/qxvm/qxvm.h"

namespace quickfill {

// The object's interface for the id with its reference, or an empty holder.
template <typename Interface>
CQX_IfacePtr<Interface> Ask(IUnknown* object, REFIID iid = *kQX_InterfaceId<Interface>) {
    void* found = nullptr;
    CQX_IfacePtr<Interface> held;
    if (object != nullptr && SUCCEEDED(object->QueryInterface(iid, &found))) held.Attach(static_cast<Interface*>(found));
    return held;
}

// A string object of the text, or an empty holder.
inline CQX_IfacePtr<IQXVM_String> MakeString(const char* text) {
    IQXVM_String* made = nullptr;
    CQX_IfacePtr<IQXVM_String> held;
    if (SUCCEEDED(QXVM_NewString(text, &made))) held.Attach(made);
    return held;
}

// The string's text; "" for none.
inline const char* TextOf(IQXVM_String* string) {
    const char* text = nullptr;
    return string != nullptr && SUCCEEDED(string->GetText(&text)) && text != nullptr ? text : "";
}

}  // namespace quickfill
