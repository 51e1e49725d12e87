/*
 * Keeps a surface's picture up to date by replaying, on each read, only the operations recorded
 * since the last one.
 */
#include "platform/win32/draw_surface.h"

#include "platform/win32/raster_renderer.h"

namespace qxwin {

const Image& DrawSurface::Pixels() {
    if (!picture_) picture_ = std::make_unique<Picture>(Image(width_, height_, RGB(255, 255, 255), monochrome_));
    for (const DrawOp* op : list_.Since(picture_->replayed)) Replay(*op, picture_->pixels);
    picture_->replayed = list_.Mark();
    list_.NoteShown();
    return picture_->pixels;
}

void DrawSurface::Resize(int width, int height) {
    if (width == Width() && height == Height()) return;
    width_ = width;
    height_ = height;
    // The next read replays the list from mark 0.
    picture_.reset();
}

}  // namespace qxwin
