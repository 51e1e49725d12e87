#include <gtest/gtest.h>

#include <algorithm>
#include <string>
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

std::vector<std::string> Items(HMENU menu) {
    std::vector<std::string> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[300] = "";
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        bool checked = (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0;
        items.push_back(std::string(text) + (checked ? " *" : ""));
    }
    return items;
}

// The host's Window menu lists the painter frames in z-order, the active one checked; a caption
// change shows after WM_MDIREFRESHMENU, a closed frame leaves the list and a listed command
// activates its frame.
TEST_F(HostFrameTest, TheWindowMenuListsThePainterFrames) {
    HMENU windowMenu = GetSubMenu(GetMenu(Context()->FrameWindow), 1);
    ASSERT_NE(windowMenu, nullptr);
    HWND first = GetParent(Open(1037));
    HWND second = GetParent(Open(1038));
    SetWindowTextA(first, "w_first");
    SetWindowTextA(second, "w_second");
    HWND client = Context()->MdiClient;
    EXPECT_EQ(SendMessageA(client, WM_MDIREFRESHMENU, 0, 0), reinterpret_cast<LRESULT>(GetMenu(Context()->FrameWindow)));
    EXPECT_EQ(Items(windowMenu), (std::vector<std::string>{"&1 w_second *", "&2 w_first"}));

    SendMessageA(Context()->FrameWindow, WM_COMMAND, qxhost::kFirstFrameCommand + 1, 0);
    EXPECT_EQ(SendMessageA(client, WM_MDIGETACTIVE, 0, 0), reinterpret_cast<LRESULT>(first));
    EXPECT_EQ(Items(windowMenu), (std::vector<std::string>{"&1 w_first *", "&2 w_second"}));

    SendMessageA(second, WM_CLOSE, 0, 0);
    EXPECT_EQ(Items(windowMenu), (std::vector<std::string>{"&1 w_first *"}));
}

}  // namespace
