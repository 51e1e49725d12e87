// GUID texts: a text either reads as a GUID, which writes back as the same text up to the case
// of its hex digits, or is refused with CO_E_CLASSSTRING and the output left untouched.
#include <cctype>
#include <cstdint>
#include <string>

#include "platform/ole/ole.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// Each input byte is one character; a zero byte ends the text as it would in memory.
std::u16string TextOf(const uint8_t* data, size_t size) {
    std::u16string text;
    for (size_t i = 0; i < size && data[i] != 0; ++i) text.push_back(data[i]);
    return text;
}

bool SameUpToCase(const std::u16string& written, const std::u16string& read) {
    if (written.size() != read.size()) return false;
    for (size_t i = 0; i < read.size(); ++i) {
        char16_t a = written[i] < 0x80 ? std::toupper(written[i]) : written[i];
        char16_t b = read[i] < 0x80 ? std::toupper(read[i]) : read[i];
        if (a != b) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::u16string text = TextOf(data, size);
    const GUID untouched = {0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}};
    GUID guid = untouched;
    HRESULT read = CLSIDFromString(text.c_str(), &guid);
    if (read != S_OK) {
        QX_FUZZ_CHECK(read == CO_E_CLASSSTRING);
        QX_FUZZ_CHECK(guid == untouched);
        return 0;
    }
    OLECHAR written[39];
    QX_FUZZ_CHECK(StringFromGUID2(guid, written, 39) == 39);
    QX_FUZZ_CHECK(SameUpToCase(written, text));
    GUID again = untouched;
    QX_FUZZ_CHECK(CLSIDFromString(written, &again) == S_OK && again == guid);
    return 0;
}
