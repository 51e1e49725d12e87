/*
 * Drives popup menus, the menu bar and accelerator keys through the headless window layer, with a
 * scripted responder in place of a user. A test queues its pick first and then makes the tracking
 * call, because that call needs its answer before it can return. The frame records the messages it
 * gets, and the tests read them back through Received and Commands. Menu picks are posted, so they
 * show up only after PumpUntilIdle, while accelerator commands are there as soon as the
 * translating call returns. Command ids and the Edit menu layout are shared by all the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/headless.h"
#include "tests/support/strict_responder.h"
#include "tests/support/window_test.h"

namespace {

using qxtest::ReceivedMessage;

constexpr UINT kCut = 1260;
constexpr UINT kCopy = 1261;
constexpr UINT kDelete = 1262;
constexpr UINT kAlign = 1774;

// A made-up handle that serves as the key for the resource tables: registering, loading and
// unregistering must all pass this same value.
HINSTANCE Module() { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x4E00)); }

// Entries with FVIRTKEY match a virtual key code plus exactly the modifiers named; the last one
// lacks it and matches a character, so kCopy can come from Ctrl+C or from a plain 'c' in WM_CHAR.
const ACCEL kKeys[] = {
    {FVIRTKEY | FCONTROL, 'X', kCut},
    {FVIRTKEY | FCONTROL, 'C', kCopy},
    {FVIRTKEY, VK_DELETE, kDelete},
    {FVIRTKEY | FALT, 'L', kAlign},
    {0, 'c', kCopy},
};
// 100 is the resource id that the accelerator tests pass to LoadAcceleratorsA.
const qxwin::AcceleratorResource kAccelerators[] = {{100, kKeys}};
const qxwin::ResourceTables kTables{.accelerators = kAccelerators};

// A frame whose bar holds "&Edit" (Cut, Copy, a separator, Delete) and "&Align"; a popup
// menu of its own with the same Edit items.
class MenuTrackingTest : public qxtest::WindowTest {
protected:
    // The bar and popup_ each get their own Edit menu, so graying an item in one leaves the other
    // as it was. The record is cleared last, so that messages from creating the frame and setting
    // its menu do not count in a test.
    void SetUp() override {
        WindowTest::SetUp();
        qxwin::RegisterResources(Module(), &kTables);
        frame_ = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, RECT{50, 50, 450, 350}, "Painter");
        bar_ = CreateMenu();
        AppendMenuA(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(EditMenu()), "&Edit");
        AppendMenuA(bar_, MF_STRING, kAlign, "&Align");
        SetMenu(frame_, bar_);
        popup_ = EditMenu();
        ClearReceived();
    }
    // popup_ belongs to no window and has to be destroyed here; bar_ is assigned to frame_, and
    // Windows destroys an assigned menu along with its window.
    void TearDown() override {
        DestroyMenu(popup_);
        qxwin::UnregisterResources(Module());
        WindowTest::TearDown();
    }

    // Positions are 0 Cut, 1 Copy, 2 separator, 3 Delete. The caller owns the new menu until it is
    // attached to another one.
    static HMENU EditMenu() {
        HMENU menu = CreatePopupMenu();
        AppendMenuA(menu, MF_STRING, kCut, "Cu&t");
        AppendMenuA(menu, MF_STRING, kCopy, "&Copy");
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_STRING, kDelete, "&Delete");
        return menu;
    }

    std::vector<ReceivedMessage> Commands() const { return Received({WM_COMMAND}); }

    // Tests that install a responder of their own put this one back before theirs goes out of
    // scope.
    qxtest::StrictResponder responder_;
    HWND frame_ = nullptr;
    HMENU bar_ = nullptr;
    HMENU popup_ = nullptr;
};

TEST_F(MenuTrackingTest, APickedCommandIsPostedAfterTrackPopupMenuReturns) {
    // The owner changes the menu at the last moment before it is shown; the record checked below
    // must already hold the change.
    Answer(WM_INITMENUPOPUP, [](HWND, WPARAM menu, LPARAM) {
        EnableMenuItem(reinterpret_cast<HMENU>(menu), kDelete, MF_BYCOMMAND | MF_GRAYED);
        return 0;
    });
    responder_.PickMenuCommand(kCopy);
    EXPECT_EQ(TrackPopupMenu(popup_, TPM_RIGHTBUTTON, 100, 100, 0, frame_, nullptr), TRUE);
    ASSERT_EQ(Received({WM_INITMENUPOPUP}).size(), 1u);
    EXPECT_EQ(Received({WM_INITMENUPOPUP})[0].wParam, reinterpret_cast<WPARAM>(popup_));
    // Without TPM_RETURNCMD the pick is posted to the owner, so nothing has arrived until the
    // queue is pumped.
    EXPECT_TRUE(Commands().empty());
    qxtest::PumpUntilIdle();
    ASSERT_EQ(Commands().size(), 1u);
    // A high word of 0 marks a command from a menu; accelerators put 1 there.
    EXPECT_EQ(Commands()[0].wParam, MAKEWPARAM(kCopy, 0));
    EXPECT_EQ(Commands()[0].lParam, 0);

    const qxwin::ModalRecord& shown = qxwin::ShownModals().back();
    EXPECT_EQ(shown.kind, qxwin::ModalKind::PopupMenu);
    EXPECT_EQ(shown.owner, frame_);
    EXPECT_EQ(shown.style, static_cast<UINT>(TPM_RIGHTBUTTON));
    ASSERT_EQ(shown.menuItems.size(), 4u);
    EXPECT_EQ(shown.menuItems[1].text, "&Copy");
    EXPECT_EQ(shown.menuItems[1].command, kCopy);
    EXPECT_TRUE(shown.menuItems[2].state & MF_SEPARATOR);
    EXPECT_TRUE(shown.menuItems[3].state & MF_GRAYED) << "grayed by the owner's WM_INITMENUPOPUP";
    EXPECT_FALSE(shown.menuItems[0].state & MF_GRAYED);
}

TEST_F(MenuTrackingTest, ReturnCommandGivesTheCommandAndPostsNothing) {
    struct Case {
        UINT pick;
        UINT flags;
        BOOL result;
        size_t posted;
        size_t initMenus;
    };
    // TPM_RETURNCMD turns the result into the picked id, or 0 when nothing is picked. Without it
    // the result is TRUE even for a dismissed menu, as in the third case. TPM_NONOTIFY silences
    // both WM_INITMENUPOPUP and WM_COMMAND, so the fourth case picks kDelete, returns TRUE and
    // still posts nothing.
    const Case cases[] = {
        {kCut, TPM_RETURNCMD | TPM_RIGHTBUTTON, static_cast<BOOL>(kCut), 0, 1},
        {0, TPM_RETURNCMD, 0, 0, 1},
        {0, 0, TRUE, 0, 1},
        {kDelete, TPM_NONOTIFY, TRUE, 0, 0},
        {kDelete, TPM_NONOTIFY | TPM_RETURNCMD, static_cast<BOOL>(kDelete), 0, 0},
    };
    for (const Case& c : cases) {
        ClearReceived();
        responder_.PickMenuCommand(c.pick);
        EXPECT_EQ(TrackPopupMenuEx(popup_, c.flags, 0, 0, frame_, nullptr), c.result) << c.pick << " " << c.flags;
        qxtest::PumpUntilIdle();
        EXPECT_EQ(Commands().size(), c.posted) << c.pick << " " << c.flags;
        EXPECT_EQ(Received({WM_INITMENUPOPUP}).size(), c.initMenus) << c.pick << " " << c.flags;
    }
}

// A pick by text reads the item as shown, without '&'; a text the popup lacks, or a grayed
// item's, is reported and picks nothing.
TEST_F(MenuTrackingTest, APickByTextChoosesTheItemShownWithIt) {
    std::vector<std::string> problems;
    // A local responder that collects its reports in problems, so the test can check their
    // wording. The vector is declared first because the callback refers to it and must not outlive
    // it.
    qxwin::Responder responder(qxwin::ResponderMode::Strict, [&](const std::string& p) { problems.push_back(p); });
    qxwin::InstallResponder(&responder);
    EnableMenuItem(popup_, kDelete, MF_BYCOMMAND | MF_GRAYED);
    // Picks are used up in order, one for each tracking call: Copy and Cut succeed, Paste is not
    // in the menu, and Delete was grayed above.
    for (const char* text : {"Copy", "Cut", "Paste", "Delete"}) responder.PickMenuItem(text);
    EXPECT_EQ(TrackPopupMenu(popup_, TPM_RETURNCMD, 0, 0, 0, frame_, nullptr), static_cast<BOOL>(kCopy));
    EXPECT_EQ(TrackPopupMenu(popup_, TPM_RETURNCMD, 0, 0, 0, frame_, nullptr), static_cast<BOOL>(kCut));
    EXPECT_EQ(TrackPopupMenu(popup_, TPM_RETURNCMD, 0, 0, 0, frame_, nullptr), 0);
    EXPECT_EQ(TrackPopupMenu(popup_, TPM_RETURNCMD, 0, 0, 0, frame_, nullptr), 0);
    qxwin::InstallResponder(&responder_);
    ASSERT_EQ(problems.size(), 2u);
    // The items it has are listed as they read, so that a mistyped pick shows what was there.
    EXPECT_NE(problems[0].find("it has no item \"Paste\" (its items: \"Cut\", \"Copy\", \"Delete\")"), std::string::npos)
        << problems[0];
    EXPECT_NE(problems[1].find("cannot be chosen"), std::string::npos) << problems[1];
}

TEST_F(MenuTrackingTest, AGrayedOrMissingPickIsReportedAndPicksNothing) {
    std::vector<std::string> problems;
    qxwin::Responder responder(qxwin::ResponderMode::Strict, [&](const std::string& p) { problems.push_back(p); });
    qxwin::InstallResponder(&responder);
    EnableMenuItem(popup_, kDelete, MF_BYCOMMAND | MF_GRAYED);
    responder.PickMenuCommand(kDelete);
    responder.PickMenuCommand(4711);
    EXPECT_EQ(TrackPopupMenu(popup_, TPM_RETURNCMD, 0, 0, 0, frame_, nullptr), 0);
    EXPECT_EQ(TrackPopupMenu(popup_, TPM_RETURNCMD, 0, 0, 0, frame_, nullptr), 0);
    // Both queued picks are spent by now, so this call yields the third report.
    EXPECT_EQ(TrackPopupMenu(popup_, TPM_RETURNCMD, 0, 0, 0, frame_, nullptr), 0);  // nothing answers
    qxwin::InstallResponder(&responder_);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("command 1262 cannot be chosen"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("command 4711 is not in the menu"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("unanswered popup menu"), std::string::npos) << problems[2];
    // Both calls fail on their arguments, an unknown menu handle and a null owner; no pick is
    // queued for either.
    EXPECT_EQ(TrackPopupMenu(reinterpret_cast<HMENU>(0x99), 0, 0, 0, 0, frame_, nullptr), FALSE);
    EXPECT_EQ(TrackPopupMenu(popup_, 0, 0, 0, 0, nullptr, nullptr), FALSE);
}

TEST_F(MenuTrackingTest, AClickOnTheMenuBarSendsInitMenuAndPostsThePick) {
    POINT client = qxwin::ScreenPoint(frame_, 0, 0);
    responder_.PickMenuCommand(kCut);
    // The bar lies directly above the client area, so 4 pixels up from the client origin is inside
    // it, and 6 pixels to the right falls on the first item, "&Edit". The pick has to be queued
    // before the click, which opens the menu at once.
    qxwin::Click(qxwin::MouseButton::Left, POINT{client.x + 6, client.y - 4});
    ASSERT_EQ(Received({WM_INITMENU}).size(), 1u);
    EXPECT_EQ(Received({WM_INITMENU})[0].wParam, reinterpret_cast<WPARAM>(bar_));
    ASSERT_EQ(Received({WM_INITMENUPOPUP}).size(), 1u);
    EXPECT_EQ(Received({WM_INITMENUPOPUP})[0].wParam, reinterpret_cast<WPARAM>(GetSubMenu(bar_, 0)));
    qxtest::PumpUntilIdle();
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0].wParam, MAKEWPARAM(kCut, 0));

    // The hook: a command item of the bar itself is chosen as it is opened.
    ClearReceived();
    // Position 1 is "&Align", which has no submenu, so no pick is queued for it. Position 2 is
    // past the end: the call fails, and the single WM_INITMENU counted below shows that it sends
    // none.
    EXPECT_TRUE(qxwin::OpenMenuBar(frame_, 1));
    EXPECT_FALSE(qxwin::OpenMenuBar(frame_, 2));
    qxtest::PumpUntilIdle();
    EXPECT_EQ(Received({WM_INITMENU}).size(), 1u);
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0].wParam, MAKEWPARAM(kAlign, 0));
}

TEST_F(MenuTrackingTest, AnAcceleratorTurnsAKeyIntoACommand) {
    HACCEL table = LoadAcceleratorsA(Module(), MAKEINTRESOURCEA(100));
    struct Case {
        UINT message;
        WPARAM key;
        UINT held;  // a key held down, 0 for none
        UINT command;
    };
    // Modifiers have to match exactly: 'X' gives kCut with Ctrl held, but nothing alone or with
    // Shift. For 'L' no key is held, so WM_SYSKEYDOWN itself stands for Alt, and WM_KEYDOWN finds
    // no match. A key release is not translated even when key and modifier fit.
    const Case cases[] = {
        {WM_KEYDOWN, 'X', VK_CONTROL, kCut},  {WM_KEYDOWN, 'X', 0, 0},         {WM_KEYDOWN, 'X', VK_SHIFT, 0},
        {WM_KEYDOWN, VK_DELETE, 0, kDelete},  {WM_SYSKEYDOWN, 'L', 0, kAlign}, {WM_KEYDOWN, 'L', 0, 0},
        {WM_CHAR, 'c', 0, kCopy},             {WM_KEYUP, 'X', VK_CONTROL, 0},
    };
    for (const Case& c : cases) {
        ClearReceived();
        if (c.held != 0) qxwin::KeyDown(c.held);
        // Cleared again so that messages caused by pressing the held key are not counted.
        ClearReceived();
        MSG message{frame_, c.message, c.key, 0, 0, {}};
        int translated = TranslateAcceleratorA(frame_, table, &message);
        // Released before the checks, since a failing ASSERT leaves the test at once and would
        // keep the key down.
        if (c.held != 0) qxwin::KeyUp(c.held);
        // Read without pumping: the accelerator's WM_COMMAND is sent during the call, not posted.
        std::vector<ReceivedMessage> commands = Commands();
        EXPECT_EQ(translated, c.command != 0 ? 1 : 0) << c.message << " " << c.key;
        ASSERT_EQ(commands.size(), c.command != 0 ? 1u : 0u) << c.message << " " << c.key;
        if (c.command != 0) {
            EXPECT_EQ(commands[0].wParam, MAKEWPARAM(c.command, 1));
        }
    }
}

TEST_F(MenuTrackingTest, AnAcceleratorOfAGrayedMenuCommandIsTakenWithoutACommand) {
    HACCEL table = LoadAcceleratorsA(Module(), MAKEINTRESOURCEA(100));
    // The message carries the bar, and the search by command reaches Delete inside its Edit
    // submenu.
    Answer(WM_INITMENU, [](HWND, WPARAM menu, LPARAM) {
        EnableMenuItem(reinterpret_cast<HMENU>(menu), kDelete, MF_BYCOMMAND | MF_GRAYED);
        return 0;
    });
    MSG message{frame_, WM_KEYDOWN, VK_DELETE, 0, 0, {}};
    // The result is 1 although no command follows, so a message loop treats the key as used and
    // does not dispatch it as ordinary input.
    EXPECT_EQ(TranslateAcceleratorA(frame_, table, &message), 1);
    EXPECT_EQ(Received({WM_INITMENU}).size(), 1u);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(TranslateAcceleratorA(frame_, reinterpret_cast<HACCEL>(0x77), &message), 0);
}

}  // namespace
