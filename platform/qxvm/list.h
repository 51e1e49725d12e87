// The run-time library's list with one cursor. The list record and its nodes live on the heap
// given at creation (in its allocation group), the nodes many to a heap block; the items are the
// caller's. The one cursor is
// shared by every walker: a walk that calls code which may walk the same list saves and
// restores it. Callers also walk the record directly: from `first` along `next` to `last`, and
// may put the cursor on one of its nodes.
#pragma once

#include <cstdint>

#include "platform/qxvm/heap.h"

struct QXVM_ListNode {
    QXVM_ListNode* previous;
    QXVM_ListNode* next;
    void* item;
};

struct QXVM_ListNodeBlock;
struct QXVM_List;

// Hears, once the list has changed, of each item that joins or leaves a list it watches (not
// of the items of a list destroyed), with the item's node (linked while it joins, unlinked and
// not yet freed while it leaves); the list borrows it.
class QXVM_ListWatcher {
public:
    virtual void Joined(QXVM_List* list, QXVM_ListNode* node) = 0;
    virtual void Left(QXVM_List* list, QXVM_ListNode* node) = 0;

protected:
    ~QXVM_ListWatcher() = default;
};

// How many watchers a list has room for.
inline constexpr DWORD QXVM_LIST_WATCHERS = 4;

struct QXVM_List {
    QXVM_ListNode* first;
    QXVM_ListNode* last;
    QXVM_ListNode* cursor;  // null: before the first or past the last item
    QXVM_HEAP heap;         // the two words of the list's own: where its nodes live
    UINT_PTR group;
    DWORD count;
    // The list's own bookkeeping, for the functions below only.
    DWORD nextKept;             // the slot of `kept` the next saved position takes
    std::uint64_t version;      // see QXVM_ListVersion
    QXVM_ListNode* kept[8];     // the last positions saved that are still nodes of the list (or null)
    QXVM_ListNodeBlock* blocks; // where its nodes lie, the newest first
    DWORD spareNodes;           // nodes of those blocks freed and not yet used again
    QXVM_ListWatcher* watchers[QXVM_LIST_WATCHERS];  // see QXVM_ListWatch, null for a free slot
};
typedef QXVM_List* QXVM_LIST;
typedef QXVM_ListNode* QXVM_LISTPOS;

extern "C" {
QXVM_LIST QXVM_ListCreate(QXVM_HEAP heap, QXVM_GROUP group);  // null on failure
void QXVM_ListDestroy(QXVM_LIST list);                        // frees the nodes, not the items

// Each moves the cursor and answers the item there, or 0 past either end (where the cursor
// then stays until First or Last).
void* QXVM_ListFirst(QXVM_LIST list);
void* QXVM_ListNext(QXVM_LIST list);
void* QXVM_ListPrev(QXVM_LIST list);
void* QXVM_ListLast(QXVM_LIST list);

QXVM_ListNode* QXVM_ListAppend(QXVM_LIST list, void* item);  // the new node; the cursor stays
// Inserts before the cursor's item (at the end when the cursor is past it) and puts the cursor
// on the new item; answers the new node.
QXVM_ListNode* QXVM_ListInsert(QXVM_LIST list, void* item);
// Takes the cursor's item out of the list and answers it (0 without one); the cursor moves to
// the item that followed.
void* QXVM_ListRemove(QXVM_LIST list);

// The list's item count; 0 for an empty list or none.
DWORD QXVM_ListOp5042(QXVM_LIST list);
// A number that changes whenever an item joins or leaves the list (moving the cursor changes
// nothing) and that no other list has: what a caller keeps about the list's items holds while it
// stays. 0 for none.
std::uint64_t QXVM_ListVersion(QXVM_LIST list);
// From now on the watcher hears of the list's changes, beside the list's other watchers (each
// once, however often it is given; in the order of the slots they took). False when the list has no room for
// another (it then goes unheard) or there is no list or watcher.
bool QXVM_ListWatch(QXVM_LIST list, QXVM_ListWatcher* watcher);
// The watcher hears no more of the list's changes (nothing when it was not watching).
void QXVM_ListUnwatch(QXVM_LIST list, QXVM_ListWatcher* watcher);

QXVM_LISTPOS QXVM_ListSavePos(QXVM_LIST list);
// Puts the cursor on the position when it is a node of the list: one saved, or one met walking
// the record. Any other (its node has left the list since, the list is another or was made
// again) puts the cursor past the end. The last few positions saved are found at once, others
// by a walk of the list.
void QXVM_ListRestorePos(QXVM_LIST list, QXVM_LISTPOS position);
}
