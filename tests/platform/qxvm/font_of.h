// A font description of a face and height, the rest zero, for the tests of what holds fonts.
#pragma once

#include <cstring>

#include "platform/win32/windows.h"

namespace qxtest {

inline LOGFONTA FontOf(const char* face, LONG height) {
    LOGFONTA font{};
    font.lfHeight = height;
    std::strncpy(font.lfFaceName, face, sizeof font.lfFaceName - 1);
    return font;
}

}  // namespace qxtest
