// The default syntax of a new rowsheet by presentation style: its `style(type=…)` part first,
// closed by the text's first ")", then the settings, bands and object defaults a generated
// rowsheet takes.
#pragma once

#include "platform/win32/windows.h"

struct ContextRecord;

inline constexpr int QXRSP_PRESENTATION_FORM = 3;
inline constexpr int QXRSP_PRESENTATION_GRID = 5;

extern "C" {
// Copies the default syntax of the presentation (3 free form, 5 grid) into the buffer (at most
// size bytes, zero-terminated); FALSE for another presentation (the buffer gets an empty text).
BOOL QXRSP_GetDefaultSyntax(ContextRecord* context, int presentation, char* buffer, DWORD size);
}
