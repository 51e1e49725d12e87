/*
 * Implements the region calls on handles from the shared GDI object table. Creation wraps a Region
 * and adds it to that table; the later calls resolve their handles through RegionOf and work on
 * the Region in place. A handle that resolves to no region makes them report failure.
 */
#include "platform/win32/gdi_regions.h"

#include "platform/win32/gdi_object_table.h"
#include "platform/win32/kernel.h"

using qxwin::Region;
using qxwin::gdi::FindObject;

namespace {

Region* RegionOf(HRGN handle) {
    qxwin::gdi::GdiObject* object = FindObject(handle, OBJ_REGION);
    return object == nullptr ? nullptr : &object->As<Region>();
}

}  // namespace

namespace qxwin::gdi {

HRGN NewRegion(Region region) {
    return static_cast<HRGN>(AddObject(std::move(region)));
}

const Region* FindRegion(HRGN handle) { return RegionOf(handle); }

}  // namespace qxwin::gdi

HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom) {
    return qxwin::gdi::NewRegion(Region(RECT{left, top, right, bottom}));
}

HRGN WINAPI CreateRectRgnIndirect(const RECT* rect) {
    if (rect == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

// The second source is not read for RGN_COPY.
int WINAPI CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode) {
    Region* target = RegionOf(destination);
    const Region* a = RegionOf(source1);
    // Using a for b lets the null check below pass when RGN_COPY comes without a second source.
    const Region* b = mode == RGN_COPY ? a : RegionOf(source2);
    // Everything is checked before the assignment, so a failed call leaves the destination
    // untouched. The range test relies on RGN_AND being the lowest mode and RGN_COPY the highest.
    if (target == nullptr || a == nullptr || b == nullptr || mode < RGN_AND || mode > RGN_COPY) return RGN_ERROR;
    *target = Region::Combine(*a, *b, mode);
    return target->Complexity();
}

BOOL WINAPI PtInRegion(HRGN region, int x, int y) {
    const Region* found = RegionOf(region);
    return found != nullptr && found->Contains(x, y);
}

int WINAPI GetRgnBox(HRGN region, LPRECT box) {
    const Region* found = RegionOf(region);
    if (found == nullptr || box == nullptr) return RGN_ERROR;
    *box = found->Bounds();
    return found->Complexity();
}
