/*
 * Exercises registered clipboard formats and the process-wide clipboard store. The first test
 * works through the Windows calls that map format names to ids and back. The second puts memory
 * blocks and a bitmap straight into the store, then reads them back both through the store and
 * through the Windows calls, so the two views must agree. Handles given to the store become its
 * own: replacing or emptying releases them.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/clipboard_store.h"
#include "platform/win32/headless.h"

namespace {

TEST(ClipboardFormats, OneIdPerNameIgnoringCaseFromC000) {
    UINT controls = RegisterClipboardFormatA("CONTROLSCLIP90");
    EXPECT_GE(controls, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormatA("controlsclip90"), controls);
    EXPECT_EQ(RegisterClipboardFormatA("ControlsClip90"), controls);
    UINT events = RegisterClipboardFormatA("EVENTLISTCLIP90");
    EXPECT_NE(events, controls);
    EXPECT_GE(events, 0xC000u);

    char name[32];
    EXPECT_EQ(GetClipboardFormatNameA(controls, name, sizeof name), 14);
    EXPECT_STREQ(name, "CONTROLSCLIP90");  // as first registered
    // A size of 5 leaves room for four characters and the NUL; the answer counts the characters
    // without the NUL.
    EXPECT_EQ(GetClipboardFormatNameA(controls, name, 5), 4);
    EXPECT_STREQ(name, "CONT");
    // CF_TEXT is a predefined format, not a registered one, so it has no name to give.
    EXPECT_EQ(GetClipboardFormatNameA(CF_TEXT, name, sizeof name), 0);
    EXPECT_EQ(GetClipboardFormatNameA(0xFFFF, name, sizeof name), 0);

    EXPECT_EQ(RegisterClipboardFormatA(""), 0u);
    EXPECT_EQ(RegisterClipboardFormatA(nullptr), 0u);
    EXPECT_EQ(RegisterClipboardFormatA(std::string(256, 'n').c_str()), 0u);
}

// The block is one byte longer than the text, to hold the NUL. The caller owns it until it is
// handed to the store.
HGLOBAL Block(const char* text) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::char_traits<char>::length(text) + 1);
    std::char_traits<char>::copy(static_cast<char*>(GlobalLock(block)), text, std::char_traits<char>::length(text) + 1);
    GlobalUnlock(block);
    return block;
}

TEST(ClipboardStore, OwnsItsBlocksAndKeepsTheOrderTheyWereSet) {
    qxwin::ClipboardStore& store = qxwin::TheClipboardStore();
    // The store is shared by the whole process, so it is emptied first; otherwise the count of 2
    // below could include leftovers.
    store.Empty();
    UINT controls = RegisterClipboardFormatA("CONTROLSCLIP90");
    HGLOBAL first = Block("first");
    HGLOBAL text = Block("text");
    store.Set(controls, first);
    store.Set(CF_TEXT, text);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(controls));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_EQ(CountClipboardFormats(), 2);
    EXPECT_EQ(store.Next(0), controls);
    EXPECT_EQ(store.Next(controls), static_cast<UINT>(CF_TEXT));
    // 0 both starts the walk and ends it: 0, controls, CF_TEXT, 0.
    EXPECT_EQ(store.Next(CF_TEXT), 0u);

    HGLOBAL second = Block("second");
    store.Set(controls, second);  // the old block is freed
    // GlobalSize answers 0 for a handle that is no longer valid, which is how the release of the
    // block is seen.
    EXPECT_EQ(GlobalSize(first), 0u);
    EXPECT_EQ(store.Get(controls), second);
    EXPECT_EQ(store.Next(0), controls);  // a format keeps its place

    HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, nullptr);
    store.Set(CF_BITMAP, bitmap);
    store.Empty();
    EXPECT_EQ(GlobalSize(second), 0u);
    EXPECT_EQ(GlobalSize(text), 0u);
    EXPECT_EQ(GetObjectType(bitmap), 0u);  // bitmaps are deleted, not freed as blocks
    EXPECT_EQ(CountClipboardFormats(), 0);
    EXPECT_EQ(store.Get(controls), nullptr);
}

}  // namespace
