/*
 * Puts a table of built-in pictures behind a module handle that exists only as an address in this
 * program, so that callers such as the image lists can load them with LoadBitmapA by id. The first
 * call to either public function registers the table; later calls from anywhere read the same
 * stored result. The handle and the failure text come from that one result, so the two functions
 * can be called in either order and cannot disagree.
 */
#include "platform/host/host_resources.h"

#include "platform/host/embedded_pictures.h"
#include "platform/host/image_services.h"

namespace qxhost {

namespace {

// The ten Format bitmaps, 16 by 16, named by the Format command ids; then the 16 by 16 pictures
// of the image lists, magenta where they are transparent, named by the object kind or palette
// command they show (a palette command without a picture of its own shows the plain control),
// and the code assistants' glyphs.
constexpr qxwin::BitmapResource kBitmaps[] = {
    {1774, 16, 16, 32, nullptr, &host_pictures::format_align_left},
    {1776, 16, 16, 32, nullptr, &host_pictures::format_align_center},
    {1778, 16, 16, 32, nullptr, &host_pictures::format_align_right},
    {1780, 16, 16, 32, nullptr, &host_pictures::format_align_top},
    {1782, 16, 16, 32, nullptr, &host_pictures::format_align_middle},
    {1784, 16, 16, 32, nullptr, &host_pictures::format_align_bottom},
    {1786, 16, 16, 32, nullptr, &host_pictures::format_space_horizontal},
    {1788, 16, 16, 32, nullptr, &host_pictures::format_space_vertical},
    {1790, 16, 16, 32, nullptr, &host_pictures::format_size_width},
    {1792, 16, 16, 32, nullptr, &host_pictures::format_size_height},
    {kPictureWindow, 16, 16, 32, nullptr, &host_pictures::kind_window},
    {kPictureMenu, 16, 16, 32, nullptr, &host_pictures::kind_menu},
    {kPictureOtherObject, 16, 16, 32, nullptr, &host_pictures::kind_object},
    {kPicturePlainControl, 16, 16, 32, nullptr, &host_pictures::control},
    {1386, 16, 16, 32, nullptr, &host_pictures::tool_1386}, {1388, 16, 16, 32, nullptr, &host_pictures::tool_1388},
    {1390, 16, 16, 32, nullptr, &host_pictures::tool_1390}, {1392, 16, 16, 32, nullptr, &host_pictures::tool_1392},
    {1394, 16, 16, 32, nullptr, &host_pictures::tool_1394}, {1396, 16, 16, 32, nullptr, &host_pictures::tool_1396},
    {1398, 16, 16, 32, nullptr, &host_pictures::tool_1398}, {1400, 16, 16, 32, nullptr, &host_pictures::tool_1400},
    {1402, 16, 16, 32, nullptr, &host_pictures::tool_1402}, {1404, 16, 16, 32, nullptr, &host_pictures::tool_1404},
    {1408, 16, 16, 32, nullptr, &host_pictures::tool_1408}, {1410, 16, 16, 32, nullptr, &host_pictures::tool_1410},
    {1412, 16, 16, 32, nullptr, &host_pictures::tool_1412}, {1418, 16, 16, 32, nullptr, &host_pictures::tool_1418},
    {1420, 16, 16, 32, nullptr, &host_pictures::tool_1420}, {1422, 16, 16, 32, nullptr, &host_pictures::tool_1422},
    {1426, 16, 16, 32, nullptr, &host_pictures::tool_1426}, {1436, 16, 16, 32, nullptr, &host_pictures::tool_1436},
    {1440, 16, 16, 32, nullptr, &host_pictures::tool_1440}, {1446, 16, 16, 32, nullptr, &host_pictures::tool_1446},
    {1448, 16, 16, 32, nullptr, &host_pictures::tool_1448}, {1460, 16, 16, 32, nullptr, &host_pictures::tool_1460},
    {1462, 16, 16, 32, nullptr, &host_pictures::tool_1462}, {1464, 16, 16, 32, nullptr, &host_pictures::tool_1464},
    {1466, 16, 16, 32, nullptr, &host_pictures::tool_1466}, {1474, 16, 16, 32, nullptr, &host_pictures::tool_1474},
    {1476, 16, 16, 32, nullptr, &host_pictures::tool_1476}, {1478, 16, 16, 32, nullptr, &host_pictures::tool_1478},
    {1480, 16, 16, 32, nullptr, &host_pictures::tool_1480}, {1482, 16, 16, 32, nullptr, &host_pictures::tool_1482},
    {1484, 16, 16, 32, nullptr, &host_pictures::tool_1484},
    {kPictureComponentAssistant, 16, 16, 32, nullptr, &host_pictures::assistant_component},
    {kPictureTorvanAssistant, 16, 16, 32, nullptr, &host_pictures::assistant_torvan},
    {kPictureControlNamesAssistant, 16, 16, 32, nullptr, &host_pictures::assistant_control_names},
};

// An id without a row is left to the caller to handle: the image lists step through the even ids
// 1386 to 1484, find no row for 1406, and load kPicturePlainControl instead.
constexpr qxwin::ResourceTables kTables{.bitmaps = kBitmaps};

// Holds one of two states: an instance with an empty failure, or a null instance with the
// failure's text.
struct Registration {
    HINSTANCE instance = nullptr;
    std::string failure;
};

// The static local runs its initializer once, even when several threads make the first call
// together. A failure is kept just like a success, so registration is not tried again in the same
// process.
const Registration& Registered() {
    static const Registration registration = [] {
        // It must be static: the address then belongs to no other object and stays valid as long
        // as the process runs. The value is not read here.
        static const char kModuleTag = 0;  // the instance is this object's address
        HINSTANCE made = reinterpret_cast<HINSTANCE>(const_cast<char*>(&kModuleTag));
        std::string failure = qxwin::RegisterResources(made, &kTables);
        // An empty text from RegisterResources counts as success; otherwise the made handle is
        // dropped, so callers get null.
        return failure.empty() ? Registration{made, {}} : Registration{nullptr, failure};
    }();
    return registration;
}

}  // namespace

HINSTANCE HostResourceModule() { return Registered().instance; }

// Empty after a successful registration. The reference is to the stored result, so it can be kept
// without a copy.
const std::string& HostResourceFailure() { return Registered().failure; }

}  // namespace qxhost
