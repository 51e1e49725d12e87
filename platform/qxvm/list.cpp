#include "platform/qxvm/list.h"

#include <cstdint>
#include <unordered_map>

namespace {

// Every linked node with the list holding it and that list's serial number, so that a saved
// position is checked without walking the list. A list made later at the address of one that
// went without being destroyed (its heap freed whole) has a new serial, so the old one's nodes
// never pass for its own.
struct NodeOwner {
    QXVM_LIST list;
    std::uint64_t serial;
};

std::unordered_map<const QXVM_ListNode*, NodeOwner>& Owners() {
    static std::unordered_map<const QXVM_ListNode*, NodeOwner> owners;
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

std::unordered_map<const QXVM_List*, ListStamp>& Serials() {
    static std::unordered_map<const QXVM_List*, ListStamp> serials;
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
    Owners().erase(node);
}

bool Holds(QXVM_LIST list, const QXVM_ListNode* wanted) {
    auto owner = Owners().find(wanted);
    if (owner == Owners().end() || owner->second.list != list) return false;
    auto serial = Serials().find(list);
    return serial != Serials().end() && serial->second.serial == owner->second.serial;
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
        Owners().erase(node);
        QXVM_HeapFree(list->heap, node);
        node = next;
    }
    Serials().erase(list);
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
    auto stamp = Serials().find(list);
    return stamp != Serials().end() ? stamp->second.version : 0;
}

void QXVM_ListRestorePos(QXVM_LIST list, QXVM_LISTPOS position) {
    list->cursor = position != nullptr && Holds(list, position) ? position : nullptr;
}
