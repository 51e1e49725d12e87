// The Quickfill page of the function painter's Options sheet, which the Options sheet's own work
// makes (dialog 6221 "Quickfill").
#pragma once

#include "platform/host/context_record.h"
#include "platform/win32/windows.h"

class CQXWS_FunctionPainter;

inline constexpr UINT QXWS_DIALOG_QUICKFILL_PAGE = 6221;

// The page object for the sheet's page (its lParam); E_NOTIMPL and none while it is not built.
HRESULT QXWS_CreateQuickfillPage(ContextRecord* context, CQXWS_FunctionPainter* painter, void** page);
