/*
 * Completes the root's reading of an instance by copying its name text and then marking the object
 * as non-visual unless its class is nested.
 */
#include "surface/objects/nonvisual_bases.h"

#include "framework/module/multibyte_strings.h"

namespace {
constexpr UINT kNameAttribute = 0;
}

void CQXWS_NonVisualObject::MarkTopLevel() {
    if ((BindingFlags & QXWS_BIND_NESTED) == 0) FrameFlags |= QXWS_FRAME_NON_VISUAL;
}

HRESULT CQXWS_NonVisualObject::ReadInstance(RuntimeInstance* instance) {
    HRESULT result = CQXWS_Object::ReadInstance(instance);
    const char* name = ClassTable() != nullptr ? QXVM_GetAttrString(ClassTable(), instance, kNameAttribute) : nullptr;
    // Without a class table or a name, the earlier text stays.
    if (name != nullptr) QX_StrCpyBounded(Texts().InstanceName, sizeof Texts().InstanceName, name);
    MarkTopLevel();
    return result;
}
