/*
 * Converts between string objects and std::string, with a failed or null read giving empty text.
 */
#include "platform/qxdev/string_conversions.h"

namespace qxdev {

std::string TextOf(IQXVM_String* string) {
    const char* text = nullptr;
    if (string == nullptr || FAILED(string->GetText(&text)) || text == nullptr) return std::string();
    return text;
}

IQXVM_String* NewString(const std::string& text) {
    IQXVM_String* string = nullptr;
    // Passed as a C string, so the text ends at its first NUL.
    QXVM_NewString(text.c_str(), &string);
    return string;
}

HRESULT AnswerString(const std::string& text, IQXVM_String** out) {
    if (out == nullptr) return E_POINTER;
    *out = NewString(text);
    return *out == nullptr ? E_OUTOFMEMORY : S_OK;
}

}  // namespace qxdev
