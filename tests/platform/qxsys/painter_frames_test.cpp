/*
 * Checks the painter windows that QXSYS creates inside MDI child frames: their nesting and size,
 * their menus, activation, closing, command states and status texts. Menus and strings are
 * registered under a made-up module handle, and a descriptor ties them to a probe window procedure
 * that records every message it gets. The probe's records are static, so the fixture clears them
 * before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/qxsys/qxsys.h"
#include "platform/win32/headless.h"
#include "platform/win32/resource_registry.h"
#include "tests/support/host_fixture.h"

namespace {

HINSTANCE PainterModule() { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x6100)); }

// A flat list read level by level: a popup's items follow it directly, and MF_END marks the last
// item of a level. File thus holds 1452 and 106, and Edit, itself the last popup, holds 1258.
constexpr qxwin::MenuTemplateItem kPainterMenu[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, 1452, "&Save"},
    {MF_STRING | MF_END, 106, "&Close"},
    {MF_POPUP | MF_END, 0, "&Edit"},
    {MF_STRING | MF_END, 1258, "&Undo\tCtrl+Z"},
};
constexpr qxwin::MenuTemplateItem kShortcutsMenu[] = {
    {MF_POPUP | MF_END, 0, "Additional Painter Shortcuts"},
    {MF_STRING | MF_END, 40254, "&Script Window"},
};
constexpr qxwin::MenuResource kMenus[] = {{6198, kPainterMenu}, {7506, kShortcutsMenu}};
constexpr qxwin::StringResource kStrings[] = {
    {51481, "Cannot undo/redo item - view no longer exists."},
    {51570, "Library %s does not exist."},
};
constexpr qxwin::ResourceTables kTables{.strings = kStrings, .menus = kMenus};

// A painter's window procedure as the painters have it: it records what it gets and answers 0
// for everything.
struct PainterProbe {
    // A window procedure gets no object pointer, so the records have to be static.
    static inline std::vector<UINT> messages;
    static inline HWND created = nullptr;
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM, LPARAM) {
        messages.push_back(message);
        if (message == WM_CREATE) created = window;
        // Under Win32 an answer of 0 to WM_NCCREATE stops the creation of a window, yet the tests
        // expect a living painter from exactly this procedure.
        return 0;
    }
    static int Count(UINT message) { return static_cast<int>(std::count(messages.begin(), messages.end(), message)); }
};

class PainterFrameTest : public qxtest::HostTest {
protected:
    PainterFrameTest() {
        qxwin::RegisterResources(PainterModule(), &kTables);
        PainterProbe::messages.clear();
        PainterProbe::created = nullptr;
    }
    ~PainterFrameTest() override { qxwin::UnregisterResources(PainterModule()); }

    // The window painter's descriptor.
    static PainterWindowDesc WindowPainterDesc() {
        // Value initialization zeroes the fields that are not set below.
        PainterWindowDesc desc{};
        desc.MenuId = 6198;
        desc.ShortcutsMenuId = 7506;
        desc.AcceleratorsId = 6008;
        desc.FirstFlags = 12;
        desc.WindowProc = PainterProbe::Proc;
        desc.Instance = PainterModule();
        desc.PainterWindowId = 1037;
        desc.IconId = 6032;
        return desc;
    }
    HWND Open() {
        // The descriptor lives on this stack frame, so its address is good for the length of the
        // call alone.
        PainterWindowDesc desc = WindowPainterDesc();
        return QXSYS_CreatePainterWindow(Context(), &desc);
    }
};

TEST_F(PainterFrameTest, ThePainterWindowFillsAnMdiChildFrameAndGetsWmCreateOnce) {
    HWND painter = Open();
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(PainterProbe::created, painter);
    // The frame receives a creation message of its own; it must not reach the painter's procedure
    // as a second WM_CREATE.
    EXPECT_EQ(PainterProbe::Count(WM_CREATE), 1);
    EXPECT_EQ(PainterProbe::messages.front(), static_cast<UINT>(WM_NCCREATE));  // seen before any default
    EXPECT_EQ(GetDlgCtrlID(painter), 1037);

    // The nesting is the MDI client, then the frame, then the painter, so the frame is always the
    // painter's direct parent.
    HWND frame = GetParent(painter);
    EXPECT_EQ(GetParent(frame), Context()->MdiClient);
    EXPECT_TRUE(GetWindowLongA(frame, GWL_EXSTYLE) & WS_EX_MDICHILD);
    RECT frameClient, painterRect;
    GetClientRect(frame, &frameClient);
    GetClientRect(painter, &painterRect);
    // Client rectangles start at 0,0, so equal ones mean equal sizes.
    EXPECT_TRUE(EqualRect(&frameClient, &painterRect));

    // The frame keeps filling it.
    MoveWindow(frame, 10, 10, 400, 300, TRUE);
    GetClientRect(frame, &frameClient);
    GetClientRect(painter, &painterRect);
    EXPECT_TRUE(EqualRect(&frameClient, &painterRect));
}

TEST_F(PainterFrameTest, TheFrameHoldsTheDescriptorsMenuAndTheNewestFrameIsActive) {
    HWND first = Open();
    HMENU menu = QXSYS_GetPainterMenu(Context(), first);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuItemID(GetSubMenu(menu, 0), 0), 1452u);
    EXPECT_TRUE(QXSYS_IsPainterActive(first));

    HWND second = Open();
    // Two painters made from the same descriptor still get separate menus, so a change of state in
    // one does not show in the other.
    EXPECT_NE(QXSYS_GetPainterMenu(Context(), second), menu);
    EXPECT_TRUE(QXSYS_IsPainterActive(second));
    // The question may be put with the painter or with its frame; the host's own frame window does
    // not count as a painter.
    EXPECT_TRUE(QXSYS_IsPainterActive(GetParent(second)));
    EXPECT_FALSE(QXSYS_IsPainterActive(first));
    EXPECT_FALSE(QXSYS_IsPainterActive(Context()->FrameWindow));

    SendMessageA(GetParent(second), WM_CLOSE, 0, 0);
    EXPECT_TRUE(QXSYS_IsPainterActive(first));  // the next frame takes over
}

TEST_F(PainterFrameTest, TheActivePaintersMenuIsOnTheHostFramesBarUntilTheLastFrameCloses) {
    HWND host = Context()->FrameWindow;
    // Taken before any painter opens, since opening one replaces the bar.
    HMENU ownBar = GetMenu(host);
    ASSERT_NE(ownBar, nullptr);
    HWND first = Open();
    EXPECT_EQ(GetMenu(host), QXSYS_GetPainterMenu(Context(), first));
    HWND second = Open();
    EXPECT_EQ(GetMenu(host), QXSYS_GetPainterMenu(Context(), second));

    // Activation goes through the MDI client and names the frame, not the painter inside it.
    SendMessageA(Context()->MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(GetParent(first)), 0);
    EXPECT_EQ(GetMenu(host), QXSYS_GetPainterMenu(Context(), first));
    // The active frame closes, so the second painter takes over and the bar has to change with it.
    SendMessageA(GetParent(first), WM_CLOSE, 0, 0);
    EXPECT_EQ(GetMenu(host), QXSYS_GetPainterMenu(Context(), second));

    PainterWindowDesc withoutMenu = WindowPainterDesc();
    withoutMenu.MenuId = 0;
    HWND third = QXSYS_CreatePainterWindow(Context(), &withoutMenu);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(GetMenu(host), ownBar);  // no menu of its own: the frame's bar, not the last painter's
    SendMessageA(GetParent(third), WM_CLOSE, 0, 0);
    EXPECT_EQ(GetMenu(host), QXSYS_GetPainterMenu(Context(), second));

    SendMessageA(GetParent(second), WM_CLOSE, 0, 0);
    EXPECT_EQ(GetMenu(host), ownBar);
    // GetMenuState answers -1 for a command that is not in the menu.
    EXPECT_NE(GetMenuState(GetSubMenu(GetMenu(host), 0), qxhost::kCommandExit, MF_BYCOMMAND), UINT(-1));  // the host's own File menu
}

TEST_F(PainterFrameTest, ClosingTheFrameEndsThePainterWindow) {
    HWND painter = Open();
    HWND frame = GetParent(painter);
    SendMessageA(frame, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_FALSE(IsWindow(painter));
    EXPECT_EQ(PainterProbe::Count(WM_DESTROY), 1);
    // WM_NCDESTROY is the last message a window gets, so nothing may be forwarded to the painter
    // after it.
    EXPECT_EQ(PainterProbe::messages.back(), static_cast<UINT>(WM_NCDESTROY));
    // Asking with the handle of a destroyed painter gives null, so callers need not check the
    // window first.
    EXPECT_EQ(QXSYS_GetPainterMenu(Context(), painter), nullptr);
    // The MDI client has no child left, so the frame itself is gone too.
    EXPECT_EQ(GetWindow(Context()->MdiClient, GW_CHILD), nullptr);
}

TEST_F(PainterFrameTest, StoppingTheHostClosesEveryPainterFrame) {
    HWND first = Open();
    HWND second = Open();
    // Both painters are still open here, so closing them is left to Stop.
    host.Stop();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_FALSE(IsWindow(second));
    EXPECT_EQ(PainterProbe::Count(WM_DESTROY), 2);
}

TEST_F(PainterFrameTest, MenuCommandsOfTheHostFrameReachTheActivePainter) {
    HWND painter = Open();
    // Drops what creation recorded, so the counts below cover the two commands alone.
    PainterProbe::messages.clear();
    SendMessageA(Context()->FrameWindow, WM_COMMAND, 1452, 0);
    EXPECT_EQ(PainterProbe::Count(WM_COMMAND), 1);
    SendMessageA(Context()->FrameWindow, WM_COMMAND, 167, 0);  // Save All stays with the frame
    // The count stays at 1 because the second command was not passed on.
    EXPECT_EQ(PainterProbe::Count(WM_COMMAND), 1);
    EXPECT_TRUE(IsWindow(painter));
}

TEST_F(PainterFrameTest, ADescriptorWithoutWhatAFrameNeedsMakesNothing) {
    PainterWindowDesc desc = WindowPainterDesc();
    desc.WindowProc = nullptr;
    EXPECT_EQ(QXSYS_CreatePainterWindow(Context(), &desc), nullptr);
    EXPECT_EQ(QXSYS_CreatePainterWindow(Context(), nullptr), nullptr);
    // Checked before the next descriptor makes a frame: the two failed calls must not leave an
    // empty one behind.
    EXPECT_EQ(GetWindow(Context()->MdiClient, GW_CHILD), nullptr);
    // Starts afresh, since the descriptor above has lost its window procedure.
    desc = WindowPainterDesc();
    desc.MenuId = 9999;  // a menu the module lacks: a frame without a menu
    HWND painter = QXSYS_CreatePainterWindow(Context(), &desc);
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(QXSYS_GetPainterMenu(Context(), painter), nullptr);
}

TEST_F(PainterFrameTest, CommandStatesSetTheMenuAndAreKeptForTheToolbars) {
    HWND painter = Open();
    HMENU menu = QXSYS_GetPainterMenu(Context(), painter);
    struct Case {
        DWORD state;
        UINT menuState;
    };
    // State 2 grays the item and 4 checks it, so 6 does both. The closing 0 follows a state with
    // both marks set, which shows that marks are also taken away.
    for (const Case& c : {Case{2, MF_GRAYED}, Case{4, MF_CHECKED}, Case{6, MF_GRAYED | MF_CHECKED}, Case{0, 0}}) {
        QXSYS_SetCommandState(Context(), painter, 1258, c.state);
        EXPECT_EQ(QXSYS_GetCommandState(Context(), painter, 1258), c.state);
        EXPECT_EQ(GetMenuState(menu, 1258, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED), c.menuState) << c.state;
    }
    EXPECT_EQ(QXSYS_GetCommandState(Context(), painter, 40123), 0u);  // never set

    QXSYS_SetCommandState(Context(), painter, 1452, 2);
    // The item keeps its place, text and grayed state under the new id, and the kept state moves
    // along, so the old id reads 0 as if it had never been set.
    QXSYS_ReplaceCommandId(Context(), painter, 1452, 1453);
    EXPECT_EQ(GetMenuItemID(GetSubMenu(menu, 0), 0), 1453u);
    EXPECT_EQ(GetMenuState(menu, 1453, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(QXSYS_GetCommandState(Context(), painter, 1453), 2u);
    EXPECT_EQ(QXSYS_GetCommandState(Context(), painter, 1452), 0u);
    char text[64];
    GetMenuStringA(menu, 1453, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&Save");

    QXSYS_UpdateToolbars(Context(), painter);
    QXSYS_UpdateToolbars(Context(), painter);
    // Two calls in a row count as two updates; they are not merged.
    EXPECT_EQ(qxsys::ToolbarUpdateCount(), 2u);
}

TEST_F(PainterFrameTest, StatusTextsStayOnTheStatusLineAndAreLogged) {
    // The last number before the arguments selects the log's wording: 0x40000000 is logged as
    // closing, 0x20000000 as error and 0 without a qualifier.
    QXSYS_StatusMessage(Context(), PainterModule(), 51481, 0x40000000);
    char text[128];
    GetWindowTextA(Context()->StatusLine, text, sizeof text);
    EXPECT_STREQ(text, "Cannot undo/redo item - view no longer exists.");
    QXSYS_StatusMessage(Context(), PainterModule(), 51570, 0x20000000, "C:\\a.qxl");
    GetWindowTextA(Context()->StatusLine, text, sizeof text);
    EXPECT_STREQ(text, "Library C:\\a.qxl does not exist.");
    // A missing string clears the status line instead of leaving the error text standing, and it
    // is still logged, with nothing after the colon.
    QXSYS_StatusMessage(Context(), PainterModule(), 4242, 0);  // a string the module lacks
    GetWindowTextA(Context()->StatusLine, text, sizeof text);
    EXPECT_STREQ(text, "");
    QXSYS_ShowHelp(Context(), 1037);
    // Compares the whole log, so order matters and an extra entry would fail as well. Help
    // requests share the log with the status texts.
    EXPECT_EQ(qxsys::ServiceLog(), (std::vector<std::string>{
                                       "status (closing): Cannot undo/redo item - view no longer exists.",
                                       "status (error): Library C:\\a.qxl does not exist.",
                                       "status: ",
                                       "help: context 1037",
                                   }));
}

}  // namespace
