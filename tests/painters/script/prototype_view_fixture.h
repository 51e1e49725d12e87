// A prototype pane of its own in a script view of the fixture, with the painter services it
// uses: an undo manager, and a layout manager that says whether the script view is still held.
// A window w_main with events and functions made by the class builder gives it routines.
#pragma once

#include <string>

#include "painters/script/prototype_undo.h"
#include "painters/script/prototype_view.h"
#include "platform/qxdev/undo_manager.h"
#include "platform/qxvm/class_builder.h"
#include "tests/painters/script/holding_layout.h"
#include "tests/painters/script/script_view_fixture.h"

namespace qxtest {

class PrototypeViewTest : public ScriptViewTest {
protected:
    PrototypeViewTest() {
        undo = ServeUndoAndLayout(container.Get(), &layout);
        script = Make();
        pane = new CQXWS_PrototypeView(container.Get(), script, bus.Get());
        EXPECT_EQ(pane->Create(script->window), S_OK);
    }
    ~PrototypeViewTest() override {
        undo->Clear();
        if (pane != nullptr) pane->Release();
        container->RevokeService(IID_IQXWS_LayoutManager);  // the layout goes before the container
    }

    ClassTableRecord* Table() { return Context()->ClassTable; }
    // The pane sized so that its client area is width by height.
    void SizeClient(int width, int height) {
        RECT window{}, client{};
        GetWindowRect(pane->window, &window);
        GetClientRect(pane->window, &client);
        const int extraWidth = (window.right - window.left) - client.right;
        const int extraHeight = (window.bottom - window.top) - client.bottom;
        MoveWindow(pane->window, 0, 0, width + extraWidth, height + extraHeight, TRUE);
    }
    // The routine shown in the script view and filled into the pane.
    void Show(TypeId classId, WORD routine, DWORD kind = QXWS_DECL_WINDOW_EVENT) {
        script->currentClassId = classId;
        script->currentRoutine = routine;
        EntryLocation locator{};
        locator.ClassId = classId;
        locator.RoutineNumber = routine;
        locator.DeclarationKind = kind;
        pane->FillFromRoutine(&locator);
    }
    static RECT PlaceOf(HWND control) {
        RECT place{};
        GetWindowRect(control, &place);
        MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
        return place;
    }
    std::string UndoText() {
        IQXVM_String* text = nullptr;
        if (FAILED(undo->GetUndoDescription(&text)) || text == nullptr) return "";
        CQX_StringPtr held = QX_Adopt(text);
        return QX_TextOf(held.Get());
    }
    std::string Row(int row) const {
        const PrototypeRow& at = pane->rows[row];
        return CQXWS_PrototypeView::TextOf(at.passBy) + " " + CQXWS_PrototypeView::TextOf(at.type) + " " +
               CQXWS_PrototypeView::TextOf(at.name);
    }

    qxvm::ClassBuilder window{Context()->ClassTable, "a.qxl", "w_main", QXVM_CLASS_WINDOW};
    CQX_IfacePtr<IQXWS_UndoManager> undo;
    HoldingLayout layout;
    CQXWS_ScriptView* script = nullptr;
    CQXWS_PrototypeView* pane = nullptr;
};

}  // namespace qxtest
