// A layout manager for script view tests: it holds the views the test says it holds, which is
// all an undo unit asks of it.
#pragma once

#include "platform/qxdev/layout_manager.h"
#include "tests/support/test_object.h"

namespace qxtest {

class HoldingLayout final : public TestObject<IQXWS_LayoutManager> {
public:
    HRESULT SetViewFactory(IQXWS_ViewFactory*) override { return S_OK; }
    HRESULT Reserved4() override { return E_NOTIMPL; }
    HRESULT ShowView(IQXVM_String*, LONG, IQXWS_ViewPane**) override { return E_NOTIMPL; }
    HRESULT ApplyLayout(IQXVM_String*) override { return E_NOTIMPL; }
    HRESULT GetLayout(IQXVM_String**) override { return E_NOTIMPL; }
    BOOL PreTranslateMessage(UINT, WPARAM, LPARAM, LRESULT*) override { return FALSE; }
    HRESULT Reserved9() override { return E_NOTIMPL; }
    HRESULT Reserved10() override { return E_NOTIMPL; }
    HRESULT HoldsView(IQXWS_View*, BOOL* holds) override {
        *holds = holding ? TRUE : FALSE;
        return S_OK;
    }
    HRESULT SetDefaultLayout(IQXVM_String*, IQXVM_String*) override { return E_NOTIMPL; }
    bool holding = true;
};

}  // namespace qxtest
