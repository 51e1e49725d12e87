// What a device context draws on: a picture of a given size with the display list of what was
// drawn on it. A bitmap owns one (shared with the device contexts it is selected into, so a
// deleted bitmap never leaves a DC pointing nowhere); a window will own one too.
#pragma once

#include "platform/win32/display_list.h"
#include "platform/win32/raster_image.h"

namespace qxwin {

class DrawSurface {
public:
    explicit DrawSurface(Image initial) : pixels_(std::move(initial)) {}

    int Width() const { return pixels_.Width(); }
    int Height() const { return pixels_.Height(); }
    bool Monochrome() const { return pixels_.Monochrome(); }
    DisplayList& List() { return list_; }
    const Image& Pixels();  // the picture with every recorded operation replayed
    // A window's surface follows the window's size; what was drawn stays in the list.
    void Resize(int width, int height);

private:
    DisplayList list_;
    Image pixels_;
    size_t replayed_ = 0;
};

}  // namespace qxwin
