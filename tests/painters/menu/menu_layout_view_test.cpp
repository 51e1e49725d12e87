#include "tests/painters/menu/menu_view_fixture.h"

#include "framework/controls/controls_painter.h"
#include "framework/painter/command_ids.h"
#include "painters/menu/menu_clipboard.h"
#include "platform/qxsys/painter_frames.h"
#include "platform/qxvm/type_codes.h"
#include "resources/string_ids.h"

#include <cstring>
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

// Once the painter detaches its menu the view holds nothing of it, and a change still pending
// is never published.
TEST_F(MenuLayoutView, DetachingDropsTheMenuAndWhatIsPending) {
    OpenWithView();
    view->SetItemSelected(open, FALSE);
    view->SetCurrentItem(save, TRUE);
    BusListener listener;
    painter->bus->Advise(&listener);
    view->OnNotify(QXWSN_MENUDETACH, 0, 0);
    Settle();
    EXPECT_EQ(listener.Count(QXWSN_MENUCURRENTITEM), 0);
    EXPECT_EQ(view->Menu(), nullptr);
    EXPECT_EQ(view->CurrentItem(), nullptr);
    EXPECT_FALSE(view->IsItemSelected(open));
    painter->bus->Unadvise(&listener);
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
        CQXWS_MenuItem* before = Find(c.item)->PrevSibling;
        view->ExecViewCommand(QXWS_CMD_INSERT_MENU_ITEM);
        EXPECT_EQ(Find(c.item)->PrevSibling != before, c.insert == 1) << "the command does what its state says";
        if (Find(c.item)->PrevSibling != before) Undo()->Undo();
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

// A view made before the painter attached its menu takes the model when the property list
// asks for the selection, and republishes the painter's current item; once attached it
// stays out of that question.
TEST_F(MenuLayoutView, AnUnattachedViewTakesTheMenuOnASelectionQuery) {
    OpenWithView();
    painter->Broadcast(nullptr, QXWSN_MENUCURRENTITEM, reinterpret_cast<WPARAM>(save));
    auto* late = new PlainMenuView(painter->serviceContainer.Get());
    ASSERT_EQ(late->Create(painter->Window()), S_OK);
    ASSERT_EQ(late->Menu(), nullptr);
    BusListener listener;
    painter->bus->Advise(&listener);
    for (int query = 0; query < 2; ++query) painter->Broadcast(nullptr, QXWSN_QUERYSELECTION, 0);
    EXPECT_EQ(late->Menu(), painter->Model());
    EXPECT_EQ(listener.Count(QXWSN_MENUCURRENTITEM), 1);
    painter->bus->Unadvise(&listener);
    DestroyWindow(late->ViewWindow());
    late->Release();
}

// Pane 1 names the current item and says when it is inherited; pane 2 tells why it cannot move.
TEST_F(MenuLayoutView, StatusPanesDescribeTheCurrentItem) {
    struct Case {
        bool inherited;
        UINT message;
        BOOL flag;
        const char* name;
        const char* why;
    };
    const Case cases[] = {
        {false, 0, FALSE, "m_3", ""},
        {false, QXWS_IDS_MENU_CANT_INSERT_MOVE, TRUE, "m_3", "Can't Insert/Move"},
        {true, QXWS_IDS_MENU_CANT_MOVE, TRUE, "m_3 - Inherited", "Can't Move"},
        {true, QXWS_IDS_MENU_CANT_MOVE, FALSE, "m_3 - Inherited", ""},
    };
    OpenWithView();
    SendMessageA(painter->Window(), QXWS_REQ_INIT_STATUS_BAR, 400, 0);
    qxsys::PainterFrame* frame = qxsys::PainterFrameOf(painter->Window());
    ASSERT_NE(frame, nullptr);
    ASSERT_GE(frame->panes.size(), 3u);
    view->SetCurrentItem(open, FALSE);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.message) + (c.inherited ? " inherited" : ""));
        frame->panes[2].text = "stale";
        open->Inherited = c.inherited ? 1 : 0;
        view->UpdateMenuStatusBar(c.message, c.flag);
        EXPECT_EQ(frame->panes[1].text, c.name);
        EXPECT_EQ(frame->panes[2].text, c.why);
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

namespace {

using namespace qxtest;

class MenuDrag : public MenuViewTest {
protected:
    ~MenuDrag() override { HoldControl(false); }

    void HoldControl(bool down) {
        if (down) qxwin::KeyDown(VK_CONTROL);
        else if (GetAsyncKeyState(VK_CONTROL) < 0) qxwin::KeyUp(VK_CONTROL);
        qxwin::Pump();
    }
    WORD EventOf(CQXWS_MenuItem* item, const char* name) {
        DWORD count = 0;
        EventTableEntry* events = QXVM_ClassOp2161(Table(), item->ClassId, &count);
        WORD routine = 0xFFFF;
        for (DWORD i = 0; i < count; ++i)
            if (std::strcmp(events[i].Name, name) == 0) routine = events[i].RoutineNumber;
        QXVM_ContextFree(Table(), events);
        return routine;
    }
    std::string Script(CQXWS_MenuItem* item) {
        const char* script = QXVM_GetEventScript(Table(), item->ClassId, EventOf(item, "clicked"));
        return script != nullptr ? script : "(none)";
    }
    // The user's own text on the clipboard, which no drag may replace.
    void PutUserText() {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 5);
        std::memcpy(GlobalLock(text), "mine", 5);
        GlobalUnlock(text);
        SetClipboardData(CF_TEXT, text);
        CloseClipboard();
    }
    std::string UserText() {
        if (!OpenClipboard(nullptr)) return "";
        std::string text;
        if (HANDLE data = GetClipboardData(CF_TEXT)) {
            text = static_cast<const char*>(GlobalLock(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
        return text;
    }
};

// A drag moves the item with its name and script; with Ctrl held it copies it under a new
// name. Either is one undo step, and the user's clipboard is left alone.
TEST_F(MenuDrag, APlainDragMovesAndACtrlDragCopies) {
    struct Case {
        bool control;
        UINT placement;
        const char* shape;
        const char* undo;
    };
    const Case cases[] = {
        {false, QXWS_PLACE_AFTER, "File(Save) Edit Open", "Menu Item Move"},
        {false, QXWS_PLACE_BEFORE, "File(Save) Open Edit", "Menu Item Move"},
        {false, QXWS_PLACE_FIRST_CHILD, "File(Save) Edit(Open)", "Menu Item Move"},
        {true, QXWS_PLACE_AFTER, "File(Open Save) Edit Open", "Menu Item Copy"},
        {true, QXWS_PLACE_FIRST_CHILD, "File(Open Save) Edit(Open)", "Menu Item Copy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control ? "ctrl " : "") + std::to_string(c.placement));
        OpenWithView();
        ASSERT_TRUE(QXVM_SetEventScript(Table(), open->ClassId, EventOf(open, "clicked"), "open(w_file)", 0));
        const std::string name = open->Name;
        PutUserText();
        view->SetCurrentItem(open, FALSE);
        HoldControl(c.control);
        ASSERT_EQ(GetAsyncKeyState(VK_CONTROL) < 0, c.control);
        EXPECT_EQ(view->MoveOrCopyMenuItems(nullptr, edit, c.placement), 0);
        HoldControl(false);
        EXPECT_EQ(Shape(), c.shape);
        CQXWS_MenuItem* dropped = view->CurrentItem();
        ASSERT_NE(dropped, nullptr);
        EXPECT_EQ(Text(dropped), "Open");
        EXPECT_EQ(Script(dropped), "open(w_file)");
        EXPECT_EQ(dropped->Name == name, !c.control) << dropped->Name;
        EXPECT_EQ(UndoDescription(), c.undo);
        EXPECT_EQ(UserText(), "mine");
        EXPECT_FALSE(QXWS_MenuClipboardPending());

        ASSERT_EQ(Undo()->Undo(), S_OK);
        EXPECT_EQ(Shape(), "File(Open Save) Edit");
        EXPECT_STREQ(Find("Open")->Name, name.c_str());
        DropView();
        CloseAll();
    }
}

// Several selected siblings travel together in their order; an inherited one stays in place
// when they move.
TEST_F(MenuDrag, ASelectionMovesTogetherWithoutItsInheritedItems) {
    OpenWithView();
    CQXWS_MenuItem* close = Add(painter, file, "Close", 0, save);
    for (CQXWS_MenuItem* item : {open, save, close}) view->SetItemSelected(item, FALSE);
    save->Inherited = 1;
    view->SetCurrentItem(close, FALSE);
    EXPECT_EQ(view->MoveOrCopyMenuItems(nullptr, edit, QXWS_PLACE_FIRST_CHILD), 0);
    EXPECT_EQ(Shape(), "File(Save) Edit(Open Close)");
}

// A new type re-creates the current item in its place under its name, as a move even with
// Ctrl held, and only once however many menu views hear the request.
TEST_F(MenuDrag, RetypingMovesTheItemInPlaceEvenWithCtrlDown) {
    struct Case {
        const char* item;
        const char* shape;
    };
    const Case cases[] = {
        {"Open", "File(Open Save) Edit"},
        {"Save", "File(Open Save) Edit"},
        {"Edit", "File(Open Save) Edit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        OpenWithView();
        auto* second = new PlainMenuView(painter->serviceContainer.Get());
        ASSERT_EQ(second->Create(painter->Window()), S_OK);
        second->AttachMenu(painter->Model());
        CQXWS_MenuItem* item = Find(c.item);
        const std::string name = item->Name;
        view->SetCurrentItem(item, FALSE);
        second->SetCurrentItem(item, FALSE);
        std::strcpy(item->ObjectType, "MENUCASCADE");
        HoldControl(true);
        BOOL handled = FALSE;
        painter->bus->Broadcast(nullptr, QXWSN_MENUITEMRETYPE, reinterpret_cast<WPARAM>(item),
                                reinterpret_cast<LPARAM>(&handled));
        HoldControl(false);
        EXPECT_TRUE(handled);
        EXPECT_EQ(Shape(), c.shape);
        CQXWS_MenuItem* remade = Find(c.item);
        EXPECT_NE(remade, item);
        EXPECT_EQ(remade->Name, name);
        EXPECT_EQ(QXVM_GetClassTypeCode(Table(), remade->ClassId), QXVM_CLASS_MENUCASCADE);
        EXPECT_EQ(UndoDescription(), "Menu Item Move");
        ASSERT_EQ(Undo()->Undo(), S_OK);
        EXPECT_EQ(Find(c.item), item) << "one step re-created it";
        DestroyWindow(second->ViewWindow());
        second->Release();
        DropView();
        CloseAll();
    }
}

}  // namespace
