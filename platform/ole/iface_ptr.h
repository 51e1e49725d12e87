// CQX_IfacePtr: holds one interface pointer (or null). Copying AddRefs the pointer; the holder
// Releases it when destroyed. A holder is how an object owns an interface: a plain interface
// pointer is a borrowed one.
#pragma once

#include <cstddef>
#include <utility>

#include "platform/ole/guid.h"

template <typename Interface = IUnknown>
class CQX_IfacePtr {
public:
    CQX_IfacePtr() = default;
    explicit CQX_IfacePtr(Interface* raw) { ConstructFromRaw(raw); }
    CQX_IfacePtr(const CQX_IfacePtr& other) { CopyConstruct(other); }
    CQX_IfacePtr(CQX_IfacePtr&& other) noexcept : pointer_(other.Detach()) {}
    CQX_IfacePtr& operator=(CQX_IfacePtr other) noexcept {
        std::swap(pointer_, other.pointer_);
        return *this;
    }
    ~CQX_IfacePtr() { Destruct(); }

    // Takes over a reference the caller already owns (an out parameter's result).
    static CQX_IfacePtr Adopt(Interface* owned) {
        CQX_IfacePtr held;
        held.pointer_ = owned;
        return held;
    }
    void Attach(Interface* owned) { *this = Adopt(owned); }
    // Releases what it holds and lends its slot to an out parameter: the reference the callee
    // answers there is then the holder's.
    Interface** Receive() {
        Reset();
        return &pointer_;
    }
    // Gives the held reference to the caller and leaves the holder empty.
    Interface* Detach() { return std::exchange(pointer_, nullptr); }
    // Hands a new reference (or null) to an out parameter; E_POINTER without one.
    HRESULT CopyTo(Interface** out) const {
        if (out == nullptr) return E_POINTER;
        *out = pointer_;
        if (pointer_ != nullptr) pointer_->AddRef();
        return S_OK;
    }
    // Releases the held reference now and leaves the holder empty.
    void Reset() { CQX_IfacePtr().swap(*this); }
    void swap(CQX_IfacePtr& other) noexcept { std::swap(pointer_, other.pointer_); }

    Interface* Get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }
    bool operator==(std::nullptr_t) const { return pointer_ == nullptr; }

private:
    // Only for a holder that holds nothing yet.
    void CopyConstruct(const CQX_IfacePtr& other) { ConstructFromRaw(other.pointer_); }
    void ConstructFromRaw(Interface* raw) {
        pointer_ = raw;
        if (pointer_ != nullptr) pointer_->AddRef();
    }
    void Destruct() {
        if (pointer_ != nullptr) pointer_->Release();
    }

    Interface* pointer_ = nullptr;
};
