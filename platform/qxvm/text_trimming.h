// The run-time library's trimming of a text in place.
#pragma once

#include "platform/win32/windows.h"

extern "C" {
// Removes every leading and trailing occurrence of the character (32: the blank) from the text,
// in place; the text. A null text is left alone.
char* QXVM_TextOp5164(char* text, int character);
}
