/*
 * Checks the life of a window from creation to destruction: the order of its messages, creation
 * that a handler refuses, handles that stay dead, per-window storage, and what happens to focus,
 * capture and visibility. Tests make windows with Make and steer them through Answer, which
 * installs a handler for one message. What was sent is then read back with Received or Sequence.
 * Several tests destroy windows and make new ones on purpose, so that a handle, text or extra
 * bytes left over from an old window would show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/window_test.h"

namespace {

using qxtest::ReceivedMessage;
using qxtest::WindowTest;
using Strings = std::vector<std::string>;

class WindowLifecycleTest : public WindowTest {};

// The destruction messages are watched during creation too, so a window torn down while being made
// would show up in the sequence.
const std::vector<UINT> kLifeMessages = {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE,
                                         WM_MOVE,          WM_PARENTNOTIFY, WM_DESTROY, WM_NCDESTROY};

// The overlapped parent gets WM_GETMINMAXINFO before WM_NCCREATE, while the children do not get
// it. The parent hears WM_PARENTNOTIFY only once a child has had its own size and move messages.
TEST_F(WindowLifecycleTest, ParentWithTwoChildrenIsCreatedAndDestroyedInWindowsOrder) {
    HWND parent = Make(WS_OVERLAPPEDWINDOW);
    HWND first = Make(WS_CHILD, parent, 1);
    HWND second = Make(WS_CHILD, parent, 2);
    std::map<HWND, std::string> labels{{parent, "P"}, {first, "A"}, {second, "B"}};
    EXPECT_EQ(Sequence(labels, kLifeMessages),
              (Strings{"P:WM_GETMINMAXINFO", "P:WM_NCCREATE",   "P:WM_NCCALCSIZE", "P:WM_CREATE",    "P:WM_SIZE",
                       "P:WM_MOVE",          "A:WM_NCCREATE",   "A:WM_NCCALCSIZE", "A:WM_CREATE",    "A:WM_SIZE",
                       "A:WM_MOVE",          "P:WM_PARENTNOTIFY", "B:WM_NCCREATE", "B:WM_NCCALCSIZE", "B:WM_CREATE",
                       "B:WM_SIZE",          "B:WM_MOVE",       "P:WM_PARENTNOTIFY"}));

    ClearReceived();
    // WM_DESTROY goes from the parent down to the children, so the parent's handler still finds
    // them alive. WM_NCDESTROY comes from the children first and reaches the parent last.
    EXPECT_TRUE(DestroyWindow(parent));
    EXPECT_EQ(Sequence(labels, {WM_DESTROY, WM_NCDESTROY}),
              (Strings{"P:WM_DESTROY", "A:WM_DESTROY", "B:WM_DESTROY", "A:WM_NCDESTROY", "B:WM_NCDESTROY",
                       "P:WM_NCDESTROY"}));
    for (HWND window : {parent, first, second}) EXPECT_FALSE(IsWindow(window));
}

TEST_F(WindowLifecycleTest, TheCreationParameterIsTheFirstFieldOfTheCreateStruct) {
    int marker = 0;
    LPVOID seen = nullptr;
    Answer(WM_NCCREATE, [&](HWND window, WPARAM wParam, LPARAM lParam) {
        // lParam points to the create struct, and its first field is the pointer handed to
        // CreateWindowExA, so it can be read without naming the struct.
        seen = *reinterpret_cast<LPVOID*>(lParam);
        // The default handling has to run: it stores the window text checked below, and its
        // non-zero answer lets creation go on.
        return DefWindowProcA(window, WM_NCCREATE, wParam, lParam);
    });
    Make(WS_POPUP);  // registers the class
    HWND window = CreateWindowExA(0, kClass, "text", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, &marker);
    EXPECT_EQ(seen, &marker);
    char text[16];
    // The count leaves out the terminating zero.
    EXPECT_EQ(GetWindowTextA(window, text, sizeof text), 4);
    EXPECT_STREQ(text, "text");
}

// A message, the answer that makes creation fail there, and the destruction messages the half-made
// window should still get.
struct FailedCreation {
    UINT message;
    LRESULT answer;
    std::vector<UINT> expectedEnd;
};

// Test names show the message and its answer, not the record's bytes.
void PrintTo(const FailedCreation& c, std::ostream* out) { *out << qxwin::MessageName(c.message) << "=" << c.answer; }

class FailedCreationTest : public WindowLifecycleTest, public ::testing::WithParamInterface<FailedCreation> {};

TEST_P(FailedCreationTest, DestroysTheWindowAndAnswersNull) {
    Answer(GetParam().message, [&](HWND, WPARAM, LPARAM) { return GetParam().answer; });
    // The answer installed above makes creation fail, so no handle comes back. The one checked
    // further down is taken from the recorded messages instead.
    HWND window = Make(WS_POPUP);
    EXPECT_EQ(window, nullptr);
    std::vector<ReceivedMessage> received = Received({WM_DESTROY, WM_NCDESTROY});
    std::vector<UINT> messages;
    for (const auto& message : received) messages.push_back(message.message);
    EXPECT_EQ(messages, GetParam().expectedEnd);
    ASSERT_FALSE(received.empty());
    EXPECT_FALSE(IsWindow(received.back().window));
    EXPECT_TRUE(UnregisterClassA(kClass, nullptr)) << "the class still counts the failed window";
}

// Refusing WM_NCCREATE ends the window before it has seen WM_CREATE, so only WM_NCDESTROY follows.
// Answering -1 to WM_CREATE comes later and brings both messages.
INSTANTIATE_TEST_SUITE_P(Answers, FailedCreationTest,
                         ::testing::Values(FailedCreation{WM_NCCREATE, FALSE, {WM_NCDESTROY}},
                                           FailedCreation{WM_CREATE, -1, {WM_DESTROY, WM_NCDESTROY}}));

TEST_F(WindowLifecycleTest, DeadHandlesStayDeadAndAreNeverReused) {
    HWND first = Make(WS_POPUP);
    DestroyWindow(first);
    HWND second = Make(WS_POPUP);
    EXPECT_NE(first, second);
    EXPECT_FALSE(IsWindow(first));
    // Zero is also the length of an empty text, so the last error is what tells a dead handle from
    // a live window without text.
    EXPECT_EQ(SendMessageA(first, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_FALSE(PostMessageA(first, WM_USER, 0, 0));
    EXPECT_FALSE(DestroyWindow(first));
}

// Windows made after others were destroyed may take their places in the window table; the old
// handles still name nothing, and what is sent to them reaches no new window.
TEST_F(WindowLifecycleTest, AHandleOfADestroyedWindowStaysDeadWhenANewWindowTakesItsPlace) {
    std::vector<HWND> dead;
    for (int i = 0; i < 3; ++i) dead.push_back(Make(WS_POPUP));
    for (HWND window : dead) DestroyWindow(window);
    std::vector<HWND> live;
    // Twice as many windows as were destroyed, so there are more than enough to take up each freed
    // place.
    for (int i = 0; i < 6; ++i) live.push_back(Make(WS_POPUP, nullptr, 0, RECT{10, 20, 210, 170}, "new"));
    // Drops the creation messages, so that anything in the log after the loop came from a call on
    // a dead handle.
    ClearReceived();
    for (HWND window : dead) {
        EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(std::count(live.begin(), live.end(), window), 0);
        EXPECT_FALSE(SetWindowTextA(window, "changed"));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
        EXPECT_EQ(GetDlgCtrlID(window), 0);
    }
    EXPECT_TRUE(Received().empty()) << "nothing sent to a dead handle reaches a live window";
    char text[16] = "";
    for (HWND window : live) {
        GetWindowTextA(window, text, sizeof text);
        EXPECT_STREQ(text, "new");
    }
}

// One window made and destroyed over and over takes the same place of the table until that
// place has given out every handle it can; no handle is ever given out twice.
TEST_F(WindowLifecycleTest, AWindowMadeAndDestroyedOverAndOverNeverGetsAnOldHandle) {
    std::vector<HWND> handles;
    for (int i = 0; i < 300; ++i) {
        handles.push_back(Make(WS_POPUP));
        DestroyWindow(handles.back());
    }
    HWND live = Make(WS_POPUP);
    handles.push_back(live);
    // Sorting puts equal handles side by side for adjacent_find. It is done on a copy because the
    // loop below relies on the live handle being last in the original.
    std::vector<HWND> sorted = handles;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a handle was given out twice";
    // An assertion rather than an expectation, so that one failure does not repeat for hundreds of
    // handles.
    for (HWND dead : std::vector<HWND>(handles.begin(), handles.end() - 1)) ASSERT_FALSE(IsWindow(dead)) << dead;
    EXPECT_TRUE(IsWindow(live));
}

// More windows than one block of the table holds: each handle names its own window (its id
// and text, of every length up to past the 15 characters kept in line), and a handle past the
// last window made names none.
TEST_F(WindowLifecycleTest, EachOfManyWindowsIsFoundByItsHandleWithItsText) {
    // The child's number is appended to its text, so no two children share one and a mix-up
    // between windows would show. Child 7 gets fifteen f's and a 7, 16 characters in all, and the
    // id 107.
    const std::string texts[] = {"", "OK", std::string(15, 'f'), std::string(16, 's'), "a caption longer than a control's"};
    HWND parent = Make(WS_OVERLAPPEDWINDOW);
    std::vector<HWND> children;
    for (int i = 0; i < 200; ++i) {
        children.push_back(Make(WS_CHILD, parent, 100 + i));
        SetWindowTextA(children.back(), (texts[i % 5] + std::to_string(i)).c_str());
    }
    char text[64] = "";
    for (int i = 0; i < 200; ++i) {
        const std::string expected = texts[i % 5] + std::to_string(i);
        EXPECT_EQ(GetDlgCtrlID(children[i]), 100 + i);
        EXPECT_EQ(GetWindowTextLengthA(children[i]), static_cast<int>(expected.size()));
        GetWindowTextA(children[i], text, sizeof text);
        EXPECT_EQ(text, expected);
    }
    // Starts from the greatest handle value, since the last child made need not have it, and goes
    // 16000 beyond.
    const HWND past = *std::max_element(children.begin(), children.end());
    EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(past) + 0x10 * 1000)));
}

// A window's extra bytes are as many as its class gives, zeroed, whether they fit in the
// window's record or not; a window made in the place of one destroyed starts with zeros again.
TEST_F(WindowLifecycleTest, ExtraBytesAreAsManyAsTheClassGivesAndStartZeroedInAReusedPlace) {
    for (int size : {0, 4, 8, 12, 40}) {
        // The number of extra bytes is fixed when a class is registered, so each size needs a
        // class of its own.
        const std::string name = "QxTestExtra" + std::to_string(size);
        WNDCLASSA info{};
        info.lpfnWndProc = DefWindowProcA;
        info.lpszClassName = name.c_str();
        info.cbWndExtra = size;
        ASSERT_NE(RegisterClassA(&info), 0) << size;
        // The first round leaves non-zero values behind, and the second checks that a new window
        // of the same class does not see them.
        for (int round = 0; round < 2; ++round) {
            HWND window = CreateWindowExA(0, name.c_str(), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
            for (int at = 0; at < size; at += 4) {
                EXPECT_EQ(GetWindowLongA(window, at), 0) << size << " at " << at << ", round " << round;
                // Each offset gets its own value, such as 0x5A000008 at offset 8. They are read
                // back only after the last write, so a write that spilled into a neighbour would
                // be caught.
                SetWindowLongA(window, at, 0x5A000000 + at);
            }
            for (int at = 0; at < size; at += 4) EXPECT_EQ(GetWindowLongA(window, at), 0x5A000000 + at) << size << " at " << at;
            // GetWindowLongA answers 0 both for a stored zero and on failure, so the error is
            // cleared first. The offset equal to the size is the first one outside; with size 0
            // that is offset 0 itself.
            SetLastError(0);
            EXPECT_EQ(GetWindowLongA(window, size), 0) << size;
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX)) << size;
            // Unregistering the class below fails while a window of it is alive.
            DestroyWindow(window);
        }
        EXPECT_TRUE(UnregisterClassA(name.c_str(), nullptr)) << size;
    }
}

TEST_F(WindowLifecycleTest, AClassWithLiveWindowsCannotBeUnregistered) {
    HWND window = Make(WS_POPUP);
    EXPECT_FALSE(UnregisterClassA(kClass, nullptr));
    DestroyWindow(window);
    EXPECT_TRUE(UnregisterClassA(kClass, nullptr));
}

TEST_F(WindowLifecycleTest, DestructionReleasesFocusAndCaptureAndHidesFirst) {
    HWND parent = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = Make(WS_CHILD | WS_VISIBLE, parent, 1);
    SetFocus(child);
    SetCapture(child);
    // Starts as true so that the test also fails if the handler does not run for the child.
    bool visibleAtDestroy = true;
    Answer(WM_DESTROY, [&](HWND window, WPARAM, LPARAM) {
        if (window == child) visibleAtDestroy = IsWindowVisible(child);
        return 0;
    });
    DestroyWindow(child);
    EXPECT_FALSE(visibleAtDestroy);
    EXPECT_EQ(GetCapture(), nullptr);
    // The focus passes to the parent, which is visible and still alive, instead of being left on
    // nothing.
    EXPECT_EQ(GetFocus(), parent);
}

TEST_F(WindowLifecycleTest, AWindowDestroyedFromItsOwnDestroyHandlerIsDestroyedOnce) {
    HWND parent = Make(WS_OVERLAPPEDWINDOW);
    HWND child = Make(WS_CHILD, parent, 1);
    Answer(WM_DESTROY, [&](HWND window, WPARAM, LPARAM) {
        // The child goes while its parent is in the middle of being destroyed, so the rest of the
        // parent's destruction must cope with it already being gone. Two WM_NCDESTROY in total
        // means one for each window; a third would mean the child was destroyed twice.
        if (window == parent) DestroyWindow(child);
        return 0;
    });
    DestroyWindow(parent);
    EXPECT_EQ(Received({WM_NCDESTROY}).size(), 2u);
    EXPECT_FALSE(IsWindow(child));
}

TEST_F(WindowLifecycleTest, VisibleCreationShowsAfterCreateAndActivatesATopLevelWindow) {
    // Starts as true, so a WM_CREATE handler that did not run would fail the check below.
    bool visibleInCreate = true;
    Answer(WM_CREATE, [&](HWND window, WPARAM, LPARAM) {
        visibleInCreate = IsWindowVisible(window);
        return 0;
    });
    HWND window = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // WS_VISIBLE was asked for, yet the window must not count as visible inside WM_CREATE. It is
    // shown, activated and given the focus only after that handler has returned.
    EXPECT_FALSE(visibleInCreate);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(GetActiveWindow(), window);
    EXPECT_EQ(GetFocus(), window);
}

}  // namespace
