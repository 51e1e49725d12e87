#include "platform/qxvm/list.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Values by pointer: an open-addressed table (linear probing, doubled at half full; an entry
// taken out moves the later ones of its run back into place), so that linking or unlinking a
// node neither allocates nor frees.
template <typename Value>
class PointerTable {
public:
    // The key's value, made (a default value) when the key is new.
    Value& operator[](const void* key) {
        if ((used_ + 1) * 2 > slots_.size()) Grow();
        Slot& slot = slots_[SlotOf(key)];
        if (slot.key == nullptr) {
            slot = Slot{key, Value{}};
            ++used_;
        }
        return slot.value;
    }
    const Value* Find(const void* key) const {
        if (used_ == 0) return nullptr;
        const Slot& slot = slots_[SlotOf(key)];
        return slot.key == key ? &slot.value : nullptr;
    }
    void Erase(const void* key) {
        if (used_ == 0) return;
        const size_t mask = slots_.size() - 1;
        size_t hole = SlotOf(key);
        if (slots_[hole].key != key) return;
        for (size_t next = (hole + 1) & mask; slots_[next].key != nullptr; next = (next + 1) & mask) {
            // The entry may fill the hole when the hole lies between its home and its slot.
            const size_t home = Home(slots_[next].key);
            if (((next - home) & mask) >= ((next - hole) & mask)) {
                slots_[hole] = slots_[next];
                hole = next;
            }
        }
        slots_[hole] = Slot{};
        --used_;
    }

private:
    struct Slot {
        const void* key = nullptr;
        Value value{};
    };
    size_t Home(const void* key) const {
        return size_t((reinterpret_cast<std::uintptr_t>(key) * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    // The key's slot, or the free one where it would go.
    size_t SlotOf(const void* key) const {
        const size_t mask = slots_.size() - 1;
        size_t at = Home(key);
        while (slots_[at].key != nullptr && slots_[at].key != key) at = (at + 1) & mask;
        return at;
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<size_t>(16, old.size() * 2), Slot{});
        shift_ = 64 - std::countr_zero(slots_.size());
        for (const Slot& held : old)
            if (held.key != nullptr) slots_[SlotOf(held.key)] = held;
    }
    std::vector<Slot> slots_;
    size_t used_ = 0;
    int shift_ = 64;
};

// Every linked node with the list holding it and that list's serial number, so that a saved
// position is checked without walking the list. A list made later at the address of one that
// went without being destroyed (its heap freed whole) has a new serial, so the old one's nodes
// never pass for its own.
struct NodeOwner {
    QXVM_LIST list;
    std::uint64_t serial;
};

PointerTable<NodeOwner>& Owners() {
    static PointerTable<NodeOwner> owners;
    return owners;
}

// A list's serial, from its creation, and its version, renewed by every link and unlink; both
// drawn from one counter, so no two lists and no two states of a list share a version.
struct ListStamp {
    std::uint64_t serial;
    std::uint64_t version;
};

std::uint64_t NextStamp() {
    static std::uint64_t made = 0;
    return ++made;
}

PointerTable<ListStamp>& Serials() {
    static PointerTable<ListStamp> serials;
    return serials;
}

void* ItemAt(QXVM_LIST list, QXVM_ListNode* node) {
    list->cursor = node;
    return node == nullptr ? nullptr : node->item;
}

QXVM_ListNode* NewNode(QXVM_LIST list, void* item) {
    auto* node = static_cast<QXVM_ListNode*>(
        QXVM_HeapAlloc(list->heap, sizeof(QXVM_ListNode), static_cast<QXVM_GROUP>(list->group)));
    if (node != nullptr) *node = {nullptr, nullptr, item};
    return node;
}

// Links the node in before `before`, or at the end when `before` is null.
void Link(QXVM_LIST list, QXVM_ListNode* node, QXVM_ListNode* before) {
    node->next = before;
    node->previous = before == nullptr ? list->last : before->previous;
    (node->previous == nullptr ? list->first : node->previous->next) = node;
    (before == nullptr ? list->last : before->previous) = node;
    ++list->count;
    ListStamp& stamp = Serials()[list];
    stamp.version = NextStamp();
    Owners()[node] = NodeOwner{list, stamp.serial};
}

void Unlink(QXVM_LIST list, QXVM_ListNode* node) {
    (node->previous == nullptr ? list->first : node->previous->next) = node->next;
    (node->next == nullptr ? list->last : node->next->previous) = node->previous;
    --list->count;
    Serials()[list].version = NextStamp();
    Owners().Erase(node);
}

bool Holds(QXVM_LIST list, const QXVM_ListNode* wanted) {
    const NodeOwner* owner = Owners().Find(wanted);
    if (owner == nullptr || owner->list != list) return false;
    const ListStamp* stamp = Serials().Find(list);
    return stamp != nullptr && stamp->serial == owner->serial;
}

}  // namespace

QXVM_LIST QXVM_ListCreate(QXVM_HEAP heap, QXVM_GROUP group) {
    auto* list = static_cast<QXVM_LIST>(QXVM_HeapAlloc(heap, sizeof(QXVM_List), group));
    if (list != nullptr) {
        *list = {nullptr, nullptr, nullptr, heap, group, 0};
        const std::uint64_t serial = NextStamp();
        Serials()[list] = ListStamp{serial, serial};
    }
    return list;
}

void QXVM_ListDestroy(QXVM_LIST list) {
    if (list == nullptr) return;
    for (QXVM_ListNode* node = list->first; node != nullptr;) {
        QXVM_ListNode* next = node->next;
        Owners().Erase(node);
        QXVM_HeapFree(list->heap, node);
        node = next;
    }
    Serials().Erase(list);
    QXVM_HeapFree(list->heap, list);
}

void* QXVM_ListFirst(QXVM_LIST list) { return ItemAt(list, list->first); }
void* QXVM_ListLast(QXVM_LIST list) { return ItemAt(list, list->last); }
void* QXVM_ListNext(QXVM_LIST list) { return ItemAt(list, list->cursor == nullptr ? nullptr : list->cursor->next); }
void* QXVM_ListPrev(QXVM_LIST list) {
    return ItemAt(list, list->cursor == nullptr ? nullptr : list->cursor->previous);
}

QXVM_ListNode* QXVM_ListAppend(QXVM_LIST list, void* item) {
    QXVM_ListNode* node = NewNode(list, item);
    if (node != nullptr) Link(list, node, nullptr);
    return node;
}

QXVM_ListNode* QXVM_ListInsert(QXVM_LIST list, void* item) {
    QXVM_ListNode* node = NewNode(list, item);
    if (node == nullptr) return nullptr;
    Link(list, node, list->cursor);
    list->cursor = node;
    return node;
}

void* QXVM_ListRemove(QXVM_LIST list) {
    QXVM_ListNode* node = list->cursor;
    if (node == nullptr) return nullptr;
    void* item = node->item;
    list->cursor = node->next;
    Unlink(list, node);
    QXVM_HeapFree(list->heap, node);
    return item;
}

QXVM_LISTPOS QXVM_ListSavePos(QXVM_LIST list) { return list->cursor; }

DWORD QXVM_ListOp5042(QXVM_LIST list) { return list != nullptr ? list->count : 0; }

std::uint64_t QXVM_ListVersion(QXVM_LIST list) {
    if (list == nullptr) return 0;
    const ListStamp* stamp = Serials().Find(list);
    return stamp != nullptr ? stamp->version : 0;
}

// The cursor is always one of the list's nodes or null (a removal moves it on): a position that
// is the cursor's own stands without the look-ups.
void QXVM_ListRestorePos(QXVM_LIST list, QXVM_LISTPOS position) {
    if (position == list->cursor) return;
    list->cursor = position != nullptr && Holds(list, position) ? position : nullptr;
}
