#include "platform/qxvm/class_name_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/qxvm/folded_name.h"
#include "platform/qxvm/type_id.h"

namespace {

// The index beside a plain record of what was filed, checked against each other by name.
class ClassNameIndexTest : public ::testing::Test {
protected:
    void Add(const std::string& name, WORD word) {
        index.Add(word, name);
        names[word] = name;
        byFolded[qxvm::FoldedName(name)][word] = name;
    }
    void Remove(WORD word) {
        index.Remove(word, names.at(word));
        byFolded[qxvm::FoldedName(names.at(word))].erase(word);
        names.erase(word);
    }
    void ExpectAnswers(const std::string& name, const std::string& stage) {
        WORD exact = QXVM_CLASS_NONE;
        std::vector<WORD> ignoringCase;
        for (const auto& [word, filedName] : byFolded[qxvm::FoldedName(name)]) {
            if (filedName == name && exact == QXVM_CLASS_NONE) exact = word;
            ignoringCase.push_back(word);
        }
        EXPECT_EQ(index.FindExact(name), exact) << stage << ": " << name;
        EXPECT_EQ(index.FindIgnoringCase(name), ignoringCase) << stage << ": " << name;
        EXPECT_EQ(index.FindLowestIgnoringCase(name), ignoringCase.empty() ? QXVM_CLASS_NONE : ignoringCase.front())
            << stage << ": " << name;
    }

    qxvm::ClassNameIndex index;
    std::map<WORD, std::string> names;
    std::map<std::string, std::map<WORD, std::string>> byFolded;  // by folded name, in word order
};

// Names in several cases, growth past many sizes, removals that move entries up, and names filed
// again afterwards.
TEST_F(ClassNameIndexTest, AnswersStayRightThroughGrowthAndRemoval) {
    std::vector<std::string> plain;
    for (int i = 0; i < 3000; ++i) plain.push_back("cb_" + std::to_string(i));
    // Names of up to 8 bytes, and longer ones that share their first 8 bytes or differ after them;
    // bytes next to the capitals and capitals with the high bit set are not letters.
    const std::vector<std::string> cased = {"w_Main", "W_MAIN", "w_main", "w_Main", "x", "X", "@z", "`z", "[z", "{z",
                                            "\xC1z", "\xE1z", "\xDAz", "\xFAz", "cb_order", "cb_orderx",
                                            "CB_ORDERX", "cb_order_total", "cb_order_totals", "cb_order_Total",
                                            std::string(300, 'n'), std::string(299, 'n') + "N", std::string(301, 'n'),
                                            std::string(127, 'n'), std::string(126, 'n'), std::string(128, 'n')};
    WORD word = 0x8000;
    for (const std::string& name : cased) Add(name, word++);
    for (const std::string& name : plain) Add(name, word++);
    for (const std::string& name : cased) ExpectAnswers(name, "made");
    for (const std::string& name : plain) ExpectAnswers(name, "made");

    for (WORD gone = 0x8000; gone < word; ++gone)
        if (gone % 3 != 2) Remove(gone);  // two of three
    for (const std::string& name : cased) ExpectAnswers(name, "after removals");
    for (const std::string& name : plain) ExpectAnswers(name, "after removals");

    for (int i = 0; i < 3000; i += 7) Add("CB_" + std::to_string(i), word++);
    for (const std::string& name : plain) {
        ExpectAnswers(name, "filed again");
        ExpectAnswers("CB_" + name.substr(3), "filed again");
    }
    for (const char* name : {"cb_", "", "cb_orde", "cb_order_", "cb_order_tota", "cb_order_totalz"})
        ExpectAnswers(name, "never filed");
    ExpectAnswers(std::string(256, 'n'), "never filed");
    for (const std::string& name : cased) ExpectAnswers(name, "at the end");
}

// Room reserved before names are filed, after some are (the table is laid out again), and less
// than is filed (nothing changes): every name is found as filed, and names filed afterwards too.
TEST_F(ClassNameIndexTest, ReservedRoomKeepsEveryNameFound) {
    struct Step {
        size_t reserve;
        int names;  // filed after the reservation
    };
    const Step steps[] = {{40, 30}, {5000, 20}, {10, 5}, {0, 600}};
    std::vector<std::string> filed;
    WORD word = 0x8000;
    for (const Step& step : steps) {
        index.Reserve(step.reserve);
        for (int i = 0; i < step.names; ++i) {
            filed.push_back((i % 2 ? "CB_" : "cb_") + std::to_string(filed.size() / 2));
            Add(filed.back(), word++);
        }
        const std::string stage = "after reserving " + std::to_string(step.reserve);
        for (const std::string& name : filed) ExpectAnswers(name, stage);
        ExpectAnswers("cb_" + std::to_string(filed.size()), stage);
    }
}

// Classes renamed over and over, between names kept in their slots and names too long for
// them: the text left behind by the long ones is dropped now and then, and every class filed
// is still found by the name it has, never by one it had.
TEST_F(ClassNameIndexTest, NamesChangedOverAndOverStayFound) {
    WORD word = 0x8000;
    for (const char* name : {"w_main", "w_order_entry_sheet", "cb_ok", "uo_customer_address_block"}) Add(name, word++);
    const WORD renamed[] = {0x8001, 0x8002};
    for (int round = 0; round < 200; ++round)
        for (WORD each : renamed) {
            const std::string name = names.at(each);
            Remove(each);
            const bool longNext = (round + each) % 3 != 0;
            Add((longNext ? "dw_report_section_" : "d") + std::to_string(round) + "_" + std::to_string(each), each);
            ExpectAnswers(name, "renamed from");
        }
    for (const auto& [filedWord, name] : names) ExpectAnswers(name, "after the renames");
    ExpectAnswers("W_ORDER_ENTRY_SHEET", "after the renames");
}

}  // namespace
