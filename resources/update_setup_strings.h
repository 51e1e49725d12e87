// The texts of a form rowsheet's update set-up: the Modify that names the update table and the
// criteria edit override of a column.
#pragma once

#include <span>

#include "platform/win32/windows.h"

inline constexpr UINT QXWS_IDS_FORM_OVERRIDE_EDIT = 50961;
inline constexpr UINT QXWS_IDS_FORM_CRITERIA_REQUIRED = 50962;

std::span<const qxwin::StringResource> QXWS_UpdateSetupStrings();
