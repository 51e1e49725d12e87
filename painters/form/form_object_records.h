// The records the form painter keeps for a form's rowsheet: one FormColumnRecord per table
// column (the record's `columns` list), and the attribute record a form object's definition
// carries in its first extension slot: the pen of a line, the pen and fill of a shape, the file
// and inversion of a picture. Every record is a zero-filled block of the painter heap; the texts
// are heap copies owned by their record.
#pragma once

#include "platform/win32/windows.h"

struct FormColumnRecord {
    char* name;
    char* dbName;        // "table.column"
    DWORD keyAttribute;  // copied from the engine's record without being read
    SHORT valueType;     // 1 and 6 text; 2, 11, 12, 13 number; 3 datetime, 4 date, 5 time; 10 decimal
    BYTE isKey;          // copied from the engine's record without being read
};

struct FormLineRecord {
    LONG penWidth;  // pixels
    LONG penStyle;
    COLORREF penColor;
};

struct FormShapeRecord {
    LONG penWidth;  // pixels
    LONG penStyle;
    COLORREF penColor;
    COLORREF fillColor;
    LONG brushHatch;
};

struct FormPictureRecord {
    char* fileName;
    LONG invert;
};

// The background colour that stands for a transparent background.
inline constexpr DWORD QXWS_FORM_TRANSPARENT = 0x20000000;
