#include "platform/qxvm/string_object.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

class StringObject;

// The live shared string objects by their texts. Not held: each object leaves as it ends. Made
// once and never freed, so that an object ending late in the process still finds it.
std::unordered_map<std::string_view, StringObject*>& SharedStrings() {
    static auto* shared = new std::unordered_map<std::string_view, StringObject*>();
    return *shared;
}

// A string object: its own copy of the text, never changed; every operation that makes a text
// answers a new object. A shared one is listed by its text while it lives. The text follows the
// object in its block (with a NUL after it), so that an object is one allocation of its size.
class StringObject final : public CQX_ComObject<IQXVM_String> {
public:
    static StringObject* New(std::string_view text, bool shared) {
        if (text.size() >= kSharedBit) return nullptr;
        void* block = QXVM_New(sizeof(StringObject) + text.size() + 1);
        return block == nullptr ? nullptr : ::new (block) StringObject(text, shared);
    }
    ~StringObject() override {
        if (Shared()) SharedStrings().erase(Text());
    }

    static HRESULT MakeShared(std::string_view text, IQXVM_String** out) {
        if (out == nullptr) return E_POINTER;
        auto found = SharedStrings().find(text);
        if (found != SharedStrings().end()) {
            found->second->AddRef();
            *out = found->second;
            return S_OK;
        }
        StringObject* made = New(text, true);
        *out = made;
        if (made == nullptr) return E_OUTOFMEMORY;
        SharedStrings().emplace(made->Text(), made);
        return S_OK;
    }

    static HRESULT Make(std::string_view text, IQXVM_String** out) {
        if (out == nullptr) return E_POINTER;
        *out = New(text, false);
        return *out == nullptr ? E_OUTOFMEMORY : S_OK;
    }

    HRESULT CompareExact(IQXVM_String* other, int* result) override { return CompareWith(other, result, false); }
    HRESULT Compare(IQXVM_String* other, int* result) override { return CompareWith(other, result, true); }
    HRESULT GetText(const char** text) override {
        if (text == nullptr) return E_POINTER;
        *text = Chars();
        return S_OK;
    }
    HRESULT GetLength(ULONG* length) override {
        if (length == nullptr) return E_POINTER;
        *length = static_cast<ULONG>(Text().size());
        return S_OK;
    }
    HRESULT GetCharAt(ULONG index, UINT* character) override {
        if (character == nullptr) return E_POINTER;
        if (index >= Text().size()) return E_INVALIDARG;
        *character = static_cast<unsigned char>(Text()[index]);
        return S_OK;
    }
    HRESULT Mid(ULONG start, ULONG count, IQXVM_String** part) override {
        return Make(start >= Text().size() ? std::string_view() : Text().substr(start, count), part);
    }
    HRESULT Concat(IQXVM_String* other, IQXVM_String** joined) override {
        const char* otherText = nullptr;
        if (other == nullptr || FAILED(other->GetText(&otherText))) return E_INVALIDARG;
        return Make(std::string(Text()).append(otherText), joined);
    }
    HRESULT Reserved10() override { return E_NOTIMPL; }
    HRESULT Reserved11() override { return E_NOTIMPL; }
    HRESULT Trim(UINT character, UINT, IQXVM_String** trimmed) override {
        char c = static_cast<char>(character);
        const std::string_view text = Text();
        size_t first = text.find_first_not_of(c);
        if (first == std::string_view::npos) return Make(std::string_view(), trimmed);
        return Make(text.substr(first, text.find_last_not_of(c) - first + 1), trimmed);
    }
    HRESULT Find(ULONG start, IQXVM_String* what, LONG* position) override {
        const char* wanted = nullptr;
        if (position == nullptr) return E_POINTER;
        if (what == nullptr || FAILED(what->GetText(&wanted))) return E_INVALIDARG;
        *position = -1;
        if (start > Text().size()) return S_OK;
        // Character by character, so that a match never starts on the trail byte of a
        // double-byte character.
        const auto* text = reinterpret_cast<const unsigned char*>(Chars());
        const unsigned char* found = _mbsstr(text + start, reinterpret_cast<const unsigned char*>(wanted));
        if (found != nullptr) *position = static_cast<LONG>(found - text);
        return S_OK;
    }

private:
    HRESULT CompareWith(IQXVM_String* other, int* result, bool ignoreCase) {
        const char* otherText = nullptr;
        if (result == nullptr) return E_POINTER;
        if (other == nullptr || FAILED(other->GetText(&otherText))) return E_INVALIDARG;
        const auto* a = reinterpret_cast<const unsigned char*>(Chars());
        const auto* b = reinterpret_cast<const unsigned char*>(otherText);
        *result = ignoreCase ? _mbsicmp(a, b) : _mbscmp(a, b);
        return S_OK;
    }

    static constexpr uint32_t kSharedBit = 0x80000000u;

    StringObject(std::string_view text, bool shared) : lengthAndShared_(uint32_t(text.size()) | (shared ? kSharedBit : 0)) {
        char* chars = reinterpret_cast<char*>(this + 1);
        if (!text.empty()) std::memcpy(chars, text.data(), text.size());
        chars[text.size()] = '\0';
    }
    const char* Chars() const { return reinterpret_cast<const char*>(this + 1); }
    std::string_view Text() const { return {Chars(), lengthAndShared_ & ~kSharedBit}; }
    bool Shared() const { return (lengthAndShared_ & kSharedBit) != 0; }

    uint32_t lengthAndShared_;  // the text's length, and kSharedBit for a shared object
};

}  // namespace

HRESULT QXVM_NewString(const char* text, IQXVM_String** string) {
    if (string == nullptr) return E_POINTER;
    *string = nullptr;
    return StringObject::Make(text == nullptr ? std::string_view() : std::string_view(text), string);
}

HRESULT QXVM_NewSharedString(const char* text, IQXVM_String** string) {
    if (string == nullptr) return E_POINTER;
    *string = nullptr;
    return StringObject::MakeShared(text == nullptr ? std::string_view() : std::string_view(text), string);
}
