// "QXTooltips16_90": a hidden popup that keeps tools and shows the tip of the one the mouse
// rests on. The owner relays its mouse messages (TTM_RELAYEVENT): a move onto a tool starts
// the hover timer (the initial delay, on the virtual clock), a move off it or a button press
// hides the tip; a shown tip hides by itself after the auto-pop delay. The tool's window hears
// TTN_SHOW and TTN_POP, and TTN_GETDISPINFOA for a text it keeps itself. The state object in
// the first window slot owns the tools and their texts.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/control_support.h"
#include "platform/win32/tooltip_control.h"

namespace qxwin {
namespace {

// A tool is identified by its window and id together; the other fields can change while it stays
// the same tool.
struct Tool {
    UINT flags = 0;
    HWND window = nullptr;
    UINT_PTR id = 0;
    RECT rect{};
    HINSTANCE instance = nullptr;
    std::string text;
    // True when the text is not kept here but asked of the window each time it is needed.
    bool callback = false;
    LPARAM param = 0;
};

struct TooltipState : ControlState {
    // The indexes below point into this list; new tools go at the end, which leaves them valid.
    std::vector<Tool> tools;
    bool active = true;
    UINT initialDelay = 0;  // 0: the double-click time
    UINT autoPopDelay = 0;  // 0: ten times the initial delay
    int hovered = -1;       // the tool under the mouse, as last relayed
    int shown = -1;         // the tool whose tip is showing
};

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
constexpr int kPadding = 2;

TooltipState* StateOfTip(HWND tip) { return StateOf<TooltipState>(tip); }

UINT InitialDelay(TooltipState* state) { return state->initialDelay != 0 ? state->initialDelay : GetDoubleClickTime(); }
// Both defaults are worked out on use, so they follow later changes: an initial delay of 200 gives
// 2000 here while autoPopDelay is 0.
UINT AutoPopDelay(TooltipState* state) { return state->autoPopDelay != 0 ? state->autoPopDelay : 10 * InitialDelay(state); }

// Overwrites every field of the tool, so a caller that changes only some must fill the record with
// the old values first.
void Store(Tool& tool, const TOOLINFOA& info) {
    tool.flags = info.uFlags;
    tool.window = info.hwnd;
    tool.id = info.uId;
    tool.rect = info.rect;
    tool.instance = info.hinst;
    tool.param = info.lParam;
    // The callback mark is not a readable pointer, so it has to be recognised before the text is
    // looked at.
    tool.callback = info.lpszText == LPSTR_TEXTCALLBACKA;
    tool.text.clear();
    if (tool.callback || info.lpszText == nullptr) return;
    if (!IS_INTRESOURCE(info.lpszText)) {
        tool.text = info.lpszText;
        return;
    }
    // The pointer value is a string resource id here. The buffer starts empty, so a string that is
    // not found leaves an empty text.
    char buffer[256] = "";
    LoadStringA(info.hinst, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(info.lpszText)), buffer, sizeof buffer);
    tool.text = buffer;
}

// Answers -1 for a null record too, so callers may read the record once the index is known to be 0
// or more.
int Find(HWND tip, const TOOLINFOA* info) {
    if (info == nullptr) return -1;
    const std::vector<Tool>& tools = StateOfTip(tip)->tools;
    for (size_t i = 0; i < tools.size(); ++i)
        if (tools[i].window == info->hwnd && tools[i].id == info->uId) return static_cast<int>(i);
    return -1;
}

std::string TextOfTool(HWND tip, const Tool& tool) {
    if (!tool.callback) return tool.text;
    // Zeroed first, so a window that does not answer leaves a null pointer and an empty szText,
    // which gives an empty text.
    NMTTDISPINFOA info{};
    info.hdr = NMHDR{tip, tool.id, TTN_GETDISPINFOA};
    info.hinst = tool.instance;
    info.uFlags = tool.flags;
    info.lParam = tool.param;
    // The window answers before this returns, in one of three ways: text in szText, a pointer to
    // its own text, or a resource id in the pointer.
    SendMessageA(tool.window, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&info));
    if (info.lpszText == nullptr) return info.szText;
    if (IS_INTRESOURCE(info.lpszText)) {
        char buffer[256] = "";
        LoadStringA(info.hinst, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(info.lpszText)), buffer, sizeof buffer);
        return buffer;
    }
    return info.lpszText;
}

void NotifyTool(HWND tip, const Tool& tool, UINT code) {
    NMHDR header{tip, tool.id, code};
    SendMessageA(tool.window, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&header));
}

void Hide(HWND tip) {
    TooltipState* state = StateOfTip(tip);
    // Both timers stop before the early return, so a tip still waiting for its delay is cancelled
    // as well.
    KillTimer(tip, kShowTimer);
    KillTimer(tip, kPopTimer);
    if (state->shown < 0) return;
    // Cleared before the window is told, so a Hide called from its TTN_POP handler finds nothing
    // showing and returns.
    int shown = std::exchange(state->shown, -1);
    ShowWindow(tip, SW_HIDE);
    NotifyTool(tip, state->tools[static_cast<size_t>(shown)], TTN_POP);
}

void Show(HWND tip) {
    TooltipState* state = StateOfTip(tip);
    // Timers repeat until killed, and the hover delay should run out just once.
    KillTimer(tip, kShowTimer);
    if (state->hovered < 0 || !state->active) return;
    const Tool& tool = state->tools[static_cast<size_t>(state->hovered)];
    std::string text = TextOfTool(tip, tool);
    // An empty text shows no tip and sends no TTN_SHOW; the tool stays hovered, so it is not tried
    // again until the mouse enters a tool anew.
    if (text.empty()) return;
    SetWindowTextA(tip, text.c_str());
    POINT cursor{};
    GetCursorPos(&cursor);
    // The extra 2 is the frame, one pixel on each side: a text 40 wide gives 40 + 4 + 2 = 46.
    int width = TextWidth(tip, text) + 2 * kPadding + 2, height = ItemHeight(tip) + 2 * kPadding;
    // The tip goes below the pointer: with a cursor 32 high, its top is 20 pixels under the cursor
    // position.
    SetWindowPos(tip, HWND_TOPMOST, cursor.x, cursor.y + GetSystemMetrics(SM_CYCURSOR) / 2 + 4, width, height, SWP_NOACTIVATE);
    state->shown = state->hovered;
    // Sent once the tip has its text, size and place, but before it becomes visible.
    NotifyTool(tip, tool, TTN_SHOW);
    ShowWindow(tip, SW_SHOWNOACTIVATE);
    SetTimer(tip, kPopTimer, AutoPopDelay(state), nullptr);
}

// The tool of the window at the point of its client area, or -1.
int ToolAt(HWND tip, HWND window, POINT point) {
    // Tools are tried in the order they were added, so the first one wins where two overlap.
    const std::vector<Tool>& tools = StateOfTip(tip)->tools;
    for (size_t i = 0; i < tools.size(); ++i) {
        const Tool& tool = tools[i];
        RECT area = tool.rect;
        // Here the id is itself a window handle: that window's whole client area is the tool, and
        // the stored rectangle is not used.
        if (tool.flags & TTF_IDISHWND) {
            if (reinterpret_cast<HWND>(tool.id) != window) continue;
            GetClientRect(window, &area);
        } else if (tool.window != window) {
            continue;
        }
        // The right and bottom edges lie outside: an area from 0 to 10 takes 0 to 9.
        if (point.x >= area.left && point.x < area.right && point.y >= area.top && point.y < area.bottom) return static_cast<int>(i);
    }
    return -1;
}

LRESULT Relay(HWND tip, const MSG* relayed) {
    if (relayed == nullptr) return 0;
    TooltipState* state = StateOfTip(tip);
    switch (relayed->message) {
    case WM_MOUSEMOVE: {
        int tool = ToolAt(tip, relayed->hwnd, POINT{GET_X_LPARAM(relayed->lParam), GET_Y_LPARAM(relayed->lParam)});
        // Moves within one tool change nothing, so the delay counts from entering it and a shown
        // tip stays.
        if (tool == state->hovered) return 0;
        // Has to come before SetTimer, as Hide also kills the show timer, and before the new index
        // is stored, so the old tip goes first.
        Hide(tip);
        state->hovered = tool;
        // While inactive the tool is still remembered, so activating later shows nothing until the
        // mouse moves onto another tool.
        if (tool >= 0 && state->active) SetTimer(tip, kShowTimer, InitialDelay(state), nullptr);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        Hide(tip);  // no tip again until the mouse moves onto another tool
        return 0;
    }
    return 0;
}

LRESULT AddTool(HWND tip, const TOOLINFOA* info) {
    // A second tool with the same window and id is refused, which keeps Find unambiguous.
    if (info == nullptr || Find(tip, info) >= 0) return FALSE;
    Tool tool;
    Store(tool, *info);
    StateOfTip(tip)->tools.push_back(std::move(tool));
    return TRUE;
}

LRESULT DeleteTool(HWND tip, const TOOLINFOA* info) {
    int at = Find(tip, info);
    if (at < 0) return 0;
    TooltipState* state = StateOfTip(tip);
    if (state->shown == at || state->hovered == at) {
        // Comes before the erase, because the TTN_POP notification still reads the tool by its
        // index.
        Hide(tip);
        state->hovered = -1;
    }
    state->tools.erase(state->tools.begin() + at);
    if (state->hovered > at) --state->hovered;
    return 0;
}

LRESULT UpdateText(HWND tip, const TOOLINFOA* info) {
    int at = Find(tip, info);
    if (at < 0) return 0;
    TooltipState* state = StateOfTip(tip);
    Tool& tool = state->tools[static_cast<size_t>(at)];
    // Only the text and its instance are taken from the caller. Store writes every field, so the
    // flags, rectangle and param are put back from the tool; window and id already match through
    // Find.
    TOOLINFOA changed = *info;
    changed.uFlags = tool.flags;
    changed.rect = tool.rect;
    changed.lParam = tool.param;
    Store(tool, changed);
    if (state->shown == at) {
        // A callback tool is asked for its text again here, as the stored one is empty.
        SetWindowTextA(tip, TextOfTool(tip, tool).c_str());
        InvalidateRect(tip, nullptr, TRUE);
    }
    return 0;
}

// The record's window and id are the search key and stay as given; the text is not filled in,
// which GetText does.
LRESULT GetToolInfo(HWND tip, TOOLINFOA* info) {
    int at = Find(tip, info);
    if (at < 0) return FALSE;
    const Tool& tool = StateOfTip(tip)->tools[static_cast<size_t>(at)];
    info->uFlags = tool.flags;
    info->rect = tool.rect;
    info->hinst = tool.instance;
    info->lParam = tool.param;
    return TRUE;
}

// TTM_GETTEXTA: the text goes into the record's buffer (80 characters at most).
LRESULT GetText(HWND tip, TOOLINFOA* info) {
    int at = Find(tip, info);
    if (at < 0 || info->lpszText == nullptr) return 0;
    CopyTextOut(TextOfTool(tip, StateOfTip(tip)->tools[static_cast<size_t>(at)]), info->lpszText, 80);
    return 0;
}

LRESULT SetDelay(HWND tip, WPARAM which, LPARAM milliseconds) {
    TooltipState* state = StateOfTip(tip);
    // Only the low 16 bits count, so 65535 is the longest delay; a negative value becomes 0, which
    // restores the default.
    UINT value = milliseconds < 0 ? 0 : static_cast<UINT>(LOWORD(milliseconds));
    if (which == TTDT_INITIAL || which == TTDT_AUTOMATIC) state->initialDelay = value;
    // An automatic delay clears the auto-pop value so that it follows the initial one: 300 gives
    // 300 and 3000.
    if (which == TTDT_AUTOPOP || which == TTDT_AUTOMATIC) state->autoPopDelay = which == TTDT_AUTOMATIC ? 0 : value;
    return 0;
}

LRESULT OnPaint(HWND tip) {
    return PaintRows(
        tip,
        [&](HDC dc, const RECT& client) {
            FrameRect(dc, &client, GetSysColorBrush(COLOR_INFOTEXT));
            SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
            // Paints the window text that Show or UpdateText set, so painting never asks the
            // tool's window.
            const CompactText& text = TextOf(tip);
            TextOutA(dc, kPadding + 1, kPadding, text.c_str(), static_cast<int>(text.size()));
        },
        COLOR_INFOBK);
}

LRESULT TipMessage(HWND tip, UINT message, WPARAM wParam, LPARAM lParam) {
    TooltipState* state = StateOfTip(tip);
    switch (message) {
    case TTM_ACTIVATE:
        state->active = wParam != 0;
        if (!state->active) Hide(tip);
        return 0;
    case TTM_SETDELAYTIME: return SetDelay(tip, wParam, lParam);
    // Answers the delay in effect, with defaults worked out, not the stored 0; any other kind than
    // auto-pop gets the initial delay.
    case TTM_GETDELAYTIME: return wParam == TTDT_AUTOPOP ? AutoPopDelay(state) : InitialDelay(state);
    case TTM_ADDTOOLA: return AddTool(tip, Arg<TOOLINFOA>(lParam));
    case TTM_DELTOOLA: return DeleteTool(tip, Arg<TOOLINFOA>(lParam));
    case TTM_NEWTOOLRECTA: {
        int at = Find(tip, Arg<TOOLINFOA>(lParam));
        // The new area counts from the next relayed move; a tip already showing is left alone.
        if (at >= 0) state->tools[static_cast<size_t>(at)].rect = Arg<TOOLINFOA>(lParam)->rect;
        return 0;
    }
    case TTM_RELAYEVENT: return Relay(tip, Arg<MSG>(lParam));
    case TTM_GETTOOLINFOA: return GetToolInfo(tip, Arg<TOOLINFOA>(lParam));
    case TTM_GETTEXTA: return GetText(tip, Arg<TOOLINFOA>(lParam));
    case TTM_UPDATETIPTEXTA: return UpdateText(tip, Arg<TOOLINFOA>(lParam));
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(state->tools.size());
    case TTM_POP: return Hide(tip), 0;
    }
    return 0;
}

}  // namespace

LRESULT CALLBACK TooltipProc(HWND tip, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT answer = 0;
    if (HandleCommonMessage<TooltipState>(tip, message, wParam, &answer)) return answer;
    // Without a state object the default procedure answers, since the handlers below use the state
    // unchecked.
    if (StateOfTip(tip) == nullptr) return DefWindowProcA(tip, message, wParam, lParam);
    if (message >= TTM_ACTIVATE && message <= TTM_POP) return TipMessage(tip, message, wParam, lParam);
    switch (message) {
    case WM_TIMER:
        if (wParam == kShowTimer) Show(tip);
        if (wParam == kPopTimer) Hide(tip);
        return 0;
    // A click on the tip must not take activation from the owner's window.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    // Lets the mouse through to the window beneath, so the tip does not catch the moves its owner
    // has to relay.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_PAINT: return OnPaint(tip);
    }
    return DefWindowProcA(tip, message, wParam, lParam);
}

}  // namespace qxwin
