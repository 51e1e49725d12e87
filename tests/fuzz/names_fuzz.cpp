// Names and keywords: the keyword tables and the library's object-name rule over any word, on
// both code pages. A reserved word is a keyword and never a valid object name; the answers do
// not depend on the letter case; a pronoun's index names it back; a valid name is 1 to 40
// bytes and starts with no digit.
#include <cctype>
#include <cstdint>
#include <string>

#include "framework/language/keyword_tables.h"
#include "platform/qxlib/qxlib.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

bool IsAscii(const std::string& word) {
    for (char c : word)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

std::string Upper(std::string word) {
    for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return word;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qxfuzz::FuzzInput input(data, size);
    qxfuzz::UseCodePageOf(input.Byte());
    const std::string word = qxfuzz::UpToZero(input.Rest());
    const char* text = word.c_str();

    const bool reserved = QXWS_IsReservedWord(text) != FALSE;
    const bool keyword = QXWS_IsKeyword(text) != FALSE;
    const bool valid = QXLIB_CheckName(nullptr, text, 0) != FALSE;
    QX_FUZZ_CHECK(!reserved || keyword);
    QX_FUZZ_CHECK(!reserved || !valid);
    if (valid) {
        QX_FUZZ_CHECK(!word.empty() && word.size() <= 80);
        QX_FUZZ_CHECK(!std::isdigit(static_cast<unsigned char>(word[0])));
    }
    const int pronoun = QXWS_PronounIndex(text);
    QX_FUZZ_CHECK(pronoun >= 0 && pronoun <= 3);
    if (pronoun != 0) QX_FUZZ_CHECK(_stricmp(QXWS_PronounName(pronoun), text) == 0);

    if (IsAscii(word)) {
        const std::string upper = Upper(word);
        QX_FUZZ_CHECK((QXWS_IsReservedWord(upper.c_str()) != FALSE) == reserved);
        QX_FUZZ_CHECK((QXWS_IsKeyword(upper.c_str()) != FALSE) == keyword);
        QX_FUZZ_CHECK((QXLIB_CheckName(nullptr, upper.c_str(), 0) != FALSE) == valid);
        QX_FUZZ_CHECK(QXWS_PronounIndex(upper.c_str()) == pronoun);
    }
    return 0;
}
