// CQX_IfacePtr: holds one interface pointer (or null). Copying AddRefs the pointer; the
// holder Releases it when destroyed.
#pragma once

#include "platform/ole/ole.h"

template <typename Interface = IUnknown>
class CQX_IfacePtr {
public:
    CQX_IfacePtr() = default;
    explicit CQX_IfacePtr(Interface* raw) { ConstructFromRaw(raw); }
    CQX_IfacePtr(const CQX_IfacePtr& other) { CopyConstruct(other); }
    CQX_IfacePtr& operator=(const CQX_IfacePtr& other) {
        if (this != &other) {
            Interface* old = pointer_;
            CopyConstruct(other);
            if (old != nullptr) old->Release();
        }
        return *this;
    }
    ~CQX_IfacePtr() { Destruct(); }

    CQX_IfacePtr& CopyConstruct(const CQX_IfacePtr& other) {
        pointer_ = other.pointer_;
        if (pointer_ != nullptr) pointer_->AddRef();
        return *this;
    }
    void ConstructFromRaw(Interface* raw) {
        pointer_ = raw;
        if (pointer_ != nullptr) pointer_->AddRef();
    }
    void Destruct() {
        if (pointer_ != nullptr) pointer_->Release();
    }

    // Takes over a reference the caller already owns (an out parameter's result).
    void Attach(Interface* owned) {
        Interface* old = pointer_;
        pointer_ = owned;
        if (old != nullptr) old->Release();
    }

    Interface* Get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

private:
    Interface* pointer_ = nullptr;
};
