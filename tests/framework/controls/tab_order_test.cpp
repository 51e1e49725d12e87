#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "framework/controls/selection.h"
#include "framework/controls/tab_order.h"
#include "framework/types/undo_suspension.h"
#include "platform/qxsys/qxsys.h"
#include "platform/win32/graphics_testing.h"
#include "platform/win32/synthetic_input.h"
#include "tests/framework/controls/surface_controls_fixture.h"

namespace {

using namespace qxtest;
using qxws_controls::PutCursorOn;
using qxws_controls::SeekTo;

class TabOrderTest : public SurfaceControlsTest {
protected:
    // A control with a window and a tab number written through its property.
    TestControl* Numbered(LONG number, LONG x = 10, LONG y = 10) {
        TestControl* control = Add(QXVM_CLASS_COMMANDBUTTON, {x, y, 40, 20}, nullptr, true);
        painter->undoManager->SetSuspended(TRUE);
        control->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::TabOrder), static_cast<SHORT>(number));
        painter->undoManager->SetSuspended(FALSE);
        return control;
    }
    static LONG NumberOf(const CQXWS_Object* control) { return control->Definition->TabOrder; }
    void EnterMode() {
        painter->TabOrderMode = 1;
        painter->TabOrderContainer = painted;
    }
};

TEST_F(TabOrderTest, KeysTypeTheCurrentControlsNumber) {
    struct Case {
        const char* name;
        LONG start;
        std::vector<UINT> keys;
        LONG expected;
        size_t beeps;
    };
    const Case kCases[] = {
        {"a fourth digit beeps", 50, {'1', '2', '3', '4'}, 123, 1},
        {"a leading zero once", 50, {'0', '0'}, 0, 0},
        {"keypad digits", 50, {VK_NUMPAD4, VK_NUMPAD2}, 42, 0},
        {"backspace empties", 50, {'4', '2', VK_BACK}, 0, 0},
        {"delete drops the last typed digit", 50, {'1', '2', VK_DELETE}, 1, 0},
        {"delete with nothing typed", 1230, {VK_DELETE}, 123, 0},
        {"delete twice", 30, {VK_DELETE, VK_DELETE}, 0, 0},
        {"other keys do nothing", 50, {'A', VK_SPACE}, 50, 0},
    };
    EnterMode();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TestControl* control = Numbered(c.start);
        QXWS_UtilSetTabOrderCurrent(painter, control);
        painter->Modified = 0;
        qxwin::ClearBeeps();
        for (UINT key : c.keys) QXWS_UtilTabOrderKey(painter, key);
        EXPECT_EQ(NumberOf(control), c.expected);
        EXPECT_EQ(qxwin::Beeps().size(), c.beeps);
        EXPECT_EQ(painter->Modified, c.expected != c.start ? 1u : 0u);
        EXPECT_LT(std::strlen(painter->TabOrderDigits), sizeof painter->TabOrderDigits);
    }
}

// TAB walks up the numbers and wraps from the highest to the lowest, Shift+TAB the other way;
// a control numbered 0 takes no part.
TEST_F(TabOrderTest, TabStepsThroughTheNumbersAndWraps) {
    TestControl* thirty = Numbered(30);
    TestControl* ten = Numbered(10);
    TestControl* out = Numbered(0);
    TestControl* twenty = Numbered(20);
    EnterMode();
    std::vector<CQXWS_Object*> forward;
    for (int step = 0; step < 4; ++step) {
        QXWS_UtilTabOrderNext(painter, FALSE);
        forward.push_back(painter->TabOrderCurrent);
    }
    EXPECT_EQ(forward, (std::vector<CQXWS_Object*>{ten, twenty, thirty, ten}));
    QXWS_UtilTabOrderNext(painter, TRUE);
    EXPECT_EQ(painter->TabOrderCurrent, thirty);
    QXWS_UtilTabOrderNext(painter, TRUE);
    EXPECT_EQ(painter->TabOrderCurrent, twenty);

    QXWS_UtilTabOrderKey(painter, VK_BACK);  // twenty leaves the order
    EXPECT_EQ(NumberOf(twenty), 0);
    std::vector<CQXWS_Object*> after;
    for (int step = 0; step < 3; ++step) {
        QXWS_UtilTabOrderNext(painter, FALSE);
        after.push_back(painter->TabOrderCurrent);
    }
    EXPECT_EQ(after, (std::vector<CQXWS_Object*>{ten, thirty, ten}));
    EXPECT_NE(NumberOf(out), 10);
}

// Renumbering follows the numbers, equal numbers in list order; one numbered control keeps
// its number; every numbered control is renumbered however many there are.
TEST_F(TabOrderTest, RenumberingCountsInTens) {
    struct Case {
        std::vector<LONG> numbers;
        std::vector<LONG> expected;
    };
    std::vector<LONG> many(250, 7);
    std::vector<LONG> manyRenumbered;
    for (LONG i = 1; i <= 250; ++i) manyRenumbered.push_back(i * 10);
    const Case kCases[] = {
        {{30, 10, 10, 0, 25}, {40, 10, 20, 0, 30}},
        {{17, 0}, {17, 0}},
        {many, manyRenumbered},
    };
    for (const Case& c : kCases) {
        std::vector<TestControl*> controls;
        for (LONG number : c.numbers) controls.push_back(Numbered(number));
        QXWS_UtilRenumberTabOrder(painter, painted);
        std::vector<LONG> numbers;
        for (TestControl* control : controls) numbers.push_back(NumberOf(control));
        EXPECT_EQ(numbers, c.expected);
        for (TestControl* control : controls) control->ParentObject = nullptr;  // out of the next case
    }
}

// A new control follows the lowest control above it (the first of equals), else it is first.
TEST_F(TabOrderTest, ANewControlFollowsTheLowestControlAboveIt) {
    Numbered(10, 10, 10);
    Numbered(20, 100, 10);
    Numbered(30, 10, 50);
    Numbered(40, 200, 50);
    Numbered(50, 300, 400);
    struct Case {
        LONG x, y, expected;
    };
    const Case kCases[] = {{5, 100, 40}, {0, 0, 10}, {150, 10, 30}};
    for (const Case& c : kCases) {
        ControlDefinition definition{};
        definition.X = c.x;
        definition.Y = c.y;
        QXWS_UtilAssignTabOrder(painter, nullptr, &definition);
        EXPECT_EQ(definition.TabOrder, c.expected) << c.x << "," << c.y;
    }
}

// The number a new control at the place takes by the walk of the listed controls' records in
// list order: it follows the control the walk chooses last, 10 without one.
LONG WalkedNumber(CQXWS_ControlPainter* painter, LONG x, LONG y) {
    const ControlDefinition* chosen = nullptr;
    for (QXVM_ListNode* node = painter->ControlList->first; node != nullptr; node = node->next) {
        const ControlDefinition* d = static_cast<CQXWS_Object*>(node->item)->Definition;
        if (d == nullptr || d->TabOrder == 0) continue;
        bool precedes = chosen == nullptr ? d->Y < y || (d->Y == y && d->X < x)
                                          : d->Y <= y && (d->Y > chosen->Y || (d->Y == chosen->Y && d->X > chosen->X && d->X < x));
        if (precedes) chosen = d;
    }
    return chosen != nullptr ? chosen->TabOrder + 10 : 10;
}

// The painter finds a new control's number from its copy of the listed controls' places; it
// must give what the walk of the records gives at every place, whatever the list order, after
// the controls move, change number or leave the list. Windows of controls on a few rows and
// columns (equal places and ties on a row), some hidden, inherited or numbered 0, each listed
// at a place of its own in the list, then probed all over and around their places.
TEST_F(TabOrderTest, ANewControlsNumberIsTheWalkOfTheListedRecords) {
    std::mt19937 random(58);
    auto pick = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
    constexpr LONG kSpots[] = {8, 16, 24, 32};
    std::vector<TestControl*> earlier;
    auto expectAsWalked = [&](const char* after) {
        for (LONG y = 4; y <= 36; y += 4)
            for (LONG x = 4; x <= 36; x += 4) {
                ControlDefinition definition{};
                definition.X = x;
                definition.Y = y;
                QXWS_UtilAssignTabOrder(painter, nullptr, &definition);
                ASSERT_EQ(definition.TabOrder, WalkedNumber(painter, x, y)) << after << " at " << x << "," << y;
            }
    };
    auto setNumber = [&](TestControl* control, LONG number) {
        CQXWS_UndoSuspension silent(painter->serviceContainer.Get());
        control->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::TabOrder), static_cast<SHORT>(number));
    };
    for (int window = 0; window < 40; ++window) {
        SCOPED_TRACE("window " + std::to_string(window));
        for (TestControl* control : earlier) setNumber(control, 0);  // out of this window's order
        std::vector<TestControl*> controls;
        for (int made = 0, count = 2 + pick(10); made < count; ++made) {
            const LONG number = pick(4) == 0 ? 0 : 10 * (1 + pick(6));
            TestControl* control = Numbered(number, kSpots[pick(4)], kSpots[pick(4)]);
            if (pick(4) == 0) control->AttributeFlags &= ~QXWS_ATTR_VISIBLE;
            if (pick(4) == 0) {
                control->BindingFlags |= QXWS_BIND_INHERITED;
                QXWS_NoteControlPlace(control);
            }
            // Listed before a control chosen at random rather than last among them.
            const auto* before = static_cast<CQXWS_Object*>(QXVM_ListFirst(painter->ControlList));
            for (int step = pick(static_cast<int>(painter->ControlList->count)); step > 0; --step)
                before = static_cast<CQXWS_Object*>(QXVM_ListNext(painter->ControlList));
            if (before != control) {
                SeekTo(painter->ControlList, control);
                QXVM_ListRemove(painter->ControlList);
                PutCursorOn(painter->ControlList, before);
                QXVM_ListInsert(painter->ControlList, control);
            }
            controls.push_back(control);
        }
        expectAsWalked("listing");
        TestControl* moved = controls[pick(static_cast<int>(controls.size()))];
        Place(moved, {kSpots[pick(4)], kSpots[pick(4)], 40, 20});
        expectAsWalked("a move");
        setNumber(controls[pick(static_cast<int>(controls.size()))], 10 * pick(7));
        expectAsWalked("a new number");
        TestControl* leaving = controls[pick(static_cast<int>(controls.size()))];
        SeekTo(painter->ControlList, leaving);
        QXVM_ListRemove(painter->ControlList);
        expectAsWalked("a control leaving");
        QXVM_ListLast(painter->ControlList);
        QXVM_ListInsert(painter->ControlList, leaving);
        expectAsWalked("the control listed again");
        earlier.insert(earlier.end(), controls.begin(), controls.end());
    }
}

// Entering grays the painter's menu but the Format popup and Tab Order, which is checked, and
// disables the style commands; leaving restores both and renumbers.
TEST_F(TabOrderTest, TheModeGraysTheMenuAndLeavingRenumbers) {
    TestControl* a = Numbered(5);
    TestControl* b = Numbered(3);
    QXWS_UtilSelectObject(painter, a, {.select = true});
    HMENU menu = QXSYS_GetPainterMenu(Context(), painter->Window());
    ASSERT_NE(menu, nullptr);
    auto grayed = [&](UINT item, UINT by) { return (GetMenuState(menu, item, by) & MF_GRAYED) != 0; };

    QXWS_UtilToggleTabOrder(painter, painted);
    EXPECT_EQ(painter->TabOrderMode, 1u);
    EXPECT_TRUE(Selected().empty());
    EXPECT_TRUE(grayed(0, MF_BYPOSITION));
    EXPECT_FALSE(grayed(4, MF_BYPOSITION));
    EXPECT_FALSE(grayed(QXWS_CMD_TAB_ORDER, MF_BYCOMMAND));
    EXPECT_TRUE(grayed(QXWS_CMD_BRING_TO_FRONT, MF_BYCOMMAND));
    EXPECT_NE(GetMenuState(menu, QXWS_CMD_TAB_ORDER, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(QXSYS_GetCommandState(Context(), painter->Window(), QXWS_CMD_ALIGN_TEXT_LEFT), 2u);
    EXPECT_EQ(NumberOf(b), 10);  // entering renumbers too
    EXPECT_EQ(NumberOf(a), 20);

    QXWS_UtilTabOrderNext(painter, FALSE);
    QXWS_UtilTabOrderKey(painter, '9');
    QXWS_UtilToggleTabOrder(painter, painted);
    EXPECT_EQ(painter->TabOrderMode, 0u);
    EXPECT_EQ(painter->TabOrderContainer, nullptr);
    EXPECT_EQ(painter->TabOrderCurrent, nullptr);
    EXPECT_FALSE(grayed(0, MF_BYPOSITION));
    EXPECT_FALSE(grayed(QXWS_CMD_BRING_TO_FRONT, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuState(menu, QXWS_CMD_TAB_ORDER, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(QXSYS_GetCommandState(Context(), painter->Window(), QXWS_CMD_ALIGN_TEXT_LEFT), 0u);
    EXPECT_EQ(NumberOf(b), 10);
    EXPECT_EQ(NumberOf(a), 20);
}

// A click on a control's box or window makes it current.
TEST_F(TabOrderTest, AClickPicksTheControlUnderTheCursor) {
    TestControl* first = Numbered(10, 100, 100);
    TestControl* second = Numbered(20, 300, 100);
    EnterMode();
    struct Case {
        LONG x, y;
        CQXWS_Object* expected;
    };
    const Case kCases[] = {{310, 110, second}, {110, 110, first}, {600, 500, nullptr}};
    for (const Case& c : kCases) {
        POINT point{c.x, c.y};
        ClientToScreen(painter->SurfaceWindow, &point);
        SetCursorPos(point.x, point.y);
        QXWS_UtilTabOrderClick(painter);
        EXPECT_EQ(painter->TabOrderCurrent, c.expected) << c.x;
    }
}

// Every number shows red on the surface; the current one is blue on a red box, cleared with
// six blanks first.
TEST_F(TabOrderTest, NumbersAreDrawnInTheirBoxes) {
    TestControl* first = Numbered(10, 100, 100);
    TestControl* second = Numbered(20, 300, 100);
    EnterMode();
    auto texts = [&](size_t mark) {
        std::vector<std::string> drawn;
        for (const qxwin::DrawOp* op : qxwin::WindowDisplayList(painter->SurfaceWindow)->Since(mark)) {
            if (op->kind != qxwin::DrawKind::FormattedText) continue;
            bool opaque = op->State().bkMode == OPAQUE;
            drawn.push_back(std::string(op->Text()) + (op->State().textColor == 0x0000FF ? " red" : " blue") +
                            (opaque && op->State().bkColor == 0x0000FF ? " on red" : ""));
        }
        return drawn;
    };
    size_t mark = qxwin::MarkWindowDrawing(painter->SurfaceWindow);
    QXWS_UtilDrawTabOrder(painter, painted);
    EXPECT_EQ(texts(mark), (std::vector<std::string>{"10 red", "20 red"}));

    mark = qxwin::MarkWindowDrawing(painter->SurfaceWindow);
    QXWS_UtilSetTabOrderCurrent(painter, second);
    std::vector<std::string> current = texts(mark);
    ASSERT_EQ(current.size(), 2u);
    EXPECT_EQ(current[0].substr(0, 6), "      ");
    EXPECT_EQ(current[1], "20 blue on red");

    RECT box{};
    QXWS_UtilTabBoxRect(painter, first, first->Definition, &box);
    EXPECT_EQ(box.right, 140);
    EXPECT_EQ(box.right - box.left, 4 * Context()->AverageCharWidth);
    EXPECT_EQ(box.bottom - box.top, Context()->AverageCharHeight);
}

}  // namespace
