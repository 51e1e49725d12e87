// The property readers and writers of CQXWS_Object.
#include "surface/objects/object_root.h"

#include "framework/module/multibyte_strings.h"

namespace {

// A missing property and a failed read both give 0, so a caller cannot tell either from a stored
// 0.
LONG ReadLong(IQXWS_Property* property) {
    LONG value = 0;
    if (property == nullptr || FAILED(property->GetLong(&value))) return 0;
    return value;
}

// The property's value as a held string object; empty when it gives none.
CQX_IfacePtr<IQXVM_String> ValueOf(IQXWS_Property* property) {
    CQX_IfacePtr<IQXVM_String> held;
    IQXVM_String* value = nullptr;
    // Attach takes over the reference GetValue gave, so the holder lets it go and no caller
    // releases it by hand.
    if (property != nullptr && SUCCEEDED(property->GetValue(&value))) held.Attach(value);
    return held;
}

// The text belongs to the string object: each caller keeps the value in a local until the text has
// been copied or shared. Null stands for no value as well as for a failed read.
const char* TextOf(const CQX_IfacePtr<IQXVM_String>& value) {
    const char* text = nullptr;
    if (!value || FAILED(value->GetText(&text))) return nullptr;
    return text;
}

}  // namespace

// The cast keeps the low 16 bits: a LONG of 40000 comes back as -25536 here, but as 40000 from
// GetPropertyEnum.
SHORT CQXWS_Object::GetPropertyShort(IQXWS_Property* property) { return static_cast<SHORT>(ReadLong(property)); }
LONG CQXWS_Object::GetPropertyLong(IQXWS_Property* property) { return ReadLong(property); }
WORD CQXWS_Object::GetPropertyEnum(IQXWS_Property* property) { return static_cast<WORD>(ReadLong(property)); }

// Any nonzero value becomes exactly TRUE, so a stored -1 can be compared with TRUE.
BOOL CQXWS_Object::GetPropertyBool(IQXWS_Property* property) {
    LONG value = 0;
    if (property == nullptr || FAILED(property->GetBool(&value))) return FALSE;
    return value != 0 ? TRUE : FALSE;
}

void CQXWS_Object::GetPropertyText(IQXWS_Property* property, char** field) {
    if (field == nullptr) return;
    // The old text goes first, so the field must hold null or a text FreeHeapText can let go. When
    // the property gives no text the field stays null, not empty.
    FreeHeapText(field);
    CQX_IfacePtr<IQXVM_String> value = ValueOf(property);
    *field = HeapCopy(TextOf(value));
}

// The member pointer picks which text of the tag record changes, so one function serves them all.
// SetTagText holds its own text, and value may end on return.
void CQXWS_Object::SetTagTextOf(IQXWS_Property* property, const char* CQXWS_TagTexts::Texts::*field) {
    CQX_IfacePtr<IQXVM_String> value = ValueOf(property);
    SetTagText(field, TextOf(value));
}

void CQXWS_Object::CopyPropertyText(IQXWS_Property* property, char* buffer, size_t size) {
    if (buffer == nullptr) return;
    CQX_IfacePtr<IQXVM_String> value = ValueOf(property);
    const char* text = TextOf(value);
    QX_StrCpyBounded(buffer, size, text != nullptr ? text : "");
}

HRESULT CQXWS_Object::FindValue(NameAtom name, IQXWS_PropertyValue** value) const {
    *value = nullptr;
    IQXWS_PropertyCollection* collection = PropertyCollection();
    if (collection == nullptr) return E_FAIL;
    return collection->FindMember(name, IID_IQXWS_PropertyValue, reinterpret_cast<void**>(value));
}

// Each setter passes only its own call on the member. The member is held just for that call, so
// write must not keep the bare pointer.
template <typename Write>
HRESULT CQXWS_Object::WriteMember(NameAtom name, Write write) {
    IQXWS_PropertyValue* found = nullptr;
    HRESULT result = FindValue(name, &found);
    // A lookup that succeeds without a member is turned into E_FAIL, or write would be called on
    // null.
    if (FAILED(result) || found == nullptr) return FAILED(result) ? result : E_FAIL;
    CQX_IfacePtr<IQXWS_PropertyValue> value;
    value.Attach(found);
    return write(value.Get());
}

HRESULT CQXWS_Object::SetIntegerProperty(NameAtom name, SHORT value) { return SetLongProperty(name, value); }
HRESULT CQXWS_Object::SetEnumProperty(NameAtom name, SHORT value) { return SetLongProperty(name, value); }

HRESULT CQXWS_Object::SetLongProperty(NameAtom name, LONG value) {
    return WriteMember(name, [value](IQXWS_PropertyValue* member) { return member->SetLong(value); });
}

HRESULT CQXWS_Object::SetBooleanProperty(NameAtom name, BOOL value) {
    return WriteMember(name, [value](IQXWS_PropertyValue* member) { return member->SetBool(value); });
}

HRESULT CQXWS_Object::SetStringProperty(NameAtom name, IQXVM_String* value) {
    return WriteMember(name, [value](IQXWS_PropertyValue* member) { return member->SetValue(value); });
}
