#include "platform/qxvm/collection.h"

#include "platform/qxvm/folded_name.h"
#include "platform/qxvm/snapshot_enumerator.h"
#include "platform/win32/windows.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// The enumerator of the collection and the name index; a clone goes on from the same place.
class ItemEnumerator final : public CQXVM_SnapshotEnumerator<IEnumUnknown, IUnknown> {
public:
    using CQXVM_SnapshotEnumerator::CQXVM_SnapshotEnumerator;

    HRESULT Clone(IEnumUnknown** copy) override {
        if (copy == nullptr) return E_POINTER;
        *copy = new ItemEnumerator(items_, next_);
        return *copy == nullptr ? E_OUTOFMEMORY : S_OK;
    }

    static HRESULT Deliver(Items items, IEnumUnknown** out) {
        if (out == nullptr) return E_POINTER;
        *out = new ItemEnumerator(std::move(items));
        return *out == nullptr ? E_OUTOFMEMORY : S_OK;
    }
};

using Items = ItemEnumerator::Items;

// Takes the item out of the list before its reference goes, so that a release that comes back
// to the list finds it whole.
template <typename List, typename Match>
bool RemoveFirst(List& list, Match match) {
    auto found = std::find_if(list.begin(), list.end(), match);
    if (found == list.end()) return false;
    auto gone = std::move(*found);
    list.erase(found);
    return true;
}

class Collection final : public CQX_ComObject<IQXVM_Collection> {
public:
    ~Collection() override { RemoveAll(); }

    HRESULT Append(IUnknown* item) override {
        if (item == nullptr) return E_INVALIDARG;
        items_.emplace_back(item);
        return S_OK;
    }
    HRESULT Remove(IUnknown* item) override {
        return RemoveFirst(items_, [item](const CQX_IfacePtr<IUnknown>& held) { return held.Get() == item; })
                   ? S_OK
                   : S_FALSE;
    }
    HRESULT NewEnum(IEnumUnknown** enumerator) override { return ItemEnumerator::Deliver(items_, enumerator); }
    HRESULT IsEmpty(BOOL* empty) override {
        if (empty == nullptr) return E_POINTER;
        *empty = items_.empty();
        return S_OK;
    }
    HRESULT RemoveAll() override {
        Items gone;
        gone.swap(items_);
        return S_OK;
    }
    HRESULT GetCount(ULONG* count) override {
        if (count == nullptr) return E_POINTER;
        *count = static_cast<ULONG>(items_.size());
        return S_OK;
    }
    HRESULT InsertBefore(IUnknown* item, IUnknown* before) override {
        if (item == nullptr) return E_INVALIDARG;
        auto place = std::find_if(items_.begin(), items_.end(),
                                  [before](const CQX_IfacePtr<IUnknown>& held) { return held.Get() == before; });
        items_.emplace(before == nullptr ? items_.end() : place, item);
        return S_OK;
    }

private:
    Items items_;
};

class ItemArray final : public CQX_ComObject<IQXVM_ItemArray> {
public:
    explicit ItemArray(ULONG count) : items_(count) {}

    HRESULT GetCount(ULONG* count) override {
        if (count == nullptr) return E_POINTER;
        *count = static_cast<ULONG>(items_.size());
        return S_OK;
    }
    HRESULT SetAt(ULONG index, IUnknown* item) override {
        if (index >= items_.size()) return E_INVALIDARG;
        items_[index].Attach(item);
        return S_OK;
    }
    HRESULT GetAt(ULONG index, IUnknown** item) override {
        if (item == nullptr) return E_POINTER;
        *item = nullptr;
        if (index >= items_.size()) return E_INVALIDARG;
        return items_[index].CopyTo(item);
    }

private:
    Items items_;
};

std::string TextOf(IQXVM_String* name) {
    const char* text = nullptr;
    return name != nullptr && SUCCEEDED(name->GetText(&text)) && text != nullptr ? text : "";
}

// Items by name, ignoring ASCII case unless made exact. Every question is about one name, so
// the items are kept per name (in the order they were added) under the name's folded key; the
// first item of a name is kept in its entry, as names seldom come twice.
class NameIndex final : public CQX_ComObject<IQXVM_NameIndex> {
public:
    explicit NameIndex(UINT flags) : exact_((flags & QXVM_NAME_INDEX_EXACT) != 0) {}
    ~NameIndex() override { RemoveAll(); }

    HRESULT Add(IQXVM_String* name, IUnknown* item) override {
        if (name == nullptr || item == nullptr) return E_INVALIDARG;
        if (!byName_) byName_ = std::make_unique<NamedItems>();
        Named& named = (*byName_)[Key(TextOf(name))];
        if (!named.first) {
            named.first = CQX_IfacePtr<IUnknown>(item);
            return S_OK;
        }
        if (!named.more) named.more = std::make_unique<Items>();
        named.more->push_back(CQX_IfacePtr<IUnknown>(item));
        return S_OK;
    }
    HRESULT Remove(IQXVM_String* name, IUnknown* item) override {
        if (!byName_) return S_FALSE;
        auto found = byName_->find(Key(TextOf(name)));
        if (found == byName_->end()) return S_FALSE;
        Named& named = found->second;
        CQX_IfacePtr<IUnknown> gone;  // released once the index is whole again
        Items none;
        Items& more = named.more ? *named.more : none;
        if (named.first.Get() == item) {
            gone = std::move(named.first);
            if (more.empty()) {
                byName_->erase(found);
                return S_OK;
            }
            named.first = std::move(more.front());
            more.erase(more.begin());
            return S_OK;
        }
        auto entry = std::find_if(more.begin(), more.end(),
                                  [item](const CQX_IfacePtr<IUnknown>& held) { return held.Get() == item; });
        if (entry == more.end()) return S_FALSE;
        gone = std::move(*entry);
        more.erase(entry);
        return S_OK;
    }
    HRESULT FindByText(const char* name, IUnknown** item) override {
        if (item == nullptr) return E_POINTER;
        *item = nullptr;
        const Named* found = ItemsNamed(name != nullptr ? name : "");
        if (found == nullptr) return TYPE_E_ELEMENTNOTFOUND;
        return found->first.CopyTo(item);
    }
    HRESULT Find(IQXVM_String* name, IUnknown** item) override { return FindByText(TextOf(name).c_str(), item); }
    HRESULT EnumByName(IQXVM_String* name, IEnumUnknown** enumerator) override {
        if (enumerator == nullptr) return E_POINTER;
        *enumerator = nullptr;
        const Named* found = ItemsNamed(TextOf(name));
        if (found == nullptr) return TYPE_E_ELEMENTNOTFOUND;
        Items items{found->first};
        if (found->more) items.insert(items.end(), found->more->begin(), found->more->end());
        return ItemEnumerator::Deliver(std::move(items), enumerator);
    }
    HRESULT RemoveAll() override {
        std::unique_ptr<NamedItems> gone = std::move(byName_);
        return S_OK;
    }

private:
    // The items of one name: never none.
    struct Named {
        CQX_IfacePtr<IUnknown> first;
        std::unique_ptr<Items> more;  // those added after the first, in order; made for a second
    };
    // The keys' hash, not kept in the entries (the keys are short names).
    struct KeyHash {
        size_t operator()(const std::string& key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    using NamedItems = std::unordered_map<std::string, Named, KeyHash>;

    std::string Key(const std::string& name) const { return exact_ ? name : qxvm::FoldedName(name); }
    const Named* ItemsNamed(const std::string& name) const {
        if (!byName_) return nullptr;
        auto found = byName_->find(Key(name));
        return found == byName_->end() ? nullptr : &found->second;
    }

    bool exact_;
    std::unique_ptr<NamedItems> byName_;  // made with the first item: many indexes stay empty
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
