// A layout manager for script view tests: it holds the views the test says it holds, which is
// all an undo unit asks of it.
#pragma once

#include <gtest/gtest.h>

#include "platform/qxdev/layout_manager.h"
#include "platform/qxdev/undo_manager.h"
#include "platform/qxvm/service_container.h"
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

// A new undo manager and the layout, both served by the container, as a painter serves them.
inline CQX_IfacePtr<IQXWS_UndoManager> ServeUndoAndLayout(IQXWS_ServiceContainer* container, HoldingLayout* layout) {
    IQXWS_UndoManager* made = nullptr;
    EXPECT_EQ(QXDEV_CreateUndoManager(&made), S_OK);
    auto undo = CQX_IfacePtr<IQXWS_UndoManager>::Adopt(made);
    container->RegisterService(IID_IQXWS_UndoManager, undo.Get());
    container->RegisterService(IID_IQXWS_LayoutManager, layout);
    return undo;
}

}  // namespace qxtest
