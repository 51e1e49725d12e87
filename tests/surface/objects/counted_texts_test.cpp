#include "surface/objects/counted_texts.h"

#include "platform/qxvm/memory.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Equal texts, wherever they come from, are one kept text until its last holder lets it go; a
// pointer that is not the kept text itself is let go by nobody.
TEST(CountedTexts, EqualTextsShareOneTextUntilTheLastHolderLetsGo) {
    CQXWS_CountedTexts texts;
    const std::string okAgain = "OK";
    const char* ok = texts.Hold("OK");
    ASSERT_NE(ok, nullptr);
    EXPECT_STREQ(ok, "OK");
    EXPECT_EQ(texts.Hold(okAgain), ok);
    const char* label = texts.Hold("label");
    const char* empty = texts.Hold("");
    EXPECT_STREQ(label, "label");
    EXPECT_STREQ(empty, "");
    EXPECT_NE(label, ok);
    EXPECT_EQ(texts.Count(), 3u);
    EXPECT_EQ(texts.HoldersOf("OK"), 2u);
    EXPECT_EQ(texts.HoldersOf("O"), 0u);  // a prefix of a kept text is none

    const struct {
        const char* released;
        bool answer;
        size_t count;
        uint32_t okHolders;
    } kSteps[] = {
        {okAgain.c_str(), false, 3, 2},  // an equal text of its own
        {nullptr, false, 3, 2},
        {ok, true, 3, 1},
        {ok, true, 2, 0},
        {label, true, 1, 0},
        {empty, true, 0, 0},
    };
    for (const auto& step : kSteps) {
        EXPECT_EQ(texts.Release(step.released), step.answer) << (step.released != nullptr ? step.released : "(null)");
        EXPECT_EQ(texts.Count(), step.count);
        EXPECT_EQ(texts.HoldersOf("OK"), step.okHolders);
    }
    const char* again = texts.Hold("OK");  // kept anew
    EXPECT_EQ(texts.HoldersOf("OK"), 1u);
    EXPECT_TRUE(texts.Release(again));
}

// Find gives the kept text of equal contents without holding it; HoldAgain takes one holder
// more of the kept text itself only (an equal text elsewhere, null or a text never kept: none).
TEST(CountedTexts, FindHoldsNothingAndHoldAgainTakesOnlyTheKeptTextItself) {
    CQXWS_CountedTexts texts;
    EXPECT_EQ(texts.Find("none kept yet"), nullptr);
    EXPECT_FALSE(texts.HoldAgain("none kept yet"));
    const char* ok = texts.Hold("OK");
    const std::string okElsewhere = "OK";
    EXPECT_EQ(texts.Find(okElsewhere), ok);
    EXPECT_EQ(texts.Find("O"), nullptr);
    EXPECT_EQ(texts.HoldersOf("OK"), 1u);
    const struct {
        const char* text;
        bool answer;
        uint32_t okHolders;
    } kCases[] = {
        {ok, true, 2}, {okElsewhere.c_str(), false, 2}, {nullptr, false, 2}, {"label", false, 2}, {ok, true, 3},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(texts.HoldAgain(c.text), c.answer) << (c.text != nullptr ? c.text : "(null)");
        EXPECT_EQ(texts.HoldersOf("OK"), c.okHolders);
    }
    EXPECT_EQ(texts.Count(), 1u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(texts.Release(ok));
    EXPECT_EQ(texts.Find("OK"), nullptr);
}

// Many texts held and let go in a random order answer as a plain count per text would: each
// text found again as the one kept for it while it has holders (through growth, and the
// removals that move entries back in their probe runs), gone after its last.
TEST(CountedTexts, HoldsAndReleasesInAnyOrderAnswerAsCountsPerText) {
    CQXWS_CountedTexts texts;
    std::mt19937 random(7);
    std::map<std::string, std::pair<const char*, uint32_t>> model;  // text -> kept text, holders
    std::vector<std::string> names;
    for (int i = 0; i < 400; ++i) names.push_back(std::string("t").append(std::to_string(i * 37 % 1000)));
    for (int round = 0; round < 20000; ++round) {
        const std::string& name = names[random() % names.size()];
        auto found = model.find(name);
        if (random() % 5 < 3 || found == model.end()) {
            const char* held = texts.Hold(name);
            ASSERT_NE(held, nullptr);
            ASSERT_STREQ(held, name.c_str());
            if (found != model.end()) {
                ASSERT_EQ(held, found->second.first) << name;
                ++found->second.second;
            } else {
                model[name] = {held, 1};
            }
        } else {
            ASSERT_TRUE(texts.Release(found->second.first)) << name;
            if (--found->second.second == 0) model.erase(found);
        }
        ASSERT_EQ(texts.Count(), model.size());
        const std::string& probe = names[random() % names.size()];
        auto probed = model.find(probe);
        ASSERT_EQ(texts.HoldersOf(probe), probed != model.end() ? probed->second.second : 0u) << probe;
    }
    for (auto& [name, kept] : model)
        for (; kept.second > 0; --kept.second) ASSERT_TRUE(texts.Release(kept.first)) << name;
    EXPECT_EQ(texts.Count(), 0u);
}

// A refused allocation keeps no new text; a text kept already is still shared, as sharing
// allocates nothing.
TEST(CountedTexts, ARefusedAllocationKeepsNoNewText) {
    CQXWS_CountedTexts texts;
    const char* kept = texts.Hold("kept");
    qxvm::FailAllocationAt(1);
    EXPECT_EQ(texts.Hold("new"), nullptr);
    EXPECT_EQ(texts.Count(), 1u);
    qxvm::FailAllocationAt(1);
    EXPECT_EQ(texts.Hold("kept"), kept);
    qxvm::FailAllocationAt(0);
    EXPECT_EQ(texts.HoldersOf("kept"), 2u);
    texts.Release(kept);
    texts.Release(kept);
}

}  // namespace
