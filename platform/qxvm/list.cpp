#include "platform/qxvm/list.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

// A heap block of the list's heap and group holding nodes of the list, so that a node costs its
// three words rather than a heap block of its own with the heap's header and the allocator's.
// A list's blocks grow from a few nodes to kLargestBlockNodes as it does; a block goes when its
// last node is freed.
struct QXVM_ListNodeBlock {
    QXVM_ListNodeBlock* older;
    QXVM_ListNode* spare;  // its nodes freed and not used since, chained by `next`
    DWORD capacity;
    DWORD used;            // its nodes in the list
    DWORD handedOut;       // its nodes used at least once: the ones after them were never used
    QXVM_ListNode* Nodes() { return reinterpret_cast<QXVM_ListNode*>(this + 1); }
    bool Holds(const QXVM_ListNode* node) {
        const auto at = reinterpret_cast<std::uintptr_t>(node), first = reinterpret_cast<std::uintptr_t>(Nodes());
        return at >= first && at < first + capacity * sizeof(QXVM_ListNode);
    }
};

namespace {

constexpr DWORD kFirstBlockNodes = 4, kLargestBlockNodes = 256;

// A list's version, from its creation and renewed by every link and unlink: drawn from one
// counter, so no two lists and no two states of a list share one.
std::uint64_t NextVersion() {
    static std::uint64_t made = 0;
    return ++made;
}

void* ItemAt(QXVM_LIST list, QXVM_ListNode* node) {
    list->cursor = node;
    return node == nullptr ? nullptr : node->item;
}

QXVM_ListNodeBlock* NewBlock(QXVM_LIST list) {
    const DWORD capacity =
        list->blocks == nullptr ? kFirstBlockNodes : std::min(2 * list->blocks->capacity, kLargestBlockNodes);
    auto* block = static_cast<QXVM_ListNodeBlock*>(QXVM_HeapAlloc(
        list->heap, sizeof(QXVM_ListNodeBlock) + capacity * sizeof(QXVM_ListNode), static_cast<QXVM_GROUP>(list->group)));
    if (block == nullptr) return nullptr;
    *block = {list->blocks, nullptr, capacity, 0, 0};
    list->blocks = block;
    return block;
}

// A node freed before, else one never used of the newest block, else the first of a new block.
QXVM_ListNode* NewNode(QXVM_LIST list, void* item) {
    QXVM_ListNodeBlock* block = list->blocks;
    QXVM_ListNode* node = nullptr;
    if (list->spareNodes > 0) {
        while (block->spare == nullptr) block = block->older;
        node = block->spare;
        block->spare = node->next;
        --list->spareNodes;
    } else {
        if (block == nullptr || block->handedOut == block->capacity) block = NewBlock(list);
        if (block == nullptr) return nullptr;
        node = block->Nodes() + block->handedOut++;
    }
    ++block->used;
    *node = {nullptr, nullptr, item};
    return node;
}

// Gives the node back to its block, and the block to the heap when it was the block's last.
void FreeNode(QXVM_LIST list, QXVM_ListNode* node) {
    QXVM_ListNodeBlock** link = &list->blocks;
    while (!(*link)->Holds(node)) link = &(*link)->older;
    QXVM_ListNodeBlock* block = *link;
    if (--block->used == 0) {
        list->spareNodes -= block->handedOut - 1;  // the block's other nodes were all spare
        *link = block->older;
        QXVM_HeapFree(list->heap, block);
        return;
    }
    node->next = block->spare;
    block->spare = node;
    ++list->spareNodes;
}

// Links the node in before `before`, or at the end when `before` is null.
void Link(QXVM_LIST list, QXVM_ListNode* node, QXVM_ListNode* before) {
    node->next = before;
    node->previous = before == nullptr ? list->last : before->previous;
    (node->previous == nullptr ? list->first : node->previous->next) = node;
    (before == nullptr ? list->last : before->previous) = node;
    ++list->count;
    list->version = NextVersion();
    for (QXVM_ListWatcher* watcher : list->watchers)
        if (watcher != nullptr) watcher->Joined(list, node);
}

void Unlink(QXVM_LIST list, QXVM_ListNode* node) {
    (node->previous == nullptr ? list->first : node->previous->next) = node->next;
    (node->next == nullptr ? list->last : node->next->previous) = node->previous;
    --list->count;
    list->version = NextVersion();
    for (QXVM_ListNode*& kept : list->kept)
        if (kept == node) kept = nullptr;
    for (QXVM_ListWatcher* watcher : list->watchers)
        if (watcher != nullptr) watcher->Left(list, node);
}

bool IsKept(QXVM_LIST list, const QXVM_ListNode* node) {
    for (const QXVM_ListNode* kept : list->kept)
        if (kept == node) return true;
    return false;
}

// Keeps a node of the list among its last saved positions (unless it is one already), in place
// of the oldest.
void Keep(QXVM_LIST list, QXVM_ListNode* node) {
    if (IsKept(list, node)) return;
    list->kept[list->nextKept] = node;
    list->nextKept = (list->nextKept + 1) % std::size(list->kept);
}

bool IsLinked(QXVM_LIST list, const QXVM_ListNode* wanted) {
    for (const QXVM_ListNode* node = list->first; node != nullptr; node = node->next)
        if (node == wanted) return true;
    return false;
}

}  // namespace

QXVM_LIST QXVM_ListCreate(QXVM_HEAP heap, QXVM_GROUP group) {
    auto* list = static_cast<QXVM_LIST>(QXVM_HeapAlloc(heap, sizeof(QXVM_List), group));
    if (list != nullptr) *list = {nullptr, nullptr, nullptr, heap, group, 0, 0, NextVersion(), {}, nullptr, 0, {}};
    return list;
}

void QXVM_ListDestroy(QXVM_LIST list) {
    if (list == nullptr) return;
    for (QXVM_ListNodeBlock* block = list->blocks; block != nullptr;) {
        QXVM_ListNodeBlock* older = block->older;
        QXVM_HeapFree(list->heap, block);
        block = older;
    }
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
    FreeNode(list, node);
    return item;
}

QXVM_LISTPOS QXVM_ListSavePos(QXVM_LIST list) {
    if (list->cursor != nullptr) Keep(list, list->cursor);
    return list->cursor;
}

DWORD QXVM_ListOp5042(QXVM_LIST list) { return list != nullptr ? list->count : 0; }

std::uint64_t QXVM_ListVersion(QXVM_LIST list) { return list != nullptr ? list->version : 0; }

// A watcher that stops leaves its slot free: the others keep their slots, and their order.
bool QXVM_ListWatch(QXVM_LIST list, QXVM_ListWatcher* watcher) {
    if (list == nullptr || watcher == nullptr) return false;
    if (std::find(std::begin(list->watchers), std::end(list->watchers), watcher) != std::end(list->watchers)) return true;
    QXVM_ListWatcher** free = std::find(std::begin(list->watchers), std::end(list->watchers), nullptr);
    if (free == std::end(list->watchers)) return false;
    *free = watcher;
    return true;
}

void QXVM_ListUnwatch(QXVM_LIST list, QXVM_ListWatcher* watcher) {
    if (list == nullptr || watcher == nullptr) return;
    std::replace(std::begin(list->watchers), std::end(list->watchers), watcher, static_cast<QXVM_ListWatcher*>(nullptr));
}

// The position is checked without being read (it may have been freed). The cursor is always one
// of the list's nodes or null (a removal moves it on), and so is every kept position (an unlink
// drops its node from them): either stands at once. Any other is looked for among the list's
// nodes, and kept when found, as it is likely to be restored again.
void QXVM_ListRestorePos(QXVM_LIST list, QXVM_LISTPOS position) {
    if (position == list->cursor) return;
    const bool held = position != nullptr && (IsKept(list, position) || IsLinked(list, position));
    list->cursor = held ? position : nullptr;
    if (held) Keep(list, position);
}
