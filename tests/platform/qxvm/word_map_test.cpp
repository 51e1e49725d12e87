/*
 * Runs each list of insert and erase steps on a qxvm::WordMap and a std::map side by side, then
 * compares the erase results, the walk from begin to end, the size and the look-ups of a few
 * words. The std::map is the reference, so the walk must come out in ascending order of words,
 * however they were added.
 */
#include "platform/qxvm/word_map.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A map beside a plain ordered map given the same steps: both answer the same look-ups and
// walk the same words in the same order, whatever order the words come in.
TEST(WordMap, AnswersAsAnOrderedMapGivenTheSameSteps) {
    struct Step {
        WORD word;
        bool erase;
    };
    struct Case {
        const char* label;
        std::vector<Step> steps;
    };
    const Case kCases[] = {
        {"rising", {{0x8000, false}, {0x8001, false}, {0x8002, false}}},
        {"falling", {{0x8002, false}, {0x8001, false}, {0x8000, false}}},
        {"between and again", {{0x10, false}, {0x8005, false}, {0x8001, false}, {0x10, false}, {0x9000, false}}},
        {"erased first, middle, last, absent",
         {{1, false}, {2, false}, {3, false}, {4, false}, {1, true}, {3, true}, {4, true}, {7, true}, {0, false}}},
        {"erased and added back", {{5, false}, {5, true}, {5, false}, {6, false}}},
    };
    for (const Case& c : kCases) {
        qxvm::WordMap<std::string> map;
        std::map<WORD, std::string> expected;
        int serial = 0;
        for (const Step& step : c.steps) {
            if (step.erase) {
                // Both return how many entries went, 1 or 0, so erasing the absent word 7 must
                // give 0.
                EXPECT_EQ(map.erase(step.word), expected.erase(step.word)) << c.label << step.word;
                continue;
            }
            // Each insert gets a new value, so adding a word again must overwrite: in "between and
            // again" 0x10 holds "0" first and "3" at the end.
            const std::string value = std::to_string(serial++);
            map[step.word] = value;
            expected[step.word] = value;
        }
        std::vector<std::pair<WORD, std::string>> walked(map.begin(), map.end());
        EXPECT_EQ(walked, (std::vector<std::pair<WORD, std::string>>(expected.begin(), expected.end()))) << c.label;
        EXPECT_EQ(map.size(), expected.size()) << c.label;
        for (WORD word : {WORD(0), WORD(1), WORD(3), WORD(5), WORD(0x10), WORD(0x8001), WORD(0x9000), WORD(0xFFFF)}) {
            auto found = map.find(word);
            // An ASSERT, since expected[word] below would insert a missing word into the
            // reference.
            ASSERT_EQ(found != map.end(), expected.count(word) == 1) << c.label << word;
            if (found != map.end()) {
                EXPECT_EQ(found->second, expected[word]) << c.label << word;
                EXPECT_EQ(map.at(word), expected[word]) << c.label << word;
            } else {
                EXPECT_THROW(map.at(word), std::out_of_range) << c.label << word;
            }
        }
    }
}

}  // namespace
