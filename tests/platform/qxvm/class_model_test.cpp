#include "platform/qxvm/class_model.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

std::vector<std::pair<std::string, std::string>> Read(const qxvm::PropertyValues& values) {
    std::vector<std::pair<std::string, std::string>> read;
    for (const auto& [name, text] : values) read.emplace_back(name, text);
    return read;
}

// Texts of every length a length prefix changes at, empty ones and ones holding a NUL come back
// whole and in order; removing keeps the others' order; each text may be read as a C string.
TEST(PropertyValues, KeepTextsWholeInOrderThroughRemovals) {
    const std::string nul("a\0b", 3);
    const std::vector<std::pair<std::string, std::string>> given = {
        {"X", "20"},        {"Text", ""},  {"Tag", std::string(127, 't')}, {"Width", std::string(128, 'w')},
        {"Name", nul},      {"x", "30"},   {"Long", std::string(20000, 'l')},
    };
    qxvm::PropertyValues values;
    EXPECT_TRUE(values.empty());
    for (const auto& [name, text] : given) values.Add(name, text);
    EXPECT_EQ(Read(values), given);
    EXPECT_EQ(values.size(), given.size());
    for (const auto& [name, text] : values) EXPECT_EQ(name.data()[name.size()], '\0');

    values.RemoveIf([](std::string_view name) { return qxvm::SameFoldedName(name, "x"); });
    std::vector<std::pair<std::string, std::string>> left = given;
    std::erase_if(left, [](const auto& value) { return value.first == "X" || value.first == "x"; });
    EXPECT_EQ(Read(values), left);
    values.RemoveIf([](std::string_view) { return false; });
    EXPECT_EQ(Read(values), left);
    values.RemoveIf([](std::string_view) { return true; });
    EXPECT_TRUE(values.empty());
}

// A value added from a view of the block's own values (which may move as the block grows) is
// the value it viewed.
TEST(PropertyValues, AddTextsViewedInTheirOwnBlock) {
    qxvm::PropertyValues values;
    values.Add("Text", std::string(40, 'a'));
    for (int i = 0; i < 8; ++i) {
        const qxvm::PropertyValues::Value first = *values.begin();
        values.Add(first.text, first.name);
    }
    const std::vector<std::pair<std::string, std::string>> read = Read(values);
    ASSERT_EQ(read.size(), 9u);
    for (size_t i = 1; i < read.size(); ++i) EXPECT_EQ(read[i], std::make_pair(std::string(40, 'a'), std::string("Text")));
}

}  // namespace

// Each part keeps its own text whatever the others are handed, empty ones and ones holding a NUL
// included; a null text clears the part alone; a text may be a view of the block itself.
TEST(HandedSource, KeepsEachPartApartThroughChanges) {
    using Part = qxvm::HandedSource::Part;
    using Texts = std::vector<std::optional<std::string>>;
    auto read = [](const qxvm::HandedSource& source) {
        Texts texts;
        for (int part = 0; part < qxvm::HandedSource::kParts; ++part) {
            const auto text = source.Get(Part(part));
            texts.push_back(text ? std::optional<std::string>(*text) : std::nullopt);
        }
        return texts;
    };
    const std::string nul("on\0x", 4);
    const struct {
        Part part;
        std::optional<std::string> text;
        Texts expected;
    } steps[] = {
        {qxvm::HandedSource::kCreate, "create", {std::nullopt, "create", std::nullopt}},
        {qxvm::HandedSource::kDeclaration, "type a", {"type a", "create", std::nullopt}},
        {qxvm::HandedSource::kDestroy, "", {"type a", "create", ""}},
        {qxvm::HandedSource::kCreate, nul, {"type a", nul, ""}},
        {qxvm::HandedSource::kDeclaration, std::nullopt, {std::nullopt, nul, ""}},
        {qxvm::HandedSource::kDestroy, "destroy", {std::nullopt, nul, "destroy"}},
        {qxvm::HandedSource::kCreate, std::nullopt, {std::nullopt, std::nullopt, "destroy"}},
    };
    qxvm::HandedSource source;
    EXPECT_EQ(read(source), Texts(3));
    for (const auto& step : steps) {
        source.Set(step.part, step.text ? std::optional<std::string_view>(*step.text) : std::nullopt);
        EXPECT_EQ(read(source), step.expected) << int(step.part) << " " << step.text.value_or("(null)");
    }
    source.Set(qxvm::HandedSource::kDeclaration, source.Get(qxvm::HandedSource::kDestroy)->substr(1));
    EXPECT_EQ(read(source), (Texts{"estroy", std::nullopt, "destroy"}));
}
