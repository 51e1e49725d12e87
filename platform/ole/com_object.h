// CQX_ComObject: the one base of every counted object, the module's and the stand-ins' alike.
// It derives from the listed interfaces and answers QueryInterface from them: IUnknown (as the
// first listed interface) and the identifier of each listed interface, else E_NOINTERFACE with
// the out pointer nulled. A listed interface that names a BaseInterface (a derived interface,
// or an implementation class of one) answers that interface's identifier too. The count is
// atomic and starts at 1, the creator's reference; the last Release destroys the object.
// Objects are allocated through the run-time library's allocator, so that its leak and
// failure checks see them.
//
// CQX_ComExtension: a class derived from a counted object that answers more interfaces; it
// lists them, and its table is the added ones before the base's.
#pragma once

#include <atomic>

#include "platform/ole/guid.h"
#include "platform/qxvm/vm_allocated.h"

namespace qxole {

// The interface of a listed type answered for iid (no reference added), or null.
template <typename Listed>
void* AnswerFor(Listed* listed, REFIID iid) {
    if constexpr (kQX_IsInterface<Listed>) {
        if (IsEqualGUID(iid, *kQX_InterfaceId<Listed>)) return listed;
    }
    if constexpr (requires { typename Listed::BaseInterface; }) {
        return AnswerFor(static_cast<typename Listed::BaseInterface*>(listed), iid);
    }
    return nullptr;
}

// The first listed type of self that answers iid, or null.
template <typename... Listed, typename Self>
void* FirstAnswer(Self* self, REFIID iid) {
    void* found = nullptr;
    (void)(((found = AnswerFor(static_cast<Listed*>(self), iid)) != nullptr) || ...);
    return found;
}

template <typename First, typename... Rest>
struct FirstOfList {
    using type = First;
};
template <typename... Listed>
using FirstOf = typename FirstOfList<Listed...>::type;

// The interface self answers for iid: IUnknown as the first listed type, else the first listed
// type that answers it; null when none does.
template <typename... Listed, typename Self>
void* FindListed(Self* self, REFIID iid) {
    if (IsEqualGUID(iid, IID_IUnknown)) return static_cast<IUnknown*>(static_cast<FirstOf<Listed...>*>(self));
    return FirstAnswer<Listed...>(self, iid);
}

}  // namespace qxole

template <typename... Interfaces>
class CQX_ComObject : public CQX_VmAllocated, public Interfaces... {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        *object = FindInterface(iid);
        if (*object == nullptr) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override {
        ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    CQX_ComObject(const CQX_ComObject&) = delete;
    CQX_ComObject& operator=(const CQX_ComObject&) = delete;

protected:
    CQX_ComObject() = default;
    virtual ~CQX_ComObject() = default;

    // The interface answered for iid, without a reference; null when none is.
    virtual void* FindInterface(REFIID iid) { return qxole::FindListed<Interfaces...>(this, iid); }

private:
    std::atomic<ULONG> references_{1};
};

template <typename Base, typename... Added>
class CQX_ComExtension : public Base, public Added... {
public:
    using Base::Base;

    HRESULT QueryInterface(REFIID iid, void** object) override { return Base::QueryInterface(iid, object); }
    ULONG AddRef() override { return Base::AddRef(); }
    ULONG Release() override { return Base::Release(); }

protected:
    void* FindInterface(REFIID iid) override {
        void* found = qxole::FirstAnswer<Added...>(this, iid);
        return found != nullptr ? found : Base::FindInterface(iid);
    }
};
