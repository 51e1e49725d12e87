/*
 * Drives one graph handle through its C interface: type, axis ranges, titles and text attributes,
 * recorded engine calls and the hidden data window. Settings go in as records or pointers and are
 * read back through the matching getters. Two of the tests also copy the graph and then free the
 * original or the copy, to show that neither depends on the other.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/qxrse/qxrse.h"

namespace {

// The graph is created anew for each test and freed by the destructor, so a test that frees it
// itself must put another handle in its place.
struct GraphModel : ::testing::Test {
    ~GraphModel() override { QXRSE_GraphFree(graph); }
    QXRSE_GRAPH graph = QXRSE_GraphCreate();
};

TEST_F(GraphModel, ThreeDimensionalTypes) {
    for (LONG type = 0; type <= 16; ++type) {
        QXRSE_GraphSetType(graph, type);
        // Of the types 0 to 16, nine are three-dimensional: 2, 3, 5, 7, 8, 10, 14, 15 and 16.
        const bool expected = type == 2 || type == 3 || type == 5 || type == 7 || type == 8 || type == 10 || type >= 14;
        EXPECT_EQ(QXRSE_GraphIs3D(graph) != FALSE, expected) << type;
    }
    EXPECT_FALSE(QXRSE_GraphIs3D(nullptr));
    EXPECT_EQ(QXRSE_GraphSeriesCount(graph), 1);
}

// A minimum below the maximum is taken (numbers, or dates on a date axis); anything else is
// refused and changes nothing.
TEST_F(GraphModel, TheRangeTakesAMinimumBelowTheMaximum) {
    const struct {
        double low, high;
        LONG answer;
    } kNumbers[] = {{1, 2, 0}, {2, 2, 1}, {3, 2, 1}, {-5, 0, 0}};
    // The bounds are passed by address, and the axis's data type decides whether they are read as
    // doubles or as date records. Equal bounds such as 2 and 2 are refused too.
    for (const auto& c : kNumbers) EXPECT_EQ(QXRSE_GraphSetMinMax(graph, QXRSE_AXIS_VALUES, &c.low, &c.high), c.answer) << c.low;
    GraphAxisRecord values{};
    ASSERT_TRUE(QXRSE_GraphGetAxis(graph, QXRSE_AXIS_VALUES, &values));
    // The last pair, -5 and 0, was taken, so it is what the axis now holds.
    EXPECT_EQ(values.MinimumValue, -5);
    EXPECT_EQ(values.MaximumValue, 0);
    values.DataType = 4;  // adtDate
    QXRSE_GraphSetAxis(graph, QXRSE_AXIS_VALUES, &values);
    // Years count from 1900 and months from 0, so these are 24 and 25 December 2026.
    QXVM_DateTime early{0, 126, 11, 24, 0, 0, 0, 0}, late{0, 126, 11, 25, 0, 0, 0, 0};
    EXPECT_EQ(QXRSE_GraphSetMinMax(graph, QXRSE_AXIS_VALUES, &late, &early), 1);
    EXPECT_EQ(QXRSE_GraphSetMinMax(graph, QXRSE_AXIS_VALUES, &early, &late), 0);
    ASSERT_TRUE(QXRSE_GraphGetAxis(graph, QXRSE_AXIS_VALUES, &values));
    EXPECT_EQ(values.MaxValDateTime.Day, 25);
    // Axis 7 does not exist, so even a range in proper order is refused.
    EXPECT_EQ(QXRSE_GraphSetMinMax(graph, 7, &early, &late), 1);
}

// A copy is deep: its texts are its own, and changing the original leaves it as it was.
TEST_F(GraphModel, ACopyKeepsItsOwnSettingsAndTexts) {
    QXRSE_GraphSetType(graph, 12);
    QXRSE_GraphSetTitle(graph, "Sales");
    char format[] = "#,##0";
    GraphTextAttributes title{};
    title.Format = format;
    title.Font.lfHeight = -12;
    QXRSE_GraphSetTextAttrs(graph, QXRSE_TEXT_TITLE, &title);
    GraphAxisRecord category{};
    char label[] = "Months";
    category.Label = label;
    QXRSE_GraphSetAxis(graph, QXRSE_AXIS_CATEGORY, &category);
    QXRSE_GRAPH copy = QXRSE_GraphCopy(graph);
    // Written over after the copy was made: had the copy kept a pointer to this array, its format
    // would now read "xxxxx".
    std::strcpy(format, "xxxxx");
    QXRSE_GraphSetTitle(graph, "Other");
    QXRSE_GraphSetType(graph, 1);
    // Freeing the original before any read proves that the copy shares no storage with it. The
    // copy then takes its place in the fixture, whose destructor frees it.
    QXRSE_GraphFree(graph);
    graph = copy;
    EXPECT_EQ(QXRSE_GraphGetType(copy), 12);
    EXPECT_STREQ(QXRSE_GraphGetTitle(copy), "Sales");
    GraphTextAttributes read{};
    ASSERT_TRUE(QXRSE_GraphGetTextAttrs(copy, QXRSE_TEXT_TITLE, &read));
    EXPECT_STREQ(read.Format, "#,##0");
    EXPECT_EQ(read.Font.lfHeight, -12);
    GraphAxisRecord axis{};
    ASSERT_TRUE(QXRSE_GraphGetAxis(copy, QXRSE_AXIS_CATEGORY, &axis));
    EXPECT_STREQ(axis.Label, "Months");
    // Text objects run from 1 to 9, so 10 is refused.
    EXPECT_FALSE(QXRSE_GraphGetTextAttrs(copy, 10, &read));
    EXPECT_EQ(QXRSE_GraphCopy(nullptr), nullptr);
}

TEST_F(GraphModel, EngineCallsAreRecorded) {
    // The value given to 1041 is what 1045 answers. Neither of them, nor 1046, shows up in the
    // recorded list, which keeps the other three in call order.
    QXRSE_GraphOp1041(graph, 7);
    EXPECT_EQ(QXRSE_GraphOp1045(graph), 7);
    QXRSE_GraphOp1039(graph);
    QXRSE_GraphOp1192(graph);
    QXRSE_GraphOp1220(graph);
    EXPECT_EQ(QXRSE_GraphOp1046(graph), 0);
    EXPECT_EQ(qxrse::RecordedGraphCalls(graph), (std::vector<int>{1039, 1192, 1220}));
}

// The graph's data rowsheet is one hidden window of three typed columns, kept until the graph
// is freed (a copy makes its own); the text objects show the columns of their axes.
TEST_F(GraphModel, TheDataRowsheetHoldsTheColumnsTheTextObjectsShow) {
    HWND rowsheet = nullptr, again = nullptr, expression = nullptr;
    ASSERT_TRUE(QXRSE_GraphGetDataRowsheet(graph, &rowsheet));
    ASSERT_NE(rowsheet, nullptr);
    EXPECT_FALSE(IsWindowVisible(rowsheet));
    ASSERT_TRUE(QXRSE_GraphGetDataRowsheet(graph, &again));
    EXPECT_EQ(again, rowsheet);
    ASSERT_TRUE(QXRSE_GraphGetExpressionRowsheet(graph, nullptr, &expression, QXRSE_TEXT_VALUES));
    EXPECT_EQ(expression, rowsheet);
    // Indexed by text object minus 1; 0 means that the object shows no column, as for the title.
    const LONG columns[] = {0, 3, 1, 2, 3, 1, 2, 0, 0};  // text objects 1 to 9
    for (LONG textObject = QXRSE_TEXT_TITLE; textObject <= QXRSE_TEXT_PIE; ++textObject)
        EXPECT_EQ(QXRSE_GraphGetTextColumn(graph, textObject), columns[textObject - 1]) << textObject;
    EXPECT_EQ(QXRSE_GetColumnDataType(rowsheet, 1), 1);  // char(20)
    EXPECT_EQ(QXRSE_GetColumnDataType(rowsheet, 2), 2);  // number
    EXPECT_EQ(QXRSE_GetColumnDataType(rowsheet, 3), 1);
    EXPECT_EQ(QXRSE_GetColumnDataType(rowsheet, 0), 0);
    QXRSE_GRAPH copy = QXRSE_GraphCopy(graph);
    HWND copied = nullptr;
    ASSERT_TRUE(QXRSE_GraphGetDataRowsheet(copy, &copied));
    // The copy gets a window of its own, and freeing the copy destroys that window while the
    // original's lives on.
    EXPECT_NE(copied, rowsheet);
    QXRSE_GraphFree(copy);
    EXPECT_FALSE(IsWindow(copied));
    EXPECT_TRUE(IsWindow(rowsheet));
    EXPECT_FALSE(QXRSE_GraphGetDataRowsheet(nullptr, &again));
    // A null graph also clears the output: the variable held the rowsheet's handle before this
    // call.
    EXPECT_EQ(again, nullptr);
}

}  // namespace
