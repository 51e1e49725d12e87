// The record of QXWSN_EDITORSETTING: one editor's setting that every script view of the painter
// applies to its own editor (kinds 0 to 7), or kind 8, a script's presence changed (the views
// renew their selector's script marks). All fields 32-bit, no pointer.
#pragma once

#include "platform/win32/windows.h"

struct EditorSettingRecord {
    DWORD Kind;
    DWORD ValueA;        // kinds 0 and 6
    DWORD ValueB;        // kind 6
    DWORD Value1;        // kind 1
    DWORD Value2;        // kind 2
    DWORD Value3;        // kind 3
    DWORD First;         // kinds 4, 5; the second value of kind 7
    DWORD Second;        // kinds 4, 5; the third value of kind 7
    DWORD Fourth;        // kind 7
    DWORD SeventhFirst;  // the first value of kind 7
    DWORD Presence;      // kind 8
};
static_assert(sizeof(EditorSettingRecord) == 44);

inline constexpr DWORD QXWS_SETTING_PRESENCE = 8;
