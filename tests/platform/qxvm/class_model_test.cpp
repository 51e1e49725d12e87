#include "platform/qxvm/class_model.h"
#include "platform/qxvm/catalog/enumerations.h"
#include "platform/qxvm/catalog/system_classes.h"
#include "platform/qxvm/type_codes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

template <typename Block>
std::vector<std::pair<std::string, std::string>> Read(const qxvm::BasicPropertyValues<Block>& values) {
    std::vector<std::pair<std::string, std::string>> read;
    for (const auto& [name, text] : values) read.emplace_back(name, text);
    return read;
}

// Texts of every length a length prefix changes at, empty ones and ones holding a NUL, names of
// attributes and others (of the lengths a name's prefix changes at), come back whole and in
// order; removing keeps the others' order; each text may be read as a C string.
TEST(PropertyValues, KeepTextsWholeInOrderThroughRemovals) {
    const std::string nul("a\0b", 3);
    const std::vector<std::pair<std::string, std::string>> given = {
        {"X", "20"},        {"Text", ""},  {"Tag", std::string(127, 't')}, {"Width", std::string(128, 'w')},
        {"Name", nul},      {"x", "30"},   {"Long", std::string(20000, 'l')}, {"cb_1.X", "5"},
        {std::string(63, 'n'), "a"},       {std::string(64, 'm'), "b"},       {"", "c"},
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

    // A value named by an attribute's name does not keep the name's bytes.
    values.Add("Height", "24");
    EXPECT_LT(values.Bytes().size(), std::string_view("Height").size());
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

// Values gathered in a growing text and those a class keeps in a block of their size read the
// same, compare equal and stay apart from their copies.
TEST(PropertyValues, GatheredAndKeptValuesAreTheSameAndCopiesStayApart) {
    const std::vector<std::pair<std::string, std::string>> given = {{"X", "20"}, {"Text", ""}, {"Tag", std::string(300, 't')}};
    qxvm::BasicPropertyValues<std::string> gathered;
    for (const auto& [name, text] : given) gathered.Add(name, text);
    const qxvm::PropertyValues kept(gathered);
    EXPECT_EQ(Read(kept), given);
    EXPECT_TRUE(kept == gathered);
    qxvm::PropertyValues copy = kept;
    copy.RemoveIf([](std::string_view name) { return name == "Text"; });
    copy.Add("Y", "30");
    EXPECT_EQ(Read(kept), given);
    EXPECT_EQ(Read(copy), (std::vector<std::pair<std::string, std::string>>{given[0], given[2], {"Y", "30"}}));
    EXPECT_FALSE(copy == gathered);
    copy = kept;
    EXPECT_TRUE(copy == kept);
    EXPECT_TRUE(qxvm::PropertyValues(qxvm::BasicPropertyValues<std::string>()).empty());
}

// A rare list answers as a vector given the same steps; reading one never made, through a path
// that may change it too, makes nothing (it reads as the one shared empty list), and a copy is
// a list of its own.
// Every system attribute name has a number, the first names seen in catalog order the lowest,
// and its number gives the name back; any other text (another letter case, a longer or shorter
// text, an empty one) has none. A property value of a numbered name answers that number.
TEST(AttributeNames, EachSystemAttributeNameHasTheNumberOfItsPlaceAndNoOtherTextHasOne) {
    std::vector<std::string> names;
    for (const auto& def : qxvm::catalog::SystemClasses())
        for (const auto& block : def.attributes)
            for (const auto& attribute : block.attributes)
                if (std::ranges::find(names, attribute.name) == names.end()) names.emplace_back(attribute.name);
    ASSERT_EQ(qxvm::AttributeNames::ByNumber().size(), names.size());
    auto placeOf = [&](const std::string& text) {
        const auto at = std::ranges::find(names, text);
        return at == names.end() ? -1 : int(at - names.begin());
    };
    for (size_t number = 0; number < names.size(); ++number) {
        const std::string& name = names[number];
        EXPECT_EQ(qxvm::AttributeNames::NumberOf(name), int(number)) << name;
        EXPECT_EQ(qxvm::AttributeNames::ByNumber()[number], name);
        std::string upper = name, lower = name;
        for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        for (const std::string& other : {upper, lower, name + "x", name.substr(0, name.size() - 1), "x" + name})
            EXPECT_EQ(qxvm::AttributeNames::NumberOf(other), placeOf(other)) << other;
    }
    for (const std::string& other : {std::string(), std::string(200, 'X'), std::string("NoSuchAttribute")})
        EXPECT_EQ(qxvm::AttributeNames::NumberOf(other), -1) << other;
    qxvm::PropertyValues values;
    for (const char* name : {"X", "Text", "il_count", "x"}) values.Add(name, "1");
    for (auto value = values.begin(); value != values.end(); ++value)
        EXPECT_EQ(value.NameNumber(), qxvm::AttributeNames::NumberOf((*value).name)) << (*value).name;
}

TEST(RareList, AnswersAsAVectorGivenTheSameStepsAndIsMadeOnlyByChanges) {
    using Step = void (*)(qxvm::RareList<int>&, std::vector<int>&);
    const struct {
        const char* what;
        Step step;
    } steps[] = {
        {"reserve 0", [](auto& rare, auto& vector) { rare.reserve(0), vector.reserve(0); }},
        {"resize 0", [](auto& rare, auto& vector) { rare.resize(0), vector.resize(0); }},
        {"erase none", [](auto& rare, auto& vector) { rare.EraseIf([](int) { return true; }), std::erase_if(vector, [](int) { return true; }); }},
        {"push 1", [](auto& rare, auto& vector) { rare.push_back(1), vector.push_back(1); }},
        {"emplace 2", [](auto& rare, auto& vector) { rare.emplace_back(2), vector.emplace_back(2); }},
        {"insert 0 at the front", [](auto& rare, auto& vector) { rare.insert(rare.begin(), 0), vector.insert(vector.begin(), 0); }},
        {"resize 5", [](auto& rare, auto& vector) { rare.resize(5), vector.resize(5); }},
        {"set [4]", [](auto& rare, auto& vector) { rare[4] = 7, vector[4] = 7; }},
        {"erase the second", [](auto& rare, auto& vector) { rare.erase(rare.begin() + 1), vector.erase(vector.begin() + 1); }},
        {"erase the odd", [](auto& rare, auto& vector) { rare.EraseIf([](int v) { return v % 2 != 0; }), std::erase_if(vector, [](int v) { return v % 2 != 0; }); }},
        {"assign {3, 4}", [](auto& rare, auto& vector) { rare = std::vector<int>{3, 4}, vector = {3, 4}; }},
        {"clear", [](auto& rare, auto& vector) { rare.clear(), vector.clear(); }},
        {"push 9", [](auto& rare, auto& vector) { rare.push_back(9), vector.push_back(9); }},
    };
    const qxvm::RareList<int> never;
    qxvm::RareList<int> rare;
    std::vector<int> vector;
    for (const auto& step : steps) {
        step.step(rare, vector);
        std::vector<int> read;
        for (int& value : rare) read.push_back(value);  // a non-const walk
        EXPECT_EQ(read, vector) << step.what;
        EXPECT_EQ(rare.Read(), vector) << step.what;
        EXPECT_EQ(rare.size(), vector.size()) << step.what;
        EXPECT_EQ(rare.empty(), vector.empty()) << step.what;
        if (!vector.empty()) {
            EXPECT_EQ(rare.back(), vector.back()) << step.what;
        }
        // Made once something is put in it, and given up again when cleared.
        EXPECT_EQ(&rare.Read() == &never.Read(), vector.empty()) << step.what;
    }
    qxvm::RareList<int> copy = rare;
    copy.push_back(10);
    EXPECT_EQ(rare.Read(), std::vector<int>{9});
    EXPECT_EQ(copy.Read(), (std::vector<int>{9, 10}));
    qxvm::RareList<int> copyOfNone = never;
    EXPECT_EQ(&copyOfNone.Read(), &never.Read());
}

using HandedTexts = std::array<std::optional<std::string>, qxvm::HandedSource::kParts>;

// A source made the way a compile makes it: sized for the parts, then each written in its room.
qxvm::HandedSource Made(const HandedTexts& texts) {
    uint8_t present = 0;
    qxvm::HandedSource::Sizes sizes{};
    for (int part = 0; part < qxvm::HandedSource::kParts; ++part)
        if (texts[part]) present |= uint8_t(1u << part), sizes[part] = uint32_t(texts[part]->size());
    qxvm::HandedSource made = qxvm::HandedSource::Sized(present, sizes);
    for (int part = 0; part < qxvm::HandedSource::kParts; ++part)
        if (texts[part]) std::copy(texts[part]->begin(), texts[part]->end(), made.Room(qxvm::HandedSource::Part(part)));
    return made;
}

// Each part's text as the source reads it.
std::vector<std::optional<std::string>> PartTexts(qxvm::HandedSource source) {
    std::vector<std::optional<std::string>> texts;
    for (int part = 0; part < qxvm::HandedSource::kParts; ++part) {
        const auto text = source.Get(qxvm::HandedSource::Part(part));
        texts.push_back(text ? std::optional<std::string>(*text) : std::nullopt);
    }
    return texts;
}

}  // namespace

// Each part keeps its own text whatever the others are handed, empty ones and ones holding a NUL
// included; a null text clears the part alone; a text may be a view of the block itself.
TEST(HandedSource, KeepsEachPartApartThroughChanges) {
    using Part = qxvm::HandedSource::Part;
    using Texts = std::vector<std::optional<std::string>>;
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
    EXPECT_EQ(PartTexts(source), Texts(3));
    for (const auto& step : steps) {
        source.Set(step.part, step.text ? std::optional<std::string_view>(*step.text) : std::nullopt);
        EXPECT_EQ(PartTexts(source), step.expected) << int(step.part) << " " << step.text.value_or("(null)");
    }
    source.Set(qxvm::HandedSource::kDeclaration, source.Get(qxvm::HandedSource::kDestroy)->substr(1));
    EXPECT_EQ(PartTexts(source), (Texts{"estroy", std::nullopt, "destroy"}));

    // A part alone in its block is changed in place, also from a view of itself.
    qxvm::HandedSource alone;
    alone.Set(qxvm::HandedSource::kDestroy, "destroy");
    alone.Set(qxvm::HandedSource::kDestroy, alone.Get(qxvm::HandedSource::kDestroy)->substr(2));
    EXPECT_EQ(PartTexts(alone), (Texts{std::nullopt, std::nullopt, "stroy"}));
    alone.Set(qxvm::HandedSource::kDestroy, std::nullopt);
    alone.Set(qxvm::HandedSource::kCreate, "create");
    EXPECT_EQ(PartTexts(alone), (Texts{std::nullopt, "create", std::nullopt}));

    // Made sized for gathered texts and written in place, each part reads as given, in copies too.
    const Texts gathered[] = {{"type a", std::nullopt, std::nullopt},
                              {std::nullopt, "create", "destroy"},
                              {"type a", "", nul},
                              {std::nullopt, std::nullopt, std::nullopt}};
    for (const Texts& texts : gathered) {
        HandedTexts given;
        std::copy(texts.begin(), texts.end(), given.begin());
        const qxvm::HandedSource made = Made(given);
        EXPECT_EQ(PartTexts(made), texts) << texts[0].value_or("(null)");
        qxvm::HandedSource copy = made;
        copy.Set(qxvm::HandedSource::kCreate, "changed");
        EXPECT_EQ(PartTexts(made), texts) << texts[0].value_or("(null)");
        EXPECT_EQ(PartTexts(copy), (Texts{texts[0], "changed", texts[2]})) << texts[0].value_or("(null)");
    }
}

// Parts set together read as the same parts set one by one, from any start: the parts not given
// keep their texts, a given none clears one, and a given text may be a view of the block.
TEST(HandedSource, SettingPartsTogetherMatchesOneByOne) {
    using Source = qxvm::HandedSource;
    const std::string nul("on\0x", 4);
    const HandedTexts starts[] = {{std::nullopt, std::nullopt, std::nullopt},
                                    {"type a", std::nullopt, std::nullopt},
                                    {"type a", "create", "destroy"},
                                    {std::nullopt, nul, ""}};
    const struct {
        uint8_t given;
        Source::Views texts;
    } changes[] = {
        {0, {}},
        {0b001, {"type b", std::nullopt, std::nullopt}},
        {0b111, {"type b", "make", "drop"}},
        {0b110, {std::nullopt, "make", nul}},
        {0b011, {std::nullopt, std::nullopt, "ignored"}},
        {0b101, {"", std::nullopt, std::nullopt}},
    };
    for (const HandedTexts& start : starts) {
        for (const auto& change : changes) {
            Source together = Made(start), apart = Made(start);
            together.Set(change.given, change.texts);
            for (int part = 0; part < Source::kParts; ++part)
                if (change.given & (1u << part)) apart.Set(Source::Part(part), change.texts[part]);
            EXPECT_EQ(PartTexts(together), PartTexts(apart)) << start[0].value_or("(null)") << " given " << int(change.given);
        }
        // The given texts are views of the block itself, in another order.
        Source together = Made(start), apart = Made(start);
        const Source::Views swapped = {together.Get(Source::kDestroy), together.Get(Source::kDeclaration),
                                       together.Get(Source::kCreate)};
        together.Set(0b111, swapped);
        for (int part = 0; part < Source::kParts; ++part)
            apart.Set(Source::Part(part), start[(part + 2) % Source::kParts]);
        EXPECT_EQ(PartTexts(together), PartTexts(apart)) << start[0].value_or("(null)") << " swapped";
    }
}

// Sources viewing runs of one shared text read their parts where they lie; a copy shares the
// text, a change gives the changed source a block of its own (the text and the others stay as
// they were, even for a part of the same size, even for the text's last viewer), and the text
// goes with its last viewer.
TEST(HandedSource, ViewersOfOneTextKeepTheirPartsThroughChanges) {
    using Source = qxvm::HandedSource;
    const std::string whole = "type a;on a.create;type b;on b.destroy;";
    const struct {
        const char* label;
        qxvm::SharedBytes (*make)(const std::string& whole);
    } texts[] = {
        {"a block of its own",
         [](const std::string& whole) {
             qxvm::SharedBytes made = qxvm::SharedBytes::Sized(whole.size());
             std::copy(whole.begin(), whole.end(), made.Writable());
             return made;
         }},
        {"a string's bytes taken over", [](const std::string& whole) { return qxvm::SharedBytes::Adopting(std::string(whole)); }},
    };
    for (const auto& [label, make] : texts) {
        SCOPED_TRACE(label);
        qxvm::SharedBytes text = make(whole);
        const struct {
            uint8_t present;
            size_t begin;
            Source::Sizes sizes;
            std::vector<std::optional<std::string>> expected;
        } viewers[] = {
            {0b011, 0, {7, 12, 0}, {"type a;", "on a.create;", std::nullopt}},
            {0b101, 19, {7, 0, 13}, {"type b;", std::nullopt, "on b.destroy;"}},
            {0b000, 0, {0, 0, 0}, {std::nullopt, std::nullopt, std::nullopt}},
        };
            std::vector<Source> sources;
        for (const auto& viewer : viewers) sources.push_back(Source::Viewing(text, viewer.present, viewer.begin, viewer.sizes));
        EXPECT_EQ(text.Holders(), 4u);
        for (size_t i = 0; i < sources.size(); ++i) {
            EXPECT_EQ(PartTexts(sources[i]), viewers[i].expected) << i;
            Source copy = sources[i];
            copy.Set(Source::kCreate, "changed");
            EXPECT_EQ(PartTexts(sources[i]), viewers[i].expected) << i;
            std::vector<std::optional<std::string>> changed = viewers[i].expected;
            changed[Source::kCreate] = "changed";
            EXPECT_EQ(PartTexts(copy), changed) << i;
        }
        EXPECT_EQ(text.Holders(), 4u);
        sources[1].Set(Source::kDeclaration, "type c;");  // the same size, but not its own block
        EXPECT_EQ(PartTexts(sources[1]), (std::vector<std::optional<std::string>>{"type c;", std::nullopt, "on b.destroy;"}));
        EXPECT_EQ(std::string(text.data(), whole.size()), whole);
        EXPECT_EQ(text.Holders(), 3u);
        sources.clear();
        EXPECT_EQ(text.Holders(), 1u);
        // The last viewer of a text, handed a part of the same size, takes a block of its own too:
        // the text does not stay whole for one class's part.
        Source last = Source::Viewing(text, 0b001, 19, {7, 0, 0});
        const char* viewed = last.Get(Source::kDeclaration)->data();
        text = qxvm::SharedBytes();  // the viewer is the text's one holder now
        last.Set(Source::kDeclaration, "type d;");
        EXPECT_EQ(PartTexts(last), (std::vector<std::optional<std::string>>{"type d;", std::nullopt, std::nullopt}));
        EXPECT_NE(last.Get(Source::kDeclaration)->data(), viewed);
    }
}

// A string's bytes taken over stay where they lie, with the room they came with, until Fit gives
// them room of their size, where every holder then reads them; a string without spare room and
// a block of its own keep their bytes in place.
TEST(SharedBytes, FitGivesATakenOverStringRoomOfItsSizeForEveryHolder) {
    const std::string whole(1000, 'x');
    const struct {
        const char* label;
        size_t room;
        bool moves;
    } cases[] = {{"spare room", 4000, true}, {"no spare room", 0, false}};
    for (const auto& c : cases) {
        std::string text(whole);
        if (c.room != 0) text.reserve(c.room);
        const char* const at = text.data();
        qxvm::SharedBytes bytes = qxvm::SharedBytes::Adopting(std::move(text));
        EXPECT_EQ(bytes.data(), at) << c.label;
        const qxvm::SharedBytes copy = bytes;
        bytes.Fit();
        EXPECT_EQ(bytes.data() != at, c.moves) << c.label;
        EXPECT_EQ(copy.data(), bytes.data()) << c.label;
        EXPECT_EQ(std::string_view(copy.data(), whole.size()), whole) << c.label;
        EXPECT_EQ(copy.Holders(), 2u) << c.label;
    }
    qxvm::SharedBytes own = qxvm::SharedBytes::Sized(whole.size());
    const char* const at = own.data();
    own.Fit();
    EXPECT_EQ(own.data(), at);
}

// A variable's value reads as the last one set, "" until one is, in copies too; descriptors come
// with the value they were set beside.
TEST(Variable, KeepsItsValueAndDescriptorsThroughCopies) {
    const struct {
        std::vector<std::string> set;
        std::string expected;
    } cases[] = {{{}, ""}, {{""}, ""}, {{"3"}, "3"}, {{"3", ""}, ""}, {{"", "\"a b\""}, "\"a b\""}};
    for (const auto& c : cases) {
        qxvm::Variable variable;
        for (const std::string& text : c.set) variable.SetValue(text);
        const qxvm::Variable copy = variable;
        EXPECT_EQ(variable.Value(), c.expected);
        EXPECT_EQ(copy.Value(), c.expected);
        EXPECT_TRUE(copy.DescriptorList().empty());
    }
    qxvm::Variable described;
    described.SetValue("1");
    qxvm::SetDescriptor(described.extras->descriptors, "qx_nvo", "true");
    qxvm::Variable copy = described;
    described.SetValue("2");
    EXPECT_EQ(copy.Value(), "1");
    EXPECT_EQ(copy.DescriptorList(), (qxvm::Descriptors{{"qx_nvo", "true"}}));
    EXPECT_EQ(described.Value(), "2");
}

// A system attribute's type name gives its word: a basic type's code, an enumeration's word
// (the attribute marked enumerated), or a system class's word.
TEST(SystemClasses, AttributesTakeTheWordOfTheirTypeName) {
    auto enumeration = [](std::string_view name) {
        for (const auto& def : qxvm::catalog::Enumerations())
            if (name == def.name) return def.classWord;
        return WORD(0);
    };
    const struct {
        WORD typeCode;
        const char* attribute;
        WORD typeWord;
        bool enumerated;
    } cases[] = {
        {QXVM_CLASS_COMMANDBUTTON, "Text", QXVM_TYPE_STRING, false},
        {QXVM_CLASS_COMMANDBUTTON, "Enabled", QXVM_TYPE_BOOLEAN, false},
        {QXVM_CLASS_WINDOW, "BackColor", QXVM_TYPE_ULONG, false},
        {QXVM_CLASS_STATICTEXT, "BorderStyle", enumeration("borderstyle"), true},
        {QXVM_CLASS_WINDOW, "WindowState", enumeration("windowstate"), true},
        {QXVM_CLASS_WINDOW, "Control", QXVM_CLASS_DRAGCONTROL, false},
        {QXVM_CLASS_MENU, "Item", QXVM_CLASS_MENU, false},
    };
    qxvm::ClassModel model;
    for (const auto& c : cases) {
        const qxvm::ClassRecord* record = model.SystemClass(c.typeCode);
        ASSERT_NE(record, nullptr) << c.attribute;
        const auto& attributes = record->attributes.Read();
        const auto found = std::ranges::find_if(attributes, [&](const qxvm::Variable& v) { return v.name == c.attribute; });
        ASSERT_NE(found, attributes.end()) << c.attribute;
        EXPECT_EQ(found->typeWord, c.typeWord) << c.attribute;
        EXPECT_EQ((found->flags & qxvm::kFlagEnumKind) != 0, c.enumerated) << c.attribute;
    }
}
