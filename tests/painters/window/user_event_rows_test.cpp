#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "painters/window/user_event_rows.h"
#include "platform/qxvm/class_builder.h"
#include "platform/win32/dialog_manager.h"
#include "platform/win32/headless.h"
#include "resources/resource_ids.h"
#include "tests/support/controls_painter_fixture.h"
#include "tests/support/strict_responder.h"

namespace {

using qxvm::ClassBuilder;

// The dialog of template 6151 opened modeless over the user events of a non-visual user object,
// whose event table holds the constructor and destructor before them.
class UserEventRowsTest : public qxtest::ControlsPainterTest {
protected:
    ~UserEventRowsTest() override {
        if (dialog != nullptr) DestroyWindow(dialog);
        FreeRows();
        qxwin::Pump();
    }
    // A class with that many user events of its own (ue_1 ...), after those of an ancestor of
    // `inheritedEvents` events when there are any.
    void OpenDialog(int ownEvents, int inheritedEvents = 0, const char* name = "n_events") {
        ClassTableRecord* table = Context()->ClassTable;
        TypeId classId = 0;
        if (inheritedEvents > 0) {
            base_ = std::make_unique<ClassBuilder>(table, "ev.qxl", "n_base", QXVM_CLASS_NONVISUALOBJECT);
            for (int i = 1; i <= inheritedEvents; ++i) base_->AddEvent(base_->Main(), ("ue_base" + std::to_string(i)).c_str());
            window_ = std::make_unique<ClassBuilder>(ClassBuilder::Inheriting(table, "ev.qxl", "n_child", base_->Main()));
        } else {
            window_ = std::make_unique<ClassBuilder>(table, "ev.qxl", name, QXVM_CLASS_NONVISUALOBJECT);
        }
        for (int i = 1; i <= ownEvents; ++i) window_->AddEvent(window_->Main(), ("ue_" + std::to_string(i)).c_str(), {}, "", i == 1 ? "pbm_custom01" : nullptr);
        classId = window_->Main();
        data = UserEventDialogData{};
        data.Context = Context();
        data.SystemContext = Context();
        data.ClassId = classId;
        dialog = CreateDialogParamA(g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(QXWS_DIALOG_USER_EVENTS), nullptr,
                                    PU_EventDialogProc, reinterpret_cast<LPARAM>(&data));
        ASSERT_NE(dialog, nullptr);
        qxwin::Pump();
    }
    void FreeRows() {
        if (data.Rows == nullptr) return;
        for (void* row = QXVM_ListFirst(data.Rows); row != nullptr; row = QXVM_ListNext(data.Rows))
            PU_EventFreeRow(data.Heap, static_cast<UserEventRow*>(row));
        QXVM_ListDestroy(data.Rows);
        data.Rows = nullptr;
    }
    std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        for (void* row = QXVM_ListFirst(data.Rows); row != nullptr; row = QXVM_ListNext(data.Rows))
            names.push_back(static_cast<UserEventRow*>(row)->Name);
        return names;
    }
    bool Visible(int id) { return (GetWindowLongA(GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0; }
    bool Enabled(int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
    std::string ItemText(int id) {
        char text[128] = "";
        GetDlgItemTextA(dialog, id, text, sizeof text);
        return text;
    }
    HWND ScrollBar() { return GetDlgItem(dialog, kUserEventScrollBar); }

    qxtest::StrictResponder responder;
    UserEventDialogData data{};
    HWND dialog = nullptr;

private:
    std::unique_ptr<ClassBuilder> base_;
    std::unique_ptr<ClassBuilder> window_;
};

// Its own events come first, then its ancestors' (the constructor and destructor last), then
// the empty row.
TEST_F(UserEventRowsTest, AClassWithoutUserEventsShowsItsInheritedEventsDisabledAndTheEmptyRowCurrent) {
    OpenDialog(0);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"constructor", "destructor", ""}));
    EXPECT_TRUE(Visible(4301));
    EXPECT_FALSE(Enabled(4301));
    EXPECT_FALSE(Enabled(4312));
    EXPECT_TRUE(Enabled(4303));
    EXPECT_FALSE(Visible(4304));
    EXPECT_FALSE(Visible(4328));
    EXPECT_FALSE(Visible(kUserEventScrollBar));
    EXPECT_EQ(data.CurrentId, 4303);
    EXPECT_FALSE(Enabled(kUserEventDelete));
    EXPECT_FALSE(Enabled(kUserEventIdList));
    // Delete never takes the empty last row away.
    PU_EventDeleteRow(&data, dialog, data.Rows, &data.CurrentId);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"constructor", "destructor", ""}));
}

TEST_F(UserEventRowsTest, RowsShowNameAndIdAndTheScrollBarComesWithMoreThanEight) {
    const struct {
        int events;
        bool scrollBar;
    } cases[] = {{5, false}, {6, true}};  // with the constructor, destructor and empty row: 8 and 9 rows
    for (const auto& c : cases) {
        OpenDialog(c.events, 0, c.scrollBar ? "n_nine" : "n_eight");
        EXPECT_EQ(Visible(kUserEventScrollBar), c.scrollBar) << c.events;
        EXPECT_EQ(ItemText(4301), "ue_1");
        EXPECT_EQ(ItemText(4311), "pbm_custom01");
        EXPECT_TRUE(Enabled(kUserEventDelete));
        EXPECT_TRUE(Enabled(kUserEventIdList));
        DestroyWindow(dialog);
        dialog = nullptr;
        FreeRows();
    }
}

TEST_F(UserEventRowsTest, ScrollCodesMoveThePositionWithinTheRange) {
    OpenDialog(17);  // 20 rows: positions 0 to 12
    const struct {
        int from;
        int code;
        int thumb;
        int expected;
    } cases[] = {
        {5, SB_PAGEDOWN, 0, 12}, {3, SB_PAGEUP, 0, 0},        {9, SB_PAGEUP, 0, 2},      {0, SB_LINEUP, 0, 0},
        {12, SB_LINEDOWN, 0, 12}, {4, SB_LINEDOWN, 0, 5},     {4, SB_THUMBPOSITION, 8, 8}, {4, SB_THUMBTRACK, 8, 4},
        {4, SB_TOP, 0, 0},        {4, SB_BOTTOM, 0, 12},
    };
    for (const auto& c : cases) {
        SetScrollPos(ScrollBar(), SB_CTL, c.from, FALSE);
        PU_EventShowRows(&data, dialog, 0, {});
        PU_EventScroll(&data, dialog, c.code, c.thumb, ScrollBar(), &data.CurrentId, 0, 0);
        EXPECT_EQ(GetScrollPos(ScrollBar(), SB_CTL), c.expected) << c.from << " " << c.code;
        EXPECT_EQ(ItemText(4301), "ue_" + std::to_string(c.expected + 1));
    }
}

TEST_F(UserEventRowsTest, InheritedRowsAreDisabledAndTheCurrentRowSkipsThem) {
    OpenDialog(2, 2);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"ue_1", "ue_2", "ue_base1", "ue_base2", "constructor", "destructor", ""}));
    EXPECT_TRUE(Enabled(4301));
    EXPECT_FALSE(Enabled(4303));
    EXPECT_FALSE(Enabled(4314));
    EXPECT_EQ(data.CurrentId, 4301);
    data.CurrentId = 4303;
    PU_EventSkipInherited(&data, dialog);
    EXPECT_EQ(data.CurrentId, 4307);
    char caption[128] = "";
    GetWindowTextA(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "Events - n_child inherited from n_base");
    // Deleting the current row leaves the others and the empty row.
    data.CurrentId = 4301;
    PU_EventDeleteRow(&data, dialog, data.Rows, &data.CurrentId);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"ue_2", "ue_base1", "ue_base2", "constructor", "destructor", ""}));
}

TEST_F(UserEventRowsTest, TabAndShiftTabNameTheNextAndPreviousFields) {
    OpenDialog(3);  // ue_1 to ue_3, then the disabled constructor and destructor
    const struct {
        bool forward;
        int from;
        int target;
    } cases[] = {
        {true, 4301, 4311},  {true, 4311, 4302},  {true, 4313, 4314},
        {false, 4302, 4311}, {false, 4312, 4302}, {false, 4301, IDCANCEL},
    };
    for (const auto& c : cases) {
        int target = 0, scrollCode = -1;
        HWND control = GetDlgItem(dialog, c.from);
        if (c.forward)
            PU_EventNextField(&data, control, c.from, &target, &scrollCode, data.Rows);
        else
            PU_EventPrevField(control, c.from, &target, &scrollCode);
        EXPECT_EQ(target, c.target) << c.from;
        EXPECT_EQ(scrollCode, -1) << c.from;
    }
    int target = 0, scrollCode = -1;
    PU_EventNextField(&data, GetDlgItem(dialog, 4301), 4399, &target, &scrollCode, data.Rows);
    EXPECT_EQ(target, 0);  // no row edit: no answer
    qxwin::Pump();
}

// Tab and Shift+Tab pressed in a row edit move as PU_EventNextField and PU_EventPrevField say,
// scrolling first when they ask for it; no tab character reaches the edit.
TEST_F(UserEventRowsTest, TabKeysInTheRowsMoveAlongTheRows) {
    OpenDialog(17);  // ue_1 (mapped to pbm_custom01) to ue_17: 20 rows, positions 0 to 12
    const struct {
        int from;
        int position;
        bool shift;
        int focus;
        int positionAfter;
    } cases[] = {
        {4301, 0, false, 4311, 0},
        {4311, 0, true, 4301, 0},
        {4312, 0, false, 4303, 0},
        {4303, 0, true, 4312, 0},
        {4318, 0, false, 4308, 1},  // the next row, ue_9, has no event id: its name edit, scrolled in
        {4301, 3, true, 4318, 2},
        {4301, 0, true, IDCANCEL, 0},
    };
    for (const auto& c : cases) {
        SetScrollPos(ScrollBar(), SB_CTL, c.position, FALSE);
        PU_EventShowRows(&data, dialog, c.from, {});
        const std::string text = ItemText(c.from);
        if (c.shift) qxwin::KeyDown(VK_SHIFT);
        qxwin::PressKey(VK_TAB);
        if (c.shift) qxwin::KeyUp(VK_SHIFT);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.focus) << c.from << " at " << c.position;
        EXPECT_EQ(GetScrollPos(ScrollBar(), SB_CTL), c.positionAfter) << c.from;
        if (c.positionAfter == c.position) {
            EXPECT_EQ(ItemText(c.from), text) << c.from;
        }
        qxwin::Pump();
    }
}

// What is typed goes into the rows at once: a row scrolled away keeps it, and a name typed into
// the empty last row makes a new row, with a new empty row after it.
TEST_F(UserEventRowsTest, TypingIntoTheRowsKeepsTheTextAndANameInTheEmptyRowAddsOne) {
    OpenDialog(1);  // ue_1, constructor, destructor, the empty row on row 4
    SetFocus(GetDlgItem(dialog, 4304));
    qxwin::TypeText("ue_new");
    SetFocus(GetDlgItem(dialog, 4314));
    qxwin::TypeText("qxe_custom02");
    SetDlgItemTextA(dialog, 4301, "ue_renamed");
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"ue_renamed", "constructor", "destructor", "ue_new", ""}));
    EXPECT_TRUE(Visible(4305));
    EXPECT_EQ(ItemText(4304), "ue_new");
    EXPECT_EQ(ItemText(4314), "qxe_custom02");
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kUserEventOk, BN_CLICKED), 0);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"ue_renamed", "constructor", "destructor", "ue_new", ""}));
}

// | row 1 typed | message | —: OK refuses a row the class could not take and the dialog stays.
TEST_F(UserEventRowsTest, OkRefusesAnInvalidNameADuplicateOrAnUnknownEventId) {
    const struct {
        const char* name;
        const char* eventId;
        const char* message;
    } cases[] = {
        {"2go", "", "'2go' is not a valid event name."},
        {"ue_2", "", "Duplicate event name."},
        {"ue_go", "qxe_nothing", "'qxe_nothing' is not an event ID."},
    };
    for (const auto& c : cases) {
        OpenDialog(2, 0, c.name[0] == '2' ? "n_one" : c.eventId[0] != 0 ? "n_two" : "n_three");
        SetDlgItemTextA(dialog, 4301, c.name);
        SetDlgItemTextA(dialog, 4311, c.eventId);
        responder.AnswerMessageBox(IDOK);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kUserEventOk, BN_CLICKED), 0);
        EXPECT_EQ(qxwin::ShownModals().back().text, c.message);
        EXPECT_TRUE(IsWindow(dialog) && !qxwin::DialogStateOf(dialog)->ended) << c.name;
        DestroyWindow(dialog);
        dialog = nullptr;
        FreeRows();
    }
}

}  // namespace
