// Writing menu items into menu clipboard records (menu_clip_records.h gives their layout), and
// the estimate of their size.
#pragma once

#include "painters/menu/menu_item.h"

#include <vector>

// Bytes the records of the item and its subtree take at most.
SIZE_T QXWS_GetMenuClipItemSize(CQXWS_MenuItem* item);

// The records of the items, each followed by its subtree, in the order given; moved marks them
// as written by Cut or a drag move. Empty when there is nothing to write.
std::vector<BYTE> QXWS_WriteMenuClipRecords(const std::vector<CQXWS_MenuItem*>& items, BOOL moved);
