// The rowsheet engine's Modify operation: it executes the statements of a text against the
// definition of a rowsheet control. No rowsheet engine is built; this stand-in keeps, per
// rowsheet window, the names of the objects its definition holds, and executes what changes
// only those: "create kind(... name=NAME ...)" adds an object, "destroy NAME" removes one.
// Statements are separated by tabs; a value inside quotes writes a tab as ~t, a quote as ~'
// and a tilde as ~~.
#pragma once

#include "platform/win32/windows.h"

extern "C" {
// 0 when every statement was executed, else the text of the first error (kept by the engine
// until the next call). A statement the stand-in cannot execute (attribute assignments and the
// rowsheet's own settings) is such an error; the statements after it are not executed.
const char* QXRSE_Modify(HWND rowsheet, const char* text);
}
