/*
 * Answers service requests from a list of registered entries first and from a parent provider
 * second. Registration, revocation and closing all change that one list, and each leaves it
 * consistent before a service is released, because a release can run code that calls back in.
 * Closing is final: with the list empty and the parent gone, every later query ends in
 * E_NOINTERFACE.
 */
#include "platform/qxvm/service_container.h"

#include <vector>

namespace {

// The container: registered services in registration order, and the parent provider. Made
// with QXVM_New; its last Release closes it when its owner did not.
class ServiceContainer final : public CQX_ComObject<IQXWS_ServiceContainer> {
public:
    explicit ServiceContainer(IQXWS_ServiceProvider* parent) : parent_(parent) {}
    ~ServiceContainer() { Close(); }

    HRESULT QueryService(REFGUID id, void** service) override {
        if (service == nullptr) return E_POINTER;
        *service = nullptr;
        if (const Entry* entry = Find(id)) return entry->service.CopyTo(reinterpret_cast<IUnknown**>(service));
        return parent_ == nullptr ? E_NOINTERFACE : parent_->QueryService(id, service);
    }

    HRESULT RegisterService(REFGUID id, IUnknown* service) override {
        if (service == nullptr) return E_POINTER;
        // Only this container's own entries are checked, so a service may be registered under an
        // id the parent also answers and then hides the parent's.
        if (closed_ || Find(id) != nullptr) return E_FAIL;
        entries_.push_back({id, CQX_IfacePtr<IUnknown>(service)});
        return S_OK;
    }

    HRESULT RevokeService(REFGUID id) override {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (!IsEqualGUID(it->id, id)) continue;
            // The reference moves to a local, so the service is released only after its entry is
            // erased; a callback during that release then sees a valid list.
            CQX_IfacePtr<IUnknown> service = std::move(it->service);
            entries_.erase(it);
            return S_OK;
        }
        return E_FAIL;
    }

    HRESULT Close() override {
        if (closed_) return S_OK;
        // Set before anything is released, so that a nested Close returns at once and a nested
        // RegisterService is refused.
        closed_ = true;
        // Taken out first: a service's release may call back into the container.
        std::vector<Entry> entries;
        entries.swap(entries_);
        while (!entries.empty()) entries.pop_back();  // the last registered goes first
        parent_.Reset();
        return S_OK;
    }

private:
    struct Entry {
        GUID id;
        CQX_IfacePtr<IUnknown> service;
    };

    // The pointer is into the vector and holds only until an entry is added or removed.
    const Entry* Find(REFGUID id) const {
        for (const Entry& entry : entries_)
            if (IsEqualGUID(entry.id, id)) return &entry;
        return nullptr;
    }

    CQX_IfacePtr<IQXWS_ServiceProvider> parent_;
    std::vector<Entry> entries_;
    bool closed_ = false;
};

}  // namespace

HRESULT QXVM_NewServiceContainer(IQXWS_ServiceProvider* parent, IQXWS_ServiceContainer** container) {
    if (container == nullptr) return E_POINTER;
    *container = new ServiceContainer(parent);
    return *container == nullptr ? E_OUTOFMEMORY : S_OK;
}
