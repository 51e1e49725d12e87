/*
 * Builds a picture of a window and its subtree by replaying their recorded drawing operations.
 * OpsOfTree gathers the operations of the shown windows that have a surface, notes each window's
 * offset from the root's corner and sorts them all by sequence number. RenderWindow then moves
 * each operation into the picture and replays it. The gathered entries point into the windows'
 * display lists, so those lists must not change until the replay ends.
 */
#include <algorithm>

#include "platform/win32/graphics_testing.h"
#include "platform/win32/raster_renderer.h"
#include "platform/win32/window_dc.h"
#include "platform/win32/window_internals.h"

namespace qxwin {

namespace {

// An operation of one window of the picture, with where that window's corner lies in it.
struct PlacedOp {
    const ListedOp* op;
    POINT offset;
};

// The window is shown in the picture of `root` when it and its ancestors up to `root` are visible.
bool ShownWithin(HWND root, HWND handle) {
    // The root's own WS_VISIBLE is not tested, so a hidden window can still be rendered by itself.
    for (; handle != root; handle = LookUp(handle)->parent)
        if (!(LookUp(handle)->style & WS_VISIBLE)) return false;
    return true;
}

std::vector<PlacedOp> OpsOfTree(HWND root) {
    RECT rootRect = ScreenRectOf(root);
    std::vector<PlacedOp> placed;
    for (HWND member : Subtree(root)) {
        Window* window = LookUp(member);
        if (!window->surface || !ShownWithin(root, member)) continue;
        RECT rect = ScreenRectOf(member);
        POINT offset{rect.left - rootRect.left, rect.top - rootRect.top};
        for (const ListedOp& op : window->surface->List().Ops()) placed.push_back(PlacedOp{&op, offset});
    }
    // Drawing order decides what covers what, not z-order; equal sequence numbers keep the
    // subtree's order.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const PlacedOp& a, const PlacedOp& b) { return a.op->Sequence() < b.op->Sequence(); });
    return placed;
}

}  // namespace

const DisplayList* WindowDisplayList(HWND handle) {
    return LookUp(handle) == nullptr ? nullptr : &SurfaceOfWindow(handle)->List();
}

size_t MarkWindowDrawing(HWND handle) {
    const DisplayList* list = WindowDisplayList(handle);
    return list == nullptr ? 0 : list->Mark();
}

Image RenderWindow(HWND handle) {
    if (LookUp(handle) == nullptr) return Image();
    RECT rect = ScreenRectOf(handle);
    Image picture(rect.right - rect.left, rect.bottom - rect.top);
    for (const PlacedOp& placed : OpsOfTree(handle)) {
        // The shift is made on a copy, so the recorded list can be rendered again.
        DrawOp op = placed.op->Op();
        DrawState state = op.State();
        state.origin = POINT{state.origin.x + placed.offset.x, state.origin.y + placed.offset.y};
        state.clip = state.clip.Offset(placed.offset.x, placed.offset.y);
        op.SetState(KeptState(state));
        Replay(op, picture);
    }
    return picture;
}

bool SnapshotWindow(HWND handle, const char* path) {
    return LookUp(handle) != nullptr && WritePng(RenderWindow(handle), path);
}

}  // namespace qxwin
