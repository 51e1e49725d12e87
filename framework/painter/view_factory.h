// CQXWS_ViewFactory: the painter's factory that the layout manager asks for each view of a
// layout text by its code. The painter makes it at window creation and hands it to the
// layout manager, which holds it; it keeps the painter's service container without a
// reference (the container outlives the layout manager). Its creator holds the first reference.
#pragma once

#include <span>

#include "framework/painter/view_creators.h"

struct QXWS_ViewCode {
    const char* code;  // compared exactly, case-sensitively
    QXWS_ViewCreator create;
};

// The codes in the order the factory compares them.
std::span<const QXWS_ViewCode> QXWS_ViewCodeTable();

class CQXWS_ViewFactory final : public CQX_ComObject<IQXWS_ViewFactory> {
public:
    explicit CQXWS_ViewFactory(IQXWS_ServiceContainer* container) : container_(container) {}

    // The creation function's result for a known code; E_FAIL, out pointer untouched, else.
    HRESULT CreateView(IQXWS_ViewPane* pane, HWND parent, IQXVM_String* code, IQXWS_View** view) override;

private:
    ~CQXWS_ViewFactory() override = default;

    IQXWS_ServiceContainer* container_;  // borrowed, outlives factory
};
