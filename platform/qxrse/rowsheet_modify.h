// The rowsheet engine's Modify operation: statements that change the object a rowsheet window
// shows. Statements are separated by tabs (outside quotes); an assignment statement may hold
// several assignments separated by blanks:
//   OBJECT.ATTRIBUTE=VALUE   rowsheet.KEY=VALUE   rowsheet.table.select="..."
//   create KIND(name=N band=B ...)   destroy NAME   table(column=(...) ...)
// Values are bare words, numbers or quoted texts with the tilde escapes. Every accepted change
// but "rowsheet.syntax.modified=no" marks the syntax modified.
#pragma once

#include "platform/win32/windows.h"

extern "C" {
// Null when every statement was done; else the text of the first refused one (a text the
// caller frees with QXRSE_FreeText); the statements before it stay done, none after it runs.
char* QXRSE_Modify(HWND rowsheet, const char* text);
}
