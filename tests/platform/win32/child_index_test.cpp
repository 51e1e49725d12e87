#include "platform/win32/child_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/win32/child_ids.h"
#include "platform/win32/window_table.h"
#include "tests/support/window_test.h"

namespace {

using qxtest::WindowTest;

class ChildIndexTest : public WindowTest {};

bool Meet(const RECT& a, const RECT& b) {
    RECT both{};
    return IntersectRect(&both, &a, &b) != FALSE;
}

RECT PlaceOf(HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Whether the rectangles lie within `margin` pixels of each other.
bool CloseTo(const RECT& a, const RECT& b, LONG margin) {
    const RECT grown{a.left - margin, a.top - margin, a.right + margin, a.bottom + margin};
    return Meet(grown, b);
}

// Children packed into a few cells of the parent's index (many to a cell), spread or wide,
// moved a few pixels (across a cell's edge or not), moved anywhere, resized and destroyed in a
// mix: every part of the parent (of a few cells, or of so many that the index reads all it
// files) is answered every live child whose rectangle meets it, each once, no destroyed one, and no child of a size filed by cell that lies far from the part (a
// child still filed under a cell it left).
TEST_F(ChildIndexTest, APartIsAnsweredEachChildThatMeetsItThroughMovesAndDestruction) {
    struct Case {
        const char* label;
        int children;
        LONG area;     // the children lie in the parent's top-left square of this side
        LONG largest;  // the widest and highest a child gets
        LONG parts;    // the widest and highest a part asked about gets
    };
    const Case cases[] = {
        {"many in one cell", 120, 32, 20, 40},
        {"packed over a few cells", 400, 128, 40, 40},
        {"spread, some wide", 300, 600, 300, 40},
        {"few, asked about parts of many cells", 20, 400, 90, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        HWND parent = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, RECT{0, 0, 800, 700});
        uint32_t seed = 12345;
        auto next = [&seed](LONG below) {
            seed = seed * 1664525u + 1013904223u;
            return LONG((seed >> 8) % uint32_t(below));
        };
        auto somewhere = [&] {
            const LONG left = next(c.area), top = next(c.area);
            return RECT{left, top, left + 1 + next(c.largest), top + 1 + next(c.largest)};
        };
        std::vector<HWND> live;
        for (int i = 0; i < c.children; ++i) {
            const RECT rect = somewhere();
            live.push_back(Make(WS_CHILD | WS_VISIBLE, parent, i + 1, rect));
        }
        std::vector<HWND> gone;
        for (int round = 0; round < 4; ++round) {
            for (size_t i = 0; i < live.size(); i += 1 + size_t(next(3))) {
                RECT rect = somewhere();
                if (next(2) == 0) {  // a small move of where it is
                    rect = PlaceOf(live[i]);
                    OffsetRect(&rect, next(41) - 20, next(41) - 20);
                }
                SetWindowPos(live[i], nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                             SWP_NOZORDER | SWP_NOACTIVATE);
            }
            for (size_t i = size_t(next(7)); i < live.size(); i += 7) {
                DestroyWindow(live[i]);
                gone.push_back(live[i]);
                live.erase(live.begin() + std::ptrdiff_t(i));
            }
            const qxwin::Window* window = qxwin::LookUp(parent);
            ASSERT_NE(window, nullptr);
            for (LONG y = 0; y < c.area + c.largest; y += 13)
                for (LONG x = 0; x < c.area + c.largest; x += 17) {
                    const RECT part{x, y, x + 1 + next(c.parts), y + 1 + next(c.parts)};
                    const std::vector<HWND> answered = window->IndexOfChildren().Near(part);
                    const std::set<HWND> once(answered.begin(), answered.end());
                    ASSERT_EQ(once.size(), answered.size()) << "a child answered twice";
                    for (HWND child : live) {
                        const RECT place = PlaceOf(child);
                        if (Meet(place, part)) {
                            ASSERT_TRUE(once.count(child)) << "round " << round;
                        }
                        const bool filedByCell = place.right - place.left < 200 && place.bottom - place.top < 200;
                        if (filedByCell && once.count(child)) {
                            ASSERT_TRUE(CloseTo(place, part, 64)) << "round " << round;
                        }
                    }
                    for (HWND child : gone) {
                        ASSERT_FALSE(once.count(child)) << "a destroyed child answered";
                    }
                }
        }
        DestroyWindow(parent);
    }
}

}  // namespace

namespace {

// The lowest free id of a parent's children, as asking GetDlgItem for each id from the start
// up tells it, through children made, destroyed, renumbered and sharing an id, asked from two
// starts in turn (each search going on from where the last one from its start ended).
TEST_F(ChildIndexTest, TheLowestFreeChildIdIsTheFirstGetDlgItemAnswersNullFor) {
    HWND parent = Make(WS_OVERLAPPEDWINDOW);
    std::vector<HWND> children;
    auto bruteForce = [&](int from) {
        while (GetDlgItem(parent, from) != nullptr) ++from;
        return from;
    };
    auto check = [&](const char* step) {
        for (int from : {1000, 1004, 1000, 1004})
            EXPECT_EQ(qxwin::LowestFreeChildId(parent, from), bruteForce(from)) << step << " from " << from;
    };
    auto make = [&](int id) { children.push_back(Make(WS_CHILD, parent, id)); };
    check("no child");
    for (int id = 1000; id < 1010; ++id) make(id);
    check("ten children in a run");
    DestroyWindow(children[3]);
    check("the fourth destroyed");
    make(1003);
    check("its id taken again");
    SetWindowLongA(children[5], GWL_ID, 2000);
    check("the sixth renumbered");
    make(1001);
    DestroyWindow(children[1]);
    check("one of two children sharing an id destroyed");
    DestroyWindow(children.back());
    check("the other destroyed too");
    for (int id = 1010; id < 1100; ++id) make(id);
    DestroyWindow(children[0]);
    check("many more, the first destroyed");
    EXPECT_EQ(qxwin::LowestFreeChildId(nullptr, 1000), 1000);
}

}  // namespace
