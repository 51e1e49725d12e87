// Brace lists, string literals and the multi-byte routines, on the single-byte and the
// double-byte code page: any text parses into well-formed arrays; items escaped and listed
// parse back to the same items; the escape count is what escaping adds; the multi-byte
// routines walk a text in whole characters.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "framework/language/brace_lists.h"
#include "framework/language/string_literals.h"
#include "framework/module/heap_arrays.h"
#include "framework/module/multibyte_strings.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

QXVM_HEAP Heap() {
    static QXVM_HEAP heap = QXVM_HeapCreate();
    return heap;
}

std::string LiteralEscaped(const std::string& text) {
    IQXVM_String* string = nullptr;
    QX_FUZZ_CHECK(QXVM_NewString(text.c_str(), &string) == S_OK);
    QXWS_UtilEscapeStringObject(&string);
    QX_FUZZ_CHECK(string != nullptr);
    const char* escaped = nullptr;
    string->GetText(&escaped);
    std::string copy = escaped;
    string->Release();
    return copy;
}

void CheckSourceEscape(const std::string& text) {
    int count = QXWS_UtilCountEscapes(text.c_str());
    char* escaped = QXWS_UtilEscapeString(Heap(), text.c_str(), count);
    QX_FUZZ_CHECK(escaped != nullptr);
    QX_FUZZ_CHECK(std::strlen(escaped) == text.size() + size_t(count));
    QX_FUZZ_CHECK(std::strpbrk(escaped, "\r\n") == nullptr);  // never a trail byte, so always escaped
    QXVM_HeapFree(Heap(), escaped);
}

// The character walk covers the text exactly and agrees with the byte types.
void CheckCharacterWalk(const std::string& text) {
    size_t at = 0;
    int characters = 0;
    while (int length = QX_CharLength(text.c_str() + at)) {
        QX_FUZZ_CHECK(length == 1 || length == 2);
        at += size_t(length);
        ++characters;
    }
    QX_FUZZ_CHECK(at == text.size());
    QX_FUZZ_CHECK(QX_MbsCharCount(text.c_str()) == characters);
    std::string upper = text;
    QX_MbsUpper(upper.data());
    QX_FUZZ_CHECK(upper.size() == text.size());
    for (int i = 0; i < int(text.size()) && i < 64; ++i) {
        int type = QX_MbsByteType(text.c_str(), i);
        QX_FUZZ_CHECK(type >= -1 && type <= 2);
    }
}

void CheckParsers(const std::string& text) {
    char** strings = nullptr;
    QXWS_UtilParseStringList(Heap(), text.c_str(), &strings);
    QX_FUZZ_CHECK(strings != nullptr);
    for (const std::string& item : QXWS_StringArrayTexts(strings)) QX_FUZZ_CHECK(item.size() <= text.size());
    QXVM_HeapFree(Heap(), strings);
    LONG* numbers = nullptr;
    QXWS_UtilParseNumberList(Heap(), text.c_str(), &numbers, TRUE);
    QX_FUZZ_CHECK(numbers != nullptr && numbers[0] >= 0 && size_t(numbers[0]) <= text.size());
    QXVM_HeapFree(Heap(), numbers);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qxfuzz::FuzzInput input(data, size);
    qxfuzz::UseCodePageOf(input.Byte());
    const std::string whole = qxfuzz::UpToZero(input.Rest());
    CheckParsers(whole);
    CheckCharacterWalk(whole);

    // The items are the text's lines.
    std::vector<std::string> items;
    std::string list = "{";
    for (size_t start = 0; start <= whole.size();) {
        size_t end = whole.find('\n', start);
        items.push_back(whole.substr(start, end == std::string::npos ? std::string::npos : end - start));
        CheckSourceEscape(items.back());
        list += std::string(list.size() > 1 ? ", " : "") + "\"" + LiteralEscaped(items.back()) + "\"";
        if (end == std::string::npos) break;
        start = end + 1;
    }
    list += "}";
    char** parsed = nullptr;
    QXWS_UtilParseStringList(Heap(), list.c_str(), &parsed);
    QX_FUZZ_CHECK(QXWS_StringArrayTexts(parsed) == items);
    QXVM_HeapFree(Heap(), parsed);
    QX_FUZZ_CHECK(qxvm::HeapBlockCount(Heap()) == 0);
    return 0;
}
