/*
 * Drives a list view through its window messages and checks both what the messages read back and
 * which notifications the parent window got. The fixture makes the parent, and its Read answers
 * each notification and records it in notices_, asked_ or endedLabels_; flags such as
 * refuseChanging_ and keepLabel_ decide the answers, so a test sets a flag before the message it
 * should affect. The records pile up over a whole test, so tests clear them just before the action
 * whose notices they compare. The longer tests keep a plain vector, or walk the items one by one,
 * as a model to hold the list view's answers against.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32/headless.h"
#include "tests/support/strict_responder.h"
#include "tests/support/window_test.h"

namespace {

using namespace qxwin;

// A notification the parent got, with the list-view fields that matter.
struct Notice {
    UINT code;
    // The index the notice named, or -1 for a code whose record Read does not look into.
    int item;
    UINT newState;
    UINT oldState;
    // The item's own value. Indexes shift as items go, so this is what tells which item a removal
    // notice was about.
    LPARAM param;
    // Field by field, so a test can compare a whole sequence of notices, order included, in one
    // EXPECT_EQ.
    bool operator==(const Notice&) const = default;
};

// Positive when the second value is the larger, which puts the first one later: 10 against 30
// gives 20, so 30 comes first. The difference is cut to an int, so the values sorted with it must
// lie less than 2^31 apart, as the small ones here do.
int CALLBACK ByParamDescending(LPARAM first, LPARAM second, LPARAM) { return static_cast<int>(second - first); }

// A list view under a recording parent that keeps each notification it reads.
class ListViewTest : public qxtest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // MakeList creates its lists as children of this window, so it has to exist before a test
        // body runs. It is larger than the 200 by 150 lists, which are therefore not clipped by
        // it.
        parent_ = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, RECT{0, 0, 400, 300});
        // What Read returns is the answer the list view acts on, so the same function both
        // observes and steers the control.
        ReadNotifications([this](const NMHDR& header, LPARAM record) { return Read(header, record); });
    }
    // Answers one notification. Text requests and label edits are handled first and return early,
    // so they never reach notices_; a test that expects notices_ to be empty is not disturbed by
    // them.
    LRESULT Read(const NMHDR& header, LPARAM record) {
        if (header.code == LVN_GETDISPINFOA) {
            auto* info = reinterpret_cast<NMLVDISPINFOA*>(record);
            asked_.emplace_back(info->item.iItem, info->item.iSubItem);
            // The text names the item's value and the subitem, so a test can tell which cell was
            // asked for: value 5, subitem 1 gives "shown 5.1".
            std::string text = "shown " + std::to_string(info->item.lParam) + "." + std::to_string(info->item.iSubItem);
            // Copies at most cchTextMax - 1 characters and ends them with a null, so a small
            // buffer gets a cut text and no overrun.
            lstrcpynA(info->item.pszText, text.c_str(), info->item.cchTextMax);
            return 0;
        }
        // A nonzero answer stops the edit before its window is made.
        if (header.code == LVN_BEGINLABELEDITA) return refuseLabelEdit_;
        if (header.code == LVN_ENDLABELEDITA) {
            // The text pointer is null when the edit was cancelled. That must be told apart from
            // an edit accepted with an empty text, hence the marker string.
            const char* text = reinterpret_cast<NMLVDISPINFOA*>(record)->item.pszText;
            endedLabels_.push_back(text != nullptr ? text : "(cancelled)");
            // Nonzero lets the list view take the new text as the label; zero leaves the old
            // label. The text is recorded either way.
            return keepLabel_;
        }
        // The cast is made for every code that gets this far, but the fields are read only once
        // listRecord has shown that the record is an NMLISTVIEW.
        auto* view = reinterpret_cast<NMLISTVIEW*>(record);
        // Each notification comes with its own record: read only what that record holds.
        UINT code = header.code;
        // Notification codes are negative numbers held in a UINT and count down from LVN_FIRST, so
        // this takes LVN_FIRST to LVN_FIRST - 49. LVN_KEYDOWN carries a key record with no item in
        // it, and is stored with item -1.
        bool listRecord = code <= LVN_FIRST && code > LVN_FIRST - 50 && code != LVN_KEYDOWN;
        // Clicks carry an NMITEMACTIVATE. Only its item is kept, so a click on item 2 is stored as
        // {NM_CLICK, 2, 0, 0, 0}.
        bool activateRecord = code == NM_CLICK || code == NM_DBLCLK || code == NM_RCLICK;
        if (listRecord)
            notices_.push_back(Notice{code, view->iItem, view->uNewState, view->uOldState, view->lParam});
        else
            notices_.push_back(
                Notice{code, activateRecord ? reinterpret_cast<NMITEMACTIVATE*>(record)->iItem : -1, 0, 0, 0});
        // Nonzero refuses the change. The notice is already in notices_ by now, so a refused
        // attempt can still be checked. With refuseItem_ at -1 no item index matches.
        if (code == LVN_ITEMCHANGING) return refuseChanging_ || view->iItem == refuseItem_;
        // Nonzero tells the list view to leave out the LVN_DELETEITEM it would send for each item.
        if (code == LVN_DELETEALLITEMS) return quietDeleteAll_;
        return 0;
    }
    // The size matters to the painting tests: it decides how many rows are in view, and so which
    // rows a change may repaint.
    HWND MakeList(DWORD style) {
        return CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 200, 150, parent_,
                               reinterpret_cast<HMENU>(10), nullptr, nullptr);
    }
    // Returns the index the item really got, which differs from the one asked for when that is
    // past the end or the list sorts itself. The text may also be LPSTR_TEXTCALLBACKA, a marker
    // value and not a string, so it is passed on without being read here.
    static int Insert(HWND list, int at, const char* text, LPARAM param) {
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = at;
        item.pszText = const_cast<LPSTR>(text);
        item.lParam = param;
        return static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    }
    static std::string Text(HWND list, int index, int subItem = 0) {
        // Holds 63 characters and the null, so texts used in these tests must stay shorter; the
        // longest is 56. It starts empty, so a cell that yields nothing reads as "".
        char text[64] = "";
        LVITEMA item{};
        item.iSubItem = subItem;
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        return text;
    }
    // Reading goes through Text, so an item with a callback text makes the parent answer again and
    // adds to asked_.
    static std::vector<std::string> Texts(HWND list) {
        std::vector<std::string> texts;
        for (int i = 0; i < SendMessageA(list, LVM_GETITEMCOUNT, 0, 0); ++i) texts.push_back(Text(list, i));
        return texts;
    }
    // Only the bits in mask change, each to its value in state; a mask bit whose state bit is 0 is
    // cleared. An index of -1 addresses all the items at once. The result is FALSE when the change
    // was refused.
    static BOOL SetState(HWND list, int index, UINT state, UINT mask) {
        LVITEMA item{};
        item.state = state;
        item.stateMask = mask;
        return static_cast<BOOL>(SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
    }
    // Asks for two bits only. States such as LVIS_CUT do not show here, so a test about those
    // sends LVM_GETITEMSTATE with a full mask itself.
    static UINT State(HWND list, int index) {
        return static_cast<UINT>(SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(index), LVIS_SELECTED | LVIS_FOCUSED));
    }
    // Returns copies in the order the notices came, so the result stays good after notices_ is
    // cleared.
    std::vector<Notice> Only(UINT code) const {
        std::vector<Notice> found;
        for (const Notice& notice : notices_)
            if (notice.code == code) found.push_back(notice);
        return found;
    }

    qxtest::StrictResponder responder_;
    HWND parent_ = nullptr;
    // Kept in the order of arrival. Making, filling and destroying a list adds to it as well,
    // which is why tests clear it before a step whose notices they compare.
    std::vector<Notice> notices_;
    std::vector<std::pair<int, int>> asked_;  // (item, subitem) of each LVN_GETDISPINFOA
    // Refuses the changes of all items, where refuseItem_ refuses those of one.
    bool refuseChanging_ = false;
    int refuseItem_ = -1;  // an item whose every change is refused
    bool quietDeleteAll_ = false;
    bool refuseLabelEdit_ = false;
    bool keepLabel_ = true;
    std::vector<std::string> endedLabels_;  // the text each LVN_ENDLABELEDITA carried, "(cancelled)" for none
};

TEST_F(ListViewTest, InsertsAtTheIndexOrTheEndAndTellsTheParentOfEachRemoval) {
    HWND list = MakeList(LVS_REPORT);
    EXPECT_EQ(Insert(list, 0, "b", 20), 0);
    EXPECT_EQ(Insert(list, 0, "a", 10), 0);
    // Index 99 is past the two items there are, so the item is appended and the index returned is
    // 2.
    EXPECT_EQ(Insert(list, 99, "c", 30), 2);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Only(LVN_INSERTITEM).size(), 3u);

    notices_.clear();
    EXPECT_TRUE(SendMessageA(list, LVM_DELETEITEM, 1, 0));
    // Only two items are left, so index 5 fails. The comparison below also shows that the failed
    // call sent no notice.
    EXPECT_FALSE(SendMessageA(list, LVM_DELETEITEM, 5, 0));
    EXPECT_EQ(notices_, (std::vector<Notice>{{LVN_DELETEITEM, 1, 0, 0, 20}}));

    notices_.clear();
    Insert(list, 2, "d", 40);
    // Drops the notice of the insertion above, so only the removals are compared.
    notices_.clear();
    EXPECT_TRUE(SendMessageA(list, LVM_DELETEALLITEMS, 0, 0));
    // The announcement comes first, then one notice per item. Each says index 0 because items go
    // from the front and the next one moves up; the values 10, 30, 40 show that they go in list
    // order.
    EXPECT_EQ(notices_, (std::vector<Notice>{{LVN_DELETEALLITEMS, -1, 0, 0, 0},
                                              {LVN_DELETEITEM, 0, 0, 0, 10},
                                              {LVN_DELETEITEM, 0, 0, 0, 30},
                                              {LVN_DELETEITEM, 0, 0, 0, 40}}));
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST_F(ListViewTest, AParentAnsweringDeleteAllGetsNoNoticePerItemAndDestroyingReleasesTheRest) {
    HWND list = MakeList(LVS_REPORT | LVS_EDITLABELS);
    Insert(list, 0, "a", 1);
    Insert(list, 1, "b", 2);
    // Opens an edit on "b" so that the removal below happens while an edit is in progress.
    HWND edit = reinterpret_cast<HWND>(SendMessageA(list, LVM_EDITLABELA, 1, 0));
    ASSERT_NE(edit, nullptr);
    // Set after the insertions and before the deletion, the one message here it is meant to
    // affect.
    quietDeleteAll_ = true;
    notices_.clear();
    endedLabels_.clear();
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    EXPECT_EQ(Only(LVN_DELETEALLITEMS), (std::vector<Notice>{{LVN_DELETEALLITEMS, -1, 0, 0, 0}}));
    EXPECT_TRUE(Only(LVN_DELETEITEM).empty());
    EXPECT_FALSE(IsWindow(edit));  // the edit of a deleted item ends, without a word to the parent
    EXPECT_EQ(SendMessageA(list, LVM_GETEDITCONTROL, 0, 0), 0);
    EXPECT_TRUE(endedLabels_.empty());
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 0);

    // With the flag off again, destroying the list has to report the item still in it. An owner
    // that keeps memory behind the item's value depends on that notice to free it.
    quietDeleteAll_ = false;
    Insert(list, 0, "c", 3);
    notices_.clear();
    DestroyWindow(list);
    EXPECT_EQ(Only(LVN_DELETEITEM), (std::vector<Notice>{{LVN_DELETEITEM, 0, 0, 0, 3}}));
}

TEST_F(ListViewTest, OneSelectionInASingleSelectionListAndOneFocusAlways) {
    struct Case {
        DWORD style;
        UINT firstAfter;  // item 0's state once item 1 is selected and focused
        size_t selected;
    };
    // Item 1 is selected and focused after item 0 was. With LVS_SINGLESEL item 0 loses both bits
    // and one item stays selected; without it item 0 loses only the focus, so it keeps
    // LVIS_SELECTED and two are selected.
    for (const Case& c : {Case{LVS_SINGLESEL, 0, 1}, Case{0, LVIS_SELECTED, 2}}) {
        HWND list = MakeList(LVS_REPORT | c.style);
        for (int i = 0; i < 3; ++i) Insert(list, i, "x", 100 + i);
        EXPECT_TRUE(SetState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED));
        notices_.clear();
        SetState(list, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        EXPECT_EQ(State(list, 0), c.firstAfter);
        EXPECT_EQ(State(list, 1), static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED));
        EXPECT_EQ(static_cast<size_t>(SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0)), c.selected);
        std::vector<Notice> changed = Only(LVN_ITEMCHANGED);
        ASSERT_EQ(changed.size(), 2u);
        // Item 0 gives up its state before item 1 takes it, in a single notice even when both bits
        // go at once. In the multiple-selection case the notice differs from the old state by the
        // focus bit alone.
        EXPECT_EQ(changed[0], (Notice{LVN_ITEMCHANGED, 0, c.firstAfter, LVIS_SELECTED | LVIS_FOCUSED, 100}));
        EXPECT_EQ(changed[1], (Notice{LVN_ITEMCHANGED, 1, LVIS_SELECTED | LVIS_FOCUSED, 0, 101}));
        // Start -1 means search from the first item. Any other start is itself left out, so the
        // search after item 1 below finds nothing although item 1 is selected.
        EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 1);
        EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, 1, LVNI_SELECTED), -1);

        notices_.clear();
        SetState(list, 1, LVIS_SELECTED, LVIS_SELECTED);  // no change: nothing sent
        EXPECT_TRUE(notices_.empty());
        DestroyWindow(list);
    }
}

TEST_F(ListViewTest, ARefusedChangeLeavesTheItemAsItWas) {
    HWND list = MakeList(LVS_REPORT);
    Insert(list, 0, "a", 7);
    refuseChanging_ = true;
    // The refusal shows in three places: the call returns FALSE, the state stays 0, and no
    // LVN_ITEMCHANGED follows the LVN_ITEMCHANGING, which carries the state that was asked for.
    EXPECT_FALSE(SetState(list, 0, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_EQ(State(list, 0), 0u);
    EXPECT_TRUE(Only(LVN_ITEMCHANGED).empty());
    EXPECT_EQ(Only(LVN_ITEMCHANGING), (std::vector<Notice>{{LVN_ITEMCHANGING, 0, LVIS_SELECTED, 0, 7}}));
}

TEST_F(ListViewTest, CallbackTextsComeFromTheParentEachTimeTheyAreRead) {
    HWND list = MakeList(LVS_REPORT);
    // The value 5 is what the parent puts in its answer, so the texts read below prove which item
    // it was asked about.
    Insert(list, 0, LPSTR_TEXTCALLBACKA, 5);
    LVITEMA sub{};
    sub.iSubItem = 1;
    sub.pszText = LPSTR_TEXTCALLBACKA;
    SendMessageA(list, LVM_SETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&sub));
    Insert(list, 1, "kept", 6);
    EXPECT_EQ(Text(list, 0), "shown 5.0");
    EXPECT_EQ(Text(list, 0, 1), "shown 5.1");
    EXPECT_EQ(Text(list, 1), "kept");
    // Subitem 3 was never set. It reads as empty and the parent is not asked, as the two entries
    // in asked_ confirm.
    EXPECT_EQ(Text(list, 1, 3), "");
    // Two reads of callback cells gave two requests, so setting the texts and reading the stored
    // "kept" asked for nothing.
    EXPECT_EQ(asked_, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}}));

    // Room for three characters and the null: "shown 5.0" is cut to "sho". The value asked for in
    // the same message still comes back whole.
    char small[4] = "";
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.pszText = small;
    item.cchTextMax = sizeof(small);
    EXPECT_TRUE(SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(small, "sho");
    EXPECT_EQ(item.lParam, 5);
}

// Each subitem's text is its own whatever order they are set in: a longer or shorter text, an
// empty one, the parent's, a subitem past those set (the ones between stay empty).
TEST_F(ListViewTest, EachSubitemKeepsItsOwnTextInAnyOrder) {
    HWND list = MakeList(LVS_REPORT);
    Insert(list, 0, "label", 7);
    // The steps build on each other: each row gives all five texts after that step and the ones
    // before it. The item's value is 7, so its callback cells read "shown 7.2" and "shown 7.0".
    const struct {
        int subItem;
        const char* text;  // LPSTR_TEXTCALLBACKA: the parent's
        std::vector<std::string> shown;  // subitems 0 to 4
    } kSteps[] = {
        {1, "ancestor name", {"label", "ancestor name", "", "", ""}},
        {3, "third", {"label", "ancestor name", "", "third", ""}},
        {1, "a", {"label", "a", "", "third", ""}},
        {0, "a much longer label than before", {"a much longer label than before", "a", "", "third", ""}},
        {2, LPSTR_TEXTCALLBACKA, {"a much longer label than before", "a", "shown 7.2", "third", ""}},
        {3, "", {"a much longer label than before", "a", "shown 7.2", "", ""}},
        {2, "kept again", {"a much longer label than before", "a", "kept again", "", ""}},
        {0, LPSTR_TEXTCALLBACKA, {"shown 7.0", "a", "kept again", "", ""}},
    };
    for (const auto& step : kSteps) {
        LVITEMA item{};
        item.iSubItem = step.subItem;
        item.pszText = const_cast<LPSTR>(step.text);
        ASSERT_TRUE(SendMessageA(list, LVM_SETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item)));
        std::vector<std::string> shown;
        // Reads all five cells after each step, not just the one set, so a text that moved or
        // overwrote its neighbour is caught.
        for (int subItem = 0; subItem < 5; ++subItem) shown.push_back(Text(list, 0, subItem));
        EXPECT_EQ(shown, step.shown) << step.subItem;
    }
}

// Items keep their texts whatever their length (cells short enough for the item's own room,
// just too long for it, or much longer) as they move when others come and go, and as a text
// grows past the room or shrinks back into it.
TEST_F(ListViewTest, ItemsKeepTheirTextsOfAnyLengthAsOthersComeAndGo) {
    HWND list = MakeList(LVS_REPORT);
    // The cells of a label of n bytes and the subitem "x" take n + 5 bytes; 27 fit the item.
    const std::vector<std::string> labels = {"", "a", std::string(21, 'b'), std::string(22, 'c'), std::string(23, 'd'),
                                             std::string(56, 'e')};
    // An ASSERT returns from the function it stands in, here only the lambda, so the test body
    // goes on after a failure.
    auto setSubitem = [&](int index, const char* text) {
        LVITEMA item{};
        item.iSubItem = 1;
        item.pszText = const_cast<LPSTR>(text);
        ASSERT_TRUE(SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
    };
    for (size_t i = 0; i < labels.size(); ++i) {
        // Each item goes in at index 0 and pushes the earlier ones down, so the list ends in the
        // reverse order of labels. That is why want is built from the reversed range.
        Insert(list, 0, labels[i].c_str(), LPARAM(i));
        setSubitem(0, "x");
    }
    std::vector<std::string> want(labels.rbegin(), labels.rend());
    EXPECT_EQ(Texts(list), want);
    Insert(list, 3, "middle", 99);
    want.insert(want.begin() + 3, "middle");
    // Takes out the 56-character item. The list is then the labels of 23 and 22 characters,
    // "middle", the one of 21, "a" and the empty one, with items moved both by the insertion and
    // by this removal.
    SendMessageA(list, LVM_DELETEITEM, 0, 0);
    want.erase(want.begin());
    EXPECT_EQ(Texts(list), want);
    // "middle" was inserted without a subitem, so its cell must be empty; the others must have
    // carried their "x" along.
    for (int i = 0; i < int(want.size()); ++i) EXPECT_EQ(Text(list, i, 1), want[size_t(i)] == "middle" ? "" : "x") << i;

    // The item of 22 bytes of label (27 of cells) grows by a byte, then shrinks back.
    const int at = int(std::find(want.begin(), want.end(), labels[3]) - want.begin());
    const struct {
        const char* subitem;
        const char* want;
    } kSteps[] = {{"xy", "xy"}, {"a subitem much longer than the room", "a subitem much longer than the room"}, {"", ""}, {"x", "x"}};
    // The subitem goes just over the room, far over it, to nothing, and back to exactly filling
    // it. The label is checked each time, as it must survive each move between the two kinds of
    // storage.
    for (const auto& step : kSteps) {
        setSubitem(at, step.subitem);
        EXPECT_EQ(Text(list, at, 0), labels[3]);
        EXPECT_EQ(Text(list, at, 1), step.want);
    }
}

// A long list keeps its items in order, each with its texts and value, as items are inserted
// and erased at either end and on either side of the middle, sorted, and deleted one by one
// from the front; emptied, it takes items again.
TEST_F(ListViewTest, ALongListKeepsItsItemsInOrderAsTheyComeAndGoAnywhere) {
    HWND list = MakeList(LVS_REPORT);
    struct Item {
        std::string text;
        LPARAM param;
        bool operator==(const Item&) const = default;
    };
    std::vector<Item> want;
    // Reads the list back as text and value pairs through messages alone, so it compares directly
    // with want.
    auto shown = [&] {
        std::vector<Item> items;
        for (int i = 0; i < SendMessageA(list, LVM_GETITEMCOUNT, 0, 0); ++i) {
            LVITEMA item{};
            item.mask = LVIF_PARAM;
            item.iItem = i;
            SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
            items.push_back({Text(list, i), item.lParam});
        }
        return items;
    };
    struct Step {
        const char* label;
        bool insert;
        int at;        // from the front, or from the end
        bool fromEnd;
        int times;
    };
    // The length goes 40, 60, 77, 94 on the way up, then 76, 61, 46, 26 on the way down, and ends
    // at 59. It never runs empty, so each index below stays in range.
    const Step kSteps[] = {
        {"appended", true, 0, true, 40},
        {"inserted at the front", true, 0, false, 20},
        {"inserted in the first half", true, 5, false, 17},
        {"inserted in the second half", true, 3, true, 17},
        {"erased at the front", false, 0, false, 18},
        {"erased in the first half", false, 7, false, 15},
        {"erased in the second half", false, 5, true, 15},
        {"erased at the end", false, 1, true, 20},
        {"inserted again at the front", true, 0, false, 33},
    };
    LPARAM next = 0;
    for (const Step& step : kSteps) {
        for (int time = 0; time < step.times; ++time) {
            // Worked out anew on each pass because the length changes. Counted from the end, 0 is
            // the place after the last item, good only for inserting, and 1 is the last item, the
            // first that can be erased.
            const int at = step.fromEnd ? int(want.size()) - step.at : step.at;
            if (step.insert) {
                // Every third text too long for the item's own room.
                std::string text = "item " + std::to_string(next) + (next % 3 == 0 ? std::string(30, '.') : "");
                // Checks the returned index too: an item put in the wrong place fails here, before
                // the whole list is compared.
                ASSERT_EQ(Insert(list, at, text.c_str(), next), at) << step.label;
                // The counter moves on only here, after the list view got the same number, so the
                // model and the list hold equal values. No number is used twice.
                want.insert(want.begin() + at, {text, next++});
            } else {
                ASSERT_TRUE(SendMessageA(list, LVM_DELETEITEM, static_cast<WPARAM>(at), 0)) << step.label;
                want.erase(want.begin() + at);
            }
        }
        EXPECT_EQ(shown(), want) << step.label;
    }
    EXPECT_TRUE(SendMessageA(list, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(&ByParamDescending)));
    // The values are all different, so descending order leaves no ties and the model can be sorted
    // by another algorithm with the same result.
    std::ranges::sort(want, std::greater{}, &Item::param);
    EXPECT_EQ(shown(), want);

    notices_.clear();
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    std::vector<Notice> deletions;
    // Each item is at index 0 when it goes, so the expected notices differ only in their values,
    // taken in the sorted order.
    for (const Item& item : want) deletions.push_back({LVN_DELETEITEM, 0, 0, 0, item.param});
    EXPECT_EQ(Only(LVN_DELETEITEM), deletions);
    EXPECT_TRUE(shown().empty());
    Insert(list, 0, "again", 1);
    EXPECT_EQ(shown(), (std::vector<Item>{{"again", 1}}));
}

TEST_F(ListViewTest, FindsByValueOrTextAfterTheStartWrappingOnlyWhenAsked) {
    HWND list = MakeList(LVS_REPORT);
    // Index 99 appends each time. The values are the first letters, case kept, so "Alpha" holds
    // 'A' and "alphabet" holds 'a'.
    for (const char* text : {"Alpha", "beta", "alphabet", "gamma"}) Insert(list, 99, text, text[0]);
    struct Case {
        UINT flags;
        const char* text;
        LPARAM param;
        int start;
        int found;
    };
    // "alpha" as a prefix after item 0 finds "alphabet" at 2, but as a whole text finds nothing
    // there. With LVFI_WRAP the search goes round and ends at the start item itself, so it finds
    // "Alpha" at 0. Searching 'b' from 2 wraps back to 1.
    for (const Case& c : {Case{LVFI_PARAM, nullptr, 'g', -1, 3}, Case{LVFI_PARAM, nullptr, 'z', -1, -1},
                          Case{LVFI_STRING, "ALPHA", 0, -1, 0}, Case{LVFI_PARTIAL, "alpha", 0, 0, 2},
                          Case{LVFI_STRING, "alpha", 0, 0, -1}, Case{LVFI_STRING | LVFI_WRAP, "alpha", 0, 0, 0},
                          Case{LVFI_PARAM | LVFI_WRAP, nullptr, 'b', 2, 1}}) {
        LVFINDINFOA find{c.flags, c.text, c.param, {}, 0};
        EXPECT_EQ(SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(c.start), reinterpret_cast<LPARAM>(&find)), c.found)
            << c.flags << " " << (c.text ? c.text : "") << " from " << c.start;
    }
}

// Finding by value follows the list through the changes that move items or change values; a
// value two items hold is found at the first one after the start. Each search is made several
// times: repeated searches are answered another way than the first ones after a change.
TEST_F(ListViewTest, FindsByValueAfterItemsAreAddedTakenOutSortedOrGivenAnotherValue) {
    auto find = [](HWND list, LPARAM param, int start = -1, UINT flags = LVFI_PARAM) {
        LVFINDINFOA info{flags, nullptr, param, {}, 0};
        auto once = [&] {
            return static_cast<int>(SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(&info)));
        };
        int first = once();
        // Eight more searches must agree with the first, so both ways of answering are compared
        // with each other before the caller checks the index.
        for (int again = 0; again < 8; ++again) EXPECT_EQ(once(), first) << "value " << param << " from " << start;
        return first;
    };
    HWND list = MakeList(LVS_REPORT);
    for (int i = 0; i < 4; ++i) Insert(list, i, "x", 10 + i);  // 10 11 12 13
    EXPECT_EQ(find(list, 12), 2);
    // All the earlier items move up by one, so a position remembered from before the insertion
    // would now be wrong: 12 is at 3 and no longer at 2.
    Insert(list, 0, "y", 20);  // 20 10 11 12 13
    EXPECT_EQ(find(list, 12), 3);
    EXPECT_EQ(find(list, 20), 0);
    // Removes the item holding 10. That value must no longer be found, and the ones behind it are
    // found one place earlier.
    SendMessageA(list, LVM_DELETEITEM, 1, 0);  // 20 11 12 13
    EXPECT_EQ(find(list, 10), -1);
    EXPECT_EQ(find(list, 13), 3);
    SendMessageA(list, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(&ByParamDescending));  // 20 13 12 11
    EXPECT_EQ(find(list, 11), 3);
    LVITEMA renamed{};
    renamed.mask = LVIF_PARAM;
    renamed.iItem = 1;
    renamed.lParam = 11;  // 20 11 12 11
    // Item 1 held 13 and now holds 11, as item 3 does. The old value must be gone, and which 11 is
    // found depends on the start: item 1 from the front, item 3 after 1, none after 3 unless the
    // search wraps.
    SendMessageA(list, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&renamed));
    EXPECT_EQ(find(list, 13), -1);
    EXPECT_EQ(find(list, 11), 1);
    EXPECT_EQ(find(list, 11, 1), 3);
    EXPECT_EQ(find(list, 11, 3), -1);
    EXPECT_EQ(find(list, 11, 3, LVFI_PARAM | LVFI_WRAP), 1);
    // The only 20 is the start item, which a search skips; with wrapping it is reached last.
    EXPECT_EQ(find(list, 20, 0), -1);
    EXPECT_EQ(find(list, 20, 0, LVFI_PARAM | LVFI_WRAP), 0);
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    EXPECT_EQ(find(list, 20), -1);
}

// Values in no order, negative ones among them, each found at its item, one two items hold at
// the first after the start, and values no item holds not found, as a walk of the list finds them.
TEST_F(ListViewTest, FindsEachValueOfALongListWhereAWalkFindsIt) {
    HWND list = MakeList(LVS_REPORT);
    std::vector<LPARAM> values;
    // 37 and 101 share no factor, so the 60 values are all different and lie between -50 and 50.
    // They begin -50, -13, 24, -40.
    for (int i = 0; i < 60; ++i) values.push_back((i * 37) % 101 - 50);
    // Makes one pair of equal values: 7 is now held by items 7 and 45.
    values[45] = values[7];
    for (size_t i = 0; i < values.size(); ++i) Insert(list, int(i), "x", values[i]);
    // The model answer: a plain scan from the item after start, or from the first item when start
    // is -1.
    auto walk = [&](LPARAM param, int start) {
        for (size_t i = size_t(start + 1); i < values.size(); ++i)
            if (values[i] == param) return int(i);
        return -1;
    };
    auto findEach = [&](std::initializer_list<int> starts) {
        for (int start : starts) {
            // Runs past both ends of the values held, so values smaller and larger than any in the
            // list are searched for as well.
            for (LPARAM param = -52; param <= 52; ++param) {
                LVFINDINFOA info{LVFI_PARAM, nullptr, param, {}, 0};
                // Repeated so that a search answered from what earlier searches prepared is also
                // held against the walk.
                for (int again = 0; again < 6; ++again)
                    EXPECT_EQ(SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(&info)), walk(param, start))
                        << "value " << param << " from " << start;
            }
        }
    };
    // Start 7 is itself an item that holds 7, so that search has to go past it and find 45.
    findEach({-1, 7, 30});
    // Items added once the values are known to the list: at the front, among them, at the end,
    // holding a value another holds, one no other holds and one held twice already.
    const std::pair<int, LPARAM> added[] = {{0, values[20]}, {30, 52}, {61, values[7]}, {5, -52}, {40, values[3]}};
    for (auto [at, value] : added) {
        Insert(list, at, "y", value);
        // The model gets the same insertion before searching, so the walk sees the positions the
        // list should have.
        values.insert(values.begin() + at, value);
        findEach({-1, 4, 31});
    }
}

// One item at most holds the focus while items come and go around it and are sorted, and when
// the parent refuses to let the focused item lose it.
TEST_F(ListViewTest, OneFocusWhileItemsComeAndGoAndWhenTheParentRefusesToMoveIt) {
    // Follows the search from each item found to the next until it returns -1, so a second item
    // holding the focus by mistake would show up in the result.
    auto focused = [](HWND list) {
        std::vector<int> found;
        for (int i = -1; (i = static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_FOCUSED))) >= 0;)
            found.push_back(i);
        return found;
    };
    HWND list = MakeList(LVS_REPORT);
    for (int i = 0; i < 4; ++i) Insert(list, i, "x", i);
    SetState(list, 2, LVIS_FOCUSED, LVIS_FOCUSED);
    // The focused item moves from 2 to 3 with this insertion. The next line must take the focus
    // from its new place, not from the index it was given at.
    Insert(list, 0, "y", 9);
    SetState(list, 0, LVIS_FOCUSED, LVIS_FOCUSED);
    EXPECT_EQ(focused(list), (std::vector<int>{0}));
    SetState(list, 4, LVIS_FOCUSED, LVIS_FOCUSED);
    // The focus is on the last item, which moves from 4 to 3 as an item before it goes.
    SendMessageA(list, LVM_DELETEITEM, 1, 0);
    SetState(list, 1, LVIS_FOCUSED, LVIS_FOCUSED);
    EXPECT_EQ(focused(list), (std::vector<int>{1}));
    // The focused item holds 1, the smallest value left, so sorting takes it from index 1 to 3,
    // and the focus goes with it.
    SendMessageA(list, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(&ByParamDescending));
    SetState(list, 3, LVIS_FOCUSED, LVIS_FOCUSED);
    EXPECT_EQ(focused(list), (std::vector<int>{3}));
    // Deletes the focused item itself, so a remembered focus must not point at an item that is
    // gone.
    SendMessageA(list, LVM_DELETEITEM, 3, 0);
    SetState(list, 0, LVIS_FOCUSED, LVIS_FOCUSED);
    EXPECT_EQ(focused(list), (std::vector<int>{0}));

    refuseItem_ = 0;  // item 0 cannot give up the focus item 1 takes
    EXPECT_TRUE(SetState(list, 1, LVIS_FOCUSED, LVIS_FOCUSED));
    EXPECT_EQ(focused(list), (std::vector<int>{0, 1}));
    // Once nothing is refused, moving the focus to item 2 must clear both holders, not just one of
    // them.
    refuseItem_ = -1;
    SetState(list, 2, LVIS_FOCUSED, LVIS_FOCUSED);
    EXPECT_EQ(focused(list), (std::vector<int>{2}));
}

// The searches for selected and focused items answer as a walk through every item's state
// would, after each step of selecting, deselecting, focusing, inserting, deleting and sorting.
TEST_F(ListViewTest, SearchesForSelectedAndFocusedItemsAnswerAsAWalkWould) {
    enum class Step { Set, InsertWith, Delete, Sort, DeleteAll, RefuseItem };
    struct Case {
        Step step;
        int index;
        UINT state = 0;
        // The default covers both bits, so a Set naming one of them clears the other: LVIS_FOCUSED
        // alone also deselects the item.
        UINT mask = LVIS_SELECTED | LVIS_FOCUSED;
    };
    const Case cases[] = {
        {Step::Set, 2, LVIS_SELECTED},
        {Step::Set, 5, LVIS_SELECTED | LVIS_FOCUSED},
        {Step::Set, 0, LVIS_SELECTED, LVIS_SELECTED},
        {Step::InsertWith, 1, LVIS_SELECTED},               // a selected item comes in among them
        {Step::InsertWith, 0, LVIS_FOCUSED},                // the focus moves to a new first item
        {Step::InsertWith, 9, 0},                           // at the end, neither
        {Step::Set, 3, 0, LVIS_SELECTED},                   // deselected
        {Step::Delete, 2},                                  // a selected item goes
        {Step::Delete, 0},                                  // the focused one goes
        {Step::Set, -1, LVIS_SELECTED, LVIS_SELECTED},      // every item selected
        {Step::Set, 4, LVIS_FOCUSED},                       // focused, no longer selected
        {Step::Sort, 0},
        {Step::Set, 1, 0, LVIS_SELECTED},
        {Step::RefuseItem, 4},                              // the focused item keeps the focus
        {Step::Set, 2, LVIS_FOCUSED, LVIS_FOCUSED},         // so two items hold it
        {Step::RefuseItem, -1},
        {Step::Delete, 2},
        {Step::Set, -1, 0, LVIS_SELECTED},                  // every item deselected
        {Step::Set, 0, LVIS_SELECTED | LVIS_FOCUSED},
        {Step::DeleteAll, 0},
        {Step::InsertWith, 0, LVIS_SELECTED | LVIS_FOCUSED},
    };
    HWND list = MakeList(LVS_REPORT);
    for (int i = 0; i < 7; ++i) Insert(list, i, "x", i);
    // The model answer, read from each item's state. It can use the LVNI flags as state bits
    // because LVNI_SELECTED and LVNI_FOCUSED have the same values as the LVIS ones. An item must
    // have all the wanted bits, and with none wanted the next item matches.
    auto walk = [&](int start, UINT wanted) {
        for (int i = start + 1; i < SendMessageA(list, LVM_GETITEMCOUNT, 0, 0); ++i)
            if (i >= 0 && (State(list, i) & wanted) == wanted) return i;
        return -1;
    };
    // Inserted items get values from 100 up, apart from the first seven at 0 to 6, so no two items
    // tie when sorted.
    int made = 100;
    for (size_t step = 0; step < std::size(cases); ++step) {
        const Case& c = cases[step];
        LVITEMA item{};
        switch (c.step) {
        case Step::Set: SetState(list, c.index, c.state, c.mask); break;
        case Step::InsertWith:
            item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
            item.iItem = c.index;
            item.pszText = const_cast<LPSTR>("y");
            item.lParam = made++;
            // State and mask are the same bits, so the item comes in with just those set.
            item.state = item.stateMask = c.state;
            SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
            break;
        case Step::Delete: SendMessageA(list, LVM_DELETEITEM, static_cast<WPARAM>(c.index), 0); break;
        case Step::Sort: SendMessageA(list, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(&ByParamDescending)); break;
        case Step::DeleteAll: SendMessageA(list, LVM_DELETEALLITEMS, 0, 0); break;
        // Sends nothing to the list; it only changes how the parent answers the steps that follow.
        case Step::RefuseItem: refuseItem_ = c.index; break;
        }
        const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        int selected = 0;
        // Counts from the states, so a count the list keeps by itself is checked against the items
        // after every step.
        for (int i = 0; i < count; ++i) selected += (State(list, i) & LVIS_SELECTED) != 0;
        EXPECT_EQ(SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0), selected) << "step " << step;
        for (UINT flags : {0u, UINT(LVNI_SELECTED), UINT(LVNI_FOCUSED), UINT(LVNI_SELECTED | LVNI_FOCUSED)})
            for (int start = -1; start <= count; ++start)
                EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(start), static_cast<LPARAM>(flags)), walk(start, flags))
                    << "step " << step << ", flags " << flags << ", from " << start;
    }
}

// Clearing every item's state (index -1, no bit given) tells of each item that had any state, in
// order, as a walk of all the items finds them, after states were set, items came, went or were
// sorted.
TEST_F(ListViewTest, ClearingEveryItemsStateTellsOfEachItemThatHadOneAsAWalkFindsThem) {
    enum class Step { Set, InsertWith, Delete, Sort };
    struct Case {
        Step step;
        int index;
        UINT state = 0;
    };
    const std::vector<std::vector<Case>> cases = {
        {},                                                                    // no item has a state
        {{Step::Set, 3, LVIS_SELECTED}, {Step::Set, 1, LVIS_CUT}},             // a state other than selection
        {{Step::Set, 5, LVIS_FOCUSED}, {Step::InsertWith, 0, LVIS_DROPHILITED}, {Step::Set, 2, LVIS_CUT | LVIS_SELECTED}},
        {{Step::Set, 0, LVIS_SELECTED}, {Step::Set, 4, LVIS_CUT}, {Step::Delete, 0}},
        {{Step::Set, 1, LVIS_CUT}, {Step::Sort, 0}, {Step::Set, 6, LVIS_SELECTED}},
        {{Step::Set, -1, LVIS_SELECTED}, {Step::Set, 2, 0}, {Step::Delete, 6}},  // every item, then one cleared
    };
    for (size_t n = 0; n < cases.size(); ++n) {
        HWND list = MakeList(LVS_REPORT);
        for (int i = 0; i < 7; ++i) Insert(list, i, "x", i);
        for (const Case& c : cases[n]) {
            LVITEMA item{};
            switch (c.step) {
            // The full mask replaces the whole state, so a Set with state 0 clears the item.
            case Step::Set: SetState(list, c.index, c.state, ~0U); break;
            case Step::InsertWith:
                item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
                item.iItem = c.index;
                item.pszText = const_cast<LPSTR>("y");
                item.lParam = 100;
                item.state = item.stateMask = c.state;
                SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
                break;
            case Step::Delete: SendMessageA(list, LVM_DELETEITEM, static_cast<WPARAM>(c.index), 0); break;
            case Step::Sort: SendMessageA(list, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(&ByParamDescending)); break;
            }
        }
        const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        // Collected before the clearing, which wipes the states it is made from. In the third case
        // the focused item 5 becomes 6 when one goes in at 0, so notices are expected for items 0,
        // 2 and 6, in that order.
        std::vector<Notice> expected;
        for (int i = 0; i < count; ++i) {
            // Uses a full mask instead of State, since LVIS_CUT and LVIS_DROPHILITED count here
            // too.
            const UINT state = static_cast<UINT>(SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(i), ~0U));
            LVITEMA item{};
            item.mask = LVIF_PARAM;
            item.iItem = i;
            SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
            if (state != 0) expected.push_back(Notice{UINT(LVN_ITEMCHANGED), i, 0, state, item.lParam});
        }
        // Drops the notices from the preparing steps. Clearing succeeds even in the case where no
        // item has a state, and then sends no LVN_ITEMCHANGED.
        notices_.clear();
        EXPECT_TRUE(SetState(list, -1, 0, ~0U)) << "case " << n;
        EXPECT_EQ(Only(LVN_ITEMCHANGED), expected) << "case " << n;
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(i), ~0U), 0) << "case " << n << ", item " << i;
        DestroyWindow(list);
    }
}

TEST_F(ListViewTest, SortsByTheCallbackWithStatesTravellingWithTheirItems) {
    HWND list = MakeList(LVS_REPORT);
    for (int i = 0; i < 4; ++i) Insert(list, i, std::to_string(i).c_str(), i);
    SetState(list, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_TRUE(SendMessageA(list, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(&ByParamDescending)));
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"3", "2", "1", "0"}));
    // "1" was selected at index 1; in the order 3, 2, 1, 0 it is at 2, and the selection is found
    // there.
    EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 2);
    // Without a comparison function there is no order to sort by, and the message fails.
    EXPECT_FALSE(SendMessageA(list, LVM_SORTITEMS, 0, 0));
}

TEST_F(ListViewTest, SortStylesInsertInCaseBlindOrder) {
    HWND ascending = MakeList(LVS_REPORT | LVS_SORTASCENDING);
    HWND descending = MakeList(LVS_REPORT | LVS_SORTDESCENDING);
    for (const char* text : {"beta", "Alpha", "gamma"}) {
        // Index 0 is asked for each time, but the sort style picks the place. If the index were
        // followed, both lists would read gamma, Alpha, beta.
        Insert(ascending, 0, text, 0);
        Insert(descending, 0, text, 0);
    }
    EXPECT_EQ(Texts(ascending), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    EXPECT_EQ(Texts(descending), (std::vector<std::string>{"gamma", "beta", "Alpha"}));
}

TEST_F(ListViewTest, APersonsClicksSelectAndNotifyAndTheHeaderReportsItsColumn) {
    HWND list = MakeList(LVS_REPORT | LVS_SINGLESEL);
    // Columns are 80 wide, so the second covers x from 80 to 160 and the click at x 100 below
    // falls on it.
    LVCOLUMNA column{LVCF_TEXT | LVCF_WIDTH, 0, 80, const_cast<LPSTR>("Name"), 0, 0};
    SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    column.pszText = const_cast<LPSTR>("Kind");
    EXPECT_EQ(SendMessageA(list, LVM_INSERTCOLUMNA, 1, reinterpret_cast<LPARAM>(&column)), 1);
    for (int i = 0; i < 3; ++i) Insert(list, i, "item", 50 + i);

    ASSERT_TRUE(ClickListItem(list, 2));
    EXPECT_EQ(GetFocus(), list);
    EXPECT_EQ(State(list, 2), static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED));
    EXPECT_EQ(Only(NM_CLICK), (std::vector<Notice>{{NM_CLICK, 2, 0, 0, 0}}));

    notices_.clear();
    // Moves the selection from item 2 to 1. In a single-selection list the old item must lose it.
    PressKey(VK_UP);
    EXPECT_EQ(State(list, 1), static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED));
    EXPECT_EQ(State(list, 2), 0u);
    PressKey(VK_RETURN);
    EXPECT_EQ(Only(NM_RETURN).size(), 1u);
    // Both keys are reported as key presses; Return sends NM_RETURN in addition.
    EXPECT_EQ(Only(LVN_KEYDOWN).size(), 2u);

    notices_.clear();
    // The left field is an input: it names which rectangle is wanted, and the answer then
    // overwrites it. Here it gives the place of row 0, so no row or header height is built into
    // the test.
    RECT row{LVIR_BOUNDS, 0, 0, 0};
    SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    Click(MouseButton::Left, ScreenPoint(list, 100, row.top - 2));  // on the header, over the second column
    std::vector<Notice> clicked = Only(LVN_COLUMNCLICK);
    ASSERT_EQ(clicked.size(), 1u);
    // A click on the header is reported as a column click and not as a click on the list.
    EXPECT_EQ(Only(NM_CLICK).size(), 0u);

    LVHITTESTINFO hit{{10, row.top + 1}, 0, -1, 0};
    EXPECT_EQ(SendMessageA(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 0);
    EXPECT_EQ(hit.flags, static_cast<UINT>(LVHT_ONITEMLABEL));
    // Items 1 and 2 take up the two row heights below row 0, so three heights down is clear of the
    // last item but still inside the list.
    hit.pt = POINT{10, row.bottom + 3 * (row.bottom - row.top)};
    EXPECT_EQ(SendMessageA(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), -1);
    EXPECT_EQ(hit.flags, static_cast<UINT>(LVHT_NOWHERE));
}

TEST_F(ListViewTest, AColumnClickCarriesTheColumnAndADragStartsOnlyPastTheDragDistance) {
    HWND list = MakeList(LVS_REPORT);
    LVCOLUMNA column{LVCF_WIDTH, 0, 60, nullptr, 0, 0};
    SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    SendMessageA(list, LVM_INSERTCOLUMNA, 1, reinterpret_cast<LPARAM>(&column));
    Insert(list, 0, "a", 9);
    // Two columns of 60 make x 70 fall on the second one, and y 1 is inside the header.
    Click(MouseButton::Left, ScreenPoint(list, 70, 1));
    ASSERT_EQ(Only(LVN_COLUMNCLICK).size(), 1u);

    notices_.clear();
    RECT label{LVIR_LABEL, 0, 0, 0};
    SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&label));
    POINT from = ScreenPoint(list, 10, label.top + 1);
    // One pixel is within the drag distance, so pressing, moving and letting go counts as a click
    // and starts no drag.
    Drag(MouseButton::Left, from, POINT{from.x + 1, from.y});
    EXPECT_TRUE(Only(LVN_BEGINDRAG).empty());
    ASSERT_TRUE(DragListItem(list, 0, POINT{from.x + 40, from.y + 20}));
    EXPECT_EQ(Only(LVN_BEGINDRAG), (std::vector<Notice>{{LVN_BEGINDRAG, 0, 0, 0, 9}}));
    EXPECT_TRUE(Only(NM_CLICK).size() == 1u);  // the short drag was a click; the long one is not
}

TEST_F(ListViewTest, PaintsTheRowsTextsBelowTheHeader) {
    HWND list = MakeList(LVS_REPORT);
    LVCOLUMNA column{LVCF_TEXT | LVCF_WIDTH, 0, 80, const_cast<LPSTR>("Name"), 0, 0};
    SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    Insert(list, 0, "first", 0);
    Insert(list, 1, LPSTR_TEXTCALLBACKA, 2);
    // Marks the place in the drawing record before the paint is forced, so only what UpdateWindow
    // draws is read below.
    size_t mark = MarkWindowDrawing(list);
    UpdateWindow(list);
    std::vector<std::string> texts;
    for (const DrawOp* op : WindowDisplayList(list)->Since(mark, [](const DrawOp& op) { return op.kind == DrawKind::Text; }))
        texts.push_back(std::string(op->Text()) + "@" + std::to_string(op->Points()[0].y));
    RECT first{LVIR_BOUNDS, 0, 0, 0};
    SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    int height = first.bottom - first.top;
    // The header's text is drawn at the top and the rows follow at one and two row heights, so the
    // header is as tall as a row. The second row's text comes from the parent at painting time.
    EXPECT_EQ(texts, (std::vector<std::string>{"Name@0", "first@" + std::to_string(height),
                                               "shown 2.0@" + std::to_string(2 * height)}));
}

// A change of an item repaints its row alone (nothing while it is out of view), bringing an
// item into view repaints only when the list scrolls, and what the list then shows is what a
// repaint of all of it shows.
TEST_F(ListViewTest, AChangedItemRepaintsItsRowAsAWholeRepaintWould) {
    // The list never gets the keyboard focus in this test. LVS_SHOWSELALWAYS keeps the selection
    // drawn without it, so selecting a row changes the picture.
    HWND list = MakeList(LVS_REPORT | LVS_SHOWSELALWAYS);
    LVCOLUMNA column{LVCF_TEXT | LVCF_WIDTH, 0, 80, const_cast<LPSTR>("Name"), 0, 0};
    SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    for (int i = 0; i < 30; ++i) Insert(list, i, ("item " + std::to_string(i)).c_str(), i);
    // Paints everything once, so that the first step's record holds only its own repaint.
    UpdateWindow(list);
    auto ensureVisible = [list](int index) { SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE); };
    // The steps depend on their order. Items 2 and 25 stay selected until the last step, and by
    // then the list has scrolled, so taking the selection off repaints only item 25: item 2 is out
    // of view.
    const struct {
        const char* change;
        std::function<void()> make;
        std::vector<std::string> repainted;  // the texts drawn again
    } kChanges[] = {
        {"a row selected", [&] { SetState(list, 2, LVIS_SELECTED, LVIS_SELECTED); }, {"item 2"}},
        {"the focus moved", [&] { SetState(list, 3, LVIS_FOCUSED, LVIS_FOCUSED); }, {"item 3"}},
        {"a text changed",
         [&] {
             LVITEMA item{};
             item.mask = LVIF_TEXT;
             item.iItem = 1;
             item.pszText = const_cast<LPSTR>("renamed");
             SendMessageA(list, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
         },
         {"renamed"}},
        {"a row out of view selected", [&] { SetState(list, 25, LVIS_SELECTED, LVIS_SELECTED); }, {}},
        {"a row in view brought into view", [&] { ensureVisible(4); }, {}},
        {"the list scrolled to a row",
         [&] { ensureVisible(25); },
         {"Name", "item 18", "item 19", "item 20", "item 21", "item 22", "item 23", "item 24", "item 25", "item 26"}},
        {"the selection taken off every row", [&] { SetState(list, -1, 0, LVIS_SELECTED); }, {"item 25"}},
    };
    for (const auto& c : kChanges) {
        // Taken on every pass, after the whole repaint that ended the previous one, so that
        // repaint is not counted here.
        size_t mark = MarkWindowDrawing(list);
        c.make();
        UpdateWindow(list);
        std::vector<std::string> texts;
        for (const DrawOp* op : WindowDisplayList(list)->Since(mark, [](const DrawOp& op) { return op.kind == DrawKind::Text; }))
            texts.emplace_back(op->Text());
        EXPECT_EQ(texts, c.repainted) << c.change;
        // Pictures the window after the partial repaint, then again after all of it is drawn anew.
        // A stale row or a leftover mark would make the two differ.
        const Image shown = RenderWindow(list);
        RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        EXPECT_TRUE(shown == RenderWindow(list)) << c.change;
    }
}

TEST_F(ListViewTest, ShiftSelectsFromTheAnchorAndCtrlTurnsOneItemOver) {
    HWND list = MakeList(LVS_REPORT);
    for (int i = 0; i < 7; ++i) Insert(list, i, "item", i);
    auto clickWith = [&](UINT key, int index) {
        // Moves the clock past the double-click time, so two clicks in a row are not taken as one
        // double click.
        AdvanceClock(GetDoubleClickTime() + 1);
        if (key != 0) KeyDown(key);
        ClickListItem(list, index);
        if (key != 0) KeyUp(key);
    };
    auto selected = [&] {
        std::vector<int> found;
        for (int i = -1; (i = static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED))) >= 0;)
            found.push_back(i);
        return found;
    };
    auto changedItems = [&] {
        std::vector<int> items;
        // Keeps a notice only if the selection bit differs between the old and new state; changes
        // of the focus alone are left out.
        for (const Notice& notice : Only(LVN_ITEMCHANGED))
            if ((notice.newState ^ notice.oldState) & LVIS_SELECTED) items.push_back(notice.item);
        return items;
    };
    clickWith(0, 2);
    notices_.clear();
    clickWith(VK_SHIFT, 5);
    EXPECT_EQ(selected(), (std::vector<int>{2, 3, 4, 5}));
    // Item 2 was already selected by the plain click, so the Shift-click tells only of the three
    // it adds.
    EXPECT_EQ(changedItems(), (std::vector<int>{3, 4, 5}));
    notices_.clear();
    clickWith(VK_CONTROL, 3);
    EXPECT_EQ(selected(), (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(changedItems(), (std::vector<int>{3}));
    EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 3);

    // Ctrl+click made 3 the anchor: Shift and the arrow keys extend from it.
    KeyDown(VK_SHIFT);
    // The focus goes from 3 to 4 to 5 with the anchor staying at 3. The selection becomes that
    // range exactly, so item 2, outside it, is dropped.
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    KeyUp(VK_SHIFT);
    EXPECT_EQ(selected(), (std::vector<int>{3, 4, 5}));
    KeyDown(VK_CONTROL);
    PressKey(VK_DOWN);  // the focus alone moves
    KeyUp(VK_CONTROL);
    EXPECT_EQ(selected(), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 6);
    // A plain arrow starts over: the focus goes from 6 to 5 and that item alone is selected.
    PressKey(VK_UP);
    EXPECT_EQ(selected(), (std::vector<int>{5}));

    // One selection at most in LVS_SINGLESEL: the keys are taken as plain clicks.
    DestroyWindow(list);
    HWND single = MakeList(LVS_REPORT | LVS_SINGLESEL);
    for (int i = 0; i < 4; ++i) Insert(single, i, "item", i);
    // The lambdas hold list by reference, so giving it the new handle makes them work on the new
    // window; the old one is destroyed.
    list = single;
    clickWith(0, 0);
    clickWith(VK_SHIFT, 2);
    clickWith(VK_CONTROL, 3);
    EXPECT_EQ(selected(), (std::vector<int>{3}));
}

// The selection mark is the anchor Shift selections start from: clicks set it, the owner may set
// it or take it away (then a Shift-click starts from the item clicked).
TEST_F(ListViewTest, TheSelectionMarkIsTheShiftAnchorTheOwnerMaySetOrTakeAway) {
    HWND list = MakeList(LVS_REPORT);
    for (int i = 0; i < 6; ++i) Insert(list, i, "item", i);
    auto selected = [&] {
        std::vector<int> found;
        for (int i = -1; (i = static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED))) >= 0;)
            found.push_back(i);
        return found;
    };
    auto shiftClick = [&](int index) {
        AdvanceClock(GetDoubleClickTime() + 1);
        KeyDown(VK_SHIFT);
        ClickListItem(list, index);
        KeyUp(VK_SHIFT);
    };
    EXPECT_EQ(SendMessageA(list, LVM_GETSELECTIONMARK, 0, 0), -1);
    ClickListItem(list, 1);
    EXPECT_EQ(SendMessageA(list, LVM_GETSELECTIONMARK, 0, 0), 1);
    // Setting the mark returns the one before it, so each call also checks what the previous step
    // left.
    EXPECT_EQ(SendMessageA(list, LVM_SETSELECTIONMARK, 0, 4), 1);
    shiftClick(2);
    // The item clicked is before the mark, so the range runs backwards from 4 to 2.
    EXPECT_EQ(selected(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(SendMessageA(list, LVM_SETSELECTIONMARK, 0, -1), 4);
    shiftClick(5);
    EXPECT_EQ(selected(), (std::vector<int>{5}));
    EXPECT_EQ(SendMessageA(list, LVM_SETSELECTIONMARK, 0, 2), -1);  // a Shift-click sets no mark
    EXPECT_EQ(SendMessageA(list, LVM_SETSELECTIONMARK, 0, 9), 2);  // past the last item: none
    EXPECT_EQ(SendMessageA(list, LVM_GETSELECTIONMARK, 0, 0), -1);

    // Cancelling a label edit ends it as Esc does: the parent hears no text, the label stays.
    HWND edit = reinterpret_cast<HWND>(SendMessageA(list, LVM_EDITLABELA, 3, 0));
    ASSERT_NE(edit, nullptr);
    SetWindowTextA(edit, "typed");
    SendMessageA(list, LVM_CANCELEDITLABEL, 0, 0);
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(endedLabels_, std::vector<std::string>{"(cancelled)"});
    EXPECT_EQ(Text(list, 3), "item");
    SendMessageA(list, LVM_CANCELEDITLABEL, 0, 0);  // nothing being edited
    EXPECT_EQ(endedLabels_.size(), 1u);
}

TEST_F(ListViewTest, ALabelEditKeepsTheTextTheParentAcceptsAndEscKeepsTheLabel) {
    HWND list = MakeList(LVS_REPORT | LVS_EDITLABELS);
    Insert(list, 0, "first", 1);
    Insert(list, 1, "second", 2);
    struct Case {
        bool refuseStart;
        bool accept;  // Enter rather than Esc
        bool parentKeeps;
        bool started;
        std::vector<std::string> ended;
        std::string label;
    };
    // Run in order on the same item: the first case renames it, and the others must each leave
    // "renamed" in place, whether through Esc, a refused text or an edit that never starts.
    const Case cases[] = {
        {false, true, true, true, {"renamed"}, "renamed"},
        {false, false, true, true, {"(cancelled)"}, "renamed"},
        {false, true, false, true, {"refused"}, "renamed"},  // a refused text keeps the label
        {true, true, true, false, {}, "renamed"},
    };
    for (const Case& c : cases) {
        refuseLabelEdit_ = c.refuseStart;
        keepLabel_ = c.parentKeeps;
        endedLabels_.clear();
        // When no text should reach the parent, something else is typed, so that a text taken by
        // mistake would show in the label.
        std::string typed = c.ended.empty() || c.ended[0] == "(cancelled)" ? "dropped" : c.ended[0];
        EXPECT_EQ(EditListLabel(list, 1, typed, c.accept), c.started);
        EXPECT_EQ(endedLabels_, c.ended);
        EXPECT_EQ(Text(list, 1), c.label);
        EXPECT_EQ(SendMessageA(list, LVM_GETEDITCONTROL, 0, 0), 0);
        if (c.started) {
            // Ending an edit gives the keyboard focus back to the list, after Enter and Esc alike.
            EXPECT_EQ(GetFocus(), list);
        }
    }
    // The edit window stands over the item and goes when the item is deleted.
    refuseLabelEdit_ = false;
    HWND edit = reinterpret_cast<HWND>(SendMessageA(list, LVM_EDITLABELA, 0, 0));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(GetParent(edit), list);
    EXPECT_EQ(SendMessageA(list, LVM_GETEDITCONTROL, 0, 0), reinterpret_cast<LRESULT>(edit));
    SendMessageA(list, LVM_DELETEITEM, 0, 0);
    EXPECT_FALSE(IsWindow(edit));
    // One item is left, so index 5 names nothing and no edit window is made.
    EXPECT_EQ(SendMessageA(list, LVM_EDITLABELA, 5, 0), 0);

    // The edit follows its item when one before it goes, and what it keeps is that item's.
    Insert(list, 0, "zero", 0);
    Insert(list, 2, "two", 3);  // zero renamed two
    endedLabels_.clear();
    edit = reinterpret_cast<HWND>(SendMessageA(list, LVM_EDITLABELA, 1, 0));
    ASSERT_NE(edit, nullptr);
    // The edited item moves from index 1 to 0. Enter must then rename the item now at 0, and "two"
    // at index 1 must stay as it is.
    SendMessageA(list, LVM_DELETEITEM, 0, 0);  // renamed two
    EXPECT_TRUE(IsWindow(edit));
    SetWindowTextA(edit, "kept");
    SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"kept", "two"}));
    edit = reinterpret_cast<HWND>(SendMessageA(list, LVM_EDITLABELA, 1, 0));
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);  // its item goes too: the edit ends unheard
    EXPECT_FALSE(IsWindow(edit));
    // Still the one text from Enter: the second edit ended without adding a cancelled entry.
    EXPECT_EQ(endedLabels_, std::vector<std::string>{"kept"});
}

}  // namespace
