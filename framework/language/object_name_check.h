// The check of a control's new name before a rename is applied: a valid object name for the
// library, no other control of the painted object with that name (ignoring case), and not the
// name of a class that a control of the painted object is built on. Also the edit-field
// procedure that turns typed characters into lower case, for name fields.
#pragma once

#include "framework/module/exports.h"
#include "platform/qxvm/qxvm.h"
#include "platform/win32/windows.h"

// BindingFlags of a design-time object that the check reads.
inline constexpr DWORD kBindingClassHasGroup = 0x80;          // its class has a library group of its own
inline constexpr DWORD kBindingOwnGroupClass = 0x20000000;    // its class is of the painted object's group

// One control of the painted object, as the check reads it.
struct QXWS_NamedControl {
    const char* Name;
    DWORD BindingFlags;
    TypeId ClassId;  // class word 0xC000: the control has no class of its own
    WORD TypeCode;   // RuntimeClassTypeCode
};

// What the check reads of the controls painter: its control list (a run-time list with one
// cursor, holding every design-time object of the surface, the painted object included), its
// current object (the one being renamed) and the fields of each design-time object. The
// controls painter and the design-time objects implement it when they are built; until then
// only tests provide it.
class QXWS_NameCheckControls {
public:
    virtual QXVM_LIST ControlList() = 0;
    virtual void* CurrentObject() = 0;
    virtual QXWS_NamedControl Describe(void* control) = 0;

protected:
    ~QXWS_NameCheckControls() = default;
};

// The record the rename passes to the check. It holds pointers, so it is larger than the
// 272 bytes of a 32-bit build; the fields keep their order.
struct ObjectNameCheck {
    char Title[260];                         // the message box title, as a rule the property label "Name"
    HINSTANCE Instance;                      // the module whose string table holds the messages
    ContextRecord* Context;
    QXWS_NameCheckControls* ControlPainter;  // the controls painter whose controls are checked
};

// Nonzero when the name is accepted; 0 after a message box that says why it was refused
// ("'%s' is an invalid object name." or "'%s' is a duplicate object name.").
QXWS_EXPORT BOOL WINAPI QXWS_DlgVerObjectNameCallBack(const char* name, ObjectNameCheck* check);

// Checks the name typed into the dialog's name field (7275) with the dialog's caption as the
// message box title; a refused name is selected whole and the field gets the focus. The
// record's title is overwritten.
BOOL QXWS_VerifyDialogNameField(HWND dialog, ObjectNameCheck* check);
inline constexpr int kNameFieldId = 7275;

// A window procedure for an edit field: typed characters (WM_CHAR) go on in lower case, the
// trail byte of a double-byte character unchanged; every message then goes to the procedure
// of the system "Edit" class.
LRESULT CALLBACK QXWS_LowerCaseEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
