#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/qxvm.h"
#include "platform/win32/headless.h"
#include "tests/support/host_fixture.h"

namespace {

// What the painter windows received of the frame's requests, in order.
struct Delivery {
    HWND painter;
    UINT message;
    WPARAM wParam;
    // Lets a test compare whole lists, so a missing, extra or misplaced delivery fails as well as
    // a wrong one.
    bool operator==(const Delivery&) const = default;
};
std::vector<Delivery> g_deliveries;

// What each painter window answers the exit's question (none: 0, as a window that does not know it).
std::map<HWND, LRESULT> g_mayCloseAnswers;

LRESULT CALLBACK PainterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    constexpr UINT kRequests[] = {qxhost::kRequestGlobalsChanged, qxhost::kRequestRelayToBus, qxhost::kRequestSaveBefore,
                                  qxhost::kRequestMayClose, WM_CLOSE};
    // Just these messages are logged; the others a window receives on opening or activation would
    // make the expected lists depend on window management.
    if (std::find(std::begin(kRequests), std::end(kRequests), message) != std::end(kRequests))
        g_deliveries.push_back(Delivery{window, message, wParam});
    if (message == qxhost::kRequestMayClose) {
        // The question has to come with a non-zero lParam; Delivery does not keep that value, so
        // it is checked here.
        EXPECT_NE(lParam, 0);
        // A window without an entry gets a new one holding 0, which is a refusal.
        return g_mayCloseAnswers[window];
    }
    // WM_CLOSE ends here too and destroys nothing, so a painter frame that disappears in the exit
    // test was closed by the host.
    return 0;
}

class HostFrameTest : public qxtest::HostTest {
protected:
    // Handles and deliveries of an earlier test would otherwise still be in the globals.
    HostFrameTest() {
        g_deliveries.clear();
        g_mayCloseAnswers.clear();
    }
    // Gives the painter window itself; the frame that the MDI client manages is its parent.
    HWND Open(WORD id) { return OpenPainter(PainterProc, id); }
};

TEST_F(HostFrameTest, FindsThePainterFrameByItsWindowIdUntilItCloses) {
    HWND application = Open(1003);
    HWND window = Open(0x3F9);
    struct Case {
        WPARAM id;
        HWND frame;
    };
    // No painter was opened with 6199, so the frame must answer null for it.
    for (const Case& c : {Case{1003, GetParent(application)}, Case{0x3F9, GetParent(window)}, Case{6199, nullptr}})
        EXPECT_EQ(QXSYS_SendFrameMessage(Context(), qxhost::kRequestFindPainterFrame, c.id), reinterpret_cast<LRESULT>(c.frame)) << c.id;
    SendMessageA(GetParent(application), WM_CLOSE, 0, 0);
    EXPECT_EQ(QXSYS_SendFrameMessage(Context(), qxhost::kRequestFindPainterFrame, 1003), 0);
}

TEST_F(HostFrameTest, SaveAllAsksEveryPainterWindowTheActiveOneFirst) {
    HWND first = Open(1037);
    HWND second = Open(1038);
    // The painter opened last is the active one, so without this call the second would be asked
    // first and the order would prove nothing.
    QXSYS_ActivatePainterWindow(Context(), GetParent(first));
    SendMessageA(Context()->FrameWindow, WM_COMMAND, qxhost::kCommandSaveAll, 0);
    EXPECT_EQ(g_deliveries, (std::vector<Delivery>{{first, qxhost::kRequestSaveBefore, 0}, {second, qxhost::kRequestSaveBefore, 0}}));

    g_deliveries.clear();
    // Each request reaches both painters before the next is sent, and its wParam arrives
    // unchanged: 1 for the first, 0 for the second.
    QXSYS_SendFrameMessage(Context(), qxhost::kRequestGlobalsChanged, 1);
    QXSYS_SendFrameMessageEx(Context(), qxhost::kRequestRelayToBus, 0, 0);
    EXPECT_EQ(g_deliveries, (std::vector<Delivery>{{first, qxhost::kRequestGlobalsChanged, 1},
                                                   {second, qxhost::kRequestGlobalsChanged, 1},
                                                   {first, qxhost::kRequestRelayToBus, 0},
                                                   {second, qxhost::kRequestRelayToBus, 0}}));
}

// A checked item gets a trailing star, so one string shows text and state: the active w_second in
// first place reads "&1 w_second *".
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
    // The captions were set after the frames had opened, so the list is only up to date after this
    // message, which answers the frame's menu bar.
    EXPECT_EQ(SendMessageA(client, WM_MDIREFRESHMENU, 0, 0), reinterpret_cast<LRESULT>(GetMenu(Context()->FrameWindow)));
    EXPECT_EQ(Items(windowMenu), (std::vector<std::string>{"&1 w_second *", "&2 w_first"}));

    // Commands count from the first listed frame, so adding 1 picks the second item, w_first.
    // Activating it moves it to the front, and the menu follows without another refresh.
    SendMessageA(Context()->FrameWindow, WM_COMMAND, qxhost::kFirstFrameCommand + 1, 0);
    EXPECT_EQ(SendMessageA(client, WM_MDIGETACTIVE, 0, 0), reinterpret_cast<LRESULT>(first));
    EXPECT_EQ(Items(windowMenu), (std::vector<std::string>{"&1 w_first *", "&2 w_second"}));

    SendMessageA(second, WM_CLOSE, 0, 0);
    EXPECT_EQ(Items(windowMenu), (std::vector<std::string>{"&1 w_first *"}));
}

// Exit (the menu command or WM_CLOSE on the frame) asks each painter window, the active one
// first; a yes is followed by WM_CLOSE with the unasked flag and the painter's frame goes; the
// first refusal keeps that painter, the ones not asked yet and the host open.
TEST_F(HostFrameTest, ExitAsksEachPainterAndClosesOnlyThoseThatAgree) {
    constexpr UINT kMayClose = qxhost::kRequestMayClose;
    constexpr WPARAM kUnasked = qxhost::kCloseUnasked;
    struct Case {
        const char* name;
        bool byMenu;
        LRESULT activeAnswer, otherAnswer;
        // Deliveries as indexes of the painters: 0 the active one, 1 the other.
        std::vector<std::pair<int, std::pair<UINT, WPARAM>>> expected;
        bool activeOpen, otherOpen, hostOpen;
    };
    // In the last case the active painter answers 1, receives WM_CLOSE with the flag and loses its
    // frame; the other then answers 0 and stays, and so does the host. Painters that have already
    // agreed are not brought back by a later refusal.
    const Case cases[] = {
        {"both agree", true, 1, 1, {{0, {kMayClose, 0}}, {0, {WM_CLOSE, kUnasked}}, {1, {kMayClose, 0}}, {1, {WM_CLOSE, kUnasked}}},
         false, false, false},
        {"the active one refuses", false, 0, 1, {{0, {kMayClose, 0}}}, true, true, true},
        {"the other refuses", true, 1, 0, {{0, {kMayClose, 0}}, {0, {WM_CLOSE, kUnasked}}, {1, {kMayClose, 0}}}, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The host already runs in the first round, and Start must still answer true; later rounds
        // need it because each one ends with Stop.
        ASSERT_TRUE(host.Start());
        HWND other = Open(1038);
        HWND active = Open(1037);
        QXSYS_ActivatePainterWindow(Context(), GetParent(active));
        HWND painters[] = {active, other};
        // Taken before the exit, since the parent of a destroyed painter can no longer be asked
        // for.
        HWND frames[] = {GetParent(active), GetParent(other)};
        g_mayCloseAnswers = {{active, c.activeAnswer}, {other, c.otherAnswer}};
        // Drops what the previous round logged, including anything sent while its host stopped.
        g_deliveries.clear();
        HWND hostFrame = Context()->FrameWindow;
        if (c.byMenu) SendMessageA(hostFrame, WM_COMMAND, qxhost::kCommandExit, 0);
        else SendMessageA(hostFrame, WM_CLOSE, 0, 0);
        // The table names painters by index because their handles are new in each round; here the
        // indexes become handles.
        std::vector<Delivery> expected;
        for (const auto& [index, delivery] : c.expected) expected.push_back({painters[index], delivery.first, delivery.second});
        EXPECT_EQ(g_deliveries, expected);
        EXPECT_EQ(IsWindow(frames[0]) != FALSE, c.activeOpen);
        EXPECT_EQ(IsWindow(frames[1]) != FALSE, c.otherOpen);
        EXPECT_EQ(IsWindow(hostFrame) != FALSE, c.hostOpen);
        host.Stop();
    }
}

// What the painter factory was asked to open; it owns (and here frees) the request.
struct Opened {
    // The texts are copies, because the request they come from is freed before the test compares
    // them.
    WORD kind;
    std::string entry, library, location;
    WORD mode, entryKind;
    // Compares addresses, not contents: true would mean that the factory was handed the very
    // request the context holds.
    bool isTheContextsOwn;
    bool operator==(const Opened&) const = default;
};
std::vector<Opened> g_opened;
const PainterRequest* g_contextRequest = nullptr;
// A made-up handle that is only compared, to show that the factory's result comes back as the
// answer to the message.
HWND g_openedFrame = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7777));

HWND RecordingFactory(DWORD, WORD kind, DWORD, PainterRequest* request, ContextRecord* context) {
    g_opened.push_back({kind, request->EntryName, request->LibraryPath, request->Location != nullptr ? request->Location : "",
                        request->Mode, request->EntryKind, request == g_contextRequest});
    // Must come after the fields were copied. The factory owns its request, and without this free
    // the heap count at the end of the test would not match.
    qxhost::FreePainterRequest(context, request);
    return g_openedFrame;
}

// 0x409 with wParam 3 opens the painter of the request's entry kind for a copy of the context's
// request, answering its frame; no request, an entry kind without a painter, an entry its
// library does not hold or another wParam opens nothing.
TEST_F(HostFrameTest, APainterIsOpenedForACopyOfTheContextsRequest) {
    host.SetPainterFactory(RecordingFactory);
    struct Case {
        const char* name;
        bool withRequest;
        const char* entry;
        WORD entryKind;
        WPARAM wParam;
        WORD painterKind;  // 0: nothing opened
    };
    const Case cases[] = {
        {"a structure", true, "s_point", 1008, qxhost::kOpenContextRequest, 1022},
        {"a window", true, "s_point", 1002, qxhost::kOpenContextRequest, 1013},
        {"a menu", true, "s_point", 1004, qxhost::kOpenContextRequest, 1014},
        {"a structure never stored", true, "s_gone", 1008, qxhost::kOpenContextRequest, 0},
        {"a kind without a painter", true, "s_point", 1006, qxhost::kOpenContextRequest, 0},
        {"another request", true, "s_point", 1008, 2, 0},
        {"no request", false, "s_point", 1008, qxhost::kOpenContextRequest, 0},
    };
    const std::string library = (directory / "app.qxl").string();
    ASSERT_EQ(QXVM_LibCreate(nullptr, library.c_str(), 0), 0);
    QXVM_LIBRARY file = QXVM_LibOpen(nullptr, library.c_str(), QXVM_LIB_WRITE, 0);
    // The entries must really be stored, as one missing from the library opens nothing. The same
    // name is written with three suffixes, for the three kinds that are expected to open a
    // painter.
    for (const char* entry : {"s_point.srs", "s_point.srw", "s_point.srm"}) {
        ASSERT_EQ(QXVM_LibEntryOpen(file, entry, QXVM_LIB_WRITE, 0), 0);
        QXVM_LibEntryWrite(file, "x", 1);
        QXVM_LibEntryClose(file);
    }
    QXVM_LibClose(file);
    const size_t heapBefore = qxvm::HeapBlockCount(Context()->Heap);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_opened.clear();
        PainterRequest* request =
            c.withRequest ? qxhost::NewPainterRequest(Context(), c.entry, library.c_str(), 0, c.entryKind, "line=3") : nullptr;
        // The request is in the context only while the message is handled. The test still owns it
        // and frees it below, which would be a double free if the host passed on the original
        // instead of a copy.
        Context()->Request = request;
        g_contextRequest = request;
        const LRESULT answer = QXSYS_SendFrameMessage(Context(), qxhost::kRequestOpenPainter, c.wParam);
        Context()->Request = nullptr;
        // In the case without a request this passes null, which must be accepted.
        qxhost::FreePainterRequest(Context(), request);
        if (c.painterKind == 0) {
            EXPECT_EQ(answer, 0);
            EXPECT_TRUE(g_opened.empty());
            continue;
        }
        EXPECT_EQ(answer, reinterpret_cast<LRESULT>(g_openedFrame));
        // The first case, for example, gives painter kind 1022 with entry kind 1008, and the name,
        // library, location and mode of the original; the final false says that it was a copy.
        EXPECT_EQ(g_opened, (std::vector<Opened>{{c.painterKind, "s_point", library, "line=3", 0, c.entryKind, false}}));
    }
    // Compared once after all the cases, so neither the copies nor the originals may remain, also
    // where nothing was opened.
    EXPECT_EQ(qxvm::HeapBlockCount(Context()->Heap), heapBefore);
}

}  // namespace
