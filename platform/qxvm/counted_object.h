// The common base of the run-time library's COM-style objects: made with QXVM_New through
// Make, counted atomically, ended by the last Release (destructor, then QXVM_Delete).
// QueryInterface answers the identifiers the class lists in `kInterfaces` with its main
// interface, and leaves the out pointer untouched for any other.
#pragma once

#include <atomic>
#include <new>
#include <utility>

#include "platform/ole/ole.h"
#include "platform/qxvm/memory.h"

namespace qxvm {

template <class Derived, class Interface>
class CountedObject : public Interface {
public:
    // One reference for the caller, or null when memory is out.
    template <class... Arguments>
    static Derived* Make(Arguments&&... arguments) {
        void* block = QXVM_New(sizeof(Derived));
        return block == nullptr ? nullptr : new (block) Derived(std::forward<Arguments>(arguments)...);
    }

    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        for (const GUID& answered : Derived::kInterfaces) {
            if (!IsEqualGUID(iid, answered)) continue;
            *object = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override {
        ULONG left = --references_;
        if (left == 0) {
            auto* self = static_cast<Derived*>(this);
            self->~Derived();
            QXVM_Delete(self);
        }
        return left;
    }

protected:
    CountedObject() = default;
    ~CountedObject() = default;

private:
    std::atomic<ULONG> references_{1};
};

}  // namespace qxvm
