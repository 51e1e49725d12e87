// A control-editing view of family "WSL" in a window painter whose painted window comes from a
// class of the class table (painted_surface_fixture.h), and a stand-in for the painter's other
// views that answers QXWSN_FINDVIEW for the codes a test gives it.
#pragma once

#include <map>
#include <set>
#include <string>

#include "framework/painter/bus_messages.h"
#include "framework/module/multibyte_strings.h"
#include "painters/window/control_edit_view.h"
#include "tests/support/painted_surface_fixture.h"
#include "tests/support/test_object.h"

namespace qxtest {

// The view base made concrete, its protected operations opened to the tests.
class TestEditView final : public CQXWS_ControlEditView {
public:
    explicit TestEditView(IQXWS_ServiceContainer* container) : CQXWS_ControlEditView(container, nullptr) {
        std::strcpy(familyCode, "WSL");
    }
    using CQXWS_ControlEditView::DuplicateSelection;
    using CQXWS_ControlEditView::PasteParent;
};

// Answers QXWSN_FINDVIEW for the codes it holds (ignoring case, as the views compare them).
class ViewFinder final : public TestObject<IQXWS_NotifySink> {
public:
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != QXWSN_FINDVIEW || wParam == 0 || lParam == 0) return S_OK;
        for (const std::string& code : codes)
            if (QX_StrICmp(code.c_str(), reinterpret_cast<const char*>(wParam)) == 0) *reinterpret_cast<DWORD*>(lParam) = 1;
        return S_OK;
    }
    HRESULT NotifyAux(DWORD) override { return 0; }

    std::set<std::string> codes;
};

class ControlEditTest : public PaintedSurfaceTest {
protected:
    ControlEditTest() {
        painter->bus->Advise(&finder);
        finder.codes = {"WSL"};
    }
    ~ControlEditTest() override {
        if (view != nullptr) {
            DestroyWindow(view->window);
            view->Release();
        }
        painter->bus->Unadvise(&finder);
    }

    // The view, its window under the painter window.
    TestEditView* MakeView() {
        view = new TestEditView(painter->serviceContainer.Get());
        EXPECT_EQ(view->Create(painter->PainterWindow), S_OK);
        return view;
    }

    // The command states a query appends, by command id.
    static std::map<LONG, LONG> States(const CommandStateList& list) {
        std::map<LONG, LONG> states;
        for (LONG i = 0; i < list.count; ++i) states[list.id[i]] = list.state[i];
        return states;
    }
    static std::vector<LONG> Ids(const CommandStateList& list) { return {list.id, list.id + list.count}; }
    std::map<LONG, LONG> EditStates() {
        CommandStateList list{};
        view->GetEditCommandStates(&list);
        return States(list);
    }
    std::map<LONG, LONG> ViewStates() {
        CommandStateList list{};
        view->GetViewCommandStates(&list);
        return States(list);
    }

    void Select(std::initializer_list<const char*> names) {
        for (const char* name : names) QXVM_ListAppend(painter->SelectionList, Control(name));
    }

    ViewFinder finder;
    TestEditView* view = nullptr;
};

}  // namespace qxtest
