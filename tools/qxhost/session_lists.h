// What the session runner reads of a view's list control (the event, function and non-visual
// object lists): each item's image, selection mark and texts, as the list shows them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/win32/windows.h"

namespace qxhost {

struct ShownListItem {
    int image = -1;  // negative: the item shows none
    bool selected = false;
    std::string text;
    std::string second;  // the second column's text, when the list has one
};

std::vector<ShownListItem> ShownListItems(HWND list);
// One line an item: the image number or "-", "*" for a selected item or a blank, then the text
// (and the second column's, after a tab).
std::string ListDump(HWND list);
// The first item whose text starts with the given one.
std::optional<int> ListItemStartingWith(HWND list, const std::string& text);

}  // namespace qxhost
