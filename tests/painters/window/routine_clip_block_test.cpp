/*
 * Writes a routine's declaration to a clipboard block with QXWS_WriteRoutineClipBlock, reads it
 * back into a RoutineClipContents and compares Descriptor() and Prototype() with what went in. The
 * reader is given the bytes, their count and the process id the block must carry, and returns
 * false when one of these does not fit. The last test spoils copies of a good block in one way at
 * a time.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "painters/window/routine_clip_block.h"

namespace {

// Two argument rows in a block laid out as the argument block builder makes it.
std::vector<BYTE> Rows() {
    // The zero fill ends the copied names and leaves the Mode of the first row at 0.
    std::vector<BYTE> block(sizeof(ArgumentBlock) + 3 * sizeof(ArgumentDisplayEntry), 0);
    auto* head = reinterpret_cast<ArgumentBlock*>(block.data());
    head->Count = 2;
    std::strcpy(head->Entries()[0].Name, "ai_count");
    std::strcpy(head->Entries()[0].TypeName, "integer");
    std::strcpy(head->Entries()[1].Name, "as_text[]");
    std::strcpy(head->Entries()[1].TypeName, "string");
    head->Entries()[1].Mode = ARGUMENT_MODE_REFERENCE;
    return block;
}

TEST(RoutineClipBlockTest, AnEventRecordedComesBackWithEveryField) {
    std::vector<BYTE> rows = Rows();
    DeclarationDescriptor event;
    event.Name = "ue_print";
    event.ScriptBody = "beep(1)\r\nreturn 1";
    event.ReturnType = "long";
    event.Access = 2;
    event.EventId = "qxe_keydown";
    event.External = 1;
    // The descriptor points into rows, so rows has to live until the block is written.
    event.Arguments = reinterpret_cast<ArgumentBlock*>(rows.data());
    event.ClassId = QXVM_MakeTypeId(3, 0x8001);
    event.Throws = "ue_a,ue_b";
    const std::vector<BYTE> block = QXWS_WriteRoutineClipBlock(event, "ue_print(integer ai_count) returns long");
    RoutineClipContents read;
    ASSERT_TRUE(QXWS_ReadRoutineClipBlock(block.data(), block.size(), GetCurrentProcessId(), &read));
    const DeclarationDescriptor& back = read.Descriptor();
    EXPECT_STREQ(back.Name, "ue_print");
    EXPECT_STREQ(back.ScriptBody, "beep(1)\r\nreturn 1");
    EXPECT_STREQ(back.ReturnType, "long");
    EXPECT_EQ(back.Access, 2u);
    EXPECT_STREQ(back.EventId, "qxe_keydown");
    EXPECT_EQ(back.External, 1u);
    EXPECT_EQ(back.RoutineKind, 0u);
    EXPECT_EQ(back.ClassId, event.ClassId);
    EXPECT_STREQ(back.Throws, "ue_a,ue_b");
    EXPECT_EQ(read.Prototype(), "ue_print(integer ai_count) returns long");
    ASSERT_NE(back.Arguments, nullptr);
    ASSERT_EQ(back.Arguments->Count, 2u);
    EXPECT_STREQ(back.Arguments->Entries()[1].Name, "as_text[]");
    EXPECT_EQ(back.Arguments->Entries()[1].Mode, ARGUMENT_MODE_REFERENCE);
    // Writing what was read must give the same bytes, which also catches a difference that no
    // single check above names.
    EXPECT_EQ(QXWS_WriteRoutineClipBlock(back, read.Prototype()), block);
}

TEST(RoutineClipBlockTest, NoScriptAndNoThrowsGiveEmptyTexts) {
    DeclarationDescriptor function;
    function.Name = "of_x";
    // Null texts go in and empty ones come out, so a reader can't tell the two apart; missing
    // Arguments do come back as null.
    function.ScriptBody = nullptr;
    function.Throws = nullptr;
    function.RoutineKind = 2;
    const std::vector<BYTE> block = QXWS_WriteRoutineClipBlock(function, "");
    RoutineClipContents read;
    ASSERT_TRUE(QXWS_ReadRoutineClipBlock(block.data(), block.size(), GetCurrentProcessId(), &read));
    EXPECT_STREQ(read.Descriptor().ScriptBody, "");
    EXPECT_STREQ(read.Descriptor().Throws, "");
    EXPECT_EQ(read.Descriptor().Arguments, nullptr);
    EXPECT_EQ(read.Descriptor().RoutineKind, 2u);
}

TEST(RoutineClipBlockTest, ForeignOrBrokenBlocksAreRefused) {
    std::vector<BYTE> rows = Rows();
    DeclarationDescriptor event;
    event.Name = "ue_x";
    event.Arguments = reinterpret_cast<ArgumentBlock*>(rows.data());
    const std::vector<BYTE> good = QXWS_WriteRoutineClipBlock(event, "ue_x()");
    auto header = [](std::vector<BYTE>& block) { return reinterpret_cast<RoutineClipBlock*>(block.data()); };
    // The numbers aim at 32-bit sums: 0xFFFFFFF0 plus an offset of 16 or more wraps to a small
    // value, so a plain offset plus length test would let it pass.
    const struct {
        const char* what;
        void (*spoil)(std::vector<BYTE>&, RoutineClipBlock*);
    } kCases[] = {
        {"another process", [](std::vector<BYTE>&, RoutineClipBlock* h) { h->ProcessId += 1; }},
        {"an offset past the end", [](std::vector<BYTE>& b, RoutineClipBlock* h) { h->Throws.Offset = static_cast<DWORD>(b.size() + 10); }},
        {"a length past the end", [](std::vector<BYTE>&, RoutineClipBlock* h) { h->Prototype.Length = 0xFFFFFFF0; }},
        {"a size other than the block's", [](std::vector<BYTE>&, RoutineClipBlock* h) { h->Size += 1; }},
        {"more rows than it holds", [](std::vector<BYTE>&, RoutineClipBlock* h) { h->ArgumentCount = 0x7FFFFFFF; }},
        {"a cut block", [](std::vector<BYTE>& b, RoutineClipBlock* h) {
             // Size is set to the shortened length, so the refusal has to come from what the block
             // holds and not from a size that differs.
             b.resize(b.size() - 1);
             h = reinterpret_cast<RoutineClipBlock*>(b.data());
             h->Size = static_cast<DWORD>(b.size());
         }},
        {"an unterminated row name", [](std::vector<BYTE>& b, RoutineClipBlock* h) {
             // Fills the whole name, so no terminator is left inside the field.
             std::memset(b.data() + h->ArgumentsOffset, 'a', sizeof(ArgumentDisplayEntry::Name));
         }},
    };
    for (const auto& c : kCases) {
        // A fresh copy for each case keeps one case's damage out of the next.
        std::vector<BYTE> block = good;
        c.spoil(block, header(block));
        RoutineClipContents read;
        EXPECT_FALSE(QXWS_ReadRoutineClipBlock(block.data(), block.size(), GetCurrentProcessId(), &read)) << c.what;
    }
    RoutineClipContents read;
    // One byte less than the header: the reader must refuse before it trusts a header field.
    EXPECT_FALSE(QXWS_ReadRoutineClipBlock(good.data(), sizeof(RoutineClipBlock) - 1, GetCurrentProcessId(), &read));
}

}  // namespace
