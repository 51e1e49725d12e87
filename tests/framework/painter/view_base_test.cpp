/*
 * Checks how views share commands over a notify bus: who holds the edit group and the view group,
 * how the groups move when views are activated or closed, and how commands and state queries find
 * their holder. It also covers wheel scrolling, the bounds of the command state list, the life of
 * the window class and interface queries. Test views log through their panes and a bus recorder,
 * and tests compare those logs in exact order. The fixture builds the container and bus before any
 * view, and views made during a test are released before the bus is taken down.
 */
#include <gtest/gtest.h>

#include "tests/support/test_object.h"

#include <string>
#include <vector>

#include <cstring>

#include "framework/painter/bus_messages.h"
#include "framework/module/module_startup.h"
#include "framework/painter/view_base.h"
#include "tests/support/window_test.h"

namespace {

// A pane that records what its view tells it and says whether it is the active one.
class RecordingPane final : public qxtest::TestObject<IQXWS_ViewPane> {
public:
    // Keeps a reference to the log, which has to outlive the pane. Panes given the same log show
    // the order of events between them.
    explicit RecordingPane(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    HRESULT Close() override { return S_OK; }
    HRESULT IsActive(BOOL* isActive) override {
        *isActive = active;
        return S_OK;
    }
    HRESULT Reserved5() override { return E_NOTIMPL; }
    HRESULT SetCaption(IQXVM_String*) override { return S_OK; }
    HRESULT StatusChanged() override { return S_OK; }
    HRESULT GetView(IQXWS_View**) override { return E_FAIL; }
    HRESULT SetShortCaption(IQXVM_String*) override { return S_OK; }
    HRESULT Reserved10() override { return E_NOTIMPL; }
    HRESULT ViewDestroyed() override {
        log_.push_back(name_ + " destroyed");
        return S_OK;
    }
    HRESULT BringToFront() override {
        log_.push_back(name_ + " front");
        return S_OK;
    }
    // Set by a test to name the active pane, which decides who takes the edit group when the
    // active view closes.
    BOOL active = FALSE;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// A view of a family whose command states name the view (edit 1, view 2, disable 3 and 4),
// and that executes the command ids it is given.
class TestView : public CQXWS_View {
public:
    TestView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, const char* family, LONG tag)
        : CQXWS_View(container, pane), tag_(tag) {
        // The family code has to be in place before Activate, which tells other views about the
        // activation and depends on the family. The tag is already set by then, so the states sent
        // from here carry it.
        std::strcpy(familyCode, family);
        Activate();
    }
    void GetEditCommandStates(CommandStateList* list) override { list->Append(tag_, 1); }
    void GetViewCommandStates(CommandStateList* list) override { list->Append(tag_, 2); }
    void DisableEditCommands(CommandStateList* list) override { list->Append(tag_, 3); }
    void DisableViewCommands(CommandStateList* list) override { list->Append(tag_, 4); }
    BOOL ExecEditCommand(UINT id) override { return id == editCommand; }
    BOOL ExecViewCommand(UINT id) override { return id == viewCommand; }
    UINT editCommand = 0, viewCommand = 0;

private:
    LONG tag_;
};

// Hears every broadcast; logs the command-state lists as "view:state".
class BusRecorder final : public qxtest::TestObject<IQXWS_NotifySink> {
public:
    // For QXWSN_COMMANDSTATES, wParam points to the sender's list. Its entries become text at
    // once, so id 10 with state 3 is kept as "10:3" and does not depend on the list afterwards.
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM) override {
        messages.push_back(message);
        if (message == QXWSN_COMMANDSTATES) {
            auto* list = reinterpret_cast<const CommandStateList*>(wParam);
            for (LONG i = 0; i < list->count; ++i)
                states.push_back(std::to_string(list->id[i]) + ":" + std::to_string(list->state[i]));
        }
        return S_OK;
    }
    HRESULT NotifyAux(DWORD) override { return 0; }
    std::vector<UINT> messages;
    std::vector<std::string> states;
};

class ViewBaseTest : public qxtest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The last view of an earlier test ended inside its window's last message, so the view
        // class stayed registered (under the module instance of that time); each test starts
        // without it.
        ASSERT_EQ(CQXWS_View::LiveViewCount(), 0);
        WNDCLASSA left{};
        // Repeats until the lookup fails, because the class may be registered under more than one
        // instance. Unregistering takes the instance from the class information, as it can differ
        // from the current one.
        while (GetClassInfoA(g_qxwsProcess.workspaceInstance, kViewClassName, &left))
            ASSERT_TRUE(UnregisterClassA(kViewClassName, left.hInstance));
        IQXWS_ServiceContainer* raw = nullptr;
        ASSERT_EQ(QXVM_NewServiceContainer(nullptr, &raw), S_OK);
        // Adopt takes over the reference the creation call returned, without adding another one.
        container = CQX_IfacePtr<IQXWS_ServiceContainer>::Adopt(raw);
        IQXWS_NotifyBus* madeBus = nullptr;
        ASSERT_EQ(QXDEV_CreateNotifyBus(&madeBus), S_OK);
        bus = CQX_IfacePtr<IQXWS_NotifyBus>::Adopt(madeBus);
        container->RegisterService(IID_IQXWS_NotifyBus, madeBus);
        // The recorder joins before any view exists, so it also hears what views send while they
        // are constructed. Tests call Clear to drop that part.
        bus->Advise(&recorder);
        parent = Make(WS_OVERLAPPEDWINDOW);
    }
    // The creator's references go first, while the bus and the container the views were built on
    // still exist. The recorder leaves the bus before the container closes.
    void TearDown() override {
        for (TestView* view : views) view->Release();
        bus->Unadvise(&recorder);
        container->Close();
        WindowTest::TearDown();
    }
    // A view with its window under the test's parent (the creator's reference stays here).
    TestView* MakeView(const char* family, LONG tag, RecordingPane* pane) {
        // The constructor already activates the view, so it takes its groups before its window
        // exists.
        auto* view = new TestView(container.Get(), pane, family, tag);
        EXPECT_EQ(view->Create(parent), S_OK);
        views.push_back(view);
        return view;
    }
    static DWORD Flags(TestView* view) {
        DWORD flags = 0;
        view->GetStatusFlags(&flags);
        return flags;
    }
    void Clear() {
        recorder.messages.clear();
        recorder.states.clear();
        log.clear();
    }

    CQX_IfacePtr<IQXWS_ServiceContainer> container;
    CQX_IfacePtr<IQXWS_NotifyBus> bus;
    BusRecorder recorder;
    // Declared ahead of the panes because members are constructed in declaration order and the
    // panes bind to it.
    std::vector<std::string> log;
    RecordingPane paneA{"A", log}, paneB{"B", log}, paneC{"C", log};
    std::vector<TestView*> views;
    HWND parent = nullptr;
};

TEST_F(ViewBaseTest, AViewOfTheSameFamilyTakesTheViewGroupAndClosingHandsItBack) {
    TestView* layout = MakeView("WSL", 10, &paneA);
    // Bit 4 stands for holding the edit group and bit 8 for the view group; the 3 is present in
    // all the flag values these tests expect.
    EXPECT_EQ(Flags(layout), 3u | 4 | 8);
    Clear();

    TestView* controls = MakeView("WSL", 20, &paneB);
    // The layout view gave up both groups when the control list was constructed.
    EXPECT_EQ(recorder.states, (std::vector<std::string>{"10:3", "10:4"}));
    EXPECT_EQ(Flags(layout), 3u);
    EXPECT_EQ(Flags(controls), 3u | 4 | 8);

    Clear();
    layout->Activate();
    // The old holder gives up both groups before the new one announces its own: view 20 sends its
    // disable states first, then view 10 its edit and view states.
    EXPECT_EQ(recorder.states, (std::vector<std::string>{"20:3", "20:4", "10:1", "10:2"}));
    EXPECT_EQ(Flags(controls), 3u);

    // The view holding the view group closes: the other of its family claims it.
    Clear();
    layout->Close();
    EXPECT_EQ(recorder.messages.front(), QXWSN_COMMANDSTATES);
    // View 10 switches off its two groups, then view 20 claims the view group. No "20:1" follows,
    // because pane B is not active and so the edit group is not handed to its view.
    EXPECT_EQ(recorder.states, (std::vector<std::string>{"10:3", "10:4", "20:2"}));
    EXPECT_EQ(Flags(controls) & QXWS_VIEW_OWNSVIEWGROUP, QXWS_VIEW_OWNSVIEWGROUP);
    EXPECT_EQ(log.front(), "A destroyed");
}

TEST_F(ViewBaseTest, ActivatingTheViewThatHoldsTheEditGroupSendsNothing) {
    TestView* view = MakeView("WSEL", 1, &paneA);
    Clear();
    // The view has held the edit group since its construction, so neither activation has anything
    // to announce. Only ActivateAndShow reaches the pane, which gives the single "A front".
    view->Activate();
    view->ActivateAndShow();
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(log, (std::vector<std::string>{"A front"}));
}

TEST_F(ViewBaseTest, AViewOfAnEmptyFamilyIgnoresTheProtocol) {
    TestView* plain = MakeView("", 1, &paneA);
    // The view would execute command 500 if asked, so the answer staying FALSE shows that the
    // message was not acted on.
    plain->editCommand = 500;
    MakeView("WSFL", 2, &paneB);
    EXPECT_EQ(Flags(plain), 3u | 4 | 8);  // never told to give up its groups

    Clear();
    ExecCommandRecord command{500, nullptr, 0};
    BOOL answer = FALSE;
    // Sent straight to the view instead of over the bus, so the other view cannot answer in its
    // place.
    for (UINT message : {QXWSN_EXECCOMMAND, QXWSN_QUERYCOMMANDSTATES, QXWSN_CLAIMVIEWCOMMANDS, QXWSN_ACTIVEVIEWCLOSED})
        plain->OnNotify(message, message == QXWSN_EXECCOMMAND ? reinterpret_cast<WPARAM>(&command) : 0,
                        reinterpret_cast<LPARAM>(&answer));
    // Repeats the message with the pane active, the situation in which a view with a family would
    // take the edit group and come forward.
    paneA.active = TRUE;
    plain->OnNotify(QXWSN_ACTIVEVIEWCLOSED, 0, reinterpret_cast<LPARAM>(&answer));
    EXPECT_FALSE(answer);
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_TRUE(log.empty());
}

TEST_F(ViewBaseTest, CommandsGoToTheEditGroupFirstThenToTheViewGroup) {
    TestView* events = MakeView("WSEL", 1, &paneA);
    TestView* functions = MakeView("WSFL", 2, &paneB);
    events->viewCommand = 700;
    // The functions view was made last and so holds the edit group. The families differ, so both
    // views keep their own view group.
    functions->editCommand = 800;

    struct Case {
        UINT command;
        BOOL answered;
        DWORD eventsFlags;
    } cases[] = {
        {800, TRUE, 3 | 8},      // the functions list holds the edit group
        {700, TRUE, 3 | 4 | 8},  // the events list holds its view group and comes forward
        {900, FALSE, 3 | 4 | 8},
    };
    // The rows build on each other. Command 800 leaves the edit group where it is, 700 moves it to
    // the events view, and 900 finds no taker and changes nothing.
    for (const Case& c : cases) {
        ExecCommandRecord command{c.command, nullptr, 0};
        BOOL answer = FALSE;
        bus->Broadcast(nullptr, QXWSN_EXECCOMMAND, reinterpret_cast<WPARAM>(&command), reinterpret_cast<LPARAM>(&answer));
        EXPECT_EQ(answer, c.answered) << c.command;
        EXPECT_EQ(Flags(events), c.eventsFlags) << c.command;
    }
    // One entry for three commands: a command answered by the edit group does not bring a pane
    // forward, and neither does an unanswered one.
    EXPECT_EQ(log, (std::vector<std::string>{"A front"}));
}

TEST_F(ViewBaseTest, ClosingTheActiveViewGivesTheEditGroupToTheActivePane) {
    TestView* first = MakeView("WSEL", 1, &paneA);
    MakeView("WSFL", 2, &paneB);
    TestView* third = MakeView("WSS", 3, &paneC);
    EXPECT_TRUE(third->scriptViewFlag);
    paneA.active = TRUE;
    Clear();

    third->Close();
    EXPECT_FALSE(third->scriptViewFlag);
    // The first view lost the edit group when the later views were made but kept its view group.
    // Bit 4 is back because its pane is the active one.
    EXPECT_EQ(Flags(first), 3u | 4 | 8);
    EXPECT_EQ(log, (std::vector<std::string>{"C destroyed", "A front"}));
    // The closing view switches off its commands, offers its view group and reports its end. Only
    // then does the first view activate and send its own states.
    EXPECT_EQ(recorder.messages,
              (std::vector<UINT>{QXWSN_COMMANDSTATES, QXWSN_CLAIMVIEWCOMMANDS, QXWSN_ACTIVEVIEWCLOSED,
                                 QXWSN_VIEWACTIVATED, QXWSN_COMMANDSTATES}));
}

TEST_F(ViewBaseTest, AQueryGathersTheStatesOfTheGroupsEachViewHolds) {
    MakeView("WSEL", 1, &paneA);
    MakeView("WSFL", 2, &paneB);
    Clear();
    bus->Broadcast(nullptr, QXWSN_QUERYCOMMANDSTATES, 0, 0);
    // View 1 lost the edit group to view 2 but kept its view group, so it reports only "1:2". View
    // 2 holds both and reports both.
    EXPECT_EQ(recorder.states, (std::vector<std::string>{"1:2", "2:1", "2:2"}));
}

// Counts the scroll messages of the view's window.
class ScrollCounter : public TestView {
public:
    using TestView::TestView;
    // Logs the direction and wParam before the base class handles the message, where 0 is a line
    // up or left and 1 a line down or right.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_VSCROLL || message == WM_HSCROLL)
            scrolls.push_back(std::string(1, message == WM_VSCROLL ? 'v' : 'h').append(std::to_string(wParam)));
        return CQXWS_View::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> scrolls;
};

TEST_F(ViewBaseTest, WheelTurnsScrollWholeNotchesAndKeepTheRest) {
    // Built by hand because MakeView makes a plain TestView. Adding it to views lets TearDown
    // release it.
    auto* view = new ScrollCounter(container.Get(), &paneA, "WSEL", 1);
    ASSERT_EQ(view->Create(parent), S_OK);
    views.push_back(view);
    // With one line per notch, the number of scroll messages equals the number of whole notches.
    qxvm::SetWheelScrollLines(1);
    auto wheel = [&](UINT keys, short delta) {
        // The delta travels in the high word. Casting to WORD keeps the bits of a negative value,
        // so -240 is sent as 0xFF10.
        return SendMessageA(view->window, WM_MOUSEWHEEL, MAKEWPARAM(keys, static_cast<WORD>(delta)), 0);
    };
    struct Case {
        UINT keys;
        short delta;
        std::vector<std::string> scrolls;
    } cases[] = {
        {0, 60, {}},
        {0, 60, {"v0"}},            // one notch up
        {0, -240, {"v1", "v1"}},    // two notches down
        {MK_MBUTTON, -120, {"h1"}},
        {MK_MBUTTON, 130, {"h0"}},
        {MK_LBUTTON, -240, {}},
        {MK_MBUTTON | MK_SHIFT, -240, {}},
    };
    // Remainders carry over between rows, so their order matters: the two turns of 60 add up to
    // one notch of 120.
    for (const Case& c : cases) {
        view->scrolls.clear();
        // The message counts as handled even when no scrolling follows from it.
        EXPECT_EQ(wheel(c.keys, c.delta), 1);
        EXPECT_EQ(view->scrolls, c.scrolls) << c.keys << " " << c.delta;
    }
    // The turn of 130 used 120 and left 10. The two rows after it would have changed this value if
    // their turns had been added.
    EXPECT_EQ(view->horizontalWheelRemainder, 10);

    qxvm::SetWheelScrollLines(0);
    view->scrolls.clear();
    wheel(0, -120);
    EXPECT_TRUE(view->scrolls.empty());
    // With no lines per notch the turn is still used up, so it cannot cause scrolling later when
    // lines are set again.
    EXPECT_EQ(view->verticalWheelRemainder, 0);
    qxvm::SetWheelScrollLines(3);
    wheel(0, 120);
    // One notch now gives three messages. The log was empty before this turn, so all three belong
    // to it.
    EXPECT_EQ(view->scrolls.size(), 3u);
}

TEST(CommandStateList, AnAppendBeyondTheCapacityIsDropped) {
    struct {
        CommandStateList list{};
        // Lies after the list in the same structure, so a write past the list's end would show up
        // as a changed value.
        LONG guard = 0x5A5A;
    } block;
    // Appends 0 to 99 fill the list and the remaining 50 are dropped, which leaves the count at
    // 100 and id 99 in the last slot.
    for (LONG i = 0; i < 150; ++i) block.list.Append(i, 1);
    EXPECT_EQ(block.list.count, 100);
    EXPECT_EQ(block.list.id[99], 99);
    EXPECT_EQ(block.guard, 0x5A5A);
}

TEST_F(ViewBaseTest, TheWindowClassLivesAsLongAsTheViews) {
    WNDCLASSA info{};
    EXPECT_FALSE(GetClassInfoA(g_qxwsProcess.workspaceInstance, kViewClassName, &info));
    TestView* view = MakeView("WSEL", 1, &paneA);
    ASSERT_TRUE(GetClassInfoA(g_qxwsProcess.workspaceInstance, kViewClassName, &info));
    EXPECT_EQ(info.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS));
    // The value is WS_CHILD, WS_VISIBLE, WS_CLIPSIBLINGS and WS_CLIPCHILDREN combined.
    EXPECT_EQ(GetWindowLongA(view->window, GWL_STYLE), static_cast<LONG>(0x56000000));

    // The window's reference keeps the view after its creator lets go; the window's end frees
    // it, inside the window's last message, while the window still counts for its class.
    views.clear();
    // The view was taken out of the list first, so TearDown does not release it a second time.
    view->Release();
    EXPECT_EQ(CQXWS_View::LiveViewCount(), 1);
    // The window's reference is the last one, so the view pointer must not be used after this
    // call.
    DestroyWindow(view->window);
    EXPECT_EQ(CQXWS_View::LiveViewCount(), 0);
    EXPECT_TRUE(GetClassInfoA(g_qxwsProcess.workspaceInstance, kViewClassName, &info));

    // The next first view uses the class that stayed; released after its window, it takes it away.
    TestView* next = new TestView(container.Get(), &paneB, "WSEL", 2);
    ASSERT_EQ(next->Create(parent), S_OK);
    // Close ends the window, but the creator's reference keeps the view, so the count stays at 1.
    // The final Release then happens outside any window message, and the class can be
    // unregistered.
    next->Close();
    EXPECT_EQ(CQXWS_View::LiveViewCount(), 1);
    next->Release();
    EXPECT_EQ(CQXWS_View::LiveViewCount(), 0);
    EXPECT_FALSE(GetClassInfoA(g_qxwsProcess.workspaceInstance, kViewClassName, &info));
}

TEST_F(ViewBaseTest, QueryInterfaceAnswersTheViewAndItsSink) {
    TestView* view = MakeView("WSEL", 1, &paneA);
    void* answer = nullptr;
    ASSERT_EQ(view->QueryInterface(IID_IQXWS_NotifySink, &answer), S_OK);
    // The view has two interface bases at different addresses, so the expected pointer needs a
    // cast to the right one. IUnknown is answered through the IQXWS_View base.
    EXPECT_EQ(answer, static_cast<IQXWS_NotifySink*>(view));
    view->Release();
    ASSERT_EQ(view->QueryInterface(IID_IUnknown, &answer), S_OK);
    EXPECT_EQ(answer, static_cast<IQXWS_View*>(view));
    view->Release();
    // Starts as a value that is not null, so the null found afterwards must have been written by
    // the refused query.
    answer = reinterpret_cast<void*>(0x5);
    EXPECT_EQ(view->QueryInterface(IID_IQXWS_ViewFactory, &answer), E_NOINTERFACE);
    EXPECT_EQ(answer, nullptr);  // a refused query leaves nothing to release
}

}  // namespace
