/*
 * Checks how windows receive messages through the Win32 calls and the qxwin pump. The usual path
 * is to make a window, send or post to it, run the pump, and read back what the fixture recorded
 * through Received. Sent messages run their procedure before the call returns, while posted
 * messages and timer ticks wait for a pump. Timer tests move the clock by hand with AdvanceClock,
 * so their exact counts depend on how advances and pumps alternate.
 */
#include <gtest/gtest.h>

#include "tests/support/window_test.h"

namespace {

using qxtest::WindowTest;

class MessagesTest : public WindowTest {};

// Filled by both procedures below, 1 from Original and 2 from Subclass, so its order shows which
// ran first.
std::vector<WPARAM> g_order;

LRESULT CALLBACK Original(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER) g_order.push_back(1);
    return message == WM_USER ? 10 : DefWindowProcA(window, message, wParam, lParam);
}

// Subclass forwards through this, so it has to be set before the window gets its next message.
WNDPROC g_previous = nullptr;
LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER) g_order.push_back(2);
    // The 5 is added to what the inner procedure returned, so WM_USER gives 10 + 5 = 15 only if
    // both ran; other results pass through unchanged.
    return CallWindowProcA(g_previous, window, message, wParam, lParam) + (message == WM_USER ? 5 : 0);
}

TEST_F(MessagesTest, ASubclassSeesMessagesBeforeTheOriginalProcedure) {
    HWND window = Make(WS_POPUP);
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Original));
    // The first call put Original in place; this one returns the procedure it replaces, which is
    // the link Subclass needs.
    g_previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass)));
    EXPECT_EQ(g_previous, Original);
    g_order.clear();
    EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 15);
    EXPECT_EQ(g_order, (std::vector<WPARAM>{2, 1}));
}

TEST_F(MessagesTest, PostedMessagesArriveInOrderWhenPumped) {
    HWND window = Make(WS_POPUP);
    for (WPARAM i = 1; i <= 3; ++i) PostMessageA(window, WM_USER + 1, i, 0);
    EXPECT_TRUE(Received({WM_USER + 1}).empty()) << "nothing is delivered before the pump";
    qxtest::PumpUntilIdle();
    std::vector<WPARAM> order;
    for (const auto& message : Received({WM_USER + 1})) order.push_back(message.wParam);
    EXPECT_EQ(order, (std::vector<WPARAM>{1, 2, 3}));
}

TEST_F(MessagesTest, PostQuitMessageEndsThePumpAfterThePostedMessages) {
    HWND window = Make(WS_POPUP);
    PostMessageA(window, WM_USER, 0, 0);
    // The quit is reported only once the posted queue is empty, so the WM_USER posted before it is
    // still delivered.
    PostQuitMessage(3);
    qxwin::PumpResult result = qxwin::Pump();
    EXPECT_TRUE(result.quit);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(Received({WM_USER}).size(), 1u);
}

TEST_F(MessagesTest, ALoopThatNeverSettlesIsStoppedAndNamed) {
    HWND window = Make(WS_POPUP);
    // Each delivery posts the next, so the queue never empties and only the pump's limit can end
    // the loop.
    Answer(WM_USER + 7, [](HWND self, WPARAM, LPARAM) {
        PostMessageA(self, WM_USER + 7, 0, 0);
        return 0;
    });
    PostMessageA(window, WM_USER + 7, 0, 0);
    qxwin::PumpResult result = qxwin::Pump(50);
    EXPECT_FALSE(result.settled);
    EXPECT_EQ(result.dispatched, 50u);
    EXPECT_NE(result.loop.find("WM_USER+7"), std::string::npos) << result.loop;
}

TEST_F(MessagesTest, ATimerFiresOncePerDueTime) {
    HWND window = Make(WS_POPUP);
    SetTimer(window, 127, 100, nullptr);
    qxtest::PumpUntilIdle();
    EXPECT_TRUE(Received({WM_TIMER}).empty());
    // 350 ms passes the due times at 100, 200 and 300, yet they merge into a single pending tick.
    qxwin::AdvanceClock(350);
    qxtest::PumpUntilIdle();
    ASSERT_EQ(Received({WM_TIMER}).size(), 1u) << "a late timer gives one message, not one per period";
    EXPECT_EQ(Received({WM_TIMER})[0].wParam, 127u);
    // Without a clock advance, another pump must not repeat the tick.
    qxtest::PumpUntilIdle();
    EXPECT_EQ(Received({WM_TIMER}).size(), 1u);
    qxwin::AdvanceClock(100);
    qxtest::PumpUntilIdle();
    EXPECT_EQ(Received({WM_TIMER}).size(), 2u);
}

TEST_F(MessagesTest, SettingATimerAgainReplacesItAndKillingItDropsThePendingTick) {
    HWND window = Make(WS_POPUP);
    SetTimer(window, 5, 100, nullptr);
    qxwin::AdvanceClock(80);
    SetTimer(window, 5, 100, nullptr);
    // Now 110 ms after the first SetTimer but only 30 after the second, so a tick here would mean
    // the old start survived.
    qxwin::AdvanceClock(30);
    qxtest::PumpUntilIdle();
    EXPECT_TRUE(Received({WM_TIMER}).empty()) << "the replaced timer counts from its new start";
    // The new due time, 180 ms from the start, has passed at 210, but nothing has pumped the tick
    // when the timer is killed.
    qxwin::AdvanceClock(100);
    EXPECT_TRUE(KillTimer(window, 5));
    qxtest::PumpUntilIdle();
    EXPECT_TRUE(Received({WM_TIMER}).empty());
    EXPECT_FALSE(KillTimer(window, 5));
}

TEST_F(MessagesTest, GetMessageWaitsByRunningTheClockToTheNextTimer) {
    HWND window = Make(WS_POPUP);
    SetTimer(window, 1, 250, nullptr);
    DWORD before = GetTickCount();
    MSG message;
    EXPECT_EQ(GetMessageA(&message, nullptr, 0, 0), TRUE);
    EXPECT_EQ(message.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(GetTickCount() - before, 250u);
    // With no timer and no queued message left, waiting could never end, so the call answers -1
    // instead of blocking.
    KillTimer(window, 1);
    EXPECT_EQ(GetMessageA(&message, nullptr, 0, 0), -1) << "nothing can ever arrive";
}

TEST_F(MessagesTest, TheTraceRecordsSentAndPostedMessages) {
    HWND window = Make(WS_POPUP);
    qxwin::StartMessageTrace();
    SendMessageA(window, WM_USER, 0, 0);
    PostMessageA(window, WM_USER + 1, 0, 0);
    qxtest::PumpUntilIdle();
    qxwin::StopMessageTrace();
    // Sent after the trace stops, so it must be absent from the two names expected.
    SendMessageA(window, WM_USER + 2, 0, 0);
    ASSERT_EQ(qxwin::TracedNames(window), (std::vector<std::string>{"WM_USER+0", "WM_USER+1"}));
    EXPECT_FALSE(qxwin::MessageTrace()[0].posted);
    EXPECT_TRUE(qxwin::MessageTrace()[1].posted);
}

TEST_F(MessagesTest, DefaultProcessingKeepsTheTextAndClosesTheWindow) {
    HWND window = Make(WS_OVERLAPPEDWINDOW, nullptr, 0, RECT{0, 0, 100, 100}, "Title");
    EXPECT_EQ(GetWindowTextLengthA(window), 5);
    SetWindowTextA(window, "A longer title");
    // Room for five characters and the terminator; the returned length leaves the terminator out.
    char small[6];
    EXPECT_EQ(GetWindowTextA(window, small, sizeof small), 5);
    EXPECT_STREQ(small, "A lon");
    char name[32];
    EXPECT_EQ(GetClassNameA(window, name, sizeof name), 12);
    EXPECT_STREQ(name, kClass);
    EXPECT_NE(SendMessageA(window, WM_CTLCOLORSTATIC, 0, 0), 0);
    EXPECT_TRUE(SendMessageA(window, WM_QUERYENDSESSION, 0, 0));
    // Default handling turns this into WM_CLOSE, which destroys the window within the send, so no
    // pump is needed.
    SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(Received({WM_CLOSE}).size(), 1u);
}

TEST_F(MessagesTest, WindowLongsReachStylesExtraBytesAndDialogSlots) {
    HWND window = Make(WS_POPUP);
    EXPECT_EQ(SetWindowLongPtrA(window, DWLP_USER, 0x1234), 0);
    EXPECT_EQ(GetWindowLongPtrA(window, DWLP_USER), 0x1234);
    SetWindowLongPtrA(window, GWLP_USERDATA, 77);
    EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), 77);
    EXPECT_EQ(GetWindowLongPtrA(window, DWLP_USER + 4), 0) << "beyond the extra bytes";
    // Zero is also a valid stored value, so the error code is what tells a failed read apart.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
    SetWindowLongA(window, GWL_EXSTYLE, WS_EX_CLIENTEDGE);
    EXPECT_EQ(GetWindowLongA(window, GWL_EXSTYLE), WS_EX_CLIENTEDGE);
    EXPECT_FALSE(Received({WM_STYLECHANGED}).empty());
    // The handle only selects the class; the style set here belongs to the class, not to this one
    // window.
    SetClassLongPtrA(window, GCL_STYLE, CS_DBLCLKS);
    EXPECT_EQ(GetClassLongA(window, GCL_STYLE), static_cast<DWORD>(CS_DBLCLKS));
}

}  // namespace
