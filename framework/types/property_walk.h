// A walk over the properties of a property collection: the visit gets each property with its
// name (a reference the walk holds for the visit's length).
#pragma once

#include "framework/module/com_helpers.h"
#include "framework/types/member_interfaces.h"
#include "framework/types/type_interfaces.h"

template <typename Visit>
void QXWS_ForEachProperty(IQXWS_PropertyCollection* collection, Visit visit) {
    void* found = nullptr;
    if (collection == nullptr || FAILED(collection->EnumMembers(IID_IQXWS_Property, &found)) || found == nullptr) return;
    auto walk = QX_Adopt(static_cast<IEnumUnknown*>(found));
    IUnknown* item = nullptr;
    while (walk->Next(1, &item, nullptr) == S_OK) {
        auto property = QX_Adopt(static_cast<IQXWS_Property*>(item));
        IQXVM_String* name = nullptr;
        if (FAILED(property->GetName(&name))) name = nullptr;
        if (auto heldName = QX_Adopt(name)) visit(property.Get(), name);
    }
}
