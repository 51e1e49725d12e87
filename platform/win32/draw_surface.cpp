#include "platform/win32/draw_surface.h"

#include "platform/win32/raster_renderer.h"

namespace qxwin {

const Image& DrawSurface::Pixels() {
    if (!pixels_) pixels_ = std::make_unique<Image>(width_, height_, RGB(255, 255, 255), monochrome_);
    for (const DrawOp* op : list_.Since(replayed_)) Replay(*op, *pixels_);
    replayed_ = list_.Mark();
    list_.NoteShown();
    return *pixels_;
}

void DrawSurface::Resize(int width, int height) {
    if (width == Width() && height == Height()) return;
    width_ = width;
    height_ = height;
    pixels_.reset();
    replayed_ = 0;
}

}  // namespace qxwin
