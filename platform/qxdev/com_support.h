// What every object of the development-environment services shares: allocation through the
// run-time library, an interlocked reference count, the interface query over a table, a
// counted interface holder and the string-object conversions.
#pragma once

#include <atomic>
#include <initializer_list>
#include <string>

#include "platform/ole/ole.h"
#include "platform/qxvm/qxvm.h"

// Base of the services' reference-counted objects. The count starts at 1 (the creator's
// reference); the last ReleaseObject destroys the object.
class CQXDEV_Object {
public:
    static void* operator new(size_t bytes) noexcept { return QXVM_New(bytes); }
    static void operator delete(void* block) { QXVM_Delete(block); }

protected:
    CQXDEV_Object() = default;
    virtual ~CQXDEV_Object() = default;
    CQXDEV_Object(const CQXDEV_Object&) = delete;
    CQXDEV_Object& operator=(const CQXDEV_Object&) = delete;

    ULONG AddRefObject() { return ++references_; }
    ULONG ReleaseObject() {
        ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

private:
    std::atomic<ULONG> references_{1};
};

namespace qxdev {

struct QueryEntry {
    const IID* iid;
    IUnknown* object;  // the interface answered for iid
};

// QueryInterface over a table: AddRefs and answers the entry of iid, else E_NOINTERFACE with
// the out pointer untouched.
HRESULT AnswerQuery(REFIID iid, void** object, std::initializer_list<QueryEntry> table);

// The text of a string object; a null object reads as the empty text.
std::string TextOf(IQXVM_String* string);
// A new string object for the caller (null when it cannot be made).
IQXVM_String* NewString(const std::string& text);
// Fills an out parameter with a new string object: S_OK, E_POINTER or E_OUTOFMEMORY.
HRESULT AnswerString(const std::string& text, IQXVM_String** out);

}  // namespace qxdev

// Holds one counted reference to an interface (or null).
template <typename Interface>
class CQXDEV_Ref {
public:
    CQXDEV_Ref() = default;
    explicit CQXDEV_Ref(Interface* raw) : pointer_(raw) {
        if (pointer_ != nullptr) pointer_->AddRef();
    }
    CQXDEV_Ref(const CQXDEV_Ref& other) : CQXDEV_Ref(other.pointer_) {}
    CQXDEV_Ref(CQXDEV_Ref&& other) noexcept : pointer_(other.Detach()) {}
    CQXDEV_Ref& operator=(CQXDEV_Ref other) noexcept {
        Interface* old = pointer_;
        pointer_ = other.pointer_;
        other.pointer_ = old;
        return *this;
    }
    ~CQXDEV_Ref() {
        if (pointer_ != nullptr) pointer_->Release();
    }

    // Takes over a reference the caller owns (an out parameter's result).
    static CQXDEV_Ref Adopt(Interface* owned) {
        CQXDEV_Ref ref;
        ref.pointer_ = owned;
        return ref;
    }
    Interface* Detach() {
        Interface* raw = pointer_;
        pointer_ = nullptr;
        return raw;
    }
    // Hands a new reference to an out parameter.
    HRESULT CopyTo(Interface** out) const {
        if (out == nullptr) return E_POINTER;
        *out = pointer_;
        if (pointer_ != nullptr) pointer_->AddRef();
        return S_OK;
    }

    Interface* Get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

private:
    Interface* pointer_ = nullptr;
};
