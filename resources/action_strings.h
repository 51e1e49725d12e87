// The texts of a form button's action script: the built-in actions' names, the frame of the
// clicked script and the refusal of parameters that do not compile.
#pragma once

#include <span>

#include "platform/win32/windows.h"

inline constexpr UINT QXWS_IDS_ACTION_CLOSE = 4281;
inline constexpr UINT QXWS_IDS_ACTION_PRINT_SETUP = 4282;
inline constexpr UINT QXWS_IDS_ACTION_SCRIPT_HEAD = 51015;
inline constexpr UINT QXWS_IDS_ACTION_SCRIPT_END = 51018;
inline constexpr UINT QXWS_IDS_ACTION_PARAMETERS_INVALID = 51011;

std::span<const qxwin::StringResource> QXWS_ActionStrings();
