/*
 * Turns property values of a static text or hyperlink into definition fields, flags and window
 * styles. Reading a definition derives the alignment and right-to-left flags from it, and a new
 * control gets its defaults through the property setters, so both kinds of control share
 * SetProperty. Most record changes run as a callback inside ChangeStyleProperty, while ApplyStyle
 * compares the earlier definition with the present one and touches only what differs. The
 * hyperlink calls the static text's steps first and then adds its own.
 */
#include "surface/objects/static_text_objects.h"

#include "framework/module/com_helpers.h"
#include "framework/module/invalidate_arguments.h"
#include "framework/painter/command_ids.h"
#include "platform/qxvm/button_edit_records.h"
#include "platform/qxvm/control_windows.h"
#include "platform/qxvm/type_codes.h"
#include "surface/objects/control_style_steps.h"

#include <type_traits>

namespace {

// Right-to-left lives in BindingFlags, not in the static text record. ReadDefinition takes it from
// BS_RIGHT, and ApplyStyle turns it back into BS_RIGHT and WS_EX_RTLREADING.
constexpr QXWS_FlagProperty kStaticFlags[] = {
    {QXWS_PropertyAtom::RightToLeft, &CQXWS_Object::BindingFlags, QXWS_BIND_RIGHT_TO_LEFT},
};

// A named constant because PushInitialValues passes its address.
constexpr QXWS_ColorKind kStaticColours = QXWS_ColorKind::Plain;
// The text colour a new hyperlink takes: the one kept for hyperlinks after the four pairs.
constexpr size_t kHyperlinkTextColour = 8;
constexpr char kHyperlinkPointer[] = "HyperLink!";

// The Alignment a new static text takes from the painter's alignment button (left without one).
struct AlignmentOfButton {
    UINT button;
    SHORT alignment;
};
constexpr AlignmentOfButton kAlignmentOfButton[] = {
    {QXWS_CMD_ALIGN_TEXT_CENTER, QXWS_ALIGNMENT_CENTER},
    {QXWS_CMD_ALIGN_TEXT_RIGHT, QXWS_ALIGNMENT_RIGHT},
};

SHORT AlignmentOf(UINT button) {
    for (const AlignmentOfButton& row : kAlignmentOfButton)
        if (row.button == button) return row.alignment;
    return 0;
}

// The cast is unchecked, so the definition must be one whose first extension is a static text
// record. A null definition or extension gives null, which callers test before use.
StaticTextDefinitionExtension* StaticRecord(const ControlDefinition* definition) {
    return definition != nullptr ? static_cast<StaticTextDefinitionExtension*>(definition->Extension1) : nullptr;
}

}  // namespace

CQXWS_StaticTextObject::CQXWS_StaticTextObject(IQXWS_ServiceContainer* container)
    : CQXWS_StaticTextObject(container, QXVM_CLASS_STATICTEXT) {}

CQXWS_StaticTextObject::CQXWS_StaticTextObject(IQXWS_ServiceContainer* container, WORD typeCode)
    : CQXWS_ControlObject(container) {
    FrameFlags |= QXWS_FRAME_STANDARD_VISUAL;
    TypeCode = typeCode;
}

// Both flag words are reset before the base reading because the steps after it only add bits;
// otherwise a second reading would keep the alignment or direction of the first.
HRESULT CQXWS_StaticTextObject::ReadDefinition(ControlDefinition* definition) {
    AttributeFlags = QXWS_CONTROL_CLASS_FLAGS;
    BindingFlags &= ~DWORD(QXWS_BIND_RIGHT_TO_LEFT);
    HRESULT result = CQXWS_ControlObject::ReadDefinition(definition);
    if (Definition == nullptr) return result;
    if (const StaticTextDefinitionExtension* record = StaticRecord(Definition)) {
        if (record->Alignment == QXWS_ALIGNMENT_CENTER) AttributeFlags |= QXWS_ATTR_ALIGN_CENTER;
        if (record->Alignment == QXWS_ALIGNMENT_RIGHT) AttributeFlags |= QXWS_ATTR_ALIGN_RIGHT;
    }
    // BS_RIGHT stands for reading direction here, while alignment comes from the record. A
    // right-aligned record with BS_RIGHT clear therefore gets QXWS_ATTR_ALIGN_RIGHT but no
    // right-to-left flag.
    if (Definition->Style & BS_RIGHT) BindingFlags |= QXWS_BIND_RIGHT_TO_LEFT;
    return result;
}

HRESULT CQXWS_StaticTextObject::PushInitialValues() {
    HRESULT result = CQXWS_ControlObject::PushInitialValues();
    QXWS_PushNewControlLook(this, {.width = 50, .height = 8, .withBorder = true, .colours = &kStaticColours});
    const CQXWS_ControlPainter* painter = Painter();
    SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::Alignment), AlignmentOf(painter != nullptr ? painter->CurrentAlign : 0));
    SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::FocusRectangle), FALSE);
    return result;
}

HRESULT CQXWS_StaticTextObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    HRESULT result = S_OK;
    // Tried before the record is looked up, so RightToLeft can be set even on a definition without
    // one.
    if (QXWS_ApplyFlagProperty<kStaticFlags>(this, property, name, &result)) return S_OK;
    StaticTextDefinitionExtension* record = StaticRecord(Definition);
    if (record == nullptr) return CQXWS_ControlObject::SetProperty(property, name);
    const QXWS_PropertyName named(name);
    if (named.Is(QXWS_PropertyAtom::Alignment)) {
        const SHORT alignment = SHORT(GetPropertyEnum(property));
        // The callback captures locals by reference, so it must run before this method returns.
        // The value is read from the property beforehand, and the record and the object's
        // alignment change together.
        ChangeStyleProperty([&](ControlDefinition&) {
            record->Alignment = alignment;
            QXWS_TakeAlignment(this, alignment);
        });
        return S_OK;
    }
    if (named.Is(QXWS_PropertyAtom::Border)) {
        QXWS_ApplyBorderProperty(this, property, [record](BOOL border) { record->Border = border; });
        return S_OK;
    }
    // The cast to the field's own type lets one helper serve long, SHORT and BOOL values.
    auto restyleWith = [&](auto& field, auto value) {
        ChangeStyleProperty([&](ControlDefinition&) { field = std::remove_reference_t<decltype(field)>(value); });
        return S_OK;
    };
    if (named.Is(QXWS_PropertyAtom::BorderColor)) return restyleWith(record->BorderColor, GetPropertyLong(property));
    if (named.Is(QXWS_PropertyAtom::FillPattern))
        return restyleWith(record->FillPattern, SHORT(GetPropertyEnum(property)));
    if (named.Is(QXWS_PropertyAtom::FocusRectangle))
        return restyleWith(record->FocusRectangle, GetPropertyBool(property));
    if (named.Is(QXWS_PropertyAtom::BorderStyle)) {
        // While the record has no border the border kind stays as it is.
        if (record->Border == 0) return S_OK;
        // There is no return here: with a border in the record, the property goes on to the base
        // class below, which receives the value.
        MarkStyleBar(QXWS_STYLE_BAR_BORDER);
    } else if (named.Is(QXWS_PropertyAtom::disabledlook)) {
        // ApplyStyle does not compare this field, so it is written directly and the window is only
        // invalidated to be drawn again.
        record->DisabledLook = GetPropertyBool(property);
        if (Definition->Window != nullptr) InvalidateRect(Definition->Window, kWholeClientArea, kEraseBackground);
        return S_OK;
    }
    return CQXWS_ControlObject::SetProperty(property, name);
}

HRESULT CQXWS_StaticTextObject::ApplyStyle(ControlDefinition* before) {
    if (Definition == nullptr || before == nullptr) return S_OK;
    const bool rightToLeft = (BindingFlags & QXWS_BIND_RIGHT_TO_LEFT) != 0;
    // The style is built afresh rather than edited, so a bit whose condition no longer holds drops
    // out. The border helpers then add to this result, and the stored style serves only for the
    // comparison at the end.
    DWORD style = QXWS_BaseControlStyle(this) | BS_OWNERDRAW | (rightToLeft ? BS_RIGHT : 0);
    DWORD exStyle = rightToLeft ? WS_EX_RTLREADING : 0;
    style = QXVM_BorderStyle(style, Definition->BorderStyle);
    exStyle = QXVM_BorderExStyle(exStyle, Definition->BorderStyle);

    const StaticTextDefinitionExtension* now = StaticRecord(Definition);
    const StaticTextDefinitionExtension* was = StaticRecord(before);
    const bool borderChanged = before->BorderStyle != Definition->BorderStyle;
    const bool borderColourChanged = now != nullptr && was != nullptr && now->BorderColor != was->BorderColor;
    const bool recordChanged = borderColourChanged || (now != nullptr && was != nullptr &&
                                                       (now->Alignment != was->Alignment || now->FillPattern != was->FillPattern));
    HWND window = Definition->Window;
    if (borderChanged || recordChanged || before->TextColor != Definition->TextColor ||
        before->BackColor != Definition->BackColor) {
        if (borderChanged && window != nullptr) QXVM_ApplyBorder(window, Definition->BorderStyle);
        if (borderColourChanged && window != nullptr) {
            // Position, size and order stay untouched; SWP_FRAMECHANGED makes the window
            // recalculate its frame. SWP_NOREDRAW leaves the painting to RedrawWindow, whose
            // RDW_FRAME includes the non-client area where a border lies.
            SetWindowPos(window, nullptr, 0, 0, 0, 0,
                         SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
        }
        QXVM_UpdateControlColors(WindowContext(), Definition);
    }
    if (style != Definition->Style || exStyle != Definition->ExStyle) QXWS_RestyleButton(this, style, exStyle);
    return S_OK;
}

CQXWS_StaticHyperLinkObject::CQXWS_StaticHyperLinkObject(IQXWS_ServiceContainer* container)
    : CQXWS_StaticTextObject(container, QXVM_CLASS_STATICHYPERLINK) {}

// This body runs before the base destructors, while Definition can still be reached.
CQXWS_StaticHyperLinkObject::~CQXWS_StaticHyperLinkObject() {
    if (StaticTextDefinitionExtension* record = StaticRecord(Definition)) FreeHeapText(&record->URL);
}

HRESULT CQXWS_StaticHyperLinkObject::ReadDefinition(ControlDefinition* definition) {
    AttributeFlags = QXWS_CONTROL_CLASS_FLAGS;
    HRESULT result = CQXWS_StaticTextObject::ReadDefinition(definition);
    // The record's pointer is replaced by a copy, so that the destructor frees this object's text
    // and not the text of the definition that was read.
    if (StaticTextDefinitionExtension* record = StaticRecord(Definition); record != nullptr && record->URL != nullptr)
        record->URL = HeapCopy(record->URL);
    return result;
}

HRESULT CQXWS_StaticHyperLinkObject::PushInitialValues() {
    CQXWS_StaticTextObject::PushInitialValues();
    // Comes after the static text's values so that the hyperlink colour has the last word. Without
    // a painter that colour step is skipped, but the pointer is still set.
    if (const CQXWS_ControlPainter* painter = Painter())
        SetLongProperty(QXWS_Atom(QXWS_PropertyAtom::TextColor), LONG(painter->StyleBarColors[kHyperlinkTextColour]));
    SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::Pointer), QX_MakeString(kHyperlinkPointer).Get());
    return S_OK;
}
