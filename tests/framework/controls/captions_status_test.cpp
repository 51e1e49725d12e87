/*
 * Checks what a controls painter shows around its surface: the caption of its frame, the status
 * panes, the grid settings taken from the profile, and the colours, font and borders of the style
 * bar. A test sets up the shared context, opens a painter, changes its fields, and then calls a
 * QXWS_Util function or sends a message. The result is read back from the painter or its frame.
 * Caption context, option flags and application record belong to the shared context, so they are
 * put back after use.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/controls/captions_status.h"
#include "framework/painter/command_ids.h"
#include "platform/host/context_services.h"
#include "platform/qxsys/painter_frames.h"
#include "tests/support/controls_painter_fixture.h"

namespace {

using qxtest::ControlsPainterTest;
using qxtest::TestControlsPainter;

class CaptionsStatusTest : public ControlsPainterTest {
protected:
    // The caption context is kept with the shared service provider, so it is cleared here for the
    // tests that follow.
    ~CaptionsStatusTest() override { qxhost::SetCaptionContext(Context()->ServiceProvider, std::nullopt); }
    std::string Caption(CQXWS_ControlPainter* painter) {
        char text[300] = {};
        GetWindowTextA(painter->MdiChildFrame, text, sizeof text);
        return text;
    }
    // The tests read two of these texts: index 2 describes what is selected, index 3 its place and
    // size.
    std::vector<std::string> Panes() { return qxsys::StatusLineTexts(Context()->StatusLine); }
};

TEST_F(CaptionsStatusTest, TheCaptionJoinsNameEnvironmentLibraryMarkAncestorAndTitle) {
    // The library is "L" in every case but shows only with an environment and a name: "w_a"
    // without an environment has no "(L)", nor has the untitled window in "T". The form is given
    // the ancestor "f_base" and still shows none, while the user object and the menu name theirs.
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
        // The mark is read when the caption is made, so the field has to be set before the call.
        painter->Modified = c.modified;
        QXWS_UtilSetCaption(painter, c.name, c.ancestor);
        EXPECT_EQ(Caption(painter), c.expected);
        Close();
    }
}

TEST_F(CaptionsStatusTest, ANewWindowIsCaptionedUntitled) {
    qxhost::SetCaptionContext(Context()->ServiceProvider, std::string("T"));
    // No caption call follows here: opening the painter has to set the caption by itself.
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
    // Each pane is 100 wide with 2 pixels before it: 494 + 2 = 496, 496 + 102 = 598 and 598 + 102
    // = 700. The last one ends at 800, which leaves 6 of the 806 pixels.
    const int kX[] = {496, 598, 700};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(frame->panes[i].x, kX[i]) << i;
        EXPECT_EQ(frame->panes[i].width, 100) << i;
    }
    // Laying out the same width again has to give back as many blocks as it takes, so the count
    // stays the same.
    size_t blocks = qxvm::LiveBlockCount();
    SendMessageA(window_, QXWS_REQ_INIT_STATUS_BAR, 806, 0);
    EXPECT_EQ(qxvm::LiveBlockCount(), blocks);
    // 11 is the widest line that gets no panes.
    SendMessageA(window_, QXWS_REQ_INIT_STATUS_BAR, 11, 0);
    EXPECT_TRUE(frame->panes.empty());
    Close();
}

// One control shows its name and its place in units (9 units to 2 pixels across, 4 to 1
// down); a line shows its end points; the live outline counts while the mouse drags.
// The host asks the painter to lay its panes out whenever its frame becomes the active one.
TEST_F(CaptionsStatusTest, ActivatingTheFrameLaysOutTheStatusPanes) {
    TestControlsPainter* painter = Open();
    qxsys::PainterFrame* frame = qxsys::PainterFrameOf(window_);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->panes.size(), 3u);
    // The panes are removed first, so the three found at the end can only come from the
    // activation.
    SendMessageA(window_, QXWS_REQ_INIT_STATUS_BAR, 11, 0);
    ASSERT_TRUE(frame->panes.empty());
    // The first message names no child window and the second names the painter's frame, so that
    // the frame becomes the active one anew.
    SendMessageA(Context()->MdiClient, WM_MDIACTIVATE, 0, 0);
    SendMessageA(Context()->MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(painter->MdiChildFrame), 0);
    EXPECT_EQ(frame->panes.size(), 3u);
    EXPECT_EQ(Panes()[2], "Nothing Selected");
    Close();
}

TEST_F(CaptionsStatusTest, TheStatusPanesDescribeTheSelection) {
    TestControlsPainter* painter = Open();
    SendMessageA(window_, QXWS_REQ_INIT_STATUS_BAR, 806, 0);
    EXPECT_EQ(Panes()[2], "Nothing Selected");

    // The definition is a local of this test. The control only borrows its address and has to lose
    // it again before the painter closes.
    ControlDefinition definition{};
    definition.X = 4;
    definition.Y = 5;
    definition.Width = 12;
    definition.Height = 10;
    auto* control = new CQXWS_Object(painter->serviceContainer.Get());
    control->SetName("cb_1");
    control->Definition = &definition;
    QXVM_ListAppend(painter->ControlList, control);
    QXVM_ListAppend(painter->SelectionList, control);
    QXWS_UtilStatusReset(painter);
    EXPECT_EQ(Panes()[2], "Name: cb_1");
    // The place is 4 * 9 / 2 = 18 and 5 * 4 = 20, the size 12 * 9 / 2 = 54 and 10 * 4 = 40.
    EXPECT_EQ(Panes()[3], "18,20 54x40");

    // A line's definition holds its second end where others hold their size.
    control->TypeCode = QXVM_CLASS_LINE;
    QXWS_UtilStatusReset(painter);
    EXPECT_EQ(Panes()[3], "18,20 - 54,40");

    control->TypeCode = 0;
    // While dragging, the cached rectangle counts instead of the definition: left 2 gives 9, top 1
    // gives 4, the width 4 - 2 = 2 gives 9 and the height 3 - 1 = 2 gives 8.
    control->CachedRect = {2, 1, 4, 3};
    painter->MouseMode = QXWS_MOUSE_MOVING;
    SetCapture(window_);
    QXWS_UtilStatusReset(painter);
    EXPECT_EQ(Panes()[3], "9,4 9x8");
    ReleaseCapture();
    painter->MouseMode = QXWS_MOUSE_IDLE;

    // While StatusHeld is set, a reset leaves the panes as they are. The same control is appended
    // a second time, which makes two entries, yet the name stays until the hold ends and another
    // reset finds a group.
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
    // The profile asks for the grid in every case, but option 0x4 hides it and also turns the
    // scripts off. A width of "0" or "-3" is not taken and gives 8, the same as GridY, which no
    // case writes.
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
        // The settings have to be written before Open, because the painter reads them while it
        // opens.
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

namespace {

using qxtest::ControlsPainterTest;
using qxtest::TestControlsPainter;

class StyleBarResetTest : public ControlsPainterTest {
protected:
    // The context may still point at application_, a member of this fixture, so the host's record
    // is put back before that member goes.
    ~StyleBarResetTest() override { Context()->Application = hostsApplication_; }
    // Taken while the fixture is built, before a test body can put another record in its place.
    ApplicationRecord* const hostsApplication_ = Context()->Application;
    qxsys::PainterFrame::StyleBar& StyleBar() { return qxsys::PainterFrameOf(window_)->styleBar; }
    ApplicationRecord application_ = [] {
        ApplicationRecord record = DefaultApplicationRecord();
        record.Fonts[kApplicationTextFont] = {-13, FW_BOLD, 1, 1, ANSI_CHARSET, FF_ROMAN, "Courier"};
        record.DefaultTextColor = 0x0000FF;
        record.DefaultBackColor = 0x00FF00;
        return record;
    }();
};

// A new window painter shows the application's font, left alignment, the default colours and
// borders; the 3D default replaces the application's colours of kinds 0, 2 and 4 only.
TEST_F(StyleBarResetTest, ANewPainterShowsTheApplicationsDefaults) {
    Context()->Application = &application_;
    const DWORD red = 0x0000FF, green = 0x00FF00;
    // Slots 0 to 7 hold a background and a text colour each for the kinds 0, 1, 2 and 4. Slot 8
    // holds the second colour of kind 3. With the 3D default on, only slots 2 and 3, those of kind
    // 1, keep the application's green and red.
    const struct {
        UINT default3D;
        std::vector<UINT> colors;
    } kCases[] = {
        {0, {green, red, green, red, green, red, green, red, 0x8000080}},
        {1, {QXVM_COLOR_WINDOW_BACKGROUND, QXVM_COLOR_WINDOW_TEXT, green, red, QXVM_COLOR_BUTTON_FACE,
             QXVM_COLOR_WINDOW_TEXT, QXVM_COLOR_BUTTON_FACE, QXVM_COLOR_WINDOW_TEXT, 0x8000080}},
    };
    for (const auto& c : kCases) {
        TestControlsPainter* painter = Open();
        painter->Default3D = c.default3D;
        // Alignment and refresh mark are first set to other values, so that the checks below see
        // the work of the reset and not that of Open.
        painter->CurrentAlign = QXWS_CMD_ALIGN_TEXT_RIGHT;
        painter->StyleBarRefresh = 0;
        QXWS_UtilResetStyleBar(painter);
        EXPECT_EQ(std::vector<UINT>(std::begin(painter->StyleBarColors), std::end(painter->StyleBarColors)), c.colors);
        // After a reset the bar shows the colours of kind 4, which stand in slots 6 and 7.
        EXPECT_EQ(StyleBar().backColor, c.colors[6]);
        EXPECT_EQ(StyleBar().textColor, c.colors[7]);
        EXPECT_EQ(std::string(StyleBar().font.lfFaceName), "Courier");
        EXPECT_EQ(StyleBar().font.lfHeight, -13);
        EXPECT_EQ(StyleBar().font.lfWeight, FW_BOLD);
        EXPECT_EQ(painter->FontUnderline, 1u);
        EXPECT_EQ(painter->CurrentAlign, QXWS_CMD_ALIGN_TEXT_LEFT);
        EXPECT_EQ(qxsys::PainterFrameOf(window_)->commandStates[QXWS_CMD_ALIGN_TEXT_LEFT] & 4u, 4u);
        EXPECT_EQ(std::vector<UINT>(std::begin(painter->StyleBarBorders), std::end(painter->StyleBarBorders)),
                  (std::vector<UINT>{5, 0, 0}));
        EXPECT_EQ(painter->StyleBarRefresh & 1u, 1u);
        Close();
    }
}

// Only window painters and visual user object painters reset the style bar.
TEST_F(StyleBarResetTest, OtherPaintersLeaveTheStyleBarAlone) {
    Context()->Application = &application_;
    TestControlsPainter* painter = Open(QXWS_PAINTER_USER_OBJECT, QXWS_USER_OBJECT_NONVISUAL);
    // The 7 is a mark: a reset that went ahead would overwrite the slot with a default colour.
    painter->StyleBarColors[0] = 7;
    QXWS_UtilResetStyleBar(painter);
    EXPECT_EQ(painter->StyleBarColors[0], 7u);
    Close();
}

// Kind 3 shares kind 2's first colour and keeps its second in the last slot; the border items
// show the code's command, the underline code of a control none of its own.
TEST_F(StyleBarResetTest, ColoursAndBordersAreKeptByKind) {
    TestControlsPainter* painter = Open();
    QXWS_UtilSetStyleBarColors(painter, QXWS_COLORS_HYPERLINK, 11, 12);
    EXPECT_EQ(painter->StyleBarColors[4], 11u);
    EXPECT_EQ(painter->StyleBarColors[8], 12u);
    QXWS_UtilSetStyleBarColors(painter, 9, 13, 14);  // no kind: only shown
    EXPECT_EQ(StyleBar().backColor, 13u);
    EXPECT_EQ(painter->StyleBarColors[8], 12u);

    // A code with a command is shown as that command, a code without one as itself: 4 is the
    // underline command for a form but plain 4 for a control, and 9 stays 9. The code that is kept
    // is the unchanged one in every row.
    const struct {
        bool control;
        UINT kind, code;
        LRESULT shown;
        UINT kept;
    } kBorders[] = {
        {false, 0, 4, QXWS_CMD_BORDER_UNDERLINE, 4}, {true, 1, 4, 4, 4}, {true, 2, 6, QXWS_CMD_BORDER_RAISED, 6},
        {false, 1, 9, 9, 9},
    };
    for (const auto& b : kBorders) {
        // Forms and controls go through different functions but keep their codes in the same
        // array, indexed by kind.
        if (b.control) QXWS_UtilShowControlBorder(painter, b.kind, TRUE, b.code, FALSE);
        else QXWS_UtilShowFormBorder(painter, b.kind, b.code);
        EXPECT_EQ(StyleBar().values[728], b.shown) << b.code;
        EXPECT_EQ(StyleBar().values[730], b.shown) << b.code;
        EXPECT_EQ(painter->StyleBarBorders[b.kind], b.kept) << b.code;
    }
    Close();
}

// The painter loads the ten Format bitmaps from the host's resources and frees them on close.
TEST_F(StyleBarResetTest, FormatBitmapsComeFromTheHostsResources) {
    TestControlsPainter* painter = Open();
    for (HBITMAP bitmap : painter->FormatBitmaps) EXPECT_NE(bitmap, nullptr);
    Close();
    // A menu painter loads none of the bitmaps, so its slots stay null.
    TestControlsPainter* menu = Open(QXWS_PAINTER_MENU);
    for (HBITMAP bitmap : menu->FormatBitmaps) EXPECT_EQ(bitmap, nullptr);
    Close();
}

}  // namespace
