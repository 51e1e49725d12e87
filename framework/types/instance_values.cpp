/*
 * Turns the attribute values of a run-time instance into texts and stores them in the members of
 * the same name. QXWS_LoadInstanceValues walks the attribute records, LoadAttribute finds the
 * member and its type, and QXWS_InstanceValueText gets that type's conversion and lets ValueOf
 * choose between an enumerated, a scalar and an array reading. A null string object means "no
 * text" all along this path and leaves the member alone. QXWS_CopyMemberValues needs no instance:
 * it moves texts straight from one collection's members to another's.
 */
#include "framework/types/instance_values.h"

#include "framework/module/com_helpers.h"
#include "framework/language/string_literals.h"
#include "framework/types/undo_suspension.h"
#include "framework/types/value_conversion.h"

#include <cstring>
#include <iterator>
#include <string>

namespace {

using StringPtr = CQX_IfacePtr<IQXVM_String>;
using ConversionPtr = CQX_IfacePtr<IQXWS_ValueConversion>;

// The kind is a field of three bits, so it is compared as a whole: flags 0x2400 masked give 0x0400
// and are enumerated, while 0x0C00 stays 0x0C00 and is not.
constexpr WORD kKindMask = 0x1C00, kKindEnumerated = 0x0400;
constexpr WORD kArrayFlag = 0x2000, kArrayWithoutValue = 0x0200;
constexpr int kNumberTextSize = 100;

bool IsEnumerated(const VariableRecord& record) { return (record.Flags & kKindMask) == kKindEnumerated; }

// The string object that a conversion made (null when it failed).
template <typename Value>
StringPtr Convert(HRESULT (IQXWS_ValueConversion::*convert)(Value, IQXVM_String**), IQXWS_ValueConversion* conversion,
                  Value value) {
    IQXVM_String* text = nullptr;
    // The pointer is cleared on failure so that nothing a failed conversion left in it is adopted
    // and later released.
    if (FAILED((conversion->*convert)(value, &text))) text = nullptr;
    return QX_Adopt(text);
}

template <typename Value>
Value Read(const void* stored) {
    Value value{};
    // The bytes are copied because the stored address need not be aligned for the value's type. A
    // null address gives zero.
    if (stored != nullptr) std::memcpy(&value, stored, sizeof value);
    return value;
}

StringPtr LongLongText(const void* stored) {
    char prepared[kNumberTextSize];
    char text[kNumberTextSize];
    if (stored == nullptr || QXVM_PrepareNumberFormat(prepared, "[GENERAL]", kNumberTextSize) != 0 ||
        QXVM_FormatLongLong(text, kNumberTextSize, prepared, Read<LONGLONG>(stored), 0) < 0)
        return {};
    return QX_MakeString(text);
}

// One attribute of one instance, with the conversion of its member's type.
struct Attribute {
    // The pointers are borrowed. QXWS_InstanceValueText keeps the conversion alive while the
    // readers run; LoadAttribute receives an Attribute with a null conversion and uses only its
    // other fields.
    ClassTableRecord* table;
    RuntimeInstance* instance;
    UINT index;
    IQXWS_ValueConversion* conversion;

    // The string getter serves as the way to the raw storage of types that have no getter of their
    // own here, such as double, decimal and the dates.
    const void* Stored() const { return QXVM_GetAttrString(table, instance, index); }
    LONG Int() const { return QXVM_GetAttrInt(table, instance, index); }
};

StringPtr IntegerValue(const Attribute& a) { return Convert(&IQXWS_ValueConversion::IntToText, a.conversion, a.Int()); }
StringPtr LongValue(const Attribute& a) {
    return Convert(&IQXWS_ValueConversion::IntToText, a.conversion, QXVM_GetAttrLong(a.table, a.instance, a.index));
}
StringPtr RealValue(const Attribute& a) {
    FLOAT buffer = 0;
    // The getter is lent a buffer for the value and may return null, which gives no text. The
    // buffer has to live until the conversion has read the result.
    const FLOAT* real = QXVM_GetAttrReal(a.table, a.instance, a.index, &buffer);
    return real == nullptr ? StringPtr() : Convert(&IQXWS_ValueConversion::RealToText, a.conversion, *real);
}
StringPtr DoubleValue(const Attribute& a) {
    // Read turns a null address into 0, which is then converted; the decimal and date readers give
    // no text in that case.
    return Convert(&IQXWS_ValueConversion::DoubleToText, a.conversion, Read<double>(a.Stored()));
}
StringPtr DecimalValue(const Attribute& a) {
    auto* stored = static_cast<const QXVM_Decimal*>(a.Stored());
    return stored == nullptr ? StringPtr() : Convert(&IQXWS_ValueConversion::DecimalToText, a.conversion, stored);
}
StringPtr StringValue(const Attribute& a) {
    const char* text = QXVM_GetAttrString(a.table, a.instance, a.index);
    return QX_MakeString(text);
}
StringPtr BooleanValue(const Attribute& a) {
    return Convert(&IQXWS_ValueConversion::LongToText, a.conversion, a.Int());
}
StringPtr UIntValue(const Attribute& a) {
    return Convert(&IQXWS_ValueConversion::IntToText, a.conversion,
                   LONG(QXVM_GetAttrUInt(a.table, a.instance, a.index)));
}
StringPtr ULongValue(const Attribute& a) {
    // Written without the conversion, because IntToText takes a LONG, in which 3000000000 would
    // become -1294967296.
    return QX_MakeString(std::to_string(QXVM_GetAttrULong(a.table, a.instance, a.index)));
}
// The conversion method is a template argument, so date, time and datetime share one body and each
// still fits the plain function pointer of the reader table.
template <HRESULT (IQXWS_ValueConversion::*ToText)(const QXVM_DateTime*, IQXVM_String**)>
StringPtr DateValue(const Attribute& a) {
    auto* stored = static_cast<const QXVM_DateTime*>(a.Stored());
    return stored == nullptr ? StringPtr() : Convert(ToText, a.conversion, stored);
}
StringPtr CharacterText(LONG code) {
    IQXVM_String* text = nullptr;
    if (FAILED(QXWS_FormatCharacter(code, &text))) text = nullptr;
    return QX_Adopt(text);
}
StringPtr CharacterValue(const Attribute& a) { return CharacterText(a.Int()); }
StringPtr LongLongValue(const Attribute& a) { return LongLongText(a.Stored()); }

struct ScalarReader {
    WORD code;
    StringPtr (*read)(const Attribute&);
};
constexpr ScalarReader kScalarReaders[] = {
    {QXVM_TYPE_INTEGER, IntegerValue},
    {QXVM_TYPE_LONG, LongValue},
    {QXVM_TYPE_REAL, RealValue},
    {QXVM_TYPE_DOUBLE, DoubleValue},
    {QXVM_TYPE_DECIMAL, DecimalValue},
    {QXVM_TYPE_STRING, StringValue},
    {QXVM_TYPE_BOOLEAN, BooleanValue},
    {QXVM_TYPE_UINT, UIntValue},
    {QXVM_TYPE_ULONG, ULongValue},
    {QXVM_TYPE_DATE, DateValue<&IQXWS_ValueConversion::DateToText>},
    {QXVM_TYPE_TIME, DateValue<&IQXWS_ValueConversion::TimeToText>},
    {QXVM_TYPE_DATETIME, DateValue<&IQXWS_ValueConversion::DateTimeToText>},
    {QXVM_TYPE_CHARACTER, CharacterValue},
    {QXVM_TYPE_LONGLONG, LongLongValue},
};

StringPtr ScalarValue(WORD code, const Attribute& attribute) {
    for (const ScalarReader& reader : kScalarReaders)
        if (reader.code == code) return reader.read(attribute);
    return {};
}

// Array elements: each reader gives the element's text (null for none).
StringPtr IntegerElement(const void* e, IQXWS_ValueConversion* c) {
    // Integer elements occupy 16 bits and are widened with their sign: the bytes of 0xFFFF give
    // -1.
    return Convert(&IQXWS_ValueConversion::IntToText, c, LONG(Read<SHORT>(e)));
}
StringPtr LongElement(const void* e, IQXWS_ValueConversion* c) {
    return Convert(&IQXWS_ValueConversion::IntToText, c, Read<LONG>(e));
}
StringPtr BooleanElement(const void* e, IQXWS_ValueConversion* c) {
    return Convert(&IQXWS_ValueConversion::LongToText, c, Read<LONG>(e));
}
StringPtr StringElement(const void* e, IQXWS_ValueConversion*) {
    IQXVM_String* text = nullptr;
    if (FAILED(QXVM_NewString(e != nullptr ? static_cast<const char*>(e) : "", &text))) return {};
    // Escaping comes before the quotes are put around the text, or they would be escaped too. The
    // call receives the address of the pointer and may replace the object, so the pointer is
    // adopted only afterwards. Scalar strings go through StringValue and get neither escapes nor
    // quotes.
    QXWS_UtilEscapeStringObject(&text);
    StringPtr escaped = QX_Adopt(text);
    if (!escaped) return StringPtr();
    std::string quoted = QX_TextOf(escaped.Get());
    quoted.insert(quoted.begin(), '"');
    quoted.push_back('"');
    return QX_MakeString(quoted);
}
StringPtr CharacterElement(const void* e, IQXWS_ValueConversion*) { return CharacterText(Read<LONG>(e)); }
StringPtr LongLongElement(const void* e, IQXWS_ValueConversion*) { return LongLongText(e); }

struct ElementReader {
    WORD code;
    StringPtr (*read)(const void* element, IQXWS_ValueConversion* conversion);
};
constexpr ElementReader kElementReaders[] = {
    {QXVM_TYPE_INTEGER, IntegerElement}, {QXVM_TYPE_LONG, LongElement},
    {QXVM_TYPE_BOOLEAN, BooleanElement}, {QXVM_TYPE_STRING, StringElement},
    {QXVM_TYPE_CHARACTER, CharacterElement}, {QXVM_TYPE_LONGLONG, LongLongElement},
};

// The lookup is apart from the reading so that ArrayValue can give up on an unsupported element
// type before it touches the array.
const ElementReader* ElementReaderOf(WORD code) {
    for (const ElementReader& reader : kElementReaders)
        if (reader.code == code) return &reader;
    return nullptr;
}

// "{a,b,c}"; none for an element type without a text form. An element without a text is left
// out, the comma still following the element's place.
StringPtr ArrayValue(WORD code, const Attribute& a) {
    const ElementReader* reader = ElementReaderOf(code);
    if (reader == nullptr) return {};
    DWORD count = 0;
    AttributeArray* array = QXVM_GetArrayAttr(a.table, a.instance, a.index, &count);
    std::string text = "{";
    // Elements are numbered from 1, and the number decides on the comma: the texts 5, 7 and 9 give
    // {5,7,9}. A count of 0 gives {}.
    for (DWORD element = 1; element <= count; ++element) {
        DWORD scratch = 0;
        StringPtr part = reader->read(QXVM_GetArrayElement(a.table, array, element, &scratch), a.conversion);
        if (!part) continue;
        if (element > 1) text += ',';
        text += QX_TextOf(part.Get());
    }
    return QX_MakeString(text + "}");
}

StringPtr ValueOf(const VariableRecord& record, const Attribute& attribute) {
    // Types outside the basic ones have a text only when enumerated, and this is settled before
    // the array flag is looked at. For a basic type, flags 0x2000 lead to ArrayValue, 0x2200 to no
    // text and 0 to the scalar table.
    if (!QXVM_IsBasicWord(record.TypeWord))
        return IsEnumerated(record) ? Convert(&IQXWS_ValueConversion::IntToText, attribute.conversion, attribute.Int())
                                    : StringPtr();
    if ((record.Flags & kArrayFlag) == 0) return ScalarValue(record.TypeWord, attribute);
    return (record.Flags & kArrayWithoutValue) != 0 ? StringPtr() : ArrayValue(record.TypeWord, attribute);
}

// The conversion of the type; of the element type for an array.
ConversionPtr ConversionOf(IQXWS_PropertyCollection* type) {
    if (type == nullptr) return {};
    ULONG dimensions = 0;
    void* found = nullptr;
    if (SUCCEEDED(type->GetArrayDimensionCount(&dimensions)) && dimensions > 0) {
        // An array's values are converted one element at a time, so the conversion is asked of the
        // element type and not of the array type.
        if (FAILED(type->GetArrayInfo(0, nullptr, IID_IQXWS_ValueConversion, &found))) found = nullptr;
        return QX_Adopt(static_cast<IQXWS_ValueConversion*>(found));
    }
    return QueryAs<IQXWS_ValueConversion>(type);
}

void LoadAttribute(IQXWS_PropertyCollection* members, const VariableRecord& record, Attribute attribute) {
    if (!QXWS_NamesMember(record.Name)) return;
    void* found = nullptr;
    if (FAILED(members->FindMember(QX_MakeString(record.Name).Get(), IID_IQXWS_Property, &found))) return;
    auto member = QX_Adopt(static_cast<IQXWS_Property*>(found));
    auto writer = QueryAs<IQXWS_PropertyValue>(member.Get());
    found = nullptr;
    // The type comes from the member, not from the attribute's record, because the text has to
    // suit the member that stores it. Each failure here skips this one attribute and lets the
    // caller's walk go on.
    if (!writer || FAILED(member->QueryTypeInterface(IID_IQXWS_PropertyCollection, &found))) return;
    auto type = QX_Adopt(static_cast<IQXWS_PropertyCollection*>(found));
    if (StringPtr value = QXWS_InstanceValueText(attribute.table, attribute.instance, attribute.index, record, type.Get()))
        writer->SetValue(value.Get());
}

}  // namespace

// An empty name passes, since its first byte is 0; only null and a leading byte 1 are refused.
bool QXWS_NamesMember(const char* name) { return name != nullptr && BYTE(name[0]) != 0x01; }

// A test without an instance, and no promise of a text: an array of doubles passes it, yet
// ElementReaderOf has no reader for that type.
bool QXWS_MayGiveValueText(const VariableRecord& record) {
    return QXWS_NamesMember(record.Name) && (QXVM_IsBasicWord(record.TypeWord) || IsEnumerated(record));
}

StringPtr QXWS_InstanceValueText(ClassTableRecord* table, RuntimeInstance* instance, UINT index,
                                 const VariableRecord& record, IQXWS_PropertyCollection* type) {
    // Held in a local for the whole of ValueOf, since the Attribute carries a bare pointer.
    ConversionPtr conversion = ConversionOf(type);
    if (!conversion) return {};
    return ValueOf(record, Attribute{table, instance, index, conversion.Get()});
}

RuntimeInstance* QXWS_MakeFreshInstance(ClassTableRecord* table, TypeId id) {
    if (table == nullptr) return nullptr;
    // Saved and put back around the creation, so that a failure there does not show up as an error
    // of whatever else uses the class table.
    const DWORD errorWord = table->ErrorWord;
    RuntimeInstance* instance = qxvm::CreateValueInstance(table, id);
    table->ErrorWord = errorWord;
    return instance;
}

HRESULT QXWS_LoadInstanceValues(IQXWS_ServiceContainer* container, ClassTableRecord* table,
                                RuntimeInstance* instance, IQXWS_PropertyCollection* members) {
    CQXWS_UndoSuspension suspension(container);
    DWORD count = 0;
    VariableRecord* records = QXVM_GetInstanceAttrRecords(table, instance, &count, 1);
    // The position of a record is also the index of its attribute. With no collection or no
    // records the loop does not run, and the records are still given back below.
    for (DWORD i = 0; members != nullptr && records != nullptr && i < count; ++i)
        LoadAttribute(members, records[i], Attribute{table, instance, i, nullptr});
    QXVM_ContextFree(table, records);
    return S_OK;
}

HRESULT QXWS_CopyMemberValues(IQXWS_ServiceContainer* container, IQXWS_PropertyCollection* from,
                              IQXWS_PropertyCollection* to) {
    if (from == nullptr || to == nullptr) return E_INVALIDARG;
    void* found = nullptr;
    HRESULT result = from->EnumMembers(IID_IQXWS_Property, &found);
    if (FAILED(result)) return result;
    auto walk = QX_Adopt(static_cast<IEnumUnknown*>(found));
    // Begins only after the enumeration was obtained, so the early returns leave the undo manager
    // untouched; it ends when the function returns.
    CQXWS_UndoSuspension suspension(container);
    IUnknown* item = nullptr;
    while (walk->Next(1, &item, nullptr) == S_OK) {
        auto other = QX_Adopt(static_cast<IQXWS_Property*>(item));
        IQXVM_String* name = nullptr;
        IQXVM_String* value = nullptr;
        if (FAILED(other->GetName(&name))) name = nullptr;
        auto heldName = QX_Adopt(name);
        found = nullptr;
        // A member without a name or without a counterpart is passed over. One whose value cannot
        // be read or is null leaves its counterpart as it was, and a refused SetValue does not
        // stop the copying.
        if (!heldName || FAILED(to->FindMember(name, IID_IQXWS_PropertyValue, &found))) continue;
        auto mine = QX_Adopt(static_cast<IQXWS_PropertyValue*>(found));
        if (FAILED(other->GetValue(&value))) value = nullptr;
        if (auto heldValue = QX_Adopt(value)) mine->SetValue(value);
    }
    return S_OK;
}
