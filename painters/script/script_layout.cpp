// The script view's layout: the selector band with the two pane buttons at its right end, the
// prototype pane, the editor and the message pane, 4-pixel splitters between; its painting and
// the mouse over its own parts.
#include <algorithm>

#include "framework/module/module_startup.h"
#include "painters/script/script_view.h"
#include "resources/string_ids.h"

namespace {

// Divides the view's client area among its panes, then paints and tracks the mouse from the
// result. Layout works inward from the top and bottom edges, gives the editor what remains, and
// stores the button and splitter rectangles that HitTestParts later reads. Code that changes a
// pane's shown state must therefore set the state before it calls Layout. While the mouse is
// tracked, hotPart and the pane states together decide which button face is painted.
constexpr UINT kSplitterEdge = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr UINT kSplitterEdgeFlags = BF_RECT | BF_MIDDLE;
static_assert(kSplitterEdge == 5 && kSplitterEdgeFlags == 0x80F);

// The faces of the pane-button strip: hidden, shown and held, for each of the two buttons.
struct ButtonFaces {
    // Each value is an index into the PaneButtonImages list, where the prototype button has the
    // even images and the message button the odd ones.
    int hidden;
    int shown;
    int held;
};
constexpr ButtonFaces kPrototypeFaces{0, 2, 4};
constexpr ButtonFaces kMessageFaces{1, 3, 5};

// States 0 and 1 are settled; any other value counts as held. A held button whose pointer has
// moved off shows its pane's real visibility: for the prototype button with its pane visible,
// image 4 goes back to 2.
int FaceOf(const ButtonFaces& faces, DWORD state, bool trackingElsewhere, bool paneVisible) {
    if (state == 0) return faces.hidden;
    if (state == 1) return faces.shown;
    if (trackingElsewhere) return paneVisible ? faces.shown : faces.hidden;
    return faces.held;
}

// Right and bottom edges are excluded, so the two adjoining buttons never both claim a point, and
// an emptied splitter contains none.
bool Contains(const RECT& rect, int x, int y) { return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom; }

}  // namespace

void CQXWS_ScriptView::PlaceButtonTool(int index, const RECT& rect, UINT textId) {
    if (tooltipWindow == nullptr) return;
    TOOLINFOA& tool = buttonTools[index];
    // Must precede the clearing below: the tooltip finds the old tool by the hwnd and uId still in
    // the record.
    SendMessageA(tooltipWindow, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&tool));
    LoadStringA(g_qxwsProcess.workspaceInstance, textId, buttonTexts[index], sizeof buttonTexts[index]);
    tool = {};
    tool.cbSize = sizeof tool;
    tool.hwnd = window;
    tool.uId = static_cast<UINT_PTR>(index + 1);
    tool.rect = rect;
    tool.hinst = g_qxwsProcess.workspaceInstance;
    tool.lpszText = buttonTexts[index];
    SendMessageA(tooltipWindow, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&tool));
}

// A splitter of a hidden pane is no place to drag: it is emptied with its pane. Neither the
// prototype pane nor the editor gets a negative height.
void CQXWS_ScriptView::Layout() {
    RECT client{};
    GetClientRect(window, &client);
    if (client.left == 0 && client.top == 0 && client.right == 0 && client.bottom == 0) return;
    prototypeButton = {client.right - 2 * kButtonSize, client.top, client.right - kButtonSize, client.top + kButtonSize};
    messageButton = {client.right - kButtonSize, client.top, client.right, client.top + kButtonSize};
    PlaceButtonTool(0, prototypeButton, QXWS_IDS_SHOW_HIDE_PROTOTYPE);
    PlaceButtonTool(1, messageButton, QXWS_IDS_SHOW_HIDE_ERRORS);
    LONG top = client.top, bottom = client.bottom;
    selectorHeight = 0;
    // The selector reports the height it took through selectorHeight, which stays 0 without a
    // selector.
    if (selector != nullptr) selector->Layout({client.left, top, client.right - 2 * kButtonSize, bottom}, &selectorHeight);
    top += selectorHeight;
    upperSplitter = lowerSplitter = {};
    if (prototypePaneShown == 1) {
        // The shares are percentages. 70 and 40 would overlap, so both members become 50 and stay
        // so for later layouts.
        if (messagePaneShown == 1 && prototypeShare + messageShare > 100) prototypeShare = messageShare = 50;
        // With the band 20 high and 400 below it, a share of 50 gives 200 - 20 = 180. In a very
        // low window the subtraction would go negative, hence the floor of 0.
        const LONG height = std::max<LONG>(0, (bottom - top) * prototypeShare / 100 - selectorHeight);
        WithPrototype([&](CQXWS_PrototypeView& prototype) {
            MoveWindow(prototype.Window(), client.left, top, client.right - client.left, height, TRUE);
        });
        upperSplitter = {client.left, top + height, client.right, top + height + kSplitterHeight};
        top += height + kSplitterHeight;
    }
    if (messagePaneShown == 1 && messagePane != nullptr) {
        LONG height = 0;
        // The pane is offered the whole area below the band, not just what the prototype pane
        // left, and reports the height it used.
        messagePane->Layout({client.left, client.top + selectorHeight, client.right, bottom}, &height, messageShare);
        lowerSplitter = {client.left, bottom - height - kSplitterHeight, client.right, bottom - height};
        bottom -= height + kSplitterHeight;
    }
    // When the panes meet or cross, bottom can lie above top; the editor then gets zero height.
    if (editor != nullptr) editor->Move({client.left, top, client.right, std::max(top, bottom)});
}

int CQXWS_ScriptView::PrototypeButtonFace() const {
    HWND pane = prototypeView != nullptr ? prototypeView->Window() : nullptr;
    return FaceOf(kPrototypeFaces, prototypePaneShown, mouseTracking && hotPart != QXWS_PART_PROTOTYPE_BUTTON,
                  pane != nullptr && IsWindowVisible(pane));
}

int CQXWS_ScriptView::MessageButtonFace() const {
    return FaceOf(kMessageFaces, messagePaneShown, mouseTracking && hotPart != QXWS_PART_MESSAGE_BUTTON, messagePaneVisible != FALSE);
}

void CQXWS_ScriptView::OnPaint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    RECT client{};
    GetClientRect(window, &client);
    for (RECT* splitter : {&upperSplitter, &lowerSplitter}) QXVM_DrawEdge(dc, splitter, kSplitterEdge, kSplitterEdgeFlags);
    // These offsets repeat the ones in Layout, so the images and the clickable rectangles must be
    // changed together.
    ImageList_Draw(PaneButtonImages(), PrototypeButtonFace(), dc, client.right - 2 * kButtonSize, client.top, ILD_NORMAL);
    ImageList_Draw(PaneButtonImages(), MessageButtonFace(), dc, client.right - kButtonSize, client.top, ILD_NORMAL);
    EndPaint(window, &paint);
}

DWORD CQXWS_ScriptView::HitTestParts(int x, int y) const {
    const struct {
        const RECT* rect;
        DWORD part;
    } kParts[] = {
        {&prototypeButton, QXWS_PART_PROTOTYPE_BUTTON},
        {&messageButton, QXWS_PART_MESSAGE_BUTTON},
        {&upperSplitter, QXWS_PART_UPPER_SPLITTER},
        {&lowerSplitter, QXWS_PART_LOWER_SPLITTER},
    };
    // The first match wins, so a button takes precedence over a splitter it overlaps.
    for (const auto& part : kParts)
        if (Contains(*part.rect, x, y)) return part.part;
    return QXWS_PART_NONE;
}

void CQXWS_ScriptView::OnMouseMove(int x, int y) {
    if (!mouseTracking) {
        UpdateCursor(x, y);
        return;
    }
    // A drag skips the hit test, leaving hotPart unchanged while the bar moves.
    if (splitterDragging) {
        MoveSplitterBar(x, y);
        UpdateCursor(x, y);
        return;
    }
    const DWORD part = HitTestParts(x, y);
    if (part == hotPart) return;
    hotPart = part;
    // Only a held button's face depends on hotPart, so a settled one needs no repaint.
    if (prototypePaneShown == QXWS_PANE_HELD) InvalidateRect(window, &prototypeButton, TRUE);
    else if (messagePaneShown == QXWS_PANE_HELD) InvalidateRect(window, &messageButton, TRUE);
    UpdateCursor(x, y);
}

LONG CQXWS_ScriptView::ToggleMessagePane() {
    if (editor != nullptr) editor->Activate();
    // Any state other than 1 becomes shown, not only 0.
    messagePaneShown = messagePaneShown == 1 ? 0 : 1;
    messagePaneVisible = messagePaneShown == 1;
    if (messagePane != nullptr) messagePane->Show(messagePaneVisible);
    InvalidateRect(window, &messageButton, TRUE);
    Layout();
    return 1;
}

void CQXWS_ScriptView::HideMessagePane() { SetMessagePaneShown(FALSE); }

void CQXWS_ScriptView::ShowMessagePane() { SetMessagePaneShown(TRUE); }

// Sets the given state whatever it was before and, unlike the toggle, leaves the editor
// unactivated.
void CQXWS_ScriptView::SetMessagePaneShown(BOOL shown) {
    if (messagePane != nullptr) messagePane->Show(shown);
    messagePaneShown = shown ? 1 : 0;
    messagePaneVisible = shown;
    InvalidateRect(window, &messageButton, TRUE);
    Layout();
}
