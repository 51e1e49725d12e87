// The record of an application: its name and library, its icon, the four default fonts (text,
// column, header, label), the default text and background colours (in the run-time's colour
// encoding), the application class and the classes of its five global variables. The
// environment keeps one for its current application (the context record points at it; the
// painters give new controls and the style bar its text font and colours), and the application
// painter keeps its own copy while it edits the application. The record is kept as named
// fields; what leaves the process (the environment's settings) is written field by field.
#pragma once

#include "platform/win32/windows.h"

inline constexpr size_t kApplicationNameSize = 41;
inline constexpr size_t kGlobalClassSize = 41;

struct ApplicationFont {
    SHORT Height;  // positive: in the object's units (turned into pixels for a LOGFONT); negative: points
    SHORT Weight;
    WORD Italic;
    WORD Underline;
    BYTE CharSet;
    BYTE PitchAndFamily;
    char FaceName[LF_FACESIZE];
};
static_assert(sizeof(ApplicationFont) == 42);

enum ApplicationFontIndex : size_t {
    kApplicationTextFont = 0,
    kApplicationColumnFont = 1,
    kApplicationHeaderFont = 2,
    kApplicationLabelFont = 3,
    kApplicationFontCount = 4,
};

struct ApplicationRecord {
    char Name[kApplicationNameSize];
    char IconFile[MAX_PATH];
    char LibraryPath[MAX_PATH];  // the application's library file ("": none opened)
    ApplicationFont Fonts[kApplicationFontCount];
    DWORD DefaultTextColor;
    DWORD DefaultBackColor;
    DWORD ClassId;  // the application class in the run-time class table
    char ErrorClass[kGlobalClassSize];
    char MessageClass[kGlobalClassSize];
    char SqlcaClass[kGlobalClassSize];
    char SqldaClass[kGlobalClassSize];
    char SqlsaClass[kGlobalClassSize];

    const ApplicationFont& TextFont() const { return Fonts[kApplicationTextFont]; }
};

// What an application has before anything is kept for it: Arial 12 points for each font, the
// window text colour on the button face, the standard global classes.
ApplicationRecord DefaultApplicationRecord();
// The standard classes of the five globals, in the record's order of the five fields.
void SetDefaultGlobalClasses(ApplicationRecord* record);
// The record's class field of a global variable by its name ("sqlca" …, ignoring case); null
// for any other name.
char* ApplicationGlobalClass(ApplicationRecord* record, const char* variable);
struct ClassTableRecord;
// The classes the application class declares its globals of go into the record's fields.
void ReadApplicationGlobals(ClassTableRecord* table, DWORD applicationClass, ApplicationRecord* record);
