/*
 * Works out where the cells and boxes of a menu level lie, which part of a cell a point falls in,
 * and which item an arrow key leads to. A level's start point comes from the cell that opens it,
 * the cells are laid out from there, and the level's box is drawn around the result. The key moves
 * are separate from this and follow only the links between menu items. Nothing is kept between
 * calls.
 */
#include "painters/menu/bar_menu_geometry.h"

#include <algorithm>

#include "painters/menu/menu_item.h"

namespace {

// A bar cell is as wide as its own texts; the next cell follows at its right.
void LayoutBar(POINT start, std::span<const QXWS_MenuCellMeasure> measures, QXWS_MenuLevelLayout& level) {
    LONG x = start.x;
    for (const QXWS_MenuCellMeasure& m : measures) {
        // The shortcut follows the label without a gap. With a start of 4, a label of 30 and no
        // shortcut, the cell ends at 34 plus two margins, and the next one starts there.
        RECT cell{x, start.y, x + m.labelWidth + m.shortcutWidth + 2 * QXWS_BAR_CELL_MARGIN, start.y + m.height};
        RECT label{cell.left + QXWS_BAR_CELL_MARGIN, cell.top, cell.right - QXWS_BAR_CELL_MARGIN - m.shortcutWidth,
                   cell.bottom};
        RECT shortcut{x + m.labelWidth + QXWS_BAR_CELL_MARGIN, cell.top, cell.right - QXWS_BAR_CELL_MARGIN, cell.bottom};
        level.cells.push_back({cell, label, shortcut});
        level.right = std::max(level.right, cell.right);
        level.bottom = std::max(level.bottom, cell.bottom);
        x = cell.right;
    }
}

// Drop-down cells stack downwards; once all are measured every cell gets the width of the
// widest label plus the widest shortcut plus both margins, labels left and shortcuts right.
void LayoutDropDown(POINT start, std::span<const QXWS_MenuCellMeasure> measures, QXWS_MenuLevelLayout& level) {
    LONG y = start.y, widestLabel = 0, widestShortcut = 0;
    for (const QXWS_MenuCellMeasure& m : measures) {
        widestLabel = std::max(widestLabel, m.labelWidth);
        widestShortcut = std::max(widestShortcut, m.shortcutWidth);
        // The right edge is provisional, using the widest texts so far. Labels of 40 and 60 with
        // shortcuts of 30 and 0 give 70, then 90, plus margins; the maxima never shrink, so
        // level.right ends at the full width.
        RECT cell{start.x, y, start.x + widestLabel + widestShortcut + 2 * QXWS_DROPDOWN_CELL_MARGIN, y + m.height};
        level.cells.push_back({cell, {}, {}});
        level.right = std::max(level.right, cell.right);
        level.bottom = std::max(level.bottom, cell.bottom);
        y = cell.bottom;
    }
    for (QXWS_MenuCellRects& rects : level.cells) {
        RECT& cell = rects.cell;
        cell.right = level.right;
        LONG labelLeft = cell.left + QXWS_DROPDOWN_CELL_MARGIN;
        rects.label = RECT{labelLeft, cell.top, labelLeft + widestLabel, cell.bottom};
        LONG shortcutRight = cell.right - QXWS_DROPDOWN_CELL_MARGIN;
        rects.shortcut = RECT{shortcutRight - widestShortcut, cell.top, shortcutRight, cell.bottom};
    }
}

}  // namespace

QXWS_MenuLevelLayout QXWS_LayoutMenuLevel(QXWS_MenuLevelKind kind, POINT start,
                                          std::span<const QXWS_MenuCellMeasure> measures) {
    // Right and bottom begin at the start point, so a level without cells has no extent but still
    // yields a usable box.
    QXWS_MenuLevelLayout level{{}, start.x, start.y};
    level.cells.reserve(measures.size());
    if (kind == QXWS_MenuLevelKind::Bar) LayoutBar(start, measures, level);
    else LayoutDropDown(start, measures, level);
    return level;
}

// A bar item's level opens below its cell, a drop-down item's to the right: cell {4, 1, 60, 19}
// gives (6, 21) for the first and (62, 3) for the second. The root ignores the cell.
POINT QXWS_MenuLevelStart(QXWS_MenuItemPlace place, const RECT& cell) {
    switch (place) {
    case QXWS_MenuItemPlace::Root: return POINT{4, 1};
    case QXWS_MenuItemPlace::BarItem: return POINT{cell.left + 2, cell.bottom + 2};
    case QXWS_MenuItemPlace::DropDownItem: break;
    }
    return POINT{cell.right + 2, cell.top + 2};
}

// Must match QXWS_MenuLevelStart: its offset of 2 and the 2 added here leave an equal border
// around the cells of a drop-down. The root's box spans the client width instead.
RECT QXWS_MenuLevelBox(QXWS_MenuItemPlace place, const RECT& cell, const QXWS_MenuLevelLayout& level,
                       LONG clientWidth) {
    switch (place) {
    case QXWS_MenuItemPlace::Root: return RECT{0, 0, clientWidth, level.bottom + 1};
    case QXWS_MenuItemPlace::BarItem: return RECT{cell.left, cell.bottom, level.right + 2, level.bottom + 2};
    case QXWS_MenuItemPlace::DropDownItem: break;
    }
    return RECT{cell.right, cell.top, level.right + 2, level.bottom + 2};
}

QXWS_MenuCellPart QXWS_MenuCellPartAt(QXWS_MenuLevelKind kind, const RECT& cell, POINT point) {
    LONG width = cell.right - cell.left, height = cell.bottom - cell.top;
    bool firstHalf = kind == QXWS_MenuLevelKind::Bar ? point.x - cell.left < width / 2 : point.y - cell.top < height / 2;
    // The second value marks the right fifth: in a cell from 0 to 100 it holds from x = 80. The
    // point is not checked against the cell, so the caller must know that it lies inside.
    return QXWS_MenuCellPart{firstHalf, point.x >= cell.right - width / 5};
}

namespace {

// Needs an item with a parent. QXWS_MenuKeyTarget turns the root away, and the moves that pass
// c->Parent run only below the bar, where that parent has one too.
CQXWS_MenuItem* FirstSibling(CQXWS_MenuItem* item) { return item->Parent->FirstChild; }
CQXWS_MenuItem* LastSibling(CQXWS_MenuItem* item) { return item->GetSiblingAt(-1); }
CQXWS_MenuItem* PreviousWrapping(CQXWS_MenuItem* item) {
    return item->PrevSibling != nullptr ? item->PrevSibling : LastSibling(item);
}
CQXWS_MenuItem* NextWrapping(CQXWS_MenuItem* item) {
    return item->NextSibling != nullptr ? item->NextSibling : FirstSibling(item);
}
CQXWS_MenuItem* FirstChildOrSelf(CQXWS_MenuItem* item) {
    return item->FirstChild != nullptr ? item->FirstChild : item;
}

using Move = CQXWS_MenuItem* (*)(CQXWS_MenuItem* current);

// One row per key: the move of a bar item, of an item of a bar item's drop-down, of any deeper item.
struct KeyRow {
    UINT key;
    Move bar;
    Move firstLevel;
    Move deeper;
};

// A move may give null, as VK_DOWN does on a bar item without children. Sideways moves out of a
// first drop-down wrap along the bar and land on the neighbour's first child, or on the neighbour
// itself if it has none.
const KeyRow kKeyTable[] = {
    {VK_LEFT, PreviousWrapping, [](CQXWS_MenuItem* c) { return FirstChildOrSelf(PreviousWrapping(c->Parent)); },
     [](CQXWS_MenuItem* c) { return c->Parent; }},
    {VK_RIGHT, NextWrapping,
     [](CQXWS_MenuItem* c) { return c->FirstChild != nullptr ? c->FirstChild : FirstChildOrSelf(NextWrapping(c->Parent)); },
     [](CQXWS_MenuItem* c) { return c->FirstChild; }},
    {VK_UP, LastSibling, [](CQXWS_MenuItem* c) { return c->PrevSibling != nullptr ? c->PrevSibling : c->Parent; },
     PreviousWrapping},
    {VK_DOWN, [](CQXWS_MenuItem* c) { return c->FirstChild; },
     [](CQXWS_MenuItem* c) { return c->NextSibling != nullptr ? c->NextSibling : c->Parent; }, NextWrapping},
};

}  // namespace

QXWS_MenuKeyMove QXWS_MenuKeyTarget(CQXWS_MenuItem* current, UINT key, bool currentOpen) {
    if (current == nullptr || current->Parent == nullptr) return {nullptr, false};
    const KeyRow* row = std::find_if(std::begin(kKeyTable), std::end(kKeyTable), [key](const KeyRow& r) { return r.key == key; });
    if (row == std::end(kKeyTable)) return {nullptr, false};
    // The bar test has to come first: for a bar item the grandparent is null, and the next line
    // would read through it.
    bool onBar = current->Parent->Parent == nullptr;
    bool firstLevel = !onBar && current->Parent->Parent->Parent == nullptr;
    Move move = onBar ? row->bar : firstLevel ? row->firstLevel : row->deeper;
    bool alongBar = onBar && (key == VK_LEFT || key == VK_RIGHT);
    // The flag is true only for left or right from an open bar item; VK_DOWN from the same item
    // gives false.
    return {move(current), alongBar && currentOpen};
}
