#include <gtest/gtest.h>

#include "platform/qxsys/run_detail_link.h"

namespace {

// The script a one-to-many form generates, as its body is stored.
constexpr char kGenerated[] =
    "long lRow\r\nif rs_master_12many.Describe(\"rowsheet.queryMode\")<>\"yes\" then\r\n   lRow = rs_master_12many.GetRow()\r\n"
    "   if lRow <> 0 then\r\n      rs_detail_12many.Retrieve(&\r\n                rs_master_12many.GetItemNumber( lRow, \"cust_id\" ), & \r\n"
    "                rs_master_12many.GetItemString( lRow, \"region\" ) )\r\n   end if\r\nend if\r\n";

TEST(RunDetailLink, TheGeneratedScriptGivesTheDetailAndTheMasterColumnsInOrder) {
    const std::optional<qxsys::DetailRetrieve> call = qxsys::ReadDetailRetrieve(kGenerated, "rs_master_12many");
    ASSERT_TRUE(call.has_value());
    EXPECT_EQ(call->detail, "rs_detail_12many");
    EXPECT_EQ(call->masterColumns, (std::vector<std::string>{"cust_id", "region"}));
    // The whole event, as a library keeps it, reads the same; names compare without case.
    const std::string event = std::string("event RS_MASTER_12MANY::rowfocuschanged;") + kGenerated + "end event\r\n";
    ASSERT_TRUE(qxsys::ReadDetailRetrieve(event, "Rs_Master_12Many").has_value());
}

TEST(RunDetailLink, AScriptOfAnotherShapeLinksNothing) {
    const char* const scripts[] = {
        "beep(1)",
        "rs_detail.Retrieve()",                                             // no argument
        "rs_detail.Retrieve( 5 )",                                          // not the master's item
        "rs_detail.Retrieve( rs_other.GetItemNumber( lRow, \"id\" ) )",     // another control's item
        "rs_detail.Retrieve( rs_master.GetItemNumber( 1, \"id\" ) )",       // not the current row
        "rs_detail.Retrieve( rs_master.GetItemNumber( lRow, id ) )",        // no column name
        "rs_detail.Retrieve( rs_master.GetItemNumber( lRow, \"id\" )",      // never closed
        ".Retrieve( rs_master.GetItemNumber( lRow, \"id\" ) )",             // no detail
        "rs_detail.Retrieve( rs_master.GetItemNumber( lRow, \"a\" + \"b\" ) )", // two texts, not one column
    };
    for (const char* script : scripts) EXPECT_FALSE(qxsys::ReadDetailRetrieve(script, "rs_master").has_value()) << script;
    EXPECT_TRUE(qxsys::ReadDetailRetrieve("rs_detail.Retrieve( rs_master.GetItemNumber( lRow, \"id\" ) )", "rs_master").has_value());
}

}  // namespace
