// The system services' settings operations. Each takes the caller's context record first and
// reaches that context's stores (qxsys::SettingsFor). Texts copied into a caller's buffer are
// cut to fit it with their terminating zero, never in the middle of a double-byte character.
#pragma once

#include "platform/win32/windows.h"

struct ContextRecord;

extern "C" {
// The key's value read as a decimal number, or the default when the key is missing or its
// value does not start with a number.
int QXSYS_GetProfileInt(ContextRecord* context, LPCSTR section, LPCSTR key, int defaultValue);
// Copies the value, or the default text when the key is missing, and answers the length copied.
DWORD QXSYS_GetProfileString(ContextRecord* context, LPCSTR section, LPCSTR key, LPCSTR defaultText,
                             LPSTR buffer, DWORD size);
BOOL QXSYS_SetProfileString(ContextRecord* context, LPCSTR section, LPCSTR key, LPCSTR text);

// Copies the value and answers the length copied; without a value it copies the default text
// and answers -1.
int QXSYS_GetKeyValue(ContextRecord* context, LPCSTR keyPath, LPCSTR valueName, LPCSTR defaultText,
                      LPSTR buffer, DWORD size);
// A null text removes the value.
BOOL QXSYS_SetKeyValue(ContextRecord* context, LPCSTR keyPath, LPCSTR valueName, LPCSTR text);
}
