/*
 * Serves painter windows and the host with status panes, fonts, accelerators, activation, a
 * modified flag and a location text. Most calls first find the PainterFrame record through
 * PainterFrameOf and do nothing when there is none. Pane layout and text are kept in that record,
 * while the pane windows belong to a status line that frames share, so a change is drawn at once
 * only for the active frame; another frame's panes appear when it is activated.
 * QXSYS_InitStatusPanes has to come before QXSYS_SetStatusPaneText, which changes existing panes
 * only.
 */
#include "platform/qxsys/painter_services.h"

#include <map>

#include "platform/host/context_record.h"
#include "platform/host/host_frame.h"
#include "platform/host/mdi_client.h"
#include "platform/host/painter_records.h"
#include "platform/qxsys/painter_frames.h"

namespace qxsys {

namespace {

// One font per id, made by QXSYS_GetFont at first use and handed to every later caller, so a
// caller that deleted its handle would break the others.
std::map<int, HFONT> g_sharedFonts;

constexpr char kWorkClassPrefix[] = "qxwork";
constexpr int kPaneIdBase = 1;  // the pane windows on the status line: ids 1, 2, 3

bool IsWorkWindow(HWND window) {
    char name[128] = "";
    GetClassNameA(window, name, sizeof name);
    // Compares the first six characters without regard to case, so "qxworkpainter" matches; a
    // failed class name query leaves the name empty and does not.
    return _strnicmp(name, kWorkClassPrefix, sizeof kWorkClassPrefix - 1) == 0;
}

// The font of an id: the painter font is the dialogs' 8-point face; every other id the system font.
LOGFONTA FontOf(int id) {
    LOGFONTA font{};
    if (id != kPainterFontId) {
        GetObjectA(GetStockObject(SYSTEM_FONT), sizeof font, &font);
        return font;
    }
    HDC screen = GetDC(nullptr);
    // A negative height asks for character height without internal leading: at 96 dots per inch, 8
    // * 96 / 72 rounds to 11, giving -11.
    font.lfHeight = -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(font.lfFaceName, "MS Sans Serif", LF_FACESIZE);
    return font;
}

HWND ActiveFrame(HWND mdiClient) { return reinterpret_cast<HWND>(SendMessageA(mdiClient, WM_MDIGETACTIVE, 0, 0)); }

// The pane window of the status line, made when missing.
HWND PaneWindow(HWND statusLine, int pane) {
    // Pane 0 has id 1. Finding the window by id lets repeated calls reuse it; a new one starts
    // hidden and without size until ShowStatusPanes places it.
    HWND window = GetDlgItem(statusLine, kPaneIdBase + pane);
    if (window != nullptr) return window;
    return CreateWindowExA(0, "Static", "", WS_CHILD | SS_LEFT, 0, 0, 0, 0, statusLine,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPaneIdBase + pane)), nullptr, nullptr);
}

bool FrameIsActive(const PainterFrame& record) {
    // A frame can already be active while its painter is still being created.
    if (record.painter == nullptr) return false;
    HWND frame = GetParent(record.painter);
    return ActiveFrame(GetParent(frame)) == frame;
}

}  // namespace

void ShowStatusPanes(const PainterFrame& frame) {
    if (frame.statusLine == nullptr) return;
    RECT line{};
    GetClientRect(frame.statusLine, &line);
    // Runs over every pane the layout can hold, not just this frame's, so that panes left by the
    // previous frame are hidden: after a frame with three, a frame with one shows the first and
    // hides the other two.
    for (int pane = 0; pane < static_cast<int>(std::size(StatusPaneLayout{}.panes)); ++pane) {
        bool shown = pane < static_cast<int>(frame.panes.size());
        // A pane to be hidden is looked up but not created for that purpose.
        HWND window = shown ? PaneWindow(frame.statusLine, pane) : GetDlgItem(frame.statusLine, kPaneIdBase + pane);
        if (window == nullptr) continue;
        if (shown) {
            const PainterFrame::Pane& entry = frame.panes[static_cast<size_t>(pane)];
            MoveWindow(window, entry.x, 0, entry.width, line.bottom, TRUE);
            SetWindowTextA(window, entry.text.c_str());
        }
        // SW_SHOWNA shows the pane without activating it.
        ShowWindow(window, shown ? SW_SHOWNA : SW_HIDE);
    }
}

bool IsFrameModified(HWND frameOrPainter) {
    PainterFrame* record = PainterFrameOf(frameOrPainter);
    return record != nullptr && record->modified;
}

// The line's own message comes first, then one entry for each possible pane, so pane n is always
// at n + 1; a missing or hidden pane gives an empty string. Texts are cut at 255 characters.
std::vector<std::string> StatusLineTexts(HWND statusLine) {
    auto textOf = [](HWND window) {
        char text[256] = "";
        if (window != nullptr && IsWindowVisible(window)) GetWindowTextA(window, text, sizeof text);
        return std::string(text);
    };
    char message[256] = "";
    GetWindowTextA(statusLine, message, sizeof message);
    std::vector<std::string> texts{message};
    for (int pane = 0; pane < static_cast<int>(std::size(StatusPaneLayout{}.panes)); ++pane)
        texts.push_back(textOf(GetDlgItem(statusLine, kPaneIdBase + pane)));
    return texts;
}

}  // namespace qxsys

using qxsys::PainterFrame;

void QXSYS_ActivatePainterWindow(ContextRecord* context, HWND frame) {
    PainterFrame* record = qxsys::PainterFrameOf(frame);
    if (context == nullptr || record == nullptr || record->painter == nullptr) return;
    // The MDI client activates child frames, hence the painter's parent, which also makes the call
    // work when it is given the painter window itself.
    SendMessageA(context->MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(GetParent(record->painter)), 0);
}

LONG_PTR QXSYS_GetWindowObject(ContextRecord*, HWND window) {
    // Stops at the nearest work window, even if its first extra window slot still holds 0.
    for (; window != nullptr; window = GetParent(window))
        if (qxsys::IsWorkWindow(window)) return GetWindowLongPtrA(window, 0);
    return 0;
}

LRESULT QXSYS_SendFrameMessage(ContextRecord* context, UINT message, WPARAM wParam) {
    return QXSYS_SendFrameMessageEx(context, message, wParam, 0);
}

LRESULT QXSYS_SendFrameMessageEx(ContextRecord* context, UINT message, WPARAM wParam, LPARAM lParam) {
    if (context == nullptr || context->FrameWindow == nullptr) return 0;
    return SendMessageA(context->FrameWindow, message, wParam, lParam);
}

void QXSYS_SetModified(ContextRecord*, HWND callerWindow) {
    if (PainterFrame* record = qxsys::PainterFrameOf(callerWindow)) record->modified = true;
}

HRESULT QXSYS_GetPainterLocation(ContextRecord*, const PainterRequest* request, IQXVM_String** text) {
    if (text == nullptr) return E_POINTER;
    *text = nullptr;
    // The result has been cleared by now, so a caller that ignores the error finds null.
    if (request == nullptr) return E_INVALIDARG;
    return QXVM_NewString(request->Location != nullptr ? request->Location : "", text);
}

void QXSYS_SetPainterLocation(ContextRecord* context, LPCSTR text, PainterRequest* request) {
    if (context == nullptr || request == nullptr) return;
    // Copies before freeing, so the new text may be the old location itself. A null text clears
    // the location.
    char* copy = text != nullptr ? QXVM_HeapStrDup(context->Heap, text, 0) : nullptr;
    if (text != nullptr && copy == nullptr) return;  // no memory: the old text stays
    if (request->Location != nullptr) QXVM_HeapFree(context->Heap, request->Location);
    request->Location = copy;
}

HFONT QXSYS_GetPainterFont(int id) {
    LOGFONTA font = qxsys::FontOf(id);
    // Each call makes a new font, which the caller must delete, unlike the shared one from
    // QXSYS_GetFont.
    return CreateFontIndirectA(&font);
}

HFONT QXSYS_CreateFont(ContextRecord*, int id) { return QXSYS_GetPainterFont(id); }

HFONT QXSYS_GetFont(ContextRecord*, int id) {
    // The reference points into the map, so the assignment below stores the font; if creation
    // fails, null stays there and the next call tries again.
    HFONT& shared = qxsys::g_sharedFonts[id];
    if (shared == nullptr) shared = QXSYS_GetPainterFont(id);
    return shared;
}

namespace {

// A key without Ctrl or Alt typed into an edit box (the property list's editor, a dialog's field)
// is the box's own: plain accelerators such as Delete must not run a painter command on it. So is
// Ctrl+Z while the box keeps typing to undo: it undoes that typing, not the painter's last step.
bool IsTypingInEditBox(const MSG& message) {
    char className[16] = {};
    GetClassNameA(message.hwnd, className, sizeof className);
    // A negative key state means the key is down. With Alt held the key is left to the
    // accelerators, whatever else is pressed.
    if (lstrcmpiA(className, "Edit") != 0 || GetKeyState(VK_MENU) < 0) return false;
    if (GetKeyState(VK_CONTROL) >= 0) return true;
    // Ctrl is down here: Ctrl+S goes on to the accelerators, and so does Ctrl+Z once the box has
    // nothing to undo.
    return message.message == WM_KEYDOWN && message.wParam == 'Z' && GetKeyState(VK_SHIFT) >= 0 &&
           SendMessageA(message.hwnd, EM_CANUNDO, 0, 0) != 0;
}

}  // namespace

// The host frame is the top-level window of the key's target; its MDI client's active frame
// gets the first chance.
BOOL QXSYS_TranslateAccelerator(MSG* message) {
    if (message == nullptr || message->hwnd == nullptr || IsTypingInEditBox(*message)) return FALSE;
    HWND hostFrame = GetAncestor(message->hwnd, GA_ROOT);
    PainterFrame* active = qxsys::PainterFrameOf(qxsys::ActiveFrame(GetDlgItem(hostFrame, qxhost::kMdiClientId)));
    // The command goes to the frame, not the painter, because the frame's procedure picks out the
    // style bar toggles before forwarding the rest.
    if (active != nullptr && active->accelerators != nullptr && active->painter != nullptr &&
        TranslateAcceleratorA(GetParent(active->painter), active->accelerators, message))
        return TRUE;
    auto hostTable = reinterpret_cast<HACCEL>(GetPropA(hostFrame, qxhost::kHostAcceleratorsProperty));
    return hostTable != nullptr && TranslateAcceleratorA(hostFrame, hostTable, message);
}

void QXSYS_InitStatusPanes(ContextRecord* context, HWND painterWindow, const StatusPaneLayout* layout) {
    PainterFrame* record = qxsys::PainterFrameOf(painterWindow);
    if (context == nullptr || record == nullptr || layout == nullptr) return;
    record->statusLine = context->StatusLine;
    record->messageWidth = static_cast<int>(layout->messageWidth);
    record->panes.clear();
    // Bounded by the array as well as the stated count, so too large a count cannot read past the
    // entries.
    for (DWORD i = 0; i < layout->paneCount && i < std::size(layout->panes); ++i) {
        const StatusPaneEntry& entry = layout->panes[i];
        record->panes.push_back(PainterFrame::Pane{static_cast<int>(entry.x), static_cast<int>(entry.width),
                                                   entry.text != nullptr ? entry.text : ""});
    }
    if (qxsys::FrameIsActive(*record)) qxsys::ShowStatusPanes(*record);
}

void QXSYS_SetStatusPaneText(HWND painterWindow, int pane, LPCSTR text) {
    PainterFrame* record = qxsys::PainterFrameOf(painterWindow);
    if (record == nullptr || pane < 0 || pane >= static_cast<int>(record->panes.size())) return;
    record->panes[static_cast<size_t>(pane)].text = text != nullptr ? text : "";
    if (qxsys::FrameIsActive(*record)) qxsys::ShowStatusPanes(*record);
}
