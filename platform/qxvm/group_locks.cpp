/*
 * Keeps the read and write locks of a class table's groups and finds groups by name. A lock call
 * first drops the locks of destroyed frames across the table, then works out who is calling, then
 * compares that owner with the owners in the group's lock list. The owner is worked out afresh on
 * every call, so a lock and its unlock must run under the same owner to match.
 */
#include "platform/qxvm/group_locks.h"

#include "platform/qxvm/class_model.h"
#include "platform/qxvm/library_entries.h"

#include <algorithm>

using qxvm::ClassModel;
using qxvm::ClassRecord;
using qxvm::Group;
using qxvm::GroupLock;

namespace {

// One count for all tables of the process; it only grows.
size_t g_abandonedLocks = 0;

// The painter frame that holds the window: the window's ancestor (or itself) whose parent is
// the painter frames' parent.
HWND FrameOf(HWND window, HWND frames) {
    // A control inside a view inside a frame reaches the frame on the third step. A window outside
    // the frames, or their parent itself, climbs to a null parent and gives null.
    for (HWND walk = window; walk != nullptr; walk = GetParent(walk))
        if (GetParent(walk) == frames) return walk;
    return nullptr;
}

HWND HandlingFrame(HWND frames) {
    const std::vector<HWND>& handling = qxwin::WindowsHandlingMessages();
    // Walked from the back, so the last window listed that lies in a frame wins. A window may be
    // destroyed while its message is still being handled, hence the IsWindow test.
    for (auto window = handling.rbegin(); window != handling.rend(); ++window)
        if (HWND frame = IsWindow(*window) ? FrameOf(*window, frames) : nullptr) return frame;
    return nullptr;
}

HWND ActiveFrame(HWND frames) {
    auto active = reinterpret_cast<HWND>(SendMessageA(frames, WM_MDIGETACTIVE, 0, 0));
    // The answer counts only as a live direct child of the frames' parent, the same form FrameOf
    // gives, so owners compare equal either way.
    return active != nullptr && IsWindow(active) && GetParent(active) == frames ? active : nullptr;
}

// Drops the locks of painter frames whose windows are gone.
UINT ReleaseAbandoned(ClassTableRecord* table) {
    UINT released = 0;
    for (Group* group : qxvm::ModelOf(table).Groups())
        released += UINT(std::erase_if(group->locks, [](const GroupLock& lock) {
            // Owner 0, or a LockOwner that was no window when it locked, would fail IsWindow at
            // once; frameOwner keeps such locks from being dropped.
            return lock.frameOwner && !IsWindow(reinterpret_cast<HWND>(lock.owner));
        }));
    g_abandonedLocks += released;
    return released;
}

// The group's locks, once the abandoned ones are gone; null for no such group.
Group* LockedGroup(ClassTableRecord* table, WORD group) {
    if (table == nullptr) return nullptr;
    // Sweeps every group, not just the one asked for, because DescendantGroupHeld goes on to read
    // the other groups' locks.
    ReleaseAbandoned(table);
    return qxvm::ModelOf(table).FindGroup(group);
}

// An owner's own locks never stand in its way. With a read lock of A, B gets false when writeOnly
// is set and true when it is not. Owner 0 compares like any other, so calls without a painter do
// not block each other.
bool HeldByOther(const Group& group, DWORD_PTR owner, bool writeOnly) {
    return std::ranges::any_of(group.locks, [&](const GroupLock& lock) {
        return lock.owner != owner && (lock.write || !writeOnly);
    });
}

bool DerivesFromGroup(ClassModel& model, ClassRecord& record, WORD group) {
    // Starts at the ancestor, so the record's own group does not count unless an ancestor is in it
    // too.
    for (ClassRecord* walk = model.Ancestor(record); walk != nullptr; walk = model.Ancestor(*walk))
        if (QXVM_GroupWord(walk->id) == group) return true;
    return false;
}

bool DerivesFromClass(ClassModel& model, ClassRecord& record, TypeId id) {
    for (ClassRecord* walk = model.Ancestor(record); walk != nullptr; walk = model.Ancestor(*walk))
        if (QXVM_SameTypeId(walk->id, id)) return true;
    return false;
}

// Another owner's lock on one of the other groups that hold a class the test accepts.
template <class Derived>
bool DescendantGroupHeld(ClassTableRecord* table, WORD except, bool writeOnly, Derived derived) {
    ClassModel& model = qxvm::ModelOf(table);
    DWORD_PTR owner = qxvm::CurrentLockOwner(table);
    for (Group* other : model.Groups()) {
        // The lock test comes first: only groups held by another owner have their classes'
        // ancestors walked.
        if (other->word == except || !HeldByOther(*other, owner, writeOnly)) continue;
        for (ClassRecord* record : other->classes)
            if (derived(model, *record)) return true;
    }
    return false;
}

}  // namespace

namespace qxvm {

DWORD_PTR CurrentLockOwner(ClassTableRecord* table) {
    if (table == nullptr) return 0;
    if (table->LockOwner != 0) return table->LockOwner;
    if (table->PainterFrames == nullptr) return 0;
    HWND frame = HandlingFrame(table->PainterFrames);
    if (frame == nullptr) frame = ActiveFrame(table->PainterFrames);
    return reinterpret_cast<DWORD_PTR>(frame);
}

size_t AbandonedLockCount() { return g_abandonedLocks; }

}  // namespace qxvm

BOOL QXVM_LockGroup(ClassTableRecord* table, WORD group, UINT flag) {
    Group* found = LockedGroup(table, group);
    if (found == nullptr || group == QXVM_SYSTEM_GROUP) return FALSE;
    bool write = flag != 0;
    DWORD_PTR owner = qxvm::CurrentLockOwner(table);
    // A write request is refused by any lock of another owner, a read request only by a write
    // lock. If A reads, B may read but not write.
    if (HeldByOther(*found, owner, !write)) return FALSE;
    // Each call adds an entry, even for the same owner, so two locks need two unlocks.
    found->locks.push_back({owner, write, owner != 0 && IsWindow(reinterpret_cast<HWND>(owner))});
    return TRUE;
}

void QXVM_UnlockGroup(ClassTableRecord* table, WORD group) {
    Group* found = LockedGroup(table, group);
    if (found == nullptr) return;
    DWORD_PTR owner = qxvm::CurrentLockOwner(table);
    auto& locks = found->locks;
    auto last = std::find_if(locks.rbegin(), locks.rend(), [&](const GroupLock& lock) { return lock.owner == owner; });
    // Base of the next reverse iterator is the forward iterator to the same element. With owners
    // A, B, A, unlocking A erases index 2 and leaves A, B.
    if (last != locks.rend()) locks.erase(std::next(last).base());
}

BOOL QXVM_IsGroupLocked(ClassTableRecord* table, WORD group) {
    Group* found = LockedGroup(table, group);
    return found != nullptr && HeldByOther(*found, qxvm::CurrentLockOwner(table), true);
}

BOOL QXVM_IsGroupReadLocked(ClassTableRecord* table, WORD group) {
    Group* found = LockedGroup(table, group);
    return found != nullptr && HeldByOther(*found, qxvm::CurrentLockOwner(table), false);
}

BOOL QXVM_ClassOp2868(ClassTableRecord* table, WORD group, UINT kind) {
    // The group's own locks are left out of this answer; QXVM_IsGroupLocked gives those.
    if (kind != 'W' || LockedGroup(table, group) == nullptr) return FALSE;
    return DescendantGroupHeld(table, group, true, [group](ClassModel& model, ClassRecord& record) {
        return DerivesFromGroup(model, record, group);
    });
}

BOOL QXVM_ClassOp2869(ClassTableRecord* table, TypeId id, UINT kind) {
    if ((kind != 'W' && kind != 'R') || table == nullptr) return FALSE;
    bool writeOnly = kind == 'W';
    Group* own = LockedGroup(table, QXVM_GroupWord(id));
    // An id that is not in the model answers FALSE even when its group is locked.
    if (own == nullptr || qxvm::ModelOf(table).Find(id) == nullptr) return FALSE;
    if (HeldByOther(*own, qxvm::CurrentLockOwner(table), writeOnly)) return TRUE;
    // The class's own group was tested just above, so it is the one excepted here.
    return DescendantGroupHeld(table, own->word, writeOnly, [id](ClassModel& model, ClassRecord& record) {
        return DerivesFromClass(model, record, id);
    });
}

UINT QXVM_ClassOp2257(ClassTableRecord* table) { return table == nullptr ? 0 : ReleaseAbandoned(table); }

WORD QXVM_FindGroup(ClassTableRecord* table, const char* library, const char* name, WORD typeCode) {
    if (table == nullptr || name == nullptr) return QXVM_NO_GROUP;
    auto matches = [&](const Group& group) {
        bool sameLibrary = library == nullptr || lstrcmpiA(group.library.c_str(), library) == 0;
        return sameLibrary && group.typeCode == typeCode && lstrcmpiA(group.name.c_str(), name) == 0;
    };
    // Groups already in the table are tried first, so a match loads nothing; without a library,
    // the first match in table order wins.
    for (Group* group : qxvm::ModelOf(table).Groups())
        if (matches(*group)) return group->word;
    // Not in the table: the entry is loaded from the library named, else from the first library
    // of the search list that holds it. An entry of another kind is not it.
    auto loadFrom = [&](const char* path) {
        WORD loaded = QXVM_NO_GROUP;
        TypeId main = QXVM_ClassOp2069(table, name, path, &loaded, typeCode);
        Group* found = QXVM_IsNoneClass(main) ? nullptr : qxvm::ModelOf(table).FindGroup(loaded);
        return found != nullptr && found->typeCode == typeCode ? loaded : QXVM_NO_GROUP;
    };
    // A named library is the only one tried; the search list serves calls that name none.
    if (library != nullptr) return loadFrom(library);
    const std::vector<std::string>& searchList = qxvm::ModelOf(table).libraryList;
    for (const std::string& path : searchList)
        if (WORD loaded = loadFrom(path.c_str()); loaded != QXVM_NO_GROUP) return loaded;
    return QXVM_NO_GROUP;
}
