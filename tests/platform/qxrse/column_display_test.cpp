/*
 * Creates a rowsheet object from syntax text, derives one display per result column from it, and
 * checks how raw text values come out. The fixture does the first two steps for every test, so the
 * tests only index into the displays. Formats and the check box style come from the column
 * objects, while the check box's text and on value come from the table column's values list.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/qxrse/column_display.h"
#include "platform/qxrse/qxrse.h"

namespace {

// Columns of each kind, shown by column objects with and without formats, one of them a check box.
constexpr char kSyntax[] =
    "release 1;\r\n"
    "table(column=(type=number name=total dbname=\"t.total\") column=(type=long name=n dbname=\"t.n\") "
    "column=(type=date name=joined dbname=\"t.joined\") column=(type=datetime name=seen dbname=\"t.seen\") "
    "column=(type=char(10) name=code dbname=\"t.code\") column=(type=char(1) name=local dbname=\"t.local\" values=\"Local~tY/Local~tN\") "
    "column=(type=number name=plain dbname=\"t.plain\") retrieve=\"SELECT * FROM t\")\r\n"
    "column(name=total band=detail id=1 format=\"#,##0.00\")\r\n"
    "column(name=n band=detail id=2 format=\"[general]\")\r\n"
    "column(name=joined band=detail id=3 format=\"yyyy/mm/dd\")\r\n"
    "column(name=seen band=detail id=4 format=\"d mmm yyyy h:mm\")\r\n"
    "column(name=code band=detail id=5 format=\"@@-@@\")\r\n"
    "column(name=local band=detail id=6 edit.style=checkbox)\r\n"
    "column(name=plain band=detail id=7)\r\n";

class ColumnDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The object has to exist before it is dereferenced for the displays; the fatal assertion
        // leaves SetUp early and keeps the test body from running.
        object = QXRSE_CreateFromSyntax(kSyntax, nullptr, 0, 0);
        ASSERT_NE(object, nullptr);
        // Seven names for the seven table columns, in the same order, so index 0 is total and
        // index 5 is local.
        displays = qxrse::ColumnDisplays(*object, {"total", "n", "joined", "seen", "code", "local", "plain"});
    }
    void TearDown() override { QXRSE_FreeObject(object); }

    QXRSE_OBJECT object = nullptr;
    std::vector<qxrse::ColumnDisplay> displays;
};

TEST_F(ColumnDisplayTest, EachValueIsShownInItsColumnsFormatWhenItFits) {
    // Under "#,##0.00" the text 1234.5 gains a separator and a second decimal, giving 1,234.50;
    // the format "h:mm" drops the seconds of 10:07:00.
    struct Case {
        size_t column;
        const char* value;
        const char* shown;
    } const cases[] = {
        {0, "12.5", "12.50"},
        {0, "1234.5", "1,234.50"},
        {0, "-3", "-3.00"},
        {0, "", ""},          // NULL stays empty
        {0, "n/a", "n/a"},    // not a number: as it stands
        {1, "42", "42"},
        {2, "2024-01-05", "2024/01/05"},
        {2, "someday", "someday"},
        {3, "2024-01-05 10:07:00", "5 Jan 2024 10:07"},
        {4, "abcd", "ab-cd"},
        {6, "12.5", "12.5"},  // no format
    };
    for (const Case& c : cases) EXPECT_EQ(displays[c.column].Shown(c.value), c.shown) << c.column << " " << c.value;
}

TEST_F(ColumnDisplayTest, ACheckBoxColumnIsCheckedByItsOnValueAndKeepsItsText) {
    // The first entry of the values list, Local~tY, supplies both the text "Local" and the on
    // value "Y".
    const qxrse::ColumnDisplay& local = displays[5];
    EXPECT_TRUE(local.checkBox);
    EXPECT_EQ(local.checkBoxText, "Local");
    EXPECT_TRUE(local.Checked("Y"));
    EXPECT_FALSE(local.Checked("N"));
    EXPECT_FALSE(local.Checked(""));
    EXPECT_FALSE(displays[0].checkBox);
    EXPECT_FALSE(displays[0].Checked("Y"));
    EXPECT_EQ(local.name, "local");
}

TEST_F(ColumnDisplayTest, AResultOfAnotherWidthGetsPlainDisplaysUnderItsNames) {
    // Two names cannot be matched to seven columns, so "12.5" stays as it is instead of taking the
    // first column's format.
    const std::vector<qxrse::ColumnDisplay> other = qxrse::ColumnDisplays(*object, {"a", "b"});
    ASSERT_EQ(other.size(), 2u);
    EXPECT_EQ(other[0].name, "a");
    EXPECT_EQ(other[0].Shown("12.5"), "12.5");
    EXPECT_FALSE(other[1].checkBox);
}

}  // namespace
