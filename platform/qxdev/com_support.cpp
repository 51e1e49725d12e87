/*
 * Interface lookup and string conversion helpers that report failures through HRESULTs, null or
 * empty text.
 */
#include "platform/qxdev/com_support.h"

namespace qxdev {

HRESULT AnswerQuery(REFIID iid, void** object, std::initializer_list<QueryEntry> table) {
    if (object == nullptr) return E_POINTER;
    // The first match wins, so the order of the table decides when an IID appears twice.
    for (const QueryEntry& entry : table) {
        if (!IsEqualGUID(iid, *entry.iid)) continue;
        entry.object->AddRef();
        *object = entry.object;
        return S_OK;
    }
    return E_NOINTERFACE;
}

std::string TextOf(IQXVM_String* string) {
    const char* text = nullptr;
    if (string == nullptr || FAILED(string->GetText(&text)) || text == nullptr) return std::string();
    return text;
}

IQXVM_String* NewString(const std::string& text) {
    IQXVM_String* string = nullptr;
    // The result is not checked because the null set above already signals failure; text after an
    // embedded NUL is dropped.
    QXVM_NewString(text.c_str(), &string);
    return string;
}

HRESULT AnswerString(const std::string& text, IQXVM_String** out) {
    if (out == nullptr) return E_POINTER;
    *out = NewString(text);
    return *out == nullptr ? E_OUTOFMEMORY : S_OK;
}

}  // namespace qxdev
