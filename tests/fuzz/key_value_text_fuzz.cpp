// Key-value texts: a text either parses into a set whose written form parses again into the
// same pairs (and is written the same), or is refused with no set.
#include <cstdint>
#include <string>

#include "platform/qxvm/qxvm.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

IQXVM_KeyValueSet* Parse(const std::string& text) {
    IQXVM_String* string = nullptr;
    QX_FUZZ_CHECK(SUCCEEDED(QXVM_NewString(text.c_str(), &string)));
    IQXVM_KeyValueSet* set = nullptr;
    HRESULT result = QXVM_SvcOp9125(string, &set);
    string->Release();
    QX_FUZZ_CHECK(SUCCEEDED(result) == (set != nullptr));
    return set;
}

std::string Written(IQXVM_KeyValueSet* set) {
    IQXVM_String* text = nullptr;
    QX_FUZZ_CHECK(SUCCEEDED(QXVM_SvcOp9126(set, &text)));
    const char* chars = "";
    text->GetText(&chars);
    std::string written = chars;
    text->Release();
    return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));  // a zero byte ends the text as it would in memory
    IQXVM_KeyValueSet* set = Parse(text);
    if (set == nullptr) return 0;
    std::string written = Written(set);
    IQXVM_KeyValueSet* again = Parse(written);
    QX_FUZZ_CHECK(again != nullptr);
    QX_FUZZ_CHECK(Written(again) == written);
    ULONG first = 0, second = 0;
    set->GetCount(&first);
    again->GetCount(&second);
    QX_FUZZ_CHECK(first == second);
    again->Release();
    set->Release();
    return 0;
}
