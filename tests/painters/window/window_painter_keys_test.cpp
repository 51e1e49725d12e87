// Keys a person presses in the window painter, through the host's loop and the painter's
// accelerators: characters typed on the one selected control go through the style bar's text
// box into its text; Escape ends placing a control and the tab-order mode.
#include <gtest/gtest.h>

#include <string>

#include "framework/painter/command_ids.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/type_codes.h"
#include "tests/painters/window/window_painter_fixture.h"

namespace {

class WindowPainterKeys : public qxtest::WindowPainterTest {
protected:
    void SetUp() override {
        frame_ = OpenPainter(1);
        ASSERT_NE(frame_, nullptr);
        painter_ = PainterOf(frame_);
        ASSERT_NE(painter_->SurfaceWindow, nullptr);
    }
    // Closed as after the user said no to saving.
    void TearDown() override {
        if (IsWindow(frame_)) SendMessageA(frame_, WM_CLOSE, 1, 0);
        qxwin::Pump();
    }
    void ClickSurface(int x, int y) {
        qxwin::AdvanceClock(GetDoubleClickTime() + 1);
        qxwin::Click(qxwin::MouseButton::Left, qxwin::ScreenPoint(painter_->SurfaceWindow, x, y));
        qxwin::Pump();
    }
    int Buttons() const {
        int count = 0;
        for (QXVM_ListNode* node = painter_->ControlList->first; node != nullptr; node = node->next)
            count += static_cast<CQXWS_Object*>(node->item)->TypeCode == QXVM_CLASS_COMMANDBUTTON;
        return count;
    }
    // A button placed at the point and then clicked, as a person selects it; nothing to undo.
    CQXWS_Object* PlaceAndClickButton(int x, int y) {
        Command(frame_, QXWS_CMD_TOOL_COMMANDBUTTON);
        ClickSurface(x, y);
        ClickSurface(x + 10, y + 5);
        painter_->undoManager->Clear();
        auto* node = painter_->SelectionList != nullptr ? painter_->SelectionList->first : nullptr;
        return node != nullptr ? static_cast<CQXWS_Object*>(node->item) : nullptr;
    }
    HWND TextBox() { return QXSYS_GetStyleBarItemWindow(Context(), painter_->PainterWindow, 600); }
    std::string Shown(HWND window) const {
        char text[64] = {};
        GetWindowTextA(window, text, sizeof text);
        return text;
    }
    bool CanUndo() const {
        BOOL can = FALSE;
        painter_->undoManager->CanUndo(&can);
        return can != FALSE;
    }
    static void PressEscape() {
        qxwin::PressKey(VK_ESCAPE);
        qxwin::Pump();
    }

    qxtest::StrictResponder responder_;
    HWND frame_ = nullptr;
    CQXWS_WindowPainter* painter_ = nullptr;
};

// The first character brings the style bar up to the selection (no menu was opened since the
// click), empties the box (which is no edit of the button), moves the typing there and goes
// after it; the button then follows the box, and the edits are one step to undo.
TEST_F(WindowPainterKeys, TypingOnTheSelectedButtonBecomesItsText) {
    CQXWS_Object* button = PlaceAndClickButton(40, 30);
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(GetFocus(), painter_->SurfaceWindow);
    ASSERT_STREQ(button->Definition->Text, "none");

    qxwin::TypeText("G");
    EXPECT_EQ(GetFocus(), TextBox());
    EXPECT_EQ(Shown(TextBox()), "");
    EXPECT_STREQ(button->Definition->Text, "none");
    EXPECT_FALSE(CanUndo());
    qxwin::Pump();
    qxwin::TypeText("o");
    qxwin::Pump();
    EXPECT_STREQ(button->Definition->Text, "Go");
    EXPECT_EQ(Shown(button->Definition->Window), "Go");
    EXPECT_EQ(Shown(TextBox()), "Go");

    painter_->undoManager->Undo();
    EXPECT_STREQ(button->Definition->Text, "none");
    EXPECT_FALSE(CanUndo());
}

// On the surface Escape is the painter's key: a chosen tool places nothing afterwards, and the
// tab-order mode ends.
TEST_F(WindowPainterKeys, EscapeEndsPlacingAndTheTabOrderMode) {
    ASSERT_EQ(GetFocus(), painter_->SurfaceWindow);
    Command(frame_, QXWS_CMD_TOOL_COMMANDBUTTON);
    PressEscape();
    EXPECT_EQ(painter_->CurrentTool, QXWS_CMD_TOOL_SELECTION);
    ClickSurface(40, 30);
    EXPECT_EQ(Buttons(), 0);

    PlaceAndClickButton(40, 30);
    Command(frame_, QXWS_CMD_TAB_ORDER);
    ASSERT_EQ(painter_->TabOrderMode, 1u);
    PressEscape();
    EXPECT_EQ(painter_->TabOrderMode, 0u);
    EXPECT_EQ(GetFocus(), painter_->SurfaceWindow);
}

}  // namespace
