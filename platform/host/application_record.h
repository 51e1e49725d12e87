// The current application's record: the defaults the painters give new controls and put on the
// style bar when it is reset (the default font and the default text and background colours,
// in the run-time's colour encoding). The host holds one from the start; opening an application
// changes its values.
#pragma once

#include "platform/win32/windows.h"

struct ApplicationFont {
    SHORT Height;  // positive: in the object's units (turned into pixels for a LOGFONT); negative: points
    SHORT Weight;
    BYTE Italic;
    BYTE Underline;
    BYTE CharSet;
    BYTE PitchAndFamily;
    char FaceName[LF_FACESIZE];
};

struct ApplicationRecord {
    ApplicationFont DefaultFont;
    DWORD DefaultTextColor;
    DWORD DefaultBackColor;
    char LibraryPath[MAX_PATH];  // the application's library file ("": none opened)
};
