// The texts of a form's data source: the question asked before a new SELECT rebuilds a form.
#pragma once

#include <span>

#include "platform/win32/windows.h"

inline constexpr UINT QXWS_IDS_FORM_QUERY_AFFECTS_FORM = 51012;

std::span<const qxwin::StringResource> QXWS_DataSourceStrings();
