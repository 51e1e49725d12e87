// The arrangement of a painter's views, read from and written to a layout text.
//
// An item is CODE{flag content}. The containers are "QXTV" (children side by side, as
// columns) and "QXTR" (children one below the other, as rows), each child followed by its
// share in percent and a blank, the shares adding up to 100; "QXTB" (tabs) lists its
// children and ends with the index of the selected one and a blank; "QXF" (a floating frame)
// holds one item and is followed by the four numbers of its frame (left top right bottom).
// Any other code is a view, whose content is its state string. A layout is one item, then
// the floating frames opened since, separated by blanks.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/windows.h"

enum class QXDEV_LayoutKind { View, Columns, Rows, Tabs, Floating };

struct QXDEV_LayoutNode {
    QXDEV_LayoutKind kind = QXDEV_LayoutKind::View;
    std::string code;
    int flag = 0;
    std::string state;  // a view's state string as the text gave it
    std::vector<std::unique_ptr<QXDEV_LayoutNode>> children;
    std::vector<int> shares;  // columns and rows: one per child
    int selected = 0;         // tabs
    RECT frame{};             // floating frames
    QXDEV_LayoutNode* parent = nullptr;
};

using QXDEV_Layout = std::vector<std::unique_ptr<QXDEV_LayoutNode>>;

namespace qxdev {

// The layout of a text, or nothing when the text does not parse (unbalanced braces, an
// unknown container, shares that do not add up to 100, a tab index out of range).
std::optional<QXDEV_Layout> ParseLayout(const std::string& text);

// The text of a layout; stateOf gives each view's state string (braces are left out of it so
// that the text stays readable).
std::string WriteLayout(const QXDEV_Layout& layout, const std::function<std::string(const QXDEV_LayoutNode&)>& stateOf);

// Every view of the layout, in text order.
std::vector<QXDEV_LayoutNode*> ViewsOf(const QXDEV_Layout& layout);

// The area of each view: the columns and rows split their area by the shares, tabs give it
// whole to each child, floating frames place theirs by their own numbers.
void PlaceLayout(const QXDEV_Layout& layout, const RECT& area,
                 const std::function<void(QXDEV_LayoutNode&, const RECT&)>& placeView);

// Takes an item out of its layout: its container's share goes to a neighbour, the selected
// tab stays in range, and a container left empty goes too.
void RemoveFromLayout(QXDEV_Layout& layout, QXDEV_LayoutNode* node);

// Brings the tabs that hold the node to show it.
void SelectInTabs(QXDEV_LayoutNode* node);
// True when every tabs container that holds the node shows it.
bool IsInFront(const QXDEV_LayoutNode& node);

}  // namespace qxdev
