#include "platform/win32/update_region.h"

#include <algorithm>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/win32/gdi_object_table.h"
#include "platform/win32/gdi_regions.h"
#include "platform/win32/kernel.h"
#include "platform/win32/rectangles.h"
#include "platform/win32/window_geometry.h"
#include "platform/win32/window_internals.h"

using qxwin::LookUp;
using qxwin::Region;
using qxwin::Window;

namespace {

RECT ClientBounds(const Window& window) {
    return RECT{0, 0, window.client.right - window.client.left, window.client.bottom - window.client.top};
}

// A part of the client area (all of it for none), in client coordinates.
Region PartOf(const Window& window, const Region* part) {
    Region bounds(ClientBounds(window));
    return part != nullptr ? part->Intersect(bounds) : bounds;
}

// The update regions of the windows whose record says they have one, by slot (the desktop's
// first): most windows have none but between an invalidation and the paint that follows. The
// table holds a region a slot up to the highest slot that had one, in place, so that reading
// a window's update (as each invalidation of a window already invalid does) reads the table
// alone, and keeps its room when the last update is painted, so that the invalidations of the
// next change (a control placed among ten thousand) do not grow it again from nothing. A place
// is read only for a window that has one: the others hold an empty region, or the region of a
// window that had the slot before. Never destroyed: while windows hold updates, their regions
// are reached from here.
class UpdateRegions {
public:
    const Region& Of(const Window& window) const { return window.hasUpdate ? regions_[Place(window.handle)] : NoRegion(); }
    void Set(Window& window, Region region) {
        if (!window.hasUpdate && region.Empty()) return;
        const size_t place = Place(window.handle);
        if (place >= size_) Grow(place + 1);
        window.hasUpdate = !region.Empty();
        regions_[place] = std::move(region);
    }

private:
    static size_t Place(HWND handle) { return handle == qxwin::DesktopHandle() ? 0 : size_t(qxwin::SlotOf(handle)) + 1; }
    static const Region& NoRegion() {
        static const Region none;
        return none;
    }
    void Grow(size_t least) {
        const size_t size = std::max(least, size_ * 2);
        Region* grown = new Region[size];
        if (regions_ != nullptr) std::move(regions_, regions_ + size_, grown);
        delete[] std::exchange(regions_, grown);
        size_ = size;
    }

    Region* regions_ = nullptr;
    size_t size_ = 0;
};

UpdateRegions g_updates;  // constant-initialised, so ready before any window is made
UpdateRegions& Updates() { return g_updates; }

// A part the update already holds leaves it as it is (a list invalidating row after row of a
// window already invalid whole costs a look-up each, not a combination).
bool NeedsPaint(const Window& window) { return window.hasUpdate || window.framePending || window.internalPaintPending; }

// The windows that may need painting, in the order they came to (each once: the record's
// listedForPaint says it is in): a window goes in when its update, frame or internal paint
// becomes pending, and leaves when it is met needing nothing (or gone), so that finding the
// windows to paint looks at these, not at every window. Handles as their 32-bit numbers.
std::vector<uint32_t>& MayNeedPaint() {
    static std::vector<uint32_t> windows;
    return windows;
}

// How many times a window came to need painting (a walk that paints what needs it looks at
// more than it found at its start only when this moved).
uint64_t g_cameToNeedPaint = 0;

// A window that needed painting before a change is among them already.
void NotePending(Window& window, bool wasPending = false) {
    if (wasPending || !NeedsPaint(window)) return;
    if (!window.listedForPaint) {
        window.listedForPaint = true;
        MayNeedPaint().push_back(qxwin::HandleNumber(window.handle));
    }
    ++g_cameToNeedPaint;
}

// Calls `visit` with each window that needs painting among those that may; those met needing
// nothing (or gone) leave them. Once none is left, a list grown large (a whole window of
// controls invalidated at once) gives its room back.
template <typename Visit>
void ForEachNeedingPaint(Visit visit) {
    constexpr size_t kRoomKept = 256;
    std::vector<uint32_t>& pending = MayNeedPaint();
    size_t kept = 0;
    for (const uint32_t number : pending) {
        const HWND handle = qxwin::HandleFromNumber(number);
        Window* window = LookUp(handle);
        if (window == nullptr || !NeedsPaint(*window)) {
            if (window != nullptr) window->listedForPaint = false;
            qxwin::ForgetUnmergedUpdate(handle);
            continue;
        }
        pending[kept++] = number;
        visit(handle);
    }
    pending.resize(kept);
    if (kept == 0 && pending.capacity() > kRoomKept) std::vector<uint32_t>().swap(pending);
}

// The window's place in a walk of the tree from the desktop, parents before children, each
// level's children in z-order: the order numbers of its ancestors and its own, from the top,
// written over `place` (whose room is kept: the search for the next window to paint asks for
// the place of every window waiting).
void WalkPlace(HWND handle, std::vector<uint64_t>& place) {
    place.clear();
    for (const Window* window = LookUp(handle); window != nullptr && !qxwin::IsDesktop(*window); window = LookUp(window->parent))
        place.push_back(window->order);
    std::reverse(place.begin(), place.end());
}

// Rectangles added to a window's update and not merged into it yet: a window invalidated
// piece by piece (a hundred controls moved over their parent) gathers them and merges them in
// one sweep when its update is next read, where merging each as it came copied the whole region
// every time. A window's update is never empty while it holds such rectangles. Entries go with
// their window's entry among the windows that may need painting.
constexpr size_t kMostUnmerged = 256;

// The gathered rectangles by window. A window's list goes when it is merged or forgotten, but
// its room stays for the next list begun (a drag gathers a hundred controls' places on one
// window every time), so that the growth to a few hundred rectangles is paid once, not at
// every drag; no more room than a full list's is kept.
class UnmergedRects {
public:
    std::vector<RECT>& Of(HWND window) {
        auto [at, begun] = lists_.try_emplace(window);
        if (begun) at->second.swap(room_);
        return at->second;
    }
    std::vector<RECT>* Find(HWND window) {
        auto found = lists_.find(window);
        return found != lists_.end() ? &found->second : nullptr;
    }
    void Forget(HWND window) {
        auto found = lists_.find(window);
        if (found == lists_.end()) return;
        std::vector<RECT>& rects = found->second;
        if (rects.capacity() > room_.capacity() && rects.capacity() <= kMostUnmerged) {
            rects.clear();
            room_.swap(rects);
        }
        lists_.erase(found);
    }

private:
    std::unordered_map<HWND, std::vector<RECT>> lists_;
    std::vector<RECT> room_;  // empty
};

UnmergedRects& Unmerged() {
    static UnmergedRects rects;
    return rects;
}

void MergeRects(Window& window, std::vector<RECT>& rects) {
    const std::span<const RECT> held = Updates().Of(window).Rects();
    rects.insert(rects.end(), held.begin(), held.end());
    Updates().Set(window, Region::Union(rects));
}

// Whether one of the last few rectangles gathered holds all of the region (a control's place
// is invalidated on its parent just after the larger area of its handles round it).
bool RecentlyGathered(const std::vector<RECT>& rects, const Region& added) {
    constexpr size_t kLooked = 4;
    const RECT bounds = added.Bounds();
    const size_t from = rects.size() > kLooked ? rects.size() - kLooked : 0;
    for (size_t i = rects.size(); i-- > from;)
        if (rects[i].left <= bounds.left && rects[i].top <= bounds.top && rects[i].right >= bounds.right && rects[i].bottom >= bounds.bottom)
            return true;
    return false;
}

void AddToUpdate(Window& window, const Region* part, bool erase) {
    Region added = PartOf(window, part);
    if (added.Empty()) return;
    const bool wasPending = NeedsPaint(window);
    if (!window.hasUpdate) {
        Updates().Set(window, std::move(added));
    } else if (!Updates().Of(window).Includes(added)) {
        std::vector<RECT>& rects = Unmerged().Of(window.handle);
        if (!RecentlyGathered(rects, added)) {
            const std::span<const RECT> adding = added.Rects();
            rects.insert(rects.end(), adding.begin(), adding.end());
            if (rects.size() >= kMostUnmerged) {
                MergeRects(window, rects);
                Unmerged().Forget(window.handle);
            }
        }
    }
    window.erasePending = window.erasePending || erase;
    NotePending(window, wasPending);
}

void RemoveFromUpdate(Window& window, const Region* part) {
    if (part == nullptr) qxwin::ForgetUnmergedUpdate(window.handle);
    Updates().Set(window, part == nullptr ? Region() : Region::Combine(qxwin::UpdateOf(window), *part, RGN_DIFF));
    if (!window.hasUpdate) window.erasePending = false;
}

bool Matches(UINT first, UINT last) { return (first == 0 && last == 0) || (first <= WM_PAINT && WM_PAINT <= last); }

// The part of a child under a part of its parent's client area, in the child's client
// coordinates; false when the child lies outside it.
bool PartOfChild(const Window& child, const Region* parentPart, Region* part) {
    Region area(child.rect);
    if (parentPart != nullptr) area = area.Intersect(*parentPart);
    if (area.Empty()) return false;
    *part = area.Offset(-(child.rect.left + child.client.left), -(child.rect.top + child.client.top));
    return true;
}

// The children under a part of the window's client area (all of them when the part is null).
std::vector<HWND> ChildrenUnder(const Window& window, const Region* part) {
    return part == nullptr ? qxwin::ChildrenOf(window) : window.IndexOfChildren().Near(part->Bounds());
}

// What RedrawWindow's flags do to one window, then to the children it reaches: all of them with
// RDW_ALLCHILDREN, none with RDW_NOCHILDREN, otherwise those of a window that does not clip
// its children (its painting covers them). Hidden windows are left alone: a child of a window
// found visible is visible by its own style. Marking sends no message, so the order the
// children are met in does not matter.
void MarkVisibleUpdate(Window* window, const Region* rect, UINT flags) {
    const bool wasPending = NeedsPaint(*window);
    if (flags & RDW_INVALIDATE) {
        AddToUpdate(*window, rect, (flags & RDW_ERASE) != 0);
        window->framePending = window->framePending || (flags & RDW_FRAME);
    }
    if (flags & RDW_VALIDATE) {
        RemoveFromUpdate(*window, rect);
        window->framePending = window->framePending && !(flags & RDW_NOFRAME);
    }
    if (flags & RDW_INTERNALPAINT) window->internalPaintPending = true;
    if (flags & RDW_NOINTERNALPAINT) window->internalPaintPending = false;
    if (flags & RDW_NOERASE) window->erasePending = false;
    NotePending(*window, wasPending);
    bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(window->style & WS_CLIPCHILDREN));
    if (!children || window->FirstChild() == nullptr) return;
    for (HWND child : ChildrenUnder(*window, rect)) {
        Window* shown = LookUp(child);
        Region part;
        if (shown != nullptr && (shown->style & WS_VISIBLE) && PartOfChild(*shown, rect, &part)) MarkVisibleUpdate(shown, &part, flags);
    }
}

// Appends the place of a window in the walk of a tree below its root (the order numbers of
// its ancestors below the root and its own, from the top); false, appending nothing, for a
// window outside the tree.
bool AppendPlaceBelow(HWND root, HWND handle, std::vector<uint64_t>& places) {
    const size_t from = places.size();
    for (const Window* window = LookUp(handle); window == nullptr || window->handle != root; window = LookUp(window->parent)) {
        if (window == nullptr || qxwin::IsDesktop(*window)) {
            places.resize(from);
            return false;
        }
        places.push_back(window->order);
    }
    std::reverse(places.begin() + std::ptrdiff_t(from), places.end());
    return true;
}

// Whether the walk of a tree meets the window at place `a` before the one at place `b`.
bool EarlierPlace(std::span<const uint64_t> a, std::span<const uint64_t> b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

// The members of the window's tree that need painting, in the walk's order, each with its
// place there: found among the windows that may need painting.
class PendingMembers {
public:
    explicit PendingMembers(HWND root) {
        ForEachNeedingPaint([&](HWND handle) {
            const size_t first = places_.size();
            if (AppendPlaceBelow(root, handle, places_)) members_.push_back(Member{handle, first, places_.size() - first});
        });
        // Most members are told apart by their first order numbers (children of the root). They
        // are often met in the walk's order already (a tree invalidated whole is listed so).
        auto earlier = [this](const Member& a, const Member& b) {
            if (a.count != 0 && b.count != 0 && places_[a.first] != places_[b.first]) return places_[a.first] < places_[b.first];
            return EarlierPlace(Place(a), Place(b));
        };
        if (!std::is_sorted(members_.begin(), members_.end(), earlier)) std::sort(members_.begin(), members_.end(), earlier);
    }
    size_t size() const { return members_.size(); }
    HWND operator[](size_t i) const { return members_[i].handle; }
    std::span<const uint64_t> PlaceOf(size_t i) const { return Place(members_[i]); }

private:
    struct Member {
        HWND handle;
        size_t first, count;  // its place in places_
    };
    std::span<const uint64_t> Place(const Member& member) const { return std::span(places_).subspan(member.first, member.count); }

    std::vector<Member> members_;
    std::vector<uint64_t> places_;
};

// Paints the member of a tree at once when it still needs it.
void PaintMember(HWND member, bool eraseOnly) {
    Window* window = LookUp(member);
    if (window == nullptr || !NeedsPaint(*window) || !IsWindowVisible(member)) return;
    if (eraseOnly) {
        qxwin::EraseNow(member);
        return;
    }
    qxwin::PaintPendingFrame(member);
    if ((window = LookUp(member)) != nullptr && (window->hasUpdate || window->internalPaintPending))
        SendMessageA(member, WM_PAINT, 0, 0);
}

// Paints the window at once when it needs it, then the children it reaches, in the walk of the
// tree. The members that needed painting at the start are those to paint while painting makes
// no other window need it; once it does, the walk goes on over every member after the last one
// painted, as a walk of the whole tree meets them. Without RDW_UPDATENOW in the RedrawWindow
// flags only the backgrounds are erased; RDW_NOCHILDREN keeps to the window.
void PaintNow(HWND handle, UINT flags) {
    const bool eraseOnly = (flags & RDW_UPDATENOW) == 0;
    const Window* self = LookUp(handle);
    if (self == nullptr) return;
    if ((flags & RDW_NOCHILDREN) || self->FirstChild() == nullptr) {
        PaintMember(handle, eraseOnly);
        return;
    }
    const uint64_t marked = g_cameToNeedPaint;
    const PendingMembers members(handle);
    size_t painted = 0;
    for (; painted < members.size() && g_cameToNeedPaint == marked; ++painted) PaintMember(members[painted], eraseOnly);
    if (painted == members.size() && g_cameToNeedPaint == marked) return;
    const std::span<const uint64_t> last = members.PlaceOf(painted - 1);
    const std::vector<HWND> walk = qxwin::Subtree(handle);
    auto next = std::upper_bound(walk.begin(), walk.end(), last, [handle](std::span<const uint64_t> place, HWND member) {
        std::vector<uint64_t> memberPlace;
        AppendPlaceBelow(handle, member, memberPlace);
        return EarlierPlace(place, memberPlace);
    });
    for (; next != walk.end(); ++next) PaintMember(*next, eraseOnly);
}

}  // namespace

namespace qxwin {

const Region& UpdateOf(Window& window) {
    if (std::vector<RECT>* rects = Unmerged().Find(window.handle)) {
        MergeRects(window, *rects);
        Unmerged().Forget(window.handle);
    }
    return Updates().Of(window);
}

void ForgetUnmergedUpdate(HWND handle) { Unmerged().Forget(handle); }

// Rectangles wait to be merged only into an update that is not empty.
void EmptyUpdate(Window& window) {
    if (!window.hasUpdate) return;
    ForgetUnmergedUpdate(window.handle);
    Updates().Set(window, Region());
}

// Every visible window of the tree, parents before children, gets its whole area and frame to
// paint. Nothing under a hidden window shows, so the walk does not go below one.
void InvalidateTree(HWND handle) {
    if (!IsWindowVisible(handle)) return;
    Window& window = *LookUp(handle);
    AddToUpdate(window, nullptr, true);
    window.framePending = true;
    NotePending(window);
    for (HWND child : Children(window))
        if (const Window* shown = LookUp(child); shown != nullptr && (shown->style & WS_VISIBLE) != 0) InvalidateTree(child);
}

void InvalidateUncovered(const RECT& place) {
    const Region uncovered(place);
    for (HWND top : Children(Desktop())) {
        Window* window = LookUp(top);
        Region part;
        if (window != nullptr && (window->style & WS_VISIBLE) && PartOfChild(*window, &uncovered, &part))
            MarkVisibleUpdate(window, &part, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

void PaintPendingFrame(HWND handle) {
    Window* window = LookUp(handle);
    if (window == nullptr || !window->framePending) return;
    window->framePending = false;
    SendMessageA(handle, WM_NCPAINT, 1, 0);
}

void MarkFramePending(Window& window) {
    window.framePending = true;
    NotePending(window);
}

// Parents before children, so that a parent paints first: the first window of the walk of the
// tree that needs painting, among those that may. A window whose frame alone needs painting is
// sent WM_NCPAINT here and gives no WM_PAINT; the search goes on after it in the walk.
bool TakePaintMessage(HWND filter, UINT first, UINT last, MSG* message) {
    if (!Matches(first, last)) return false;
    std::vector<uint64_t> after, nextPlace, place;
    bool searchedBefore = false;
    for (;;) {
        HWND next = nullptr;
        ForEachNeedingPaint([&](HWND handle) {
            if (handle == GetDesktopWindow() || !IsWindowVisible(handle)) return;
            if (filter != nullptr && handle != filter && !IsChild(filter, handle)) return;
            WalkPlace(handle, place);
            if ((searchedBefore && place <= after) || (next != nullptr && place >= nextPlace)) return;
            next = handle;
            nextPlace.swap(place);
        });
        if (next == nullptr) return false;
        PaintPendingFrame(next);
        Window* window = LookUp(next);
        if (window != nullptr && (window->hasUpdate || window->internalPaintPending)) {
            *message = MSG{next, WM_PAINT, 0, 0, GetTickCount(), POINT{}};
            return true;
        }
        after.swap(nextPlace);
        searchedBefore = true;
    }
}

}  // namespace qxwin

// A null window stands for every window.
BOOL WINAPI RedrawWindow(HWND handle, const RECT* rect, HRGN region, UINT flags) {
    if (handle == nullptr) {
        for (HWND top : qxwin::ChildrenOf(qxwin::Desktop())) RedrawWindow(top, rect, region, flags);
        return TRUE;
    }
    Window* window = qxwin::LookUpOrFail(handle);
    if (window == nullptr) return FALSE;
    // Marking sends no message, so the window and the region of the handle stay meanwhile.
    const qxwin::Region* area = region == nullptr ? nullptr : qxwin::gdi::FindRegion(region);
    qxwin::Region ofRect;
    if (area == nullptr && rect != nullptr) {
        ofRect = qxwin::Region(*rect);
        area = &ofRect;
    }
    if (IsWindowVisible(handle)) MarkVisibleUpdate(window, area, flags);
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) PaintNow(handle, flags);
    return TRUE;
}

// A null window stands for every window, with all its children.
BOOL WINAPI InvalidateRect(HWND handle, const RECT* rect, BOOL erase) {
    if (handle == nullptr) {
        for (HWND top : qxwin::Children(qxwin::Desktop())) qxwin::InvalidateTree(top);
        return TRUE;
    }
    return RedrawWindow(handle, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL WINAPI InvalidateRgn(HWND handle, HRGN region, BOOL erase) {
    if (region != nullptr && qxwin::gdi::FindRegion(region) == nullptr) return FALSE;
    return RedrawWindow(handle, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL WINAPI ValidateRect(HWND handle, const RECT* rect) {
    Window* window = qxwin::LookUpOrFail(handle);
    if (window == nullptr) return FALSE;
    std::optional<qxwin::Region> part;
    if (rect != nullptr) part = qxwin::Region(*rect);
    RemoveFromUpdate(*window, part ? &*part : nullptr);
    return TRUE;
}

BOOL WINAPI ValidateRgn(HWND handle, HRGN region) {
    Window* window = qxwin::LookUpOrFail(handle);
    const qxwin::Region* part = region != nullptr ? qxwin::gdi::FindRegion(region) : nullptr;
    if (window == nullptr || (region != nullptr && part == nullptr)) return FALSE;
    RemoveFromUpdate(*window, part);
    return TRUE;
}

int WINAPI GetUpdateRgn(HWND handle, HRGN region, BOOL erase) {
    if (qxwin::LookUpOrFail(handle) == nullptr || qxwin::gdi::FindRegion(region) == nullptr) return RGN_ERROR;
    if (erase) qxwin::EraseNow(handle);
    Window* window = LookUp(handle);
    if (window == nullptr) return RGN_ERROR;
    HRGN update = qxwin::gdi::NewRegion(qxwin::UpdateOf(*window));
    int kind = CombineRgn(region, update, nullptr, RGN_COPY);
    DeleteObject(update);
    return kind;
}

// Inside BeginPaint's WM_ERASEBKGND the update is still there, so it answers there too. With
// `erase`, a pending erase is done first.
BOOL WINAPI GetUpdateRect(HWND handle, LPRECT rect, BOOL erase) {
    if (qxwin::LookUpOrFail(handle) == nullptr) return FALSE;
    if (erase) qxwin::EraseNow(handle);
    Window* window = LookUp(handle);
    if (window == nullptr) return FALSE;
    if (rect != nullptr) *rect = qxwin::UpdateOf(*window).Bounds();
    return window->hasUpdate;
}

BOOL WINAPI UpdateWindow(HWND handle) {
    if (qxwin::LookUpOrFail(handle) == nullptr) return FALSE;
    PaintNow(handle, RDW_UPDATENOW);
    return TRUE;
}

BOOL WINAPI ScrollWindow(HWND handle, int dx, int dy, const RECT* scroll, const RECT* clip) {
    Window* window = qxwin::LookUpOrFail(handle);
    if (window == nullptr) return FALSE;
    RECT area = scroll != nullptr ? *scroll : ClientBounds(*window);
    if (clip != nullptr && !IntersectRect(&area, &area, clip)) return TRUE;
    if (scroll == nullptr) {
        for (HWND child : qxwin::ChildrenOf(*window)) {
            const Window* moved = LookUp(child);
            if (moved == nullptr) continue;
            SetWindowPos(child, nullptr, moved->rect.left + dx, moved->rect.top + dy, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    return InvalidateRect(handle, &area, TRUE);
}
