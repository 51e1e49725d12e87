#include "platform/win32/window_table.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "platform/win32/kernel.h"
#include "platform/win32/system_metrics.h"
#include "platform/win32/window_internals.h"

namespace {

using namespace qxwin::window_slots;

// The slots live in chunks that never move, so a window's record stays where it was made, the
// records of windows made together lie together, and making or freeing one calls no allocator
// once its chunk exists. A free slot holds a record with a null handle, which no look-up
// answers; its id holds the slot freed after it and its order the generation of the next handle
// it gives (a slot never used holds a plain record: generation 0). Freed slots are reused oldest
// first, so a dead handle's slot is seldom taken again soon. The table owns the chunks; the
// look-up's table of slots (g_slots) is emptied when the table goes.
struct SlotTable {
    std::vector<std::unique_ptr<qxwin::Window[]>> chunks;
    uint32_t made = 0;  // slots handed out at least once
    uint32_t firstFree = kNoSlot;
    uint32_t lastFree = kNoSlot;

    SlotTable() = default;
    SlotTable(const SlotTable&) = delete;
    SlotTable& operator=(const SlotTable&) = delete;
    ~SlotTable() { std::fill_n(g_slots, chunks.size() * kChunkSlots, nullptr); }

    qxwin::Window& operator[](uintptr_t slot) { return *g_slots[slot]; }
    void AddChunk() {
        chunks.push_back(std::make_unique<qxwin::Window[]>(kChunkSlots));
        qxwin::Window* const chunk = chunks.back().get();
        for (uint32_t i = 0; i < kChunkSlots; ++i) g_slots[(chunks.size() - 1) * kChunkSlots + i] = chunk + i;
    }
    // Queues a freed slot (a plain record) that gives the generation next.
    void PushFree(uint32_t slot, uint32_t generation) {
        qxwin::Window& free = (*this)[slot];
        free.order = generation;
        free.shortId = static_cast<int32_t>(kNoSlot);
        if (lastFree == kNoSlot) firstFree = slot;
        else (*this)[lastFree].shortId = static_cast<int32_t>(slot);
        lastFree = slot;
    }
    uint32_t PopFree() {
        uint32_t slot = firstFree;
        firstFree = static_cast<uint32_t>((*this)[slot].shortId);
        if (firstFree == kNoSlot) lastFree = kNoSlot;
        return slot;
    }
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

HWND HandleOf(uint32_t slot, uint32_t generation) {
    uintptr_t number = (uintptr_t(generation) << kSlotBits) | slot;
    return reinterpret_cast<HWND>(kFirstHandle + number * kHandleStep);
}

// The generation of a handle of the table's form.
uint32_t GenerationOf(HWND handle) {
    return static_cast<uint32_t>(((reinterpret_cast<uintptr_t>(handle) - kFirstHandle) / kHandleStep) >> kSlotBits);
}
// Order numbers leave gaps for windows put between two siblings; when a gap is used up the
// siblings are numbered again.
constexpr uint64_t kOrderGap = uint64_t(1) << 32;
constexpr uint64_t kFirstOrder = uint64_t(1) << 62;

void Renumber(qxwin::Window& parent) {
    qxwin::NoteLayoutChange();
    uint64_t order = kFirstOrder;
    for (HWND child : qxwin::Children(parent)) {
        qxwin::LookUp(child)->order = order;
        order += kOrderGap;
    }
}

// An order number strictly between two neighbours (either may be missing), if one is left.
bool OrderBetween(const qxwin::Window* above, const qxwin::Window* below, uint64_t* order) {
    if (above == nullptr && below == nullptr) return *order = kFirstOrder, true;
    if (above == nullptr) return below->order > kOrderGap && (*order = below->order - kOrderGap, true);
    if (below == nullptr) return above->order < ~uint64_t(0) - kOrderGap && (*order = above->order + kOrderGap, true);
    if (below->order - above->order < 2) return false;
    *order = above->order + (below->order - above->order) / 2;
    return true;
}

void Unlink(qxwin::Window& window) {
    qxwin::NoteLayoutChange();
    qxwin::Window& parent = *qxwin::LookUp(window.parent);
    // The parent has a child (this window), so its rare part holds the ends of the children's list.
    (window.above ? qxwin::LookUp(window.above)->below : parent.rare->firstChild) = window.below;
    (window.below ? qxwin::LookUp(window.below)->above : parent.rare->lastChild) = window.above;
    window.above = window.below = nullptr;
}

// Puts an unlinked window just below `above` (at the top when null) among its parent's children.
void LinkBelow(qxwin::Window& window, qxwin::Window* above) {
    qxwin::NoteLayoutChange();
    qxwin::Window& parent = *qxwin::LookUp(window.parent);
    qxwin::WindowRarePart& family = parent.Rare();
    qxwin::Window* below = qxwin::LookUp(above != nullptr ? HWND(above->below) : HWND(family.firstChild));
    window.above = above != nullptr ? above->handle : nullptr;
    window.below = below != nullptr ? below->handle : nullptr;
    (above ? above->below : family.firstChild) = window.handle;
    (below ? below->above : family.lastChild) = window.handle;
    if (!OrderBetween(above, below, &window.order)) Renumber(parent);
}

int IdKey(const qxwin::Window& window) { return window.shortId; }

// The window, then each child's subtree in z-order, walked by the tree's own links (no stack):
// down to a window's first child, else on to the sibling below it, else up until an ancestor
// has one.
template <typename List>
void CollectSubtree(qxwin::Window& root, List& found, bool markDestroying) {
    qxwin::Window* window = &root;
    for (;;) {
        found.push_back(window->handle);
        if (markDestroying) window->destroying = true;
        if (const HWND first = window->FirstChild(); first != nullptr) {
            window = qxwin::LookUp(first);
            continue;
        }
        while (window != &root && window->below == nullptr) window = qxwin::LookUp(window->parent);
        if (window == &root) return;
        window = qxwin::LookUp(window->below);
    }
}

template <typename List>
List SubtreeOf(HWND handle, bool markDestroying) {
    List found;
    if (qxwin::Window* window = qxwin::LookUp(handle)) CollectSubtree(*window, found, markDestroying);
    return found;
}

}  // namespace

namespace qxwin {

namespace window_slots {

// The screen size is read when the desktop is first needed; tests that change it later
// change the metrics only.
Window& MakeDesktop() {
    struct Made {
        Window window;
        Made() {
            window.handle = reinterpret_cast<HWND>(kDesktopHandle);
            window.style = WS_VISIBLE | WS_CLIPCHILDREN;
            window.rect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
            window.client = window.rect;
            window.procedure = DefWindowProcA;
            window.text = "";
        }
    };
    static Made desktop;
    g_desktop = &desktop.window;
    return desktop.window;
}

}  // namespace window_slots

// The block grows by one property: the data and the bits move up to their new places (the
// highest first), then the new property goes in. Most windows get a property or two: the first
// takes the room of two (the same heap chunk as one), so the second needs no allocation.
void PropertyList::push_back(const WindowProperty& property) {
    constexpr size_t kFirstRoom = 2;
    const size_t count = size();
    const Layout before = LayoutOf(count), after = LayoutOf(count + 1);
    if (block_ == nullptr || count >= kFirstRoom) {
        auto* grown = static_cast<unsigned char*>(std::realloc(block_, LayoutOf(std::max(count + 1, kFirstRoom)).size));
        if (grown == nullptr) throw std::bad_alloc();
        block_ = grown;
    }
    std::memmove(block_ + after.data, block_ + before.data, sizeof(HANDLE) * count);
    std::memmove(block_ + after.bits, block_ + before.bits, (count + 7) / 8);
    // A new byte of bits starts clear; in a byte in use the place may keep a bit of a property
    // taken out.
    unsigned char& bits = block_[after.bits + count / 8];
    const unsigned kept = count % 8 == 0 ? 0u : bits & ~(1u << (count % 8));
    bits = static_cast<unsigned char>(kept | (property.holdsAtom ? 1u << (count % 8) : 0u));
    Atoms()[count] = property.atom;
    Data(after)[count] = property.data;
    SetCount(count + 1);
}

// The properties after the one taken out move down a place, then each part to its new start
// (the lowest first).
void PropertyList::erase(size_t at) {
    const size_t count = Count();
    if (count == 1) return clear();
    const Layout before = LayoutOf(count), after = LayoutOf(count - 1);
    std::memmove(Atoms() + at, Atoms() + at + 1, sizeof(uint16_t) * (count - 1 - at));
    unsigned char* bits = block_ + before.bits;
    for (size_t i = at; i + 1 < count; ++i) {
        const unsigned next = (bits[(i + 1) / 8] >> ((i + 1) % 8)) & 1;
        bits[i / 8] = static_cast<unsigned char>((bits[i / 8] & ~(1u << (i % 8))) | next << (i % 8));
    }
    std::memmove(block_ + after.bits, bits, (count - 1 + 7) / 8);
    HANDLE* data = Data(before);
    std::memmove(block_ + after.data, data, sizeof(HANDLE) * at);
    std::memmove(block_ + after.data + sizeof(HANDLE) * at, data + at + 1, sizeof(HANDLE) * (count - 1 - at));
    SetCount(count - 1);
}

void PropertyList::clear() {
    std::free(std::exchange(block_, nullptr));
}

void PrefetchWindow(HWND handle) {
    const uintptr_t offset = reinterpret_cast<uintptr_t>(handle) - kFirstHandle;
    if (offset >= kHandleSpan) return;
    const std::byte* record = reinterpret_cast<const std::byte*>(g_slots[SlotOf(handle)]);
    if (record == nullptr) return;
    for (size_t line = 0; line < sizeof(Window); line += 64) __builtin_prefetch(record + line);
}

void FailInvalidWindowHandle() { SetLastError(ERROR_INVALID_WINDOW_HANDLE); }

Window* AddWindow(WindowClass* windowClass, HWND parent, LONG_PTR id, const RECT& rect) {
    SlotTable& table = Table();
    uint32_t slot = 0;
    if (table.firstFree != kNoSlot) {
        slot = table.PopFree();
    } else {
        if (table.made == kMostSlots) return nullptr;
        if (table.made / kChunkSlots == table.chunks.size()) table.AddChunk();
        slot = table.made++;
    }
    Window& window = table[slot];
    window.handle = HandleOf(slot, static_cast<uint32_t>(window.order));
    window.classNumber = windowClass->number;
    window.procedure = windowClass->info.lpfnWndProc;
    window.parent = parent;
    window.StoreId(id);
    window.rect = rect;
    window.extraBytes.Make(window.ExtraSize());
    ++windowClass->liveWindows;
    Window& parentWindow = *LookUp(parent);
    LinkBelow(window, LookUp(parentWindow.LastChild()));
    parentWindow.IndexOfChildrenToChange().Add(window.handle, IdKey(window), window.rect);
    return &window;
}

void RemoveWindow(HWND handle) {
    if (LookUp(handle) == nullptr || handle == DesktopHandle()) return;
    NoteLayoutChange();
    Window& window = *LookUp(handle);
    if (Window* parent = LookUp(window.parent)) {
        Unlink(window);
        // A parent that is being destroyed drops its index whole: what it files for a gone
        // child is a dead handle that no query answers.
        if (parent->destroying) parent->IndexOfChildrenToChange().Leave(handle, IdKey(window));
        else parent->IndexOfChildrenToChange().Remove(handle, IdKey(window), window.rect);
    }
    --window.Class()->liveWindows;
    EmptyUpdate(window);
    window.handle = nullptr;  // the handle is dead from here on, also to what the record's parts do as they go
    std::destroy_at(&window);
    std::construct_at(&window);
    // A slot that has given every generation is retired.
    if (const uint32_t next = GenerationOf(handle) + 1; next < kGenerations) Table().PushFree(qxwin::SlotOf(handle), next);
}

std::vector<HWND> AllWindows() {
    std::vector<HWND> all = Subtree(Desktop().handle);
    all.erase(all.begin());
    return all;
}

ChildWalk::iterator& ChildWalk::iterator::operator++() {
    at_ = LookUp(at_)->below;
    return *this;
}

std::vector<HWND> ChildrenOf(const Window& parent) {
    std::vector<HWND> children;
    for (HWND child : Children(parent)) children.push_back(child);
    return children;
}

void Restack(Window& window, Window* above) {
    if (above == &window || (above != nullptr ? above->handle : nullptr) == window.above) return;
    Unlink(window);
    LinkBelow(window, above);
}

void Reparent(Window& window, Window& parent) {
    LookUp(window.parent)->IndexOfChildrenToChange().Remove(window.handle, IdKey(window), window.rect);
    Unlink(window);
    window.parent = parent.handle;
    LinkBelow(window, nullptr);
    parent.IndexOfChildrenToChange().Add(window.handle, IdKey(window), window.rect);
}

void SetWindowRect(Window& window, const RECT& rect) {
    if (EqualRect(&window.rect, &rect)) return;
    NoteLayoutChangeOf(window);
    if (Window* parent = LookUp(window.parent)) parent->IndexOfChildrenToChange().Move(window.handle, window.rect, rect);
    window.rect = rect;
}

void SetWindowId(Window& window, LONG_PTR id) {
    int from = IdKey(window);
    window.StoreId(id);
    if (Window* parent = LookUp(window.parent)) parent->IndexOfChildrenToChange().Renumber(window.handle, from, IdKey(window));
}

bool IsChildWindow(const Window& window) {
    return (window.style & WS_CHILD) != 0 && window.parent != DesktopHandle();
}

HWND TopLevelOf(HWND handle) {
    Window* window = LookUp(handle);
    while (window != nullptr && IsChildWindow(*window)) window = LookUp(window->parent);
    return window == nullptr ? nullptr : window->handle;
}

bool IsDescendant(HWND ancestor, HWND handle) {
    for (Window* window = LookUp(handle); window != nullptr && !IsDesktop(*window); window = LookUp(window->parent))
        if (window->parent == ancestor) return true;
    return false;
}

std::vector<HWND> Subtree(HWND handle) { return SubtreeOf<std::vector<HWND>>(handle, false); }

DestroyedWindows MarkSubtreeDestroying(HWND handle) { return SubtreeOf<DestroyedWindows>(handle, true); }

}  // namespace qxwin
