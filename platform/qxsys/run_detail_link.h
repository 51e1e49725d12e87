// What Run follows of a master/detail form's generated rowfocuschanged script: the detail
// control it retrieves and, for each retrieval argument in order, the master column whose value
// of the current row it passes (`DETAIL.Retrieve( MASTER.GetItemNumber( lRow, "col" ), … )`).
// Scripts are not run here: a script of another shape links nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qxsys {

struct DetailRetrieve {
    std::string detail;                      // the control retrieved
    std::vector<std::string> masterColumns;  // the argument values' columns of the master
};

// The Retrieve call of the master's script whose arguments are all the master's items of the
// current row; none when the script holds no such call.
std::optional<DetailRetrieve> ReadDetailRetrieve(std::string_view script, std::string_view master);

}  // namespace qxsys
