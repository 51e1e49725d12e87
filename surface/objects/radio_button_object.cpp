/*
 * Keeps the options of a radio button as flag bits on the object and turns them into window styles
 * and a check state. ReadDefinition fills the flags from the stored style and record, SetProperty
 * changes them by table, and ApplyStyle builds the complete style from them again. The flags are
 * thus the source for the window, and a new option needs its place in both directions.
 */
#include "surface/objects/radio_button_object.h"

#include "platform/qxvm/button_edit_records.h"
#include "platform/qxvm/type_codes.h"
#include "surface/objects/control_style_steps.h"

namespace {

// A property listed here is handled as a flag; other names fall through to the base class in
// SetProperty.
constexpr QXWS_FlagProperty kRadioFlags[] = {
    {QXWS_PropertyAtom::Automatic, &CQXWS_Object::AttributeFlags, QXWS_ATTR_AUTOMATIC},
    {QXWS_PropertyAtom::Checked, &CQXWS_Object::AttributeFlags, QXWS_ATTR_CHECKED},
    {QXWS_PropertyAtom::LeftText, &CQXWS_Object::AttributeFlags, QXWS_ATTR_LEFT_TEXT},
    {QXWS_PropertyAtom::RightToLeft, &CQXWS_Object::BindingFlags, QXWS_BIND_RIGHT_TO_LEFT},
};

// Automatic needs both bits of BS_AUTORADIOBUTTON (9).
constexpr QXWS_StyleFlag kRadioStyleFlags[] = {
    {BS_LEFTTEXT, &CQXWS_Object::AttributeFlags, QXWS_ATTR_LEFT_TEXT},
    {BS_RIGHT, &CQXWS_Object::BindingFlags, QXWS_BIND_RIGHT_TO_LEFT},
    {BS_AUTORADIOBUTTON, &CQXWS_Object::AttributeFlags, QXWS_ATTR_AUTOMATIC},
};

constexpr QXWS_ColorKind kRadioColours = QXWS_ColorKind::Plain;

RadioButtonDefinitionExtension* RadioRecord(const ControlDefinition* definition) {
    return definition != nullptr ? static_cast<RadioButtonDefinitionExtension*>(definition->Extension1) : nullptr;
}

}  // namespace

CQXWS_RadioButtonObject::CQXWS_RadioButtonObject(IQXWS_ServiceContainer* container) : CQXWS_ControlObject(container) {
    TypeCode = QXVM_CLASS_RADIOBUTTON;
}

HRESULT CQXWS_RadioButtonObject::ReadDefinition(ControlDefinition* definition) {
    // This assignment replaces the whole flag word, so it must precede the base call and the steps
    // below that add bits. Of BindingFlags only the right-to-left bit is cleared, since its other
    // bits are not this class's to reset.
    AttributeFlags = QXWS_CONTROL_CLASS_FLAGS;
    BindingFlags &= ~DWORD(QXWS_BIND_RIGHT_TO_LEFT);
    HRESULT result = CQXWS_ControlObject::ReadDefinition(definition);
    if (Definition == nullptr) return result;
    // The check state is no window style bit, so it comes from the record and not from the style
    // table.
    if (const RadioButtonDefinitionExtension* record = RadioRecord(Definition); record != nullptr && record->Checked != 0)
        AttributeFlags |= QXWS_ATTR_CHECKED;
    QXWS_ReadStyleFlags(this, Definition->Style, kRadioStyleFlags);
    return result;
}

HRESULT CQXWS_RadioButtonObject::PushInitialValues() {
    HRESULT result = CQXWS_ControlObject::PushInitialValues();
    QXWS_PushNewControlLook(this, {.width = 50, .height = 10, .withBorder = true, .colours = &kRadioColours,
                                   .leftTextFromAlignment = true});
    return result;
}

HRESULT CQXWS_RadioButtonObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    HRESULT result = S_OK;
    if (QXWS_ApplyFlagProperty<kRadioFlags>(this, property, name, &result)) return S_OK;
    return CQXWS_ControlObject::SetProperty(property, name);
}

HRESULT CQXWS_RadioButtonObject::ApplyStyle(ControlDefinition* before) {
    if (Definition == nullptr) return S_OK;
    const bool rightToLeft = (BindingFlags & QXWS_BIND_RIGHT_TO_LEFT) != 0;
    // Starting afresh from the base style means an option that was turned off simply does not get
    // its bit.
    DWORD style = QXWS_BaseControlStyle(this);
    if (AttributeFlags & QXWS_ATTR_LEFT_TEXT) style |= BS_LEFTTEXT;
    if (rightToLeft) style |= BS_RIGHT;
    // The button type is a number in the low bits, not a set of flags, so exactly one is added: 4
    // and 9 together would give 13, another type. Automatic with left text and right-to-left adds
    // 0x9, 0x20 and 0x200, or 0x229.
    style |= (AttributeFlags & QXWS_ATTR_AUTOMATIC) != 0 ? BS_AUTORADIOBUTTON : BS_RADIOBUTTON;
    const DWORD exStyle = rightToLeft ? WS_EX_RTLREADING : 0;
    if (style != Definition->Style || exStyle != Definition->ExStyle) QXWS_RestyleButton(this, style, exStyle);

    const DWORD checked = (AttributeFlags & QXWS_ATTR_CHECKED) != 0 ? 1 : 0;
    if (RadioButtonDefinitionExtension* record = RadioRecord(Definition)) record->Checked = checked;
    if (Definition->Window != nullptr) SendMessageA(Definition->Window, BM_SETCHECK, checked, 0);
    if (before != nullptr) QXWS_RefreshBorderAndColors(this, before);
    return S_OK;
}
