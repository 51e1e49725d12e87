// A menu painter with a plain menu view of the views' common base attached to its model: the
// view draws nothing and counts the text edits it was asked to begin.
#pragma once

#include "framework/module/multibyte_strings.h"
#include "painters/menu/menu_layout_view.h"
#include "tests/painters/menu/menu_painter_fixture.h"

namespace qxtest {

class PlainMenuView final : public CQXWS_MenuLayoutView {
public:
    explicit PlainMenuView(IQXWS_ServiceContainer* container) : CQXWS_MenuLayoutView(container, nullptr) {
        QX_StrCpyBounded(familyCode, sizeof familyCode, "WSBM");
        Activate();
    }
    void BeginEditText() override { ++editsBegun; }

    int editsBegun = 0;
};

class MenuViewTest : public MenuPainterTest {
protected:
    ~MenuViewTest() override { DropView(); }

    // A new menu's painter with the view attached: File (Open, Save), Edit; the root current.
    void OpenWithView(bool withItems = true) {
        painter = OpenMenu(1);
        ASSERT_NE(painter, nullptr);
        root = painter->Model()->RootItem.get();
        if (withItems) {
            file = Add(painter, root, "File");
            edit = Add(painter, root, "Edit", 0, file);
            open = Add(painter, file, "Open");
            save = Add(painter, file, "Save", 0, open);
        }
        view = new PlainMenuView(painter->serviceContainer.Get());
        ASSERT_EQ(view->Create(painter->Window()), S_OK);
        view->AttachMenu(painter->Model());
        qxwin::Pump();
    }
    void DropView() {
        if (view == nullptr) return;
        if (view->ViewWindow() != nullptr) DestroyWindow(view->ViewWindow());
        view->Release();
        view = nullptr;
    }
    // Lets the current-item timer run out.
    void Settle() {
        qxwin::AdvanceClock(QXWS_CURRENT_ITEM_DELAY + 1);
        qxwin::Pump();
    }
    IQXWS_UndoManager* Undo() { return painter->undoManager.Get(); }
    std::string UndoDescription() {
        IQXVM_String* description = nullptr;
        if (FAILED(Undo()->GetUndoDescription(&description))) return "";
        return QX_TextOf(QX_Adopt(description).Get());
    }
    // The item of that text under the root, at any depth; 0 when none.
    CQXWS_MenuItem* Find(const std::string& text, CQXWS_MenuItem* under = nullptr) {
        for (CQXWS_MenuItem* child = (under != nullptr ? under : root)->FirstChild; child != nullptr;
             child = child->NextSibling) {
            if (Text(child) == text) return child;
            if (CQXWS_MenuItem* found = Find(text, child)) return found;
        }
        return nullptr;
    }
    // The texts of the tree in pre-order, children in brackets: "File(Open Save) Edit".
    std::string Shape(CQXWS_MenuItem* item = nullptr) {
        std::string text;
        for (CQXWS_MenuItem* child = (item != nullptr ? item : root)->FirstChild; child != nullptr;
             child = child->NextSibling) {
            if (!text.empty()) text += " ";
            text += Text(child);
            if (child->FirstChild != nullptr) text.append("(").append(Shape(child)).append(")");
        }
        return text;
    }

    CQXWS_MenuPainter* painter = nullptr;
    PlainMenuView* view = nullptr;
    CQXWS_MenuItem* root = nullptr;
    CQXWS_MenuItem* file = nullptr;
    CQXWS_MenuItem* edit = nullptr;
    CQXWS_MenuItem* open = nullptr;
    CQXWS_MenuItem* save = nullptr;
};

}  // namespace qxtest
