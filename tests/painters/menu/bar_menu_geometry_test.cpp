/*
 * Checks the arithmetic that places a menu's cells and frames, and the choice of the item an arrow
 * key moves to. A start point and measured text sizes go in; out come the cells and the level's
 * right and bottom edges, from which the frame around it is made. The layout tests pass plain
 * numbers, so no window or font takes part, while the key tests walk a small tree that a fixture
 * builds anew for each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "painters/menu/bar_menu_geometry.h"
#include "painters/menu/menu_item.h"

namespace {

// Writes all four edges as one string, so that a single failed comparison shows both rectangles in
// full.
std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// A drop-down is as wide as its widest label plus its widest shortcut plus 28 pixels, however
// the widest ones are spread over its items; labels go left, shortcuts right.
TEST(BarMenuGeometry, ADropDownIsItsWidestLabelPlusWidestShortcutPlus28ForEveryItem) {
    // The widest label and the widest shortcut belong to different items: 50 + 35 + 28 = 113, so
    // cells run from 6 to 119. The widest single item, 50 + 20, would give only 98.
    const QXWS_MenuCellMeasure measures[] = {{30, 0, 15}, {50, 20, 15}, {10, 35, 17}};
    QXWS_MenuLevelLayout level = QXWS_LayoutMenuLevel(QXWS_MenuLevelKind::DropDown, POINT{6, 20}, measures);
    ASSERT_EQ(level.cells.size(), 3u);
    const char* cells[] = {"6,20-119,35", "6,35-119,50", "6,50-119,67"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Text(level.cells[i].cell), cells[i]);
        // The 28 pixels are 14 on each side: the label column starts at 6 + 14 = 20, and the
        // shortcut column ends 14 before 119.
        EXPECT_EQ(level.cells[i].label.left, 20);
        EXPECT_EQ(level.cells[i].label.right, 70);
        EXPECT_EQ(level.cells[i].shortcut.left, 70);
        EXPECT_EQ(level.cells[i].shortcut.right, 105);
    }
    EXPECT_EQ(level.right, 119);
    EXPECT_EQ(level.bottom, 67);
}

// Bar cells run left to right, each its own label plus shortcut plus 6 pixels wide.
TEST(BarMenuGeometry, BarCellsAreTheirOwnTextsPlus6WideOneAfterTheOther) {
    const QXWS_MenuCellMeasure measures[] = {{20, 0, 15}, {5, 0, 15}, {20, 10, 15}};
    QXWS_MenuLevelLayout level = QXWS_LayoutMenuLevel(QXWS_MenuLevelKind::Bar, POINT{4, 1}, measures);
    ASSERT_EQ(level.cells.size(), 3u);
    struct Expected {
        const char* cell;
        const char* label;
        const char* shortcut;
    };
    // The 6 pixels are 3 on each side of the texts. An item without a shortcut gets an empty
    // rectangle at its label's right edge.
    const Expected expected[] = {
        {"4,1-30,16", "7,1-27,16", "27,1-27,16"},
        {"30,1-41,16", "33,1-38,16", "38,1-38,16"},
        {"41,1-77,16", "44,1-64,16", "64,1-74,16"},
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Text(level.cells[i].cell), expected[i].cell);
        EXPECT_EQ(Text(level.cells[i].label), expected[i].label);
        EXPECT_EQ(Text(level.cells[i].shortcut), expected[i].shortcut);
    }
    EXPECT_EQ(level.right, 77);
    // Without cells the level ends at its start height of 1, and the frame adds one pixel below
    // it.
    QXWS_MenuLevelLayout empty = QXWS_LayoutMenuLevel(QXWS_MenuLevelKind::Bar, POINT{4, 1}, {});
    EXPECT_TRUE(empty.cells.empty());
    EXPECT_EQ(Text(QXWS_MenuLevelBox(QXWS_MenuItemPlace::Root, RECT{}, empty, 300)), "0,0-300,2");
}

// Where a level starts and the frame around it, for the bar, a bar item's drop-down and a cascade.
TEST(BarMenuGeometry, LevelsStartAndAreFramedByThePlaceOfTheirItem) {
    const RECT cell{10, 20, 60, 35};
    QXWS_MenuLevelLayout level{{}, 150, 90};
    struct Case {
        QXWS_MenuItemPlace place;
        POINT start;
        const char* box;
    };
    // The root ignores the cell and spans the given width. A bar item's drop-down hangs from the
    // cell's bottom left corner, 10,35, and a cascade from its top right, 60,20; both start 2
    // pixels inside that corner and are framed 2 pixels past the level's edges.
    const Case cases[] = {
        {QXWS_MenuItemPlace::Root, POINT{4, 1}, "0,0-400,91"},
        {QXWS_MenuItemPlace::BarItem, POINT{12, 37}, "10,35-152,92"},
        {QXWS_MenuItemPlace::DropDownItem, POINT{62, 22}, "60,20-152,92"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.place));
        POINT start = QXWS_MenuLevelStart(c.place, cell);
        EXPECT_EQ(start.x, c.start.x);
        EXPECT_EQ(start.y, c.start.y);
        EXPECT_EQ(Text(QXWS_MenuLevelBox(c.place, cell, level, 400)), c.box);
    }
}

// Halves round toward the cell's start; the right fifth is the width divided by 5, truncated.
TEST(BarMenuGeometry, APointFallsInTheFirstHalfOrTheRightFifthOfACell) {
    const RECT cell{0, 0, 11, 15};
    struct Case {
        QXWS_MenuLevelKind kind;
        POINT point;
        bool firstHalf;
        bool rightFifth;
    };
    // A bar is halved across, a drop-down down its height: 11 / 2 gives 5, so x 4 is in and 5 is
    // out. The right fifth is 11 / 5 = 2 pixels, from x 9, and may overlap the first half, as at
    // 10,6.
    const Case cases[] = {
        {QXWS_MenuLevelKind::Bar, POINT{4, 14}, true, false},
        {QXWS_MenuLevelKind::Bar, POINT{5, 0}, false, false},
        {QXWS_MenuLevelKind::Bar, POINT{9, 0}, false, true},
        {QXWS_MenuLevelKind::DropDown, POINT{10, 6}, true, true},
        {QXWS_MenuLevelKind::DropDown, POINT{0, 7}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        QXWS_MenuCellPart part = QXWS_MenuCellPartAt(c.kind, cell, c.point);
        EXPECT_EQ(part.firstHalf, c.firstHalf);
        EXPECT_EQ(part.rightFifth, c.rightFifth);
    }
}

// A tree of unbound items: root > File (New, Recent > One, Two), Edit, View (Zoom).
class MenuKeyTable : public ::testing::Test {
protected:
    // Parents must be added before their children, because looking up an unknown name yields a
    // null parent. Names must be unique.
    MenuKeyTable() {
        root_ = new CQXWS_MenuItem(nullptr);
        Add(root_, "File");
        Add(items_["File"], "New");
        Add(items_["File"], "Recent");
        Add(items_["Recent"], "One");
        Add(items_["Recent"], "Two");
        Add(root_, "Edit");
        Add(root_, "View");
        Add(items_["View"], "Zoom");
    }
    ~MenuKeyTable() override { delete root_; }
    void Add(CQXWS_MenuItem* parent, const std::string& name) {
        auto* item = new CQXWS_MenuItem(nullptr);
        parent->AppendChild(item);
        items_[name] = item;
    }
    std::string NameOf(CQXWS_MenuItem* item) {
        for (auto& [name, known] : items_)
            if (known == item) return name;
        return item == nullptr ? "nothing" : "?";
    }

    CQXWS_MenuItem* root_;
    std::map<std::string, CQXWS_MenuItem*> items_;
};

TEST_F(MenuKeyTable, ArrowKeysMoveByTheItemsLevel) {
    struct Case {
        const char* from;
        UINT key;
        bool open;
        const char* to;
        bool keepOpen;
    };
    // Left and right wrap along the bar and carry the open state with them. From a first-level
    // item they reach the neighbouring bar item's first child, or the bar item itself when it has
    // none, as from Zoom to Edit; right first enters the item's own children. Up and down past
    // either end return to the bar item, but deeper items wrap among their siblings.
    const Case cases[] = {
        // bar items
        {"File", VK_LEFT, true, "View", true},
        {"Edit", VK_LEFT, false, "File", false},
        {"View", VK_RIGHT, true, "File", true},
        {"File", VK_UP, false, "View", false},
        {"File", VK_DOWN, false, "New", false},
        {"Edit", VK_DOWN, false, "nothing", false},
        // first-level items
        {"New", VK_LEFT, false, "Zoom", false},
        {"Zoom", VK_LEFT, false, "Edit", false},
        {"Recent", VK_RIGHT, false, "One", false},
        {"New", VK_RIGHT, false, "Edit", false},
        {"Zoom", VK_RIGHT, false, "New", false},
        {"New", VK_UP, false, "File", false},
        {"Recent", VK_UP, false, "New", false},
        {"Recent", VK_DOWN, false, "File", false},
        {"New", VK_DOWN, false, "Recent", false},
        // deeper items
        {"One", VK_LEFT, false, "Recent", false},
        {"One", VK_RIGHT, false, "nothing", false},
        {"One", VK_UP, false, "Two", false},
        {"Two", VK_DOWN, false, "One", false},
        {"One", VK_DOWN, false, "Two", false},
        // other keys
        {"File", VK_HOME, false, "nothing", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " key " + std::to_string(c.key));
        QXWS_MenuKeyMove move = QXWS_MenuKeyTarget(items_[c.from], c.key, c.open);
        EXPECT_EQ(NameOf(move.target), c.to);
        EXPECT_EQ(move.keepOpen, c.keepOpen);
    }
    EXPECT_EQ(QXWS_MenuKeyTarget(root_, VK_DOWN, false).target, nullptr);  // the root moves nowhere
}

}  // namespace
