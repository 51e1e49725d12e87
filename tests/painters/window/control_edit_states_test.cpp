// The control-editing view's command groups: which commands its states enable for the
// selection, where a paste goes, and duplicating the selection.
#include "tests/painters/window/control_edit_fixture.h"

#include <algorithm>

#include "framework/controls/clip_header.h"
#include "framework/module/module_startup.h"
#include "framework/painter/command_ids.h"
#include "framework/painter/painter.h"
#include "framework/controls/tab_order.h"
#include "platform/qxsys/services_log.h"
#include "tests/support/bus_listener.h"
#include "surface/objects/object_factory.h"
#include "surface/objects/visual_object.h"
#include "surface/surface_objects.h"

namespace {

using qxtest::ControlEditTest;

// Both values differ from 0, which std::map's operator[] gives for a command the view did not
// append, so a missing command fails an expectation of either state.
constexpr LONG kOn = 1, kOff = 2;

class ControlEditStates : public ControlEditTest {
protected:
    // Three buttons side by side, one more below them.
    void BuildButtons() {
        AddButton("cb_1", {10, 10, 60, 30});
        AddButton("cb_2", {80, 10, 130, 30});
        AddButton("cb_3", {150, 10, 200, 30});
        AddButton("cb_4", {10, 100, 60, 120});
        Build();
        MakeView();
    }
};

// MakeView runs without Build, so the painter has no painted object. The count staying at the zero
// of the initializer shows that both calls returned without adding an entry.
TEST_F(ControlEditStates, WithoutAPaintedObjectNothingIsAppended) {
    MakeView();
    CommandStateList list{};
    view->GetEditCommandStates(&list);
    view->GetViewCommandStates(&list);
    EXPECT_EQ(list.count, 0);
}

TEST_F(ControlEditStates, AlignAndSizeNeedTwoSelectedAndSpaceThree) {
    BuildButtons();
    const struct {
        std::initializer_list<const char*> selected;
        LONG align, size, space, frontBack;
    } kCases[] = {
        {{}, kOff, kOff, kOff, kOff},
        {{"cb_1"}, kOff, kOff, kOff, kOn},
        {{"cb_1", "cb_2"}, kOn, kOn, kOff, kOn},
        {{"cb_1", "cb_2", "cb_3"}, kOn, kOn, kOn, kOn},
    };
    // Each case starts from an empty selection, so exactly 0, 1, 2 and 3 controls are selected in
    // turn.
    for (const auto& test : kCases) {
        QXWS_UtilDeselectAll(painter, FALSE);
        Select(test.selected);
        std::map<LONG, LONG> states = ViewStates();
        SCOPED_TRACE(test.selected.size());
        for (UINT id : {QXWS_CMD_ALIGN_LEFT, QXWS_CMD_ALIGN_HORIZONTAL_CENTER, QXWS_CMD_ALIGN_RIGHT, QXWS_CMD_ALIGN_TOP,
                        QXWS_CMD_ALIGN_VERTICAL_CENTER, QXWS_CMD_ALIGN_BOTTOM})
            EXPECT_EQ(states[id], test.align) << id;
        for (UINT id : {QXWS_CMD_SIZE_WIDTH, QXWS_CMD_SIZE_HEIGHT, QXWS_CMD_SIZE_BOTH})
            EXPECT_EQ(states[id], test.size) << id;
        for (UINT id : {QXWS_CMD_SPACE_HORIZONTAL, QXWS_CMD_SPACE_VERTICAL}) EXPECT_EQ(states[id], test.space) << id;
        for (UINT id : {QXWS_CMD_BRING_TO_FRONT, QXWS_CMD_SEND_TO_BACK}) EXPECT_EQ(states[id], test.frontBack) << id;
        // Tab Order and the tools do not depend on how many controls are selected, so they are
        // expected enabled in each case, the empty one included.
        EXPECT_EQ(states[QXWS_CMD_TAB_ORDER], kOn);
        EXPECT_EQ(states[QXWS_CMD_TOOL_COMMANDBUTTON], kOn);
    }
}

TEST_F(ControlEditStates, TabOrderModeDisablesTheViewGroupButTabOrder) {
    BuildButtons();
    Select({"cb_1", "cb_2", "cb_3"});
    CommandStateList normal{};
    view->GetViewCommandStates(&normal);
    // The flag is set directly on the painter, so the two lists differ only in what the states
    // make of the mode.
    painter->TabOrderMode = 1;
    CommandStateList tabOrder{};
    view->GetViewCommandStates(&tabOrder);
    // The mode is ended before the checks, because a failing ASSERT returns from the test at once
    // and would leave it on for the teardown.
    painter->TabOrderMode = 0;

    EXPECT_EQ(Ids(tabOrder), Ids(normal));  // the same commands, in the same order
    // Index 33 is read below, which needs 34 entries; asking for more than 34 also requires that
    // the list goes on after the tools.
    ASSERT_GT(tabOrder.count, 34);
    EXPECT_EQ(tabOrder.id[0], LONG(QXWS_CMD_TOOL_COMMANDBUTTON));  // the menu's order
    EXPECT_EQ(tabOrder.id[33], LONG(QXWS_CMD_TOOL_USER_OBJECT));
    // The three selected buttons would enable the align, size and space commands, so each kOff
    // here comes from the mode and not from the selection.
    for (const auto& [id, state] : States(tabOrder)) EXPECT_EQ(state, id == LONG(QXWS_CMD_TAB_ORDER) ? kOn : kOff) << id;
}

TEST_F(ControlEditStates, TheFormPainterAddsItsThreeTools) {
    BuildButtons();
    painter->PainterKind = QXWS_PAINTER_FORM;
    CommandStateList list{};
    view->GetViewCommandStates(&list);
    // The kind is put back before the checks, so that a failing ASSERT cannot end the test with
    // the form kind still set.
    painter->PainterKind = QXWS_PAINTER_WINDOW;
    std::vector<LONG> ids = Ids(list);
    auto column = std::find(ids.begin(), ids.end(), LONG(QXWS_CMD_TOOL_COLUMN));
    ASSERT_NE(column, ids.end());
    // The indexes count from the place where the column tool was found: the expected run is user
    // object, column, computed field, report, wherever it stands in the list.
    EXPECT_EQ(column[-1], LONG(QXWS_CMD_TOOL_USER_OBJECT));
    EXPECT_EQ(column[1], LONG(QXWS_CMD_TOOL_COMPUTED_FIELD));
    EXPECT_EQ(column[2], LONG(QXWS_CMD_TOOL_REPORT));
}

// Inherited controls cannot be copied or removed; an own control among them can be restacked.
TEST_F(ControlEditStates, InheritedControlsDisableCopyingAndOneOwnControlRestacks) {
    BuildButtons();
    for (const char* name : {"cb_1", "cb_2"}) Control(name)->BindingFlags |= QXWS_BIND_INHERITED;
    // One inherited control in the selection is enough to disable copying, while one own control
    // is enough to enable restacking. The second case, with cb_3 added to the two inherited
    // buttons, therefore expects kOff for the one and kOn for the other.
    const struct {
        std::initializer_list<const char*> selected;
        LONG copying, frontBack;
    } kCases[] = {
        {{"cb_1", "cb_2"}, kOff, kOff},
        {{"cb_1", "cb_2", "cb_3"}, kOff, kOn},
        {{"cb_3", "cb_4"}, kOn, kOn},
    };
    for (const auto& test : kCases) {
        QXWS_UtilDeselectAll(painter, FALSE);
        Select(test.selected);
        std::map<LONG, LONG> edit = EditStates();
        std::map<LONG, LONG> viewStates = ViewStates();
        // The trace shows the first selected name, so a case here must select at least one
        // control. The first two cases both show cb_1.
        SCOPED_TRACE(*test.selected.begin());
        for (UINT id : {QXWS_CMD_CUT, QXWS_CMD_COPY, QXWS_CMD_DELETE, QXWS_CMD_DUPLICATE})
            EXPECT_EQ(edit[id], test.copying) << id;
        for (UINT id : {QXWS_CMD_BRING_TO_FRONT, QXWS_CMD_SEND_TO_BACK})
            EXPECT_EQ(viewStates[id], test.frontBack) << id;
        // Aligning and sizing ask only for two selected controls, which each case has; inheritance
        // does not disable them.
        for (UINT id : {QXWS_CMD_ALIGN_LEFT, QXWS_CMD_SIZE_WIDTH}) EXPECT_EQ(viewStates[id], kOn) << id;
        EXPECT_EQ(edit[QXWS_CMD_SELECT_ALL], kOn);
    }
}

// The commands the states disable are refused when they come all the same (Delete and Cut from
// the keyboard): a selection holding an inherited control keeps every control; one of own
// controls alone is deleted.
TEST_F(ControlEditStates, DeletingOrCuttingAnInheritedControlIsRefused) {
    BuildButtons();
    Control("cb_1")->BindingFlags |= QXWS_BIND_INHERITED;
    // The cases share one window, which starts with four buttons and the painted object, 5 in all.
    // The one case that deletes comes last, since cb_2 is gone after it and the earlier cases need
    // it.
    const struct {
        std::initializer_list<const char*> selected;
        UINT command;
        LONG controlsLeft;  // the painted object counted
    } kCases[] = {
        {{"cb_1"}, QXWS_CMD_DELETE, 5},
        {{"cb_1", "cb_2"}, QXWS_CMD_CUT, 5},
        {{"cb_2", "cb_1"}, QXWS_CMD_DELETE, 5},
        {{"cb_2"}, QXWS_CMD_DELETE, 4},
    };
    for (const auto& test : kCases) {
        QXWS_UtilDeselectAll(painter, FALSE);
        Select(test.selected);
        SCOPED_TRACE(*test.selected.begin());
        // A refused command is still reported as handled, so the return value does not tell a
        // refusal from a deletion; only the count below does.
        EXPECT_TRUE(view->ExecEditCommand(test.command));
        ASSERT_EQ(painter->ControlList->count, test.controlsLeft);  // a deleted control is not selected again
    }
}

TEST_F(ControlEditStates, ALockedObjectDisablesToolsAndEditing) {
    BuildButtons();
    // Two controls are selected because aligning needs two; with fewer it would be disabled even
    // without the lock.
    Select({"cb_1", "cb_2"});
    main->FrameFlags |= QXWS_FRAME_NON_VISUAL;
    std::map<LONG, LONG> edit = EditStates();
    std::map<LONG, LONG> viewStates = ViewStates();
    // Both sets of states are taken while the flag is set, and it is cleared before the checks, so
    // the rest of the test and the teardown see the object as it was.
    main->FrameFlags &= ~QXWS_FRAME_NON_VISUAL;
    for (UINT id : {QXWS_CMD_CUT, QXWS_CMD_COPY, QXWS_CMD_DELETE, QXWS_CMD_DUPLICATE, QXWS_CMD_SELECT_ALL})
        EXPECT_EQ(edit[id], kOff) << id;
    for (UINT id : {QXWS_CMD_TOOL_COMMANDBUTTON, QXWS_CMD_TOOL_USER_OBJECT, QXWS_CMD_BRING_TO_FRONT,
                    QXWS_CMD_ALIGN_LEFT})
        EXPECT_EQ(viewStates[id], kOff) << id;
    EXPECT_EQ(viewStates[QXWS_CMD_TAB_ORDER], kOn);
}

// A clip on the clipboard, held by the process as the clipboard code holds it.
class HeldClip {
public:
    // The process holds a pointer to this object's own header, so a clip counts only while the
    // HeldClip is in scope. Tests keep it in a local variable for as long as they ask for the
    // paste states.
    explicit HeldClip(bool tabPage) : header_{nullptr, nullptr, 1, tabPage ? 1u : 0u} {
        g_qxwsProcess.controlClip = &header_;
        OpenClipboard(nullptr);
        EmptyClipboard();
        // The block is never filled: the tests rest on the format being present and on the header.
        // Once SetClipboardData succeeds the system owns the memory, so it is not freed here.
        SetClipboardData(CQXWS_Painter::ClipFormats().controls, GlobalAlloc(GMEM_MOVEABLE, 4));
        CloseClipboard();
    }
    // The pointer is cleared because the header ends with this object, and the clipboard is
    // emptied so that a later test finds nothing to paste.
    ~HeldClip() {
        g_qxwsProcess.controlClip = nullptr;
        OpenClipboard(nullptr);
        EmptyClipboard();
        CloseClipboard();
    }

private:
    ClipHeader header_;
};

class ControlEditPaste : public ControlEditTest {
protected:
    // A tab with two pages, the second current, beside a button; a user object tab page of
    // another group stands alone.
    void BuildTabs(int pages, int currentPage) {
        AddButton("cb_1", {10, 10, 60, 30});
        Build();
        tab = AddControl(QXVM_CLASS_TAB, {100, 10, 300, 200});
        HWND old = tab->Definition->Window;
        // The tab needs a real tab control behind it to answer the TCM messages below. The new
        // window is put into the definition before the old one is destroyed, so the definition
        // never names a destroyed window.
        tab->Definition->Window = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE, 100, 10, 200, 190,
                                                  surface, nullptr, nullptr, nullptr);
        DestroyWindow(old);
        for (int i = 0; i < pages; ++i) {
            TCITEMA item{};
            item.mask = TCIF_TEXT;
            // TCITEMA takes a non-const pointer for reading and writing alike; inserting an item
            // only reads the text.
            item.pszText = const_cast<LPSTR>("page");
            SendMessageA(tab->Definition->Window, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
        }
        // TCM_SETCURSEL sends no selection notice to the parent, so the view has to ask the tab
        // control for its current page. An index of -1 leaves no page current.
        SendMessageA(tab->Definition->Window, TCM_SETCURSEL, currentPage, 0);
        // Each is listed first, so the pages go in from the last.
        for (int i = pages; i > 0; --i) pagesByIndex.insert(pagesByIndex.begin(), AddControl(QXVM_CLASS_USEROBJECT, {0, 0, 10, 10}, tab));
        for (CQXWS_Object* page : pagesByIndex) page->Definition->TypeCode = QXVM_CLASS_USEROBJECT;
        // This page gets no parent, unlike the pages above, and its flag marks it as a tab page
        // outside the group.
        loosePage = AddControl(QXVM_CLASS_USEROBJECT, {0, 0, 10, 10});
        loosePage->BindingFlags |= QXWS_BIND_TAB_PAGE_NO_GROUP;
        MakeView();
    }
    // A null control leaves the selection empty. The control is appended to the list itself rather
    // than through the selecting functions, so the tests depend on the list's content alone.
    void SelectOnly(CQXWS_Object* control) {
        QXWS_UtilDeselectAll(painter, FALSE);
        if (control != nullptr) QXVM_ListAppend(painter->SelectionList, control);
    }

    CQXWS_Object* tab = nullptr;
    // Position i holds the page of tab item i. The pages are added from the last to the first and
    // each is put in front, so for two pages the one added second ends at index 0.
    std::vector<CQXWS_Object*> pagesByIndex;
    CQXWS_Object* loosePage = nullptr;
};

TEST_F(ControlEditPaste, AClippedTabPageGoesOnlyIntoTheOneSelectedTab) {
    BuildTabs(2, 1);
    HeldClip clip(true);
    SelectOnly(tab);
    EXPECT_EQ(EditStates()[QXWS_CMD_PASTE], kOn);
    EXPECT_EQ(EditStates()[QXWS_CMD_PASTE_INTO], kOn);
    EXPECT_EQ(view->PasteParent(), tab);
    // The cast gives both elements the same type, which the braced list needs. The null element
    // stands for an empty selection.
    for (CQXWS_Object* other : {Control("cb_1"), static_cast<CQXWS_Object*>(nullptr)}) {
        SelectOnly(other);
        EXPECT_EQ(EditStates()[QXWS_CMD_PASTE], kOff);
    }
    SelectOnly(tab);
    // The tab is still selected here; a second control beside it is enough to refuse the page.
    QXVM_ListAppend(painter->SelectionList, Control("cb_1"));
    EXPECT_EQ(EditStates()[QXWS_CMD_PASTE], kOff);
}

TEST_F(ControlEditPaste, ControlsGoOntoTheSelectedTabsCurrentPage) {
    BuildTabs(2, 1);
    HeldClip clip(false);
    // A null parent means that the paste goes to the painted object. The tab passes it on to its
    // current page, index 1 here, a button cannot take it, and the loose page takes it itself.
    const struct {
        CQXWS_Object* selected;
        CQXWS_Object* parent;
    } kCases[] = {
        {tab, pagesByIndex[1]},
        {Control("cb_1"), nullptr},
        {loosePage, loosePage},
        {nullptr, nullptr},
    };
    for (const auto& test : kCases) {
        SelectOnly(test.selected);
        EXPECT_EQ(EditStates()[QXWS_CMD_PASTE], kOn);
        EXPECT_EQ(view->PasteParent(), test.parent);
    }
}

TEST_F(ControlEditPaste, ATabWithoutACurrentPageLeavesThePasteToThePaintedObject) {
    // With no items and an index of -1 the tab control has no current page to offer.
    BuildTabs(0, -1);
    HeldClip clip(false);
    SelectOnly(tab);
    EXPECT_EQ(view->PasteParent(), nullptr);
}

TEST_F(ControlEditPaste, NothingOnTheClipboardDisablesPaste) {
    BuildTabs(2, 0);
    // The selected tab could take a paste, as the tests above show, so kOff here comes from the
    // empty clipboard.
    SelectOnly(tab);
    EXPECT_EQ(EditStates()[QXWS_CMD_PASTE], kOff);
    CommandStateList list{};
    // This list does not depend on the selection or the clipboard: it names the whole edit group
    // in a fixed order.
    view->DisableEditCommands(&list);
    EXPECT_EQ(Ids(list), (std::vector<LONG>{QXWS_CMD_CUT, QXWS_CMD_COPY, QXWS_CMD_PASTE, QXWS_CMD_PASTE_INTO,
                                            QXWS_CMD_DELETE, QXWS_CMD_DUPLICATE, QXWS_CMD_SELECT_ALL}));
}

class ControlEditDuplicate : public ControlEditTest {};

TEST_F(ControlEditDuplicate, CopiesGoBelowTheirControlsAsOneStepAndAreSelected) {
    AddButton("cb_1", {16, 16, 64, 40});
    AddButton("cb_2", {96, 24, 160, 56});
    Build();
    MakeView();
    Select({"cb_1", "cb_2"});
    LONG before = painter->ControlList->count;
    // The gap between a control and its copy follows the system metrics. With a caption button
    // height of 18 and a border of 1 it is 18 / 5 + 1 = 4 in whole numbers, so a source with Y 16
    // and Height 24 expects its copy at 44.
    const LONG offset = GetSystemMetrics(SM_CYSIZE) / 5 + GetSystemMetrics(SM_CYBORDER);

    ASSERT_TRUE(view->ExecEditCommand(QXWS_CMD_DUPLICATE));

    EXPECT_EQ(painter->ControlList->count, before + 2);
    std::vector<CQXWS_Object*> selected;
    CQXWS_SelectionIterator selection(painter);
    for (CQXWS_Object* control = selection.First(); control != nullptr; control = selection.Next())
        selected.push_back(control);
    // The loop below pairs selected[i] with kSources[i], so the size must be exactly 2. The
    // pairing also requires the copies to be selected in the order of their sources.
    ASSERT_EQ(selected.size(), 2u);
    const struct {
        const char* source;
    } kSources[] = {{"cb_1"}, {"cb_2"}};
    for (size_t i = 0; i < selected.size(); ++i) {
        CQXWS_Object* source = Control(kSources[i].source);
        CQXWS_Object* copy = selected[i];
        EXPECT_NE(copy, source);
        EXPECT_EQ(copy->ParentObject, main);
        // Positions and sizes may differ by one unit, which leaves room for rounding; a copy that
        // missed the offset by more would still fail.
        EXPECT_NEAR(copy->Definition->X, source->Definition->X, 1);
        EXPECT_NEAR(copy->Definition->Y, source->Definition->Y + source->Definition->Height + offset, 1);
        EXPECT_NEAR(copy->Definition->Width, source->Definition->Width, 1);
    }
    // The command must leave no hold on the status behind, or the count would stay above zero.
    EXPECT_EQ(painter->StatusHeld, 0u);
    EXPECT_EQ(UndoDescription(), "Control Add");
    // A single Undo has to take out both copies, and nothing may be left to undo after it, which
    // shows that the command recorded one step and not one for each control.
    ASSERT_EQ(painter->undoManager->Undo(), S_OK);
    EXPECT_EQ(painter->ControlList->count, before);
    EXPECT_FALSE(CanUndo());
}

}  // namespace

namespace {

class ControlEditNotices : public ControlEditTest {
protected:
    // The view is made but not activated, so each test starts with it owning neither command
    // group.
    ControlEditNotices() {
        AddButton("cb_1", {10, 10, 60, 30});
        Build();
        MakeView();
    }
    // The address of the answer travels as the message's LPARAM and is read once the broadcast
    // returns. It stays 0 when no listener writes to it, so 0 means that nobody answered.
    DWORD Send(UINT message, WPARAM wParam) {
        DWORD answer = 0;
        painter->bus->Broadcast(painter, message, wParam, reinterpret_cast<LPARAM>(&answer));
        return answer;
    }
};

// The class of the current control is kept by the view group's owner and given out by the edit
// group's.
TEST_F(ControlEditNotices, TheCurrentClassIsKeptAndGivenOnlyByTheGroupsOwners) {
    TypeId announced = QXVM_MakeTypeId(7, 0x8003);
    EXPECT_EQ(Send(QXWSN_CURRENTCLASS, reinterpret_cast<WPARAM>(&announced)), 0u);  // owns no group yet
    EXPECT_TRUE(QXVM_IsNoneClass(view->currentClass));
    TypeId asked = 0;
    EXPECT_EQ(Send(QXWSN_QUERYSCRIPTCLASS, reinterpret_cast<WPARAM>(&asked)), 0u);
    EXPECT_EQ(asked, 0u);

    // Activation gives the view both groups. The same two messages that went unanswered above are
    // then sent again, so ownership is the only difference.
    SendMessageA(view->window, QXWS_MSG_ACTIVATE_VIEW, 0, 0);
    ASSERT_TRUE(view->ownsEditGroup && view->ownsViewGroup);
    EXPECT_EQ(Send(QXWSN_CURRENTCLASS, reinterpret_cast<WPARAM>(&announced)), 1u);
    EXPECT_EQ(Send(QXWSN_QUERYSCRIPTCLASS, reinterpret_cast<WPARAM>(&asked)), 1u);
    EXPECT_EQ(asked, announced);
}

TEST_F(ControlEditNotices, AnotherViewsActivationEndsTabOrderMode) {
    // A mouse activation is another way to gain the edit group, which the view must own for the
    // notice below to end the mode.
    SendMessageA(view->window, WM_MOUSEACTIVATE, 0, 0);
    ASSERT_TRUE(view->ownsEditGroup);
    QXWS_UtilToggleTabOrder(painter, main);
    ASSERT_EQ(painter->TabOrderMode, 1u);
    Send(QXWSN_VIEWACTIVATED, reinterpret_cast<WPARAM>("WSNC"));
    EXPECT_EQ(painter->TabOrderMode, 0u);
    EXPECT_FALSE(view->ownsEditGroup);
    // Without the edit group the view leaves the mode alone.
    QXWS_UtilToggleTabOrder(painter, main);
    Send(QXWSN_VIEWACTIVATED, reinterpret_cast<WPARAM>("WSNC"));
    EXPECT_EQ(painter->TabOrderMode, 1u);
    // The mode was left on by the step above, so it is toggled off before the painter is closed.
    QXWS_UtilToggleTabOrder(painter, main);
}

TEST_F(ControlEditNotices, ASelectionQueryPublishesTheSelectionAgain) {
    qxtest::BusListener listener;
    // The listener is registered around the one message only, so its count holds no earlier
    // notices, and it is taken off before the local object ends.
    painter->bus->Advise(&listener);
    Send(QXWSN_QUERYSELECTION, 0);
    painter->bus->Unadvise(&listener);
    EXPECT_EQ(listener.Count(QXWSN_OBJECTSELECTION), 1);
}

TEST_F(ControlEditNotices, SelectAllThenDeleteLeavesThePaintedObjectAndUpdatesTheToolbars) {
    ASSERT_TRUE(view->ExecEditCommand(QXWS_CMD_SELECT_ALL));
    // Select All takes the button and leaves out the painted object, which is why the delete below
    // cannot remove it.
    EXPECT_EQ(CQXWS_SelectionIterator(painter).Count(), 1u);
    // The count is taken after Select All, so only updates caused by the delete can raise it.
    size_t updates = qxsys::ToolbarUpdateCount();
    ASSERT_TRUE(view->ExecEditCommand(QXWS_CMD_DELETE));
    EXPECT_EQ(painter->ControlList->count, 1);
    EXPECT_EQ(QXVM_ListLast(painter->ControlList), main);
    EXPECT_GT(qxsys::ToolbarUpdateCount(), updates);
}

TEST_F(ControlEditNotices, CopyPutsTheSelectionOnTheClipboardForPaste) {
    EXPECT_EQ(EditStates()[QXWS_CMD_PASTE], kOff);
    Select({"cb_1"});
    ASSERT_TRUE(view->ExecEditCommand(QXWS_CMD_COPY));
    ASSERT_NE(g_qxwsProcess.controlClip, nullptr);
    // One control is selected, so the clip is marked as holding a single object.
    EXPECT_EQ(g_qxwsProcess.controlClip->SingleObject, 1u);
    EXPECT_EQ(EditStates()[QXWS_CMD_PASTE], kOn);
    EXPECT_EQ(EditStates()[QXWS_CMD_PASTE_INTO], kOn);
}

// A tool command sets the tool and goes on to the painter; Tab Order is executed by the view.
TEST_F(ControlEditNotices, ToolCommandsChooseTheToolAndGoOn) {
    const struct {
        UINT command;
        BOOL handled;
        LONG mode;
        UINT tool;
    } kCases[] = {
        {QXWS_CMD_TOOL_COMMANDBUTTON, FALSE, QXWS_MOUSE_PLACING, QXWS_CMD_TOOL_COMMANDBUTTON},
        {QXWS_CMD_TOOL_COLUMN, FALSE, QXWS_MOUSE_PLACING, QXWS_CMD_TOOL_COLUMN},
        {QXWS_CMD_TOOL_SELECTION, FALSE, QXWS_MOUSE_IDLE, QXWS_CMD_TOOL_SELECTION},
    };
    for (const auto& test : kCases) {
        // FALSE leaves the command for the painter to handle, yet the mouse mode and the tool are
        // already set by then. The selection tool comes last and returns the mouse to idle.
        EXPECT_EQ(view->ExecViewCommand(test.command), test.handled) << test.command;
        EXPECT_EQ(painter->MouseMode, test.mode) << test.command;
        EXPECT_EQ(painter->CurrentTool, test.tool) << test.command;
    }
    EXPECT_TRUE(view->ExecViewCommand(QXWS_CMD_TAB_ORDER));
    EXPECT_EQ(painter->TabOrderMode, 1u);
    // The command toggles: its first run turned the mode on and this one turns it off.
    EXPECT_TRUE(view->ExecViewCommand(QXWS_CMD_TAB_ORDER));
    EXPECT_EQ(painter->TabOrderMode, 0u);
    // Undo belongs to neither group, so both must pass it on unhandled.
    EXPECT_FALSE(view->ExecViewCommand(QXWS_CMD_UNDO));
    EXPECT_FALSE(view->ExecEditCommand(QXWS_CMD_UNDO));
}

}  // namespace

namespace {

class ControlEditNestedDuplicate : public ControlEditTest {
protected:
    // A tab page is stood in by a plain visual object.
    ControlEditNestedDuplicate() : pages_(QXVM_CLASS_USEROBJECT, &QXWS_MakeObject<CQXWS_VisualObject>) {}

    // The override lasts as long as the fixture, so it covers both the building of the window and
    // the page that duplicating creates.
    qxws::ObjectCreatorOverride pages_;
};

TEST_F(ControlEditNestedDuplicate, ATabIsCopiedBelowWithItsPagesAndTheirControlsInPlace) {
    TypeId tab = WindowClass().AddControl("tab_1", QXVM_CLASS_TAB);
    // Only the first pair names its type; the others follow from it. Property values are given as
    // text.
    for (const auto& [property, value] : {std::pair{"X", "37"}, {"Y", "32"}, {"Width", "800"}, {"Height", "400"}})
        WindowClass().Set(tab, property, value);
    TypeId page = WindowClass().AddControl("tabpage_1", QXVM_CLASS_USEROBJECT, tab);
    TypeId inner = WindowClass().AddControl("cb_in", QXVM_CLASS_COMMANDBUTTON, page);
    for (const auto& [property, value] : {std::pair{"X", "73"}, {"Y", "64"}, {"Width", "146"}, {"Height", "64"}})
        WindowClass().Set(inner, property, value);
    Build();
    MakeView();
    CQXWS_Object* sourceTab = Control("tab_1");
    CQXWS_Object* sourcePage = Control("tabpage_1");
    CQXWS_Object* sourceInner = Control("cb_in");
    ASSERT_TRUE(sourceTab != nullptr && sourcePage != nullptr && sourceInner != nullptr);
    ASSERT_EQ(sourceInner->ParentObject, sourcePage);
    Select({"tab_1"});
    LONG before = painter->ControlList->count;

    view->DuplicateSelection();

    // The three new entries are the tab, its page and the button on it.
    ASSERT_EQ(painter->ControlList->count, before + 3);
    CQXWS_SelectionIterator selection(painter);
    CQXWS_Object* copy = selection.First();
    ASSERT_NE(copy, nullptr);
    // Only the copied tab is selected; the page and button copied with it are not.
    EXPECT_EQ(selection.Count(), 1u);
    EXPECT_NE(copy, sourceTab);
    EXPECT_EQ(QXWS_TypeCodeOf(copy), QXVM_CLASS_TAB);
    const LONG offset = GetSystemMetrics(SM_CYSIZE) / 5 + GetSystemMetrics(SM_CYBORDER);
    EXPECT_NEAR(copy->Definition->Y, sourceTab->Definition->Y + sourceTab->Definition->Height + offset, 1);
    CQXWS_ChildIterator pages(painter, copy);
    CQXWS_Object* copiedPage = pages.First();
    ASSERT_NE(copiedPage, nullptr);
    EXPECT_NE(copiedPage, sourcePage);
    // A second child would mean that the page was copied twice or put into the wrong tab.
    EXPECT_EQ(pages.Next(), nullptr);
    CQXWS_ChildIterator inside(painter, copiedPage);
    CQXWS_Object* copiedInner = inside.First();
    ASSERT_NE(copiedInner, nullptr);
    EXPECT_NE(copiedInner, sourceInner);
    EXPECT_EQ(QXWS_TypeCodeOf(copiedInner), QXVM_CLASS_COMMANDBUTTON);
    // The inner button lies relative to its page, which moves with the tab, so its own coordinates
    // stay the same and the offset applies to the tab alone.
    EXPECT_NEAR(copiedInner->Definition->X, sourceInner->Definition->X, 1);
    EXPECT_NEAR(copiedInner->Definition->Y, sourceInner->Definition->Y, 1);
    EXPECT_EQ(UndoDescription(), "Control Add");
    // One Undo removes the tab together with its page and button, all three entries at once.
    ASSERT_EQ(painter->undoManager->Undo(), S_OK);
    EXPECT_EQ(painter->ControlList->count, before);
}

}  // namespace
