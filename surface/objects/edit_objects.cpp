/*
 * Turns the properties of single-line and multi-line edits into window styles at design time, and
 * reads them back from a stored style. SetProperty changes flags or record fields through the
 * style protocol; ApplyStyle then builds both styles from the flags and makes a new window if they
 * differ from those in the definition. ReadDefinition goes the other way, from style bits to
 * flags, so a property kept as a style bit has to be known on both paths. A new window's
 * definition gets a copy of the edit record.
 */
#include "surface/objects/edit_objects.h"

#include "framework/controls/captions_status.h"
#include "framework/language/brace_lists.h"
#include "platform/qxvm/button_edit_records.h"
#include "platform/qxvm/control_windows.h"
#include "platform/qxvm/heap_fields.h"
#include "platform/qxvm/type_codes.h"
#include "surface/objects/control_style_steps.h"

#include <cstring>

namespace {

constexpr QXWS_ColorKind kEditColours = QXWS_ColorKind::Input;

// Text case values: 0 any, 1 upper, 2 lower.
constexpr WORD kTextCaseUpper = 1;
constexpr WORD kTextCaseLower = 2;

// A property added here that also has a window style needs a row in kMultiLineStyles, or EditStyle
// leaves the style out.
constexpr QXWS_FlagProperty kMultiLineFlags[] = {
    {QXWS_PropertyAtom::HScrollBar, &CQXWS_Object::AttributeFlags, QXWS_ATTR_HSCROLL},
    {QXWS_PropertyAtom::VScrollBar, &CQXWS_Object::AttributeFlags, QXWS_ATTR_VSCROLL},
    {QXWS_PropertyAtom::AutoHScroll, &CQXWS_Object::AttributeFlags, QXWS_ATTR_AUTO_HSCROLL},
    {QXWS_PropertyAtom::AutoVScroll, &CQXWS_Object::AttributeFlags, QXWS_ATTR_AUTO_VSCROLL},
    {QXWS_PropertyAtom::HideSelection, &CQXWS_Object::BindingFlags, QXWS_BIND_HIDE_SELECTION},
    {QXWS_PropertyAtom::RightToLeft, &CQXWS_Object::BindingFlags, QXWS_BIND_RIGHT_TO_LEFT},
};

constexpr QXWS_FlagProperty kSingleLineFlags[] = {
    {QXWS_PropertyAtom::AutoHScroll, &CQXWS_Object::AttributeFlags, QXWS_ATTR_AUTO_HSCROLL},
    {QXWS_PropertyAtom::Password, &CQXWS_Object::AttributeFlags, QXWS_ATTR_PASSWORD},
    {QXWS_PropertyAtom::HideSelection, &CQXWS_Object::BindingFlags, QXWS_BIND_HIDE_SELECTION},
    {QXWS_PropertyAtom::RightToLeft, &CQXWS_Object::BindingFlags, QXWS_BIND_RIGHT_TO_LEFT},
};

constexpr QXWS_StyleFlag kMultiLineStyleFlags[] = {
    {ES_AUTOVSCROLL, &CQXWS_Object::AttributeFlags, QXWS_ATTR_AUTO_VSCROLL},
};
// RightToLeft sets both bits, but ReadDefinition looks at WS_EX_LEFTSCROLLBAR alone to recover it,
// so that bit has to stay in this mask.
constexpr DWORD kMultiLineRightToLeft = WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR;

constexpr QXWS_StyleFlag kSingleLineStyleFlags[] = {
    {ES_PASSWORD, &CQXWS_Object::AttributeFlags, QXWS_ATTR_PASSWORD},
};
// Here WS_EX_RIGHT is the bit that ReadDefinition tests, so it must stay in this mask.
constexpr DWORD kSingleLineRightToLeft = WS_EX_RTLREADING | WS_EX_RIGHT;

// Style bits of the flags that map one to one, as both edits write them.
constexpr QXWS_FlagStyle kMultiLineStyles[] = {
    {&CQXWS_Object::AttributeFlags, QXWS_ATTR_AUTO_HSCROLL, ES_AUTOHSCROLL},
    {&CQXWS_Object::AttributeFlags, QXWS_ATTR_AUTO_VSCROLL, ES_AUTOVSCROLL},
    {&CQXWS_Object::AttributeFlags, QXWS_ATTR_HSCROLL, WS_HSCROLL},
    {&CQXWS_Object::AttributeFlags, QXWS_ATTR_VSCROLL, WS_VSCROLL},
};
constexpr QXWS_FlagStyle kSingleLineStyles[] = {
    {&CQXWS_Object::AttributeFlags, QXWS_ATTR_PASSWORD, ES_PASSWORD},
    {&CQXWS_Object::AttributeFlags, QXWS_ATTR_AUTO_HSCROLL, ES_AUTOHSCROLL},
};

// ES_LOWERCASE wins over ES_UPPERCASE.
DWORD CaseStyle(DWORD flags) {
    if (flags & QXWS_ATTR_LOWER_CASE) return ES_LOWERCASE;
    return (flags & QXWS_ATTR_UPPER_CASE) != 0 ? ES_UPPERCASE : 0;
}

SingleLineEditDefinitionExtension* SingleRecord(const ControlDefinition* definition) {
    return definition != nullptr ? static_cast<SingleLineEditDefinitionExtension*>(definition->Extension1) : nullptr;
}

// This also serves classes derived from the multi-line edit, which works as long as their record
// starts with the multi-line record's fields in the same layout.
MultiLineEditDefinitionExtension* MultiRecord(const ControlDefinition* definition) {
    return definition != nullptr ? static_cast<MultiLineEditDefinitionExtension*>(definition->Extension1) : nullptr;
}

// A record field that a property sets by the style protocol (no window style depends on it, so
// the window is kept).
template <typename Field, typename Value>
HRESULT SetRecordField(CQXWS_VisualObject* object, Field* field, Value value) {
    // The caller works out the field's address before the change begins, so the record has to stay
    // there until the lambda runs. A null field still goes through the change step but writes
    // nothing.
    return object->ChangeStyleProperty([&](ControlDefinition&) {
        if (field != nullptr) *field = Field(value);
    });
}

}  // namespace

CQXWS_EditControlObject::CQXWS_EditControlObject(IQXWS_ServiceContainer* container, WORD typeCode)
    : CQXWS_ControlObject(container) {
    FrameFlags |= QXWS_FRAME_STANDARD_VISUAL;
    // MoveRecord takes the record's size from this code, so a derived class with a longer record
    // has to pass its own code, or just part of the record would be copied.
    TypeCode = typeCode;
}

LRESULT CQXWS_EditControlObject::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ACTIVATE || message == WM_SETFOCUS) return 0;
    return CQXWS_ControlObject::WindowProc(message, wParam, lParam);
}

HRESULT CQXWS_EditControlObject::DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) {
    HRESULT result = CQXWS_ControlObject::DescribeProperties(list, severalSelected);
    DescribeAccelerator(list, severalSelected);
    return result;
}

HRESULT CQXWS_EditControlObject::ApplyProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry,
                                               BOOL severalSelected) {
    HRESULT result = CQXWS_ControlObject::ApplyProperty(list, entry, severalSelected);
    QXWS_ApplyAcceleratorProperty(FoundAcceleratorHolder(), this, entry);
    return result;
}

HRESULT CQXWS_EditControlObject::PushInitialValues() {
    HRESULT result = CQXWS_ControlObject::PushInitialValues();
    const EditLook look = NewLook();
    QXWS_PushNewControlLook(this, {.width = look.width, .height = look.height, .withBorder = true,
                                   .colours = &kEditColours});
    return result;
}

// The return value says whether the name is dealt with. BorderStyle can go either way: with Border
// off it counts as handled and changes nothing; with Border on it marks the style bar and returns
// false, so that the caller passes it on to the control object's SetProperty.
bool CQXWS_EditControlObject::SetSharedProperty(IQXWS_Property* property, NameAtom name, HRESULT* result) {
    const QXWS_PropertyName named(name);
    if (named.Is(QXWS_PropertyAtom::Border)) {
        *result = QXWS_ApplyBorderProperty(this, property, [](BOOL) {});
        return true;
    }
    if (named.Is(QXWS_PropertyAtom::TextCase)) {
        const WORD textCase = GetPropertyEnum(property);
        *result = ChangeStyleProperty([&](ControlDefinition&) {
            // Both bits are cleared first, so at most one is set afterwards. Going from upper (1)
            // to lower (2) drops QXWS_ATTR_UPPER_CASE and sets QXWS_ATTR_LOWER_CASE; 0 or an
            // unlisted value leaves neither.
            AttributeFlags &= ~(QXWS_ATTR_LOWER_CASE | QXWS_ATTR_UPPER_CASE);
            if (textCase == kTextCaseLower) AttributeFlags |= QXWS_ATTR_LOWER_CASE;
            if (textCase == kTextCaseUpper) AttributeFlags |= QXWS_ATTR_UPPER_CASE;
        });
        return true;
    }
    if (named.Is(QXWS_PropertyAtom::Limit)) {
        *result = SetRecordField(this, LimitField(), LONG(GetPropertyShort(property)));
        return true;
    }
    if (named.Is(QXWS_PropertyAtom::Accelerator)) {
        const SHORT accelerator = GetPropertyShort(property);
        *result = ChangeStyleProperty([&](ControlDefinition& definition) { definition.Accelerator = DWORD(accelerator); });
        QXWS_RefreshAcceleratorProperty(FoundAcceleratorHolder(), this);
        return true;
    }
    if (named.Is(QXWS_PropertyAtom::DisplayOnly)) {
        *result = SetRecordField(this, DisplayOnlyField(), GetPropertyBool(property) != FALSE);
        return true;
    }
    if (named.Is(QXWS_PropertyAtom::BorderStyle)) {
        // While Border is off the border kind stays 0.
        if ((AttributeFlags & QXWS_ATTR_BORDER) == 0) {
            *result = S_OK;
            return true;
        }
        MarkStyleBar(QXWS_STYLE_BAR_BORDER);
        return false;
    }
    return false;
}

HRESULT CQXWS_EditControlObject::ReadDefinition(ControlDefinition* definition) {
    // This replaces the whole flag word, so it has to come before the style tests below and those
    // of the derived classes, which add bits to it. In BindingFlags just the two edit bits are
    // cleared, because that word also holds bits that are not the edits'.
    AttributeFlags = QXWS_CONTROL_CLASS_FLAGS;
    BindingFlags &= ~DWORD(QXWS_BIND_HIDE_SELECTION | QXWS_BIND_RIGHT_TO_LEFT);
    HRESULT result = CQXWS_ControlObject::ReadDefinition(definition);
    if (Definition == nullptr) return result;
    const DWORD style = Definition->Style;
    // The style bit has the opposite sense of the property: HideSelection is on when ES_NOHIDESEL
    // is absent.
    if ((style & ES_NOHIDESEL) == 0) BindingFlags |= QXWS_BIND_HIDE_SELECTION;
    if (style & ES_LOWERCASE) AttributeFlags |= QXWS_ATTR_LOWER_CASE;
    else if (style & ES_UPPERCASE) AttributeFlags |= QXWS_ATTR_UPPER_CASE;
    if (style & ES_AUTOHSCROLL) AttributeFlags |= QXWS_ATTR_AUTO_HSCROLL;
    return result;
}

// Copies the record byte by byte, so a pointer in it ends up in both records and an override has
// to clear it in the old one. A missing record or a size of 0 copies nothing. If the allocation
// fails, to.Extension1 is null, which an override must test before giving up a pointer.
void CQXWS_EditControlObject::MoveRecord(ControlDefinition& from, ControlDefinition& to) const {
    const size_t size = qxvm::DefinitionExtensionSizes(TypeCode).first;
    if (from.Extension1 == nullptr || size == 0) return;
    to.Extension1 = QXVM_HeapAlloc(Heap(), size, 0);
    if (to.Extension1 != nullptr) std::memcpy(to.Extension1, from.Extension1, size);
}

HRESULT CQXWS_EditControlObject::ApplyStyle(ControlDefinition* before) {
    if (Definition == nullptr || before == nullptr) return S_OK;
    DWORD style = QXWS_BaseControlStyle(this) | EditStyle();
    DWORD exStyle = EditExStyle();
    // The limit goes to the window that exists now, before it may be replaced below. A limit of 0
    // means the edit control's own maximum.
    if (const LONG* limit = LimitField(); limit != nullptr && Definition->Window != nullptr)
        SendMessageA(Definition->Window, EM_LIMITTEXT, WPARAM(*limit), 0);
    style = QXVM_BorderStyle(style, Definition->BorderStyle);
    exStyle = QXVM_BorderExStyle(exStyle, Definition->BorderStyle);
    if (before->TextColor != Definition->TextColor || before->BackColor != Definition->BackColor)
        QXVM_UpdateControlColors(WindowContext(), Definition);
    if (!NeedsNewWindow(before, style, exStyle)) return S_OK;
    // The window is made with CreationStyle, but the placing step gets the full style. A
    // single-line edit drops WS_DISABLED from the first, while the second still says what the edit
    // is meant to be.
    HRESULT result = QXWS_RecreateControlWindow(
        this, before, CreationStyle(style), exStyle,
        [this](ControlDefinition& from, ControlDefinition& to) { MoveRecord(from, to); },
        [this, style](HWND made, HWND old) { PlaceNewWindow(made, old, style); });
    // The full style is stored, not the one used for creation. With WS_DISABLED left out here, a
    // disabled single-line edit would look changed at the next ApplyStyle and be made again
    // without need.
    if (SUCCEEDED(result)) {
        Definition->Style = style;
        AfterRecreation();
    }
    return result;
}

// Definition->Style and ExStyle still describe the current window here, whereas
// Definition->BorderStyle already has the new value; the border kind is therefore compared with
// the state before the change.
bool CQXWS_EditControlObject::NeedsNewWindow(const ControlDefinition* before, DWORD style, DWORD exStyle) const {
    return style != Definition->Style || exStyle != Definition->ExStyle || before->BorderStyle != Definition->BorderStyle;
}

CQXWS_SingleLineEditObject::CQXWS_SingleLineEditObject(IQXWS_ServiceContainer* container)
    : CQXWS_EditControlObject(container, QXVM_CLASS_SINGLELINEEDIT) {}

LONG* CQXWS_SingleLineEditObject::LimitField() const {
    SingleLineEditDefinitionExtension* record = SingleRecord(Definition);
    return record != nullptr ? &record->Limit : nullptr;
}

DWORD* CQXWS_SingleLineEditObject::DisplayOnlyField() const {
    SingleLineEditDefinitionExtension* record = SingleRecord(Definition);
    return record != nullptr ? &record->DisplayOnly : nullptr;
}

DWORD CQXWS_SingleLineEditObject::EditStyle() const {
    return QXWS_StylesOf(this, kSingleLineStyles) | CaseStyle(AttributeFlags);
}

DWORD CQXWS_SingleLineEditObject::EditExStyle() const {
    return (BindingFlags & QXWS_BIND_RIGHT_TO_LEFT) != 0 ? kSingleLineRightToLeft : 0;
}

void CQXWS_SingleLineEditObject::PlaceNewWindow(HWND made, HWND, DWORD style) const {
    QXWS_BringNewWindowToTop(made, style);
}

// The window was made enabled; a disabled edit is disabled now, as its style says.
void CQXWS_SingleLineEditObject::AfterRecreation() {
    if ((AttributeFlags & QXWS_ATTR_ENABLED) == 0 && Definition->Window != nullptr) EnableWindow(Definition->Window, FALSE);
}

HRESULT CQXWS_SingleLineEditObject::ReadDefinition(ControlDefinition* definition) {
    HRESULT result = CQXWS_EditControlObject::ReadDefinition(definition);
    if (Definition == nullptr) return result;
    QXWS_ReadStyleFlags(this, Definition->Style, kSingleLineStyleFlags);
    if (Definition->ExStyle & WS_EX_RIGHT) BindingFlags |= QXWS_BIND_RIGHT_TO_LEFT;
    return result;
}

HRESULT CQXWS_SingleLineEditObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    HRESULT result = S_OK;
    // The flag table is tried first, then the properties both edits share, then the control
    // object's own. BorderStyle with Border on reaches the last step.
    if (QXWS_ApplyFlagProperty<kSingleLineFlags>(this, property, name, &result)) return S_OK;
    if (SetSharedProperty(property, name, &result)) return S_OK;
    return CQXWS_EditControlObject::SetProperty(property, name);
}

CQXWS_MultiLineEditObject::CQXWS_MultiLineEditObject(IQXWS_ServiceContainer* container)
    : CQXWS_MultiLineEditObject(container, QXVM_CLASS_MULTILINEEDIT) {}

CQXWS_MultiLineEditObject::CQXWS_MultiLineEditObject(IQXWS_ServiceContainer* container, WORD typeCode)
    : CQXWS_EditControlObject(container, typeCode) {}

CQXWS_MultiLineEditObject::~CQXWS_MultiLineEditObject() {
    QXVM_HeapFields<&MultiLineEditDefinitionExtension::TabStop>::Free(Heap(), MultiRecord(Definition));
}

LONG* CQXWS_MultiLineEditObject::LimitField() const {
    MultiLineEditDefinitionExtension* record = MultiRecord(Definition);
    return record != nullptr ? &record->Limit : nullptr;
}

DWORD* CQXWS_MultiLineEditObject::DisplayOnlyField() const {
    MultiLineEditDefinitionExtension* record = MultiRecord(Definition);
    return record != nullptr ? &record->DisplayOnly : nullptr;
}

DWORD CQXWS_MultiLineEditObject::EditStyle() const {
    // ES_MULTILINE is always set, and centre wins if both alignment flags are on. Automatic
    // vertical scrolling with centring adds ES_AUTOVSCROLL and ES_CENTER: 0x04 + 0x40 + 0x01 =
    // 0x45.
    DWORD style = ES_MULTILINE | QXWS_StylesOf(this, kMultiLineStyles) | CaseStyle(AttributeFlags);
    if (AttributeFlags & QXWS_ATTR_ALIGN_CENTER) style |= ES_CENTER;
    else if (AttributeFlags & QXWS_ATTR_ALIGN_RIGHT) style |= ES_RIGHT;
    return style;
}

DWORD CQXWS_MultiLineEditObject::EditExStyle() const {
    return (BindingFlags & QXWS_BIND_RIGHT_TO_LEFT) != 0 ? kMultiLineRightToLeft : 0;
}

void CQXWS_MultiLineEditObject::PlaceNewWindow(HWND made, HWND old, DWORD style) const {
    constexpr UINT kKeepPlace = SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE;
    if (style & WS_BORDER) SetWindowPos(made, nullptr, 0, 0, 0, 0, kKeepPlace | SWP_NOZORDER | SWP_FRAMECHANGED);
    // The old window must still exist here, since its neighbour gives the place. With siblings A,
    // old, C from the top, the new window goes right behind A and ahead of old. With nothing
    // above, or with the new window itself above, which cannot be placed after itself, HWND_TOP is
    // used.
    HWND above = GetWindow(old, GW_HWNDPREV);
    SetWindowPos(made, above != nullptr && above != made ? above : HWND_TOP, 0, 0, 0, 0, kKeepPlace);
    if (style & WS_VISIBLE) ShowWindow(made, SW_SHOW);
}

// The tab stops go with the record to the new window.
void CQXWS_MultiLineEditObject::MoveRecord(ControlDefinition& from, ControlDefinition& to) const {
    CQXWS_EditControlObject::MoveRecord(from, to);
    // Clearing the old pointer leaves the new record as the array's one owner, so it is not freed
    // twice. If the new record could not be allocated, the old one keeps the array.
    if (MultiLineEditDefinitionExtension* old = MultiRecord(&from); old != nullptr && to.Extension1 != nullptr)
        old->TabStop = nullptr;
}

HRESULT CQXWS_MultiLineEditObject::ReadDefinition(ControlDefinition* definition) {
    HRESULT result = CQXWS_EditControlObject::ReadDefinition(definition);
    if (Definition == nullptr) return result;
    QXWS_ReadStyleFlags(this, Definition->Style, kMultiLineStyleFlags);
    if (Definition->Style & ES_RIGHT) AttributeFlags |= QXWS_ATTR_ALIGN_RIGHT;
    else if (Definition->Style & ES_CENTER) AttributeFlags |= QXWS_ATTR_ALIGN_CENTER;
    if (Definition->ExStyle & WS_EX_LEFTSCROLLBAR) BindingFlags |= QXWS_BIND_RIGHT_TO_LEFT;
    return result;
}

HRESULT CQXWS_MultiLineEditObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    HRESULT result = S_OK;
    if (QXWS_ApplyFlagProperty<kMultiLineFlags>(this, property, name, &result)) return S_OK;
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::Alignment)) {
        const SHORT alignment = SHORT(GetPropertyEnum(property));
        result = ChangeStyleProperty([&](ControlDefinition&) { QXWS_TakeAlignment(this, alignment); });
        QXWS_UtilSetCurrentAlign(Painter());
        return S_OK;
    }
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::TabStop)) {
        // No window style depends on the tab stops: no copy, no ApplyStyle.
        char* text = nullptr;
        GetPropertyText(property, &text);
        // A null text is parsed as an empty one. The free below stands outside this test because
        // the text is fetched whether or not there is a record to parse it into.
        if (MultiLineEditDefinitionExtension* record = MultiRecord(Definition))
            QXWS_UtilParseNumberList(Heap(), text != nullptr ? text : "", &record->TabStop, TRUE);
        FreeHeapText(&text);
        return S_OK;
    }
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::IgnoreDefaultButton)) {
        MultiLineEditDefinitionExtension* record = MultiRecord(Definition);
        result = SetRecordField(this, record != nullptr ? &record->IgnoreDefaultButton : nullptr,
                                GetPropertyBool(property) != FALSE);
        return S_OK;
    }
    if (SetSharedProperty(property, name, &result)) return S_OK;
    return CQXWS_EditControlObject::SetProperty(property, name);
}
