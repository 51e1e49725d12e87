#include "surface/objects/object_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A name reads back as given whether it is kept in the object or out of it, and a name longer
// than a name field is cut to the field's 120 bytes.
TEST(ObjectName, ReadsAsANameFieldWouldHoldIt) {
    const std::string inlineLongest(23, 'a');
    const std::string firstOutOfLine(24, 'b');
    const std::string fieldLongest(120, 'c');
    const std::string tooLong = std::string(120, 'd') + "tail";
    const struct {
        const char* given;
        std::string read;
    } kCases[] = {
        {nullptr, ""},
        {"", ""},
        {"cb_1", "cb_1"},
        {inlineLongest.c_str(), inlineLongest},
        {firstOutOfLine.c_str(), firstOutOfLine},
        {fieldLongest.c_str(), fieldLongest},
        {tooLong.c_str(), std::string(120, 'd')},
    };
    for (const auto& c : kCases) {
        CQXWS_ObjectName name;
        name.Assign(c.given);
        EXPECT_EQ(name.Text(), c.read) << (c.given != nullptr ? c.given : "(null)");
    }
}

// Renaming between a short and a long name never shows the text it had before.
TEST(ObjectName, ARenameReplacesTheWholeText) {
    const std::string longName = "st_a_label_with_a_long_name_1";
    const struct {
        const char* to;
    } kSteps[] = {{"cb_1"}, {longName.c_str()}, {"sle_2"}, {""}, {longName.c_str()}, {"w"}};
    CQXWS_ObjectName name;
    for (const auto& step : kSteps) {
        name.Assign(step.to);
        EXPECT_STREQ(name.Text(), step.to);
    }
}

// A name given its own text, short or long, keeps it.
TEST(ObjectName, TakesItsOwnText) {
    const std::string longName(40, 'e');
    for (const std::string& given : {std::string("cb_1"), std::string(23, 'a'), longName}) {
        CQXWS_ObjectName name;
        name.Assign(given.c_str());
        name.Assign(name.Text());
        EXPECT_EQ(name.Text(), given);
    }
}

}  // namespace
