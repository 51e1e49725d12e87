/*
 * Exercises the run-time type objects for basic, enumerated and array types through their
 * COM-style interfaces and compares results, texts and reference counts. The fixture supplies one
 * container, one class table and the held name atoms; its helpers build a type object from these,
 * and As asks that object for the conversion or attribute interface a test needs. Most tests then
 * walk a table of inputs, with outputs preset to a marker so that an untouched or cleared output
 * shows. Strings and interfaces received from a call must be released before the test ends,
 * because TearDown compares the number of live blocks with the number at SetUp.
 */
#include "framework/types/array_type_object.h"
#include "framework/types/basic_type_objects.h"
#include "framework/types/enum_type_object.h"
#include "platform/ole/iface_ptr.h"
#include "framework/types/name_atoms.h"

#include <gtest/gtest.h>

#include "tests/support/test_object.h"

#include <cmath>
#include <string>

namespace {

// A service container that only counts the references the type objects take.
class CountingContainer final : public qxtest::TestObject<IQXWS_ServiceContainer> {
public:
    HRESULT QueryService(REFIID, void**) override { return E_NOINTERFACE; }
    HRESULT RegisterService(REFIID, IUnknown*) override { return E_NOTIMPL; }
    HRESULT RevokeService(REFIID) override { return E_NOTIMPL; }
    HRESULT Close() override { return S_OK; }

};

using StringPtr = CQX_IfacePtr<IQXVM_String>;
using CollectionPtr = CQX_IfacePtr<IQXWS_PropertyCollection>;

// The holder takes over the one reference the new string comes with. In calls such as
// Str("x").Get() the temporary holder keeps the string alive until the whole statement ends.
StringPtr Str(const char* text) {
    IQXVM_String* made = nullptr;
    QXVM_NewString(text, &made);
    StringPtr held;
    held.Attach(made);
    return held;
}

// Copies the characters and leaves the caller's reference alone, so the string must still be
// released. A null string or a failed GetText yields "<null>", which makes a comparison fail with
// readable output instead of crashing.
std::string TextOf(IQXVM_String* string) {
    const char* text = nullptr;
    return string != nullptr && SUCCEEDED(string->GetText(&text)) ? text : "<null>";
}

// Returns an empty holder when the interface is refused. The holder owns the reference
// QueryInterface added, so it keeps the object alive even after the pointer passed in has gone.
template <typename Interface>
CQX_IfacePtr<Interface> As(IQXWS_PropertyCollection* type, REFIID iid) {
    void* found = nullptr;
    CQX_IfacePtr<Interface> held;
    // The cast from void* is right only if iid is the id of Interface. Nothing checks that the two
    // match, so the caller must pass them as a pair.
    if (SUCCEEDED(type->QueryInterface(iid, &found))) held.Attach(static_cast<Interface*>(found));
    return held;
}

// Keeps the atoms alive as a type-information service does, and checks that every block made
// during the test was freed.
class TypeObjects : public ::testing::Test {
protected:
    void SetUp() override {
        // Counted before the atoms are held, so that their blocks are not part of the starting
        // number. TearDown lets them go before it compares.
        blocks_ = qxvm::LiveBlockCount();
        QXWS_HoldNameAtoms();
    }
    // The table is made with the fixture, before SetUp, and destroyed after TearDown, so it exists
    // at both counts and does not upset the comparison.
    ~TypeObjects() override { QXVM_DestroyClassTable(classTable_); }
    void TearDown() override {
        QXWS_ReleaseNameAtoms();
        EXPECT_EQ(qxvm::LiveBlockCount(), blocks_);
    }

    CollectionPtr Basic(WORD code) {
        IQXWS_PropertyCollection* made = nullptr;
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void. After a failure the holder is simply empty.
        EXPECT_EQ(QXWS_CreateBasicTypeObject(&container_, code, &made), S_OK);
        CollectionPtr held;
        held.Attach(made);
        return held;
    }
    CQX_IfacePtr<IQXWS_ValueConversion> Conversion(WORD code) {
        // The object from Basic loses its first holder when this statement ends; the returned
        // interface is then what keeps it alive.
        return As<IQXWS_ValueConversion>(Basic(code).Get(), IID_IQXWS_ValueConversion);
    }
    CollectionPtr Alignment() {
        IQXWS_PropertyCollection* made = nullptr;
        EXPECT_EQ(CQXWS_EnumTypeObject::Create(&container_, classTable_, 0x4200, &made), S_OK);
        CollectionPtr held;
        held.Attach(made);
        return held;
    }

    // Lives inside the fixture, so the type objects that hold references to it must be gone before
    // the fixture is destroyed.
    CountingContainer container_;
    ClassTableRecord* classTable_ = QXVM_CreateClassTable();

private:
    size_t blocks_ = 0;
};

TEST_F(TypeObjects, EachBasicCodeHasItsNamedObjectAndCodesPast20Fail) {
    const struct {
        WORD code;
        const char* name;
    } cases[] = {{0, "void"}, {1, "integer"}, {6, "string"}, {7, "boolean"}, {12, "date"},
                 {15, "cursor"}, {17, "basictype"}, {18, "character"}, {19, "objhandle"}, {20, "longlong"}};
    for (const auto& c : cases) {
        CollectionPtr type = Basic(c.code);
        IQXVM_String* name = nullptr;
        // Fatal, since a failed call could leave no name to release below.
        ASSERT_EQ(type->GetName(&name), S_OK) << c.code;
        EXPECT_EQ(TextOf(name), c.name);
        name->Release();
    }
    // Starts as a non-null marker, so the null check below proves that the failing call clears its
    // output. 21 is the first code past the last valid one.
    IQXWS_PropertyCollection* none = reinterpret_cast<IQXWS_PropertyCollection*>(1);
    EXPECT_EQ(QXWS_CreateBasicTypeObject(&container_, 21, &none), E_FAIL);
    EXPECT_EQ(none, nullptr);
}

TEST_F(TypeObjects, AnswersItsFourInterfacesAndNothingElse) {
    CollectionPtr type = Basic(6);
    const GUID* ids[] = {&IID_IUnknown, &IID_IQXWS_PropertyCollection, &IID_IQXWS_TypeEdit,
                         &IID_IQXWS_ValueConversion, &IID_IQXWS_AttributeSet};
    for (const GUID* id : ids) {
        // One IUnknown pointer serves for all five ids, because every COM interface begins with
        // the IUnknown methods and Release can be called through any of them.
        IUnknown* found = nullptr;
        EXPECT_EQ(type->QueryInterface(*id, reinterpret_cast<void**>(&found)), S_OK);
        found->Release();
    }
    void* refused = &container_;
    EXPECT_EQ(type->QueryInterface(IID_IEnumUnknown, &refused), E_NOINTERFACE);
    EXPECT_EQ(refused, nullptr);

    // What only other kinds of type do.
    void* out = &container_;
    ULONG count = 0;
    EXPECT_EQ(type->GetAncestor(IID_IUnknown, &out), E_NOTIMPL);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(type->GetEnumCount(&count), E_NOTIMPL);
    EXPECT_EQ(As<IQXWS_TypeEdit>(type.Get(), IID_IQXWS_TypeEdit)->Rename(Str("x").Get()), E_NOTIMPL);
}

TEST_F(TypeObjects, TextToInt) {
    // S_OK means the whole text was used, S_FALSE that something was left over: "12ab" gives 12,
    // and "abc" gives 0. Leading spaces are skipped but a trailing one counts as left over.
    // Outside the LONG range the result is E_FAIL and the 99 stays. The lowest value is written as
    // -2147483647 - 1 because 2147483648 does not fit a 32-bit signed literal.
    const struct {
        const char* text;
        HRESULT result;
        LONG value;
    } cases[] = {
        {"12", S_OK, 12},       {"12ab", S_FALSE, 12},   {"", S_OK, 0},      {"abc", S_FALSE, 0},
        {"-5", S_OK, -5},       {"  7", S_OK, 7},        {"7 ", S_FALSE, 7}, {"-", S_FALSE, 0},
        {"2147483647", S_OK, 2147483647},  {"-2147483648", S_OK, -2147483647 - 1},
        {"2147483648", E_FAIL, 99},        {"-2147483649", E_FAIL, 99},
    };
    auto conversion = Conversion(1);
    for (const auto& c : cases) {
        LONG value = 99;
        EXPECT_EQ(conversion->TextToInt(Str(c.text).Get(), &value), c.result) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
        value = 99;
        EXPECT_EQ(conversion->TextToLong(Str(c.text).Get(), &value), c.result);
    }
    LONG value = 99;
    // A text far longer than any number must fail in the same way as a slight overflow and leave
    // the value alone.
    EXPECT_EQ(conversion->TextToInt(Str(std::string(5000, '9').c_str()).Get(), &value), E_FAIL);
    EXPECT_EQ(value, 99);
    // A null string is an invalid argument, unlike an empty one, which converts to 0 with S_OK.
    EXPECT_EQ(conversion->TextToInt(nullptr, &value), E_INVALIDARG);
}

TEST_F(TypeObjects, TextToDouble) {
    // The rules are those of the integers, with decimal notation only. "inf" and "0x10", which C's
    // strtod would accept, give 0 with S_FALSE; the second stops at the x. "1e" gives 1 with the e
    // left over. "1e400" is beyond the double range, so the preset 7 stays.
    const struct {
        const char* text;
        HRESULT result;
        double value;
    } cases[] = {
        {"1.5", S_OK, 1.5},   {"-2.5e3", S_OK, -2500}, {"1.5x", S_FALSE, 1.5}, {"", S_OK, 0},
        {".", S_FALSE, 0},    {"inf", S_FALSE, 0},     {"1e", S_FALSE, 1},     {".25", S_OK, 0.25},
        {"1e400", E_FAIL, 7}, {"0x10", S_FALSE, 0},
    };
    auto conversion = Conversion(4);
    for (const auto& c : cases) {
        double value = 7;
        EXPECT_EQ(conversion->TextToDouble(Str(c.text).Get(), &value), c.result) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
}

TEST_F(TypeObjects, TextToDecimalAndReal) {
    // The number of decimals survives the round trip: "12.50" comes back as "12.50", not "12.5".
    // "1.2.3" stops at the second point and gives 1.2.
    const struct {
        const char* text;
        HRESULT result;
        const char* value;
    } cases[] = {
        {"12.50", S_OK, "12.50"}, {"-0.001", S_OK, "-0.001"}, {"1.2.3", S_FALSE, "1.2"},
        {"", S_OK, "0"},          {"x", S_FALSE, "0"},        {"123456789012345678901234567890", E_FAIL, "-9"},
    };
    auto conversion = Conversion(5);
    for (const auto& c : cases) {
        QXVM_Decimal value{};
        // Presets -9, so the 30-digit case, which is too large, can show that a failed conversion
        // leaves the old value in place.
        QXVM_TextToDecimal("-9", &value);
        EXPECT_EQ(conversion->TextToDecimal(Str(c.text).Get(), &value), c.result) << '"' << c.text << '"';
        IQXVM_String* text = nullptr;
        EXPECT_EQ(conversion->DecimalToText(&value, &text), S_OK);
        EXPECT_EQ(TextOf(text), c.value);
        text->Release();
    }
    float real = 0;
    EXPECT_EQ(conversion->TextToReal(Str("2.5").Get(), &real), S_OK);
    EXPECT_EQ(real, 2.5f);
    EXPECT_EQ(conversion->TextToReal(Str("0.1 m").Get(), &real), S_FALSE);
    EXPECT_EQ(real, 0.1f);
}

TEST_F(TypeObjects, ValuesToTexts) {
    auto conversion = Conversion(4);
    // The year counts from 1900 and the month from 0, so 124 and 2 mean March 2024. The first
    // field is the fraction in microseconds: 250 is written as .000250.
    QXVM_DateTime moment{250, 124, 2, 7, 9, 5, 3, 0};  // 2024-03-07 09:05:03.000250
    // A fraction of -1 is written as .000000 rather than as a negative number or an error.
    QXVM_DateTime noFraction{-1, 99, 11, 31, 23, 59, 58, 0};
    const struct {
        // The methods take different value types, so each case wraps its call in a lambda without
        // captures, which converts to this one function pointer type.
        HRESULT (*convert)(IQXWS_ValueConversion*, IQXVM_String**);
        const char* text;
    } cases[] = {
        {[](IQXWS_ValueConversion* c, IQXVM_String** t) { return c->IntToText(-5, t); }, "-5"},
        {[](IQXWS_ValueConversion* c, IQXVM_String** t) { return c->LongToText(2147483647, t); }, "2147483647"},
        {[](IQXWS_ValueConversion* c, IQXVM_String** t) { return c->DoubleToText(1.5, t); }, "1.5"},
        {[](IQXWS_ValueConversion* c, IQXVM_String** t) { return c->DoubleToText(0.1, t); }, "0.1"},
        {[](IQXWS_ValueConversion* c, IQXVM_String** t) { return c->DoubleToText(1234.5678, t); }, "1234.5678"},
        {[](IQXWS_ValueConversion* c, IQXVM_String** t) { return c->RealToText(0.1f, t); }, "0.1"},
        {[](IQXWS_ValueConversion* c, IQXVM_String** t) { return c->RealToText(-1250.0f, t); }, "-1250"},
    };
    for (const auto& c : cases) {
        IQXVM_String* text = nullptr;
        EXPECT_EQ(c.convert(conversion.Get(), &text), S_OK) << c.text;
        EXPECT_EQ(TextOf(text), c.text);
        if (text != nullptr) text->Release();
    }
    const struct {
        // The three date methods share one signature, so a member pointer is enough here and no
        // lambda is needed.
        HRESULT (IQXWS_ValueConversion::*convert)(const QXVM_DateTime*, IQXVM_String**);
        const QXVM_DateTime* value;
        const char* text;
    } dates[] = {
        {&IQXWS_ValueConversion::DateToText, &moment, "2024-03-07"},
        {&IQXWS_ValueConversion::DateTimeToText, &moment, "2024-03-07 09:05:03.000250"},
        {&IQXWS_ValueConversion::TimeToText, &moment, "09:05:03.000250"},
        {&IQXWS_ValueConversion::DateTimeToText, &noFraction, "1999-12-31 23:59:58.000000"},
    };
    for (const auto& d : dates) {
        IQXVM_String* text = nullptr;
        EXPECT_EQ((conversion.Get()->*d.convert)(d.value, &text), S_OK) << d.text;
        EXPECT_EQ(TextOf(text), d.text);
        if (text != nullptr) text->Release();
    }
    IQXVM_String* text = reinterpret_cast<IQXVM_String*>(1);
    // NaN has no text: the call fails and must also clear the marker set above.
    EXPECT_EQ(conversion->RealToText(std::nanf(""), &text), E_FAIL);
    EXPECT_EQ(text, nullptr);
}

TEST_F(TypeObjects, BooleanTextsAreTheSharedAtoms) {
    auto conversion = Conversion(7);
    IQXVM_String* text = nullptr;
    // Any nonzero number counts as true, hence 2 here.
    EXPECT_EQ(conversion->IntToText(2, &text), S_OK);
    // Compares pointers, not characters: the conversion hands out the shared atom itself. It still
    // adds a reference, which the caller releases.
    EXPECT_EQ(text, QXWS_Atom(QXWS_TypeInfoAtom::WordTrue));
    text->Release();
    EXPECT_EQ(conversion->LongToText(0, &text), S_OK);
    EXPECT_EQ(TextOf(text), "false");
    text->Release();

    // Only the exact lower-case "true" gives 1. Everything else, including "TRUE" and the empty
    // text, is 0 with S_OK and never S_FALSE.
    const struct {
        const char* text;
        LONG value;
    } cases[] = {{"true", 1}, {"TRUE", 0}, {"false", 0}, {"yes", 0}, {"", 0}};
    for (const auto& c : cases) {
        LONG value = 99;
        EXPECT_EQ(conversion->TextToInt(Str(c.text).Get(), &value), S_OK);
        EXPECT_EQ(value, c.value) << c.text;
    }
}

// A character's number is its code and its text the character itself, both ways: an
// accelerator key typed as R is kept as R, never as the digits of its code.
TEST_F(TypeObjects, CharacterTextsAreTheCharacters) {
    auto conversion = Conversion(18);
    // Only the low byte of the number is used, so 0x100 + 'Q' (0x151) gives "Q" (0x51). Code 0
    // gives an empty text.
    const struct {
        LONG code;
        const char* text;
    } toText[] = {{82, "R"}, {'r', "r"}, {0, ""}, {0x100 + 'Q', "Q"}};
    for (const auto& c : toText) {
        IQXVM_String* text = nullptr;
        EXPECT_EQ(conversion->IntToText(c.code, &text), S_OK) << c.code;
        // Adopt takes the reference and drops it at the end of the statement, so text can be
        // reused by the next call without a leak.
        EXPECT_EQ(TextOf(StringPtr::Adopt(text).Get()), c.text) << c.code;
        EXPECT_EQ(conversion->LongToText(c.code, &text), S_OK) << c.code;
        EXPECT_EQ(TextOf(StringPtr::Adopt(text).Get()), c.text) << c.code;
    }
    // The first character is the value and the rest is left over: "82" gives the code of '8',
    // which is 56, with S_FALSE. "\xE9" must give 233, not the -23 that a signed char would widen
    // to.
    const struct {
        const char* text;
        HRESULT result;
        LONG code;
    } toCode[] = {{"R", S_OK, 82}, {"", S_OK, 0}, {"82", S_FALSE, '8'}, {"\xE9", S_OK, 0xE9}};
    for (const auto& c : toCode) {
        LONG code = 99;
        EXPECT_EQ(conversion->TextToInt(Str(c.text).Get(), &code), c.result) << '"' << c.text << '"';
        EXPECT_EQ(code, c.code) << '"' << c.text << '"';
        code = 99;
        EXPECT_EQ(conversion->TextToLong(Str(c.text).Get(), &code), c.result) << '"' << c.text << '"';
        EXPECT_EQ(code, c.code) << '"' << c.text << '"';
    }
}

TEST_F(TypeObjects, VoidRefusesIntegersAndAttributeWritesButFormatsDoubles) {
    CollectionPtr type = Basic(0);
    auto conversion = As<IQXWS_ValueConversion>(type.Get(), IID_IQXWS_ValueConversion);
    IQXVM_String* text = nullptr;
    LONG value = 0;
    // Void refuses integers in both directions, while the double conversion further down works as
    // for other types and writes 2.0 as "2".
    EXPECT_EQ(conversion->IntToText(1, &text), E_FAIL);
    EXPECT_EQ(conversion->TextToLong(Str("1").Get(), &value), E_FAIL);
    EXPECT_EQ(conversion->DoubleToText(2.0, &text), S_OK);
    EXPECT_EQ(TextOf(text), "2");
    text->Release();

    auto attributes = As<IQXWS_AttributeSet>(type.Get(), IID_IQXWS_AttributeSet);
    EXPECT_EQ(attributes->SetAttribute(Str("k").Get(), Str("v").Get()), E_FAIL);
    EXPECT_EQ(attributes->AttributeSlot08(nullptr, nullptr), E_FAIL);
    EXPECT_EQ(attributes->AttributeSlot10(nullptr, nullptr), E_FAIL);
    EXPECT_EQ(attributes->AttributeSlot07(nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(attributes->GetAttribute(Str("k").Get(), &text), E_FAIL);
}

TEST_F(TypeObjects, AttributesGoToTheRunTimeSet) {
    auto attributes = As<IQXWS_AttributeSet>(Basic(6).Get(), IID_IQXWS_AttributeSet);
    // A borrowed atom: the test does not release it.
    NameAtom key = QXWS_Atom(QXWS_TypeInfoAtom::QL_IsSystemType);
    EXPECT_EQ(attributes->SetAttribute(key, Str("FALSE").Get()), S_OK);
    // Setting a key again replaces its value, so the enumeration below finds two names, not three.
    EXPECT_EQ(attributes->SetAttribute(key, Str("TRUE").Get()), S_OK);
    EXPECT_EQ(attributes->SetAttribute(Str("qx_nvo").Get(), Str("true").Get()), S_OK);

    IQXVM_String* value = nullptr;
    // Looks the key up with a newly made string instead of the atom, which shows that keys match
    // by their text.
    EXPECT_EQ(attributes->GetAttribute(Str("QL_IsSystemType").Get(), &value), S_OK);
    EXPECT_EQ(TextOf(value), "TRUE");
    value->Release();

    IQXVM_EnumString* names = nullptr;
    ASSERT_EQ(attributes->EnumNames(&names), S_OK);
    IQXVM_String* got[3] = {};
    ULONG fetched = 0;
    // Asking for three names when two exist returns S_FALSE, with fetched giving the number that
    // is valid and must be released.
    EXPECT_EQ(names->Next(3, got, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 2u);
    // Names come in the order they were first set, and the first is the very atom passed in, not a
    // copy.
    EXPECT_EQ(got[0], key);
    EXPECT_EQ(TextOf(got[1]), "qx_nvo");
    for (ULONG i = 0; i < fetched; ++i) got[i]->Release();
    names->Release();

    EXPECT_EQ(attributes->RemoveAttribute(key), S_OK);
    // Removing a key that is no longer there is not an error, but S_FALSE tells it from a real
    // removal.
    EXPECT_EQ(attributes->RemoveAttribute(key), S_FALSE);
    EXPECT_EQ(attributes->GetAttribute(key, &value), E_FAIL);
    EXPECT_EQ(value, nullptr);
}

TEST_F(TypeObjects, EnumeratedValuesAreWrittenWithTheMark) {
    CollectionPtr type = Alignment();
    auto conversion = As<IQXWS_ValueConversion>(type.Get(), IID_IQXWS_ValueConversion);
    IQXVM_String* text = nullptr;
    EXPECT_EQ(type->GetName(&text), S_OK);
    EXPECT_EQ(TextOf(text), "alignment");
    text->Release();

    EXPECT_EQ(conversion->IntToText(2, &text), S_OK);
    EXPECT_EQ(TextOf(text), "right!");
    text->Release();
    // 7 is no value of this type, whose entries run from 0 to 3, so there is no text and the
    // output is cleared.
    EXPECT_EQ(conversion->IntToText(7, &text), E_FAIL);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(conversion->LongToText(1, &text), S_OK);  // not an enumerated conversion
    EXPECT_EQ(TextOf(text), "1");
    text->Release();

    // Reading needs the exact name in its own case with the closing mark. "left" and "Left!" both
    // fail and leave the 99, so there is no partial match with S_FALSE as with numbers.
    const struct {
        const char* text;
        HRESULT result;
        LONG value;
    } cases[] = {{"left!", S_OK, 0}, {"justify!", S_OK, 3}, {"left", E_FAIL, 99},
                 {"Left!", E_FAIL, 99}, {"up!", E_FAIL, 99}, {"", E_FAIL, 99}};
    for (const auto& c : cases) {
        LONG value = 99;
        EXPECT_EQ(conversion->TextToInt(Str(c.text).Get(), &value), c.result) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST_F(TypeObjects, EnumeratedValuesAreCopiedUpToTheMaximum) {
    CollectionPtr type = Alignment();
    ULONG count = 0;
    EXPECT_EQ(type->GetEnumCount(&count), S_OK);
    EXPECT_EQ(count, 4u);
    QXWS_EnumEntry storage[2] = {};
    // GetEnumValues takes the address of a pointer, so the array needs a pointer variable of its
    // own.
    QXWS_EnumEntry* entries = storage;
    EXPECT_EQ(type->GetEnumValues(2, &entries), S_OK);
    EXPECT_EQ(TextOf(storage[0].name), "left!");
    EXPECT_EQ(storage[1].value, 1);
    // Each copied entry carries its own reference to its name. Two of the four were asked for, so
    // two are released.
    for (QXWS_EnumEntry& entry : storage) entry.name->Release();
    EXPECT_EQ(type->GetEnumValues(0, &entries), S_OK);
}

TEST_F(TypeObjects, AnArrayHasNoNameAndHandsOutItsElementType) {
    CollectionPtr element = Basic(1);
    const QXWS_ArrayBound bounds[] = {{1, 10}, {0, 4}};
    IQXWS_PropertyCollection* made = nullptr;
    ASSERT_EQ(CQXWS_ArrayTypeObject::Create(&container_, element.Get(), 2, bounds, &made), S_OK);
    CollectionPtr array;
    array.Attach(made);

    IQXVM_String* name = reinterpret_cast<IQXVM_String*>(1);
    EXPECT_EQ(array->GetName(&name), E_FAIL);
    EXPECT_EQ(name, nullptr);
    ULONG count = 0;
    EXPECT_EQ(array->GetArrayDimensionCount(&count), S_OK);
    EXPECT_EQ(count, 2u);

    // The -1 marks show which bounds a call writes and which it leaves alone.
    QXWS_ArrayBound copied[3] = {{-1, -1}, {-1, -1}, {-1, -1}};
    void* out = nullptr;
    EXPECT_EQ(array->GetArrayInfo(0, copied, IID_IQXWS_PropertyCollection, &out), S_OK);
    EXPECT_EQ(out, element.Get());
    EXPECT_EQ(copied[0].lower, -1);
    // Gives back the reference that GetArrayInfo added; out and element are the same object, and
    // the holder keeps its own reference.
    element->Release();
    // Asking for three bounds of a two-dimensional array fills two and leaves the third untouched.
    // The element type comes back through whichever interface was asked for.
    EXPECT_EQ(array->GetArrayInfo(3, copied, IID_IQXWS_ValueConversion, &out), S_OK);
    EXPECT_EQ(copied[1].upper, 4);
    EXPECT_EQ(copied[2].lower, -1);
    static_cast<IQXWS_ValueConversion*>(out)->Release();

    // An array needs an element type, and, as the next call shows, a bounds table once it has a
    // dimension.
    EXPECT_EQ(CQXWS_ArrayTypeObject::Create(&container_, nullptr, 0, nullptr, &made), E_INVALIDARG);
    EXPECT_EQ(CQXWS_ArrayTypeObject::Create(&container_, element.Get(), 1, nullptr, &made), E_INVALIDARG);
}

TEST_F(TypeObjects, ATypeObjectHoldsTheContainerAndOutlivesTheAtoms) {
    CollectionPtr boolean = Basic(7);
    // One reference is the container's own and the other is held by the type object.
    EXPECT_EQ(container_.references, 2u);
    QXWS_ReleaseNameAtoms();  // the last service goes while the object is still held
    auto conversion = As<IQXWS_ValueConversion>(boolean.Get(), IID_IQXWS_ValueConversion);
    IQXVM_String* text = nullptr;
    EXPECT_EQ(conversion->IntToText(1, &text), S_OK);
    EXPECT_EQ(TextOf(text), "true");
    text->Release();
    // Both holders refer to the same object, so both must be emptied before it goes and gives up
    // its reference to the container.
    conversion = {};
    boolean = {};
    EXPECT_EQ(container_.references, 1u);
    // Makes up for the early release above, so that the one in TearDown still has a hold to match.
    QXWS_HoldNameAtoms();
}

}  // namespace
