/*
 * Checks how a painter's window answers the toolbar set request, sent as a window message with the
 * set number in wParam. For the numbered sets lParam points to a buffer that receives command ids,
 * and the result is their count; for the command map lParam is itself a command id and the result
 * is the command it maps to. The tests open a painter of the wanted kind, send to window_ and
 * close the painter before opening another. The request carries no buffer length, so the buffers
 * are sized by kToolbarSetMaxIds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/commands/control_commands.h"
#include "framework/commands/design_commands.h"
#include "framework/commands/edit_commands.h"
#include "framework/commands/file_commands.h"
#include "framework/commands/format_commands.h"
#include "framework/commands/menu_painter_commands.h"
#include "framework/commands/script_commands.h"
#include "framework/controls/toolbar_sets.h"
#include "tests/support/controls_painter_fixture.h"

namespace {

using qxtest::ControlsPainterTest;

// Fills the buffer beforehand, so that a slot the painter wrote can be told from one it left
// alone.
constexpr WORD kUntouched = 0xABCD;

// Each kind answers its own sets; a set it lacks takes the default path (0, buffer untouched).
TEST_F(ControlsPainterTest, ToolbarSetsAreAnsweredPerPainterKind) {
    // A set is pinned by its count and its two end ids rather than in full. The user object kind
    // matters as well: set 16 has 110 ids for a visual user object but 36 for a nonvisual one.
    const struct {
        UINT kind;
        UINT userObjectKind;
        WPARAM set;
        LRESULT count;
        WORD first;
        WORD last;
    } kCases[] = {
        {QXWS_PAINTER_WINDOW, 0, 0, 18, QXWS_CMD_SAVE_WINDOW, QXWS_CMD_CLOSE},
        {QXWS_PAINTER_USER_OBJECT, QXWS_USER_OBJECT_VISUAL, 0, 17, QXWS_CMD_SAVE_USER_OBJECT, QXWS_CMD_CLOSE},
        {QXWS_PAINTER_FORM, 0, 0, 19, QXWS_CMD_SAVE_FORM, QXWS_CMD_CLOSE},
        {QXWS_PAINTER_MENU, 0, 0, 16, QXWS_CMD_SAVE_MENU, QXWS_CMD_CLOSE_MENU},
        {QXWS_PAINTER_WINDOW, 0, 16, 110, QXWS_CMD_SAVE_WINDOW, QXWS_CMD_CLOSE},
        {QXWS_PAINTER_USER_OBJECT, QXWS_USER_OBJECT_VISUAL, 16, 110, QXWS_CMD_SAVE_USER_OBJECT, QXWS_CMD_CLOSE},
        {QXWS_PAINTER_USER_OBJECT, QXWS_USER_OBJECT_NONVISUAL, 16, 36, QXWS_CMD_SAVE_USER_OBJECT, QXWS_CMD_CLOSE},
        {QXWS_PAINTER_FORM, 0, 16, 65, QXWS_CMD_SAVE_FORM, QXWS_CMD_ALIGN_TEXT_RIGHT},
        {QXWS_PAINTER_APPLICATION, 0, 16, 33, QXWS_CMD_SAVE_USER_OBJECT, QXWS_CMD_PASTE_ARGUMENT},
        {QXWS_PAINTER_MENU, 0, 16, 39, QXWS_CMD_SAVE_MENU, QXWS_CMD_PASTE_ARGUMENT},
        {QXWS_PAINTER_FORM, 0, 1, 0, kUntouched, kUntouched},
        {QXWS_PAINTER_WINDOW, 0, 1, 20, QXWS_CMD_SELECT_ALL, QXWS_CMD_PASTE_ARGUMENT},
        {QXWS_PAINTER_FORM, 0, 2, 9, QXWS_CMD_BRING_TO_FRONT, 728},
        {QXWS_PAINTER_USER_OBJECT, QXWS_USER_OBJECT_NONVISUAL, 2, 0, kUntouched, kUntouched},
        {QXWS_PAINTER_WINDOW, 0, 8, 10, 600, QXWS_CMD_ALIGN_TEXT_RIGHT},
        {QXWS_PAINTER_APPLICATION, 0, 8, 0, kUntouched, kUntouched},
        {QXWS_PAINTER_WINDOW, 0, 5, 0, kUntouched, kUntouched},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << "/" << c.userObjectKind << " set " << c.set);
        Open(c.kind, c.userObjectKind);
        // A fresh buffer for each case, or ids from the previous painter could pass for this one's
        // answer.
        std::vector<WORD> buffer(kToolbarSetMaxIds, kUntouched);
        LRESULT count = SendMessageA(window_, QXWS_REQ_TOOLBAR_SET, c.set, reinterpret_cast<LPARAM>(buffer.data()));
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(buffer[0], c.first);
        // With a count of 18 the last id is in buffer[17]. A count of 0 falls back to buffer[0],
        // which must still hold the fill value.
        EXPECT_EQ(buffer[count > 0 ? count - 1 : 0], c.last);
        Close();
    }
}

TEST_F(ControlsPainterTest, TheWindowsCustomisingSetDiffersFromTheVisualUserObjectsAsDocumented) {
    // These start zeroed and are not cut to the returned count, so slots past the answer stay 0.
    std::vector<WORD> window(kToolbarSetMaxIds), userObject(kToolbarSetMaxIds);
    Open(QXWS_PAINTER_WINDOW);
    SendMessageA(window_, QXWS_REQ_TOOLBAR_SET, 16, reinterpret_cast<LPARAM>(window.data()));
    Close();
    Open(QXWS_PAINTER_USER_OBJECT, QXWS_USER_OBJECT_VISUAL);
    SendMessageA(window_, QXWS_REQ_TOOLBAR_SET, 16, reinterpret_cast<LPARAM>(userObject.data()));
    Close();
    // Gives the index of the first match, or the vector's size when the id is absent. The checks
    // that add 1 to look at the following id depend on the id being there.
    auto at = [](const std::vector<WORD>& ids, WORD id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
    EXPECT_EQ(window[1], QXWS_CMD_PRINT_WINDOW);
    EXPECT_EQ(userObject[1], QXWS_CMD_PRINT_USER_OBJECT);
    EXPECT_EQ(userObject[at(userObject, QXWS_CMD_TOOL_USER_OBJECT) + 1], kToolbarSeparator);
    EXPECT_EQ(window[at(window, QXWS_CMD_TOOL_USER_OBJECT) + 1], QXWS_CMD_BRING_TO_FRONT);
    EXPECT_EQ(window[at(window, QXWS_CMD_TAB_ORDER) + 1], QXWS_CMD_PREVIEW);
    // An index equal to the size means the visual user object's set has no preview command,
    // whereas the window's has it right after tab order.
    EXPECT_EQ(at(userObject, QXWS_CMD_PREVIEW), static_cast<long>(userObject.size()));
}

// No buffer is involved here, and one open painter serves all the cases. A command without a
// counterpart, such as 1234, gives 0.
TEST_F(ControlsPainterTest, SetEighteenMapsMenuCommandsToToolbarCommands) {
    Open(QXWS_PAINTER_MENU);
    const struct {
        LPARAM menuCommand;
        LRESULT toolbarCommand;
    } kCases[] = {{QXWS_CMD_MENU_COPY, QXWS_CMD_COPY}, {QXWS_CMD_MENU_DELETE, QXWS_CMD_DELETE},
                  {QXWS_CMD_INSERT_MENU_ITEM, QXWS_CMD_INSERT_ROW}, {QXWS_CMD_SAVE_MENU, QXWS_CMD_SAVE_WINDOW},
                  {1234, 0}};
    for (const auto& c : kCases)
        EXPECT_EQ(SendMessageA(window_, QXWS_REQ_TOOLBAR_SET, kToolbarSetCommandMap, c.menuCommand), c.toolbarCommand)
            << c.menuCommand;
    Close();
}

}  // namespace
