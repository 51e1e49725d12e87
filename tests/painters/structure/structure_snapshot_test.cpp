#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "painters/structure/structure_snapshot.h"

namespace {

constexpr DWORD kThisProcess = 4242;

StructureRecord Point() { return {"s_point", {{"long", "x"}, {"decimal { 2 }", "price"}}}; }

// A block carries the structure's texts within itself and reads back whole in the process that
// wrote it.
TEST(StructureListBlock, ReadsBackWhatWasWritten) {
    for (const StructureRecord& written : {Point(), StructureRecord{"s_empty", {}}}) {
        const std::string bytes = QXWS_StructureListBlockBytes(written, kThisProcess);
        StructureRecord read;
        ASSERT_EQ(QXWS_ReadStructureListBlock(bytes.data(), bytes.size(), kThisProcess, &read), StructureBlockReading::Read);
        EXPECT_EQ(read.Name, written.Name);
        ASSERT_EQ(read.Members.size(), written.Members.size());
        for (size_t i = 0; i < read.Members.size(); ++i) {
            EXPECT_EQ(read.Members[i].Type, written.Members[i].Type);
            EXPECT_EQ(read.Members[i].Name, written.Members[i].Name);
        }
    }
}

// Another process's block is refused by its id; a block whose offsets or lengths leave it, or
// that is cut short, is refused and the record is left as it was.
TEST(StructureListBlock, RefusesForeignAndMalformedBlocks) {
    const std::string whole = QXWS_StructureListBlockBytes(Point(), kThisProcess);
    auto withWord = [&](size_t word, DWORD value) {
        std::string bytes = whole;
        std::memcpy(bytes.data() + word * sizeof value, &value, sizeof value);
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
        DWORD reader;
        StructureBlockReading reading;
    };
    const Case cases[] = {
        {"another process", whole, kThisProcess + 1, StructureBlockReading::OtherProcess},
        {"an offset past the end", withWord(2, DWORD(whole.size() + 8)), kThisProcess, StructureBlockReading::Malformed},
        {"a length past the end", withWord(3, 0x7FFFFFFF), kThisProcess, StructureBlockReading::Malformed},
        {"more members than the block holds", withWord(1, 1000), kThisProcess, StructureBlockReading::Malformed},
        {"cut short", whole.substr(0, whole.size() - 2), kThisProcess, StructureBlockReading::Malformed},
        {"shorter than a header", whole.substr(0, 8), kThisProcess, StructureBlockReading::Malformed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StructureRecord read{"kept", {}};
        EXPECT_EQ(QXWS_ReadStructureListBlock(c.bytes.data(), c.bytes.size(), c.reader, &read), c.reading);
        EXPECT_EQ(read.Name, "kept");
    }
}

}  // namespace
