#include "tests/painters/menu/menu_painter_fixture.h"

#include "painters/menu/menu_undo_action.h"
#include "platform/qxvm/class_model.h"

namespace {

using namespace qxtest;

class MenuUndo : public MenuPainterTest {
protected:
    void SetUp() override { CQXWS_MenuUndoAction::ResetHiddenNameCounter(); }

    // File ("File", TAB, "Ctrl+F", Shortcut 326) holding Open and Close, then Help.
    CQXWS_MenuPainter* MakeMenu() {
        CQXWS_MenuPainter* painter = OpenMenu(1);
        if (painter == nullptr) return nullptr;
        CQXWS_MenuItem* root = painter->Model()->RootItem.get();
        CQXWS_MenuItem* file = Add(painter, root, "File", 0);
        Add(painter, root, "Help", 0, file);
        Add(painter, file, "Close", 0, Add(painter, file, "Open"));
        return painter;
    }
    IQXWS_UndoManager* Undo(CQXWS_MenuPainter* painter) { return painter->undoManager.Get(); }
    std::vector<std::string> ClassNames(WORD group) {
        std::vector<std::string> names;
        if (qxvm::Group* held = qxvm::ModelOf(Table()).FindGroup(group))
            for (const qxvm::ClassRecord* record : held->classes) names.push_back(record->name.str());
        return names;
    }
};

// Deleting a drop-down records one unit per item, children first, in the caller's group; one
// Undo puts the whole subtree back in its order and positions, and Redo takes it out again.
TEST_F(MenuUndo, DeletingADropDownIsUndoneInOneStep) {
    CQXWS_MenuPainter* painter = MakeMenu();
    ASSERT_NE(painter, nullptr);
    CQXWS_MenuItem* root = painter->Model()->RootItem.get();
    std::string before = Tree(root);
    EXPECT_EQ(before, "m_1:File@1 >m_3:Open@1 >m_4:Close@2 m_2:Help@2 ");
    LONG units = CQXWS_MenuUndoAction::LiveCount();

    Undo(painter)->BeginGroup(QX_MakeString("Menu Item Delete").Get());
    painter->Model()->DeleteItem(root->FirstChild);
    Undo(painter)->EndGroup();
    EXPECT_EQ(CQXWS_MenuUndoAction::LiveCount() - units, 3);
    EXPECT_EQ(Tree(root), "m_2:Help@1 ");
    EXPECT_EQ(root->ChildCount, 1u);

    ASSERT_EQ(Undo(painter)->Undo(), S_OK);
    EXPECT_EQ(Tree(root), before);
    EXPECT_EQ(root->ChildCount, 2u);
    ASSERT_EQ(Undo(painter)->Redo(), S_OK);
    EXPECT_EQ(Tree(root), "m_2:Help@1 ");
}

// A deleted item's class takes a hidden name numbered from one process-wide counter; the
// name comes back with Undo.
TEST_F(MenuUndo, DeletedItemsCarryNumberedHiddenNames) {
    CQXWS_MenuPainter* painter = MakeMenu();
    ASSERT_NE(painter, nullptr);
    CQXWS_MenuItem* help = painter->Model()->RootItem->FirstChild->NextSibling;
    CQXWS_MenuItem* open = painter->Model()->RootItem->FirstChild->FirstChild;
    painter->Model()->DeleteItem(help);
    painter->Model()->DeleteItem(open);
    EXPECT_STREQ(QXVM_GetClassName(Table(), help->ClassId), "\x07" "deleted00000001");
    EXPECT_STREQ(QXVM_GetClassName(Table(), open->ClassId), "\x07" "deleted00000002");
    EXPECT_STREQ(open->SavedName, "m_3");
    Undo(painter)->Undo();
    EXPECT_STREQ(QXVM_GetClassName(Table(), open->ClassId), "m_3");
    EXPECT_STREQ(open->Name, "m_3");
}

// The first child of an item that had a shortcut takes the shortcut away (Shortcut and the
// shortcut text); Undo of the addition gives both back and removes the child.
TEST_F(MenuUndo, AFirstChildTakesTheParentsShortcutUntilUndone) {
    CQXWS_MenuPainter* painter = OpenMenu(1);
    ASSERT_NE(painter, nullptr);
    CQXWS_MenuItem* root = painter->Model()->RootItem.get();
    CQXWS_MenuItem* file = Add(painter, root, "File\tCtrl+F", 326);
    ASSERT_NE(painter->Model()->AddItem(nullptr, file, FALSE, 0), nullptr);
    SHORT shortcut = -1;
    file->GetShortProperty(QXWS_Atom(QXWS_PropertyAtom::Shortcut), &shortcut);
    EXPECT_EQ(shortcut, 0);
    EXPECT_EQ(Text(file), "File");

    ASSERT_EQ(Undo(painter)->Undo(), S_OK);
    file->GetShortProperty(QXWS_Atom(QXWS_PropertyAtom::Shortcut), &shortcut);
    EXPECT_EQ(shortcut, 326);
    EXPECT_EQ(Text(file), "File\tCtrl+F");
    EXPECT_EQ(file->FirstChild, nullptr);
    EXPECT_EQ(file->ChildCount, 0u);
}

// An item added in front of existing children under the same parent keeps them.
TEST_F(MenuUndo, AnItemPutFirstKeepsTheOtherChildren) {
    CQXWS_MenuPainter* painter = MakeMenu();
    ASSERT_NE(painter, nullptr);
    CQXWS_MenuItem* file = painter->Model()->RootItem->FirstChild;
    CQXWS_MenuItem* added = painter->Model()->AddItem(nullptr, file, TRUE, 0);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(Tree(file), std::string(added->Name) + ":@1 m_3:Open@2 m_4:Close@3 ");
}

// Undo of an addition puts back the modified flag of before it; Redo marks the menu modified.
TEST_F(MenuUndo, UndoOfAnAdditionRestoresTheModifiedFlag) {
    CQXWS_MenuPainter* painter = OpenMenu(1);
    ASSERT_NE(painter, nullptr);
    ASSERT_EQ(painter->Model()->Modified, 0u);
    painter->Model()->AddItem(nullptr, painter->Model()->RootItem.get(), FALSE, 0);
    EXPECT_EQ(painter->Model()->Modified, 1u);
    Undo(painter)->Undo();
    EXPECT_EQ(painter->Model()->Modified, 0u);
    Undo(painter)->Redo();
    EXPECT_EQ(painter->Model()->Modified, 1u);
}

// A save drops the classes of deleted items with the undo history; a failed save keeps both.
TEST_F(MenuUndo, ASaveLeavesNoClassOfADeletedItem) {
    CQXWS_MenuPainter* painter = MakeMenu();
    ASSERT_NE(painter, nullptr);
    painter->Model()->DeleteItem(painter->Model()->RootItem->FirstChild->NextSibling);
    AnswerSaveAs("m_main");
    ASSERT_TRUE(painter->SaveAs());
    for (const std::string& name : ClassNames(painter->Model()->Group)) EXPECT_NE(name[0], '\x07') << name;
    BOOL canUndo = TRUE;
    Undo(painter)->CanUndo(&canUndo);
    EXPECT_FALSE(canUndo);
}

// Every item, unit, model and painter goes with the painter's window.
TEST_F(MenuUndo, NothingIsLeftAfterTheClose) {
    CQXWS_MenuPainter* painter = MakeMenu();
    ASSERT_NE(painter, nullptr);
    painter->Model()->DeleteItem(painter->Model()->RootItem->FirstChild);
    Close(painter);
    EXPECT_EQ(CQXWS_MenuItem::LiveCount(), 0);
    EXPECT_EQ(CQXWS_MenuUndoAction::LiveCount(), 0);
    EXPECT_EQ(CQXWS_MenuModel::LiveCount(), 0);
    EXPECT_EQ(CQXWS_MenuPainter::LiveCount(), 0);
}

}  // namespace
