#include "tests/painters/menu/menu_view_fixture.h"

#include "framework/painter/command_ids.h"

#include <map>
#include <vector>

namespace {

using namespace qxtest;

using MenuLayoutView = MenuViewTest;

// Clicking through items faster than the delay publishes only the last one, once: the item to
// the painter and its type object to the property list.
TEST_F(MenuLayoutView, ABurstOfCurrentItemsPublishesTheLastOnce) {
    OpenWithView();
    BusListener listener;
    painter->bus->Advise(&listener);
    for (CQXWS_MenuItem* item : {file, open, save, edit, file}) {
        view->SetCurrentItem(item, TRUE);
        qxwin::AdvanceClock(20);
        qxwin::Pump();
    }
    EXPECT_EQ(listener.Count(QXWSN_MENUCURRENTITEM), 0);
    Settle();
    EXPECT_EQ(listener.Count(QXWSN_MENUCURRENTITEM), 1);
    EXPECT_EQ(listener.Count(QXWSN_CURRENTOBJECT), 1);
    EXPECT_EQ(painter->CurrentItem(), file);
    Settle();
    EXPECT_EQ(listener.Count(QXWSN_MENUCURRENTITEM), 1) << "the timer runs once";
    painter->bus->Unadvise(&listener);
}

// Two or more selected siblings go to the property list together; without notification the
// current item changes silently.
TEST_F(MenuLayoutView, ASelectionOfSiblingsIsPublishedAsOne) {
    OpenWithView();
    BusListener listener;
    painter->bus->Advise(&listener);
    view->SetItemSelected(open, FALSE);
    view->SetItemSelected(save, FALSE);
    view->SetCurrentItem(save, TRUE);
    Settle();
    ASSERT_EQ(listener.selections.size(), 1u);
    EXPECT_EQ(listener.selections[0].size(), 2u);
    EXPECT_EQ(listener.Count(QXWSN_CURRENTOBJECT), 0);

    listener.Clear();
    view->SetCurrentItem(edit, FALSE);
    Settle();
    EXPECT_EQ(view->CurrentItem(), edit);
    EXPECT_EQ(listener.Count(QXWSN_MENUCURRENTITEM), 0);
    painter->bus->Unadvise(&listener);
}

// The selection always lies among the children of one parent.
TEST_F(MenuLayoutView, SelectionStaysUnderOneParent) {
    struct Step {
        const char* item;
        BOOL deselect;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<const char*> selected;
        const char* parent;
    };
    const Case cases[] = {
        {"siblings add up", {{"Open", FALSE}, {"Save", FALSE}}, {"Open", "Save"}, "File"},
        {"another parent clears", {{"Open", FALSE}, {"Save", FALSE}, {"Edit", FALSE}}, {"Edit"}, ""},
        {"a child deselects its parent", {{"File", FALSE}, {"Open", FALSE}}, {"Open"}, "File"},
        {"deselecting one keeps the rest", {{"Open", FALSE}, {"Save", FALSE}, {"Open", TRUE}}, {"Save"}, "File"},
    };
    OpenWithView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->ClearSelection();
        for (const Step& step : c.steps) view->SetItemSelected(Find(step.item), step.deselect);
        std::vector<const char*> selected;
        for (const char* text : {"File", "Open", "Save", "Edit"})
            if (view->IsItemSelected(Find(text))) selected.push_back(text);
        EXPECT_EQ(std::vector<std::string>(selected.begin(), selected.end()),
                  std::vector<std::string>(c.selected.begin(), c.selected.end()));
        CQXWS_MenuItem* parent = c.parent[0] != '\0' ? Find(c.parent) : root;
        EXPECT_EQ(view->SelectionParent(), parent);
    }
    view->ClearSelection();
    EXPECT_EQ(view->SelectionParent(), nullptr);
    for (const char* text : {"File", "Open", "Save", "Edit"}) EXPECT_FALSE(view->IsItemSelected(Find(text))) << text;
}

// An item that leaves the tree, by whatever path, leaves the selection.
TEST_F(MenuLayoutView, ADeletedItemLeavesTheSelection) {
    OpenWithView();
    view->SetItemSelected(file, FALSE);
    view->anchorItem = file;
    painter->Model()->DeleteItem(file);
    EXPECT_FALSE(view->IsItemSelected(file));
    EXPECT_EQ(view->anchorItem, nullptr);
    view->SetItemSelected(edit, FALSE);
    EXPECT_EQ(view->SelectionParent(), root);
}

// A shift click selects from the anchor to the item and drops the rest.
TEST_F(MenuLayoutView, ARangeRunsFromTheAnchor) {
    OpenWithView();
    CQXWS_MenuItem* close = Add(painter, file, "Close", 0, save);
    view->SetItemSelected(close, FALSE);
    view->anchorItem = save;
    view->SelectRange(open);
    EXPECT_TRUE(view->IsItemSelected(open));
    EXPECT_TRUE(view->IsItemSelected(save));
    EXPECT_FALSE(view->IsItemSelected(close));
}

std::map<LONG, LONG> StatesOf(CQXWS_MenuLayoutView* view) {
    CommandStateList list{};
    view->GetEditCommandStates(&list);
    view->GetViewCommandStates(&list);
    std::map<LONG, LONG> states;
    for (LONG i = 0; i < list.count; ++i) states[list.id[i]] = list.state[i];
    return states;
}

// With the root current only Insert Submenu Item is possible; a plain item allows everything
// but Paste while nothing was copied.
TEST_F(MenuLayoutView, CommandStatesFollowTheCurrentItem) {
    struct Row {
        UINT command;
        LONG withRoot;
        LONG withItem;
    };
    const Row rows[] = {
        {QXWS_CMD_CUT, 2, 1},
        {QXWS_CMD_COPY, 2, 1},
        {QXWS_CMD_DUPLICATE, 2, 1},
        {QXWS_CMD_PASTE, 2, 2},
        {QXWS_CMD_DELETE, 2, 1},
        {QXWS_CMD_MENU_ITEM_TEXT, 2, 1},
        {QXWS_CMD_INSERT_MENU_ITEM, 2, 1},
        {QXWS_CMD_INSERT_MENU_ITEM_AT_END, 2, 1},
        {QXWS_CMD_INSERT_SUBMENU_ITEM, 1, 1},
        {QXWS_CMD_DELETE_MENU_ITEM, 2, 1},
    };
    OpenWithView();
    ASSERT_EQ(view->CurrentItem(), root);
    std::map<LONG, LONG> withRoot = StatesOf(view);
    view->SetCurrentItem(open, FALSE);
    std::map<LONG, LONG> withItem = StatesOf(view);
    for (const Row& row : rows) {
        EXPECT_EQ(withRoot[row.command], row.withRoot) << row.command;
        EXPECT_EQ(withItem[row.command], row.withItem) << row.command;
    }
}

// In a descendant menu an inherited item takes insertions in front of it only where a run of
// ShiftToRight items begins.
TEST_F(MenuLayoutView, InheritedItemsTakeInsertionsOnlyWhereShiftedItemsBegin) {
    struct Case {
        const char* item;
        LONG insert;
    };
    const Case cases[] = {{"Open", 2}, {"Save", 1}, {"Close", 2}};
    OpenWithView();
    CQXWS_MenuItem* close = Add(painter, file, "Close", 0, save);
    for (CQXWS_MenuItem* item : {root, file, edit, open, save, close}) item->Inherited = 1;
    save->ShiftToRight = 1;
    close->ShiftToRight = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        view->SetCurrentItem(Find(c.item), FALSE);
        std::map<LONG, LONG> states = StatesOf(view);
        EXPECT_EQ(states[QXWS_CMD_INSERT_MENU_ITEM], c.insert);
        EXPECT_EQ(states[QXWS_CMD_DELETE_MENU_ITEM], 2);
        EXPECT_EQ(states[QXWS_CMD_CUT], 2);
    }
}

// The right-button menu of a descendant menu grays what an inherited item refuses; in a menu of
// its own the view leaves the popup as it is.
TEST_F(MenuLayoutView, PopupStatesProtectInheritedItems) {
    const UINT commands[] = {QXWS_CMD_INSERT_MENU_ITEM, QXWS_CMD_CUT,   QXWS_CMD_DELETE_MENU_ITEM,
                             QXWS_CMD_PASTE,            QXWS_CMD_COPY, QXWS_CMD_DUPLICATE};
    struct Case {
        const char* name;
        bool descendant;
        const char* current;
        const char* enabled;  // one letter per command above: e enabled, g grayed
    };
    const Case cases[] = {
        {"own menu", false, "Open", "gggggg"},
        {"own item of a descendant", true, "Edit", "eeeggg"},
        {"inherited item", true, "Open", "gggggg"},
        {"inherited insertion point", true, "Save", "eggggg"},
    };
    OpenWithView();
    for (CQXWS_MenuItem* item : {file, open, save}) item->Inherited = 1;
    save->ShiftToRight = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->Inherited = c.descendant ? 1 : 0;
        HMENU popup = CreatePopupMenu();
        for (UINT command : commands) AppendMenuA(popup, MF_STRING | MF_GRAYED, command, "x");
        view->SetCurrentItem(Find(c.current), FALSE);
        view->SetMenuPopupStates(popup);
        std::string states;
        for (UINT command : commands) states += (GetMenuState(popup, command, MF_BYCOMMAND) & MF_GRAYED) ? 'g' : 'e';
        EXPECT_EQ(states, c.enabled);
        DestroyMenu(popup);
    }
}

// Deleting moves the current item to the next sibling, else the previous one, else the parent.
TEST_F(MenuLayoutView, DeletingMakesTheNeighbourCurrent) {
    struct Case {
        const char* deleted;
        const char* current;
        const char* shape;
    };
    const Case cases[] = {
        {"Open", "Save", "File(Save) Edit"},
        {"Edit", "File", "File(Open Save)"},
        {"Save", "Open", "File(Open) Edit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleted);
        OpenWithView();
        view->SetCurrentItem(Find(c.deleted), FALSE);
        EXPECT_TRUE(view->ExecEditCommand(QXWS_CMD_DELETE_MENU_ITEM));
        EXPECT_EQ(Shape(), c.shape);
        EXPECT_EQ(view->CurrentItem(), Find(c.current));
        EXPECT_EQ(UndoDescription(), "Menu Item Delete");
        DropView();
        CloseAll();
    }
}

TEST_F(MenuLayoutView, DeletingTheLastChildOfADropDownMakesTheDropDownCurrent) {
    OpenWithView();
    for (CQXWS_MenuItem* item : {open, save}) {
        view->SetCurrentItem(item, FALSE);
        view->ExecEditCommand(QXWS_CMD_DELETE_MENU_ITEM);
    }
    EXPECT_EQ(Shape(), "File Edit");
    EXPECT_EQ(view->CurrentItem(), file);
    Settle();
    EXPECT_EQ(painter->CurrentItem(), file);
}

// A multi-selection deletes every selected item that is not inherited; the first item left
// unselected becomes current.
TEST_F(MenuLayoutView, DeletingASelectionKeepsItsInheritedItems) {
    OpenWithView();
    CQXWS_MenuItem* close = Add(painter, file, "Close", 0, save);
    for (CQXWS_MenuItem* item : {open, save, close}) view->SetItemSelected(item, FALSE);
    save->Inherited = 1;
    view->SetCurrentItem(close, FALSE);
    view->ExecEditCommand(QXWS_CMD_DELETE_MENU_ITEM);
    EXPECT_EQ(Shape(), "File(Save) Edit");
    EXPECT_EQ(view->CurrentItem(), file) << "the only item left is still selected";
    EXPECT_FALSE(view->IsItemSelected(open));
}

// Each insertion makes a plain item at its place, makes it current and opens its editor.
TEST_F(MenuLayoutView, InsertCommandsPlaceTheNewItem) {
    struct Case {
        UINT command;
        const char* current;
        const char* shape;  // the new item shows as "*"
    };
    const Case cases[] = {
        {QXWS_CMD_INSERT_MENU_ITEM_AFTER, "Open", "File(Open * Save) Edit"},
        {QXWS_CMD_INSERT_MENU_ITEM, "Open", "File(* Open Save) Edit"},
        {QXWS_CMD_INSERT_MENU_ITEM_AT_END, "Open", "File(Open Save *) Edit"},
        {QXWS_CMD_INSERT_SUBMENU_ITEM, "File", "File(Open Save *) Edit"},
        {QXWS_CMD_INSERT_SUBMENU_ITEM, "Edit", "File(Open Save) Edit(*)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + " on " + c.current);
        OpenWithView();
        view->SetCurrentItem(Find(c.current), FALSE);
        EXPECT_TRUE(view->ExecViewCommand(c.command));
        CQXWS_MenuItem* added = view->CurrentItem();
        ASSERT_NE(added, Find(c.current));
        added->SetTextProperty(QXWS_Atom(QXWS_PropertyAtom::Text), "*");
        EXPECT_EQ(Shape(), c.shape);
        EXPECT_EQ(view->editsBegun, 1);
        EXPECT_EQ(added->ObjectType, std::string("MENU"));
        DropView();
        CloseAll();
    }
}

// On an empty menu, with or without the root current, Insert Submenu Item makes the first item
// of the bar; nothing else inserts there.
TEST_F(MenuLayoutView, InsertSubmenuOnAnEmptyMenuMakesTheFirstBarItem) {
    for (bool rootCurrent : {true, false}) {
        SCOPED_TRACE(rootCurrent ? "root current" : "no current item");
        OpenWithView(false);
        if (!rootCurrent) view->currentItem = nullptr;
        for (UINT command : {QXWS_CMD_INSERT_MENU_ITEM, QXWS_CMD_INSERT_MENU_ITEM_AT_END, QXWS_CMD_INSERT_MENU_ITEM_AFTER})
            view->ExecViewCommand(command);
        EXPECT_EQ(root->FirstChild, nullptr);
        view->ExecViewCommand(QXWS_CMD_INSERT_SUBMENU_ITEM);
        ASSERT_NE(root->FirstChild, nullptr);
        EXPECT_EQ(root->FirstChild->NextSibling, nullptr);
        EXPECT_EQ(view->CurrentItem(), root->FirstChild);
        EXPECT_EQ(UndoDescription(), "Menu Item Add");
        EXPECT_EQ(view->editsBegun, 1);
        DropView();
        CloseAll();
    }
}

// A drop inside the dragged subtree is refused before anything is recorded: the tree is as it
// was and no undo group is left open.
TEST_F(MenuLayoutView, ADragIntoItsOwnSubtreeChangesNothing) {
    for (CQXWS_MenuItem** target : {&file, &open, &save}) {
        OpenWithView();
        view->SetCurrentItem(file, FALSE);
        std::string before = UndoDescription();
        for (UINT placement : {QXWS_PLACE_AFTER, QXWS_PLACE_BEFORE, QXWS_PLACE_FIRST_CHILD})
            EXPECT_EQ(view->MoveOrCopyMenuItems(nullptr, *target, placement), 1);
        EXPECT_EQ(Shape(), "File(Open Save) Edit");
        EXPECT_EQ(UndoDescription(), before);
        EXPECT_EQ(Undo()->EndGroup(), E_FAIL) << "no group was opened";
        EXPECT_EQ(view->CurrentItem(), file);
        DropView();
        CloseAll();
    }
}

// Escape in the editor of a new item takes the item out again, but only while its insertion
// is the last step: an edit made since, or an item that was there before, stays.
TEST_F(MenuLayoutView, CancellingANewItemsEditUndoesOnlyItsOwnInsertion) {
    struct Case {
        const char* name;
        bool changedSince;
        bool cancelExisting;  // Escape in the editor of Open, not of the new item
        const char* shape;
    };
    const Case cases[] = {
        {"just inserted", false, false, "File(Open Save) Edit"},
        {"changed since", true, false, "File(Open  Save) Edit2"},
        {"an existing item", false, true, "File(Open  Save) Edit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenWithView();
        view->SetCurrentItem(open, FALSE);
        view->ExecViewCommand(QXWS_CMD_INSERT_MENU_ITEM_AFTER);
        CQXWS_MenuItem* added = view->CurrentItem();
        if (c.changedSince) edit->SetTextProperty(QXWS_Atom(QXWS_PropertyAtom::Text), "Edit2");
        const bool undid = view->CancelNewItemEdit(c.cancelExisting ? open : added) != FALSE;
        EXPECT_EQ(undid, !c.changedSince && !c.cancelExisting);
        EXPECT_EQ(Shape(), c.shape);
        DropView();
        CloseAll();
    }
}

// A redraw batch freezes the view and tells the other views; the cursor it showed is restored,
// and a nested begin does not lose it.
TEST_F(MenuLayoutView, ARedrawBatchRestoresTheCursor) {
    OpenWithView();
    BusListener listener;
    painter->bus->Advise(&listener);
    HCURSOR before = SetCursor(LoadCursorA(nullptr, IDC_IBEAM));
    SetCursor(LoadCursorA(nullptr, IDC_IBEAM));
    view->SetRedrawMode(TRUE);
    view->SetRedrawMode(TRUE);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_WAIT));
    view->SetRedrawMode(FALSE);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_IBEAM));
    view->SetRedrawMode(FALSE);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW)) << "an end outside a batch shows the arrow";
    EXPECT_EQ(listener.Count(QXWSN_MENUREDRAW), 3);
    SetCursor(before);
    painter->bus->Unadvise(&listener);
}

}  // namespace
