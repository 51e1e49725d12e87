#include "platform/win32/window_dc.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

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

// The screen area that the visible children of a window (its client area at `origin` on the
// screen) cover within a screen part, counting only the children `wanted` takes.
template <typename Wanted>
Region CoveredByChildren(const Window& parent, POINT origin, const Region& part, Wanted wanted) {
    const std::span<const RECT> rects = part.Rects();
    const RECT bounds = part.Bounds();
    const bool oneByOne = LookedUpOneByOne(rects, bounds);
    const RECT* lookups = oneByOne ? rects.data() : &bounds;
    const size_t count = oneByOne ? rects.size() : 1;
    std::vector<HWND> near;
    for (size_t i = 0; i < count; ++i) {
        std::vector<HWND> found = parent.childIndex.Near(qxwin::RectOffset(lookups[i], -origin.x, -origin.y));
        if (near.empty()) near.swap(found);
        else near.insert(near.end(), found.begin(), found.end());
    }
    if (count > 1) {
        std::sort(near.begin(), near.end());
        near.erase(std::unique(near.begin(), near.end()), near.end());
    }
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

// What shows of each window's client area, kept until the next change of the window layout:
// the thousand children of one parent each take their parent's instead of walking the
// ancestors again. Bounded: it starts again empty when it holds kMostKept windows.
class KeptClientsShown {
public:
    const Region& Of(const std::vector<Link>& chain, size_t at) {
        if (madeAt_ != g_layoutChanges || shown_.size() >= kMostKept) {
            shown_.clear();
            madeAt_ = g_layoutChanges;
        }
        auto [found, made] = shown_.try_emplace(chain[at].window->handle);
        if (made) found->second = ClientShown(chain, at);
        return found->second;
    }

private:
    static constexpr size_t kMostKept = 4096;
    std::unordered_map<HWND, Region> shown_;
    uint64_t madeAt_ = 0;
};

KeptClientsShown& ClientsShown() {
    static KeptClientsShown kept;
    return kept;
}

// The part of a screen area of the window (chain[at], with its ancestors after it; the desktop
// past the end) that drawing reaches: what shows of its parent's client area, without the siblings above a
// window that clips its siblings and, with DCX_CLIPCHILDREN, without the window's visible
// children. Only the windows that reach into what is left of the area are looked at.
Region VisibleRegion(const std::vector<Link>& chain, size_t at, Region visible, DWORD flags) {
    if (at < chain.size()) visible = ClippedBySiblings(chain, at, std::move(visible), (flags & DCX_CLIPSIBLINGS) != 0);
    if (at + 1 < chain.size() && !visible.Empty()) visible = visible.Intersect(ClientsShown().Of(chain, at + 1));
    if ((flags & DCX_CLIPCHILDREN) && !visible.Empty()) {
        const Link self = LinkAt(chain, at);
        visible = Region::Combine(visible, CoveredByChildren(*self.window, self.origin, visible, [](const Window&) { return true; }), RGN_DIFF);
    }
    return visible;
}

// The visible region of each window over its whole rectangle, kept until the next change of
// the window layout: painting a thousand windows opens several device contexts on each, and on
// their parent, between two changes. The region a DC reaches is the kept one within the DC's
// area, since every step of the visible region is taken pixel by pixel. A window that clips
// its children works out, for its first DC after a change, only the part that DC reaches (a
// parent of a thousand children asked for a small part once between two moves pays for that
// part only); its second DC keeps the whole. Bounded: it starts again empty when it holds
// kMostKept windows.
class KeptVisibleRegions {
public:
    // `make` gives the visible region within a screen area of the window.
    template <typename Make>
    Region Within(HWND window, DWORD flags, bool clipsChildren, const RECT& whole, const Region& reach, Make make) {
        if (madeAt_ != g_layoutChanges || kept_.size() >= kMostKept) {
            kept_.clear();
            madeAt_ = g_layoutChanges;
        }
        Kept& kept = kept_[Key(window, flags)];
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
    static constexpr size_t kMostKept = 4096;
    static uint64_t Key(HWND window, DWORD flags) { return (uint64_t(reinterpret_cast<uintptr_t>(window)) << 2) | flags; }

    std::unordered_map<uint64_t, Kept> kept_;
    uint64_t madeAt_ = 0;
};

KeptVisibleRegions& Kept() {
    static KeptVisibleRegions kept;
    return kept;
}

// The clip flags as keys of the kept regions: two bits.
DWORD ClipFlagBits(DWORD flags) { return ((flags & DCX_CLIPCHILDREN) ? 1 : 0) | ((flags & DCX_CLIPSIBLINGS) ? 2 : 0); }

HWND WindowOrDesktop(HWND handle) { return handle == nullptr ? GetDesktopWindow() : handle; }

}  // namespace

namespace qxwin {

void NoteLayoutChange() {
    ++g_layoutChanges;
    ++g_ancestryChanges;
}

void NoteLayoutChangeOf(const Window& window) {
    ++g_layoutChanges;
    if (window.firstChild != nullptr) ++g_ancestryChanges;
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
        visible = Kept().Within(target.window->handle, ClipFlagBits(clipFlags),
                                (clipFlags & DCX_CLIPCHILDREN) && target.window->firstChild != nullptr, target.screen, reach,
                                [&](const Region& part) { return VisibleRegion(chain, targetAt, part, clipFlags); });
    if (clip != nullptr && (flags & DCX_EXCLUDERGN)) visible = Region::Combine(visible, *clip, RGN_DIFF);
    HDC made = nullptr;
    gdi::DeviceContext& dc = gdi::AddDC(&made);
    dc.now = gdi::DefaultAttributes();
    dc.now.surface = SurfaceOfWindow(target.window->handle);
    dc.window = handle;
    dc.surfaceOrigin = POINT{area.left - target.screen.left, area.top - target.screen.top};
    dc.visible = visible.Offset(-area.left, -area.top);
    return made;
}

// The frame is cut out of what the DC of the whole window reaches in the DC's own coordinates,
// where its bands are made: nothing is moved to the screen and back.
HDC OpenFrameDC(HWND handle) {
    const Window* window = LookUpOrFail(handle);
    if (window == nullptr) return nullptr;
    const RECT outer{0, 0, window->rect.right - window->rect.left, window->rect.bottom - window->rect.top};
    const Region frame = Region::Frame(outer, window->client);
    HDC made = OpenWindowDC(handle, DCX_WINDOW | ClipFlagsOfStyle(handle), nullptr);
    gdi::DeviceContext& dc = *gdi::FindDC(made);
    dc.visible = dc.visible->Intersect(frame);
    return made;
}

// The surface follows the window's size.
SurfaceHold SurfaceOfWindow(HWND handle) {
    Window* window = LookUp(handle);
    int width = std::max<int>(0, window->rect.right - window->rect.left);
    int height = std::max<int>(0, window->rect.bottom - window->rect.top);
    if (!window->surface) window->surface = SurfaceHold::Make(width, height);
    window->surface->Resize(width, height);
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
