/*
 * Checks the text forms in which an edit style keeps its values: a check box's label with its data
 * values, and a spin range's two ends. Check box parts are built into one text and read back, and
 * texts the builder would not write are given to the reader alone. The spin range is built once
 * and read from several spellings.
 */
#include "painters/form/check_box_text.h"

#include <gtest/gtest.h>

namespace {

TEST(CheckBoxText, PartsAreBuiltAndReadBack) {
    // The parts read back have their own field because the round trip is not exact. An empty label
    // is written as one space, and "/x" becomes " //x" and is read as " /x", since the reader
    // skips a leading slash. Other slashes are doubled, as a single one parts the entries.
    const struct {
        PF_CheckBoxParts parts;
        // Only with three states is Other written, as a third entry that repeats the label.
        bool threeStates;
        const char* text;
        PF_CheckBoxParts read;
    } cases[] = {
        {{"A/B", "1", "0", ""}, false, "A//B\t1/A//B\t0", {"A/B", "1", "0", ""}},
        {{"", "Y", "N", ""}, false, " \tY/\tN", {" ", "Y", "N", ""}},
        {{"/x", "1", "0", "?"}, true, " //x\t1/ //x\t0/ //x\t?", {" /x", "1", "0", "?"}},
        {{"Local", "Y", "N", "U"}, true, "Local\tY/Local\tN/Local\tU", {"Local", "Y", "N", "U"}},
        {{"T", "a/b", "c", ""}, false, "T\ta//b/T\tc", {"T", "a/b", "c", ""}},
    };
    for (const auto& c : cases) {
        const std::string text = PF_BuildCheckBoxText(c.parts, c.threeStates);
        EXPECT_EQ(text, c.text);
        const PF_CheckBoxParts read = PF_ReadCheckBoxText(text);
        EXPECT_EQ(read.Text, c.read.Text) << c.text;
        EXPECT_EQ(read.On, c.read.On) << c.text;
        EXPECT_EQ(read.Off, c.read.Off) << c.text;
        EXPECT_EQ(read.Other, c.read.Other) << c.text;
    }
}

TEST(CheckBoxText, OddTextsAreReadAsFarAsTheyGo) {
    // The label comes from the first entry alone. A text without a tab has no label, so "plain" is
    // read as the On value.
    const struct {
        const char* text;
        PF_CheckBoxParts read;
    } cases[] = {
        {"/T\t1/T\t0", {"T", "1", "0", ""}},          // a leading "/" is skipped
        {"T\t1/T\t0/", {"T", "1", "0", ""}},          // a last "/" is dropped
        {"T\t1/U\t2/V\t3/W\t4", {"T", "1", "2", "3"}},  // three values at most; later texts dropped
        {"", {"", "", "", ""}},
        {"plain", {"", "plain", "", ""}},
    };
    for (const auto& c : cases) {
        const PF_CheckBoxParts read = PF_ReadCheckBoxText(c.text);
        EXPECT_EQ(read.Text, c.read.Text) << c.text;
        EXPECT_EQ(read.On, c.read.On) << c.text;
        EXPECT_EQ(read.Off, c.read.Off) << c.text;
        EXPECT_EQ(read.Other, c.read.Other) << c.text;
    }
}

TEST(SpinRange, MinimumAndMaximum) {
    EXPECT_EQ(PF_BuildSpinRange({"1", "10"}), "1~~10");
    // A single "~" also parts the ends, as in "-3~9", yet the leading one in "~5~~7" stays in the
    // minimum. With no "~", as in "12", both ends are empty.
    const struct {
        const char* text;
        const char* min;
        const char* max;
    } cases[] = {{"1~~10", "1", "10"}, {"~5~~7", "~5", "7"}, {"-3~9", "-3", "9"}, {"12", "", ""}, {"", "", ""}};
    for (const auto& c : cases) {
        const PF_SpinRange range = PF_ReadSpinRange(c.text);
        EXPECT_EQ(range.Min, c.min) << c.text;
        EXPECT_EQ(range.Max, c.max) << c.text;
    }
}

}  // namespace
