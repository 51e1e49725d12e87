/*
 * Drives a tooltip control through relayed mouse messages and a hand-advanced clock, and checks
 * when a tip shows, with which text, and when it goes. The fixture's owner window holds the tools
 * and answers the control's notifications; the test adds tools, relays a move, waits, then reads
 * the visible text. The steps build on each other, since the tools, the pending timer and the
 * notice list carry over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/headless.h"
#include "tests/support/window_test.h"

namespace {

using namespace qxwin;

class TooltipTest : public qxtest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        owner_ = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, RECT{0, 0, 300, 200});
        tip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, "", WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, owner_, nullptr, nullptr,
                               nullptr);
        // Notice codes are kept in arrival order. A tool added with LPSTR_TEXTCALLBACKA makes the
        // tip ask for its text through TTN_GETDISPINFOA, and "asked" is the answer.
        Answer(WM_NOTIFY, [this](HWND, WPARAM, LPARAM lParam) -> LRESULT {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            notices_.push_back(header->code);
            if (header->code == TTN_GETDISPINFOA) reinterpret_cast<NMTTDISPINFOA*>(lParam)->lpszText = const_cast<LPSTR>("asked");
            return 0;
        });
    }
    // With no flags set, id and owner_ name the tool, and rect is in the owner's client
    // coordinates.
    TOOLINFOA Tool(UINT_PTR id, RECT rect, LPSTR text) const {
        return TOOLINFOA{sizeof(TOOLINFOA), 0, owner_, id, rect, nullptr, text, 0};
    }
    void Relay(UINT message, int x, int y) const {
        MSG relayed{owner_, message, 0, MAKELPARAM(x, y), 0, {}};
        SendMessageA(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    }
    // Moving the clock makes timers due and pumping delivers them, so a check needs both first.
    void Wait(UINT milliseconds) const {
        AdvanceClock(milliseconds);
        qxtest::PumpUntilIdle();
    }
    // A hidden tip reads as empty, whatever text it still holds.
    std::string Shown() const {
        if (!IsWindowVisible(tip_)) return "";
        char text[80] = "";
        GetWindowTextA(tip_, text, sizeof text);
        return text;
    }

    HWND owner_ = nullptr;
    HWND tip_ = nullptr;
    std::vector<UINT> notices_;
};

TEST_F(TooltipTest, TheTipShowsAfterTheHoverTimeAndHidesOnLeaving) {
    TOOLINFOA left = Tool(1, RECT{0, 0, 50, 20}, const_cast<LPSTR>("Left tool"));
    TOOLINFOA right = Tool(2, RECT{60, 0, 110, 20}, LPSTR_TEXTCALLBACKA);
    EXPECT_TRUE(SendMessageA(tip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&left)));
    EXPECT_TRUE(SendMessageA(tip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&right)));
    EXPECT_FALSE(SendMessageA(tip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&left)));  // already there
    EXPECT_EQ(SendMessageA(tip_, TTM_GETTOOLCOUNT, 0, 0), 2);
    SendMessageA(tip_, TTM_SETDELAYTIME, TTDT_INITIAL, 400);

    Relay(WM_MOUSEMOVE, 10, 10);
    Wait(399);
    EXPECT_EQ(Shown(), "");
    // Had this move restarted the 400 ms delay, the tip would not be due after 399 + 1.
    Relay(WM_MOUSEMOVE, 12, 10);  // still on the same tool: the timer runs on
    Wait(1);
    EXPECT_EQ(Shown(), "Left tool");
    EXPECT_EQ(notices_, (std::vector<UINT>{TTN_SHOW}));

    // The id and owner pick the tool; the empty rectangle doesn't move it, as the later hover at
    // (10, 10) shows.
    TOOLINFOA renamed = Tool(1, RECT{}, const_cast<LPSTR>("Renamed"));
    SendMessageA(tip_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&renamed));
    EXPECT_EQ(Shown(), "Renamed");

    Relay(WM_MOUSEMOVE, 55, 10);  // between the tools
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(notices_.back(), TTN_POP);
    Wait(1000);
    EXPECT_EQ(Shown(), "");

    Relay(WM_MOUSEMOVE, 70, 10);  // the owner keeps this one's text
    Wait(400);
    EXPECT_EQ(Shown(), "asked");
    Relay(WM_LBUTTONDOWN, 70, 10);
    EXPECT_EQ(Shown(), "");
    Relay(WM_MOUSEMOVE, 71, 10);
    Wait(1000);
    EXPECT_EQ(Shown(), "");  // no tip again until another tool is reached

    SendMessageA(tip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&right));
    EXPECT_EQ(SendMessageA(tip_, TTM_GETTOOLCOUNT, 0, 0), 1);
    Relay(WM_MOUSEMOVE, 10, 10);
    Wait(400);
    EXPECT_EQ(Shown(), "Renamed");
    Wait(4000);  // the auto-pop delay: ten times the initial one
    EXPECT_EQ(Shown(), "");
}

}  // namespace
