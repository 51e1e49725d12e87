// The geometry of the WYSIWYG menu view, apart from any window: where the cells of one level of
// a menu go (the menu bar runs left to right, a drop-down or cascade top to bottom with one
// width for all its items), the frame around a level, which part of a cell a point lies in, and
// which item an arrow key moves to. The view measures the texts and keeps the rectangles.
#pragma once

#include <span>
#include <vector>

#include "platform/win32/windows.h"

class CQXWS_MenuItem;

// The measured texts of one item: label width, shortcut width and cell height.
struct QXWS_MenuCellMeasure {
    LONG labelWidth;
    LONG shortcutWidth;
    LONG height;
};

struct QXWS_MenuCellRects {
    RECT cell;
    RECT label;
    RECT shortcut;
};

enum class QXWS_MenuLevelKind { Bar, DropDown };

// The cells of one level in order, and the largest right and bottom edges of the level (the
// start point when it has no cells).
struct QXWS_MenuLevelLayout {
    std::vector<QXWS_MenuCellRects> cells;
    LONG right;
    LONG bottom;
};

// Margins of the cells: a bar cell holds its texts with 3 pixels on each side; a drop-down cell
// leaves 14 pixels on each side for the check mark and the cascade arrow.
inline constexpr LONG QXWS_BAR_CELL_MARGIN = 3;
inline constexpr LONG QXWS_DROPDOWN_CELL_MARGIN = 14;

QXWS_MenuLevelLayout QXWS_LayoutMenuLevel(QXWS_MenuLevelKind kind, POINT start,
                                          std::span<const QXWS_MenuCellMeasure> measures);

// Where the children of an item start: the menu bar's at (4, 1); a bar item's drop-down under
// its cell, a cascade right of its cell.
enum class QXWS_MenuItemPlace { Root, BarItem, DropDownItem };
POINT QXWS_MenuLevelStart(QXWS_MenuItemPlace place, const RECT& cell);
// The frame around an item's children: the bar strip across the client width for the root,
// else a box from the item's cell to 2 pixels past the level's extent.
RECT QXWS_MenuLevelBox(QXWS_MenuItemPlace place, const RECT& cell, const QXWS_MenuLevelLayout& level,
                       LONG clientWidth);

// The part of a cell a point lies in: the first half (left half of a bar cell, upper half of a
// drop-down cell, rounded toward the cell's start) and the rightmost fifth.
struct QXWS_MenuCellPart {
    bool firstHalf;
    bool rightFifth;
};
QXWS_MenuCellPart QXWS_MenuCellPartAt(QXWS_MenuLevelKind kind, const RECT& cell, POINT point);

// The item an arrow key (VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN) moves to from the current item, or
// null when it moves nowhere; keepOpen: moving along the bar from an item whose drop-down is
// open opens the target's.
struct QXWS_MenuKeyMove {
    CQXWS_MenuItem* target;
    bool keepOpen;
};
QXWS_MenuKeyMove QXWS_MenuKeyTarget(CQXWS_MenuItem* current, UINT key, bool currentOpen);
