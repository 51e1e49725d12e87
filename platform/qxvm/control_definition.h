// The control definition: the record through which the design-time side and the run-time share
// one control (geometry in pixels, style, colours, texts, font, the class's extension records
// and the chain of a container's children). It holds the fields of the run-time's 220-byte
// record, with native pointer and handle fields, but not the stretches only the run-time itself
// used, the small values in the widths their values take (the type code, tab order and border
// kind 16 bits, the accelerator's character a byte, the flags bits), in an order that leaves no
// padding between the fields, and with the font held as a shared value (a control's record is
// one of the larger blocks a window keeps per control, and nearly all of a window's controls
// have one of a few fonts).
#pragma once

#include "platform/qxvm/class_table.h"
#include "platform/qxvm/display_units.h"
#include "platform/qxvm/font_value.h"
#include "platform/qxvm/window_context.h"

struct RuntimeInstance;

// The BorderStyle value of a box border.
inline constexpr WORD QXVM_BORDER_STYLE_BOX = 2;

struct ControlDefinition {
    WORD TypeCode;             // RuntimeClassTypeCode
    SHORT TabOrder;
    WORD BorderStyle;          // the BorderStyle property's value
    BYTE Accelerator;          // the accelerator key's character
    BYTE NoDesignSubclass : 1; // the window keeps its own procedure (not bound to its object)
    BYTE DragAuto : 1;
    BYTE BringToTop : 1;
    RuntimeInstance* Instance; // the instance the record was filled from
    char* RuntimeText;         // window class name of the control's window (a fixed one is shared)
    DWORD Style;
    DWORD ExStyle;
    HWND Window;
    // The run-time's own stretch: what it made for the live window and frees with it.
    HFONT RuntimeFont;         // the window's font, when the record asks for one
    HBRUSH RuntimeBrush;       // the brush of BackColor that the window's background is filled with
    LONG X, Y, Width, Height;  // pixels, relative to the parent's client area
    DWORD BackColor;
    DWORD TextColor;
    qxvm::FontValue Font;      // read as a LOGFONTA; set whole or through Edit
    char* Text;                // as the run-time filled it, the instance's text
    void* Extension1;          // the class's extension records, owned by the record
    void* Extension2;
    ControlDefinition* FirstChild;
    ControlDefinition* NextSibling;
};
static_assert(sizeof(ControlDefinition) == 128, "a field added or moved leaves padding");

// The first extension record of a window (its second, 124 bytes, is the run-time's own).
struct WindowDefinitionExtension {
    const char* MenuName;
    LONG WindowType;
    LONG WindowState;
    DWORD Reserved1;
    LONG UnitsPerLine, LinesPerPage, UnitsPerColumn, ColumnsPerPage;
    DWORD ToolbarVisible;
    LONG ToolbarAlignment;
    LONG ToolbarX, ToolbarY, ToolbarWidth, ToolbarHeight;
    DWORD Reserved2;
};

extern "C" {
// Fills a zeroed record from the instance for the control type, its zeroed extension records
// included (a window's first one filled from its attributes).
void QXVM_InitControlDefinition(ClassTableRecord* table, RuntimeInstance* instance, WORD typeCode,
                                ControlDefinition* definition);
// The first of the definitions of a container's child controls, chained by NextSibling, in
// control order; a user object's or a tab's own controls chained from its FirstChild. Each call
// makes a new chain on the window context's heap that belongs to the caller: destroying the
// instance frees none of it (the texts the records point to are the instance's, though). Null
// when it holds no control.
ControlDefinition* QXVM_CtlOp103(WindowContextRecord* windowContext, RuntimeInstance* instance, UINT flag);
// Releases what the run-time hung on a record and the record owns (a rowsheet control's engine
// window is destroyed, a graph control's graph freed): its extension records and
// RuntimeText, each freed by the allocator it came from (extension records made in the record's
// own block and a fixed window class name, which the records of a kind share, are left), the
// font and brush it made for the window and the picture or OLE object; the fields become 0. The
// texts (Text, Tag, Pointer, DragIcon) are never the record's to free.
void QXVM_FreeControlWindow(WindowContextRecord* windowContext, ControlDefinition* definition);
}

namespace qxvm {
// The window property that leads from a live control window back to its record, named by its
// atom (added on first use and held for the run), so that setting and reading it looks up no
// name.
LPCSTR DefinitionProperty();
// The sizes of a control type's extension records (0: none), as its records are made and copied.
struct ExtensionSizes {
    size_t first = 0, second = 0;
};
ExtensionSizes DefinitionExtensionSizes(WORD typeCode);
// A record on the heap filled as QXVM_InitControlDefinition fills one, its extension records in
// the same block, after it: freeing the record frees them, and QXVM_FreeControlWindow only
// forgets them. A bare zeroed record without an instance; null when memory runs out.
ControlDefinition* NewControlDefinition(QXVM_HEAP heap, ClassTableRecord* table, RuntimeInstance* instance, WORD typeCode);
// The texts of the record's instance that only whoever reads a record for its control takes
// (the design-time object, while the instance lives): read from the instance, not kept in every
// record. Null for a text the instance lacks, and all null for a record without an instance.
struct InstanceTexts {
    const char* tag = nullptr;
    const char* pointer = nullptr;
    const char* dragIcon = nullptr;
};
InstanceTexts InstanceTextsOf(const ControlDefinition& definition);
void FreeDefinition(ControlDefinition* definition);  // what the record owns, then the record
// Every record of a chain that QXVM_CtlOp103 answered, nested chains included.
void FreeDefinitionChain(ControlDefinition* first);
}
