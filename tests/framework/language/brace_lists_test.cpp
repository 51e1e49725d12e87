/*
 * Checks the parsers for brace lists of numbers and of quoted strings, and the escaping that lets
 * any of the tested texts pass through a string list. Broken text is not reported as an error: the
 * list holds the items read before the break. Results come back through a pointer that is also
 * read, because a block from an earlier call is freed, so it must start as null.
 */
#include "framework/language/brace_lists.h"

#include "framework/language/string_literals.h"
#include "tests/support/code_page_scope.h"
#include "tests/support/heap_fixture.h"
#include "tests/support/list_blocks.h"

#include <string>
#include <vector>

using qxtest::CountedNumbers;
using qxtest::Indexes;
using qxtest::Texts;
using Strings = std::vector<std::string>;
using Numbers = std::vector<LONG>;

namespace {

struct NumberCase {
    const char* text;
    Numbers numbers;
};

// Reading stops at the first thing that does not fit and keeps what came before. A minus sign does
// not fit, so "{-1}" is empty; 4294967297 is 2^32 + 1 and wraps to 1.
const NumberCase kNumberCases[] = {
    {"{1, 2, 30}", {1, 2, 30}},
    {"{}", {}},
    {"{  }", {}},
    {"{ 7 ,8 }", {7, 8}},
    {"{1, 2,}", {1, 2}},      // a comma before the brace stops there
    {"{1, 2", {1, 2}},        // no closing brace
    {"{12", {12}},
    {"{1 2}", {1}},           // two numbers without a comma
    {"{1,x,3}", {1}},
    {"{-1}", {}},
    {"1, 2", {}},              // no opening brace
    {"", {}},
    {nullptr, {}},
    {"{4294967297}", {1}},    // wraps as a 32-bit number
};

struct StringCase {
    const char* text;
    Strings items;
};

// A tilde before a character without a special meaning is dropped, so "~~~x" gives "~x". Unlike
// the number in "{12", a string that is not closed is lost. An empty pair of quotes still counts
// as an item.
const StringCase kStringCases[] = {
    {"{\"a\", \"b\"}", {"a", "b"}},
    {"{}", {}},
    {"{ }", {}},
    {"{\"a,b\", \"c~td\"}", {"a,b", "c\td"}},  // a comma inside quotes is kept
    {"{\"~a~b~f~n~r~t~v~\"~'~~~x\"}", {"\a\b\f\n\r\t\v\"'~x"}},
    {"{\"\"}", {""}},
    {"{\"a\",}", {"a"}},
    {"{\"a\" \"b\"}", {"a"}},  // two strings without a comma
    {"{\"a\", \"open", {"a"}},  // an item left open is dropped
    {"{\"a~", {}},               // so is one ending in a tilde
    {"{\"a\"", {"a"}},
    {"{a}", {}},
    {"\"a\"", {}},
    {"", {}},
    {nullptr, {}},
};

}  // namespace

class BraceListsTest : public qxtest::HeapTest {};

TEST_F(BraceListsTest, NumberListsWithAndWithoutCount) {
    for (const NumberCase& c : kNumberCases) {
        SCOPED_TRACE(c.text == nullptr ? "(null)" : c.text);
        LONG* plain = nullptr;
        QXWS_UtilParseNumberList(heap, c.text, &plain, FALSE);
        // Null or empty text also gives a block, holding just the end mark.
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(Indexes(plain), c.numbers);
        EXPECT_EQ(plain[c.numbers.size()], QXVM_INDEX_LIST_END);

        LONG* counted = nullptr;
        QXWS_UtilParseNumberList(heap, c.text, &counted, TRUE);
        ASSERT_NE(counted, nullptr);
        EXPECT_EQ(CountedNumbers(counted), c.numbers);

        QXVM_HeapFree(heap, plain);
        QXVM_HeapFree(heap, counted);
    }
    EXPECT_EQ(BlocksLeft(), 0u);
}

TEST_F(BraceListsTest, StringLists) {
    for (const StringCase& c : kStringCases) {
        SCOPED_TRACE(c.text == nullptr ? "(null)" : c.text);
        char** block = nullptr;
        QXWS_UtilParseStringList(heap, c.text, &block);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(Texts(block), c.items);
        // A null pointer ends the list, which keeps it distinct from an empty item: for {""} entry
        // 0 is an empty text and entry 1 is null.
        EXPECT_EQ(block[c.items.size()], nullptr);
        // One call frees the pointers and the texts together, as the count of zero below confirms.
        QXVM_HeapFree(heap, block);
    }
    EXPECT_EQ(BlocksLeft(), 0u);
}

TEST_F(BraceListsTest, ParsingAgainReplacesAndFreesTheOldBlock) {
    char** block = nullptr;
    LONG* numbers = nullptr;
    QXWS_UtilParseStringList(heap, "{\"a\"}", &block);
    QXWS_UtilParseStringList(heap, "{\"b\", \"c\"}", &block);
    QXWS_UtilParseNumberList(heap, "{1}", &numbers, FALSE);
    QXWS_UtilParseNumberList(heap, "{2, 3}", &numbers, FALSE);
    EXPECT_EQ(Texts(block), (Strings{"b", "c"}));
    EXPECT_EQ(Indexes(numbers), (Numbers{2, 3}));
    // Four parses leave two blocks, one for each variable.
    EXPECT_EQ(BlocksLeft(), 2u);
    EXPECT_EQ(BadFrees(), 0u);
}

TEST_F(BraceListsTest, DoubleByteCharactersAreCopiedWhole) {
    const char* text = "{\"\x81\x7E\", \"x\"}";  // the first item's trail byte is a tilde
    char** block = nullptr;
    {
        qxtest::CodePageScope scope(932);
        QXWS_UtilParseStringList(heap, text, &block);
        EXPECT_EQ(Texts(block), (Strings{"\x81\x7E", "x"}));
        LONG* numbers = nullptr;
        QXWS_UtilParseNumberList(heap, "{1,\x81\x40" "2}", &numbers, FALSE);  // a double-byte blank
        EXPECT_EQ(Indexes(numbers), (Numbers{1, 2}));
    }
    qxtest::CodePageScope scope(1252);  // here the tilde escapes the quote that follows it
    QXWS_UtilParseStringList(heap, text, &block);
    // The escaped quote, the comma and the blank all join the first item, which the quote before x
    // then closes. The x follows without a comma, so the list ends there.
    EXPECT_EQ(Texts(block), (Strings{"\x81\", "}));
}

TEST_F(BraceListsTest, EscapeThenParseGivesTheItemsBack) {
    Strings items = {"plain", "tab\there", "page\fbreak", "~tilde~", "say \"hi\"", "it's", "two\r\nlines", ""};
    items.push_back(std::string(3000, 'k') + "~\"");
    for (int i = 0; i < 200; ++i) items.push_back("item " + std::to_string(i) + ", with a comma");
    qxtest::CodePageScope scope(932);
    // In code page 932 a tilde can be a trail byte. Escaping the quote after a lone 0x81 as a
    // plain ~" would form the character 81 7E and leave the quote bare. In the last item 81 pairs
    // with 81, not with 40.
    for (const char* item : {"\x81\x7E\x88\x9F~", "\x81\nX", "\xF7", "\x81\"", "\x81~", "a\x81\x81\x40~"}) items.push_back(item);

    std::string text = "{";
    for (const std::string& item : items) {
        IQXVM_String* string = nullptr;
        ASSERT_EQ(QXVM_NewString(item.c_str(), &string), S_OK);
        // The call may put another object in string, so the text is read and released through the
        // pointer as it stands afterwards.
        QXWS_UtilEscapeStringObject(&string);
        const char* escaped = nullptr;
        string->GetText(&escaped);
        // The text starts as "{" with size 1, so the first item gets no comma.
        text += std::string(text.size() > 1 ? ", " : "") + "\"" + escaped + "\"";
        string->Release();
    }
    text += "}";

    char** block = nullptr;
    QXWS_UtilParseStringList(heap, text.c_str(), &block);
    EXPECT_EQ(Texts(block), items);
}
