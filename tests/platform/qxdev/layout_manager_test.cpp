/*
 * Drives the layout manager with a fake factory and fake views that write what happens to them
 * into one log owned by the factory. ApplyLayout turns a layout text into views requested from the
 * factory, and GetLayout writes the current arrangement back as text, so most checks compare
 * texts, requests and log entries. The base fixture uses a made-up painter handle; one derived
 * fixture opens a real painter window for placement, clicks and focus, and another adds a notify
 * bus. Views log their own destruction, so the manager that holds them must go before the factory
 * does, which the order of the fixture's members ensures.
 */
#include <gtest/gtest.h>

#include "tests/support/test_object.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/qxdev/qxdev.h"

namespace {

// Two tab groups side by side, five views at a share of 70 and three at 30. The number after a
// child is its share of the columns, and the 0 that ends each tab group is the index of its front
// tab, here WSL and QXPL.
const char kWindowLayout[] =
    "QXTV{0 QXTB{1 WSL{0 }WSS{0 40%40%20 33 33 0 0 1}WSEL{0 }WSFL{0 }WSV{0 40%40%20 33 33 0 2 1}0 }70 "
    "QXTB{1 QXPL{0 0}WSCL{0 }WSNC{0 }0 }30 }";
// Two views: WSL alone in a nested container, which takes 70, and QXPL with the state "0" at 30.
const char kFormLayout[] = "QXTV{0 QXTR{0 WSL{0 }100 }70 QXPL{0 0}30 }";

// The returned pointer lives to the end of the full expression, so Str(...).Get() is good for the
// call it is passed to and must not be stored as a bare pointer.
CQX_IfacePtr<IQXVM_String> Str(const std::string& text) { return CQX_IfacePtr<IQXVM_String>::Adopt(qxdev::NewString(text)); }

// A view that keeps its state string and its pane, and logs what the manager does to it.
class FakeView final : public CQX_ComObject<IQXWS_View> {
public:
    FakeView(std::string code, IQXWS_ViewPane* pane, std::vector<std::string>& log)
        : code_(std::move(code)), pane_(pane), log_(log) {}
    // Runs at the last Release, so a "gone" entry proves that nobody holds the view any more.
    ~FakeView() override { log_.push_back("gone " + code_); }
    HRESULT GetStatusFlags(DWORD* flags) override {
        *flags = statusFlags;
        return S_OK;
    }
    HRESULT CanClose() override { return S_OK; }
    HRESULT Close() override {
        log_.push_back("close " + code_);
        pane_->ViewDestroyed();  // as the view's WM_DESTROY does
        return S_OK;
    }
    HRESULT Reserved6() override { return S_OK; }
    // The fake has no window; the rectangle is just kept for the placement tests to compare.
    HRESULT SetRect(LPCRECT rect) override {
        placed = *rect;
        return S_OK;
    }
    HRESULT GetRect(LPRECT) override { return S_OK; }
    HRESULT SetParent(HWND) override { return S_OK; }
    HRESULT SetFocus() override {
        log_.push_back("focus " + code_);
        return S_OK;
    }
    HRESULT BringToTop() override {
        log_.push_back("top " + code_);
        return S_OK;
    }
    HRESULT GetCode(IQXVM_String** code) override { return qxdev::AnswerString(code_, code); }
    HRESULT GetState(IQXVM_String** state) override { return qxdev::AnswerString(state_, state); }
    HRESULT SetState(IQXVM_String* state) override {
        state_ = qxdev::TextOf(state);
        return S_OK;
    }

    IQXWS_ViewPane* Pane() const { return pane_.Get(); }
    // Takes or drops the edit command group, telling the pane as views do.
    void HoldEditGroup(bool held) {
        // StatusChanged carries no flags, so the new value must be in place first for
        // GetStatusFlags to answer with.
        statusFlags = held ? 3 | QXWS_VIEW_OWNSEDITGROUP : 3;
        pane_->StatusChanged();
    }
    DWORD statusFlags = 3;
    RECT placed{};
    // Changes the state without a word to the pane, so a layout text that shows the new state must
    // have got it from the view itself.
    void ChangeState(std::string state) { state_ = std::move(state); }

private:
    std::string code_;
    CQX_IfacePtr<IQXWS_ViewPane> pane_;
    std::vector<std::string>& log_;
    std::string state_;
};

// Makes a FakeView for every code but the refused ones, logging each request.
class FakeFactory final : public qxtest::TestObject<IQXWS_ViewFactory> {
public:
    HRESULT CreateView(IQXWS_ViewPane* pane, HWND parent, IQXVM_String* code, IQXWS_View** view) override {
        const std::string text = qxdev::TextOf(code);
        // Logged before the refusal, so a refused code still counts as requested.
        requested.push_back(text);
        EXPECT_EQ(parent, painter);
        if (refused.count(text) != 0) return E_FAIL;
        auto* made = new FakeView(text, pane, log);
        // A bare pointer without a reference: the view's life is up to whoever took it through the
        // out parameter, and the entry stays here after the view is gone.
        views.push_back(made);
        *view = made;
        return S_OK;
    }

    // Handed to the manager when it is created and expected back as the parent of every view, so a
    // fixture that wants a real window must set it before that.
    HWND painter = reinterpret_cast<HWND>(0x4000);
    std::vector<std::string> requested;
    std::set<std::string> refused;
    std::vector<FakeView*> views;
    std::vector<std::string> log;
};

class LayoutManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        IQXWS_LayoutManager* raw = nullptr;
        ASSERT_EQ(QXDEV_CreateLayoutManager(nullptr, factory.painter, &raw), S_OK);
        manager = CQX_IfacePtr<IQXWS_LayoutManager>::Adopt(raw);
        manager->SetViewFactory(&factory);
        manager->SetDefaultLayout(Str("Layout\\Form").Get(), Str(kFormLayout).Get());
    }
    std::string Layout() {
        IQXVM_String* text = nullptr;
        EXPECT_EQ(manager->GetLayout(&text), S_OK);
        std::string result = qxdev::TextOf(text);
        text->Release();
        return result;
    }
    // Searches in the order the views were made and stops at the first match, so the views up to
    // that one must still be alive. After QXPL of the form layout is closed, for example, WSL can
    // still be looked up because it was made first. The text from GetCode is the caller's to
    // release, which is why the comparison comes before the Release.
    FakeView* ViewWithCode(const std::string& code) {
        for (FakeView* view : factory.views) {
            IQXVM_String* text = nullptr;
            view->GetCode(&text);
            bool match = qxdev::TextOf(text) == code;
            text->Release();
            if (match) return view;
        }
        return nullptr;
    }
    bool Holds(IQXWS_View* view) {
        BOOL holds = FALSE;
        manager->HoldsView(view, &holds);
        return holds != FALSE;
    }
    bool IsActive(FakeView* view) {
        BOOL active = FALSE;
        view->Pane()->IsActive(&active);
        return active != FALSE;
    }
    size_t Gone() const {
        size_t count = 0;
        // rfind with position 0 matches at the start of the entry alone, and the comparison adds 1
        // or 0.
        for (const std::string& entry : factory.log) count += entry.rfind("gone ", 0) == 0;
        return count;
    }

    // The state of the layout's "WSS" view ("no view" without one).
    std::string ScriptViewState();

    FakeFactory factory;
    CQX_IfacePtr<IQXWS_LayoutManager> manager;
};

TEST_F(LayoutManagerTest, TheWindowLayoutMakesItsEightViewsInOrderAndIsWrittenBackTheSame) {
    EXPECT_EQ(manager->ApplyLayout(Str(kWindowLayout).Get()), S_OK);
    EXPECT_EQ(factory.requested, (std::vector<std::string>{"WSL", "WSS", "WSEL", "WSFL", "WSV", "QXPL", "WSCL", "WSNC"}));
    EXPECT_EQ(Layout(), kWindowLayout);

    // The text that was applied said QXPL{0 0}, so finding a 1 shows that the layout is written
    // from the live view and not from the parsed text.
    ViewWithCode("QXPL")->ChangeState("1");
    EXPECT_NE(Layout().find("QXPL{0 1}"), std::string::npos) << "each view's own state is written";

    manager = CQX_IfacePtr<IQXWS_LayoutManager>();
    EXPECT_EQ(Gone(), 8u) << "tearing down releases every view";
    // One reference is the factory's own; a higher count would mean that the manager kept hold of
    // it.
    EXPECT_EQ(factory.references, 1u);
}

TEST_F(LayoutManagerTest, ABadLayoutTextAppliesTheDefault) {
    // The first text never closes its brace, the second opens with an unknown container code, and
    // the shares of the third add up to 90. S_FALSE tells the caller that the default took the
    // place of the text.
    const char* bad[] = {"QXTV{0 WSL{0 }100 ", "QXTZ{0 WSL{0 }100 }", "QXTV{0 WSL{0 }50 WSS{0 }40 }"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        factory.requested.clear();
        EXPECT_EQ(manager->ApplyLayout(Str(text).Get()), S_FALSE);
        EXPECT_EQ(factory.requested, (std::vector<std::string>{"WSL", "QXPL"}));
        EXPECT_EQ(Layout(), kFormLayout);
    }
}

TEST_F(LayoutManagerTest, WithNoReadableLayoutNothingChanges) {
    manager->ApplyLayout(Str(kFormLayout).Get());
    // With the default broken as well there is nothing to fall back on. The call must find that
    // out before it touches the present views, hence no requests, no view gone and the old text.
    manager->SetDefaultLayout(Str("Layout\\Form").Get(), Str("broken{").Get());
    factory.requested.clear();
    EXPECT_EQ(manager->ApplyLayout(Str("also broken").Get()), E_FAIL);
    EXPECT_TRUE(factory.requested.empty());
    EXPECT_EQ(Layout(), kFormLayout);
    EXPECT_EQ(Gone(), 0u);
}

TEST_F(LayoutManagerTest, AViewTheFactoryRefusesLeavesItsPlaceEmpty) {
    factory.refused = {"WSS"};
    manager->ApplyLayout(Str(kWindowLayout).Get());
    // Seven of the eight codes become views. WSS has no view to ask for its state, so its
    // "40%40%20 33 33 0 0 1" can come only from the text that was applied.
    EXPECT_EQ(factory.views.size(), 7u);
    EXPECT_EQ(Layout(), kWindowLayout) << "the empty place keeps its code and state";
}

TEST_F(LayoutManagerTest, ShowViewActivatesAnExistingViewAndMakesAMissingOne) {
    manager->ApplyLayout(Str(kWindowLayout).Get());
    FakeView* controls = ViewWithCode("WSCL");
    EXPECT_FALSE(IsActive(controls));
    IQXWS_ViewPane* pane = nullptr;
    EXPECT_EQ(manager->ShowView(Str("WSCL").Get(), 2, &pane), S_OK);
    EXPECT_EQ(pane, controls->Pane());
    // The pane comes back with a reference for the caller, who may also pass null when the pane
    // isn't wanted, as the calls below do.
    pane->Release();
    EXPECT_TRUE(IsActive(controls));
    EXPECT_FALSE(IsActive(ViewWithCode("WSL")));
    // WSCL is the second of QXPL, WSCL and WSNC, so the index that ends the right tab group goes
    // from 0 to 1.
    EXPECT_NE(Layout().find("WSNC{0 }1 }30"), std::string::npos) << "its tab is in front";

    factory.requested.clear();
    EXPECT_EQ(manager->ShowView(Str("WSX").Get(), 3, nullptr), S_OK);
    EXPECT_EQ(factory.requested, (std::vector<std::string>{"WSX"}));
    FakeView* structure = ViewWithCode("WSX");
    ASSERT_NE(structure, nullptr);
    EXPECT_TRUE(IsActive(structure));
    EXPECT_TRUE(Holds(structure));
    EXPECT_NE(Layout().find(" QXF{0 WSX{0 }}"), std::string::npos) << "in a floating frame";

    factory.refused = {"WSDW"};
    const std::string before = Layout();
    // Unlike a refusal inside ApplyLayout, this one leaves no empty place behind: the layout text
    // stays exactly as it was.
    EXPECT_EQ(manager->ShowView(Str("WSDW").Get(), 1, nullptr), E_FAIL);
    EXPECT_EQ(Layout(), before);
}

TEST_F(LayoutManagerTest, ClosingAViewTakesItOutOfTheLayoutAndPassesTheActivePaneOn) {
    manager->ApplyLayout(Str(kFormLayout).Get());
    FakeView* layoutView = ViewWithCode("WSL");
    FakeView* properties = ViewWithCode("QXPL");
    EXPECT_TRUE(IsActive(layoutView));
    // The layout drops its reference on Close, and without this extra one the calls on layoutView
    // below would reach a deleted object.
    layoutView->AddRef();
    layoutView->Pane()->Close();
    EXPECT_FALSE(Holds(layoutView));
    EXPECT_TRUE(IsActive(properties));
    // Closing WSL empties the nested container, which goes too, and QXPL grows from 30 to 100 so
    // that the shares still add up.
    EXPECT_EQ(Layout(), "QXTV{0 QXPL{0 0}100 }");
    BOOL active = TRUE;
    // A detached pane still answers S_OK and writes FALSE; active starts as TRUE to show that the
    // write happens.
    EXPECT_EQ(layoutView->Pane()->IsActive(&active), S_OK);
    EXPECT_FALSE(active) << "a detached pane is never active";
    IQXWS_View* none = nullptr;
    EXPECT_EQ(layoutView->Pane()->GetView(&none), E_FAIL);
    layoutView->Release();

    // Reaching the pane without a Close must take the view out of the layout just the same. It is
    // the last view, so the layout text becomes empty.
    properties->Pane()->ViewDestroyed();  // its window went by itself
    EXPECT_FALSE(Holds(properties));
    EXPECT_EQ(Layout(), "");
    EXPECT_FALSE(Holds(nullptr));
}

TEST_F(LayoutManagerTest, TheActivePaneIsTheOneWhoseViewLastTookTheEditGroup) {
    manager->ApplyLayout(Str(kWindowLayout).Get());
    FakeView* script = ViewWithCode("WSS");
    FakeView* events = ViewWithCode("WSEL");
    EXPECT_TRUE(IsActive(ViewWithCode("WSL"))) << "before any view takes the group, the first";
    script->HoldEditGroup(true);
    EXPECT_TRUE(IsActive(script));
    // The group is dropped by one view before the next takes it, so for a moment no view holds it.
    script->HoldEditGroup(false);
    events->HoldEditGroup(true);
    EXPECT_TRUE(IsActive(events));
    EXPECT_FALSE(IsActive(script));
    events->HoldEditGroup(false);
    EXPECT_TRUE(IsActive(events)) << "dropping the group alone does not move the active pane";
}

bool Is(const RECT& r, LONG left, LONG top, LONG right, LONG bottom) {
    return r.left == left && r.top == top && r.right == right && r.bottom == bottom;
}

// A painter window whose client area is 1000 by 600 pixels.
class PlacedLayoutTest : public LayoutManagerTest {
protected:
    void SetUp() override {
        WNDCLASSA painterClass{};
        painterClass.lpfnWndProc = DefWindowProcA;
        painterClass.lpszClassName = "QXDEVTestPainter";
        RegisterClassA(&painterClass);
        factory.painter = CreateWindowExA(0, "QXDEVTestPainter", "", WS_POPUP, 0, 0, 1000, 600, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(factory.painter, nullptr);
        // The base SetUp passes factory.painter to the new manager, so the window has to exist by
        // now.
        LayoutManagerTest::SetUp();
    }
    void TearDown() override {
        // The manager goes while its painter still exists, and the class comes last because it
        // can't be unregistered while a window of it is open.
        manager = CQX_IfacePtr<IQXWS_LayoutManager>();
        DestroyWindow(factory.painter);
        UnregisterClassA("QXDEVTestPainter", nullptr);
    }
};

TEST_F(PlacedLayoutTest, ViewsArePlacedByTheirSharesInTheClientAreaAndAgainOnEverySize) {
    manager->ApplyLayout(Str(kWindowLayout).Get());
    // 70 percent of the 1000 pixel width gives 0 to 700, and the right group gets the remaining
    // 300. Nothing is split vertically, so both run the full 600.
    EXPECT_TRUE(Is(ViewWithCode("WSL")->placed, 0, 0, 700, 600));
    EXPECT_TRUE(Is(ViewWithCode("WSS")->placed, 0, 0, 700, 600)) << "every tab gets the whole area";
    EXPECT_TRUE(Is(ViewWithCode("QXPL")->placed, 700, 0, 1000, 600));
    EXPECT_NE(std::find(factory.log.begin(), factory.log.end(), "top WSL"), factory.log.end());
    EXPECT_EQ(std::find(factory.log.begin(), factory.log.end(), "top WSS"), factory.log.end()) << "only the front tab";

    LRESULT result = 99;
    // FALSE leaves the message to the painter, and the 99 shows that the result was not written
    // either. The new client area is 500 by 300, so the right group now starts at 350.
    EXPECT_FALSE(manager->PreTranslateMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(500, 300), &result));
    EXPECT_EQ(result, 99) << "the painter still handles the message";
    EXPECT_TRUE(Is(ViewWithCode("WSNC")->placed, 350, 0, 500, 300));
    // A minimized window reports a size of 0 by 0. Laying out for that would shrink each view to
    // nothing, so the old places stay.
    manager->PreTranslateMessage(WM_SIZE, SIZE_MINIMIZED, 0, &result);
    EXPECT_TRUE(Is(ViewWithCode("WSNC")->placed, 350, 0, 500, 300));

    manager->ShowView(Str("WSX").Get(), 3, nullptr);
    // A new floating frame is 400 by 300 with its corner at 20,20. The second one starts 24 pixels
    // further along both axes, at 44,44.
    EXPECT_TRUE(Is(ViewWithCode("WSX")->placed, 20, 20, 420, 320));
    // The next new floating frame opens where no other starts, down the diagonal.
    manager->ShowView(Str("WSSL").Get(), 3, nullptr);
    EXPECT_TRUE(Is(ViewWithCode("WSSL")->placed, 44, 44, 444, 344));
    EXPECT_TRUE(Is(ViewWithCode("WSX")->placed, 20, 20, 420, 320));
}

TEST_F(PlacedLayoutTest, AClickInAViewMakesItsPaneActive) {
    manager->ApplyLayout(Str(kWindowLayout).Get());
    manager->ShowView(Str("WSX").Get(), 3, nullptr);
    struct Case {
        UINT event;
        int x, y;
        const char* active;
    };
    // The cases build on each other: the active pane of one is the starting point of the next, so
    // the last two prove that WSX stays active, and reordering them would change what they test.
    // Points from x 700 on fall on the right group, whose front tab is QXPL. The point 10,500
    // misses the floating frame, which spans 20,20 to 420,320, while 100,100 is inside it.
    const Case cases[] = {
        {WM_LBUTTONDOWN, 800, 500, "QXPL"},
        {WM_RBUTTONDOWN, 10, 500, "WSL"},
        {WM_LBUTTONDOWN, 100, 100, "WSX"},  // the floating frame lies over the layout view
        {WM_LBUTTONUP, 800, 500, "WSX"},    // not a press
        {WM_CREATE, 800, 500, "WSX"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.active);
        LRESULT result = 0;
        // WM_PARENTNOTIFY carries the child's event in the low word of wParam and, for a mouse
        // press, the point in the painter's client area in lParam.
        EXPECT_FALSE(manager->PreTranslateMessage(WM_PARENTNOTIFY, MAKEWPARAM(test.event, 0), MAKELPARAM(test.x, test.y), &result));
        EXPECT_TRUE(IsActive(ViewWithCode(test.active)));
    }
}

TEST_F(PlacedLayoutTest, AViewThatTakesTheKeyboardFocusMakesItsPaneActive) {
    manager->ApplyLayout(Str(kWindowLayout).Get());
    ShowWindow(factory.painter, SW_SHOW);
    // The fake views have no windows of their own, so plain static windows are laid over the areas
    // of the two groups to take the focus in their place.
    HWND list = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 700, 0, 300, 600, factory.painter, nullptr, nullptr, nullptr);
    HWND layout = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 700, 600, factory.painter, nullptr, nullptr, nullptr);
    SetFocus(list);
    EXPECT_TRUE(IsActive(ViewWithCode("QXPL")));
    SetFocus(layout);
    EXPECT_TRUE(IsActive(ViewWithCode("WSL")));
    // This window lies at the same spot as the right group but is not a child of the painter, so a
    // match by position alone would wrongly make QXPL active.
    HWND elsewhere = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 700, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetFocus(elsewhere);  // outside the painter: the active pane stays
    EXPECT_TRUE(IsActive(ViewWithCode("WSL")));
    DestroyWindow(elsewhere);
}

TEST_F(PlacedLayoutTest, AClickOnATabShowsItsViewAndTheLayoutRemembersIt) {
    manager->ApplyLayout(Str(kWindowLayout).Get());
    // Puts WSCL in front and makes it the active pane, so the click on QXPL has something to
    // change. The log is then cleared to leave the click's own calls.
    manager->ShowView(Str("WSCL").Get(), 2, nullptr);
    factory.log.clear();
    EXPECT_TRUE(qxdev::ClickViewTab(factory.painter, "QXPL"));
    EXPECT_EQ(factory.log, (std::vector<std::string>{"top QXPL"})) << "brought up, not given the focus";
    EXPECT_NE(Layout().find("WSNC{0 }0 }30"), std::string::npos) << "its tab is the one in front";
    // The front tab and the active pane are separate things: QXPL is now in front of its group
    // while WSCL stays active behind it.
    EXPECT_TRUE(IsActive(ViewWithCode("WSCL"))) << "a tab shown is not yet a view clicked";
    EXPECT_FALSE(qxdev::ClickViewTab(factory.painter, "WSX")) << "no such view";
    EXPECT_FALSE(qxdev::ClickViewTab(reinterpret_cast<HWND>(0x4321), "QXPL")) << "no such painter";
}

TEST_F(PlacedLayoutTest, ClosingAViewGivesItsPlaceToItsNeighbour) {
    manager->ApplyLayout(Str(kFormLayout).Get());
    ViewWithCode("QXPL")->Pane()->Close();
    // QXPL leaves the strip from 700 to 1000, and WSL is placed again at once, without a WM_SIZE.
    EXPECT_TRUE(Is(ViewWithCode("WSL")->placed, 0, 0, 1000, 600));
}

TEST_F(LayoutManagerTest, PanesKeepTheCaptionsTheirViewsGive) {
    manager->ApplyLayout(Str(kFormLayout).Get());
    // The captions are set and read through the concrete pane class, so the cast relies on the
    // manager handing its views panes of that class.
    auto* pane = static_cast<CQXDEV_ViewPane*>(ViewWithCode("WSL")->Pane());
    pane->SetCaption(Str("Control List").Get());
    pane->SetShortCaption(Str("Controls").Get());
    EXPECT_EQ(pane->Caption(), "Control List");
    EXPECT_EQ(pane->ShortCaption(), "Controls");
    IQXWS_View* view = nullptr;
    ASSERT_EQ(pane->GetView(&view), S_OK);
    EXPECT_EQ(view, ViewWithCode("WSL"));
    view->Release();
}

// A party on the painter's bus that records the layout's notices, with the script view's state
// when the new layout is reported done, and may veto the change.
class LayoutNoticeSink final : public qxtest::TestObject<IQXWS_NotifySink> {
public:
    // Takes a function and not a text, because the state has to be read at the moment the notice
    // arrives.
    explicit LayoutNoticeSink(std::function<std::string()> scriptViewState) : scriptViewState_(std::move(scriptViewState)) {}
    HRESULT OnNotify(UINT message, WPARAM, LPARAM lParam) override {
        if (message == QXWSN_BEFORELAYOUTCHANGE) {
            heard.push_back("before");
            // For this message lParam points to a BOOL of the sender, and writing TRUE there
            // vetoes the change. Otherwise it is left alone.
            if (veto) *reinterpret_cast<BOOL*>(lParam) = TRUE;
        }
        if (message == QXWSN_QUERYSELECTION) heard.push_back("made " + scriptViewState_());
        return S_OK;
    }
    HRESULT NotifyAux(DWORD) override { return S_OK; }

    bool veto = false;
    std::vector<std::string> heard;

private:
    std::function<std::string()> scriptViewState_;
};

class LayoutNoticeTest : public LayoutManagerTest {
protected:
    // Replaces the base SetUp without calling it, as the manager needs the container at creation.
    // The bus is registered and the sink advised before the manager exists, so no notice can be
    // missed. No default layout is set here.
    void SetUp() override {
        IQXWS_ServiceContainer* made = nullptr;
        ASSERT_EQ(QXVM_NewServiceContainer(nullptr, &made), S_OK);
        container = CQX_IfacePtr<IQXWS_ServiceContainer>::Adopt(made);
        IQXWS_NotifyBus* bus = nullptr;
        ASSERT_EQ(QXDEV_CreateNotifyBus(&bus), S_OK);
        container->RegisterService(IID_IQXWS_NotifyBus, bus);
        bus->Advise(&sink);
        bus->Release();
        IQXWS_LayoutManager* raw = nullptr;
        ASSERT_EQ(QXDEV_CreateLayoutManager(container.Get(), factory.painter, &raw), S_OK);
        manager = CQX_IfacePtr<IQXWS_LayoutManager>::Adopt(raw);
        manager->SetViewFactory(&factory);
    }
    void TearDown() override {
        // The manager was created with the container, so it goes before the container is closed.
        manager = CQX_IfacePtr<IQXWS_LayoutManager>();
        container->Close();
    }

    LayoutNoticeSink sink{[this] { return ScriptViewState(); }};
    CQX_IfacePtr<IQXWS_ServiceContainer> container;
};

// Runs inside ApplyLayout, by way of the sink, and so reports what the view holds at that point.
std::string LayoutManagerTest::ScriptViewState() {
    FakeView* view = ViewWithCode("WSS");
    if (view == nullptr) return "no view";
    IQXVM_String* state = nullptr;
    view->GetState(&state);
    std::string text = qxdev::TextOf(state);
    state->Release();
    return text;
}

TEST_F(LayoutNoticeTest, ALayoutIsAnnouncedBeforeAndReportedOnceItsViewsHoldTheirStates) {
    EXPECT_EQ(manager->ApplyLayout(Str(kWindowLayout).Get()), S_OK);
    // The state in the "made" entry shows that WSS already had its SetState call when the notice
    // came. Sent any earlier, the entry would end in "no view" or in an empty state.
    EXPECT_EQ(sink.heard, (std::vector<std::string>{"before", "made 40%40%20 33 33 0 0 1"}));

    sink.heard.clear();
    sink.veto = true;
    factory.requested.clear();
    // A veto gives E_ABORT and ends the call before any view is requested or released, so no
    // "made" entry follows.
    EXPECT_EQ(manager->ApplyLayout(Str(kFormLayout).Get()), E_ABORT);
    EXPECT_EQ(sink.heard, (std::vector<std::string>{"before"}));
    EXPECT_TRUE(factory.requested.empty());
    EXPECT_EQ(Gone(), 0u) << "a vetoed layout keeps its views";
    EXPECT_EQ(Layout(), kWindowLayout);
}

}  // namespace
