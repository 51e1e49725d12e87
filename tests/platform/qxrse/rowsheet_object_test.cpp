#include <gtest/gtest.h>

#include <string>

#include "platform/qxrse/rowsheet_object.h"

namespace {

using qxrse::FormItem;
using qxrse::Value;

std::string TextOf(const FormItem& item, const std::string& name) {
    const Value* value = item.Attribute(name);
    return value != nullptr ? value->text : "(none)";
}

// An object's attributes are found and set by name in any letter case, however its list came
// about: past the first sixteen, added to the list directly, or the list replaced as a whole.
TEST(RowsheetObjectAttributes, AreFoundAndSetByNameHoweverTheListCameAbout) {
    FormItem item;
    for (int i = 0; i < 20; ++i) item.attributes.push_back({"a" + std::to_string(i), Value::Bare(std::to_string(i))});
    item.MarkAttributes();
    item.attributes.push_back({"late", Value::Bare("1")});  // not marked
    const struct {
        const char* name;
        const char* text;
    } kFound[] = {{"a0", "0"}, {"A15", "15"}, {"a19", "19"}, {"LATE", "1"}, {"a20", "(none)"}, {"", "(none)"}};
    for (const auto& c : kFound) EXPECT_EQ(TextOf(item, c.name), c.text) << c.name;

    item.SetAttribute("A3", Value::Bare("30"));
    item.SetAttribute("a18", Value::Bare("180"));
    item.SetAttribute("Late", Value::Bare("2"));
    item.SetAttribute("new", Value::Quoted("n"));
    EXPECT_EQ(item.attributes.size(), 22u);  // replaced in place, the new one appended
    EXPECT_EQ(TextOf(item, "a3"), "30");
    EXPECT_EQ(TextOf(item, "a18"), "180");
    EXPECT_EQ(TextOf(item, "late"), "2");
    EXPECT_EQ(item.attributes.back().name, "new");

    item.attributes = {{"name", Value::Bare("t_1")}, {"a3", Value::Bare("3")}};  // marks now stale
    EXPECT_EQ(TextOf(item, "a0"), "(none)");
    EXPECT_EQ(TextOf(item, "A3"), "3");
    EXPECT_EQ(item.NameView(), "t_1");
}

}  // namespace
