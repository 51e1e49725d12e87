// A fixture for tests that make windows: the window manager starts and ends each test empty,
// and windows of the class it registers record every message and answer what the test asks;
// a test that makes controls under such a window reads their notifications through one reader.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/win32/headless.h"

namespace qxtest {

struct ReceivedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class WindowTest : public ::testing::Test {
protected:
    using Handler = std::function<LRESULT(HWND, WPARAM, LPARAM)>;

    static constexpr const char* kClass = "QxTestWindow";

    void SetUp() override;
    void TearDown() override;

    // A window of the recording class (registered with the class style of the fixture).
    HWND Make(DWORD style, HWND parent = nullptr, int id = 0, RECT rect = RECT{10, 20, 210, 170},
              const char* text = "", DWORD exStyle = 0);
    // Answers the message with the handler instead of DefWindowProcA, for every window.
    void Answer(UINT message, Handler handler) { handlers_[message] = std::move(handler); }
    // Every WM_NOTIFY goes to the reader, with its header and its whole record (lParam); what
    // the reader answers is the message's result.
    using NotificationReader = std::function<LRESULT(const NMHDR& header, LPARAM record)>;
    void ReadNotifications(NotificationReader reader);

    // The messages received, in order; with a filter, only those of the listed messages.
    std::vector<ReceivedMessage> Received(const std::vector<UINT>& only = {}) const;
    void ClearReceived() { received_.clear(); }
    // "window-label:WM_NAME" for the received messages of the listed kinds.
    std::vector<std::string> Sequence(const std::map<HWND, std::string>& labels, const std::vector<UINT>& only) const;

    UINT classStyle_ = 0;

private:
    static LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static WindowTest* current_;

    std::map<UINT, Handler> handlers_;
    std::vector<ReceivedMessage> received_;
    bool registered_ = false;
};

// Pumps until idle and fails the test, naming the loop, when the pump does not settle.
void PumpUntilIdle();

// Clicks at a point of the window's client area.
void Click(HWND window, int x, int y);

}  // namespace qxtest
