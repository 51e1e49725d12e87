// What a device context draws on: a picture of a given size with the display list of what was
// drawn on it. A bitmap owns one (shared with the device contexts it is selected into, so a
// deleted bitmap never leaves a DC pointing nowhere); a window will own one too.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/win32/display_list.h"
#include "platform/win32/raster_image.h"

namespace qxwin {

// A surface that starts blank (a window's) makes its picture only when the picture is first
// read, so windows that nobody renders hold their display list alone.
class DrawSurface {
public:
    explicit DrawSurface(Image initial)
        : width_(initial.Width()), height_(initial.Height()), monochrome_(initial.Monochrome()),
          picture_(std::make_unique<Picture>(std::move(initial))) {}
    DrawSurface(int width, int height) : width_(width), height_(height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Monochrome() const { return monochrome_; }
    DisplayList& List() { return list_; }
    const Image& Pixels();  // the picture with every recorded operation replayed
    // A window's surface follows the window's size; what was drawn stays in the list.
    void Resize(int width, int height);

private:
    DisplayList list_;
    int width_;
    int height_;
    bool monochrome_ = false;
    uint32_t holders_ = 0;  // the SurfaceHolds on it
    friend class SurfaceHold;
    struct Picture {
        explicit Picture(Image made) : pixels(std::move(made)) {}
        Image pixels;
        size_t replayed = 0;  // a mark in the list: what the picture already shows
    };
    std::unique_ptr<Picture> picture_;  // null while the picture is white and not made yet
};

// A counted hold on a surface, one pointer's room: the window or bitmap that owns it and each
// device context it is selected into hold it, and it goes with the last hold.
class SurfaceHold {
public:
    SurfaceHold() = default;
    template <typename... Made>
    static SurfaceHold Make(Made&&... made) {
        return SurfaceHold(new DrawSurface(std::forward<Made>(made)...));
    }
    SurfaceHold(const SurfaceHold& other) : SurfaceHold(other.surface_) {}
    SurfaceHold(SurfaceHold&& other) noexcept : surface_(std::exchange(other.surface_, nullptr)) {}
    SurfaceHold& operator=(SurfaceHold other) noexcept {
        std::swap(surface_, other.surface_);
        return *this;
    }
    ~SurfaceHold() {
        if (surface_ != nullptr && --surface_->holders_ == 0) delete surface_;
    }

    DrawSurface* get() const { return surface_; }
    DrawSurface* operator->() const { return surface_; }
    DrawSurface& operator*() const { return *surface_; }
    explicit operator bool() const { return surface_ != nullptr; }

private:
    explicit SurfaceHold(DrawSurface* surface) : surface_(surface) {
        if (surface_ != nullptr) ++surface_->holders_;
    }
    DrawSurface* surface_ = nullptr;
};

}  // namespace qxwin
