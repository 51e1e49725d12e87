/*
 * Creates a rich edit inside a visible parent and follows it through messages: its background
 * colour, the child windows it makes for its bars, its text and what it paints. The steps build on
 * each other, since the bars of one step are compared with those of the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/headless.h"
#include "tests/support/strict_responder.h"

namespace {

using namespace qxwin;

TEST(RichEditTest, PaintsOnItsBackgroundAndKeepsAChildPerBarAskedFor) {
    qxtest::StrictResponder responder;
    HWND parent = CreateWindowExA(0, "Static", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    HWND edit = CreateWindowExA(0, QX_RUNTIME_RICHEDIT_CLASS, "first\r\nsecond", WS_CHILD | WS_VISIBLE, 0, 0, 200, 120, parent, nullptr,
                                nullptr, nullptr);
    EXPECT_TRUE(GetWindowLongA(edit, GWL_STYLE) & ES_MULTILINE);
    // The message answers the previous colour, which is the system window colour for a new
    // control.
    EXPECT_EQ(SendMessageA(edit, EM_SETBKGNDCOLOR, 0, RGB(0, 128, 0)), static_cast<LRESULT>(GetSysColor(COLOR_WINDOW)));

    SendMessageA(edit, QXREM_SETBARS, QXRE_RULERBAR | QXRE_TOOLBAR, 0);
    HWND ruler = reinterpret_cast<HWND>(SendMessageA(edit, QXREM_GETBAR, QXRE_RULERBAR, 0));
    HWND tools = reinterpret_cast<HWND>(SendMessageA(edit, QXREM_GETBAR, QXRE_TOOLBAR, 0));
    ASSERT_NE(ruler, nullptr);
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(SendMessageA(edit, QXREM_GETBAR, QXRE_TABBAR, 0), 0);
    EXPECT_EQ(GetParent(ruler), edit);
    RECT rulerRect{}, toolRect{};
    GetWindowRect(ruler, &rulerRect);
    GetWindowRect(tools, &toolRect);
    EXPECT_EQ(toolRect.top, rulerRect.bottom);  // stacked along the top, in the order ruler, tab bar, tool bar
    EXPECT_EQ(rulerRect.right - rulerRect.left, 200);

    // The mask is the whole set of bars wanted, not an addition: the ruler is left out and so
    // destroyed, while the tool bar stays and moves up to where the ruler began.
    SendMessageA(edit, QXREM_SETBARS, QXRE_TOOLBAR, 0);
    EXPECT_FALSE(IsWindow(ruler));
    GetWindowRect(tools, &toolRect);
    EXPECT_EQ(toolRect.top, rulerRect.top);

    char text[32] = "";
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ(text, "first\r\nsecond");
    UpdateWindow(edit);
    Image picture = RenderWindow(edit);
    // The last pixel of the 200 by 120 window, far from the text, so it shows the background.
    EXPECT_EQ(picture.At(199, 119), RGB(0, 128, 0));
    std::vector<std::string> lines;
    for (const DrawOp& op : WindowDisplayList(edit)->Ops())
        if (op.kind == DrawKind::Text) lines.emplace_back(op.Text());
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second"}));
    // Destroying the parent takes the edit and its bars with it.
    DestroyWindow(parent);
}

}  // namespace
