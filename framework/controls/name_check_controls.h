// CQXWS_PainterNameCheck: what the check of a control's new name reads of a controls painter:
// its control list, its current control (the one being renamed) and the name, binding flags,
// class and type code of each design-time object. It borrows the painter; whoever fills a
// check record keeps one beside the record for as long as the check runs.
#pragma once

#include "framework/controls/controls_painter.h"
#include "framework/language/object_name_check.h"

class CQXWS_PainterNameCheck final : public QXWS_NameCheckControls {
public:
    explicit CQXWS_PainterNameCheck(CQXWS_ControlPainter* painter) : painter_(painter) {}

    QXVM_LIST ControlList() override;
    void* CurrentObject() override;
    QXWS_NamedControl Describe(void* control) override;

private:
    CQXWS_ControlPainter* painter_;
};
