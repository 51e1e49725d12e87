/*
 * Checks how QXWS_BuildArgumentBlock turns an array of argument records into one heap block of
 * display entries. Each test takes records from Records or from a class table query and hands them
 * to the builder, which frees them even when it answers null. The entries are then compared with
 * the expected text and mode, and the counts of the heap and the run-time show whether anything
 * was left behind.
 */
#include "framework/language/argument_block.h"

#include "platform/qxvm/result_block.h"
#include "tests/support/code_page_scope.h"
#include "tests/support/heap_fixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

struct ArgumentCase {
    std::string name;
    std::string typeName;
    DWORD passKind;
    std::string bounds;  // empty: none
};

struct ExpectedEntry {
    const char* name;
    const char* typeName;
    DWORD mode;
};

// Hands argument records over as a class-table query does: one block holding the records and
// their texts, which QXVM_ContextFree releases whole.
class ArgumentBlockTest : public qxtest::HeapTest {
protected:
    ArgumentBlockTest() {
        table = QXVM_CreateClassTable();
        context.ClassTable = table;
        // Counted after the table is created, so whatever the table holds is part of the baseline.
        liveBefore = qxvm::LiveBlockCount();
    }
    ~ArgumentBlockTest() override { QXVM_DestroyClassTable(table); }

    static ArgumentRecord* Records(const std::vector<ArgumentCase>& cases) {
        std::vector<std::string> texts;
        // The block is made from the record count and the texts together, so every text is
        // gathered before the first record is filled in.
        for (const ArgumentCase& c : cases) texts.insert(texts.end(), {c.name, c.typeName, c.bounds});
        qxvm::ResultBlock<ArgumentRecord> result(cases.size(), texts);
        for (size_t i = 0; i < cases.size(); ++i) {
            const ArgumentCase& c = cases[i];
            // The bounds flag and pointer go together: "[]" gives 1 and a text, an empty string
            // gives 0 and null.
            result.Records()[i] = {result.Text(c.name), result.Text(c.typeName), c.passKind, DWORD(!c.bounds.empty()),
                                   c.bounds.empty() ? nullptr : result.Text(c.bounds)};
        }
        return result.Release(nullptr);
    }

    // The builder frees the records, so no pointer to them is kept here and a test must not touch
    // them afterwards.
    ArgumentBlock* Build(const std::vector<ArgumentCase>& cases) {
        return QXWS_BuildArgumentBlock(&context, Records(cases), DWORD(cases.size()));
    }

    // Only the block is left: the records went back to the run-time, each freed once.
    void ExpectOnlyTheBlockLeft(ArgumentBlock* block) {
        // The block and the records are counted separately: BlocksLeft covers the block, the live
        // count the records. Call this while the block is still held.
        EXPECT_EQ(BlocksLeft(), block == nullptr ? 0u : 1u);
        EXPECT_EQ(qxvm::LiveBlockCount(), liveBefore);
        EXPECT_EQ(BadFrees(), 0u);
    }

    ClassTableRecord* table;
    size_t liveBefore;
};

}  // namespace

TEST_F(ArgumentBlockTest, EntriesByPassKindWithBoundsAndVariableList) {
    ArgumentBlock* block = Build({
        {"values", "integer", QXVM_PASS_BY_REFERENCE, "[]"},
        {"count", "long", QXVM_PASS_BY_VALUE, ""},
        {"grid", "string", QXVM_PASS_READ_ONLY, "[1 to 5, 2]"},
        {"rest", "any", QXVM_PASS_VARIABLE_LIST, ""},
    });
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->Reserved1, 0u);
    EXPECT_EQ(block->Count, 4u);
    EXPECT_EQ(block->Reserved2, 0u);
    // Bounds are appended to the name without a space. For a variable list both the name "rest"
    // and the type "any" give way to "..." and an empty type.
    const ExpectedEntry expected[] = {
        {"values[]", "integer", ARGUMENT_MODE_REFERENCE},
        {"count", "long", ARGUMENT_MODE_VALUE},
        {"grid[1 to 5, 2]", "string", ARGUMENT_MODE_READ_ONLY},
        {"...", "", ARGUMENT_MODE_VALUE},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const ArgumentDisplayEntry& entry = block->Entries()[i];
        EXPECT_STREQ(entry.Name, expected[i].name);
        EXPECT_STREQ(entry.TypeName, expected[i].typeName);
        EXPECT_EQ(DWORD{entry.Mode}, expected[i].mode);  // a copy: the field is unaligned
    }
    // Count leaves the closing entry out: four arguments take five entries, and the one at index 4
    // must be zero in every byte.
    const ArgumentDisplayEntry zero{};
    EXPECT_EQ(std::memcmp(&block->Entries()[4], &zero, sizeof zero), 0);  // the closing entry
    ExpectOnlyTheBlockLeft(block);
}

TEST_F(ArgumentBlockTest, RoutineArgumentsFromTheClassTable) {
    qxvm::ClassBuilder w(table, "/tmp/app.qxl", "w_main", QXVM_CLASS_WINDOW);
    WORD event = w.AddEvent(w.Main(), "ue_print", {{"copies", "integer"}, {"title", "string", QXVM_PASS_BY_REFERENCE}});
    DWORD count = 0, access = 0;
    const char* returnType = nullptr;
    ArgumentRecord* records = QXVM_GetRoutineArguments(table, w.Main(), event, &count, &returnType, &access);
    ArgumentBlock* block = QXWS_BuildArgumentBlock(&context, records, count);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->Count, 2u);
    EXPECT_STREQ(block->Entries()[1].Name, "title");
    EXPECT_STREQ(block->Entries()[1].TypeName, "string");
    EXPECT_EQ(DWORD{block->Entries()[1].Mode}, DWORD{ARGUMENT_MODE_REFERENCE});
    EXPECT_EQ(BlocksLeft(), 1u);
}

TEST_F(ArgumentBlockTest, LongTextsAreCutToFortyBytesEach) {
    std::string name(50, 'n'), bounds = "[" + std::string(48, '9') + "]", typeName(60, 't');
    ArgumentBlock* block = Build({{name, typeName, QXVM_PASS_BY_REFERENCE, bounds}});
    ASSERT_NE(block, nullptr);
    // Name and bounds are cut separately before they are joined, so 50 and 50 bytes become 40 and
    // 40, and the bounds lose their closing bracket.
    EXPECT_EQ(std::string(block->Entries()[0].Name), name.substr(0, 40) + bounds.substr(0, 40));
    EXPECT_EQ(std::string(block->Entries()[0].TypeName), typeName.substr(0, 40));
    ExpectOnlyTheBlockLeft(block);
}

TEST_F(ArgumentBlockTest, CutNeverSplitsADoubleByteCharacter) {
    qxtest::CodePageScope scope(932);
    std::string name = std::string(39, 'a') + "\x88\x9F" + "b";  // the double-byte character spans bytes 39 and 40
    ArgumentBlock* block = Build({{name, "string", QXVM_PASS_BY_VALUE, ""}});
    ASSERT_NE(block, nullptr);
    // A plain cut at 40 bytes would keep the lead byte 0x88 without its trail byte, so the whole
    // character goes and 39 bytes remain.
    EXPECT_EQ(std::string(block->Entries()[0].Name), std::string(39, 'a'));
}

TEST_F(ArgumentBlockTest, NoArgumentsGiveNoBlockAndTheArrayIsStillFreed) {
    EXPECT_EQ(QXWS_BuildArgumentBlock(&context, Records({{"a", "int", 0, ""}}), 0), nullptr);
    EXPECT_EQ(QXWS_BuildArgumentBlock(&context, nullptr, 3), nullptr);
    // Even without a context the records have to be freed; the check below covers all three calls
    // at once.
    EXPECT_EQ(QXWS_BuildArgumentBlock(nullptr, Records({{"a", "int", 0, ""}}), 1), nullptr);
    ExpectOnlyTheBlockLeft(nullptr);
}
