// CQXWS_QuickfillOptionsPage: the Quickfill page of the Options sheets (dialog 6221): which names
// code completion offers, statement templates, the automatic popup and its delay. It edits the
// initialization file directly and tells the painter's open script views to reread it.
// Whoever builds the sheet owns the page object and deletes it once the sheet has closed.
#pragma once

#include "framework/module/dialog_base.h"

class CQXWS_Painter;

class CQXWS_QuickfillOptionsPage : public CQX_Dialog {
public:
    CQXWS_QuickfillOptionsPage(ContextRecord* context, CQXWS_Painter* painter);
    BOOL DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CQXWS_Painter* painter;  // borrowed: the painter whose bus hears the change

private:
    void Show();
    BOOL Leave();
    void Apply();
    int TypedDelay() const;
    void SetResult(LONG_PTR result);
};

// The page for a sheet; the result is S_OK, with a null page when it cannot be made.
HRESULT QXWS_CreateQuickfillPage(ContextRecord* context, CQXWS_Painter* painter, CQXWS_QuickfillOptionsPage** page);
// The sheet's page record of the page object.
PROPSHEETPAGEA QXWS_QuickfillPageRecord(CQXWS_QuickfillOptionsPage* page);
