/*
 * Records the messages that reach a test's windows and lets the test answer chosen ones. The
 * window procedure is static, so it finds the running test through current_, which SetUp sets and
 * TearDown clears; hence one test at a time can record. Messages gather in received_, which
 * Received filters and Sequence turns into labelled text.
 */
#include "tests/support/window_test.h"

#include <algorithm>

namespace qxtest {

WindowTest* WindowTest::current_ = nullptr;

void WindowTest::SetUp() {
    qxwin::ResetWindowManager();
    qxwin::ResetSystemSettings();
    qxwin::SetClock(1000);
    current_ = this;
}

// The handlers go first: they may refer to the test's locals, which are gone by now.
void WindowTest::TearDown() {
    handlers_.clear();
    // Runs while current_ is still set: messages sent during the reset are recorded, but with no
    // handlers left they get default handling.
    qxwin::ResetWindowManager();
    if (registered_) UnregisterClassA(kClass, nullptr);
    current_ = nullptr;
}

HWND WindowTest::Make(DWORD style, HWND parent, int id, RECT rect, const char* text, DWORD exStyle) {
    // The class is registered at the first window, so classStyle_ must be set before then; later
    // changes have no effect.
    if (!registered_) {
        WNDCLASSA info{classStyle_, RecordingProc, 0, DWLP_USER + (int)sizeof(LONG_PTR), nullptr, nullptr, nullptr, nullptr, nullptr, kClass};
        registered_ = RegisterClassA(&info) != 0;
    }
    return CreateWindowExA(exStyle, kClass, text, style, rect.left, rect.top, rect.right - rect.left,
                           rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                           nullptr);
}

void WindowTest::ReadNotifications(NotificationReader reader) {
    // The reader gets the common header and also the raw LPARAM, which it can cast to the fuller
    // structure of a particular notification.
    Answer(WM_NOTIFY, [reader = std::move(reader)](HWND, WPARAM, LPARAM record) {
        return reader(*reinterpret_cast<const NMHDR*>(record), record);
    });
}

std::vector<ReceivedMessage> WindowTest::Received(const std::vector<UINT>& only) const {
    std::vector<ReceivedMessage> kept;
    // An empty filter keeps everything; order of arrival is preserved.
    for (const ReceivedMessage& message : received_)
        if (only.empty() || std::find(only.begin(), only.end(), message.message) != only.end()) kept.push_back(message);
    return kept;
}

std::vector<std::string> WindowTest::Sequence(const std::map<HWND, std::string>& labels,
                                              const std::vector<UINT>& only) const {
    std::vector<std::string> sequence;
    for (const ReceivedMessage& message : Received(only)) {
        auto label = labels.find(message.window);
        // A window labelled "list" gives "list:" and the message name; an unlabelled one gives
        // "?:".
        sequence.push_back((label == labels.end() ? "?" : label->second) + ":" + qxwin::MessageName(message.message));
    }
    return sequence;
}

LRESULT CALLBACK WindowTest::RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (current_ == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    // Recorded before the handler runs, so messages the handler itself sends come after the one
    // that caused them.
    current_->received_.push_back({window, message, wParam, lParam});
    auto handler = current_->handlers_.find(message);
    if (handler != current_->handlers_.end()) return handler->second(window, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

void PumpUntilIdle() {
    qxwin::PumpResult result = qxwin::Pump();
    // A non-fatal check: the test goes on after a pump that didn't settle.
    EXPECT_TRUE(result.settled) << "the pump never settled: " << result.loop;
}

void Click(HWND window, int x, int y) { qxwin::Click(qxwin::MouseButton::Left, qxwin::ScreenPoint(window, x, y)); }

}  // namespace qxtest
