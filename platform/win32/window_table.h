// The window manager's table of windows, for the platform's own use. A window is looked up
// by handle whenever it is needed: a message can destroy any window, so no code keeps a
// Window pointer across a call that sends one.
//
// A handle names a slot of the table and the slot's generation, so a look-up costs the same
// however many windows there are, and the handle of a destroyed window stays dead when its
// slot holds a new one. Each window keeps its children as a list in z-order and an index of
// them by id and by place (child_index.h), so that what an operation costs follows what it
// touches, not how many windows exist.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/child_index.h"
#include "platform/win32/compact_text.h"
#include "platform/win32/draw_surface.h"
#include "platform/win32/extra_bytes.h"
#include "platform/win32/mapped_allocator.h"
#include "platform/win32/region.h"
#include "platform/win32/window_class_registry.h"
#include "platform/win32/window_manager.h"

namespace qxwin {

struct WindowProperty {
    HANDLE data = nullptr;
    ATOM atom = 0;
    bool holdsAtom = false;  // set by name: the property holds a reference on the global atom
};

// A window's properties in the order they were set: one pointer in the window's record (null
// while there are none) to a block of their size (at least two's), laid out as their count, their atoms,
// which of them hold their atom (a bit each), then their data on an 8-byte boundary: the two
// properties of a control take 24 bytes. A window has at most one property per atom, so the
// count fits in 16 bits.
class PropertyList {
public:
    PropertyList() = default;
    PropertyList(const PropertyList&) = delete;
    PropertyList& operator=(const PropertyList&) = delete;
    PropertyList(PropertyList&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    PropertyList& operator=(PropertyList&& other) noexcept {
        std::swap(block_, other.block_);
        return *this;
    }
    ~PropertyList() { std::free(block_); }

    size_t size() const { return block_ != nullptr ? Count() : 0; }
    WindowProperty operator[](size_t at) const {
        const Layout layout = LayoutOf(Count());
        return WindowProperty{Data(layout)[at], Atoms()[at], ((block_[layout.bits + at / 8] >> (at % 8)) & 1) != 0};
    }
    // The place of the property of that atom, or size() when the window has none.
    size_t Find(ATOM atom) const {
        const size_t count = size();
        size_t at = 0;
        while (at < count && Atoms()[at] != atom) ++at;
        return at;
    }
    // The data of the property of that atom, or null when the window has none (GetPropA's
    // question, asked at each message a subclassed window receives).
    HANDLE DataOf(ATOM atom) const {
        if (block_ == nullptr) return nullptr;
        const size_t count = Count();
        const uint16_t* atoms = Atoms();
        for (size_t at = 0; at < count; ++at)
            if (atoms[at] == atom) return Data(LayoutOf(count))[at];
        return nullptr;
    }
    void SetData(size_t at, HANDLE data) { Data(LayoutOf(Count()))[at] = data; }
    void push_back(const WindowProperty& property);
    void erase(size_t at);
    void clear();

private:
    struct Layout {
        size_t bits;  // where the bits start
        size_t data;  // where the data starts
        size_t size;  // of the whole block
    };
    static Layout LayoutOf(size_t count) {
        const size_t bits = sizeof(uint16_t) * (1 + count);
        const size_t data = (bits + (count + 7) / 8 + alignof(HANDLE) - 1) / alignof(HANDLE) * alignof(HANDLE);
        return Layout{bits, data, data + sizeof(HANDLE) * count};
    }
    uint16_t Count() const {
        uint16_t count;
        std::memcpy(&count, block_, sizeof count);
        return count;
    }
    void SetCount(size_t count) {
        const uint16_t value = static_cast<uint16_t>(count);
        std::memcpy(block_, &value, sizeof value);
    }
    uint16_t* Atoms() const { return reinterpret_cast<uint16_t*>(block_) + 1; }
    HANDLE* Data(const Layout& layout) const { return reinterpret_cast<HANDLE*>(block_ + layout.data); }
    unsigned char* block_ = nullptr;  // from malloc: aligned for the data
};

// Every window handle fits in 32 bits: the indexes of a window's children keep handles as
// these numbers, half the size of a pointer.
inline uint32_t HandleNumber(HWND handle) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle)); }
inline HWND HandleFromNumber(uint32_t number) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(number)); }

// A window handle in 32 bits (every one fits, see window_slots), for the tree links of the
// window's record: it reads and writes as a handle.
class HandleField {
public:
    HandleField() = default;
    HandleField(HWND handle) : number_(HandleNumber(handle)) {}
    operator HWND() const { return HandleFromNumber(number_); }

private:
    uint32_t number_ = 0;
};

// What only some windows have, out of the window's record: a child control without children
// has none of it.
struct WindowRarePart {
    HINSTANCE instance = nullptr;
    HWND owner = nullptr;        // top-level windows only
    HMENU menu = nullptr;        // the menu bar of a top-level window
    LONG_PTR userData = 0;
    RECT restoredRect{};         // where a minimized or maximized window returns to
    ChildIndex childIndex;       // the children by id and by place; made with the first child
    HandleField firstChild;      // the top and the bottom of the children's z-order
    HandleField lastChild;
    LONG_PTR wideId = 0;         // the id when it does not fit in 32 bits (never 0, which fits)
};

// The record is two lines of 64 bytes, so that what walks of the tree read (the links, the
// style and the flags), what a look-up by id reads and the window's place (what the
// invalidation of a part of its parent reads of each sibling there) lie in its first line;
// then what every message reads, then the painting state, then what only a few operations
// need. What most windows never have is out of it: the first and last child and a wide id in
// the rare part, the update region in a table of the windows that have one. A free slot of the
// table holds a record whose handle is null (see window_table.cpp).
struct alignas(64) Window {
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() { extraBytes.Free(ExtraSize()); }

    HandleField handle;
    HandleField parent;          // the desktop for top-level windows
    // The siblings in z-order, the top first: the one above and the one below this window (its
    // own first and last child are in the rare part). `order` grows from the top sibling down.
    HandleField above;
    HandleField below;
    DWORD style = 0;
    uint16_t classNumber = 0;    // the window's class (ClassByNumber); 0 for the desktop
    bool destroying : 1 = false;
    bool internalPaintPending : 1 = false;  // RDW_INTERNALPAINT: a WM_PAINT is due even with nothing to paint
    bool erasePending : 1 = false;
    bool framePending : 1 = false;   // the non-client area needs WM_NCPAINT
    bool listedForPaint : 1 = false; // among the windows that may need painting (update_region.cpp)
    bool hasUpdate : 1 = false;      // part of the client area needs painting (its region: UpdateOf)
    DWORD exStyle = 0;
    int32_t shortId = 0;         // a child window's id (its low 32 bits where it is wider: see Id)
    RECT rect{};                 // in the parent's client coordinates (the screen's for top-level
                                 // windows); the parent's index files the window there
    RECT client{};               // relative to the window's top-left corner
    WNDPROC procedure = nullptr;
    ExtraBytes extraBytes;       // as many as the class gives its windows
    uint64_t order = 0;

    SurfaceHold surface;  // what the window's device contexts draw on; made on first use
    PropertyList properties;
    CompactText text;
    std::unique_ptr<WindowRarePart> rare;  // null while each of its fields has its first value

    HINSTANCE Instance() const { return rare ? rare->instance : nullptr; }
    HWND Owner() const { return rare ? rare->owner : nullptr; }
    HMENU Menu() const { return rare ? rare->menu : nullptr; }
    LONG_PTR UserData() const { return rare ? rare->userData : 0; }
    RECT RestoredRect() const { return rare ? rare->restoredRect : RECT{}; }
    LONG_PTR Id() const { return rare != nullptr && rare->wideId != 0 ? rare->wideId : shortId; }
    void StoreId(LONG_PTR id) {
        shortId = static_cast<int32_t>(id);
        SetRare(&WindowRarePart::wideId, id == shortId ? LONG_PTR(0) : id);
    }
    HWND FirstChild() const { return rare ? HWND(rare->firstChild) : nullptr; }
    HWND LastChild() const { return rare ? HWND(rare->lastChild) : nullptr; }
    // The index of the children, to ask (empty for a window that never had a child) and to
    // change (made with the first child).
    const ChildIndex& IndexOfChildren() const { return rare ? rare->childIndex : NoChildIndex(); }
    ChildIndex& IndexOfChildrenToChange() { return Rare().childIndex; }
    WindowClass* Class() const { return ClassByNumber(classNumber); }
    size_t ExtraSize() const {
        const WindowClass* windowClass = Class();
        return windowClass != nullptr ? static_cast<size_t>(std::max(0, windowClass->info.cbWndExtra)) : 0;
    }
    std::span<unsigned char> ExtraBytesOfClass() { return extraBytes.Bytes(ExtraSize()); }
    // Sets a field of the rare part, made only for a value other than the first.
    template <typename Field>
    void SetRare(Field WindowRarePart::*field, Field value) {
        if (rare == nullptr && value == Field{}) return;
        Rare().*field = value;
    }
    WindowRarePart& Rare() {
        if (rare == nullptr) rare = std::make_unique<WindowRarePart>();
        return *rare;
    }

private:
    static const ChildIndex& NoChildIndex() {
        static const ChildIndex none;
        return none;
    }
};
static_assert(sizeof(Window) == 128, "a field added to Window costs a third line per window");
static_assert(offsetof(Window, client) + sizeof(RECT) <= 64, "the window's place lies in its first line");

// The table's slots, as a look-up reads them: it is done by nearly every call of the window
// manager, several times, so it is inline and reads one pointer and the record's handle.
namespace window_slots {

// A handle is kFirstHandle plus (generation << kSlotBits | slot) steps of kHandleStep: the
// first windows of a run get the handles they always had, and every handle fits in 32 bits.
constexpr uintptr_t kDesktopHandle = 0x10010;
constexpr uintptr_t kFirstHandle = 0x10020;
constexpr uintptr_t kHandleStep = 0x10;
constexpr unsigned kSlotBits = 20;
constexpr uint32_t kMostSlots = 1u << kSlotBits;
constexpr uint32_t kGenerations = 1u << 7;  // a slot that has used them all is retired
constexpr uintptr_t kHandleSpan = (uintptr_t(kGenerations) << kSlotBits) * kHandleStep;

constexpr uint32_t kNoSlot = ~uint32_t(0);

// The records live in chunks that never move; each slot made so far is found by its number in
// one flat table (null past the last one made), so that a look-up reads one entry of it and the
// handle of the record there. The table takes address space for every slot a handle can name,
// but only the pages of the entries in use are ever touched.
constexpr unsigned kChunkBits = 6;
constexpr uint32_t kChunkSlots = 1u << kChunkBits;
// Inline variables: the host and the module each link this library, and the loader binds both
// to one copy of each (a plain global would be defined twice).
inline Window* g_slots[kMostSlots] = {};
inline Window* g_desktop = nullptr;  // null until the desktop is first needed
Window& MakeDesktop();

}  // namespace window_slots

inline HWND DesktopHandle() { return reinterpret_cast<HWND>(window_slots::kDesktopHandle); }
inline bool IsDesktop(const Window& window) { return window.handle == DesktopHandle(); }

// The desktop: the parent of every top-level window, covering the screen.
inline Window& Desktop() {
    return window_slots::g_desktop != nullptr ? *window_slots::g_desktop : window_slots::MakeDesktop();
}

// The slot of a handle of the table's form.
inline uint32_t SlotOf(HWND handle) {
    using namespace window_slots;
    return static_cast<uint32_t>(((reinterpret_cast<uintptr_t>(handle) - kFirstHandle) / kHandleStep) & (kMostSlots - 1));
}

// The window of that handle, or null for a dead or unknown one.
inline Window* LookUp(HWND handle) {
    using namespace window_slots;
    const uintptr_t offset = reinterpret_cast<uintptr_t>(handle) - kFirstHandle;
    if (offset < kHandleSpan && offset % kHandleStep == 0) {
        Window* const found = g_slots[SlotOf(handle)];
        return found != nullptr && found->handle == handle ? found : nullptr;
    }
    return handle == DesktopHandle() ? &Desktop() : nullptr;
}
// Starts bringing the window's record (its tree links, message and painting state) into the
// cache, for walks that know which window comes next and have work to do before they get
// there, and for operations that read all of it at once; nothing for an unknown handle.
void PrefetchWindow(HWND handle);
// The same, setting ERROR_INVALID_WINDOW_HANDLE when there is none.
void FailInvalidWindowHandle();
inline Window* LookUpOrFail(HWND handle) {
    Window* window = LookUp(handle);
    if (window == nullptr) FailInvalidWindowHandle();
    return window;
}
// Makes a window of the class under the parent with the id and rectangle, filed at once in the
// parent's index, and puts it at the bottom of the siblings; null when the table holds as many
// windows as it can.
Window* AddWindow(WindowClass* windowClass, HWND parent, LONG_PTR id, const RECT& rect);
// Takes a window out of the tree and the table; its handle is never valid again.
void RemoveWindow(HWND handle);
// Every live window except the desktop, parents before children.
std::vector<HWND> AllWindows();

// The children of a window in z-order, the top first, for walks during which nothing changes
// the tree (no message is sent).
class ChildWalk {
public:
    class iterator {
    public:
        explicit iterator(HWND at) : at_(at) {}
        HWND operator*() const { return at_; }
        iterator& operator++();
        bool operator!=(const iterator& other) const { return at_ != other.at_; }

    private:
        HWND at_;
    };
    explicit ChildWalk(const Window& parent) : first_(parent.FirstChild()) {}
    iterator begin() const { return iterator(first_); }
    iterator end() const { return iterator(nullptr); }

private:
    HWND first_;
};
inline ChildWalk Children(const Window& parent) { return ChildWalk(parent); }
// The children as they stand, for walks that send messages.
std::vector<HWND> ChildrenOf(const Window& parent);

// Moves a window within its siblings: to the top when `above` is null, else just below
// `above` (a sibling).
void Restack(Window& window, Window* above);
// Moves a window to another parent, at the top of its new siblings.
void Reparent(Window& window, Window& parent);
// Changes a window's rectangle or id, keeping the parent's index up to date. Every change of
// either goes through these.
void SetWindowRect(Window& window, const RECT& rect);
void SetWindowId(Window& window, LONG_PTR id);
// Every change of a window's place, size, client area, z-order, parent, style or existence
// calls this: what device contexts keep of each window's visible region is made again after it.
void NoteLayoutChange();
// The same for a change of that window's own place, size, client area or style.
void NoteLayoutChangeOf(const Window& window);
// The same for the window's redraw switched off or on: what is kept of the windows it cannot
// clip (those it lies below, or beside) stays.
void NoteRedrawChangeOf(const Window& window);
// The count of the changes that may alter what a window with children and its ancestors are
// (every change but those of windows without children): what is worked out from that holds
// while it stays. Read in line: nearly every question about a window's place or visibility asks.
inline uint64_t g_ancestryChanges = 0;  // counted by the two above
inline uint64_t AncestryChanges() { return g_ancestryChanges; }

// Answers about windows with children worked out from them and their ancestors (whether one
// shows, where its client area lies on the screen), kept for a few windows while the ancestry
// stays: a step that asks about each of a thousand children of one parent works out the
// parent's answer once, not a walk of its ancestors per child, and moving or hiding those
// children one by one keeps it. A window's entry is the slot its handle falls in; another
// window falling there replaces it.
template <typename Answer, size_t kSlots>
class KeptLayoutAnswers {
public:
    // The kept answer for the window, or the one `work` gives (then kept).
    template <typename Work>
    Answer Of(HWND handle, Work work) {
        const size_t slot = (reinterpret_cast<uintptr_t>(handle) / window_slots::kHandleStep) % kSlots;
        const uint64_t now = AncestryChanges();
        Entry& entry = entries_[slot];
        if (entry.handle == handle && entry.madeAt == now) return entry.answer;
        return Keep(entry, handle, now, work);
    }

private:
    struct Entry {
        HWND handle = nullptr;  // no window has the null handle
        uint64_t madeAt = 0;
        Answer answer{};
    };

    // Out of line, so that a question answered from its entry keeps no registers for the work.
    template <typename Work>
    [[gnu::noinline]] static Answer Keep(Entry& entry, HWND handle, uint64_t now, Work work) {
        entry = Entry{handle, now, work()};
        return entry.answer;
    }
    Entry entries_[kSlots]{};
};

// True when `a` lies above `b`; both are children of one parent.
inline bool IsAbove(const Window& a, const Window& b) { return a.order < b.order; }

bool IsChildWindow(const Window& window);  // WS_CHILD below a real parent
HWND TopLevelOf(HWND handle);              // the window itself when it is top-level
bool IsDescendant(HWND ancestor, HWND handle);
// The window and every descendant, parents before children.
std::vector<HWND> Subtree(HWND handle);
// The same, marking each as being destroyed; as large as the tree, so kept off the heap.
using DestroyedWindows = std::vector<HWND, MappedAllocator<HWND>>;
DestroyedWindows MarkSubtreeDestroying(HWND handle);

}  // namespace qxwin
