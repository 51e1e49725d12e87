// The statement templates' texts: for each of the fifteen, the name the completion list shows,
// the keyword the caret line must begin, and the statement inserted.
#pragma once

#include <span>

#include "platform/win32/windows.h"

inline constexpr UINT QXWS_IDS_TEMPLATE_NAME_FIRST = 51537;
inline constexpr UINT QXWS_IDS_TEMPLATE_KEYWORD_FIRST = 51573;
inline constexpr int QXWS_STATEMENT_TEMPLATE_COUNT = 15;

// The template texts' ids, in the order of the templates.
std::span<const UINT> QXWS_StatementTemplateTextIds();
std::span<const qxwin::StringResource> QXWS_StatementTemplateStrings();
