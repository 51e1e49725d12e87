// The rows of the property list view: a header row where a named group begins, then one row per
// entry the list shows, the groups in the order of their first entries and a group's entries by
// their Order; and the text a row shows for an entry's value.
// The view paints, hit-tests and scrolls by these rows; the host reads the list through them.
#pragma once

#include <string>
#include <vector>

#include "platform/qxdev/property_list.h"

struct QXDEV_PropertyRow {
    std::string group;                       // the group a header row names
    CQXDEV_PropertyEntry* entry = nullptr;   // null for a header row
};

namespace qxdev {

inline constexpr int kPropertyRowHeight = 18;

std::vector<QXDEV_PropertyRow> PropertyRows(const CQXDEV_PropertyList& list);
// The text of the choice whose value the entry holds, else the value itself.
std::string ShownValue(const CQXDEV_PropertyEntry& entry);

}  // namespace qxdev
