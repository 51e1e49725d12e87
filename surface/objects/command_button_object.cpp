/*
 * Moves a push button's two Boolean properties between the definition's button record, the
 * object's flags and the window style. Reading a definition loads the flags from the record; a
 * property change goes through the flag table, and ApplyStyle writes the flags back into the
 * record and restyles the button. The flags are the working copy, so a value written straight to
 * the record is overwritten at the next ApplyStyle.
 */
#include "surface/objects/command_button_object.h"

#include "platform/qxvm/button_edit_records.h"
#include "platform/qxvm/type_codes.h"
#include "surface/objects/control_style_steps.h"

namespace {

constexpr QXWS_FlagProperty kButtonFlags[] = {
    {QXWS_PropertyAtom::Cancel, &CQXWS_Object::AttributeFlags, QXWS_ATTR_CANCEL_BUTTON},
    {QXWS_PropertyAtom::Default, &CQXWS_Object::AttributeFlags, QXWS_ATTR_DEFAULT_BUTTON},
};

CommandButtonDefinitionExtension* ButtonRecord(const ControlDefinition* definition) {
    return definition != nullptr ? static_cast<CommandButtonDefinitionExtension*>(definition->Extension1) : nullptr;
}

}  // namespace

CQXWS_CommandButtonObject::CQXWS_CommandButtonObject(IQXWS_ServiceContainer* container)
    : CQXWS_ControlObject(container) {
    FrameFlags |= QXWS_FRAME_STANDARD_VISUAL;
    TypeCode = QXVM_CLASS_COMMANDBUTTON;
}

HRESULT CQXWS_CommandButtonObject::ReadDefinition(ControlDefinition* definition) {
    // Assigned rather than or-ed in, so bits of an earlier definition cannot linger. It precedes
    // the base call because a later assignment would wipe any bits that call may set.
    AttributeFlags = QXWS_CONTROL_CLASS_FLAGS;
    HRESULT result = CQXWS_ControlObject::ReadDefinition(definition);
    if (const CommandButtonDefinitionExtension* record = ButtonRecord(Definition)) {
        if (record->Default != 0) AttributeFlags |= QXWS_ATTR_DEFAULT_BUTTON;
        if (record->Cancel != 0) AttributeFlags |= QXWS_ATTR_CANCEL_BUTTON;
    }
    return result;
}

HRESULT CQXWS_CommandButtonObject::PushInitialValues() {
    HRESULT result = CQXWS_ControlObject::PushInitialValues();
    QXWS_PushNewControlLook(this, {.width = 50, .height = 14, .withBorder = false, .colours = nullptr});
    return result;
}

HRESULT CQXWS_CommandButtonObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    HRESULT result = S_OK;
    if (QXWS_ApplyFlagProperty<kButtonFlags>(this, property, name, &result)) return S_OK;
    return CQXWS_ControlObject::SetProperty(property, name);
}

HRESULT CQXWS_CommandButtonObject::ApplyStyle(ControlDefinition*) {
    if (Definition == nullptr) return S_OK;
    const bool isDefault = (AttributeFlags & QXWS_ATTR_DEFAULT_BUTTON) != 0;
    if (CommandButtonDefinitionExtension* record = ButtonRecord(Definition)) {
        record->Cancel = (AttributeFlags & QXWS_ATTR_CANCEL_BUTTON) != 0 ? 1 : 0;
        record->Default = isDefault ? 1 : 0;
    }
    // BS_DEFPUSHBUTTON is 1, so Default only adds the lowest bit to the base style. Cancel adds no
    // style bit and reaches only the record.
    QXWS_RestyleButton(this, QXWS_BaseControlStyle(this) | (isDefault ? BS_DEFPUSHBUTTON : 0), 0);
    return S_OK;
}
