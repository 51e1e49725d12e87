// The texts of a form's generated scripts: the built-in actions' names, the frame of a button's
// clicked script, the refusal of parameters that do not compile, and the form window's open
// script, which connects and retrieves its plain rowsheet controls.
#pragma once

#include <span>

#include "platform/win32/windows.h"

inline constexpr UINT QXWS_IDS_ACTION_CLOSE = 4281;
inline constexpr UINT QXWS_IDS_ACTION_PRINT_SETUP = 4282;
inline constexpr UINT QXWS_IDS_ACTION_SCRIPT_HEAD = 51015;
inline constexpr UINT QXWS_IDS_ACTION_SCRIPT_END = 51018;
inline constexpr UINT QXWS_IDS_FORM_OPEN_SCRIPT_HEAD = 51016;
inline constexpr UINT QXWS_IDS_FORM_OPEN_SCRIPT_RETRIEVE = 51017;
inline constexpr UINT QXWS_IDS_ACTION_PARAMETERS_INVALID = 51011;

std::span<const qxwin::StringResource> QXWS_ActionStrings();
