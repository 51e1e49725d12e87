// The popup list host: the list shown at its place above the frame, the mouse inside it going to
// the list, and a press outside it closing it with the owner told.
#include <gtest/gtest.h>

#include "platform/qxdev/popup_host.h"
#include "platform/win32/headless.h"
#include "tests/support/strict_responder.h"

namespace {

int g_closedNotices = 0;
int g_doubleClicks = 0;

// A window procedure has no access to the fixture, so the notices are counted in globals that the
// fixture's constructor resets. Both messages still go on to DefWindowProcA.
LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == QXDEV_POPUP_CLOSED) ++g_closedNotices;
    if (message == WM_COMMAND && HIWORD(wParam) == LBN_DBLCLK) ++g_doubleClicks;
    return DefWindowProcA(window, message, wParam, lParam);
}

class PopupHostTest : public ::testing::Test {
protected:
    PopupHostTest() {
        WNDCLASSA ownerClass{};
        ownerClass.lpfnWndProc = OwnerProc;
        ownerClass.lpszClassName = "popuphosttestowner";
        RegisterClassA(&ownerClass);
        frame = CreateWindowExA(0, "popuphosttestowner", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
        // LBS_NOTIFY is what makes a list box send LBN_DBLCLK to its parent; without it
        // g_doubleClicks would stay at 0.
        list = CreateWindowExA(0, "ListBox", "", WS_CHILD | LBS_NOTIFY, 0, 0, 10, 10, frame, nullptr, nullptr, nullptr);
        for (const char* item : {"alpha", "beta", "gamma"}) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        g_closedNotices = 0;
        g_doubleClicks = 0;
        PopupListRecord record;
        record.owner = frame;
        record.screenRect = {100, 100, 220, 160};
        record.list = list;
        EXPECT_EQ(QXDEV_ShowPopupList(nullptr, &record), S_OK);
        // Showing the popup moves the list out of the frame and into the host, so the parent can
        // only be read after the call.
        host = GetParent(list);
    }
    ~PopupHostTest() override { DestroyWindow(frame); }

    qxtest::StrictResponder responder;
    HWND frame = nullptr;
    HWND list = nullptr;
    HWND host = nullptr;
};

// A click picks the entry, a double click goes on to the owner as the list's choice.
TEST_F(PopupHostTest, TheMouseInsideReachesTheListAndKeepsItOpen) {
    RECT item{};
    SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    // Entry 1 is "beta". The point is two pixels in from its left edge and halfway down, turned
    // from list coordinates into the screen coordinates that the click needs.
    const POINT entry = qxwin::ScreenPoint(list, item.left + 2, (item.top + item.bottom) / 2);
    qxwin::Click(qxwin::MouseButton::Left, entry);
    qxwin::Pump();
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(g_doubleClicks, 0);
    // Moves past the double-click time, so the first press of the next gesture cannot pair with
    // the earlier single click.
    qxwin::AdvanceClock(GetDoubleClickTime() + 10);
    qxwin::DoubleClick(qxwin::MouseButton::Left, entry);
    qxwin::Pump();
    EXPECT_EQ(g_doubleClicks, 1);
    EXPECT_TRUE(IsWindow(host));
    EXPECT_EQ(g_closedNotices, 0);
}

TEST_F(PopupHostTest, APressOutsideClosesItAndTellsTheOwner) {
    for (qxwin::MouseButton button : {qxwin::MouseButton::Left, qxwin::MouseButton::Right}) {
        SCOPED_TRACE(static_cast<int>(button));
        // The first pass uses the popup built by the constructor. That press destroys host and
        // list, so the right-button pass has to build both again and set the notice count back to
        // 0.
        if (!IsWindow(host)) {
            list = CreateWindowExA(0, "ListBox", "", WS_CHILD, 0, 0, 10, 10, frame, nullptr, nullptr, nullptr);
            PopupListRecord record;
            record.owner = frame;
            record.screenRect = {100, 100, 220, 160};
            record.list = list;
            ASSERT_EQ(QXDEV_ShowPopupList(nullptr, &record), S_OK);
            host = GetParent(list);
            g_closedNotices = 0;
        }
        // The point (400, 300) is outside the popup's 100..220 by 100..160 rectangle but still
        // within the 600 by 400 frame.
        qxwin::Click(button, POINT{400, 300});
        qxwin::Pump();
        EXPECT_FALSE(IsWindow(host));
        EXPECT_FALSE(IsWindow(list));
        EXPECT_EQ(g_closedNotices, 1);
        // The mouse capture must be gone too, or later mouse input would keep going to a closed
        // popup.
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

}  // namespace
