/*
 * Implements the rectangle calls on plain edge arithmetic, with right and bottom exclusive. Null
 * pointers are answered with a result instead of being read. Intersection and union both lean on
 * the emptiness test, and an empty result is stored as all zeros so that callers see one form of
 * it.
 */
#include "platform/win32/rectangles.h"

#include <algorithm>

BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    if (rect == nullptr) return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL WINAPI SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL WINAPI CopyRect(LPRECT destination, const RECT* source) {
    if (destination == nullptr || source == nullptr) return FALSE;
    *destination = *source;
    return TRUE;
}

BOOL WINAPI IsRectEmpty(const RECT* rect) {
    // Reversed edges count as empty too, as does a null pointer.
    return rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top;
}

BOOL WINAPI EqualRect(const RECT* a, const RECT* b) {
    if (a == nullptr || b == nullptr) return FALSE;
    // Edges are compared as they stand, so two empty rectangles at different places are unequal.
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL WINAPI PtInRect(const RECT* rect, POINT point) {
    return rect != nullptr && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
           point.y < rect->bottom;
}

BOOL WINAPI OffsetRect(LPRECT rect, int dx, int dy) {
    if (rect == nullptr) return FALSE;
    *rect = RECT{rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy};
    return TRUE;
}

BOOL WINAPI InflateRect(LPRECT rect, int dx, int dy) {
    if (rect == nullptr) return FALSE;
    *rect = RECT{rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy};
    return TRUE;
}

// An empty intersection is answered as the empty rectangle and FALSE.
BOOL WINAPI IntersectRect(LPRECT destination, const RECT* a, const RECT* b) {
    if (destination == nullptr || a == nullptr || b == nullptr) return FALSE;
    // Columns 0 to 10 and 5 to 20 meet in 5 to 10; columns 0 to 5 and 5 to 9 give 5 to 5, which is
    // empty. Working in a local lets the destination be one of the inputs.
    RECT both{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
              std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&both)) return SetRectEmpty(destination) && FALSE;
    *destination = both;
    return TRUE;
}

// An empty rectangle adds nothing to the union.
BOOL WINAPI UnionRect(LPRECT destination, const RECT* a, const RECT* b) {
    if (destination == nullptr || a == nullptr || b == nullptr) return FALSE;
    if (IsRectEmpty(a) && IsRectEmpty(b)) return SetRectEmpty(destination) && FALSE;
    // Without these two cases the zeros of an empty rectangle would stretch the union to the
    // origin.
    if (IsRectEmpty(a)) return CopyRect(destination, b);
    if (IsRectEmpty(b)) return CopyRect(destination, a);
    *destination = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                        std::max(a->bottom, b->bottom)};
    return TRUE;
}
