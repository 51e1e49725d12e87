// The Design menu's commands.
#pragma once

#include "platform/win32/windows.h"

// Gives the Design menu's items and two user object painter items their command ids as
// compile-time constants. Each id fits in 16 bits, as WM_COMMAND requires, and no two here share a
// value.
inline constexpr UINT QXWS_CMD_PREVIEW = 1814;
inline constexpr UINT QXWS_CMD_CUSTOM_COLORS = 40044;
inline constexpr UINT QXWS_CMD_OPTIONS = 1322;
inline constexpr UINT QXWS_CMD_VALIDATE_KESTRION = 40323;
inline constexpr UINT QXWS_CMD_VALIDATE_COM_MTS = 40324;
inline constexpr UINT QXWS_CMD_AUTOSIZE_HEIGHT = 1808;
inline constexpr UINT QXWS_CMD_FORM_ATTRIBUTES = 40064;
inline constexpr UINT QXWS_CMD_DATA_SOURCE = 1274;
inline constexpr UINT QXWS_CMD_RUN = 1428;

// The user object painter's.
inline constexpr UINT QXWS_CMD_USER_OBJECT_ATTRIBUTES = 40160;
inline constexpr UINT QXWS_CMD_DECLARE_INSTANCE_VARIABLES = 40049;
