#include "surface/objects/tag_texts.h"

#include "surface/objects/counted_texts.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Texts = CQXWS_TagTexts::Texts;

// A text kept for the run stands for the module's defaults: no record counts it.
constexpr char kArrow[] = "Arrow!";
constexpr char kNoDragIcon[] = "None!";

// Records are one per three texts, whatever order they are held and let go in: the two found
// last are found again only while they live and while they hold what is asked for (a record
// made after one ended may take its place), and a record holds its counted texts once, letting
// them go with its last holder.
TEST(TagTexts, ObjectsHoldingTheSameThreeShareOneRecordUntilTheLastLetsGo) {
    CQXWS_CountedTexts& counted = CQXWS_CountedTexts::Process();
    const char* tag = counted.Hold("tag text of one");
    const char* hand = counted.Hold("Hand of one!");
    const Texts none{};
    const Texts made{nullptr, kArrow, nullptr};
    const Texts read{tag, kArrow, kNoDragIcon};
    const Texts own{tag, hand, kNoDragIcon};

    const CQXWS_TagTexts* first = CQXWS_TagTexts::Hold(made);
    const CQXWS_TagTexts* second = CQXWS_TagTexts::Hold(read);
    const CQXWS_TagTexts* third = CQXWS_TagTexts::Hold(own);
    // The caller's holds go: the records hold the counted texts themselves, once each.
    counted.Release(tag);
    counted.Release(hand);
    EXPECT_EQ(counted.HoldersOf("tag text of one"), 2u);
    EXPECT_EQ(counted.HoldersOf("Hand of one!"), 1u);

    struct Step {
        const Texts* held;  // null: let go of the record at the front of the held ones
        uint32_t madeHolders, readHolders, ownHolders, tagHolders;
    };
    const Step kSteps[] = {
        {&read, 1, 2, 1, 2},   {&made, 2, 2, 1, 2},   {&own, 2, 2, 2, 2},    {&none, 2, 2, 2, 2},
        {nullptr, 1, 2, 2, 2}, {nullptr, 1, 1, 2, 2}, {nullptr, 1, 1, 1, 2}, {nullptr, 1, 0, 1, 1},
        {&read, 1, 1, 1, 2},   {nullptr, 0, 1, 1, 2},
    };
    std::vector<const CQXWS_TagTexts*> held = {first, second, third};
    for (size_t i = 0; i < std::size(kSteps); ++i) {
        const Step& step = kSteps[i];
        SCOPED_TRACE(i);
        if (step.held != nullptr) {
            const CQXWS_TagTexts* record = CQXWS_TagTexts::Hold(*step.held);
            EXPECT_EQ(record->Get(), *step.held);
            held.push_back(record);
        } else {
            held.front()->Release();
            held.erase(held.begin());
        }
        EXPECT_EQ(CQXWS_TagTexts::HoldersOf(made), step.madeHolders);
        EXPECT_EQ(CQXWS_TagTexts::HoldersOf(read), step.readHolders);
        EXPECT_EQ(CQXWS_TagTexts::HoldersOf(own), step.ownHolders);
        EXPECT_EQ(counted.HoldersOf("tag text of one"), step.tagHolders);
    }
    // The records still held are the ones of those texts.
    for (const CQXWS_TagTexts* record : held) EXPECT_NE(CQXWS_TagTexts::HoldersOf(record->Get()), 0u);
    for (const CQXWS_TagTexts* record : held) record->Release();
    for (const Texts* texts : {&none, &made, &read, &own}) EXPECT_EQ(CQXWS_TagTexts::HoldersOf(*texts), 0u);
    EXPECT_EQ(counted.HoldersOf("tag text of one"), 0u);
    EXPECT_EQ(counted.HoldersOf("Hand of one!"), 0u);
}

// A record ended and made anew holds its counted texts again; one whose texts are found among
// the two kept at hand is still the one of those texts, after the other records changed.
TEST(TagTexts, ARecordEndedAndMadeAgainHoldsItsTextsAgain) {
    CQXWS_CountedTexts& counted = CQXWS_CountedTexts::Process();
    const char* tag = counted.Hold("tag made twice");
    const Texts texts{tag, kArrow, nullptr};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const CQXWS_TagTexts* record = CQXWS_TagTexts::Hold(texts);
        EXPECT_EQ(counted.HoldersOf("tag made twice"), 2u);
        const CQXWS_TagTexts* other = CQXWS_TagTexts::Hold({nullptr, nullptr, kNoDragIcon});
        const CQXWS_TagTexts* again = CQXWS_TagTexts::Hold(texts);
        EXPECT_EQ(again, record);
        EXPECT_EQ(again->Get(), texts);
        other->Release();
        again->Release();
        record->Release();
        EXPECT_EQ(counted.HoldersOf("tag made twice"), 1u);
    }
    counted.Release(tag);
    EXPECT_EQ(counted.HoldersOf("tag made twice"), 0u);
}

}  // namespace
