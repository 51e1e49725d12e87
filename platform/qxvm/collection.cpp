#include "platform/qxvm/collection.h"

#include "platform/win32/windows.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A snapshot of items, each with one reference held.
class ItemEnumerator final : public CQX_ComObject<IEnumUnknown> {
public:
    explicit ItemEnumerator(std::vector<IUnknown*> items, size_t next = 0) : items_(std::move(items)), next_(next) {
        for (IUnknown* item : items_) item->AddRef();
    }
    ~ItemEnumerator() {
        for (IUnknown* item : items_) item->Release();
    }

    HRESULT Next(ULONG count, IUnknown** items, ULONG* fetched) override {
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
        next_ += std::min<size_t>(count, left);
        return count <= left ? S_OK : S_FALSE;
    }
    HRESULT Reset() override {
        next_ = 0;
        return S_OK;
    }
    HRESULT Clone(IEnumUnknown** copy) override {
        if (copy == nullptr) return E_POINTER;
        *copy = new ItemEnumerator(items_, next_);
        return *copy == nullptr ? E_OUTOFMEMORY : S_OK;
    }

    static HRESULT Deliver(std::vector<IUnknown*> items, IEnumUnknown** out) {
        if (out == nullptr) return E_POINTER;
        *out = new ItemEnumerator(std::move(items));
        return *out == nullptr ? E_OUTOFMEMORY : S_OK;
    }

private:
    std::vector<IUnknown*> items_;
    size_t next_;
};

class Collection final : public CQX_ComObject<IQXVM_Collection> {
public:
    ~Collection() { RemoveAll(); }

    HRESULT Append(IUnknown* item) override {
        if (item == nullptr) return E_INVALIDARG;
        item->AddRef();
        items_.push_back(item);
        return S_OK;
    }
    HRESULT Remove(IUnknown* item) override {
        auto found = std::find(items_.begin(), items_.end(), item);
        if (found == items_.end()) return S_FALSE;
        items_.erase(found);
        item->Release();
        return S_OK;
    }
    HRESULT NewEnum(IEnumUnknown** enumerator) override { return ItemEnumerator::Deliver(items_, enumerator); }
    HRESULT IsEmpty(BOOL* empty) override {
        if (empty == nullptr) return E_POINTER;
        *empty = items_.empty();
        return S_OK;
    }
    HRESULT RemoveAll() override {
        std::vector<IUnknown*> gone;
        gone.swap(items_);
        for (IUnknown* item : gone) item->Release();
        return S_OK;
    }
    HRESULT GetCount(ULONG* count) override {
        if (count == nullptr) return E_POINTER;
        *count = static_cast<ULONG>(items_.size());
        return S_OK;
    }

private:
    std::vector<IUnknown*> items_;
};

class ItemArray final : public CQX_ComObject<IQXVM_ItemArray> {
public:
    explicit ItemArray(ULONG count) : items_(count, nullptr) {}
    ~ItemArray() {
        for (IUnknown* item : items_)
            if (item != nullptr) item->Release();
    }

    HRESULT GetCount(ULONG* count) override {
        if (count == nullptr) return E_POINTER;
        *count = static_cast<ULONG>(items_.size());
        return S_OK;
    }
    HRESULT SetAt(ULONG index, IUnknown* item) override {
        if (index >= items_.size()) return E_INVALIDARG;
        if (items_[index] != nullptr) items_[index]->Release();
        items_[index] = item;
        return S_OK;
    }
    HRESULT GetAt(ULONG index, IUnknown** item) override {
        if (item == nullptr) return E_POINTER;
        *item = nullptr;
        if (index >= items_.size()) return E_INVALIDARG;
        *item = items_[index];
        if (*item != nullptr) (*item)->AddRef();
        return S_OK;
    }

private:
    std::vector<IUnknown*> items_;
};

std::string TextOf(IQXVM_String* name) {
    const char* text = nullptr;
    return name != nullptr && SUCCEEDED(name->GetText(&text)) && text != nullptr ? text : "";
}

class NameIndex final : public CQX_ComObject<IQXVM_NameIndex> {
public:
    explicit NameIndex(UINT flags) : exact_((flags & QXVM_NAME_INDEX_EXACT) != 0) {}
    ~NameIndex() { RemoveAll(); }

    HRESULT Add(IQXVM_String* name, IUnknown* item) override {
        if (name == nullptr || item == nullptr) return E_INVALIDARG;
        item->AddRef();
        entries_.push_back({TextOf(name), item});
        return S_OK;
    }
    HRESULT Remove(IQXVM_String* name, IUnknown* item) override {
        std::string text = TextOf(name);
        auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& entry) { return entry.item == item && Same(entry.name, text); });
        if (found == entries_.end()) return S_FALSE;
        entries_.erase(found);
        item->Release();
        return S_OK;
    }
    HRESULT FindByText(const char* name, IUnknown** item) override {
        if (item == nullptr) return E_POINTER;
        *item = nullptr;
        std::vector<IUnknown*> found = ItemsNamed(name != nullptr ? name : "");
        if (found.empty()) return TYPE_E_ELEMENTNOTFOUND;
        *item = found.front();
        (*item)->AddRef();
        return S_OK;
    }
    HRESULT Find(IQXVM_String* name, IUnknown** item) override { return FindByText(TextOf(name).c_str(), item); }
    HRESULT EnumByName(IQXVM_String* name, IEnumUnknown** enumerator) override {
        if (enumerator == nullptr) return E_POINTER;
        *enumerator = nullptr;
        std::vector<IUnknown*> found = ItemsNamed(TextOf(name));
        if (found.empty()) return TYPE_E_ELEMENTNOTFOUND;
        return ItemEnumerator::Deliver(std::move(found), enumerator);
    }
    HRESULT RemoveAll() override {
        std::vector<Entry> gone;
        gone.swap(entries_);
        for (const Entry& entry : gone) entry.item->Release();
        return S_OK;
    }

private:
    struct Entry {
        std::string name;
        IUnknown* item;
    };

    bool Same(const std::string& a, const std::string& b) const {
        return exact_ ? a == b : lstrcmpiA(a.c_str(), b.c_str()) == 0;
    }
    std::vector<IUnknown*> ItemsNamed(const std::string& name) const {
        std::vector<IUnknown*> found;
        for (const Entry& entry : entries_)
            if (Same(entry.name, name)) found.push_back(entry.item);
        return found;
    }

    bool exact_;
    std::vector<Entry> entries_;
};

}  // namespace

HRESULT QXVM_NewCollection(IQXVM_Collection** collection) {
    if (collection == nullptr) return E_POINTER;
    *collection = new Collection();
    return *collection == nullptr ? E_OUTOFMEMORY : S_OK;
}

HRESULT QXVM_NewItemArray(ULONG count, IQXVM_ItemArray** array) {
    if (array == nullptr) return E_POINTER;
    *array = new ItemArray(count);
    return *array == nullptr ? E_OUTOFMEMORY : S_OK;
}

HRESULT QXVM_NewObject(UINT kind, UINT flags, void** object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (kind != QXVM_OBJECT_NAME_INDEX) return E_INVALIDARG;
    IQXVM_NameIndex* index = new NameIndex(flags);
    *object = index;
    return index == nullptr ? E_OUTOFMEMORY : S_OK;
}
