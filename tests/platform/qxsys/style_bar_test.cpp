/*
 * Works the host's style bar with simulated input and checks what the painter window hears from
 * it. The bar is a child of the frame window, while its text, colours and font are set per painter
 * and shown for the active one. The painter's procedure turns each message into a short string in
 * a global list, which tests compare in order. Setting up the bar can add to that list, so tests
 * empty it just before the steps they measure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/qxsys/qxsys.h"
#include "platform/win32/combo_box_control.h"
#include "platform/win32/control_support.h"
#include "platform/win32/headless.h"
#include "tests/support/host_fixture.h"

namespace {

// What a painter window heard from the style bar: "command ID", "change ID", "colour ID VALUE"
// or "font FACE HEIGHT WEIGHT".
std::vector<std::string> g_heard;

LRESULT CALLBACK PainterProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    // The high word tells an edit box's change from other commands, and the low word holds the ID
    // of the control or command.
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) g_heard.push_back("change " + std::to_string(LOWORD(wParam)));
    else if (message == WM_COMMAND) g_heard.push_back("command " + std::to_string(LOWORD(wParam)));
    if (message != WM_NOTIFY) return 0;
    // Both notifications begin with an NMHDR, so its code has to be checked before the pointer is
    // read as the larger structure.
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->code == qxhost::kStyleBarColorChanged)
        g_heard.push_back("colour " + std::to_string(header->idFrom) + " " +
                          std::to_string(reinterpret_cast<qxhost::StyleBarColorNotify*>(lParam)->colour));
    if (header->code == qxhost::kStyleBarFontChanged) {
        const LOGFONTA& font = reinterpret_cast<qxhost::StyleBarFontNotify*>(lParam)->font;
        g_heard.push_back(std::string("font ") + font.lfFaceName + " " + std::to_string(font.lfWeight));
    }
    return 0;
}

class StyleBarTest : public qxtest::HostTest {
protected:
    StyleBarTest() { g_heard.clear(); }
    HWND Open(WORD id) { return OpenPainter(PainterProc, id); }
    HWND Bar() { return GetDlgItem(Context()->FrameWindow, qxhost::kStyleBarId); }
    std::string BoxText() {
        char text[64] = "";
        GetDlgItemTextA(Bar(), qxhost::kStyleBarText, text, sizeof text);
        return text;
    }
    void Press(int item) {
        // Moves the clock past the double-click time, so that two presses close together are not
        // taken for a double click.
        qxwin::AdvanceClock(GetDoubleClickTime() + 1);
        qxwin::Click(qxwin::MouseButton::Left, qxwin::ScreenPoint(GetDlgItem(Bar(), item), 3, 3));
    }
};

TEST_F(StyleBarTest, TypingInTheTextBoxReachesTheActivePainterOncePerChange) {
    HWND painter = Open(1037);
    QXSYS_SetStyleBarText(Context(), painter, "", TRUE);
    EXPECT_TRUE(QXSYS_IsStyleBarTextOn(Context(), painter));
    HWND box = QXSYS_GetStyleBarItemWindow(Context(), painter, qxhost::kStyleBarText);
    ASSERT_EQ(box, GetDlgItem(Bar(), qxhost::kStyleBarText));
    // The colour item has no window to hand out, although it is part of the bar.
    EXPECT_EQ(QXSYS_GetStyleBarItemWindow(Context(), painter, qxhost::kStyleBarBackColor), nullptr);
    g_heard.clear();
    QXSYS_ActivateStyleBarText(Context(), painter);
    EXPECT_EQ(GetFocus(), box);
    qxwin::TypeText("ab");
    // One report for each character typed, carrying the box's ID.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"change 600", "change 600"}));
    // The painter giving back the text the typing made leaves the box alone: no change is
    // reported and the next character goes after the others.
    QXSYS_SetStyleBarText(Context(), painter, "ab", TRUE);
    qxwin::TypeText("c");
    // Had the box been filled again, the caret would have gone back to the start and the result
    // would be "cab".
    EXPECT_EQ(BoxText(), "abc");
    EXPECT_EQ(g_heard.size(), 3u);
    QXSYS_SetStyleBarText(Context(), painter, "off", FALSE);
    EXPECT_FALSE(IsWindowEnabled(box));
    EXPECT_FALSE(QXSYS_IsStyleBarTextOn(Context(), painter));
    // No painter frame: nothing happens.
    QXSYS_SetStyleBarText(Context(), Context()->FrameWindow, "lost", TRUE);
    EXPECT_EQ(BoxText(), "off");
    EXPECT_EQ(QXSYS_GetStyleBarItemWindow(Context(), nullptr, qxhost::kStyleBarText), nullptr);
}

TEST_F(StyleBarTest, ButtonsListsAndColoursSendWhatThePainterReads) {
    HWND painter = Open(1037);
    // The colour set here is what the bar reports when its button is pressed below.
    QXSYS_SetStyleBarColor(Context(), painter, qxhost::kStyleBarBackColor, RGB(1, 2, 3));
    QXSYS_SetStyleBarValue(Context(), painter, qxhost::kStyleBarBorders, 1764);
    // A list value is the command of one of its items: 1764 selects index 2 here, and choosing
    // index 6 in the form borders list below sends 1772.
    EXPECT_EQ(SendDlgItemMessageA(Bar(), qxhost::kStyleBarBorders, CB_GETCURSEL, 0, 0), 2);
    g_heard.clear();
    Press(qxhost::kStyleBarAlignCenter);
    Press(qxhost::kStyleBarBackColor);
    qxwin::UserChooseComboItem(GetDlgItem(Bar(), qxhost::kStyleBarFormBorders), 6);
    LOGFONTA font{};
    lstrcpynA(font.lfFaceName, "Arial", LF_FACESIZE);
    font.lfHeight = -13;
    font.lfWeight = FW_NORMAL;
    QXSYS_SetStyleBarFont(Context(), painter, &font);
    // The bar builds the new font from the one last set for this painter: the face stays Arial and
    // the weight goes from 400 to 700.
    Press(qxhost::kStyleBarBold);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"command 1094", "colour 700 " + std::to_string(RGB(1, 2, 3)), "command 1772",
                                                 "font Arial 700"}));
    LOGFONTA kept{};
    EXPECT_TRUE(QXSYS_GetStyleBarFont(Context(), painter, &kept));
    EXPECT_STREQ(kept.lfFaceName, "Arial");
}

TEST_F(StyleBarTest, EachFrameKeepsItsOwnStateAndTheActiveOneIsShown) {
    HWND first = Open(1037);
    HWND second = Open(1038);
    // The second painter was opened last and is active, so this text is stored for the first frame
    // without appearing in the box.
    QXSYS_SetStyleBarText(Context(), first, "first text", TRUE);
    QXSYS_SetStyleBarText(Context(), second, "second text", TRUE);
    EXPECT_EQ(BoxText(), "second text");
    g_heard.clear();
    // Switching frames refills the box from the stored state, and this must not reach a painter as
    // if someone had typed.
    QXSYS_ActivatePainterWindow(Context(), GetParent(first));
    EXPECT_EQ(BoxText(), "first text");
    EXPECT_TRUE(g_heard.empty());  // showing a frame's state is no change a person made
    QXSYS_ActivatePainterWindow(Context(), GetParent(second));
    EXPECT_EQ(BoxText(), "second text");
}

}  // namespace
