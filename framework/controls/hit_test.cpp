#include "framework/controls/hit_test.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "framework/controls/control_traits.h"
#include "framework/controls/selection.h"
#include "framework/controls/sub_objects.h"
#include "surface/objects/drop_down_list_box_objects.h"
#include "surface/surface_objects.h"

using namespace qxws_controls;

namespace {

constexpr LONG kLineSlack = 3;  // pixels around a line that still hit it
constexpr RECT kHidden = {-1, -1, -1, -1};

RECT SpanOfEnds(const ControlDefinition& d) {
    return {std::min(d.X, d.Width), std::min(d.Y, d.Height), std::max(d.X, d.Width), std::max(d.Y, d.Height)};
}

bool OnHiddenPage(const CQXWS_Object* object) { return IsTabPage(object) && !WindowVisible(object); }

RECT ScreenToSurface(CQXWS_ControlPainter* painter, RECT rect) {
    MapWindowPoints(nullptr, painter->SurfaceWindow, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Walks from the object to the painted object (exclusive).
template <typename Visit>
void ForEachAncestorOrSelf(CQXWS_ControlPainter* painter, CQXWS_Object* object, Visit visit) {
    for (; object != nullptr && object != painter->PaintedObject; object = object->ParentObject)
        if (!visit(object)) return;
}

bool IsAncestorOf(CQXWS_Object* ancestor, const CQXWS_Object* object) {
    for (CQXWS_Object* up = object->ParentObject; up != nullptr; up = up->ParentObject)
        if (up == ancestor) return true;
    return false;
}

TypeId OuterClass(CQXWS_ControlPainter* painter, const CQXWS_Object* object) {
    return QXVM_GetOuterClass(painter->Context->ClassTable, object->ClassId);
}

// A later candidate may replace the kept hit only where the two share an outer class and the
// candidate's side is brought to the top (or the kept hit lives inside its parent's window).
bool MayReplace(CQXWS_ControlPainter* painter, CQXWS_Object* kept, CQXWS_Object* candidate) {
    bool allowed = false;
    ForEachAncestorOrSelf(painter, kept, [&](CQXWS_Object* a) {
        TypeId outer = OuterClass(painter, a);
        ForEachAncestorOrSelf(painter, candidate, [&](CQXWS_Object* b) {
            bool sameOuter = QXVM_SameTypeId(outer, OuterClass(painter, b));
            allowed = sameOuter && ((b->BindingFlags & QXWS_BIND_BRING_TO_TOP) != 0 || IsEmbedded(kept));
            return !allowed;
        });
        return !allowed;
    });
    return allowed;
}

// Whether the point may lie in the control's rectangle: one that is no line and no drop-down
// and lies in no nested parent has its rectangle within its definition's (or none, on a
// hidden page), so that most controls are passed over by this alone.
bool MayHold(const CQXWS_Object* control, POINT point) {
    const CQXWS_Object* parent = control->ParentObject;
    if (IsLine(control) || IsDropDown(control) || (parent != nullptr && IsNested(parent))) return true;
    const RECT outer = DefinitionRect(control, *control->Definition);
    return point.x >= outer.left && point.x < outer.right && point.y >= outer.top && point.y < outer.bottom;
}

bool IsCandidate(CQXWS_ControlPainter* painter, const CQXWS_Object* control, BOOL skipEmbedded, BOOL visibleOnly,
                 BOOL skipTabPages) {
    if (!IsOwnGroup(control)) return false;
    if (skipEmbedded && IsEmbedded(control)) return false;
    if (skipTabPages && IsTabPage(control)) return false;
    return !(visibleOnly && !IsVisible(control) && painter->ShowInvisibles == 0);
}

// The widened rectangle of a line holds the point; a sloped line is then followed within
// three pixels. A level line is hit anywhere along its widened band.
bool LineHit(const CQXWS_Object* line, const RECT& rect, BOOL vertical, POINT point) {
    const ControlDefinition& d = *line->Definition;
    if (vertical || d.Y == d.Height) return true;
    LONG dx = rect.right - rect.left;
    float slope = dx == 0 ? 1.0f : static_cast<float>(rect.bottom - rect.top) / static_cast<float>(dx);
    bool falls = (d.Width > d.X && d.Height > d.Y) || (d.X > d.Width && d.Y > d.Height);
    for (LONG x = std::max(rect.left, point.x - kLineSlack); x <= std::min(rect.right, point.x + kLineSlack); ++x) {
        LONG offset = static_cast<LONG>(static_cast<float>(x - rect.left) * slope);
        LONG y = falls ? rect.top + offset : rect.bottom - offset;
        if (std::labs(point.y - y) <= kLineSlack) return true;
    }
    return false;
}

bool IsFormObject(const CQXWS_Object* control) { return QXWS_IsSubObject(control); }

// From the definition's place (pixels from its band's top) to the surface.
void OffsetToOrigin(CQXWS_ControlPainter* painter, const CQXWS_Object* control, RECT* rect) {
    const POINT origin = QXWS_SubObjectsOf(painter).Origin(painter, control);
    OffsetRect(rect, origin.x, origin.y);
}

constexpr LONG kFormLineSlack = 2;  // pixels around a level or upright form line that still hit it

// The sub-objects of a holder of the layout, or null.
QXVM_LIST HeldObjectsOf(CQXWS_ControlPainter* painter, const CQXWS_Object* control, QXWS_SubObjectLayout layout) {
    if (!QXWS_HoldsSubObjects(control)) return nullptr;
    const CQXWS_SubObjects& subObjects = QXWS_SubObjectsOf(painter);
    return subObjects.LayoutOf(control) == layout ? subObjects.ObjectsOf(control) : nullptr;
}

// Walks the sub-objects from the front (the list's end) to the back; the first the test
// accepts, or null.
template <typename Test>
CQXWS_Object* FrontFormObject(QXVM_LIST objects, Test test) {
    for (QXVM_ListNode* node = objects->last; node != nullptr; node = node == objects->first ? nullptr : node->previous) {
        auto* object = static_cast<CQXWS_Object*>(node->item);
        if (object->Definition != nullptr && test(object)) return object;
    }
    return nullptr;
}

// The sub-object of the layout's holder under the point (surface pixels), or null: by the
// places the painter keeps (a grid's bands one under the other), not by where the rowsheet
// draws, so that a click lands on the object that `@NAME` and the handles show.
CQXWS_Object* FormObjectAt(CQXWS_ControlPainter* painter, CQXWS_Object* control, POINT point, QXWS_SubObjectLayout layout) {
    QXVM_LIST objects = HeldObjectsOf(painter, control, layout);
    if (objects == nullptr || control->Definition->Window == nullptr) return nullptr;
    return FrontFormObject(objects, [&](CQXWS_Object* object) {
        RECT rect = QXWS_SubObjectsOf(painter).SurfaceRect(painter, object);
        if (IsLine(object)) {
            if (rect.left == rect.right) InflateRect(&rect, kFormLineSlack, 0);
            if (rect.top == rect.bottom) InflateRect(&rect, 0, kFormLineSlack);
        }
        return PtInRect(&rect, point) != FALSE;
    });
}

void FillSquare(HDC dc, LONG left, LONG top, LONG right, LONG bottom) {
    RECT square{left, top, right, bottom};
    FillRect(dc, &square, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

bool ShowsOnSurface(CQXWS_ControlPainter* painter, const CQXWS_Object* control) {
    bool drawnBySurface = IsEmbedded(control) || IsFormObject(control);
    if (drawnBySurface) return IsVisible(control) || painter->ShowInvisibles != 0;
    return WindowVisible(control);
}

// The ends of a line: X, Y to Width, Height of its definition, shifted down by its band's top.
struct LineEnds {
    LONG x1, y1, x2, y2;
};

void DrawLineHandles(CQXWS_ControlPainter* painter, const LineEnds& d, HDC dc) {
    LONG w = static_cast<LONG>(painter->HandleWidth);
    LONG h = static_cast<LONG>(painter->HandleHeight);
    struct End {
        LONG x, y, otherY;
    };
    bool firstIsLeft = d.x1 <= d.x2;
    End left = firstIsLeft ? End{d.x1, d.y1, d.y2} : End{d.x2, d.y2, d.y1};
    End right = firstIsLeft ? End{d.x2, d.y2, d.y1} : End{d.x1, d.y1, d.y2};
    // Each square sits on the side away from the other end vertically (below when level).
    auto top = [h](const End& end) { return end.otherY < end.y ? end.y : end.otherY > end.y ? end.y - h : end.y; };
    FillSquare(dc, left.x - w, top(left), left.x, top(left) + h);
    FillSquare(dc, right.x, top(right), right.x + w, top(right) + h);
}

void DrawCornerHandles(CQXWS_ControlPainter* painter, const RECT& r, HDC dc) {
    LONG w = static_cast<LONG>(painter->HandleWidth);
    LONG h = static_cast<LONG>(painter->HandleHeight);
    FillSquare(dc, r.left - w, r.top - h, r.left, r.top);
    FillSquare(dc, r.left - w, r.bottom, r.left, r.bottom + h);
    FillSquare(dc, r.right, r.top - h, r.right + w, r.top);
    FillSquare(dc, r.right, r.bottom, r.right + w, r.bottom + h);
}

// A form object's handles stand at its place in its rowsheet's window, where the dc draws.
void DrawFormObjectHandles(CQXWS_ControlPainter* painter, const CQXWS_Object* object, HDC dc) {
    const RECT place = QXWS_SubObjectsOf(painter).WindowRect(object);
    const ControlDefinition& d = *object->Definition;
    if (!IsLine(object)) return DrawCornerHandles(painter, place, dc);
    const LONG down = place.top - std::min(d.Y, d.Height);
    DrawLineHandles(painter, {d.X, d.Y + down, d.Width, d.Height + down}, dc);
}

}  // namespace

BOOL QXWS_UtilGetObjectRect(CQXWS_ControlPainter* painter, CQXWS_Object* control, ControlDefinition* definition, RECT* rect) {
    if (rect == nullptr) return FALSE;
    *rect = {};
    if (control == nullptr || definition == nullptr) return FALSE;
    BOOL vertical = FALSE;
    if (IsLine(control)) {
        *rect = SpanOfEnds(*definition);
        if (IsFormObject(control)) OffsetToOrigin(painter, control, rect);
        if (rect->left == rect->right) {
            InflateRect(rect, kLineSlack, 0);
            vertical = TRUE;
        }
        if (rect->top == rect->bottom) InflateRect(rect, 0, kLineSlack);
    } else {
        *rect = DefinitionRect(control, *definition);
        if (IsFormObject(control)) OffsetToOrigin(painter, control, rect);
        HWND window = definition->Window;
        bool closed = IsDropDown(control) && (control->BindingFlags & QXWS_BIND_SHOW_LIST) == 0 &&
                      window != nullptr && !QXWS_UtilIsSelected(painter, control);
        if (closed) {
            RECT shown{};
            GetWindowRect(window, &shown);
            rect->bottom = rect->top + (shown.bottom - shown.top);
        }
    }
    if (OnHiddenPage(control)) {
        *rect = kHidden;
        return vertical;
    }
    for (CQXWS_Object* parent = control->ParentObject; parent != nullptr && IsNested(parent);
         parent = parent->ParentObject) {
        const ControlDefinition* p = parent->Definition;
        if (p == nullptr) break;
        rect->left = std::min(rect->left, p->Width);
        rect->right = std::min(rect->right, p->Width);
        rect->top = std::min(rect->top, p->Height);
        rect->bottom = std::min(rect->bottom, p->Height);
        if (OnHiddenPage(parent)) {
            *rect = kHidden;
            return vertical;
        }
        OffsetRect(rect, p->X, p->Y);
    }
    return vertical;
}

// A sub-object's rectangle stands where its holder draws it (CQXWS_SubObjects::Origin).
void QXWS_UtilUpdateObjectRect(CQXWS_ControlPainter* painter, CQXWS_Object* control, ControlDefinition* definition) {
    if (control == nullptr || definition == nullptr) return;
    const CQXWS_Object* holder = control->ParentObject;
    if (IsFormObject(control) && holder != nullptr && holder->Definition != nullptr) {
        control->CachedRect = DefinitionRect(control, *definition);
        OffsetToOrigin(painter, control, &control->CachedRect);
        return;
    }
    HWND window = definition->Window;
    if (IsEmbedded(control) || window == nullptr) {
        RECT rect = DefinitionRect(control, *definition);
        if (IsEmbedded(control))
            for (CQXWS_Object* up = control->ParentObject; up != nullptr && up != painter->PaintedObject; up = up->ParentObject)
                if (up->Definition != nullptr) OffsetRect(&rect, up->Definition->X, up->Definition->Y);
        control->CachedRect = rect;
        return;
    }
    RECT rect{};
    GetWindowRect(window, &rect);
    control->CachedRect = ScreenToSurface(painter, rect);
}

// After the walk, a form's rowsheet control gives way to its object under the point.
CQXWS_Object* QXWS_UtilHitTest(CQXWS_ControlPainter* painter, LONG x, LONG y, HitTestFilter filter) {
    if (painter->ControlList == nullptr) return nullptr;
    POINT point{x, y};
    CQXWS_Object* hit = nullptr;
    QXVM_LIST controls = painter->ControlList;
    for (QXVM_ListNode* node = controls->first; node != nullptr; node = node == controls->last ? nullptr : node->next) {
        auto* control = static_cast<CQXWS_Object*>(node->item);
        if (control->Definition == nullptr || !MayHold(control, point)) continue;
        if (!IsCandidate(painter, control, filter.skipEmbedded, filter.visibleOnly, filter.skipTabPages)) continue;
        RECT rect{};
        BOOL vertical = QXWS_UtilGetObjectRect(painter, control, control->Definition, &rect);
        if (control->Definition == nullptr || !PtInRect(&rect, point)) continue;
        // The outer-class walk last: most controls are passed over by their place.
        if (hit != nullptr && !MayReplace(painter, hit, control)) continue;
        if (IsLine(control) && !LineHit(control, rect, vertical, point)) continue;
        if (hit == nullptr || !IsAncestorOf(control, hit)) hit = control;
    }
    if (hit == nullptr || hit->Definition == nullptr) return hit;
    if (!filter.noFormObjectLookIn)
        if (CQXWS_Object* object = FormObjectAt(painter, hit, point, QXWS_SubObjectLayout::Free)) return object;
    if (!filter.noRowsheetObjectLookIn)
        if (CQXWS_Object* object = FormObjectAt(painter, hit, point, QXWS_SubObjectLayout::Grid)) return object;
    return hit;
}

void QXWS_UtilDrawHandles(CQXWS_ControlPainter* painter, CQXWS_Object* control, HDC dc) {
    if (control == nullptr || control->Definition == nullptr) return;
    if (!ShowsOnSurface(painter, control) || (control->AttributeFlags & QXWS_ATTR_NO_HANDLES) != 0) return;
    const ControlDefinition& d = *control->Definition;
    LONG w = static_cast<LONG>(painter->HandleWidth);
    LONG h = static_cast<LONG>(painter->HandleHeight);
    HWND window = d.Window;
    if (IsFormObject(control)) {
        DrawFormObjectHandles(painter, control, dc);
    } else if (IsLine(control)) {
        DrawLineHandles(painter, {d.X, d.Y, d.Width, d.Height}, dc);
    } else if (window != nullptr && !IsEmbedded(control)) {
        // The squares are filled with their own brush: nothing needs selecting into the DC.
        HDC own = GetDC(window);
        RECT client{};
        GetClientRect(window, &client);
        FillSquare(own, 0, 0, w, h);
        FillSquare(own, client.right - w, 0, client.right, h);
        FillSquare(own, 0, client.bottom - h, w, client.bottom);
        FillSquare(own, client.right - w, client.bottom - h, client.right, client.bottom);
        ReleaseDC(window, own);
    } else {
        DrawCornerHandles(painter, DefinitionRect(control, d), dc);
    }
}

void QXWS_UtilDrawSelectionHandles(CQXWS_ControlPainter* painter, HDC dc, CQXWS_Object* container) {
    QXWS_UtilDrawSelectionHandlesExcept(painter, dc, container, {});
}

void QXWS_UtilDrawSelectionHandlesExcept(CQXWS_ControlPainter* painter, HDC dc, CQXWS_Object* container,
                                         const std::vector<const CQXWS_Object*>& drawnAlready) {
    HGDIOBJ brush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
    CQXWS_Object* owner = container != nullptr ? container : painter->PaintedObject;
    // Sorted once, so that each selected control is looked for in it by halving.
    std::vector<const CQXWS_Object*> drawn(drawnAlready);
    std::sort(drawn.begin(), drawn.end(), std::less<>());
    CQXWS_SelectionIterator selected(painter);
    for (CQXWS_Object* control = selected.First(); control != nullptr; control = selected.Next()) {
        if (control->ParentObject == nullptr || owner == nullptr) continue;
        if (std::binary_search(drawn.begin(), drawn.end(), control, std::less<>())) continue;
        bool subObject = (control->BindingFlags & QXWS_BIND_FORM_OBJECT) != 0;
        const CQXWS_Object* classSource = subObject ? control->ParentObject : control;
        if (QXVM_SameTypeId(OuterClass(painter, classSource), owner->ClassId)) QXWS_UtilDrawHandles(painter, control, dc);
    }
    SelectObject(dc, brush);
    SelectObject(dc, pen);
}
