// For the host and tests: the responder that says where a drag goes.
#pragma once

#include <functional>

#include "platform/qxdev/drag_drop_service.h"

namespace qxdev {

// Where the person takes a drag: over which window (none: the window under the point), at
// which screen point, with which keys held, and whether the button is released there (drop)
// or the drag is cancelled over it. A window without a drop target hands the drag to its
// nearest ancestor that has one.
struct DropPlan {
    HWND target = nullptr;
    POINT point{};
    DWORD keyState = 0;
    bool drop = true;
};

// Asked by every DoDragDrop; false means the drag is cancelled before it reaches any window.
using DragDropResponder = std::function<bool(DWORD kind, LPVOID data, DWORD allowed, DropPlan& plan)>;

// An empty responder (the default) drops nothing.
void SetDragDropResponder(DragDropResponder responder);

}  // namespace qxdev
