/*
 * Keeps one message queue for the program and carries messages from posting or sending to the
 * window procedures. PostMessageA appends to the queue, PeekMessageA draws from it and then from
 * the other sources, and GetMessageA and Pump are loops built on PeekMessageA. Sent messages
 * bypass the queue and reach the procedure at once; posted ones reach it through DispatchMessageA.
 * Both paths trace the message, then run the procedure under Handle. This state lives in one
 * Queue, apart from the key filter.
 */
#include "platform/win32/window_messages.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>

#include "platform/win32/headless.h"
#include "platform/win32/input_state.h"
#include "platform/win32/keyboard_layout.h"
#include "platform/win32/timers.h"
#include "platform/win32/window_internals.h"

namespace {

struct Queue {
    std::deque<MSG> posted;
    bool quitPosted = false;
    int quitCode = 0;
    MSG last{};               // the message taken last, for GetMessagePos and GetMessageTime
    // Raised by SendMessageA alone: an outermost send is traced at depth 0, a send made from its
    // procedure at depth 1.
    int sendDepth = 0;
    std::vector<HWND> handling;  // windows in their procedures, outermost first
    bool tracing = false;
    std::vector<qxwin::TracedMessage> trace;
};

// The queue, made on first use and found in line after that: every message sent asks for it.
Queue* g_queue = nullptr;

Queue& MakeQueue() {
    static Queue queue;
    g_queue = &queue;
    return queue;
}

Queue& TheQueue() { return g_queue != nullptr ? *g_queue : MakeQueue(); }

// Calls the procedure with the window on the handling stack. The queue is passed in, found
// once by the caller: every message sent goes through here.
LRESULT Handle(Queue& queue, WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    std::vector<HWND>& handling = queue.handling;
    // The procedure may send further messages; each nested call pops its own entry before the
    // outer one goes on.
    handling.push_back(window);
    LRESULT result = procedure(window, message, wParam, lParam);
    handling.pop_back();
    return result;
}

// As a window filter, -1 asks for the messages posted with a null window.
const HWND kThreadOnly = reinterpret_cast<HWND>(-1);

bool InRange(UINT message, UINT first, UINT last) {
    // A range of 0 to 0 means no filter; otherwise both ends are included.
    return (first == 0 && last == 0) || (first <= message && message <= last);
}

bool ForWindow(HWND target, HWND filter) {
    if (filter == nullptr) return true;
    if (filter == kThreadOnly) return target == nullptr;
    return target == filter || IsChild(filter, target);
}

void Trace(Queue& queue, HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool posted) {
    if (queue.tracing) queue.trace.push_back({window, message, wParam, lParam, posted, queue.sendDepth});
}

bool TakePosted(HWND filter, UINT first, UINT last, bool remove, MSG* message) {
    auto& posted = TheQueue().posted;
    for (auto it = posted.begin(); it != posted.end(); ++it) {
        // The oldest match is taken, and messages the filter skips keep their places.
        if (!ForWindow(it->hwnd, filter) || !InRange(it->message, first, last)) continue;
        *message = *it;
        if (remove) posted.erase(it);
        return true;
    }
    return false;
}

bool TakeMouseMove(HWND filter, UINT first, UINT last, bool remove, MSG* message) {
    // A peek that leaves messages in place, or one limited to a window, returns here before
    // TakeMouseMoveRequest is called.
    if (!remove || filter != nullptr || !InRange(WM_MOUSEMOVE, first, last)) return false;
    return qxwin::TakeMouseMoveRequest() && qxwin::RouteMouseEvent(WM_MOUSEMOVE, 0, message);
}

bool TakeQuit(bool remove, MSG* message) {
    Queue& queue = TheQueue();
    // The quit is a flag, not a queued message, so anything posted before or after it is taken
    // first. The window and range filters do not hold it back.
    if (!queue.quitPosted) return false;
    *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0, GetTickCount(), POINT{}};
    if (remove) queue.quitPosted = false;
    return true;
}

// A loop that never settles is named by what its last steps dispatched, most frequent first.
std::string DescribeLoop(const std::deque<MSG>& recent) {
    // Grouped by message and window: 40 paints of one window and 24 timers of another give two
    // entries, x40 and then x24.
    std::map<std::pair<UINT, HWND>, int> counts;
    for (const MSG& message : recent) ++counts[{message.message, message.hwnd}];
    std::vector<std::pair<int, std::pair<UINT, HWND>>> ordered;
    for (auto& [key, count] : counts) ordered.push_back({count, key});
    std::sort(ordered.begin(), ordered.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::string text;
    for (auto& [count, key] : ordered) {
        char window[32];
        std::snprintf(window, sizeof window, "%p", static_cast<void*>(key.second));
        text += (text.empty() ? "" : ", ") + qxwin::MessageName(key.first) + " to " + window + " x" + std::to_string(count);
    }
    return text;
}

}  // namespace

namespace qxwin {

void DropQueuedMessages(HWND window) {
    std::erase_if(TheQueue().posted, [window](const MSG& message) { return message.hwnd == window; });
}

// Assigned in place, so g_queue stays valid. The trace and a pending quit go too; the key filter
// is held outside the Queue and stays.
void ResetMessageQueue() { TheQueue() = Queue{}; }

namespace {
KeyMessageFilter g_keyFilter = nullptr;
}

void SetKeyMessageFilter(KeyMessageFilter filter) { g_keyFilter = filter; }

bool FilterKeyMessage(MSG* message) {
    // The range also holds WM_CHAR, so a character posted by TranslateMessage is offered to the
    // filter when its turn comes.
    bool key = message->message >= WM_KEYDOWN && message->message <= WM_SYSKEYUP;
    return key && g_keyFilter != nullptr && g_keyFilter(message);
}

PumpResult Pump(size_t stepLimit) {
    PumpResult result;
    std::deque<MSG> recent;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
        // Tested while a message is still waiting: a queue that runs empty after exactly stepLimit
        // dispatches counts as settled, and a waiting WM_QUIT is not taken for a loop.
        if (result.dispatched == stepLimit && message.message != WM_QUIT) {
            result.settled = false;
            result.loop = DescribeLoop(recent);
            return result;
        }
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) break;
        if (message.message == WM_QUIT) {
            result.quit = true;
            result.exitCode = static_cast<int>(message.wParam);
            return result;
        }
        ++result.dispatched;
        // A key the filter takes is neither translated nor dispatched, but it still counts as a
        // step.
        if (!FilterKeyMessage(&message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        recent.push_back(message);
        // DescribeLoop sees the last 64 steps only, so the messages before the loop began drop out
        // of its counts.
        if (recent.size() > 64) recent.pop_front();
    }
    return result;
}

void StartMessageTrace() {
    TheQueue().trace.clear();
    TheQueue().tracing = true;
}

void StopMessageTrace() { TheQueue().tracing = false; }

const std::vector<TracedMessage>& MessageTrace() { return TheQueue().trace; }

std::vector<std::string> TracedNames(HWND window) {
    std::vector<std::string> names;
    for (const TracedMessage& traced : TheQueue().trace)
        if (window == nullptr || traced.window == window) names.push_back(MessageName(traced.message));
    return names;
}

}  // namespace qxwin

LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    qxwin::Window* target = qxwin::LookUpOrFail(window);
    if (target == nullptr || target->procedure == nullptr) return 0;
    // Copied before the call, because the procedure may destroy its own window and target must not
    // be read afterwards.
    WNDPROC procedure = target->procedure;
    Queue& queue = TheQueue();
    Trace(queue, window, message, wParam, lParam, false);
    ++queue.sendDepth;
    LRESULT result = Handle(queue, procedure, window, message, wParam, lParam);
    --queue.sendDepth;
    return result;
}

BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window != nullptr && qxwin::LookUpOrFail(window) == nullptr) return FALSE;
    // Time and cursor position are those of posting; GetMessageTime and GetMessagePos report them
    // once the message is taken.
    MSG posted{window, message, wParam, lParam, GetTickCount(), POINT{}};
    GetCursorPos(&posted.pt);
    TheQueue().posted.push_back(posted);
    return TRUE;
}

void WINAPI PostQuitMessage(int exitCode) {
    TheQueue().quitPosted = true;
    TheQueue().quitCode = exitCode;
}

// Posted messages first, then input, WM_QUIT, WM_PAINT and last WM_TIMER, as on Windows.
BOOL WINAPI PeekMessageA(LPMSG message, HWND window, UINT first, UINT last, UINT remove) {
    if (message == nullptr) return FALSE;
    bool removing = (remove & PM_REMOVE) != 0;
    // Each source is asked only when the ones before it had nothing. TakePaintMessage is not told
    // whether to remove, since WM_PAINT stays due until the window is validated.
    bool found = TakePosted(window, first, last, removing, message) ||
                 TakeMouseMove(window, first, last, removing, message) || TakeQuit(removing, message) ||
                 qxwin::TakePaintMessage(window, first, last, message) ||
                 qxwin::TakeDueTimer(window, first, last, removing, message);
    // A peek that leaves the message queued updates this as well.
    if (found) TheQueue().last = *message;
    return found;
}

// Waiting means letting the virtual clock run to the next timer. With no timer nothing can
// ever arrive, and the wait fails with -1 instead of hanging.
BOOL WINAPI GetMessageA(LPMSG message, HWND window, UINT first, UINT last) {
    if (message == nullptr) return -1;
    while (!PeekMessageA(message, window, first, last, PM_REMOVE)) {
        DWORD due = 0;
        if (!qxwin::NextTimerDue(&due)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return -1;
        }
        // With the clock at 200 and the next timer due at 500, the clock jumps to 500 and the next
        // peek can find that timer.
        qxwin::SetClock(due);
    }
    return message->message != WM_QUIT;
}

// A key press posts the character it types.
BOOL WINAPI TranslateMessage(const MSG* message) {
    MSG character;
    if (message == nullptr || !qxwin::TranslateKey(*message, &character)) return FALSE;
    // The character goes to the back of the queue, behind the messages already posted.
    return PostMessageA(character.hwnd, character.message, character.wParam, character.lParam);
}

// A WM_TIMER with a procedure goes to the procedure, not to the window.
LRESULT WINAPI DispatchMessageA(const MSG* message) {
    if (message == nullptr) return 0;
    // The timer procedure runs outside Handle, so its call is neither traced nor on the handling
    // stack.
    if (message->message == WM_TIMER && message->lParam != 0) {
        reinterpret_cast<TIMERPROC>(message->lParam)(message->hwnd, WM_TIMER, message->wParam, GetTickCount());
        return 0;
    }
    qxwin::Window* target = qxwin::LookUp(message->hwnd);
    if (target == nullptr || target->procedure == nullptr) return 0;
    Queue& queue = TheQueue();
    // Dispatching leaves sendDepth alone, so a send made by this procedure is traced at the same
    // depth as the dispatch.
    Trace(queue, message->hwnd, message->message, message->wParam, message->lParam, true);
    return Handle(queue, target->procedure, message->hwnd, message->message, message->wParam, message->lParam);
}

LRESULT WINAPI CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Calls straight through without a trace or stack entry, so a subclass procedure that passes
    // its message on still shows as one delivery.
    return procedure == nullptr ? 0 : procedure(window, message, wParam, lParam);
}

BOOL WINAPI InSendMessage() { return FALSE; }

namespace qxwin {
// A live view that grows and shrinks with every delivery; copy it before running code that sends
// messages.
const std::vector<HWND>& WindowsHandlingMessages() { return TheQueue().handling; }
}  // namespace qxwin

DWORD WINAPI GetMessagePos() {
    const MSG& last = TheQueue().last;
    // x goes in the low word and y in the high one: (100, 50) gives 0x00320064. Negative
    // coordinates keep their low 16 bits, so they must be read back as signed words.
    return static_cast<DWORD>(MAKELONG(LOWORD(last.pt.x), LOWORD(last.pt.y)));
}

LONG WINAPI GetMessageTime() { return static_cast<LONG>(TheQueue().last.time); }
