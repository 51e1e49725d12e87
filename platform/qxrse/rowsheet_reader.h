// The rowsheet engine's reader: a walk over a rowsheet object's settings, table columns, bands
// and, per band, its objects in z-order, each given as a record of named fields. Every
// attribute is a pointer to a zero-terminated text (null when the object lacks it) unless the
// field says otherwise; the texts stay valid until the reader closes.
//
// Ownership: the reader holds a reference on the object from QXRSE_OpenReader to
// QXRSE_CloseReader and owns the texts it hands out.
#pragma once

#include "platform/qxrse/rowsheet_objects.h"
#include "platform/win32/windows.h"

namespace qxrse {
struct ReaderState;
}

// One walk's record; the caller keeps it, the engine fills it.
struct QXRSE_Reader {
    qxrse::ReaderState* state;
};
using QXRSE_READER_OBJECT = const void*;

struct QXRSE_FontRecord {
    const char* Height;  // positive in rowsheet units, negative in points
    const char* Width;
    const char* Weight;
    const char* Italic;
    const char* Underline;
    const char* Strikethrough;
    const char* CharSet;
    const char* Pitch;
    const char* Family;
    const char* Face;
};

struct QXRSE_RowsheetRecord {
    const char* Units;
    DWORD Color;  // the background colour
    const char* GridLines;
    const char* Pointer;
    const char* ShowDefinition;
    const char* HelpFile;
};

// A table column. ValueType: 1 char(n), 2 number, 3 datetime, 4 date, 5 time, 6 timestamp,
// 10 decimal(n), 11 ulong, 12 long, 13 real.
struct QXRSE_ColumnRecord {
    const char* Name;
    const char* DbName;  // "table.column"
    const char* Key;
    const char* Update;
    const char* Values;
    const char* Validation;
    const char* ValidationMsg;
    DWORD Length;  // the n of char(n) and decimal(n), 0 for the other types
    SHORT ValueType;
    const char* Initial;
    BYTE IsKey;    // 1 when key=yes
};

struct QXRSE_BandRecord {
    const char* Name;
    const char* Height;
    SHORT Code;  // 1 header, 2 detail, 3 summary, 4 footer
    const char* Color;
};

struct QXRSE_TextRecord {
    const char* Band;
    const char* Name;
    QXRSE_FontRecord Font;
    const char* BackgroundMode;
    const char* BackgroundColor;
    const char* Color;
    const char* Alignment;
    const char* X;
    const char* Y;
    const char* Width;
    const char* Height;
    const char* Text;
    const char* Border;
};

struct QXRSE_ComputeRecord {
    const char* Band;
    const char* Name;
    QXRSE_FontRecord Font;
    const char* BackgroundMode;
    const char* BackgroundColor;
    const char* Color;
    const char* X;
    const char* Y;
    const char* Width;
    const char* Height;
    const char* Format;
    const char* Expression;
    const char* Alignment;
    const char* Border;
};

// EditStyleCode: 1 edit, 2 drop-down list, 4 check box, 8 radio buttons, 16 drop-down rowsheet,
// 32 edit mask, 0 a style the engine does not know; a column naming no style is an edit column.
struct QXRSE_ColumnObjectRecord {
    const char* Band;
    const char* Name;
    const char* Id;
    QXRSE_FontRecord Font;
    const char* BackgroundMode;
    const char* BackgroundColor;
    const char* Color;
    const char* Width;
    const char* Height;
    const char* X;
    const char* Y;
    const char* Alignment;
    const char* Border;
    const char* Format;
    const char* EditStyle;
    WORD EditStyleCode;
    SHORT TabSequence;
};

struct QXRSE_LineRecord {
    const char* Band;
    const char* Name;
    const char* PenStyle;
    const char* PenWidth;
    const char* PenColor;
    const char* BackgroundMode;
    const char* BackgroundColor;
    const char* X1;
    const char* Y1;
    const char* X2;
    const char* Y2;
};

// Ellipses, rectangles and round rectangles.
struct QXRSE_ShapeRecord {
    const char* Band;
    const char* Name;
    const char* PenStyle;
    const char* PenWidth;
    const char* PenColor;
    const char* BrushColor;
    const char* BrushHatch;
    const char* BackgroundMode;
    const char* BackgroundColor;
    const char* X;
    const char* Y;
    const char* Width;
    const char* Height;
};

struct QXRSE_BitmapRecord {
    const char* Band;
    const char* Name;
    const char* FileName;
    const char* X;
    const char* Y;
    const char* Width;
    const char* Height;
    const char* Invert;
    const char* Border;
};

extern "C" {
// FALSE (the reader left empty) without an object or reader record.
BOOL QXRSE_OpenReader(QXRSE_OBJECT object, QXRSE_Reader* reader);
void QXRSE_CloseReader(QXRSE_Reader* reader);
BOOL QXRSE_GetRowsheetAttrs(QXRSE_Reader* reader, QXRSE_RowsheetRecord* record);
// Nonzero while a column (band) was read into the record.
BOOL QXRSE_FirstColumn(QXRSE_Reader* reader, QXRSE_ColumnRecord* record);
BOOL QXRSE_NextColumn(QXRSE_Reader* reader, QXRSE_ColumnRecord* record);
BOOL QXRSE_FirstBand(QXRSE_Reader* reader, QXRSE_BandRecord* record);
BOOL QXRSE_NextBand(QXRSE_Reader* reader, QXRSE_BandRecord* record);
// The objects of the band last read, back to front; null past the last.
QXRSE_READER_OBJECT QXRSE_FirstObject(QXRSE_Reader* reader);
QXRSE_READER_OBJECT QXRSE_NextObject(QXRSE_Reader* reader);
// 0 bitmap, 1 column, 2 compute, 3 ellipse, 4 line, 5 rectangle, 6 roundrectangle, 7 text;
// -1 for no object.
SHORT QXRSE_GetObjectKind(QXRSE_Reader* reader, QXRSE_READER_OBJECT object);
// Each fills the record of its kind; FALSE for an object of another kind.
BOOL QXRSE_GetBitmapAttrs(QXRSE_Reader* reader, QXRSE_READER_OBJECT object, QXRSE_BitmapRecord* record);
BOOL QXRSE_GetColumnAttrs(QXRSE_Reader* reader, QXRSE_READER_OBJECT object, QXRSE_ColumnObjectRecord* record);
BOOL QXRSE_GetComputeAttrs(QXRSE_Reader* reader, QXRSE_READER_OBJECT object, QXRSE_ComputeRecord* record);
BOOL QXRSE_GetEllipseAttrs(QXRSE_Reader* reader, QXRSE_READER_OBJECT object, QXRSE_ShapeRecord* record);
BOOL QXRSE_GetLineAttrs(QXRSE_Reader* reader, QXRSE_READER_OBJECT object, QXRSE_LineRecord* record);
BOOL QXRSE_GetRectangleAttrs(QXRSE_Reader* reader, QXRSE_READER_OBJECT object, QXRSE_ShapeRecord* record);
BOOL QXRSE_GetRoundRectAttrs(QXRSE_Reader* reader, QXRSE_READER_OBJECT object, QXRSE_ShapeRecord* record);
BOOL QXRSE_GetTextAttrs(QXRSE_Reader* reader, QXRSE_READER_OBJECT object, QXRSE_TextRecord* record);
}
