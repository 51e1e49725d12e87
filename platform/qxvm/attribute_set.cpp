#include "platform/qxvm/attribute_set.h"

#include <utility>
#include <vector>


namespace {

// A snapshot of string objects, each with one reference held.
class StringEnumerator final : public CQX_ComObject<IQXVM_EnumString> {
public:
    explicit StringEnumerator(std::vector<IQXVM_String*> items) : items_(std::move(items)) {
        for (IQXVM_String* item : items_) item->AddRef();
    }
    ~StringEnumerator() {
        for (IQXVM_String* item : items_) item->Release();
    }

    HRESULT Next(ULONG count, IQXVM_String** items, ULONG* fetched) override {
        if (items == nullptr && count > 0) return E_POINTER;
        ULONG given = 0;
        for (; given < count && next_ < items_.size(); ++given, ++next_) {
            items[given] = items_[next_];
            items[given]->AddRef();
        }
        if (fetched != nullptr) *fetched = given;
        return given == count ? S_OK : S_FALSE;
    }
    HRESULT Skip(ULONG count) override {
        size_t left = items_.size() - next_;
        next_ += count < left ? count : left;
        return count <= left ? S_OK : S_FALSE;
    }
    HRESULT Reset() override {
        next_ = 0;
        return S_OK;
    }

private:
    std::vector<IQXVM_String*> items_;
    size_t next_ = 0;
};

class AttributeSet final : public CQX_ComObject<IQXWS_AttributeSet> {
public:
    ~AttributeSet() {
        for (auto& [name, value] : entries_) {
            name->Release();
            value->Release();
        }
    }

    HRESULT GetAttribute(IQXVM_String* name, IQXVM_String** value) override {
        if (value == nullptr) return E_POINTER;
        *value = nullptr;
        auto* entry = Find(name);
        if (entry == nullptr) return E_FAIL;
        *value = entry->second;
        (*value)->AddRef();
        return S_OK;
    }
    HRESULT SetAttribute(IQXVM_String* name, IQXVM_String* value) override {
        if (name == nullptr || value == nullptr) return E_INVALIDARG;
        value->AddRef();
        if (auto* entry = Find(name)) {
            entry->second->Release();
            entry->second = value;
            return S_OK;
        }
        name->AddRef();
        entries_.emplace_back(name, value);
        return S_OK;
    }
    HRESULT RemoveAttribute(IQXVM_String* name) override {
        auto* entry = Find(name);
        if (entry == nullptr) return S_FALSE;
        entry->first->Release();
        entry->second->Release();
        entries_.erase(entries_.begin() + (entry - entries_.data()));
        return S_OK;
    }
    HRESULT EnumNames(IQXVM_EnumString** names) override {
        if (names == nullptr) return E_POINTER;
        std::vector<IQXVM_String*> snapshot;
        for (auto& entry : entries_) snapshot.push_back(entry.first);
        *names = new StringEnumerator(std::move(snapshot));
        return *names == nullptr ? E_OUTOFMEMORY : S_OK;
    }
    HRESULT AttributeSlot07(void*, void*) override { return E_NOTIMPL; }
    HRESULT AttributeSlot08(void*, void*) override { return E_NOTIMPL; }
    HRESULT AttributeSlot09(void*, void*) override { return E_NOTIMPL; }
    HRESULT AttributeSlot10(void*, void*) override { return E_NOTIMPL; }

private:
    using Entry = std::pair<IQXVM_String*, IQXVM_String*>;

    Entry* Find(IQXVM_String* name) {
        if (name == nullptr) return nullptr;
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
