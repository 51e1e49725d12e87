/*
 * Keeps a check box's settings as bits in two flag words and converts them to and from its control
 * definition. Reading a definition fills the flags from the extension record and the button style;
 * a property change alters the flags through a table; ApplyStyle then rebuilds the style, the
 * record and the live window's check state from them. The flags are thus the shared state between
 * the methods, and a new setting has to be handled in both directions.
 */
#include "surface/objects/check_box_object.h"

#include "platform/qxvm/button_edit_records.h"
#include "platform/qxvm/type_codes.h"
#include "surface/objects/control_style_steps.h"

namespace {

// The owning word differs by row: the three-state and right-to-left bits live in BindingFlags, the
// others in AttributeFlags.
constexpr QXWS_FlagProperty kCheckBoxFlags[] = {
    {QXWS_PropertyAtom::Automatic, &CQXWS_Object::AttributeFlags, QXWS_ATTR_AUTOMATIC},
    {QXWS_PropertyAtom::Checked, &CQXWS_Object::AttributeFlags, QXWS_ATTR_CHECKED},
    {QXWS_PropertyAtom::LeftText, &CQXWS_Object::AttributeFlags, QXWS_ATTR_LEFT_TEXT},
    {QXWS_PropertyAtom::ThreeState, &CQXWS_Object::BindingFlags, QXWS_BIND_THREE_STATE},
    {QXWS_PropertyAtom::ThirdState, &CQXWS_Object::BindingFlags, QXWS_BIND_THIRD_STATE},
    {QXWS_PropertyAtom::RightToLeft, &CQXWS_Object::BindingFlags, QXWS_BIND_RIGHT_TO_LEFT},
};

// The button style's bit groups as the run-time writes them: BS_AUTOCHECKBOX (3) and
// BS_AUTO3STATE (6) are automatic, BS_3STATE (5) and BS_AUTO3STATE three-state. The groups are
// tested as they are, so a style of 7 reads as both.
constexpr QXWS_StyleFlag kCheckBoxStyleFlags[] = {
    {BS_LEFTTEXT, &CQXWS_Object::AttributeFlags, QXWS_ATTR_LEFT_TEXT},
    {BS_RIGHT, &CQXWS_Object::BindingFlags, QXWS_BIND_RIGHT_TO_LEFT},
    {BS_AUTOCHECKBOX, &CQXWS_Object::AttributeFlags, QXWS_ATTR_AUTOMATIC},
    {BS_AUTO3STATE, &CQXWS_Object::AttributeFlags, QXWS_ATTR_AUTOMATIC},
    {BS_3STATE, &CQXWS_Object::BindingFlags, QXWS_BIND_THREE_STATE},
    {BS_AUTO3STATE, &CQXWS_Object::BindingFlags, QXWS_BIND_THREE_STATE},
};

constexpr QXWS_ColorKind kCheckBoxColours = QXWS_ColorKind::Plain;

// The cast is only valid for a check box's definition, whose Extension1 has this record type. Null
// comes back for a missing definition or record, so callers test the result.
CheckBoxDefinitionExtension* CheckRecord(const ControlDefinition* definition) {
    return definition != nullptr ? static_cast<CheckBoxDefinitionExtension*>(definition->Extension1) : nullptr;
}

}  // namespace

CQXWS_CheckBoxObject::CQXWS_CheckBoxObject(IQXWS_ServiceContainer* container) : CQXWS_ControlObject(container) {
    FrameFlags |= QXWS_FRAME_STANDARD_VISUAL;
    TypeCode = QXVM_CLASS_CHECKBOX;
}

HRESULT CQXWS_CheckBoxObject::ReadDefinition(ControlDefinition* definition) {
    // AttributeFlags is replaced whole, which drops the old automatic, checked and left-text bits.
    // BindingFlags loses only this class's three bits, since it also carries others such as
    // QXWS_BIND_INHERITED. Both happen before the base class reads, so that what it adds is kept.
    AttributeFlags = QXWS_CONTROL_CLASS_FLAGS;
    BindingFlags &= ~DWORD(QXWS_BIND_THIRD_STATE | QXWS_BIND_THREE_STATE | QXWS_BIND_RIGHT_TO_LEFT);
    HRESULT result = CQXWS_ControlObject::ReadDefinition(definition);
    if (Definition == nullptr) return result;
    if (const CheckBoxDefinitionExtension* record = CheckRecord(Definition)) {
        if (record->Checked != 0) AttributeFlags |= QXWS_ATTR_CHECKED;
        if (record->ThirdState != 0) BindingFlags |= QXWS_BIND_THIRD_STATE;
    }
    // A style with BS_AUTO3STATE sets both the automatic and the three-state flag, the pair from
    // which ApplyStyle makes BS_AUTO3STATE again.
    QXWS_ReadStyleFlags(this, Definition->Style, kCheckBoxStyleFlags);
    return result;
}

HRESULT CQXWS_CheckBoxObject::PushInitialValues() {
    HRESULT result = CQXWS_ControlObject::PushInitialValues();
    QXWS_PushNewControlLook(this, {.width = 50, .height = 10, .withBorder = true, .colours = &kCheckBoxColours,
                                   .leftTextFromAlignment = true});
    return result;
}

HRESULT CQXWS_CheckBoxObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    HRESULT result = S_OK;
    // The table gets the first try; a name it does not hold goes on to the base class.
    if (QXWS_ApplyFlagProperty<kCheckBoxFlags>(this, property, name, &result)) return S_OK;
    return CQXWS_ControlObject::SetProperty(property, name);
}

HRESULT CQXWS_CheckBoxObject::ApplyStyle(ControlDefinition* before) {
    if (Definition == nullptr) return S_OK;
    const bool automatic = (AttributeFlags & QXWS_ATTR_AUTOMATIC) != 0;
    const bool rightToLeft = (BindingFlags & QXWS_BIND_RIGHT_TO_LEFT) != 0;
    DWORD style = QXWS_BaseControlStyle(this);
    if (AttributeFlags & QXWS_ATTR_LEFT_TEXT) style |= BS_LEFTTEXT;
    if (rightToLeft) style |= BS_RIGHT;
    // Exactly one button type is added, because the types are numbers and not separate bits:
    // BS_AUTOCHECKBOX (3) combined with BS_3STATE (5) would give 7, a group box.
    if (BindingFlags & QXWS_BIND_THREE_STATE) style |= automatic ? BS_AUTO3STATE : BS_3STATE;
    else style |= automatic ? BS_AUTOCHECKBOX : BS_CHECKBOX;
    const DWORD exStyle = rightToLeft ? WS_EX_RTLREADING : 0;
    if (style != Definition->Style || exStyle != Definition->ExStyle) QXWS_RestyleButton(this, style, exStyle);

    WPARAM state = BST_UNCHECKED;
    CheckBoxDefinitionExtension words{};
    // Checked wins over the third state: with both flags set the record gets Checked 1 and
    // ThirdState 0, and the window gets BST_CHECKED.
    if (AttributeFlags & QXWS_ATTR_CHECKED) {
        words.Checked = 1;
        state = BST_CHECKED;
    } else if (BindingFlags & QXWS_BIND_THIRD_STATE) {
        words.ThirdState = 1;
        state = BST_INDETERMINATE;
    }
    // The whole record is overwritten, so a word left from an earlier state goes back to 0.
    if (CheckBoxDefinitionExtension* record = CheckRecord(Definition)) *record = words;
    // Sent after the restyling, as a button shows BST_INDETERMINATE only with a three-state style.
    // Without a window the state is kept in the record alone.
    if (Definition->Window != nullptr) SendMessageA(Definition->Window, BM_SETCHECK, state, 0);
    if (before != nullptr) QXWS_RefreshBorderAndColors(this, before);
    return S_OK;
}
