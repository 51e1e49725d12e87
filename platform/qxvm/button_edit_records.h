// The first extension records of the button, static text and edit controls' definitions: the
// run-time builds and draws the control's window from them, the design-time side keeps the
// control's own values in them. Field order is the run-time's; the records without a pointer
// keep the run-time's size, the others have native pointers and are wider.
#pragma once

#include "platform/win32/windows.h"

// Command button (QXVM_CLASS_COMMANDBUTTON).
struct CommandButtonDefinitionExtension {
    DWORD Cancel;   // 1: the window's cancel button
    DWORD Default;  // 1: the window's default button
};
static_assert(sizeof(CommandButtonDefinitionExtension) == 8);

// Check box (QXVM_CLASS_CHECKBOX).
struct CheckBoxDefinitionExtension {
    DWORD Checked;
    DWORD ThirdState;
};
static_assert(sizeof(CheckBoxDefinitionExtension) == 8);

// Radio button (QXVM_CLASS_RADIOBUTTON); its second record (16 bytes) is the run-time's alone.
struct RadioButtonDefinitionExtension {
    DWORD Checked;
};
static_assert(sizeof(RadioButtonDefinitionExtension) == 4);

// Static text and static hyperlink (QXVM_CLASS_STATICTEXT, QXVM_CLASS_STATICHYPERLINK); the
// second record (8 bytes), when there is one, is the run-time's alone.
struct StaticTextDefinitionExtension {
    LONG Alignment;    // 0 left, 1 center, 2 right
    DWORD Border;
    LONG FillPattern;
    DWORD BorderColor;
    DWORD FocusRectangle;
    DWORD DisabledLook;
    char* URL;         // the hyperlink's address; the text belongs to whoever filled the record
};
static_assert(sizeof(StaticTextDefinitionExtension) == 32, "a field added or moved leaves padding");

// Single-line edit (QXVM_CLASS_SINGLELINEEDIT).
struct SingleLineEditDefinitionExtension {
    LONG Limit;        // maximum text length, 0 for none
    DWORD DisplayOnly;
};
static_assert(sizeof(SingleLineEditDefinitionExtension) == 8);

// Multi-line edit (QXVM_CLASS_MULTILINEEDIT).
struct MultiLineEditDefinitionExtension {
    LONG Limit;
    LONG* TabStop;     // count-first array on the painter heap, or null
    DWORD DisplayOnly;
    DWORD IgnoreDefaultButton;
};

// Edit mask (QXVM_CLASS_EDITMASK): the multi-line edit's record, then the mask. The three texts
// are on the painter heap once the design-time object has read the definition.
struct EditMaskDefinitionExtension {
    MultiLineEditDefinitionExtension Edit;
    LONG MaskDataType;  // 1 string, 2 number, 3 date, 4 time, 5 date and time, 6 decimal
    char* Mask;
    DWORD AutoSkip;
    DWORD Spin;
    char* DisplayData;
    double Increment;
    char* MinMax;  // "minimum~maximum"
    DWORD UseCodeTable;
    DWORD Reserved;
};
