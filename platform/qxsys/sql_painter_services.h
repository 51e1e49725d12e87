// What system services are told about a SQL painter a painter started: they keep nothing of
// it here, and log the hand-over.
#pragma once

#include "platform/win32/windows.h"

struct ContextRecord;

extern "C" {
void QXSYS_Op454(ContextRecord* context, HWND sqlPainterWindow);
}
