/*
 * Checks the script selector and the message pane by calling their interfaces and by sending the
 * window messages a user's action would cause, then reading the combo and list boxes back. Both
 * fixtures build a visible popup parent, create their control through a QXSCR factory function and
 * reach its inner windows through a raw pointer to the implementation. In the selector tests a
 * pick goes from a combo through WM_COMMAND to the site, which records it and decides whether it
 * stands. Controls added after the selector has loaded a class show up through a later reload.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/qxscr/message_pane.h"
#include "platform/qxscr/script_editor.h"
#include "platform/qxscr/script_selector.h"
#include "platform/qxvm/class_builder.h"
#include "platform/qxvm/qxvm.h"
#include "tests/support/host_fixture.h"
#include "tests/support/test_object.h"

namespace {

// A selector site that answers every pick as told and keeps the picks.
class AnsweringSite final : public qxtest::TestObject<IQXWS_SelectorSite> {
public:
    // Holds the names as strings of its own, so a test can read them after the request that
    // carried the pointers has returned.
    struct Pick {
        std::string name;
        DWORD classId;
        WORD routine;
        std::string routineName;
    };
    HRESULT OnSelectorRequest(const char* name, DWORD classId, WORD routine, const char* routineName, DWORD* result,
                              BOOL* allowed) override {
        // A null name is kept as "", so a recorded pick does not tell a missing name from an empty
        // one.
        picks.push_back({name != nullptr ? name : "", classId, routine, routineName != nullptr ? routineName : ""});
        *result = 0;
        *allowed = allow;
        return S_OK;
    }
    HRESULT OnAncestorChosen(DWORD, DWORD) override { return S_OK; }
    HRESULT OnSelectorBlankScript() override { return S_OK; }

    std::vector<Pick> picks;
    // Picks are refused until a test sets this to TRUE.
    BOOL allow = FALSE;
};

class SelectorTest : public qxtest::HostTest {
protected:
    // The controls and the script are added before the selector is created, because creation
    // already fills its lists from window.Main(). The site is set last, so picks holds requests
    // made from then on.
    SelectorTest() : window(Context()->ClassTable, "w.qxl", "w_main", QXVM_CLASS_WINDOW) {
        button = window.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
        text = window.AddControl("st_1", QXVM_CLASS_STATICTEXT);
        window.SetScript(button, "clicked", "beep(1)");
        parent = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
        IQXSCR_ScriptSelector* made = nullptr;
        EXPECT_EQ(QXSCR_CreateScriptSelector(Context(), TRUE, FALSE, FALSE, "Win", "EAOGI", parent, window.Main(), 0xFFFF, FALSE,
                                             FALSE, FALSE, nullptr, &made),
                  S_OK);
        selector = CQX_IfacePtr<IQXSCR_ScriptSelector>::Adopt(made);
        // A second, non-owning view of the object that selector holds; it must not be used after
        // selector.Reset().
        impl = static_cast<CQXSCR_ScriptSelector*>(made);
        selector->SetSite(&site);
    }
    ~SelectorTest() override {
        // Members are destroyed after this body has run, so without the explicit Reset the parent
        // window would go before the selector that was created on it.
        selector.Reset();
        DestroyWindow(parent);
    }
    // Copies the entries in list order. CB_GETLBTEXT is told no buffer size, so an entry must fit
    // 255 characters and its terminator. A failed count of -1 gives an empty vector, as the loop
    // never starts.
    std::vector<std::string> Entries(CQXSCR_ScriptSelector::List list) {
        HWND combo = impl->ListWindow(list);
        std::vector<std::string> entries;
        const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
        for (LRESULT index = 0; index < count; ++index) {
            char text[256] = {};
            SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
            entries.push_back(text);
        }
        return entries;
    }
    bool Lists(const std::string& object) {
        const std::vector<std::string> objects = Entries(CQXSCR_ScriptSelector::kObjects);
        return std::find(objects.begin(), objects.end(), object) != objects.end();
    }
    // Reads the combo's own text instead of its selected index, so a list without a choice gives
    // "".
    std::string Chosen(CQXSCR_ScriptSelector::List list) {
        char text[256] = {};
        GetWindowTextA(impl->ListWindow(list), text, sizeof text);
        return text;
    }
    // A person picks the entry of the list.
    void Pick(CQXSCR_ScriptSelector::List list, int index) {
        HWND combo = impl->ListWindow(list);
        SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        // CB_SETCURSEL sends no notification to the parent, so the CBN_SELCHANGE that a user's
        // pick would cause is sent by hand. The control id is the list's enum value plus one, and
        // the two must stay in step.
        SendMessageA(impl->Window(), WM_COMMAND, MAKEWPARAM(list + 1, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    }

    qxvm::ClassBuilder window;
    TypeId button = 0;
    TypeId text = 0;
    HWND parent = nullptr;
    AnsweringSite site;
    CQX_IfacePtr<IQXSCR_ScriptSelector> selector;
    CQXSCR_ScriptSelector* impl = nullptr;
};

TEST_F(SelectorTest, TheObjectsListHoldsTheWindowItsControlsAndTheSectionsItsLettersOffer) {
    const std::vector<std::string> objects = Entries(CQXSCR_ScriptSelector::kObjects);
    // Guards the iterator arithmetic below: begin() + 3 on a shorter list would be undefined, so
    // the test has to stop here.
    ASSERT_GE(objects.size(), 3u);
    // The window itself comes first, then its controls in the order the fixture added them. Other
    // tests pick by these positions: 1 is cb_1, 2 is st_1 and 3 is the first section.
    EXPECT_EQ(std::vector<std::string>(objects.begin(), objects.begin() + 3), (std::vector<std::string>{"w_main", "cb_1", "st_1"}));
    EXPECT_EQ(std::vector<std::string>(objects.begin() + 3, objects.end()),
              (std::vector<std::string>{"(Functions)", "Global Variables", "Global External Functions", "Shared Variables",
                                        "Instance Variables", "Local External Functions"}));
}

TEST_F(SelectorTest, AControlsScriptsStartAtClickedAndMarkTheScriptedOne) {
    selector->SetObjectClass(button);
    const std::vector<std::string> scripts = Entries(CQXSCR_ScriptSelector::kScripts);
    ASSERT_FALSE(scripts.empty());
    EXPECT_EQ(scripts.front(), "clicked*");
    // The fixture gave the button one script, for clicked, so a star on another entry would mark
    // an event that has no script.
    for (size_t index = 1; index < scripts.size(); ++index) EXPECT_EQ(scripts[index].find('*'), std::string::npos) << scripts[index];
    EXPECT_EQ(Entries(CQXSCR_ScriptSelector::kAncestors).empty(), false);
}

TEST_F(SelectorTest, ShowItemChoosesWithoutAskingAndARefusedPickPutsTheListsBack) {
    // Both calls change the choice from the program's side. The site still refuses everything at
    // this point, so the choice of cb_1 below also proves that no permission was needed.
    selector->ShowEvent(button, 0xFFFF);
    selector->SetObjectClass(button);
    EXPECT_TRUE(site.picks.empty());
    EXPECT_EQ(Chosen(CQXSCR_ScriptSelector::kObjects), "cb_1");
    Pick(CQXSCR_ScriptSelector::kObjects, 2);  // st_1, refused
    ASSERT_EQ(site.picks.size(), 1u);
    EXPECT_EQ(site.picks[0].classId, text);
    // A control is asked for by its class id with no name, whereas a section such as "(Functions)"
    // is asked for by its name, as the last check shows.
    EXPECT_EQ(site.picks[0].name, "");
    EXPECT_EQ(Chosen(CQXSCR_ScriptSelector::kObjects), "cb_1");
    site.allow = TRUE;
    // The same pick as before, so the site's answer is the one thing that differs between the list
    // going back to cb_1 and staying on st_1.
    Pick(CQXSCR_ScriptSelector::kObjects, 2);
    EXPECT_EQ(Chosen(CQXSCR_ScriptSelector::kObjects), "st_1");
    // Position 3 is the first entry after the window and its two controls.
    Pick(CQXSCR_ScriptSelector::kObjects, 3);
    EXPECT_EQ(site.picks.back().name, "(Functions)");
}

// An inherited window's button: its ancestors go by their classes' names, and its ancestor's
// script shown stands as that button's, so a pick of another event there asks for the button's.
TEST_F(SelectorTest, AnAncestorsScriptShowsTheInheritingObjectWithItsEventsAndAncestors) {
    qxvm::ClassBuilder descendant = qxvm::ClassBuilder::Inheriting(Context()->ClassTable, "w.qxl", "w_desc", window.Main());
    // The inherited control gets a type id of its own with button as its ancestor. The rest of the
    // test depends on telling these two ids apart, although both controls are called cb_1.
    const TypeId ownButton = descendant.AddInheritedControl("cb_1", button, descendant.Main());
    // Loads the descendant in place of w_main, and does so after its control was added, so that
    // the control is among the listed objects.
    selector->LoadClass(descendant.Main());
    selector->ShowEvent(ownButton, 0xFFFF);
    const std::vector<std::string> ancestors = Entries(CQXSCR_ScriptSelector::kAncestors);
    ASSERT_FALSE(ancestors.empty());
    EXPECT_EQ(ancestors.front(), "w_main`cb_1");
    const std::vector<std::string> events = Entries(CQXSCR_ScriptSelector::kScripts);
    // The pick further down takes the event at position 1, so at least two must be listed.
    ASSERT_GE(events.size(), 2u);
    LONG depth = 0;
    selector->SelectAncestor(button, &depth);
    // The ancestor button lies one step above ownButton, which gives a depth of 1.
    EXPECT_EQ(depth, 1);
    selector->ShowEvent(button, 0xFFFF);
    selector->Refresh();
    // The script shown now belongs to button, a class of w_main, while w_desc is still the loaded
    // class. The checks below want the object and the events to stay those of the inheriting
    // control and the ancestors list alone to name w_main.
    selector->SetShownClass(button);
    EXPECT_EQ(Chosen(CQXSCR_ScriptSelector::kObjects), "cb_1");
    EXPECT_EQ(Entries(CQXSCR_ScriptSelector::kScripts), events);
    EXPECT_EQ(Chosen(CQXSCR_ScriptSelector::kAncestors), "w_main`cb_1");
    site.allow = TRUE;
    Pick(CQXSCR_ScriptSelector::kScripts, 1);
    // A count of one also shows that none of the calls before the pick asked the site.
    ASSERT_EQ(site.picks.size(), 1u);
    // The request carries the inheriting control's id even though the ancestor's script was on
    // show; passing button here would open the event in the wrong class.
    EXPECT_EQ(site.picks[0].classId, ownButton);
    EXPECT_EQ(site.picks[0].routineName, events[1]);
}

TEST_F(SelectorTest, TheLayoutStateRoundTripsAndSetsTheWidths) {
    char state[50] = {};
    selector->GetLayoutState(state, sizeof state);
    // The three shares are percentages that add up to 100, and the last one is written without a
    // percent sign.
    EXPECT_STREQ(state, "40%40%20");
    EXPECT_EQ(selector->SetLayoutState("50%30%20"), S_OK);
    selector->GetLayoutState(state, sizeof state);
    EXPECT_STREQ(state, "50%30%20");
    LONG height = 0;
    selector->Layout(RECT{0, 0, 400, 300}, &height);
    EXPECT_GT(height, 0);
    RECT objects{}, scripts{};
    GetWindowRect(impl->ListWindow(CQXSCR_ScriptSelector::kObjects), &objects);
    GetWindowRect(impl->ListWindow(CQXSCR_ScriptSelector::kScripts), &scripts);
    // The objects list takes 50% of the 400 pixel width, so the scripts list starts 200 pixels
    // further right. Both rectangles are in screen coordinates, so the parent's position cancels
    // out.
    EXPECT_EQ(scripts.left - objects.left, 200);
    // In turn: a share missing, text after the last share, a share above 100, nothing at all, and
    // no digits.
    for (const char* refused : {"50%30", "50%30%20x", "120%0%0", "", "a%b%c"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(selector->SetLayoutState(refused), E_INVALIDARG);
    }
    // A refused string must leave the earlier shares whole, not half replaced.
    selector->GetLayoutState(state, sizeof state);
    EXPECT_STREQ(state, "50%30%20");
}

// Behind a window that covers it (as a view behind another tab of its painter) the objects list
// lets changes of the controls wait until it is dropped down or renewed, and then shows the
// script last shown; in sight it follows at once.
TEST_F(SelectorTest, TheObjectsListFollowsTheControlsWhenItCanBeSeen) {
    // Gives the selector a place inside the parent, which the covers below then overlap; the
    // height result may be null.
    selector->Layout(RECT{0, 0, 400, 300}, nullptr);
    enum class Renewal { InSight, DroppedDown, Renewed, UncoveredAndRenewed, StillCovered };
    const struct {
        Renewal renewal;
        bool lists;
    } cases[] = {
        {Renewal::InSight, true}, {Renewal::DroppedDown, true}, {Renewal::Renewed, true},
        {Renewal::UncoveredAndRenewed, true}, {Renewal::StillCovered, false},
    };
    int added = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.renewal));
        // Earlier controls stay in the class, so each case needs a fresh name, cb_new1 to cb_new5.
        // A repeated name would be found in the list from the case before.
        const std::string name = "cb_new" + std::to_string(++added);
        // The cover is a sibling of the selector's window, fills the whole 400 by 300 parent and
        // is raised to the top, so it hides the lists without changing their own visible state.
        HWND cover = test.renewal == Renewal::InSight
                         ? nullptr
                         : CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, parent, nullptr, nullptr, nullptr);
        if (cover != nullptr) BringWindowToTop(cover);
        const TypeId placed = window.AddControl(name.c_str(), QXVM_CLASS_COMMANDBUTTON);
        selector->ReloadObjects();
        // Shown while the list may still be out of date; this is the script whose object has to be
        // chosen once the list is renewed.
        selector->ShowEvent(placed, 0xFFFF);
        EXPECT_EQ(Lists(name), test.renewal == Renewal::InSight);
        switch (test.renewal) {
        case Renewal::DroppedDown:
            SendMessageA(impl->ListWindow(CQXSCR_ScriptSelector::kObjects), CB_SHOWDROPDOWN, TRUE, 0);
            SendMessageA(impl->ListWindow(CQXSCR_ScriptSelector::kObjects), CB_SHOWDROPDOWN, FALSE, 0);
            break;
        case Renewal::Renewed:
            // The cover stays visible here, but the selector now lies above it.
            BringWindowToTop(impl->Window());
            selector->RenewStaleObjects();
            break;
        case Renewal::UncoveredAndRenewed:
            ShowWindow(cover, SW_HIDE);
            selector->RenewStaleObjects();
            break;
        default:  // another change, still out of sight
            selector->ReloadObjects();
        }
        EXPECT_EQ(Lists(name), test.lists);
        if (test.lists) {
            EXPECT_EQ(Chosen(CQXSCR_ScriptSelector::kObjects), name);
        }
        if (cover != nullptr) DestroyWindow(cover);
        // With the cover gone the list can be seen, so this reload brings it up to date before the
        // next case begins.
        selector->ReloadObjects();
    }
}

// A class loaded behind a cover waits to be listed until the list is dropped down, renewed or
// read by a choice; renewed with no script shown, nothing is chosen and no scripts are listed.
TEST_F(SelectorTest, AClassLoadedOutOfSightIsListedWhenTheListIsFirstNeeded) {
    selector->Layout(RECT{0, 0, 400, 300}, nullptr);
    enum class Need { DroppedDown, Renewed, ObjectChosen, EventsDropped };
    for (Need need : {Need::DroppedDown, Need::Renewed, Need::ObjectChosen, Need::EventsDropped}) {
        SCOPED_TRACE(static_cast<int>(need));
        HWND cover = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, parent, nullptr, nullptr, nullptr);
        BringWindowToTop(cover);
        selector->LoadClass(window.Main());
        // Loading drops the entries of the class before at once, while the new ones wait. Each
        // round therefore starts from an empty list, whatever the round before had filled in.
        EXPECT_TRUE(Entries(CQXSCR_ScriptSelector::kObjects).empty());
        switch (need) {
        case Need::DroppedDown:
            SendMessageA(impl->ListWindow(CQXSCR_ScriptSelector::kObjects), CB_SHOWDROPDOWN, TRUE, 0);
            SendMessageA(impl->ListWindow(CQXSCR_ScriptSelector::kObjects), CB_SHOWDROPDOWN, FALSE, 0);
            break;
        // The cover is still on top, so an explicit renewal fills the list even while it is
        // hidden.
        case Need::Renewed: selector->RenewStaleObjects(); break;
        case Need::ObjectChosen: selector->SetObjectClass(button); break;
        case Need::EventsDropped: selector->DropDown("Events"); break;
        }
        EXPECT_TRUE(Lists("cb_1"));
        // Dropping the events list is checked for having filled the objects list, but not for what
        // it leaves chosen.
        if (need == Need::ObjectChosen) {
            EXPECT_EQ(Chosen(CQXSCR_ScriptSelector::kObjects), "cb_1");
        } else if (need != Need::EventsDropped) {
            EXPECT_EQ(Chosen(CQXSCR_ScriptSelector::kObjects), "");
            EXPECT_TRUE(Entries(CQXSCR_ScriptSelector::kScripts).empty());
        }
        DestroyWindow(cover);
    }
}

class MessagePaneTest : public qxtest::HostTest {
protected:
    MessagePaneTest() {
        parent = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
        IQXSCR_Editor* madeEditor = nullptr;
        EXPECT_EQ(QXSCR_CreateEditor(Context(), parent, 1, 0, 0, 0, FALSE, 0, 0, &madeEditor), S_OK);
        editor = CQX_IfacePtr<IQXSCR_Editor>::Adopt(madeEditor);
        editor->Enable(TRUE);
        editor->SetText("one\ntwo\nthree");
    }
    ~MessagePaneTest() override {
        // The pane goes before the editor it was given, and both go before their parent window.
        // The messages belong to the context's compiler and not to this fixture, so they are
        // cleared by hand.
        pane.Reset();
        editor->DestroyControl();
        editor.Reset();
        DestroyWindow(parent);
        Context()->Compiler->Messages.clear();
    }
    // Storing the new pane lets go of the one before, so a pointer from an earlier call must not
    // be used after the next one.
    CQXSCR_MessagePane* MakePane(BYTE options) {
        IQXSCR_MessagePane* made = nullptr;
        EXPECT_EQ(QXSCR_CreateMessagePane(Context(), editor.Get(), options, parent, "Script", &made), S_OK);
        pane = CQX_IfacePtr<IQXSCR_MessagePane>::Adopt(made);
        return static_cast<CQXSCR_MessagePane*>(made);
    }
    std::vector<std::string> Lines(CQXSCR_MessagePane* shown) {
        std::vector<std::string> lines;
        const LRESULT count = SendMessageA(shown->ListWindow(), LB_GETCOUNT, 0, 0);
        for (LRESULT index = 0; index < count; ++index) {
            char text[256] = {};
            SendMessageA(shown->ListWindow(), LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
            lines.push_back(text);
        }
        return lines;
    }

    HWND parent = nullptr;
    CQX_IfacePtr<IQXSCR_Editor> editor;
    CQX_IfacePtr<IQXSCR_MessagePane> pane;
};

TEST_F(MessagePaneTest, CompilerMessagesShowByLineAndWarningsFollowTheOptions) {
    Context()->Compiler->Messages = {{802, 0, "Compiling w_main"}, {801, 2, "Unknown name: x"}, {804, 3, "Obsolete call"}};
    const struct {
        BYTE options;
        std::vector<std::string> lines;
    } cases[] = {
        {15, {"Compiling w_main", "2: Unknown name: x", "3: Obsolete call"}},
        {14, {"2: Unknown name: x"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(int(test.options));
        CQXSCR_MessagePane* shown = MakePane(test.options);
        BOOL has = FALSE;
        shown->TakeCompileMessages(0, &has);
        EXPECT_TRUE(has);
        EXPECT_EQ(Lines(shown), test.lines);
        // Both results start at values the test does not expect, so a call that writes nothing
        // fails. The answer is the line of message 801 under both options, not the 802 that comes
        // first.
        LONG line = 0;
        BOOL noError = TRUE;
        shown->GetFirstError(0, &line, &noError);
        EXPECT_EQ(line, 2);
        EXPECT_FALSE(noError);
    }
}

TEST_F(MessagePaneTest, ADoubleClickOnAMessagePutsTheCaretAtTheStartOfItsLine) {
    Context()->Compiler->Messages = {{801, 2, "Unknown name: x"}};
    CQXSCR_MessagePane* shown = MakePane(15);
    shown->TakeCompileMessages(0, nullptr);
    // Moves the caret away first, so that its final place must come from the double click.
    editor->SetCaretLine(3, 4);
    SendMessageA(shown->ListWindow(), LB_SETCURSEL, 0, 0);
    // Selecting by message notifies nobody, so the double click's notification is sent by hand,
    // with the list's control id 1.
    SendMessageA(shown->Window(), WM_COMMAND, MAKEWPARAM(1, LBN_DBLCLK), reinterpret_cast<LPARAM>(shown->ListWindow()));
    LONG line = -1, column = -1;
    editor->GetCaretLine(nullptr, &line, &column);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(GetFocus(), static_cast<CQXSCR_Editor*>(editor.Get())->Window());
}

TEST_F(MessagePaneTest, TheLayoutGivesTheShareOrAtLeastThreeLines) {
    CQXSCR_MessagePane* shown = MakePane(15);
    LONG half = 0, least = 0;
    shown->Layout(RECT{0, 0, 400, 300}, &half, 50);
    // 50 percent of the 300 pixel height is 150.
    EXPECT_EQ(half, 150);
    shown->Layout(RECT{0, 0, 400, 300}, &least, 1);
    // One percent of 300 would be 3 pixels, so a larger result shows that the minimum height took
    // over.
    EXPECT_GT(least, 3);
    EXPECT_LT(least, 150);
    RECT placed{};
    GetWindowRect(shown->Window(), &placed);
    // GetWindowRect answers in screen coordinates; mapping both corners into the parent lets the
    // bottom edge be compared with the 300 given to Layout.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.bottom, 300);
    EXPECT_EQ(placed.bottom - placed.top, least);
}

}  // namespace
