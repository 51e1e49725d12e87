#include <gtest/gtest.h>

#include <functional>

#include "tests/support/window_test.h"

namespace {

using qxtest::WindowTest;

class WindowTreeTest : public WindowTest {};

std::vector<HWND> ChildrenInOrder(HWND parent) {
    std::vector<HWND> order;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        order.push_back(child);
    return order;
}

TEST_F(WindowTreeTest, NewChildrenGoToTheBottomAndRestackingMovesThem) {
    HWND parent = Make(WS_OVERLAPPEDWINDOW);
    HWND a = Make(WS_CHILD, parent, 1), b = Make(WS_CHILD, parent, 2), c = Make(WS_CHILD, parent, 3);
    EXPECT_EQ(ChildrenInOrder(parent), (std::vector<HWND>{a, b, c}));
    BringWindowToTop(c);
    EXPECT_EQ(ChildrenInOrder(parent), (std::vector<HWND>{c, a, b}));
    SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(ChildrenInOrder(parent), (std::vector<HWND>{a, b, c}));
    SetWindowPos(a, b, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(ChildrenInOrder(parent), (std::vector<HWND>{b, a, c}));
    EXPECT_EQ(GetWindow(a, GW_HWNDPREV), b);
    EXPECT_EQ(GetWindow(a, GW_HWNDFIRST), b);
    EXPECT_EQ(GetWindow(a, GW_HWNDLAST), c);
    EXPECT_EQ(GetTopWindow(parent), b);
    EXPECT_EQ(GetDlgItem(parent, 3), c);
    EXPECT_EQ(GetDlgItem(parent, 9), nullptr);
    EXPECT_EQ(GetDlgCtrlID(a), 1);
}

TEST_F(WindowTreeTest, ParentsOwnersAndDescendants) {
    HWND frame = Make(WS_OVERLAPPEDWINDOW);
    HWND child = Make(WS_CHILD, frame, 1);
    HWND grandchild = Make(WS_CHILD, child, 2);
    HWND popup = Make(WS_POPUP, child);
    EXPECT_EQ(GetParent(grandchild), child);
    EXPECT_EQ(GetParent(frame), nullptr);
    EXPECT_EQ(GetParent(popup), frame) << "a pop-up's parent is its owner, the top-level window";
    EXPECT_EQ(GetWindow(popup, GW_OWNER), frame);
    EXPECT_TRUE(IsChild(frame, grandchild));
    EXPECT_FALSE(IsChild(frame, popup));
    EXPECT_EQ(GetAncestor(grandchild, GA_ROOT), frame);

    std::vector<HWND> seen;
    EnumChildWindows(frame, [](HWND window, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&seen));
    EXPECT_EQ(seen, (std::vector<HWND>{child, grandchild}));

    HWND other = Make(WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(SetParent(grandchild, other), child);
    EXPECT_EQ(GetParent(grandchild), other);
    EXPECT_EQ(SetParent(frame, child), nullptr) << "a window cannot go below its own descendant";
}

TEST_F(WindowTreeTest, DestroyingAnOwnerDestroysItsOwnedWindows) {
    HWND owner = Make(WS_OVERLAPPEDWINDOW);
    HWND owned = Make(WS_POPUP, owner);
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(owned));
}

TEST_F(WindowTreeTest, TheDumpShowsOneLinePerWindowIndentedByDepth) {
    HWND frame = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, RECT{0, 0, 300, 200}, "Frame");
    Make(WS_CHILD | WS_DISABLED, frame, 7, RECT{5, 6, 55, 26}, "Child");
    std::string dump = qxwin::DumpWindowTree();
    EXPECT_NE(dump.find("\"QxTestWindow\" id=0 text=\"Frame\" rect=(0,0)-(300,200) visible enabled"), std::string::npos)
        << dump;
    EXPECT_NE(dump.find("\n  \"QxTestWindow\" id=7 text=\"Child\" rect=(5,6)-(55,26) hidden disabled"), std::string::npos)
        << dump;
}

// GetDlgItem answers the highest child with the id, following restacking, renumbering,
// destruction and moves to another parent.
TEST_F(WindowTreeTest, GetDlgItemFollowsIdsThroughRestackingRenumberingAndReparenting) {
    HWND parent = Make(WS_OVERLAPPEDWINDOW);
    HWND a = Make(WS_CHILD, parent, 5), b = Make(WS_CHILD, parent, 5), c = Make(WS_CHILD, parent, 7);
    HWND other = Make(WS_OVERLAPPEDWINDOW);
    struct Step {
        const char* name;
        std::function<void()> change;
        std::vector<std::pair<int, HWND>> expected;  // id, GetDlgItem(parent, id)
    };
    const Step steps[] = {
        {"the first made is the highest", [] {}, {{5, a}, {7, c}, {6, nullptr}}},
        {"b brought to the top", [&] { BringWindowToTop(b); }, {{5, b}, {7, c}}},
        {"a renumbered to 7, above c", [&] { SetWindowLongPtrA(a, GWLP_ID, 7); }, {{5, b}, {7, a}}},
        {"a sent to the bottom", [&] { SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); },
         {{7, c}}},
        {"b destroyed", [&] { DestroyWindow(b); }, {{5, nullptr}, {7, c}}},
        {"c moved to another parent", [&] { SetParent(c, other); }, {{7, a}}},
    };
    for (const Step& step : steps) {
        step.change();
        for (auto [id, window] : step.expected) EXPECT_EQ(GetDlgItem(parent, id), window) << step.name << ", id " << id;
    }
    EXPECT_EQ(GetDlgItem(other, 7), c);
}

// A child's id reads back whole however wide it is (made with it or set later, wider than 32
// bits or not, one after another on the same child); GetDlgCtrlID and GetDlgItem go by its low
// 32 bits.
TEST_F(WindowTreeTest, AChildsIdReadsBackWholeAndIsFoundByItsLow32Bits) {
    HWND parent = Make(WS_OVERLAPPEDWINDOW);
    const LONG_PTR kWide = LONG_PTR(0x123456789), kWideNegative = -LONG_PTR(0x100000005);
    HWND child = Make(WS_CHILD, parent, 0);
    struct Case {
        const char* label;
        LONG_PTR id;
        int low;  // what GetDlgCtrlID answers and GetDlgItem finds it by
    };
    const Case cases[] = {
        {"wide", kWide, 0x23456789}, {"narrow after wide", 7, 7},     {"negative", -3, -3},
        {"wide negative", kWideNegative, -5}, {"the largest narrow", 0x7FFFFFFF, 0x7FFFFFFF}, {"wide again", kWide, 0x23456789},
    };
    for (const Case& c : cases) {
        SetWindowLongPtrA(child, GWLP_ID, c.id);
        EXPECT_EQ(GetWindowLongPtrA(child, GWLP_ID), c.id) << c.label;
        EXPECT_EQ(GetDlgCtrlID(child), c.low) << c.label;
        EXPECT_EQ(GetDlgItem(parent, c.low), child) << c.label;
    }
    HWND madeWide = CreateWindowExA(0, kClass, "", WS_CHILD, 0, 0, 10, 10, parent, reinterpret_cast<HMENU>(kWideNegative), nullptr, nullptr);
    ASSERT_NE(madeWide, nullptr);
    EXPECT_EQ(GetWindowLongPtrA(madeWide, GWLP_ID), kWideNegative);
    EXPECT_EQ(GetDlgCtrlID(madeWide), -5);
}

// A new child is found by its id and by its place from its first message on: WM_NCCREATE already
// finds it with GetDlgItem, and once shown the point at its middle finds it, for small and wide
// rectangles and for an id a sibling already has (the new child is below it).
TEST_F(WindowTreeTest, NewChildIsFoundByIdAndPlaceFromItsFirstMessage) {
    HWND parent = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, RECT{0, 0, 1000, 700});
    HWND sibling = Make(WS_CHILD, parent, 5, RECT{800, 500, 840, 540});
    struct Case {
        const char* label;
        int id;
        RECT rect;
        bool belowSibling;
    };
    const Case cases[] = {
        {"small", 7, RECT{10, 10, 40, 30}, false},
        {"wide", -3, RECT{0, 300, 900, 600}, false},
        {"the id of a sibling", 5, RECT{600, 40, 650, 90}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        HWND atFirstMessage = nullptr;
        Answer(WM_NCCREATE, [&](HWND, WPARAM, LPARAM) -> LRESULT {
            atFirstMessage = GetDlgItem(parent, c.id);
            return TRUE;
        });
        HWND child = Make(WS_CHILD | WS_VISIBLE, parent, c.id, c.rect);
        EXPECT_EQ(atFirstMessage, c.belowSibling ? sibling : child);
        EXPECT_EQ(GetDlgItem(parent, c.id), c.belowSibling ? sibling : child);
        POINT middle{(c.rect.left + c.rect.right) / 2, (c.rect.top + c.rect.bottom) / 2};
        ClientToScreen(parent, &middle);
        EXPECT_EQ(WindowFromPoint(middle), child);
        DestroyWindow(child);
    }
}

// The first child in z-order with the id, found the slow way.
HWND FirstChildWithId(HWND parent, int id) {
    for (HWND child : ChildrenInOrder(parent))
        if (GetDlgCtrlID(child) == id) return child;
    return nullptr;
}

// Ids that fall on the same places of the parent's id table (multiples of large powers of two,
// negative ids, one id many children share, runs) stay found through renumbering, restacking
// and destruction in any mix.
TEST_F(WindowTreeTest, GetDlgItemAnswersTheFirstChildWithTheIdForIdsThatCollide) {
    HWND parent = Make(WS_OVERLAPPEDWINDOW);
    const std::function<int(int)> idPatterns[] = {
        [](int i) { return i * 1024; }, [](int i) { return i * 32; }, [](int i) { return -i; },
        [](int) { return 7; },          [](int i) { return 1000 + i; }, [](int i) { return i << 20; },
    };
    std::vector<HWND> children;
    std::vector<int> ids;
    for (int i = 0; i < 600; ++i) {
        ids.push_back(idPatterns[i % std::size(idPatterns)](i / int(std::size(idPatterns))));
        children.push_back(Make(WS_CHILD, parent, ids.back()));
    }
    auto expectAllFound = [&](const char* stage) {
        for (int id : ids) ASSERT_EQ(GetDlgItem(parent, id), FirstChildWithId(parent, id)) << stage << ", id " << id;
    };
    expectAllFound("made");
    for (size_t i = 0; i < children.size(); ++i) {
        if (i % 3 == 0) DestroyWindow(children[i]);
        else if (i % 5 == 1) SetWindowLongPtrA(children[i], GWLP_ID, ids[(i * 7) % ids.size()]);
        else if (i % 7 == 2) BringWindowToTop(children[i]);
    }
    expectAllFound("changed");
    for (size_t i = 0; i < children.size(); ++i) DestroyWindow(children[i]);
    for (int id : ids) EXPECT_EQ(GetDlgItem(parent, id), nullptr) << id;
}

// While a parent is being destroyed its children go one by one: every look-up on the way answers
// the first live child with the id, also for ids several children share and for a child made
// during the destruction with the id of one already gone.
TEST_F(WindowTreeTest, GetDlgItemAnswersLiveChildrenWhileTheParentIsDestroyed) {
    HWND parent = Make(WS_OVERLAPPEDWINDOW);
    std::vector<HWND> children;
    for (int id : {6, 6, 5, 8, 9}) children.push_back(Make(WS_CHILD, parent, id));
    HWND late = nullptr;
    int lookUps = 0;
    Answer(WM_NCDESTROY, [&](HWND window, WPARAM, LPARAM) -> LRESULT {
        if (window == parent) return 0;
        if (window == children[4]) late = Make(WS_CHILD, parent, 5);
        for (int id : {5, 6, 8, 9, 10}) {
            EXPECT_EQ(GetDlgItem(parent, id), FirstChildWithId(parent, id)) << "id " << id;
            ++lookUps;
        }
        return 0;
    });
    DestroyWindow(parent);
    EXPECT_NE(late, nullptr);
    EXPECT_FALSE(IsWindow(late));
    EXPECT_EQ(lookUps, 6 * 5) << "each child and the late one looked up every id";
}

// Many windows put between the same two siblings use up the room between their places; the
// order stays the one asked for.
TEST_F(WindowTreeTest, RestackingBetweenTheSameTwoSiblingsKeepsTheOrderAskedFor) {
    HWND parent = Make(WS_OVERLAPPEDWINDOW);
    HWND top = Make(WS_CHILD, parent, 1), bottom = Make(WS_CHILD, parent, 2);
    std::vector<HWND> expected{top};
    std::vector<HWND> placed;
    for (int i = 0; i < 80; ++i) {
        HWND made = Make(WS_CHILD, parent, 10 + i);
        SetWindowPos(made, top, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        placed.insert(placed.begin(), made);
    }
    expected.insert(expected.end(), placed.begin(), placed.end());
    expected.push_back(bottom);
    EXPECT_EQ(ChildrenInOrder(parent), expected);
    EXPECT_EQ(GetWindow(bottom, GW_HWNDPREV), placed.back());
    EXPECT_EQ(GetWindow(top, GW_HWNDNEXT), placed.front());
}

}  // namespace
