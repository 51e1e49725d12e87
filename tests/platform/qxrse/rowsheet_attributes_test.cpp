#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qxrse/rowsheet_attributes.h"

namespace {

using qxrse::Attributes;
using qxrse::Item;
using qxrse::Value;

std::string Written(const Attributes& attributes) {
    std::string text;
    qxrse::WriteItems(attributes.Items(), text);
    return text;
}

Value List(std::vector<Item> items) { return {Value::Kind::List, "", std::move(items)}; }

// Names known to the engine and others, in any spelling, come back as they were first written
// and in their order; a look-up finds them in any letter case; setting a name held replaces its
// value in place, keeping its first spelling.
TEST(RowsheetAttributes, NamesKeepTheirSpellingOrderAndPlace) {
    const std::string longName(40, 'q'), longText(300, 'z');
    Attributes attributes{{"name", Value::Bare("t_1")},   {"X", Value::Bare("4")},          {"tag", Value::Quoted("a b")},
                          {"Font.Face", Value::Quoted("Arial")}, {longName, Value::Quoted(longText)}, {"", Value::Bare("plain")}};
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {{"NAME", "t_1"}, {"x", "4"}, {"TAG", "a b"}, {"font.face", "Arial"}, {"", "plain"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(attributes.Has(c.name)) << c.name;
        EXPECT_EQ(attributes.TextOf(c.name), c.text) << c.name;
        EXPECT_EQ(attributes.Find(c.name)->text, c.text) << c.name;
    }
    EXPECT_EQ(attributes.TextOf(longName), longText);
    EXPECT_FALSE(attributes.Has("y"));
    EXPECT_FALSE(attributes.Find(longName + "q"));

    attributes.Set("x", Value::Bare("5"));
    attributes.Set("font.FACE", Value::Quoted("Courier"));
    attributes.Set("y", Value::Bare("6"));
    EXPECT_EQ(Written(attributes), "name=t_1, X=5, tag=\"a b\", Font.Face=\"Courier\", " + longName + "=\"" + longText +
                                       "\", plain, y=6");
}

// List values live beside the block: each stays with its attribute while other attributes
// turn from lists to texts and back.
TEST(RowsheetAttributes, ListValuesFollowTheirAttributes) {
    Attributes attributes{{"a", List({{"", Value::Bare("1")}})}, {"b", List({{"k", Value::Bare("2")}})}, {"c", Value::Bare("3")}};
    EXPECT_EQ(attributes.TextOf("a"), "");
    attributes.Set("a", Value::Bare("text"));
    attributes.Set("c", List({{"", Value::Quoted("x")}, {"", Value::Quoted("y")}}));
    EXPECT_EQ(Written(attributes), "a=text b=(k=2) c=(\"x\", \"y\")");
    attributes.Set("b", List({{"m", Value::Bare("9")}}));
    EXPECT_EQ(attributes.Find("b")->items.at(0).name, "m");
    attributes.clear();
    EXPECT_TRUE(attributes.empty());
    EXPECT_FALSE(attributes.Has("a"));
}

}  // namespace
