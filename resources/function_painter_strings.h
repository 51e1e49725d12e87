// The texts of the function painter: its title, its questions and warnings, and the tips of its
// toolbar buttons that no other painter has.
#pragma once

#include <span>

#include "platform/win32/windows.h"

inline constexpr UINT QXWS_IDS_HELP_UNDO = 1258;
inline constexpr UINT QXWS_IDS_HELP_OPTIONS = 1322;
inline constexpr UINT QXWS_IDS_HELP_RETURN_UPDATING = 2312;
inline constexpr UINT QXWS_IDS_EDITOR_OPTIONS = 50029;
inline constexpr UINT QXWS_IDS_SAVE_FUNCTION_CHANGES = 50076;
inline constexpr UINT QXWS_IDS_SAVE_FUNCTION_CHANGES_IN = 50077;
inline constexpr UINT QXWS_IDS_FUNCTION_LOCKED = 50080;
inline constexpr UINT QXWS_IDS_LIBRARY_NOT_SEARCHED = 50083;
inline constexpr UINT QXWS_IDS_FUNCTION_SAVE_FAILED = 50084;
inline constexpr UINT QXWS_IDS_FUNCTION_TITLE = 51204;

std::span<const qxwin::StringResource> QXWS_FunctionPainterStrings();
