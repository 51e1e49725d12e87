#include "platform/qxvm/class_word_index.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/qxvm/class_model.h"
#include "platform/qxvm/type_id.h"

namespace {

// The table beside a plain ordered map given the same steps: both answer the same look-ups and
// walk the same words in the same order, whatever order the words come in, and a record put in
// place of another is the one found.
TEST(ClassWordIndex, AnswersAsAnOrderedMapGivenTheSameSteps) {
    struct Step {
        WORD word;
        bool erase;
    };
    struct Case {
        const char* label;
        std::vector<Step> steps;
        WORD reserveFrom = 0;  // nonzero: room is made first for classes from that word up
    };
    const Case kCases[] = {
        {"rising", {{0x8000, false}, {0x8001, false}, {0x8002, false}}},
        {"falling", {{0x8002, false}, {0x8001, false}, {0x8000, false}}},
        {"type codes, lower ones later", {{16500, false}, {16480, false}, {16635, false}, {16481, false}}},
        {"put again in place", {{0x8003, false}, {0x8001, false}, {0x8003, false}, {0x8000, false}}},
        {"erased first, middle, last, absent",
         {{0x8001, false}, {0x8002, false}, {0x8003, false}, {0x8004, false}, {0x8001, true}, {0x8003, true},
          {0x8004, true}, {0x8007, true}, {0x7FFF, true}, {0x8000, false}}},
        {"erased and put back", {{0x8005, false}, {0x8005, true}, {0x8005, false}, {0x8006, false}}},
        {"room made, then lower and higher words", {{0x8010, false}, {0x8002, false}, {0x8040, false}}, 0x8010},
    };
    for (const Case& c : kCases) {
        qxvm::ClassWordIndex table;
        std::map<WORD, const qxvm::ClassRecord*> expected;
        if (c.reserveFrom != 0) table.Reserve(c.reserveFrom, 8);
        for (const Step& step : c.steps) {
            if (step.erase) {
                table.Erase(step.word);
                expected.erase(step.word);
                continue;
            }
            auto record = std::make_unique<qxvm::ClassRecord>();
            record->id = QXVM_MakeTypeId(1, step.word);
            expected[step.word] = record.get();
            EXPECT_EQ(table.Put(std::move(record)), expected[step.word]) << c.label << step.word;
        }
        std::vector<const qxvm::ClassRecord*> walked(table.begin(), table.end()), inOrder;
        for (const auto& [word, record] : expected) inOrder.push_back(record);
        EXPECT_EQ(walked, inOrder) << c.label;
        EXPECT_EQ(table.size(), expected.size()) << c.label;
        EXPECT_EQ(table.empty(), expected.empty()) << c.label;
        for (WORD word : {WORD(0), WORD(16479), WORD(16480), WORD(16635), WORD(16636), WORD(0x7FFF), WORD(0x8000),
                          WORD(0x8001), WORD(0x8003), WORD(0x8005), WORD(0x8040), WORD(0xFFFF)}) {
            auto found = expected.find(word);
            EXPECT_EQ(table.Find(word), found == expected.end() ? nullptr : found->second) << c.label << " " << word;
        }
    }
}

}  // namespace
