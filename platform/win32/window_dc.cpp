#include "platform/win32/window_dc.h"

#include <algorithm>
#include <cassert>

#include "platform/win32/dc_table.h"
#include "platform/win32/gdi_object_table.h"
#include "platform/win32/kernel.h"
#include "platform/win32/rectangles.h"
#include "platform/win32/window_internals.h"

using qxwin::LookUp;
using qxwin::Region;
using qxwin::Window;

namespace {

// A window of the chain from a window up to the desktop, with its client area's and its own
// rectangle's places on the screen. Walking the chain once gives every place the visible
// region needs, where looking each up again would walk the ancestors every time.
struct Link {
    const Window* window;
    POINT origin;  // of the client area
    RECT screen;   // the window's rectangle
};

Link LinkOf(const Window& window, POINT parentOrigin) {
    const RECT screen = qxwin::RectOffset(window.rect, parentOrigin.x, parentOrigin.y);
    return Link{&window, POINT{screen.left + window.client.left, screen.top + window.client.top}, screen};
}

// The window first, then each ancestor below the desktop (none for the desktop itself). Opening
// a DC sends no message, so one list serves every DC in turn, kept until the next is opened.
// The ancestors' links stay while the ancestry does (their places and the tree above them), so
// the DCs of a thousand children of one parent walk the ancestors once.
const std::vector<Link>& ChainOf(HWND handle) {
    static std::vector<Link> chain;
    static HWND ancestorsOf = nullptr;  // the parent whose ancestry chain[1..] holds
    static uint64_t ancestorsMadeAt = 0;
    const Window* self = LookUp(handle);
    if (self == nullptr || qxwin::IsDesktop(*self)) {
        chain.clear();
        ancestorsOf = nullptr;
        return chain;
    }
    if (chain.empty() || self->parent != ancestorsOf || ancestorsMadeAt != qxwin::AncestryChanges()) {
        chain.assign(1, Link{});
        for (const Window* window = LookUp(self->parent); window != nullptr && !qxwin::IsDesktop(*window); window = LookUp(window->parent))
            chain.push_back(Link{window, POINT{}, RECT{}});
        POINT parentOrigin{0, 0};
        for (auto link = chain.rbegin(); link + 1 != chain.rend(); ++link) {
            *link = LinkOf(*link->window, parentOrigin);
            parentOrigin = link->origin;
        }
        ancestorsOf = self->parent;
        ancestorsMadeAt = qxwin::AncestryChanges();
    }
    chain[0] = LinkOf(*self, chain.size() > 1 ? chain[1].origin : POINT{0, 0});
    return chain;
}

RECT ClientScreenRect(const Window& window, POINT origin) {
    return RECT{origin.x, origin.y, origin.x + window.client.right - window.client.left, origin.y + window.client.bottom - window.client.top};
}

// Whether the window at `at` and every ancestor of it are visible.
bool Shown(const std::vector<Link>& chain, size_t at) {
    return std::all_of(chain.begin() + std::ptrdiff_t(std::min(at, chain.size())), chain.end(),
                       [](const Link& link) { return (link.window->style & WS_VISIBLE) != 0; });
}

// The desktop stands at the end of every chain: its client area is the screen.
Link LinkAt(const std::vector<Link>& chain, size_t at) {
    if (at < chain.size()) return chain[at];
    const Window& desktop = qxwin::Desktop();
    return Link{&desktop, POINT{0, 0}, desktop.rect};
}

// A part of many rectangles is looked up by its bounds, a large one of a few rectangle by
// rectangle (a window's frame is four bands round its client area, where few children reach);
// a small part is looked up by its bounds, which meets no more windows than its rectangles do.
constexpr size_t kPartRectsLookedUpOneByOne = 8;
constexpr LONG kSmallPartArea = 128 * 128;

bool LookedUpOneByOne(std::span<const RECT> rects, const RECT& bounds) {
    return rects.size() <= kPartRectsLookedUpOneByOne &&
           (long long)(bounds.right - bounds.left) * (bounds.bottom - bounds.top) > kSmallPartArea;
}

bool Touches(const RECT& rect, const RECT* part, size_t count) {
    return std::any_of(part, part + count, [&](const RECT& r) { return !qxwin::RectIsEmpty(qxwin::RectIntersection(rect, r)); });
}

// The children the parent's index files near the screen rectangles (its client area at
// `origin`), each once. The answer is read before the next query, which reuses its room (a
// query meets a few dozen children; the room of a much larger answer is not kept).
const std::vector<HWND>& ChildrenNear(const Window& parent, POINT origin, const RECT* lookups, size_t count) {
    constexpr size_t kMostRoomKept = 64;
    static std::vector<HWND> near;
    if (near.capacity() > kMostRoomKept) near = std::vector<HWND>();
    near.clear();
    for (size_t i = 0; i < count; ++i) parent.IndexOfChildren().Near(qxwin::RectOffset(lookups[i], -origin.x, -origin.y), near);
    if (count > 1) {
        std::sort(near.begin(), near.end());
        near.erase(std::unique(near.begin(), near.end()), near.end());
    }
    return near;
}

// The screen area that the visible children of a window (its client area at `origin` on the
// screen) cover within a screen part, counting only the children `wanted` takes.
template <typename Wanted>
Region CoveredByChildren(const Window& parent, POINT origin, const Region& part, Wanted wanted) {
    const std::span<const RECT> rects = part.Rects();
    const RECT bounds = part.Bounds();
    const bool oneByOne = LookedUpOneByOne(rects, bounds);
    const RECT* lookups = oneByOne ? rects.data() : &bounds;
    const size_t count = oneByOne ? rects.size() : 1;
    const std::vector<HWND>& near = ChildrenNear(parent, origin, lookups, count);
    std::vector<RECT> covered;
    for (HWND handle : near) {
        const Window* child = LookUp(handle);
        if (!(child->style & WS_VISIBLE) || !wanted(*child)) continue;
        RECT onScreen = qxwin::RectOffset(child->rect, origin.x, origin.y);
        if (Touches(onScreen, lookups, count)) covered.push_back(onScreen);
    }
    return Region::Union(covered);
}

// The part of a screen area of the window chain[at] left after the siblings above it that it
// clips (top-level windows always clip one another; a child clips them by style or flag).
Region ClippedBySiblings(const std::vector<Link>& chain, size_t at, Region visible, bool clipFlag) {
    const Window& window = *chain[at].window;
    const bool clipSiblings = !qxwin::IsChildWindow(window) || (window.style & WS_CLIPSIBLINGS) || clipFlag;
    if (!clipSiblings || window.above == nullptr || visible.Empty()) return visible;
    auto above = [&](const Window& sibling) { return qxwin::IsAbove(sibling, window); };
    const Link parent = LinkAt(chain, at + 1);
    return Region::Combine(visible, CoveredByChildren(*LookUp(window.parent), parent.origin, visible, above), RGN_DIFF);
}

// What shows of the client area of chain[at] (screen coordinates): inside the client area of it
// and of every ancestor below the desktop, without the siblings each of them clips.
Region ClientShown(const std::vector<Link>& chain, size_t at) {
    Region visible(ClientScreenRect(*chain[at].window, chain[at].origin));
    for (size_t i = at; i < chain.size() && !visible.Empty(); ++i) {
        if (i != at) visible = visible.Intersect(Region(ClientScreenRect(*chain[i].window, chain[i].origin)));
        visible = ClippedBySiblings(chain, i, std::move(visible), false);
    }
    return visible;
}

uint64_t g_layoutChanges = 0;

// The last layout changes that change no place or size: a window's redraw switched off or on,
// which alters only what that window takes from the siblings below it (and from its parent)
// and what of its own descendants shows. Each is in the slot of its count; a change whose slot
// holds another count may have changed anything.
struct RedrawChange {
    uint64_t at = 0;
    HWND window = nullptr;
    RECT screen{};
};
constexpr size_t kRedrawChangesKept = 8;
RedrawChange g_redrawChanges[kRedrawChangesKept];

// Whether what is worked out of the window (`screen` its rectangle) may depend on the changed
// window: when that is the window, one of its ancestors or children, or a sibling of either
// above it that reaches into its rectangle.
bool Reaches(const RedrawChange& change, const Window& window, const RECT& screen) {
    const Window* changed = LookUp(change.window);
    if (changed == nullptr || changed->parent == window.handle) return true;
    for (const Window* link = &window; link != nullptr && !qxwin::IsDesktop(*link); link = LookUp(link->parent)) {
        if (link == changed) return true;
        if (link->parent == changed->parent)
            return qxwin::IsAbove(*changed, *link) && !qxwin::RectIsEmpty(qxwin::RectIntersection(change.screen, screen));
    }
    return false;
}

// Whether the changes after the count `since` left what is worked out of the window as it was.
bool UnchangedSince(uint64_t since, const Window& window, const RECT& screen) {
    if (g_layoutChanges - since > kRedrawChangesKept) return false;
    for (uint64_t at = since + 1; at <= g_layoutChanges; ++at) {
        const RedrawChange& change = g_redrawChanges[at % kRedrawChangesKept];
        if (change.at != at || Reaches(change, window, screen)) return false;
    }
    return true;
}

// What is worked out of the windows asked about last, kept until the next change of the window
// layout that may alter it, in a table of kSlots entries that lives in the
// table itself (no entry on the heap): a key's entry is the slot it falls in, and another key
// falling there takes it. Keys are window handles, with flags in their two low bits.
template <typename Value, size_t kSlots>
class KeptSinceLayoutChange {
public:
    // The key's entry; a default value when it is not kept (then `made`, when given, is set).
    Value& Of(const Window& window, uint64_t key, const RECT& screen, bool* made = nullptr) {
        Entry& entry = entries_[(key / qxwin::window_slots::kHandleStep + key % 4) % kSlots];
        const bool fresh = entry.key != key || (entry.madeAt != g_layoutChanges && !UnchangedSince(entry.madeAt, window, screen));
        if (fresh) entry = Entry{key, g_layoutChanges, Value{}};
        entry.madeAt = g_layoutChanges;
        if (made != nullptr) *made = fresh;
        return entry.value;
    }

private:
    struct Entry {
        uint64_t key = 0;  // no window has the null handle
        uint64_t madeAt = 0;
        Value value{};
    };
    Entry entries_[kSlots];
};

uint64_t KeyOf(HWND window, DWORD flagBits = 0) { return uint64_t(reinterpret_cast<uintptr_t>(window)) | flagBits; }

// What shows of the client areas of the windows with children asked about last: the thousand
// children of one parent each take their parent's instead of walking the ancestors again.
const Region& ClientsShownOf(const std::vector<Link>& chain, size_t at) {
    static KeptSinceLayoutChange<Region, 16> shown;
    bool made = false;
    Region& region = shown.Of(*chain[at].window, KeyOf(chain[at].window->handle), chain[at].screen, &made);
    if (made) region = ClientShown(chain, at);
    return region;
}

// The part of a screen area of the window (chain[at], with its ancestors after it; the desktop
// past the end) that drawing reaches: what shows of its parent's client area, without the siblings above a
// window that clips its siblings and, with DCX_CLIPCHILDREN, without the window's visible
// children. Only the windows that reach into what is left of the area are looked at.
Region VisibleRegion(const std::vector<Link>& chain, size_t at, Region visible, DWORD flags) {
    if (at < chain.size()) visible = ClippedBySiblings(chain, at, std::move(visible), (flags & DCX_CLIPSIBLINGS) != 0);
    if (at + 1 < chain.size() && !visible.Empty()) visible = visible.Intersect(ClientsShownOf(chain, at + 1));
    if ((flags & DCX_CLIPCHILDREN) && !visible.Empty()) {
        const Link self = LinkAt(chain, at);
        visible = Region::Combine(visible, CoveredByChildren(*self.window, self.origin, visible, [](const Window&) { return true; }), RGN_DIFF);
    }
    return visible;
}

// The visible region over their whole rectangle of the windows whose DCs were opened last:
// painting a window opens several device contexts on it one after another (its frame's, its
// client area's, ...), and a parent of a thousand children several between theirs. The region a
// DC reaches is the kept one within the DC's area, since every step of the visible region is
// taken pixel by pixel. A window that clips its children works out, for its first DC after a
// change, only the part that DC reaches (a parent of a thousand children asked for a small part
// once between two moves pays for that part only); its second DC keeps the whole. Windows with
// children are kept apart from those without, so that a parent's region, the costly one, stays
// while its children are painted one after another.
class KeptVisibleRegions {
public:
    // `make` gives the visible region within a screen area of the window.
    template <typename Make>
    Region Within(const Window& window, DWORD flagBits, bool clipsChildren, const RECT& whole, const Region& reach, Make make) {
        const uint64_t key = KeyOf(window.handle, flagBits);
        Kept& kept = window.FirstChild() != nullptr ? parents_.Of(window, key, whole) : others_.Of(window, key, whole);
        if (!kept.asked && clipsChildren) {
            kept.asked = true;
            return make(reach);
        }
        if (!kept.whole) {
            kept.region = make(Region(whole));
            kept.whole = true;
        }
        Region visible = kept.region.Intersect(reach);
        assert(visible == make(reach));
        return visible;
    }

private:
    struct Kept {
        bool asked = false;  // once since the last change
        bool whole = false;  // the region is kept
        Region region;
    };
    KeptSinceLayoutChange<Kept, 16> parents_;
    KeptSinceLayoutChange<Kept, 16> others_;
};

KeptVisibleRegions& Kept() {
    static KeptVisibleRegions kept;
    return kept;
}

// The clip flags as keys of the kept regions: two bits.
DWORD ClipFlagBits(DWORD flags) { return ((flags & DCX_CLIPCHILDREN) ? 1 : 0) | ((flags & DCX_CLIPSIBLINGS) ? 2 : 0); }

HWND WindowOrDesktop(HWND handle) { return handle == nullptr ? GetDesktopWindow() : handle; }

// A window's surface is as large as the window.
SIZE SurfaceSize(const Window& window) {
    return SIZE{std::max<LONG>(0, window.rect.right - window.rect.left), std::max<LONG>(0, window.rect.bottom - window.rect.top)};
}

// What a DC of the window draws on: the window's surface, made on first use; a DC that reaches
// nothing of a window that has drawn nothing yet (one out of view) records nothing, so it draws
// on a blank surface of the window's size that goes with it, and such a window holds none.
qxwin::SurfaceHold SurfaceToDrawOn(const Window& window, bool reachesNothing) {
    if (!reachesNothing || window.surface) return qxwin::SurfaceOfWindow(window.handle);
    const SIZE size = SurfaceSize(window);
    return qxwin::SurfaceHold::Make(size.cx, size.cy);
}

}  // namespace

namespace qxwin {

void NoteLayoutChange() {
    ++g_layoutChanges;
    ++g_ancestryChanges;
}

void NoteLayoutChangeOf(const Window& window) {
    ++g_layoutChanges;
    if (window.FirstChild() != nullptr) ++g_ancestryChanges;
}

void NoteRedrawChangeOf(const Window& window) {
    NoteLayoutChangeOf(window);
    g_redrawChanges[g_layoutChanges % kRedrawChangesKept] = RedrawChange{g_layoutChanges, window.handle, ScreenRectOf(window.handle)};
}


// With DCX_PARENTCLIP a child's DC reaches what its parent's client area shows, so it draws on
// the parent's surface; its origin stays at the child's own corner.
HDC OpenWindowDC(HWND handle, DWORD flags, const Region* limit, const Region* clip) {
    Window* window = LookUpOrFail(handle);
    if (window == nullptr) return nullptr;
    const std::vector<Link>& chain = ChainOf(handle);
    const Link self = LinkAt(chain, 0);
    RECT area = (flags & DCX_WINDOW) ? self.screen : ClientScreenRect(*window, self.origin);
    bool parentClip = (flags & DCX_PARENTCLIP) && IsChildWindow(*window);
    const size_t targetAt = parentClip ? 1 : 0;
    const Link target = LinkAt(chain, targetAt);
    // The limits narrow the area before the windows over it are looked for.
    Region reach(parentClip ? ClientScreenRect(*target.window, target.origin) : area);
    if (limit != nullptr) reach = reach.Intersect(limit->Offset(self.origin.x, self.origin.y));
    if (clip != nullptr && (flags & DCX_INTERSECTRGN)) reach = reach.Intersect(*clip);
    const DWORD clipFlags = parentClip ? 0 : flags & (DCX_CLIPCHILDREN | DCX_CLIPSIBLINGS);
    Region visible;
    if (Shown(chain, targetAt))
        visible = Kept().Within(*target.window, ClipFlagBits(clipFlags),
                                (clipFlags & DCX_CLIPCHILDREN) && target.window->FirstChild() != nullptr, target.screen, reach,
                                [&](const Region& part) { return VisibleRegion(chain, targetAt, part, clipFlags); });
    if (clip != nullptr && (flags & DCX_EXCLUDERGN)) visible = Region::Combine(visible, *clip, RGN_DIFF);
    HDC made = nullptr;
    gdi::DeviceContext& dc = gdi::AddDC(&made);
    dc.now = gdi::DefaultAttributes();
    dc.now.surface = SurfaceToDrawOn(*target.window, visible.Empty());
    dc.window = handle;
    dc.surfaceOrigin = POINT{area.left - target.screen.left, area.top - target.screen.top};
    dc.visible = visible.Offset(-area.left, -area.top);
    return made;
}

// The frame is cut out of what the DC of the whole window reaches in the DC's own coordinates,
// where its bands are made: nothing is moved to the screen and back. A DC that reaches one
// rectangle has the frame's bands made within it at once, with no frame of the whole window
// to intersect.
HDC OpenFrameDC(HWND handle) {
    const Window* window = LookUpOrFail(handle);
    if (window == nullptr) return nullptr;
    const RECT outer{0, 0, window->rect.right - window->rect.left, window->rect.bottom - window->rect.top};
    HDC made = OpenWindowDC(handle, DCX_WINDOW | ClipFlagsOfStyle(handle), nullptr);
    Region& visible = *gdi::FindDC(made)->visible;
    if (visible.Complexity() == SIMPLEREGION)
        visible = Region::Frame(RectIntersection(visible.Bounds(), outer), window->client);
    else
        visible = visible.Intersect(Region::Frame(outer, window->client));
    return made;
}

// The surface follows the window's size.
SurfaceHold SurfaceOfWindow(HWND handle) {
    Window* window = LookUp(handle);
    const SIZE size = SurfaceSize(*window);
    if (!window->surface) window->surface = SurfaceHold::Make(size.cx, size.cy);
    window->surface->Resize(size.cx, size.cy);
    return window->surface;
}

DWORD ClipFlagsOfStyle(HWND handle) {
    Window* window = LookUp(handle);
    DWORD style = window == nullptr ? 0 : window->style;
    return ((style & WS_CLIPCHILDREN) ? DCX_CLIPCHILDREN : 0) | ((style & WS_CLIPSIBLINGS) ? DCX_CLIPSIBLINGS : 0);
}

}  // namespace qxwin

// A null window stands for the screen.
HDC WINAPI GetDC(HWND handle) {
    HWND window = WindowOrDesktop(handle);
    return qxwin::OpenWindowDC(window, qxwin::ClipFlagsOfStyle(window), nullptr);
}

// Every DC is a cached one here, so DCX_CACHE changes nothing. The clip region is in screen
// coordinates; an unknown region handle fails the call.
HDC WINAPI GetDCEx(HWND handle, HRGN clip, DWORD flags) {
    const qxwin::Region* region = clip != nullptr ? qxwin::gdi::FindRegion(clip) : nullptr;
    if (clip != nullptr && region == nullptr && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) return nullptr;
    return qxwin::OpenWindowDC(WindowOrDesktop(handle), flags, nullptr, region);
}

HDC WINAPI GetWindowDC(HWND handle) {
    HWND window = WindowOrDesktop(handle);
    return qxwin::OpenWindowDC(window, DCX_WINDOW | qxwin::ClipFlagsOfStyle(window), nullptr);
}

// Answers 1 when the DC was the window's and is released, 0 otherwise.
int WINAPI ReleaseDC(HWND handle, HDC dc) {
    qxwin::gdi::DeviceContext* found = qxwin::gdi::FindDC(dc);
    if (found == nullptr || found->window == nullptr || found->window != WindowOrDesktop(handle)) return 0;
    qxwin::gdi::RemoveDC(dc);
    return 1;
}
