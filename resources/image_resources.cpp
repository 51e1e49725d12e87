#include "resources/image_resources.h"

#include "resources/embedded_pictures.h"
#include "resources/resource_ids.h"

namespace {

// Image strips: an image list cuts them into square images of their height.
constexpr qxwin::BitmapResource kBitmaps[] = {
    // the user event dialog's row marker
    {QXWS_BITMAP_USER_EVENT_MARKER, 24, 24, 4, nullptr, &module_pictures::user_event_marker},
    // event and function lists: script here, here and in an ancestor, only in an ancestor;
    // grey (0x808080) transparent
    {QXWS_BITMAP_ROUTINE_IMAGES, 39, 13, 4, nullptr, &module_pictures::routine_images},
    // script view: six 20 by 20 images
    {QXWS_BITMAP_PANE_BUTTONS, 120, 20, 4, nullptr, &module_pictures::pane_buttons},
    // script view: the line markers (five) and the popup items (nine), 16 by 16, magenta transparent
    {QXWS_BITMAP_LINE_MARKERS, 80, 16, 4, nullptr, &module_pictures::line_markers},
    {QXWS_BITMAP_POPUP_ITEMS, 144, 16, 4, nullptr, &module_pictures::popup_items},
    // menu painter: 14 by 14 monochrome marks of drop-down items
    {QXWS_BITMAP_CASCADE_ARROW, 14, 14, 1, nullptr, &module_pictures::cascade_arrow},
    {QXWS_BITMAP_CHECK_MARK, 14, 14, 1, nullptr, &module_pictures::check_mark},
    // structure list: one 14 by 13 image on silver, the list's mask colour
    {QXWS_BITMAP_STRUCTURE_ITEM, 14, 13, 4, nullptr, &module_pictures::structure_item},
};

constexpr qxwin::ImageResource kIcons[] = {
    {QXWS_ICON_WINDOW_PAINTER, 32, 32, POINT{0, 0}, &module_pictures::window_painter_icon},
    {QXWS_ICON_MENU_PAINTER, 32, 32, POINT{0, 0}, &module_pictures::menu_painter_icon},
    {QXWS_ICON_USER_OBJECT_PAINTER, 32, 32, POINT{0, 0}, &module_pictures::user_object_painter_icon},
    {QXWS_ICON_APPLICATION_PAINTER, 32, 32, POINT{0, 0}, &module_pictures::application_painter_icon},
    {QXWS_ICON_STRUCTURE_PAINTER, 32, 32, POINT{0, 0}, &module_pictures::structure_painter_icon},
    {QXWS_ICON_FUNCTION_PAINTER, 32, 32, POINT{0, 0}, &module_pictures::function_painter_icon},
};

constexpr qxwin::ImageResource kCursors[] = {
    {QXWS_CURSOR_SPLITTER, 32, 32, POINT{16, 16}},  // the splitter
};

}  // namespace

std::span<const qxwin::BitmapResource> QXWS_BitmapTable() { return kBitmaps; }
std::span<const qxwin::ImageResource> QXWS_CursorTable() { return kCursors; }
std::span<const qxwin::ImageResource> QXWS_IconTable() { return kIcons; }
