/*
 * Checks how QXWS_BuildArgumentBlock turns the run-time's argument records into a display block
 * with a header, one entry per argument and a closing zero entry. The fixture puts the records on
 * the context heap, and the count of blocks left there tells what the builder freed and what it
 * left to its caller. The tests free the blocks they get.
 */
#include "framework/argument_block.h"

#include "tests/support/code_page_scope.h"
#include "tests/support/heap_fixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The suffix flag is given apart from the bounds, so that a case can make the two disagree; null
// bounds mean no suffix.
struct ArgumentCase {
    const char* name;
    const char* typeName;
    DWORD passKind;
    DWORD suffixFlag;
    const char* bounds;
};

// Makes the records as the run-time hands them over: the array and each suffix on the context
// heap, the names and type names the run-time's own.
class ArgumentBlockTest : public qxtest::HeapTest {
protected:
    ArgumentRecord* Records(const std::vector<ArgumentCase>& cases) {
        auto* records = static_cast<ArgumentRecord*>(QXVM_HeapAlloc(heap, cases.size() * sizeof(ArgumentRecord), 0));
        for (size_t i = 0; i < cases.size(); ++i) {
            const ArgumentCase& c = cases[i];
            records[i] = {c.name, c.typeName, c.passKind, c.suffixFlag,
                          c.bounds == nullptr ? nullptr : QXVM_HeapStrDup(heap, c.bounds, 0)};
        }
        return records;
    }

    // Makes new records for each call, because the builder frees the array it is given.
    ArgumentBlock* Build(const std::vector<ArgumentCase>& cases) {
        return QXWS_BuildArgumentBlock(&context, Records(cases), DWORD(cases.size()));
    }
};

struct ExpectedEntry {
    const char* name;
    const char* typeName;
    DWORD mode;
};

}  // namespace

TEST_F(ArgumentBlockTest, EntriesByPassKindWithBoundsAndVariableList) {
    ArgumentBlock* block = Build({
        {"values", "integer", QXVM_PASS_BY_REFERENCE, 1, "[]"},
        {"count", "long", QXVM_PASS_BY_VALUE, 0, nullptr},
        {"grid", "string", QXVM_PASS_READ_ONLY, 1, "[1 to 5, 2]"},
        {"rest", "any", QXVM_PASS_VARIABLE_LIST, 0, nullptr},
    });
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->Reserved1, 0u);
    EXPECT_EQ(block->Count, 4u);
    EXPECT_EQ(block->Reserved2, 0u);
    // The variable list loses both its name and its type: "rest" of type "any" is shown as "..."
    // with an empty type and the by-value mode.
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
    const ArgumentDisplayEntry zero{};
    EXPECT_EQ(std::memcmp(&block->Entries()[4], &zero, sizeof zero), 0);  // the closing entry
    EXPECT_EQ(BlocksLeft(), 1u);  // the array and the appended suffixes are freed
    QXVM_HeapFree(heap, block);
}

TEST_F(ArgumentBlockTest, SuffixWithoutItsFlagStaysWithTheCaller) {
    ArgumentRecord* records = Records({{"a", "int", QXVM_PASS_BY_VALUE, 0, "[]"}});
    // The address is taken before the build, which frees the records; the suffix is left over and
    // has to be freed through it.
    char* suffix = const_cast<char*>(records[0].Bounds);
    ArgumentBlock* block = QXWS_BuildArgumentBlock(&context, records, 1);
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(block->Entries()[0].Name, "a");
    EXPECT_EQ(BlocksLeft(), 2u);  // the block and the suffix that was not appended
    QXVM_HeapFree(heap, suffix);
    QXVM_HeapFree(heap, block);
}

TEST_F(ArgumentBlockTest, LongTextsAreCutToFortyBytesEach) {
    // The bounds are 50 bytes long and lose their closing bracket: the entry holds 40 times "n",
    // then "[" and 39 nines, 80 bytes in all.
    std::string name(50, 'n'), bounds = "[" + std::string(48, '9') + "]", typeName(60, 't');
    ArgumentBlock* block = Build({{name.c_str(), typeName.c_str(), QXVM_PASS_BY_REFERENCE, 1, bounds.c_str()}});
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::string(block->Entries()[0].Name), name.substr(0, 40) + bounds.substr(0, 40));
    EXPECT_EQ(std::string(block->Entries()[0].TypeName), typeName.substr(0, 40));
    QXVM_HeapFree(heap, block);
}

TEST_F(ArgumentBlockTest, CutNeverSplitsADoubleByteCharacter) {
    // In code page 932 the byte 0x88 leads a double-byte character. A plain cut at 40 bytes would
    // keep it without its second byte, so the whole character goes and 39 bytes stay.
    qxtest::CodePageScope scope(932);
    std::string name = std::string(39, 'a') + "\x88\x9F" + "b";  // the double-byte character spans bytes 39 and 40
    ArgumentBlock* block = Build({{name.c_str(), "string", QXVM_PASS_BY_VALUE, 0, nullptr}});
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::string(block->Entries()[0].Name), std::string(39, 'a'));
    QXVM_HeapFree(heap, block);
}

TEST_F(ArgumentBlockTest, NoArgumentsGiveNoBlockAndTheArrayIsStillFreed) {
    // A count of 0 with a real array and a null array with a count of 3 both give null.
    EXPECT_EQ(QXWS_BuildArgumentBlock(&context, Records({{"a", "int", 0, 0, nullptr}}), 0), nullptr);
    EXPECT_EQ(QXWS_BuildArgumentBlock(&context, nullptr, 3), nullptr);
    EXPECT_EQ(BlocksLeft(), 0u);
}
