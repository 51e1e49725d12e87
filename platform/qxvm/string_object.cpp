#include "platform/qxvm/string_object.h"

#include "platform/qxvm/memory.h"

#include <atomic>
#include <new>
#include <string>

namespace {

class StringObject final : public IQXVM_String {
public:
    explicit StringObject(std::string text) : text_(std::move(text)) {}

    static HRESULT Make(std::string text, IQXVM_String** out) {
        if (out == nullptr) return E_POINTER;
        void* block = QXVM_New(sizeof(StringObject));
        *out = block == nullptr ? nullptr : new (block) StringObject(std::move(text));
        return *out == nullptr ? E_OUTOFMEMORY : S_OK;
    }

    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (!IsEqualGUID(iid, IID_IUnknown) && !IsEqualGUID(iid, IID_IQXVM_String)) return E_NOINTERFACE;
        *object = static_cast<IQXVM_String*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override {
        ULONG left = --references_;
        if (left == 0) {
            this->~StringObject();
            QXVM_Delete(this);
        }
        return left;
    }

    HRESULT CompareExact(IQXVM_String* other, int* result) override { return CompareWith(other, result, false); }
    HRESULT Compare(IQXVM_String* other, int* result) override { return CompareWith(other, result, true); }
    HRESULT GetText(const char** text) override {
        if (text == nullptr) return E_POINTER;
        *text = text_.c_str();
        return S_OK;
    }
    HRESULT GetLength(ULONG* length) override {
        if (length == nullptr) return E_POINTER;
        *length = static_cast<ULONG>(text_.size());
        return S_OK;
    }
    HRESULT GetCharAt(ULONG index, UINT* character) override {
        if (character == nullptr) return E_POINTER;
        if (index >= text_.size()) return E_INVALIDARG;
        *character = static_cast<unsigned char>(text_[index]);
        return S_OK;
    }
    HRESULT Mid(ULONG start, ULONG count, IQXVM_String** part) override {
        return Make(start >= text_.size() ? std::string() : text_.substr(start, count), part);
    }
    HRESULT Concat(IQXVM_String* other, IQXVM_String** joined) override {
        const char* otherText = nullptr;
        if (other == nullptr || FAILED(other->GetText(&otherText))) return E_INVALIDARG;
        return Make(text_ + otherText, joined);
    }
    HRESULT Reserved10() override { return E_NOTIMPL; }
    HRESULT Reserved11() override { return E_NOTIMPL; }
    HRESULT Trim(UINT character, UINT, IQXVM_String** trimmed) override {
        char c = static_cast<char>(character);
        size_t first = text_.find_first_not_of(c);
        if (first == std::string::npos) return Make(std::string(), trimmed);
        return Make(text_.substr(first, text_.find_last_not_of(c) - first + 1), trimmed);
    }
    HRESULT Find(ULONG start, IQXVM_String* what, LONG* position) override {
        const char* wanted = nullptr;
        if (position == nullptr) return E_POINTER;
        if (what == nullptr || FAILED(what->GetText(&wanted))) return E_INVALIDARG;
        size_t found = start > text_.size() ? std::string::npos : text_.find(wanted, start);
        *position = found == std::string::npos ? -1 : static_cast<LONG>(found);
        return S_OK;
    }

private:
    HRESULT CompareWith(IQXVM_String* other, int* result, bool ignoreCase) {
        const char* otherText = nullptr;
        if (result == nullptr) return E_POINTER;
        if (other == nullptr || FAILED(other->GetText(&otherText))) return E_INVALIDARG;
        const auto* a = reinterpret_cast<const unsigned char*>(text_.c_str());
        const auto* b = reinterpret_cast<const unsigned char*>(otherText);
        *result = ignoreCase ? _mbsicmp(a, b) : _mbscmp(a, b);
        return S_OK;
    }

    std::string text_;
    std::atomic<ULONG> references_{1};
};

}  // namespace

HRESULT QXVM_NewString(const char* text, IQXVM_String** string) {
    if (string == nullptr) return E_POINTER;
    *string = nullptr;
    return StringObject::Make(text == nullptr ? std::string() : std::string(text), string);
}
