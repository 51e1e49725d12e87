/*
 * Sets an axis range from two texts and reads it back as text, once per data type and kind of bad
 * input. Each row gets a fresh graph whose axis type is set first, because the type decides how
 * the texts are read.
 */
#include "platform/qxrse/graph_axis_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Owns one graph from construction to destruction, so no range carries over from one row to the
// next.
struct GraphHolder {
    GraphHolder() : graph(QXRSE_GraphCreate()) {}
    ~GraphHolder() { QXRSE_GraphFree(graph); }
    // Setting writes a whole record, so the current one is read first and only its type is
    // changed.
    void SetDataType(LONG axis, LONG type) {
        GraphAxisRecord record{};
        QXRSE_GraphGetAxis(graph, axis, &record);
        record.DataType = type;
        QXRSE_GraphSetAxis(graph, axis, &record);
    }
    std::string Range(LONG axis, bool maximum) {
        char buffer[100];
        (maximum ? QXRSE_GraphGetMaximumValue : QXRSE_GraphGetMinimumValue)(graph, axis, buffer, sizeof buffer);
        return buffer;
    }
    QXRSE_GRAPH graph;
};

// A range typed as text is read by the axis's data type and shown back in its form; a text that
// is not a value of the type, or a minimum not below the maximum, leaves the axis as it was.
TEST(GraphAxisTexts, ARangeIsReadAndShownByTheAxisDataType) {
    struct Case {
        LONG dataType;
        const char* minimum;
        const char* maximum;
        LONG answer;
        const char* shownMinimum;
        const char* shownMaximum;
    };
    const Case cases[] = {
        {2, "1.5", "20", 0, "1.5", "20"},
        {2, "20", "1.5", 1, "", ""},
        {2, "1x", "20", 1, "", ""},
        {2, "", "20", 1, "", ""},
        {4, "1/2/2024", "12/31/2024", 0, "1/2/2024", "12/31/2024"},
        {4, "12/31/2024", "1/2/2024", 1, "", ""},
        {5, "8:00", "17:30", 0, "8:00:00", "17:30:00"},
        {3, "1/2/2024 8:00", "1/3/2024 9:15:30", 0, "1/2/2024 8:00:00", "1/3/2024 9:15:30"},
    };
    for (const Case& row : cases) {
        GraphHolder holder;
        holder.SetDataType(QXRSE_AXIS_VALUES, row.dataType);
        // Taken after the type is set and before the attempt, so a refused range can be compared
        // with the axis as it stood.
        const std::string before = holder.Range(QXRSE_AXIS_VALUES, false);
        // Only zero against non-zero is compared; the table's 1 stands for any refusal.
        EXPECT_EQ(QXRSE_GraphSetMinMaxText(holder.graph, QXRSE_AXIS_VALUES, row.minimum, row.maximum) != 0, row.answer != 0)
            << row.minimum << " " << row.maximum;
        if (row.answer != 0) {
            EXPECT_EQ(holder.Range(QXRSE_AXIS_VALUES, false), before);
            continue;
        }
        // The shown form may differ from the typed one: 8:00 comes back as 8:00:00.
        EXPECT_EQ(holder.Range(QXRSE_AXIS_VALUES, false), row.shownMinimum);
        EXPECT_EQ(holder.Range(QXRSE_AXIS_VALUES, true), row.shownMaximum);
    }
    GraphHolder holder;
    // There is no axis 7: reading gives an empty text and setting is refused.
    EXPECT_EQ(holder.Range(7, false), "");
    EXPECT_NE(QXRSE_GraphSetMinMaxText(holder.graph, 7, "1", "2"), 0);
}

}  // namespace
