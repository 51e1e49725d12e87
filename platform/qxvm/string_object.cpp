#include "platform/qxvm/string_object.h"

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

// A string object: its own copy of the text, never changed, in the object's block right after
// it (one allocation whatever the length); every operation that makes a text answers a new
// object. A shared one is listed by its text while it lives.
class StringObject final : public CQX_ComObject<IQXVM_String> {
public:
    ~StringObject() override {
        if (shared_) SharedStrings().erase(View());
    }

    static HRESULT MakeShared(std::string_view text, IQXVM_String** out) {
        if (out == nullptr) return E_POINTER;
        auto found = SharedStrings().find(text);
        if (found != SharedStrings().end()) {
            found->second->AddRef();
            *out = found->second;
            return S_OK;
        }
        StringObject* made = New(text);
        *out = made;
        if (made == nullptr) return E_OUTOFMEMORY;
        made->shared_ = true;
        SharedStrings().emplace(made->View(), made);
        return S_OK;
    }

    static HRESULT Make(std::string_view text, IQXVM_String** out) {
        if (out == nullptr) return E_POINTER;
        *out = New(text);
        return *out == nullptr ? E_OUTOFMEMORY : S_OK;
    }

    HRESULT CompareExact(IQXVM_String* other, int* result) override { return CompareWith(other, result, false); }
    HRESULT Compare(IQXVM_String* other, int* result) override { return CompareWith(other, result, true); }
    HRESULT GetText(const char** text) override {
        if (text == nullptr) return E_POINTER;
        *text = Text();
        return S_OK;
    }
    HRESULT GetLength(ULONG* length) override {
        if (length == nullptr) return E_POINTER;
        *length = length_;
        return S_OK;
    }
    HRESULT GetCharAt(ULONG index, UINT* character) override {
        if (character == nullptr) return E_POINTER;
        if (index >= length_) return E_INVALIDARG;
        *character = static_cast<unsigned char>(Text()[index]);
        return S_OK;
    }
    HRESULT Mid(ULONG start, ULONG count, IQXVM_String** part) override {
        return Make(start >= length_ ? std::string_view() : View().substr(start, count), part);
    }
    HRESULT Concat(IQXVM_String* other, IQXVM_String** joined) override {
        const char* otherText = nullptr;
        if (other == nullptr || FAILED(other->GetText(&otherText))) return E_INVALIDARG;
        return Make(std::string(View()).append(otherText), joined);
    }
    HRESULT Reserved10() override { return E_NOTIMPL; }
    HRESULT Reserved11() override { return E_NOTIMPL; }
    HRESULT Trim(UINT character, UINT, IQXVM_String** trimmed) override {
        char c = static_cast<char>(character);
        const std::string_view text = View();
        size_t first = text.find_first_not_of(c);
        if (first == std::string_view::npos) return Make(std::string_view(), trimmed);
        return Make(text.substr(first, text.find_last_not_of(c) - first + 1), trimmed);
    }
    HRESULT Find(ULONG start, IQXVM_String* what, LONG* position) override {
        const char* wanted = nullptr;
        if (position == nullptr) return E_POINTER;
        if (what == nullptr || FAILED(what->GetText(&wanted))) return E_INVALIDARG;
        *position = -1;
        if (start > length_) return S_OK;
        // Character by character, so that a match never starts on the trail byte of a
        // double-byte character.
        const auto* text = reinterpret_cast<const unsigned char*>(Text());
        const unsigned char* found = _mbsstr(text + start, reinterpret_cast<const unsigned char*>(wanted));
        if (found != nullptr) *position = static_cast<LONG>(found - text);
        return S_OK;
    }

private:
    explicit StringObject(std::string_view text) : length_(static_cast<ULONG>(text.size())) {
        char* copy = reinterpret_cast<char*>(this + 1);
        if (!text.empty()) std::memcpy(copy, text.data(), text.size());
        copy[text.size()] = '\0';
    }

    // An object and its text in one block; null when the block cannot be had or the text is
    // longer than a length can say.
    static StringObject* New(std::string_view text) {
        if (text.size() > kLongestText) return nullptr;
        void* block = operator new(sizeof(StringObject) + text.size() + 1);
        return block == nullptr ? nullptr : ::new (block) StringObject(text);
    }

    const char* Text() const { return reinterpret_cast<const char*>(this + 1); }
    std::string_view View() const { return std::string_view(Text(), length_); }

    HRESULT CompareWith(IQXVM_String* other, int* result, bool ignoreCase) {
        const char* otherText = nullptr;
        if (result == nullptr) return E_POINTER;
        if (other == nullptr || FAILED(other->GetText(&otherText))) return E_INVALIDARG;
        const auto* a = reinterpret_cast<const unsigned char*>(Text());
        const auto* b = reinterpret_cast<const unsigned char*>(otherText);
        *result = ignoreCase ? _mbsicmp(a, b) : _mbscmp(a, b);
        return S_OK;
    }

    // The length and the shared mark in one word: with the object's reference count they fill
    // the 16 bytes after which the text starts.
    static constexpr size_t kLongestText = 0x7FFFFFFF;
    ULONG length_ : 31;
    ULONG shared_ : 1 = false;
};
static_assert(sizeof(StringObject) == 16);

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
