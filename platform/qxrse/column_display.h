// What a rowsheet's columns show of their values at run time: each value in its column's display
// format (read by the run-time library's number, date and text formats, by the column's type),
// and a column edited as a check box drawn as one, checked when the value is its "on" value.
//
// Ownership: plain values.
#pragma once

#include <string>
#include <vector>

#include "platform/qxrse/rowsheet_object.h"

namespace qxrse {

class ColumnDisplay {
public:
    // The column's name in the rowsheet, as a script names it.
    std::string name;
    bool checkBox = false;
    // A check box's text, shown beside it.
    std::string checkBoxText;

    // The value as the column shows it: formatted when the column has a format the value fits
    // (a number column's value a number, a date column's a date), otherwise as it stands; NULL
    // (empty) stays empty.
    std::string Shown(const std::string& value) const;
    // For a check box: the value is its "on" value.
    bool Checked(const std::string& value) const { return checkBox && value == onValue_; }

private:
    friend std::vector<ColumnDisplay> ColumnDisplays(RowsheetObject& object, const std::vector<std::string>& resultColumns);
    int kind_ = 0;          // the table column's value type (ValueTypeOf)
    std::string prepared_;  // the prepared format; empty: none
    std::string onValue_;
};

// One display for each result column: the table column at its place (the table lists the
// SELECT's columns in order) and the column object showing it; a result of another width than
// the table gets plain displays under the result's names.
std::vector<ColumnDisplay> ColumnDisplays(RowsheetObject& object, const std::vector<std::string>& resultColumns);

}  // namespace qxrse
