#include "tests/painters/menu/menu_view_fixture.h"

#include "framework/painter/command_ids.h"
#include "painters/menu/menu_clip_records.h"
#include "painters/menu/menu_clip_writer.h"
#include "painters/menu/menu_clipboard.h"

#include <cstring>

namespace {

using namespace qxtest;

class MenuClipboard : public MenuViewTest {
protected:
    void SetUp() override { qxwin::ResetClipboard(); }
    void TearDown() override { qxwin::ResetClipboard(); }

    void MakeCurrent(CQXWS_MenuItem* item) {
        view->SetCurrentItem(item, TRUE);
        Settle();
    }
    // Puts bytes on the clipboard as another program would, under the format.
    void PutForeignBlock(const std::vector<BYTE>& bytes) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
        SetClipboardData(QXWS_MenuClip().Format, block);
        CloseClipboard();
    }
    bool TextOnClipboard(const char* text) {
        if (!OpenClipboard(nullptr)) return false;
        HANDLE data = GetClipboardData(CF_TEXT);
        bool same = data != nullptr && std::strcmp(static_cast<const char*>(GlobalLock(data)), text) == 0;
        if (data != nullptr) GlobalUnlock(data);
        CloseClipboard();
        return same;
    }
};

// With the root current nothing is copied and the clipboard keeps what it held.
TEST_F(MenuClipboard, TheRootIsNotCopied) {
    OpenWithView();
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 6);
    std::memcpy(GlobalLock(text), "hello", 6);
    GlobalUnlock(text);
    SetClipboardData(CF_TEXT, text);
    CloseClipboard();
    ASSERT_EQ(view->CurrentItem(), root);
    EXPECT_FALSE(QXWS_CopyMenuItemsToClipboard(view));
    EXPECT_FALSE(QXWS_MenuClipboardPending());
    EXPECT_TRUE(TextOnClipboard("hello"));
    EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
}

// Cut then Paste puts the item back under its name with its subtree; Copy then Paste makes a
// copy with new names. Either block pastes once: the second Paste finds nothing.
TEST_F(MenuClipboard, CutKeepsNamesCopyRenamesAndABlockPastesOnce) {
    OpenWithView();
    const std::string fileName = file->Name, openName = open->Name;
    const struct {
        const char* what;
        UINT command;
        bool sameNames;
    } cases[] = {{"cut", QXWS_CMD_CUT, true}, {"copy", QXWS_CMD_COPY, false}};
    for (const auto& c : cases) {
        CQXWS_MenuItem* item = Find("File");
        ASSERT_NE(item, nullptr);
        MakeCurrent(item);
        EXPECT_TRUE(view->ExecEditCommand(c.command)) << c.what;
        EXPECT_TRUE(QXWS_MenuClipboardPending()) << c.what;
        MakeCurrent(Find("Edit"));
        EXPECT_TRUE(view->ExecEditCommand(QXWS_CMD_PASTE)) << c.what;
        Settle();
        EXPECT_FALSE(QXWS_MenuClipboardPending()) << c.what;
        CQXWS_MenuItem* pasted = Find("Edit")->NextSibling;
        ASSERT_NE(pasted, nullptr) << c.what;
        EXPECT_EQ(view->CurrentItem(), pasted) << c.what;
        EXPECT_EQ(Shape(pasted), "Open Save") << c.what;
        EXPECT_EQ(std::string(pasted->Name) == fileName, c.sameNames) << c.what;
        EXPECT_EQ(std::string(pasted->FirstChild->Name) == openName, c.sameNames) << c.what;
        const std::string before = Shape();
        QXWS_PasteMenuItemsFromClipboard(view, 0);
        EXPECT_EQ(Shape(), before) << c.what << ": a second paste";
    }
    EXPECT_EQ(Shape(), "Edit File(Open Save) File(Open Save)");
}

// Duplicate copies and pastes after the current item in one go.
TEST_F(MenuClipboard, DuplicateAddsACopyAfterTheItem) {
    OpenWithView();
    MakeCurrent(open);
    EXPECT_TRUE(view->ExecEditCommand(QXWS_CMD_DUPLICATE));
    EXPECT_EQ(Shape(), "File(Open Open Save) Edit");
    EXPECT_FALSE(QXWS_MenuClipboardPending());
}

// A block that another program put under the format, or the clipboard emptied by another
// program since the copy, pastes nothing.
TEST_F(MenuClipboard, AnotherProgramsDataPastesNothing) {
    OpenWithView();
    const std::vector<BYTE> records = QXWS_WriteMenuClipRecords({open}, FALSE);
    const struct {
        const char* what;
        bool foreignBlock;
    } cases[] = {{"a foreign block", true}, {"emptied by another program", false}};
    for (const auto& c : cases) {
        MakeCurrent(save);
        ASSERT_TRUE(view->ExecEditCommand(QXWS_CMD_COPY));
        if (c.foreignBlock) PutForeignBlock(records);
        else ASSERT_TRUE(qxwin::EmptyClipboardFromAnotherProgram());
        EXPECT_FALSE(QXWS_MenuClipboardPending()) << c.what;
        EXPECT_FALSE(QXWS_PasteMenuItemsFromClipboard(view, 0)) << c.what;
        EXPECT_EQ(Shape(), "File(Open Save) Edit") << c.what;
        EXPECT_EQ(GetOpenClipboardWindow(), nullptr) << c.what;
    }
}

// Mode 2 pastes as the current item's first children, before those it has.
TEST_F(MenuClipboard, ModeTwoPastesAsFirstChildren) {
    OpenWithView();
    MakeCurrent(save);
    ASSERT_TRUE(view->ExecEditCommand(QXWS_CMD_COPY));
    MakeCurrent(file);
    EXPECT_TRUE(QXWS_PasteMenuItemsFromClipboard(view, 2));
    EXPECT_EQ(Shape(), "File(Save Open Save) Edit");
    EXPECT_EQ(CountClipboardFormats(), 0);
}

}  // namespace
