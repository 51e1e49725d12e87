#include "platform/host/host_resources.h"

namespace qxhost {

namespace {

// The ten Format bitmaps, 16 by 16, named by the Format command ids.
constexpr qxwin::BitmapResource kFormatBitmaps[] = {
    {1774, 16, 16, 4, nullptr}, {1776, 16, 16, 4, nullptr}, {1778, 16, 16, 4, nullptr}, {1780, 16, 16, 4, nullptr},
    {1782, 16, 16, 4, nullptr}, {1784, 16, 16, 4, nullptr}, {1786, 16, 16, 4, nullptr}, {1788, 16, 16, 4, nullptr},
    {1790, 16, 16, 4, nullptr}, {1792, 16, 16, 4, nullptr},
};

constexpr qxwin::ResourceTables kTables{.bitmaps = kFormatBitmaps};

}  // namespace

HINSTANCE HostResourceModule() {
    static const HINSTANCE instance = [] {
        static const char kModuleTag = 0;  // the instance is this object's address
        HINSTANCE made = reinterpret_cast<HINSTANCE>(const_cast<char*>(&kModuleTag));
        qxwin::RegisterResources(made, &kTables);
        return made;
    }();
    return instance;
}

}  // namespace qxhost
