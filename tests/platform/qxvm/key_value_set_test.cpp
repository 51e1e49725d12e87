/*
 * Checks how a text of name=value pairs becomes a set that can be looked up, changed and written
 * back as text. Parse, Lookup and Written wrap the reference-counted string calls, so the tests
 * compare plain C++ strings. A set from Parse belongs to the test, which must release it; two
 * tests end by checking that Live() is zero, where a reference kept by a helper would show.
 */
#include "platform/qxvm/qxvm.h"

#include "tests/platform/qxvm/allocation_counts.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using KeyValueSets = qxtest::AllocationCounts;

IQXVM_KeyValueSet* Parse(const char* text) {
    IQXVM_String* string = nullptr;
    if (FAILED(QXVM_NewString(text, &string))) return nullptr;
    IQXVM_KeyValueSet* set = nullptr;
    // The result is not looked at: a refused text is seen by set still being null, which the
    // malformed cases rely on.
    QXVM_SvcOp9125(string, &set);
    string->Release();
    return set;
}

std::string Lookup(IQXVM_KeyValueSet* set, const char* name) {
    IQXVM_String* key = nullptr;
    QXVM_NewString(name, &key);
    IQXVM_String* value = nullptr;
    HRESULT result = set->Lookup(key, &value);
    key->Release();
    // The marker keeps a missing name apart from one stored with an empty value, as empty= in the
    // table below.
    if (FAILED(result)) return "<absent>";
    const char* text = "";
    value->GetText(&text);
    // The characters are copied before the release, since the pointer belongs to the string
    // object.
    std::string answer = text;
    value->Release();
    return answer;
}

std::string Written(IQXVM_KeyValueSet* set) {
    IQXVM_String* text = nullptr;
    if (FAILED(QXVM_SvcOp9126(set, &text))) return "<failed>";
    const char* chars = "";
    text->GetText(&chars);
    std::string answer = chars;
    text->Release();
    return answer;
}

TEST_F(KeyValueSets, TextsParseIntoNamedValues) {
    struct Case {
        const char* text;
        std::vector<std::pair<const char*, const char*>> values;  // looked up by these names
        const char* written;
    };
    const Case cases[] = {
        {"service=qxl;type=window;object=w_main", {{"SERVICE", "qxl"}, {"Type", "window"}, {"object", "w_main"}},
         "service=qxl;type=window;object=w_main"},
        {"udotype=cnv;", {{"udotype", "cnv"}, {"other", "<absent>"}}, "udotype=cnv"},
        {"line=12;line=14", {{"line", "14"}}, "line=14"},  // a later pair replaces the earlier
        {"function=\"f(a;b) returns \"\"x\"\"\";event=clicked",
         {{"function", "f(a;b) returns \"x\""}, {"event", "clicked"}},
         "function=\"f(a;b) returns \"\"x\"\"\";event=clicked"},
        {"empty=;a=b=c", {{"empty", ""}, {"a", "b=c"}}, "empty=;a=b=c"},
        {"", {{"x", "<absent>"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        IQXVM_KeyValueSet* set = Parse(c.text);
        ASSERT_NE(set, nullptr);
        for (const auto& [name, value] : c.values) EXPECT_EQ(Lookup(set, name), value) << name;
        EXPECT_EQ(Written(set), c.written);
        set->Release();
    }
    EXPECT_EQ(Live(), 0u);
}

TEST_F(KeyValueSets, MalformedTextsGiveNoSet) {
    // One good pair does not save a text: a=1;b gives no set at all, not a set holding a. A single
    // semicolon at the end is no fault, as udotype=cnv; above shows.
    for (const char* text : {"novalue", "=value", "a=\"open", "a=\"x\"y;b=c", "a=b;;c", "a=1;b"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Parse(text), nullptr);
    }
    IQXVM_KeyValueSet* set = nullptr;
    EXPECT_EQ(QXVM_SvcOp9125(nullptr, &set), E_INVALIDARG);
    EXPECT_EQ(set, nullptr);
    EXPECT_EQ(QXVM_SvcOp9125(nullptr, nullptr), E_POINTER);
}

TEST_F(KeyValueSets, SetReplacesByNameIgnoringCaseAndRefusesBadNames) {
    IQXVM_KeyValueSet* set = nullptr;
    ASSERT_EQ(QXVM_NewEnumHelper(&set), S_OK);
    EXPECT_EQ(Written(set), "");
    EXPECT_EQ(set->Set("LiveEdit", "TRUE"), S_OK);
    EXPECT_EQ(set->Set("line", "3"), S_OK);
    EXPECT_EQ(set->Set("LINE", "4;5"), S_OK);
    for (const char* bad : {"", "a=b", "a;b", "a\"b"}) EXPECT_EQ(set->Set(bad, "x"), E_INVALIDARG) << bad;
    // Setting LINE changed the value of line but kept its first spelling and its place. The value
    // 4;5 is written in quotes because its semicolon would otherwise end the pair.
    EXPECT_EQ(Written(set), "LiveEdit=TRUE;line=\"4;5\"");
    EXPECT_EQ(set->Remove("liveedit"), S_OK);
    EXPECT_EQ(set->Remove("liveedit"), S_FALSE);
    ULONG count = 0;
    set->GetCount(&count);
    EXPECT_EQ(count, 1u);
    IQXVM_String* name = nullptr;
    IQXVM_String* value = nullptr;
    // Pairs are numbered from zero, so with one left, index 1 is the first past the end.
    EXPECT_EQ(set->GetPair(1, &name, &value), E_INVALIDARG);
    EXPECT_EQ(name, nullptr);
    // What is written parses back to the same pairs.
    std::string text = Written(set);
    set->Release();
    IQXVM_KeyValueSet* again = Parse(text.c_str());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Lookup(again, "line"), "4;5");
    again->Release();
    EXPECT_EQ(Live(), 0u);
}

}  // namespace
