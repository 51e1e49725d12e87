/*
 * Stores attribute sets as counted blocks of name and value pairs, and lets sets with equal
 * contents use one block. A set fills a private block through Set and Remove; Share then files it
 * in a process-wide table or swaps it for an equal block already there. Changes go through MakeOwn
 * first, which copies a block that others use or takes a solely used one out of the table. Nothing
 * here locks the table or the plain user counts, so callers must not run these operations
 * concurrently.
 */
#include "platform/qxvm/attribute_set.h"

#include "platform/qxvm/snapshot_enumerator.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace qxvm {

// A block's header; its entries follow it. A shared block is filed in the table of shared
// blocks (by the hash of its texts) until its last set lets go of it.
struct AttributeEntries::Block {
    struct Entry {
        IQXVM_String* name;
        IQXVM_String* value;
    };

    uint32_t users;  // sets keeping the block: more than one only while it is shared
    uint32_t count;
    uint32_t room;
    bool shared;
    size_t hash;  // shared blocks only

    Entry* Entries() { return reinterpret_cast<Entry*>(this + 1); }
    const Entry* Entries() const { return reinterpret_cast<const Entry*>(this + 1); }
    // Header and entries are one allocation, so a realloc moves both and pointers to entries taken
    // before it must not be used afterwards.
    static size_t Bytes(uint32_t room) { return sizeof(Block) + room * sizeof(Entry); }
};

}  // namespace qxvm

namespace {

using qxvm::AttributeEntries;
using Block = AttributeEntries::Block;
using StringEnumerator = CQXVM_SnapshotEnumerator<IQXVM_EnumString, IQXVM_String>;

constexpr uint32_t kFirstRoom = 4;

// A string whose text can't be read compares and hashes as empty.
std::string_view TextOf(IQXVM_String* string) {
    const char* text = nullptr;
    return SUCCEEDED(string->GetText(&text)) && text != nullptr ? std::string_view(text) : std::string_view();
}

bool SameText(IQXVM_String* a, IQXVM_String* b) { return a == b || TextOf(a) == TextOf(b); }

// The hash depends on the order of the entries, so sets with the same pairs in another order do
// not share a block.
size_t HashOf(const Block& block) {
    size_t hash = block.count;
    for (uint32_t i = 0; i < block.count; ++i)
        for (IQXVM_String* text : {block.Entries()[i].name, block.Entries()[i].value})
            hash = hash * 1000003u ^ std::hash<std::string_view>{}(TextOf(text));
    return hash;
}

// Uses the stored hash, which must be set before a block is looked up or filed and must not change
// while it is in the table.
struct SharedHash {
    size_t operator()(const Block* block) const noexcept { return block->hash; }
};
struct SharedSame {
    bool operator()(const Block* a, const Block* b) const {
        if (a->count != b->count) return false;
        for (uint32_t i = 0; i < a->count; ++i)
            if (!SameText(a->Entries()[i].name, b->Entries()[i].name) ||
                !SameText(a->Entries()[i].value, b->Entries()[i].value))
                return false;
        return true;
    }
};
using SharedBlocks = std::unordered_set<Block*, SharedHash, SharedSame>;

// Never destroyed, so that sets released during process exit still find it.
SharedBlocks& Shared() {
    static auto* shared = new SharedBlocks;
    return *shared;
}

void Release(Block* block) {
    if (block == nullptr || --block->users != 0) return;
    // The block leaves the table before its strings are released, because the lookup may read
    // their texts.
    if (block->shared) Shared().erase(block);
    for (uint32_t i = 0; i < block->count; ++i) {
        block->Entries()[i].name->Release();
        block->Entries()[i].value->Release();
    }
    std::free(block);
}

// The entry of that name: the very string object first (names are usually shared atoms), then
// the first of an equal text; names are unique in a set, so both find the same one.
const Block::Entry* Find(const Block* block, IQXVM_String* name) {
    if (block == nullptr || name == nullptr) return nullptr;
    const Block::Entry* entries = block->Entries();
    for (uint32_t i = 0; i < block->count; ++i)
        if (entries[i].name == name) return &entries[i];
    for (uint32_t i = 0; i < block->count; ++i) {
        // Order starts as unequal, and a comparison that fails counts as no match.
        int order = 1;
        if (SUCCEEDED(entries[i].name->CompareExact(name, &order)) && order == 0) return &entries[i];
    }
    return nullptr;
}

// Makes the block this set's own with room for one more entry: a shared block that others
// keep is copied, one that only this set keeps leaves the table; false when out of memory.
bool MakeOwn(Block*& block) {
    const uint32_t count = block == nullptr ? 0 : block->count;
    if (block != nullptr && block->shared && block->users == 1) {
        // Erasing comes before any change, since the table finds the block by its present hash and
        // contents.
        Shared().erase(block);
        block->shared = false;
    }
    if (block != nullptr && !block->shared && block->room > count) return true;
    // A set without a block starts with room for 4. A shared block of 3 entries is copied with
    // room for 4, and a private block that is full at 4 grows to 8. Room is never 0 here, because
    // Share drops empty blocks instead of trimming them.
    const uint32_t room = block == nullptr ? kFirstRoom : block->shared ? count + 1 : block->room * 2;
    if (block != nullptr && !block->shared) {
        auto* grown = static_cast<Block*>(std::realloc(block, Block::Bytes(room)));
        // A failed realloc leaves the old block valid, so the set keeps its entries.
        if (grown == nullptr) return false;
        grown->room = room;
        block = grown;
        return true;
    }
    auto* made = static_cast<Block*>(std::malloc(Block::Bytes(room)));
    if (made == nullptr) return false;
    *made = Block{1, count, room, false, 0};
    // The copy takes its own references. Only a block with further users gets here, so the Release
    // below merely lowers its count.
    for (uint32_t i = 0; i < count; ++i) {
        made->Entries()[i] = block->Entries()[i];
        made->Entries()[i].name->AddRef();
        made->Entries()[i].value->AddRef();
    }
    ::Release(block);
    block = made;
    return true;
}

}  // namespace

namespace qxvm {

AttributeEntries::~AttributeEntries() { ::Release(block_); }

HRESULT AttributeEntries::Get(IQXVM_String* name, IQXVM_String** value) const {
    if (value == nullptr) return E_POINTER;
    *value = nullptr;
    const Block::Entry* entry = Find(block_, name);
    if (entry == nullptr) return E_FAIL;
    entry->value->AddRef();
    *value = entry->value;
    return S_OK;
}

HRESULT AttributeEntries::Set(IQXVM_String* name, IQXVM_String* value) {
    if (name == nullptr || value == nullptr) return E_INVALIDARG;
    const Block::Entry* found = Find(block_, name);
    // The position is kept as an index because MakeOwn may move or replace the block; after that,
    // found only tells whether the name was present.
    const size_t at = found == nullptr ? 0 : size_t(found - block_->Entries());
    if (!MakeOwn(block_)) return E_OUTOFMEMORY;
    // The new value is referenced before the old one is released, so setting the same object again
    // cannot destroy it.
    value->AddRef();
    if (found != nullptr) {
        IQXVM_String* old = std::exchange(block_->Entries()[at].value, value);
        old->Release();
        return S_OK;
    }
    name->AddRef();
    block_->Entries()[block_->count++] = {name, value};
    return S_OK;
}

HRESULT AttributeEntries::Remove(IQXVM_String* name) {
    const Block::Entry* found = Find(block_, name);
    if (found == nullptr) return S_FALSE;
    const size_t at = size_t(found - block_->Entries());
    if (!MakeOwn(block_)) return E_OUTOFMEMORY;
    // The entry is copied out before the shift overwrites it, and its strings are released only
    // once the block is consistent again. Shifting rather than swapping in the last entry keeps
    // the order in which names were first set.
    Block::Entry gone = block_->Entries()[at];
    Block::Entry* entries = block_->Entries();
    for (uint32_t i = uint32_t(at) + 1; i < block_->count; ++i) entries[i - 1] = entries[i];
    --block_->count;
    gone.name->Release();
    gone.value->Release();
    return S_OK;
}

HRESULT AttributeEntries::EnumNames(IQXVM_EnumString** names) const {
    if (names == nullptr) return E_POINTER;
    // The names go into a list of their own, so later changes to the set do not alter a running
    // enumeration. A set without a block gives an empty one.
    StringEnumerator::Items snapshot;
    for (uint32_t i = 0; block_ != nullptr && i < block_->count; ++i)
        snapshot.emplace_back(block_->Entries()[i].name);
    *names = new StringEnumerator(std::move(snapshot));
    return *names == nullptr ? E_OUTOFMEMORY : S_OK;
}

void AttributeEntries::Share() {
    if (block_ == nullptr || block_->shared) return;
    if (block_->count == 0) {
        ::Release(block_);
        block_ = nullptr;
        return;
    }
    block_->hash = HashOf(*block_);
    auto found = Shared().find(block_);
    if (found != Shared().end()) {
        // The found block gains this user before the set's own equal block is let go.
        ++(*found)->users;
        ::Release(std::exchange(block_, *found));
        return;
    }
    // A shared block does not grow in place, so spare room is given back: 3 entries in room for 4
    // shrink to room for 3. If the realloc fails, the larger block stays in use.
    if (block_->room > block_->count) {
        if (auto* fitted = static_cast<Block*>(std::realloc(block_, Block::Bytes(block_->count)))) {
            fitted->room = fitted->count;
            block_ = fitted;
        }
    }
    block_->shared = true;
    // Filing comes last because the table keeps the block's address, which the trimming above may
    // change.
    Shared().insert(block_);
}

}  // namespace qxvm

namespace {

class AttributeSet final : public CQX_ComObject<CQXVM_OwnAttributes> {};

}  // namespace

HRESULT QXVM_NewAttributeSet(IQXWS_AttributeSet** set) {
    if (set == nullptr) return E_POINTER;
    *set = new AttributeSet();
    return *set == nullptr ? E_OUTOFMEMORY : S_OK;
}
