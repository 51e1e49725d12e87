#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qxrse/rowsheet_modify.h"
#include "platform/qxrse/rowsheet_testing.h"

namespace {

using Names = std::vector<std::string>;

HWND Rowsheet(INT_PTR id) { return reinterpret_cast<HWND>(id); }

struct RowsheetModify : ::testing::Test {
    RowsheetModify() { qxrse::Reset(); }
    ~RowsheetModify() override { qxrse::Reset(); }
};

std::string Answer(HWND rowsheet, const char* text) {
    const char* error = QXRSE_Modify(rowsheet, text);
    return error != nullptr ? error : "";
}

// Each text runs against the objects the rowsheet holds after the cases before it.
TEST_F(RowsheetModify, CreateAndDestroyChangeTheNamedObjects) {
    HWND rowsheet = Rowsheet(0x51);
    qxrse::AddObject(rowsheet, "name_t");
    const struct {
        const char* text;
        bool done;
        Names after;
    } kCases[] = {
        {"destroy NAME_T", true, {}},
        {"destroy name_t", false, {}},
        {"create text(band=header name=name_t text='it~'s~ta~~b' x='1')", true, {"name_t"}},
        {"create column(band=detail name=id x='2')\tid.color='255'\t", false, {"name_t", "id"}},
        {"create text(band=detail x='3')", false, {"name_t", "id"}},
        {"create text(band=detail name=Name_T)", false, {"name_t", "id"}},
        {"rowsheet.grid.lines='1'", false, {"name_t", "id"}},
        {"\t destroy id \tdestroy name_t", true, {}},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(Answer(rowsheet, c.text).empty(), c.done) << c.text;
        EXPECT_EQ(qxrse::Objects(rowsheet), c.after) << c.text;
    }
    EXPECT_EQ(qxrse::ModifyTexts(rowsheet).size(), std::size(kCases));
    EXPECT_EQ(qxrse::ModifyTexts(rowsheet).front(), "destroy NAME_T");
    EXPECT_TRUE(qxrse::Objects(Rowsheet(0x52)).empty());
}

// A quoted value with an escaped tab does not split the statement, and its quote and tilde
// escapes are undone in the name.
TEST_F(RowsheetModify, EscapesInsideQuotesAreKeptInOneStatement) {
    HWND rowsheet = Rowsheet(0x61);
    EXPECT_EQ(Answer(rowsheet, "create text(text='a~tb\tc' name='it~'s')"), "");
    EXPECT_EQ(qxrse::Objects(rowsheet), Names{"it's"});
}

}  // namespace
