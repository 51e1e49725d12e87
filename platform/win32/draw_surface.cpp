#include "platform/win32/draw_surface.h"

#include "platform/win32/raster_renderer.h"

namespace qxwin {

const Image& DrawSurface::Pixels() {
    const std::vector<DrawOp>& ops = list_.Ops();
    for (; replayed_ < ops.size(); ++replayed_) Replay(ops[replayed_], pixels_);
    return pixels_;
}

void DrawSurface::Resize(int width, int height) {
    if (width == Width() && height == Height()) return;
    pixels_ = Image(width, height, RGB(255, 255, 255), pixels_.Monochrome());
    replayed_ = 0;
}

}  // namespace qxwin
