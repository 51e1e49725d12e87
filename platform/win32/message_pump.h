// For the host and tests: the pump that dispatches until nothing is left to do, the message
// trace, the names of messages, and a reset of the whole window manager between tests.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/windows.h"

namespace qxwin {

struct PumpResult {
    bool settled = true;        // false when the step limit stopped a loop that never settles
    bool quit = false;          // WM_QUIT was taken; exitCode is its code
    int exitCode = 0;
    size_t dispatched = 0;
    std::string loop;           // the messages the last steps kept dispatching, when not settled
};

// Dispatches posted messages, input, WM_PAINT and due WM_TIMER messages until none is left,
// WM_QUIT arrives or the step limit is reached. The clock does not move.
PumpResult Pump(size_t stepLimit = 10000);

// The host's message loop offers every key message (WM_KEYDOWN … WM_SYSKEYUP) to this filter
// before it is translated and dispatched, as do the synthetic keys; a nonzero answer means the
// filter took it. One filter at a time; null removes it.
using KeyMessageFilter = BOOL (*)(MSG* message);
void SetKeyMessageFilter(KeyMessageFilter filter);
bool FilterKeyMessage(MSG* message);  // true when the filter took it

// "WM_CREATE", "WM_USER+100", or the number in hexadecimal.
std::string MessageName(UINT message);

struct TracedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool posted;                // dispatched from the queue rather than sent
    int depth;                  // sends in progress when it was delivered
};

void StartMessageTrace();       // clears the trace and records every message delivered from now
void StopMessageTrace();
const std::vector<TracedMessage>& MessageTrace();
// The names of the traced messages delivered to the window (all windows when null).
std::vector<std::string> TracedNames(HWND window = nullptr);

// Destroys every window and forgets the queue, the key filter, timers, focus, capture, cursor and keys.
void ResetWindowManager();

}  // namespace qxwin
