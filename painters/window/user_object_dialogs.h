// The user object painter's dialogs and helpers that the module exports: the type dialog that
// picks the standard class of a new standard user object, and the get-character reader handed
// to the compiler. The dialogs borrow the painter they are given; nothing here owns anything.
#pragma once

#include <string>

#include "framework/module/exports.h"
#include "platform/win32/windows.h"
#include "resources/resource_ids.h"

class CQXWS_UserObjectPainter;
struct ContextRecord;

// The procedure of the type dialog; lParam of WM_INITDIALOG is the user object painter.
QXWS_EXPORT INT_PTR CALLBACK PU_MainNewStdProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the type dialog over the list the selector names (4291 classes, 4294 visual controls),
// owned by the painter's frame: true when OK stored a class code in the painter.
bool PU_RunTypeDialog(CQXWS_UserObjectPainter* painter, UINT selector);

// The procedure of the style dialog of a custom visual or external user object; lParam of
// WM_INITDIALOG is the user object painter. OK (or OK + Script, which then opens the object's
// script) gives the object the border, scroll bars and, for a custom visual one, the scrolling
// values; an external one its DLL, class, text and style, its window made anew when they changed.
QXWS_EXPORT INT_PTR CALLBACK PU_MainStyleProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the style dialog (the module's template) over the painter, owned by its frame: IDOK or IDCANCEL.
INT_PTR PU_RunStyleDialog(CQXWS_UserObjectPainter* painter);

// The chooser of an external user object's DLL: the chosen file's full path in lower case, a new
// text on the context heap, or null when nothing was chosen. The current name (or null) seeds
// the chooser's folder and file.
QXWS_EXPORT char* PU_UtilGetDLLName(ContextRecord* context, HWND owner, const char* currentName);
// The chooser's hook: sets the dialog up at WM_INITDIALOG; 0.
QXWS_EXPORT UINT_PTR CALLBACK PU_UtilGetDLLNameProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// A current name split into the chooser's initial folder and file: at the last "\" (the file
// after it), else after a ":" (kept with the folder); neither gives neither.
struct PU_DllNameParts {
    std::string folder;
    std::string file;
};
PU_DllNameParts PU_SplitDllName(const char* currentName);

// The next character of the text the cursor was set to; 0 at its end, where it stays.
QXWS_EXPORT int PU_MainCompNextChar();
// Sets the cursor to the start of a NUL-terminated text (null: an empty one) and answers the
// reader to hand the compiler.
typedef int (*PU_GetCharCallback)();
QXWS_EXPORT PU_GetCharCallback PU_MainCompSetText(const char* text);
