#include "platform/qxvm/attribute_set.h"

#include "platform/qxvm/snapshot_enumerator.h"

#include <utility>
#include <vector>

namespace {

using StringEnumerator = CQXVM_SnapshotEnumerator<IQXVM_EnumString, IQXVM_String>;

class AttributeSet final : public CQX_ComObject<IQXWS_AttributeSet> {
public:
    HRESULT GetAttribute(IQXVM_String* name, IQXVM_String** value) override {
        if (value == nullptr) return E_POINTER;
        *value = nullptr;
        auto* entry = Find(name);
        if (entry == nullptr) return E_FAIL;
        return entry->second.CopyTo(value);
    }
    HRESULT SetAttribute(IQXVM_String* name, IQXVM_String* value) override {
        if (name == nullptr || value == nullptr) return E_INVALIDARG;
        if (auto* entry = Find(name)) {
            entry->second = CQX_IfacePtr<IQXVM_String>(value);
            return S_OK;
        }
        entries_.emplace_back(CQX_IfacePtr<IQXVM_String>(name), CQX_IfacePtr<IQXVM_String>(value));
        return S_OK;
    }
    HRESULT RemoveAttribute(IQXVM_String* name) override {
        auto* entry = Find(name);
        if (entry == nullptr) return S_FALSE;
        Entry gone = std::move(*entry);
        entries_.erase(entries_.begin() + (entry - entries_.data()));
        return S_OK;
    }
    HRESULT EnumNames(IQXVM_EnumString** names) override {
        if (names == nullptr) return E_POINTER;
        StringEnumerator::Items snapshot;
        for (auto& entry : entries_) snapshot.push_back(entry.first);
        *names = new StringEnumerator(std::move(snapshot));
        return *names == nullptr ? E_OUTOFMEMORY : S_OK;
    }
    HRESULT AttributeSlot07(void*, void*) override { return E_NOTIMPL; }
    HRESULT AttributeSlot08(void*, void*) override { return E_NOTIMPL; }
    HRESULT AttributeSlot09(void*, void*) override { return E_NOTIMPL; }
    HRESULT AttributeSlot10(void*, void*) override { return E_NOTIMPL; }

private:
    using Entry = std::pair<CQX_IfacePtr<IQXVM_String>, CQX_IfacePtr<IQXVM_String>>;

    // Names are unique in the set, so the entry holding the very string object asked with (the
    // usual case: names are shared atoms) is the one a comparison of texts would find.
    Entry* Find(IQXVM_String* name) {
        if (name == nullptr) return nullptr;
        for (Entry& entry : entries_)
            if (entry.first.Get() == name) return &entry;
        for (Entry& entry : entries_) {
            int order = 1;
            if (SUCCEEDED(entry.first->CompareExact(name, &order)) && order == 0) return &entry;
        }
        return nullptr;
    }

    std::vector<Entry> entries_;
};

}  // namespace

HRESULT QXVM_NewAttributeSet(IQXWS_AttributeSet** set) {
    if (set == nullptr) return E_POINTER;
    *set = new AttributeSet();
    return *set == nullptr ? E_OUTOFMEMORY : S_OK;
}
