// What only the host and tests use: the virtual clock, identity overrides, the code page
// switch, the system settings table, the size of the system check-mark bitmap, and what was
// drawn (display lists, pictures, PNG files); the message pump and trace, synthetic input and
// the window tree.
#pragma once

#include "platform/win32/common_control_actions.h"
#include "platform/win32/graphics_testing.h"
#include "platform/win32/message_pump.h"
#include "platform/win32/responder.h"
#include "platform/win32/stand_in_modules.h"
#include "platform/win32/synthetic_input.h"
#include "platform/win32/window_tree_dump.h"
#include "platform/win32/windows.h"

namespace qxwin {

// Virtual clock behind GetTickCount (milliseconds since the start of the run).
void AdvanceClock(DWORD milliseconds);
void SetClock(DWORD milliseconds);

// The wall clock (wall_clock.h): fixed at a moment (seconds since 1970 UTC) until
// UseRealWallClock; the local zone in minutes east of UTC (0 at first).
void SetWallClock(int64_t secondsSince1970);
void UseRealWallClock();
void SetTimeZoneOffset(int minutesEastOfUtc);

// GetCurrentProcessId answers this value while it is nonzero (to play another process).
void SetProcessIdOverride(DWORD processId);
void SetVersion(DWORD version);

// The ANSI code page: 1252 (single-byte) or 932 (double-byte). The default comes from the
// environment variable QX_CODEPAGE when the platform first needs it.
void SetCodePage(UINT codePage);

void SetSystemMetric(int index, int value);
void SetSysColor(int index, COLORREF colour);
void SetCheckBitmapSize(int width, int height);  // the OBM_CHECK system bitmap
void ResetSystemSettings();                      // metrics, colours and the check bitmap

}  // namespace qxwin
