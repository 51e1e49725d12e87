#include "tools/qxhost/session_input.h"

#include <gtest/gtest.h>

#include "tests/support/window_test.h"

namespace {

constexpr UINT kSave = 1452;
constexpr UINT kSaveAs = 40165;
constexpr UINT kUndo = 1250;
constexpr UINT kBold = 1300;

// A frame whose bar holds "&File" (Save, a grayed Save As) and "&Edit" (Undo, which the frame
// grays when the menu opens, and a Format submenu with Bold); every menu message is recorded.
class SessionInputTest : public qxtest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        frame_ = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, RECT{0, 0, 400, 300}, "Painter");
        HMENU bar = CreateMenu();
        file_ = CreatePopupMenu();
        AppendMenuA(file_, MF_STRING, kSave, "&Save\tCtrl+S");
        AppendMenuA(file_, MF_STRING | MF_GRAYED, kSaveAs, "Save &As...");
        edit_ = CreatePopupMenu();
        AppendMenuA(edit_, MF_STRING, kUndo, "&Undo\tCtrl+Z");
        HMENU format = CreatePopupMenu();
        AppendMenuA(format, MF_STRING, kBold, "&Bold");
        AppendMenuA(edit_, MF_POPUP, reinterpret_cast<UINT_PTR>(format), "&Format");
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file_), "&File");
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit_), "&Edit");
        SetMenu(frame_, bar);
        Answer(WM_INITMENUPOPUP, [this](HWND, WPARAM menu, LPARAM) {
            if (reinterpret_cast<HMENU>(menu) == edit_) EnableMenuItem(edit_, kUndo, MF_BYCOMMAND | MF_GRAYED);
            return LRESULT{0};
        });
        ClearReceived();
    }

    std::vector<UINT> CommandsPosted() {
        qxtest::PumpUntilIdle();
        std::vector<UINT> commands;
        for (const qxtest::ReceivedMessage& message : Received({WM_COMMAND})) commands.push_back(LOWORD(message.wParam));
        return commands;
    }

    HWND frame_ = nullptr;
    HMENU file_ = nullptr;
    HMENU edit_ = nullptr;
};

TEST_F(SessionInputTest, AMenuPathOpensEachMenuOnTheWayThenPostsItsCommand) {
    EXPECT_EQ(qxhost::ChooseMenuPath(frame_, "Edit>Format>Bold"), std::nullopt);
    std::vector<UINT> order;
    for (const qxtest::ReceivedMessage& message : Received({WM_INITMENU, WM_INITMENUPOPUP, WM_COMMAND})) order.push_back(message.message);
    EXPECT_EQ(order, (std::vector<UINT>{WM_INITMENU, WM_INITMENUPOPUP, WM_INITMENUPOPUP}));
    EXPECT_EQ(CommandsPosted(), std::vector<UINT>{kBold});
}

TEST_F(SessionInputTest, GrayedOrMissingItemsAreRefusedByName) {
    AppendMenuA(edit_, MF_STRING | MF_GRAYED, 1251, "Can't &Redo\tCtrl+Y");
    struct Case {
        const char* path;
        const char* refusal;
    };
    const Case cases[] = {
        {"File>Save As...", "the menu item \"File>Save As...\" is grayed"},
        {"Edit>Undo", "the menu item \"Edit>Undo\" is grayed"},  // grayed as the menu opened
        {"Edit>Redo", "the menu item \"Edit>Redo\" is grayed"},  // with no step to redo
        {"File>Print", "no menu item \"File>Print\""},
        {"Edit>Format", "\"Edit>Format\" opens a menu; it is not a command"},
        {"File>Save>Now", "\"File>Save\" is a command, not a menu"},
    };
    for (const Case& each : cases) EXPECT_EQ(qxhost::ChooseMenuPath(frame_, each.path), each.refusal) << each.path;
    EXPECT_TRUE(CommandsPosted().empty());
}

TEST_F(SessionInputTest, ACommandIdIsCheckedAgainstTheMenuAsItOpens) {
    EXPECT_EQ(qxhost::ChooseMenuCommand(frame_, kUndo), "the menu command 1250 is grayed");
    EXPECT_EQ(qxhost::ChooseMenuPath(frame_, "File>Save"), std::nullopt);
    EXPECT_EQ(qxhost::ChooseMenuCommand(frame_, 999), std::nullopt);  // no item: sent as it is
    EXPECT_EQ(CommandsPosted(), (std::vector<UINT>{kSave, 999}));
}

// A part names the item of its whole text, never one whose text merely begins with it; only
// the Undo and Redo items, which go on to name the step they undo, are named by their first word.
TEST_F(SessionInputTest, APathPartNamesTheItemOfItsWholeTextOrTheUndoAndRedoItemsByTheirFirstWord) {
    constexpr UINT kSaveAll = 1453, kPrintScript = 1454, kRedo = 1251, kRedoAll = 1252;
    InsertMenuA(file_, 0, MF_BYPOSITION | MF_STRING, kSaveAll, "Save A&ll");
    AppendMenuA(file_, MF_STRING, kPrintScript, "&Print Script\tCtrl+P");
    AppendMenuA(edit_, MF_STRING, kRedoAll, "Redone &All");
    AppendMenuA(edit_, MF_STRING, kRedo, "&Redo Size/Move\tCtrl+Y");
    EXPECT_EQ(qxhost::ChooseMenuPath(frame_, "File>Save"), std::nullopt);
    EXPECT_EQ(qxhost::ChooseMenuPath(frame_, "File>Print Script"), std::nullopt);
    EXPECT_EQ(qxhost::ChooseMenuPath(frame_, "Edit>Redo"), std::nullopt);
    EXPECT_EQ(qxhost::ChooseMenuPath(frame_, "File>Print"), "no menu item \"File>Print\"");
    EXPECT_EQ(qxhost::ChooseMenuPath(frame_, "File>Save A"), "no menu item \"File>Save A\"");
    EXPECT_EQ(qxhost::ChooseMenuPath(frame_, "Edit>Red"), "no menu item \"Edit>Red\"");
    EXPECT_EQ(CommandsPosted(), (std::vector<UINT>{kSave, kPrintScript, kRedo}));
}

TEST_F(SessionInputTest, AShownPathItemTellsItsTextAndWhetherItIsGrayed) {
    struct Case {
        const char* path;
        std::optional<std::string> text;
        bool grayed;
    };
    const Case cases[] = {
        {"File>Save", "Save", false},
        {"File>Save As...", "Save As...", true},
        {"Edit>Undo", "Undo", true},  // grayed as the menu opened
        {"Edit>Format", std::nullopt, false},
        {"File>Print", std::nullopt, false},
    };
    for (const Case& each : cases) {
        std::optional<qxhost::ShownMenuItem> shown = qxhost::ShowMenuPath(frame_, each.path);
        ASSERT_EQ(shown.has_value(), each.text.has_value()) << each.path;
        if (!shown) continue;
        EXPECT_EQ(shown->text, *each.text) << each.path;
        EXPECT_EQ(shown->grayed, each.grayed) << each.path;
    }
    EXPECT_TRUE(CommandsPosted().empty());
}

TEST_F(SessionInputTest, EachInputEventMovesTheClockTenMilliseconds) {
    const DWORD start = GetTickCount();
    qxhost::PressKeys({*qxhost::ParseKeyChord("ctrl+z")});  // control down, z, control up
    EXPECT_EQ(GetTickCount() - start, 3 * qxhost::kInputEventMilliseconds);
    std::vector<WPARAM> keys;
    for (const qxtest::ReceivedMessage& message : Received({WM_KEYDOWN})) keys.push_back(message.wParam);
    EXPECT_EQ(keys, (std::vector<WPARAM>{VK_CONTROL, 'Z'}));
}

TEST_F(SessionInputTest, TwoClickLinesAtOnePlaceAreTwoClicksAndADoubleClickIsOne) {
    HWND target = Make(WS_CHILD | WS_VISIBLE, frame_, 7, RECT{10, 10, 110, 110});
    SetClassLongA(target, GCL_STYLE, CS_DBLCLKS);
    ClearReceived();
    qxhost::ClickAt(target, POINT{5, 5}, {});
    qxhost::ClickAt(target, POINT{5, 5}, {});
    EXPECT_EQ(Received({WM_LBUTTONDOWN}).size(), 2u);
    EXPECT_TRUE(Received({WM_LBUTTONDBLCLK}).empty());
    qxhost::PointerAction twice;
    twice.doubleClick = true;
    qxhost::ClickAt(target, POINT{5, 5}, twice);
    EXPECT_EQ(Received({WM_LBUTTONDBLCLK}).size(), 1u);
}

TEST_F(SessionInputTest, ADragMovesAtMostFourPixelsAStep) {
    HWND target = Make(WS_CHILD | WS_VISIBLE, frame_, 7, RECT{0, 0, 300, 200});
    ClearReceived();
    qxhost::DragBetween(target, POINT{10, 10}, POINT{30, 13});
    std::vector<qxtest::ReceivedMessage> moves = Received({WM_MOUSEMOVE});
    ASSERT_GE(moves.size(), 6u);  // to the start, then 20 pixels in 5 steps
    int lastX = 10;
    for (const qxtest::ReceivedMessage& move : moves) {
        EXPECT_LE(GET_X_LPARAM(move.lParam) - lastX, 4);
        lastX = GET_X_LPARAM(move.lParam);
    }
    std::vector<qxtest::ReceivedMessage> releases = Received({WM_LBUTTONUP});
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(releases[0].lParam), 30);
    EXPECT_EQ(GET_Y_LPARAM(releases[0].lParam), 13);
}

// A drag with ctrl holds the key from the press to the release; one taken over after its
// second move (dropped by the drag and drop service) moves no further, and is still released.
TEST_F(SessionInputTest, ADragHoldsItsKeysAndStopsMovingOnceTakenOver) {
    HWND target = Make(WS_CHILD | WS_VISIBLE, frame_, 7, RECT{0, 0, 300, 200});
    ClearReceived();
    qxhost::PointerAction ctrl;
    ctrl.ctrl = true;
    size_t asked = 0;  // asked before each step: the drag is taken over once two steps were made
    qxhost::DragBetween(target, POINT{10, 10}, POINT{50, 10}, ctrl, [&] { return ++asked > 2; });
    std::vector<qxtest::ReceivedMessage> received = Received({WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP});
    ASSERT_EQ(received.size(), 5u);  // to the start, the press, two steps, the release
    for (const qxtest::ReceivedMessage& message : received)
        EXPECT_NE(message.wParam & MK_CONTROL, 0u) << message.message;
    EXPECT_EQ(received.back().message, UINT(WM_LBUTTONUP));
    EXPECT_EQ(GET_X_LPARAM(received[3].lParam), 18);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);  // let go after the drag
}

}  // namespace
