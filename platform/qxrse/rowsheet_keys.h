// Where a Describe or Modify key lives in a rowsheet object: `rowsheet.KEY` in the settings,
// `rowsheet.table.KEY` in the table's attributes, `rowsheet.BAND.KEY` in a band, and
// `OBJECT.ATTRIBUTE` in the object, or for a column object's table attributes (coltype, values,
// key ...) in its table column, and `COLUMN.ATTRIBUTE` of those in a table column no object shows. Describe and Modify share the one mapping.
#pragma once

#include <string>
#include <string_view>

#include "platform/qxrse/rowsheet_object.h"

namespace qxrse {

struct KeyPlace {
    Attributes* attributes = nullptr;  // null: the key names no place
    std::string name;                  // the attribute's name there
};

// A key after "rowsheet.".
KeyPlace RowsheetKeyPlace(RowsheetObject& object, std::string_view key);
// An attribute of one of the rowsheet's objects.
KeyPlace ObjectKeyPlace(RowsheetObject& object, FormItem& item, std::string_view attribute);
// A table attribute (update, key, values ...) of a table column no object shows, by the column's
// name; no place for other attributes or an unknown column.
KeyPlace TableColumnKeyPlace(RowsheetObject& object, std::string_view column, std::string_view attribute);

// The default a known rowsheet setting answers while the rowsheet does not set it; null for
// others.
const char* SettingDefault(std::string_view name);

// Attributes that hold whole numbers.
bool IsNumberAttribute(std::string_view name);

}  // namespace qxrse
