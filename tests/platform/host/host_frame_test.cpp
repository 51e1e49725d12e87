#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/host/host.h"
#include "platform/qxsys/qxsys.h"
#include "platform/win32/headless.h"
#include "tests/support/host_fixture.h"

namespace {

// What the painter windows received of the frame's requests, in order.
struct Delivery {
    HWND painter;
    UINT message;
    WPARAM wParam;
    bool operator==(const Delivery&) const = default;
};
std::vector<Delivery> g_deliveries;

LRESULT CALLBACK PainterProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
    constexpr UINT kRequests[] = {qxhost::kRequestGlobalsChanged, qxhost::kRequestRelayToBus, qxhost::kRequestSaveBefore};
    if (std::find(std::begin(kRequests), std::end(kRequests), message) != std::end(kRequests))
        g_deliveries.push_back(Delivery{window, message, wParam});
    return 0;
}

class HostFrameTest : public qxtest::HostTest {
protected:
    HostFrameTest() { g_deliveries.clear(); }
    HWND Open(WORD id) { return OpenPainter(PainterProc, id); }
};

TEST_F(HostFrameTest, FindsThePainterFrameByItsWindowIdUntilItCloses) {
    HWND application = Open(1003);
    HWND window = Open(0x3F9);
    struct Case {
        WPARAM id;
        HWND frame;
    };
    for (const Case& c : {Case{1003, GetParent(application)}, Case{0x3F9, GetParent(window)}, Case{6199, nullptr}})
        EXPECT_EQ(QXSYS_SendFrameMessage(Context(), qxhost::kRequestFindPainterFrame, c.id), reinterpret_cast<LRESULT>(c.frame)) << c.id;
    SendMessageA(GetParent(application), WM_CLOSE, 0, 0);
    EXPECT_EQ(QXSYS_SendFrameMessage(Context(), qxhost::kRequestFindPainterFrame, 1003), 0);
}

TEST_F(HostFrameTest, SaveAllAsksEveryPainterWindowTheActiveOneFirst) {
    HWND first = Open(1037);
    HWND second = Open(1038);
    QXSYS_ActivatePainterWindow(Context(), GetParent(first));
    SendMessageA(Context()->FrameWindow, WM_COMMAND, qxhost::kCommandSaveAll, 0);
    EXPECT_EQ(g_deliveries, (std::vector<Delivery>{{first, qxhost::kRequestSaveBefore, 0}, {second, qxhost::kRequestSaveBefore, 0}}));

    g_deliveries.clear();
    QXSYS_SendFrameMessage(Context(), qxhost::kRequestGlobalsChanged, 1);
    QXSYS_SendFrameMessageEx(Context(), qxhost::kRequestRelayToBus, 0, 0);
    EXPECT_EQ(g_deliveries, (std::vector<Delivery>{{first, qxhost::kRequestGlobalsChanged, 1},
                                                   {second, qxhost::kRequestGlobalsChanged, 1},
                                                   {first, qxhost::kRequestRelayToBus, 0},
                                                   {second, qxhost::kRequestRelayToBus, 0}}));
}

}  // namespace
