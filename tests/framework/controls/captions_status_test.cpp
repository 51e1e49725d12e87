#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/controls/captions_status.h"
#include "platform/host/context_services.h"
#include "platform/qxsys/painter_frames.h"
#include "tests/support/controls_painter_fixture.h"

namespace {

using qxtest::ControlsPainterTest;
using qxtest::TestControlsPainter;

class CaptionsStatusTest : public ControlsPainterTest {
protected:
    ~CaptionsStatusTest() override { qxhost::SetCaptionContext(Context()->ServiceProvider, std::nullopt); }
    std::string Caption(CQXWS_ControlPainter* painter) {
        char text[300] = {};
        GetWindowTextA(painter->MdiChildFrame, text, sizeof text);
        return text;
    }
    std::vector<std::string> Panes() { return qxsys::StatusLineTexts(Context()->StatusLine); }
};

TEST_F(CaptionsStatusTest, TheCaptionJoinsNameEnvironmentLibraryMarkAncestorAndTitle) {
    const struct {
        UINT kind;
        std::optional<std::string> environment;
        const char* name;
        UINT modified;
        const char* ancestor;
        const char* expected;
    } kCases[] = {
        {QXWS_PAINTER_WINDOW, "T", "", 0, "", "(Untitled) (T) - Window"},
        {QXWS_PAINTER_WINDOW, std::nullopt, "", 0, "", "(Untitled) - Window"},
        {QXWS_PAINTER_WINDOW, std::nullopt, "w_a", 1, "", "w_a * - Window"},
        {QXWS_PAINTER_USER_OBJECT, "T", "u_x", 1, "u_base", "u_x * (T) (L) inherited from u_base - User Object"},
        {QXWS_PAINTER_FORM, "T", "f_x", 0, "f_base", "f_x (T) (L) - Form"},
        {QXWS_PAINTER_APPLICATION, "T", "a_x", 0, "", "a_x (T) (L) - Application"},
        {QXWS_PAINTER_MENU, std::nullopt, "m_x", 0, "m_base", "m_x inherited from m_base - Menu"},
    };
    for (const auto& c : kCases) {
        qxhost::SetCaptionContext(Context()->ServiceProvider, c.environment);
        TestControlsPainter* painter = Open(c.kind, QXWS_USER_OBJECT_VISUAL);
        Paint(painter, c.name, "L");
        painter->Modified = c.modified;
        QXWS_UtilSetCaption(painter, c.name, c.ancestor);
        EXPECT_EQ(Caption(painter), c.expected);
        Close();
    }
}

TEST_F(CaptionsStatusTest, ANewWindowIsCaptionedUntitled) {
    qxhost::SetCaptionContext(Context()->ServiceProvider, std::string("T"));
    TestControlsPainter* painter = Open();
    EXPECT_EQ(Caption(painter), "(Untitled) (T) - Window");
    Close();
}

// 806 pixels give three panes of 100 after a message area of 494; a line narrower than 12
// pixels gets none.
TEST_F(CaptionsStatusTest, StatusPanesAreLaidOutByTheLineWidth) {
    Open();
    SendMessageA(window_, QXWS_REQ_INIT_STATUS_BAR, 806, 0);
    qxsys::PainterFrame* frame = qxsys::PainterFrameOf(window_);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->panes.size(), 3u);
    const int kX[] = {496, 598, 700};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(frame->panes[i].x, kX[i]) << i;
        EXPECT_EQ(frame->panes[i].width, 100) << i;
    }
    size_t blocks = qxvm::LiveBlockCount();
    SendMessageA(window_, QXWS_REQ_INIT_STATUS_BAR, 806, 0);
    EXPECT_EQ(qxvm::LiveBlockCount(), blocks);
    SendMessageA(window_, QXWS_REQ_INIT_STATUS_BAR, 11, 0);
    EXPECT_TRUE(frame->panes.empty());
    Close();
}

// One control shows its name and its place in units (9 units to 2 pixels across, 4 to 1
// down); a line shows its end points; the live outline counts while the mouse drags.
TEST_F(CaptionsStatusTest, TheStatusPanesDescribeTheSelection) {
    TestControlsPainter* painter = Open();
    SendMessageA(window_, QXWS_REQ_INIT_STATUS_BAR, 806, 0);
    EXPECT_EQ(Panes()[2], "Nothing Selected");

    ControlDefinition definition{};
    definition.X = 4;
    definition.Y = 5;
    definition.Width = 12;
    definition.Height = 10;
    auto* control = new CQXWS_Object(painter->serviceContainer.Get());
    std::strcpy(control->Name, "cb_1");
    control->Definition = &definition;
    QXVM_ListAppend(painter->ControlList, control);
    QXVM_ListAppend(painter->SelectionList, control);
    QXWS_UtilStatusReset(painter);
    EXPECT_EQ(Panes()[2], "Name: cb_1");
    EXPECT_EQ(Panes()[3], "18,20 54x40");

    control->TypeCode = QXVM_CLASS_LINE;
    QXWS_UtilStatusReset(painter);
    EXPECT_EQ(Panes()[3], "18,20 - 72,60");

    control->TypeCode = 0;
    control->CachedRect = {2, 1, 4, 3};
    painter->MouseMode = QXWS_MOUSE_MOVING;
    SetCapture(window_);
    QXWS_UtilStatusReset(painter);
    EXPECT_EQ(Panes()[3], "9,4 9x8");
    ReleaseCapture();
    painter->MouseMode = QXWS_MOUSE_IDLE;

    painter->StatusHeld = 1;
    QXVM_ListAppend(painter->SelectionList, control);
    QXWS_UtilStatusReset(painter);
    EXPECT_EQ(Panes()[2], "Name: cb_1");
    painter->StatusHeld = 0;
    QXWS_UtilStatusReset(painter);
    EXPECT_EQ(Panes()[2], "Group Selected");
    EXPECT_EQ(Panes()[3], "");
    control->Definition = nullptr;
    Close();
}

TEST_F(CaptionsStatusTest, GridSettingsReadTheWindowSection) {
    const struct {
        DWORD options;
        const char* gridX;
        UINT gridShow;
        UINT expectedX;
    } kCases[] = {
        {0, "12", 1, 12},
        {0x4, "12", 0, 12},
        {0, "0", 1, 8},
        {0, "-3", 1, 8},
    };
    for (const auto& c : kCases) {
        QXSYS_SetProfileString(Context(), "Window", "GridShow", "1");
        QXSYS_SetProfileString(Context(), "Window", "GridX", c.gridX);
        Context()->OptionFlags = c.options;
        TestControlsPainter* painter = Open();
        EXPECT_EQ(painter->GridShow, c.gridShow) << c.options << " " << c.gridX;
        EXPECT_EQ(painter->GridX, c.expectedX) << c.gridX;
        EXPECT_EQ(painter->GridY, 8u);
        EXPECT_EQ(painter->GridOn, 1u);
        EXPECT_EQ(painter->Default3D, 1u);
        EXPECT_EQ(painter->ScriptsEnabled, c.options == 0 ? 1u : 0u);
        Close();
    }
    Context()->OptionFlags = 0;
}

}  // namespace
