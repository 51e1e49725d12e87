#include "platform/qxvm/collection.h"

#include "platform/qxvm/folded_name.h"
#include "platform/qxvm/snapshot_enumerator.h"
#include "platform/win32/windows.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The enumerator of the collection and the name index; a clone goes on from the same place of
// the same snapshot.
class ItemEnumerator final : public CQXVM_SnapshotEnumerator<IEnumUnknown, IUnknown> {
public:
    using CQXVM_SnapshotEnumerator::CQXVM_SnapshotEnumerator;

    HRESULT Clone(IEnumUnknown** copy) override {
        if (copy == nullptr) return E_POINTER;
        *copy = new ItemEnumerator(items_, next_);
        return *copy == nullptr ? E_OUTOFMEMORY : S_OK;
    }

    template <typename Snapshot>
    static HRESULT Deliver(Snapshot items, IEnumUnknown** out) {
        if (out == nullptr) return E_POINTER;
        *out = new ItemEnumerator(std::move(items));
        return *out == nullptr ? E_OUTOFMEMORY : S_OK;
    }
};

using Items = ItemEnumerator::Items;
using SharedItems = ItemEnumerator::SharedItems;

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

// Items by name, ignoring ASCII case unless made exact. Every question is about one name, so
// the items are kept per name (in the order they were added) in an open-addressed table of
// entries (linear probing, at most three quarters full), each holding the name's string object
// as first added, whose text is the key, its hash (so that a probe reads the text only of a
// likely match), and the name's first item in place, as names seldom come twice. A list of
// every item in add order serves the whole enumeration, which so copies it in one pass; its
// snapshot is kept until the index changes, so that enumerating an unchanged index again takes
// no new references.
class NameIndex final : public CQX_ComObject<IQXVM_NameIndex> {
public:
    explicit NameIndex(UINT flags) : exact_((flags & QXVM_NAME_INDEX_EXACT) != 0) {}
    ~NameIndex() override { RemoveAll(); }

    HRESULT Add(IQXVM_String* name, IUnknown* item) override {
        if (name == nullptr || item == nullptr) return E_INVALIDARG;
        const SharedItems stale = std::move(snapshot_);
        const std::string_view key = TextOf(name);
        const size_t hash = Hash(key);
        const Entry added{CQX_IfacePtr<IUnknown>(item), nextOrder_++};
        inOrder_.push_back({added.order, item});
        if (Named* named = Slot(key, hash)) {
            if (!named->more) named->more = std::make_unique<std::vector<Entry>>();
            named->more->push_back(added);
            return S_OK;
        }
        if ((used_ + 1) * 4 > capacity_ * 3) Grow();
        Named& free = slots_[FreeSlot(hash)];
        free.name = CQX_IfacePtr<IQXVM_String>(name);
        free.hash = hash;
        free.first = added;
        ++used_;
        return S_OK;
    }
    HRESULT Remove(IQXVM_String* name, IUnknown* item) override {
        Named* named = Slot(TextOf(name));
        if (named == nullptr) return S_FALSE;
        const SharedItems stale = std::move(snapshot_);
        CQX_IfacePtr<IUnknown> gone;  // released, as is the stale snapshot, once the index is whole again
        std::vector<Entry> none;
        std::vector<Entry>& more = named->more ? *named->more : none;
        if (named->first.item.Get() == item) {
            gone = std::move(named->first.item);
            Unlist(named->first.order);
            if (more.empty()) {
                CQX_IfacePtr<IQXVM_String> goneName = std::move(named->name);
                Erase(size_t(named - slots_.get()));
                return S_OK;
            }
            named->first = std::move(more.front());
            more.erase(more.begin());
            return S_OK;
        }
        auto entry = std::find_if(more.begin(), more.end(), [item](const Entry& held) { return held.item.Get() == item; });
        if (entry == more.end()) return S_FALSE;
        gone = std::move(entry->item);
        Unlist(entry->order);
        more.erase(entry);
        return S_OK;
    }
    HRESULT FindByText(const char* name, IUnknown** item) override {
        return First(name != nullptr ? std::string_view(name) : std::string_view(), item);
    }
    HRESULT Find(IQXVM_String* name, IUnknown** item) override { return First(TextOf(name), item); }
    HRESULT EnumByName(IQXVM_String* name, IEnumUnknown** enumerator) override {
        if (enumerator == nullptr) return E_POINTER;
        *enumerator = nullptr;
        const Named* found = Slot(TextOf(name));
        if (found == nullptr) return TYPE_E_ELEMENTNOTFOUND;
        Items items{found->first.item};
        if (found->more)
            for (const Entry& entry : *found->more) items.push_back(entry.item);
        return ItemEnumerator::Deliver(std::move(items), enumerator);
    }
    HRESULT NewEnum(IEnumUnknown** enumerator) override {
        if (enumerator == nullptr) return E_POINTER;
        *enumerator = nullptr;
        if (!snapshot_) {
            Items items;
            items.reserve(inOrder_.size() - unlisted_);
            for (const Listed& listed : inOrder_)
                if (listed.item != nullptr) items.emplace_back(listed.item);
            snapshot_ = std::make_shared<const Items>(std::move(items));
        }
        return ItemEnumerator::Deliver(snapshot_, enumerator);
    }
    HRESULT RemoveAll() override {
        std::unique_ptr<Named[]> gone = std::move(slots_);
        const SharedItems stale = std::move(snapshot_);
        inOrder_.clear();
        capacity_ = used_ = 0;
        unlisted_ = 0;
        return S_OK;
    }

private:
    // The items of one name: never none. A slot without a name is free.
    // An item with the place it took among every item added (for enumerating in add order).
    struct Entry {
        CQX_IfacePtr<IUnknown> item;
        uint64_t order = 0;
    };
    struct Named {
        CQX_IfacePtr<IQXVM_String> name;
        size_t hash = 0;
        Entry first;
        std::unique_ptr<std::vector<Entry>> more;  // those added after the first, in order; made for a second
    };

    static std::string_view TextOf(IQXVM_String* name) {
        const char* text = nullptr;
        return name != nullptr && SUCCEEDED(name->GetText(&text)) && text != nullptr ? std::string_view(text)
                                                                                     : std::string_view();
    }
    size_t Hash(std::string_view key) const {
        return exact_ ? std::hash<std::string_view>{}(key) : qxvm::FoldedNameHash(key);
    }
    bool Same(std::string_view a, std::string_view b) const { return exact_ ? a == b : qxvm::SameFoldedName(a, b); }
    size_t Mask() const { return capacity_ - 1; }

    HRESULT First(std::string_view key, IUnknown** item) const {
        if (item == nullptr) return E_POINTER;
        *item = nullptr;
        const Named* found = Slot(key);
        if (found == nullptr) return TYPE_E_ELEMENTNOTFOUND;
        return found->first.item.CopyTo(item);
    }
    // The entry of the name, or null.
    Named* Slot(std::string_view key) const { return Slot(key, Hash(key)); }
    Named* Slot(std::string_view key, size_t hash) const {
        if (capacity_ == 0) return nullptr;
        for (size_t at = hash & Mask();; at = (at + 1) & Mask()) {
            Named& slot = slots_[at];
            if (!slot.name) return nullptr;
            if (slot.hash == hash && Same(TextOf(slot.name.Get()), key)) return &slot;
        }
    }
    size_t FreeSlot(size_t hash) const {
        size_t at = hash & Mask();
        while (slots_[at].name) at = (at + 1) & Mask();
        return at;
    }
    void Grow() {
        std::unique_ptr<Named[]> old = std::move(slots_);
        const size_t oldCapacity = capacity_;
        capacity_ = capacity_ == 0 ? kFirstCapacity : capacity_ * 2;
        slots_ = std::make_unique<Named[]>(capacity_);
        for (size_t i = 0; i < oldCapacity; ++i)
            if (old[i].name) slots_[FreeSlot(old[i].hash)] = std::move(old[i]);
    }
    // Frees the slot (its contents already moved out) and moves back the entries after it that
    // could sit nearer their home slots, so that every look-up still finds its entry.
    void Erase(size_t hole) {
        --used_;
        slots_[hole] = Named{};
        for (size_t at = (hole + 1) & Mask(); slots_[at].name; at = (at + 1) & Mask()) {
            const size_t home = slots_[at].hash & Mask();
            // The entry may fill the hole when its home is not in the run (hole, at].
            const bool homeAfterHole = hole <= at ? (hole < home && home <= at) : (hole < home || home <= at);
            if (homeAfterHole) continue;
            slots_[hole] = std::move(slots_[at]);
            slots_[at] = Named{};
            hole = at;
        }
    }

    // Takes the item of that place number out of the add-order list; the list is compacted
    // once most of it is gaps, so that removing many items costs each a search.
    void Unlist(uint64_t order) {
        auto listed = std::lower_bound(inOrder_.begin(), inOrder_.end(), order,
                                       [](const Listed& entry, uint64_t wanted) { return entry.order < wanted; });
        listed->item = nullptr;
        if (++unlisted_ * 2 <= inOrder_.size()) return;
        std::erase_if(inOrder_, [](const Listed& entry) { return entry.item == nullptr; });
        unlisted_ = 0;
    }

    static constexpr size_t kFirstCapacity = 4;  // most indexes (a control's own members) hold a few names
    bool exact_;
    uint32_t capacity_ = 0;  // slots, a power of two; none until the first item
    uint32_t used_ = 0;      // slots with a name
    uint64_t nextOrder_ = 0;
    std::unique_ptr<Named[]> slots_;
    // Every item held, by place number (ascending); the entries hold the references. A removed
    // item's place stays, without its item, until the list is compacted.
    struct Listed {
        uint64_t order;
        IUnknown* item;
    };
    std::vector<Listed> inOrder_;
    size_t unlisted_ = 0;  // places of removed items in inOrder_
    SharedItems snapshot_;  // of inOrder_'s items, made by the first enumeration since a change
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
