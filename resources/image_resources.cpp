#include "resources/image_resources.h"

namespace {

// Image strips: an image list cuts them into square images of their height.
constexpr qxwin::BitmapResource kBitmaps[] = {
    {6022, 24, 24, 4, nullptr},   // the user event dialog's row marker
    {6222, 120, 20, 4, nullptr},  // script view: six 20 by 20 images
    {6227, 48, 16, 4, nullptr},   // script view: three 16 by 16 images, magenta transparent
    {6242, 48, 16, 4, nullptr},   // script view: three 16 by 16 images, magenta transparent
};

constexpr qxwin::ImageResource kCursors[] = {
    {7439, 32, 32, POINT{16, 16}},  // the splitter
};

}  // namespace

std::span<const qxwin::BitmapResource> QXWS_BitmapTable() { return kBitmaps; }
std::span<const qxwin::ImageResource> QXWS_CursorTable() { return kCursors; }
