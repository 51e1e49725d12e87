/*
 * Escapes text with tildes and compares the routines that do so. One case runs through the
 * counter, the heap routine, the string object and the appender. The first two handle tildes,
 * double quotes and line ends; the other two also escape tabs, form feeds, single quotes and
 * further control characters. The code page has to be set before a table runs, because it decides
 * which bytes belong together.
 */
#include "framework/language/string_literals.h"

#include "framework/module/qx_string.h"
#include "tests/support/code_page_scope.h"
#include "tests/support/heap_fixture.h"

#include <string>

namespace {

struct EscapeCase {
    const char* text;
    const char* sourceEscaped;   // QXWS_UtilEscapeString
    const char* literalEscaped;  // QXWS_UtilEscapeStringObject
};

// On the single-byte code page.
constexpr EscapeCase kEscapes[] = {
    {"plain", "plain", "plain"},
    {"", "", ""},
    {"a\tb", "a\tb", "a~tb"},
    {"page\fbreak", "page\fbreak", "page~fbreak"},
    {"~", "~~", "~~"},
    {"say \"hi\"", "say ~\"hi~\"", "say ~\"hi~\""},
    {"it's", "it's", "it~'s"},
    {"one\r\ntwo", "one~r~ntwo", "one~r~ntwo"},
    {"\a\b\v", "\a\b\v", "~a~b~v"},
    {"\x81~", "\x81~~", "\x81~~"},  // no double-byte characters on this page
};

// On code page 932, where 0x81 0x7E is one character whose trail byte is a tilde. A lead byte
// before a byte that is no trail byte stands alone and is written after a tilde.
constexpr EscapeCase kDoubleByteEscapes[] = {
    {"\x81\x7E", "\x81\x7E", "\x81\x7E"},
    {"\x81\x7E~\"", "\x81\x7E~~~\"", "\x81\x7E~~~\""},
    {"\x88\x9F\n\t", "\x88\x9F~n\t", "\x88\x9F~n~t"},
    {"\x81\nX", "~\x81~nX", "~\x81~nX"},
    {"\xF7", "~\xF7", "~\xF7"},
    {"\x81\"", "~\x81~\"", "~\x81~\""},
    {"a\x81\x81\x40", "a\x81\x81\x40", "a\x81\x81\x40"},  // a lead byte is a trail byte too
};

class StringLiteralsTest : public qxtest::HeapTest {
protected:
    void ExpectEscapes(const EscapeCase& c) {
        SCOPED_TRACE(c.text);
        int count = QXWS_UtilCountEscapes(c.text);
        // An escape adds one byte, so the count equals the growth: "one\r\ntwo" has 8 bytes, its
        // escaped form 10, and the count is 2.
        EXPECT_EQ(size_t(count), std::string(c.sourceEscaped).size() - std::string(c.text).size());
        char* escaped = QXWS_UtilEscapeString(heap, c.text, count);
        ASSERT_NE(escaped, nullptr);
        EXPECT_STREQ(escaped, c.sourceEscaped);
        // The caller owns the returned text and frees it on the same heap.
        QXVM_HeapFree(heap, escaped);
        EXPECT_EQ(LiteralEscaped(c.text), c.literalEscaped);
        // The prefix shows that the routine adds to what the string already holds.
        std::string appended = "x = ";
        QXWS_AppendEscapedLiteral(appended, c.text);
        EXPECT_EQ(appended, std::string("x = ") + c.literalEscaped);
    }

    static std::string LiteralEscaped(const char* text) {
        IQXVM_String* string = nullptr;
        EXPECT_EQ(QXVM_NewString(text, &string), S_OK);
        // Takes the address of the pointer because the object may be replaced by another one.
        QXWS_UtilEscapeStringObject(&string);
        const char* result = nullptr;
        string->GetText(&result);
        // Copied before Release, since the text belongs to the object.
        std::string copy = result;
        string->Release();
        return copy;
    }
};

}  // namespace

TEST_F(StringLiteralsTest, EscapesOfEachRoutineOnSingleByteCodePage) {
    qxtest::CodePageScope scope(1252);
    for (const EscapeCase& c : kEscapes) ExpectEscapes(c);
    EXPECT_EQ(BlocksLeft(), 0u);
}

TEST_F(StringLiteralsTest, DoubleByteCharactersAreNeverEscapedAndLoneLeadBytesAlways) {
    qxtest::CodePageScope scope(932);
    for (const EscapeCase& c : kDoubleByteEscapes) ExpectEscapes(c);
}

TEST_F(StringLiteralsTest, EscapeStringMakesTheRoomItNeedsWhateverTheCallerAsks) {
    std::string text(4000, '~');
    // The count of 0 is far too small, as 4000 tildes need 4000 more bytes. The size must
    // therefore come from the text and not from the argument.
    char* escaped = QXWS_UtilEscapeString(heap, text.c_str(), 0);
    ASSERT_NE(escaped, nullptr);
    EXPECT_EQ(std::string(escaped), std::string(8000, '~'));
    QXVM_HeapFree(heap, escaped);
    EXPECT_EQ(QXWS_UtilEscapeString(heap, nullptr, 0), nullptr);
    EXPECT_EQ(QXWS_UtilCountEscapes(nullptr), 0);
}

TEST_F(StringLiteralsTest, StringObjectWithoutEscapesIsKeptAndANullOneIgnored) {
    // Taken before the first object is made, so the comparison at the end covers the kept object
    // as well as the replaced one.
    size_t before = qxvm::LiveBlockCount();
    IQXVM_String* string = nullptr;
    ASSERT_EQ(QXVM_NewString("nothing to do", &string), S_OK);
    IQXVM_String* original = string;
    QXWS_UtilEscapeStringObject(&string);
    // With nothing to escape the same object comes back, and the caller still holds its one
    // reference.
    EXPECT_EQ(string, original);
    string->Release();

    IQXVM_String* none = nullptr;
    QXWS_UtilEscapeStringObject(&none);
    EXPECT_EQ(none, nullptr);
    QXWS_UtilEscapeStringObject(nullptr);

    ASSERT_EQ(QXVM_NewString("a~b", &string), S_OK);
    QXWS_UtilEscapeStringObject(&string);  // the old object is released, the new one is ours
    string->Release();
    EXPECT_EQ(qxvm::LiveBlockCount(), before);
}
