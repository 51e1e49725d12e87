// CQXWS_MenuPrefixPage: the menu painter's General page of its Options sheet (dialog 6149): the
// prefix that new menu items' names start with. OK writes it to the initialization file and
// into the painter's menu model at once. Whoever builds the sheet owns the page object.
#pragma once

#include "framework/module/dialog_base.h"

class CQXWS_MenuPainter;

class CQXWS_MenuPrefixPage : public CQX_Dialog {
public:
    explicit CQXWS_MenuPrefixPage(CQXWS_MenuPainter* painter);
    BOOL DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CQXWS_MenuPainter* menuPainter;  // borrowed

private:
    void Apply();
};
