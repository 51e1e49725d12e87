// The popup lists: made, filled and measured, the code-assist list placed beside the caret, and
// the choice of any list taken into the script. The host shows the list in a popup window of its own and tells the view
// when it closed (WM_NOTIFY 501).
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/qxdev/popup_host.h"
#include "painters/script/script_undo_unit.h"
#include "painters/script/script_view.h"

namespace {

// Turns a list box into a popup of choices and a choice into script text. CreatePopupListWindow
// starts an empty list and caches the editor's font and character size, AddPopupItem fills it and
// tracks the widest text, and PlaceCodeAssistList works out a screen rectangle from those members
// for ShowPopupListAt. The calls need that order, since each step reads what the one before it
// stored. AcceptPopupSelection later reads the selected row and wraps the insertion in one script
// change; for code assist, AcceptCodeAssistItem asks the quickfill engine for the text to insert.
constexpr DWORD kCodeAssistListStyle = 0x56300163;
constexpr DWORD kCodeAssistFlags = 9;
// Applied both when a text is added and when it is read back, so the duplicate test, the measured
// width and the drawn text all work on the same cut string.
constexpr size_t kItemTextLimit = 500;
constexpr int kVisibleRows = 10;
constexpr int kWidthLimitInCharacters = 50;

// Returns an empty string for an index the list does not know.
std::string ListItemText(HWND list, LRESULT index) {
    const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == LB_ERR) return {};
    // The extra character is for the terminator that LB_GETTEXT writes.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    // LB_GETTEXTLEN may report more than the real length, so the text ends at the terminator
    // actually written.
    text.resize(std::strlen(text.c_str()));
    return QXWS_CutText(text, kItemTextLimit);
}

}  // namespace

// Refreshes the cached font and sizes; either output pointer may be null. When the metrics can't
// be read, the sizes from before stay in force.
void CQXWS_ScriptView::GetEditorFontMetrics(int* characterWidth, int* itemHeight) {
    if (editor != nullptr) editor->GetFont(&popupFont);
    HDC dc = GetDC(nullptr);
    // A screen DC comes with its own default font, so the editor's font is selected for measuring
    // and the old one put back before the DC is released.
    HGDIOBJ old = popupFont != nullptr ? SelectObject(dc, popupFont) : nullptr;
    TEXTMETRICA metrics{};
    if (GetTextMetricsA(dc, &metrics)) {
        popupCharWidth = std::max<int>(1, metrics.tmAveCharWidth);
        // At least 1, because PlaceCodeAssistList divides by the row height.
        popupItemHeight = std::max<int>(1, metrics.tmHeight);
    }
    if (old != nullptr) SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    if (characterWidth != nullptr) *characterWidth = popupCharWidth;
    if (itemHeight != nullptr) *itemHeight = popupItemHeight;
}

void CQXWS_ScriptView::DrawPopupItem(const DRAWITEMSTRUCT& item) {
    // An itemID of -1 is what Windows sends for a list without items, where there is no text to
    // fetch.
    if (item.hwndItem == nullptr || item.hwndItem != popupListWindow || item.itemID == static_cast<UINT>(-1)) return;
    HDC dc = item.hDC;
    const std::string text = ListItemText(item.hwndItem, static_cast<LRESULT>(item.itemID));
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(item.hwndItem, WM_GETFONT, 0, 0));
    HGDIOBJ oldFont = font != nullptr ? SelectObject(dc, font) : nullptr;
    // With the null pen Rectangle only fills and draws no outline.
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    int brush = COLOR_WINDOW, textColour = COLOR_WINDOWTEXT;
    // Disabled wins over selected for the colours, although the icon below is still drawn as
    // selected.
    if ((item.itemState & ODS_DISABLED) != 0) {
        brush = COLOR_3DFACE;
        textColour = COLOR_GRAYTEXT;
    } else if (selected) {
        brush = COLOR_HIGHLIGHT;
        textColour = COLOR_HIGHLIGHTTEXT;
    }
    HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(brush));
    const RECT& row = item.rcItem;
    // Without a pen Rectangle stops short of the right and bottom edges, so the fill is widened by
    // the border to cover the whole row.
    Rectangle(dc, row.left, row.top, row.right + borderWidth, row.bottom + borderHeight);
    if ((item.itemState & ODS_FOCUS) != 0) DrawFocusRect(dc, &row);
    // Stays 0, the first image, when there is no engine or the row carries no item.
    LONG kind = 0;
    if (quickfillEngine != nullptr && item.itemData != 0) quickfillEngine->GetItemKind(reinterpret_cast<IUnknown*>(item.itemData), &kind);
    ImageList_Draw(PopupItemImages(), static_cast<int>(kind), dc, row.left, row.top, selected ? ILD_SELECTED : ILD_NORMAL);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, GetSysColor(textColour));
    // The text starts one icon and one character in. PlaceCodeAssistList uses the same offset for
    // the list's width and left edge, so change them together.
    TextOutA(dc, row.left + kIconWidth + popupCharWidth, row.top, text.c_str(), static_cast<int>(text.size()));
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    // The list's DC gets its own objects back. The brush from GetSysColorBrush belongs to the
    // system and must not be deleted.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    if (oldFont != nullptr) SelectObject(dc, oldFont);
}

BOOL CQXWS_ScriptView::CreateCodeAssistList() { return CreatePopupListWindow(kCodeAssistListStyle); }

// The list is made with no size, which it gets when it is placed. On failure FALSE is returned and
// popupListWindow is not changed.
BOOL CQXWS_ScriptView::CreatePopupListWindow(DWORD style) {
    widestItem = 0;
    popupItems.clear();
    HWND list = CreateWindowExA(0, "listbox", "", style, 0, 0, 0, 0, window, nullptr, nullptr, nullptr);
    if (list == nullptr) return FALSE;
    // Fills popupFont, so it has to come before WM_SETFONT and before the first AddPopupItem,
    // which measures with that font.
    GetEditorFontMetrics(nullptr, nullptr);
    if (popupFont != nullptr) SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(popupFont), FALSE);
    // Set before subclassing, so the wrapper already has its target when the list's messages start
    // to pass through it.
    popupListWrapper.notifiedWindow = window;
    CQX_Wnd::SubclassWnd(&popupListWrapper, list);
    popupListWindow = list;
    return TRUE;
}

// A text already in the list is dropped together with its item. LB_FINDSTRINGEXACT ignores case,
// so after "Open" a later "open" is not added.
void CQXWS_ScriptView::AddPopupItem(const char* text, IUnknown* item) {
    if (popupListWindow == nullptr || text == nullptr) return;
    const std::string shown = QXWS_CutText(text, kItemTextLimit);
    if (SendMessageA(popupListWindow, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(shown.c_str())) != LB_ERR)
        return;
    const LRESULT index = SendMessageA(popupListWindow, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    // Both LB_ERR and LB_ERRSPACE are negative.
    if (index < 0) return;
    // The list box stores the bare pointer as item data and takes no reference, so the item is
    // also entered in popupItems. A null item leaves item data 0, which drawing and accepting both
    // test for.
    if (item != nullptr) popupItems.emplace_back(item);
    SendMessageA(popupListWindow, LB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item));
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = popupFont != nullptr ? SelectObject(dc, popupFont) : nullptr;
    SIZE extent{};
    GetTextExtentPoint32A(dc, shown.c_str(), static_cast<int>(shown.size()), &extent);
    if (old != nullptr) SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    widestItem = std::max<int>(widestItem, extent.cx);
}

// Below the caret line when the list fits there, else above it, else in the larger room cut to
// whole rows; its text starts under the typed word.
void CQXWS_ScriptView::PlaceCodeAssistList() {
    if (popupListWindow == nullptr || editor == nullptr) return;
    // AcceptCodeAssistItem turns this on again after an insertion when autoPopup asks for it.
    editor->SetAutoPopup(0);
    const int W = std::max(1, popupCharWidth), H = std::max(1, popupItemHeight);
    const int border = GetSystemMetrics(SM_CYBORDER), scrollHeight = GetSystemMetrics(SM_CYHSCROLL);
    const LRESULT count = SendMessageA(popupListWindow, LB_GETCOUNT, 0, 0);
    // For 14 items, a row height of 16 and a border of 1 this is 16 * 10 + 2 = 162.
    int height = H * static_cast<int>(std::min<LRESULT>(count, kVisibleRows)) + 2 * border;
    const int limit = kWidthLimitInCharacters * W;
    int width = std::min(widestItem, limit);
    const bool scrolls = widestItem > limit;
    if (widestItem != limit) {
        SendMessageA(popupListWindow, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(std::max(widestItem, limit) + 500), 0);
        height += scrollHeight;
    }
    // Room beside the text for the borders, the vertical scroll bar, the icon and the
    // one-character gap. With a text width of 200, borders of 1, a scroll bar of 17 and W of 7,
    // that is 226 plus the icon width.
    width += 2 * GetSystemMetrics(SM_CXBORDER) + GetSystemMetrics(SM_CXVSCROLL) + W + kIconWidth;
    POINT caret{};
    editor->GetCaretScreenPoint(&caret);
    // Shifts the left edge back by the offset at which DrawPopupItem starts its text.
    caret.x -= borderWidth + W + kIconWidth;
    RECT desktop{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    RECT place{caret.x, 0, caret.x + width, 0};
    // With the caret line at 300, H of 16 and a height of 180, the list needs 496; on a desktop
    // ending at 1080 it runs from 316 to 496.
    if (caret.y + H + height <= desktop.bottom) {
        place.top = caret.y + H;
        place.bottom = place.top + height;
    } else if (caret.y - height >= desktop.top) {
        // Ends exactly at the top of the caret line, so the typed text stays visible.
        place.top = caret.y - height;
        place.bottom = caret.y;
    } else {
        // The caret line is taken off the room below, since the list must not cover it.
        const int above = caret.y - desktop.top, below = desktop.bottom - caret.y - H;
        const int room = std::max(above, below) - (scrolls ? scrollHeight : 0) - 2 * border;
        // The integer division drops a partial row. With 100 above, 84 below, H of 16, a border of
        // 1 and no scrolling, room is 98, which gives 6 rows and a height of 98.
        height = room / H * H + 2 * border + (scrolls ? scrollHeight : 0);
        // Equal room goes below the line.
        place.top = above > below ? caret.y - height : caret.y + H;
        place.bottom = place.top + height;
    }
    ShowPopupListAt(place, kCodeAssistFlags);
    // Showing the list may take the focus, and the person goes on typing in the editor.
    editor->Activate();
    const CaretLine line = ReadCaretLine();
    // Remembers the line and column at which the list was opened.
    popupAnchorLine = line.line;
    popupAnchorColumn = line.column;
}

void CQXWS_ScriptView::ShowPopupListAt(const RECT& place, DWORD flags) {
    PopupListRecord record;
    record.owner = window;
    record.screenRect = place;
    record.flags = flags;
    record.font = popupFont;
    record.list = popupListWindow;
    QXDEV_ShowPopupList(serviceContainer.Get(), &record);
}

// No selection (after Esc): nothing goes in. A choice is one line change of the script.
LONG CQXWS_ScriptView::AcceptPopupSelection() {
    if (popupListWindow == nullptr || editor == nullptr) return 0;
    const LRESULT selected = SendMessageA(popupListWindow, LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR) {
        editor->Activate();
        // Posted, not sent, so the popup around the list closes after this method has returned.
        PostMessageA(GetParent(popupListWindow), WM_CLOSE, 0, 0);
        return 1;
    }
    const std::string text = ListItemText(popupListWindow, selected);
    // An unknown kind inserts nothing, leaves the popup open and returns 0.
    if (popupKind < 1 || popupKind > QXWS_POPUP_CODE_ASSIST) {
        editor->Activate();
        return 0;
    }
    BeginScriptChange(QXWS_CHANGE_WHOLE_TEXT);  // a completion may add lines
    // Kind 7 inserts a call; the other kinds in the range paste their text as it is.
    if (popupKind == QXWS_POPUP_CODE_ASSIST) AcceptCodeAssistItem();
    else if (popupKind == 7) InsertPopupCall(text.c_str());
    else PastePopupItem(text.c_str());
    CommitScriptChange(TRUE);
    editor->Activate();
    PostMessageA(GetParent(popupListWindow), WM_CLOSE, 0, 0);
    return 1;
}

// The completion of the selected item (or the one candidate) in place of what was typed of it.
void CQXWS_ScriptView::AcceptCodeAssistItem() {
    if (editor == nullptr || !quickfillEngine) return;
    const CaretLine line = ReadCaretLine();
    if (line.line < 0) return;
    // The single candidate serves when there is no list window. Once a list exists its selection
    // decides, and no selection means nothing is inserted.
    IUnknown* item = pendingCompletionItem;
    if (popupListWindow != nullptr) {
        const LRESULT selected = SendMessageA(popupListWindow, LB_GETCURSEL, 0, 0);
        item = selected == LB_ERR ? nullptr
                                  : reinterpret_cast<IUnknown*>(SendMessageA(popupListWindow, LB_GETITEMDATA, static_cast<WPARAM>(selected), 0));
    }
    if (item == nullptr) return;
    // Columns count from 1 and offsets from 0: at column 5, four characters stand before the
    // caret.
    const LONG caret = std::clamp<LONG>(line.column - 1, 0, static_cast<LONG>(line.text.size()));
    std::string completion;
    // How many characters before the caret belong to the completion, and how many after it are to
    // go; -1 means none after.
    LONG typed = 0, trailing = -1;
    char* insert = nullptr;
    const HRESULT result = quickfillEngine->GetInsertText(item, line.text.c_str(), static_cast<DWORD>(caret), &insert, &typed, &trailing);
    // The engine gives no text for this item, so the item's own text replaces everything on the
    // line before the caret.
    if (result == E_UNEXPECTED) {
        void* found = nullptr;
        if (FAILED(item->QueryInterface(IID_IQXWS_TextItem, &found)) || found == nullptr) return;
        // Adopt takes over the reference QueryInterface added, so it is released on each way out.
        CQX_IfacePtr<IQXWS_TextItem> textItem = CQX_IfacePtr<IQXWS_TextItem>::Adopt(static_cast<IQXWS_TextItem*>(found));
        CQX_IfacePtr<IQXVM_String> text;
        const char* chars = nullptr;
        if (FAILED(textItem->GetText(text.Receive())) || !text) return;
        text->GetText(&chars);
        completion = chars != nullptr ? chars : "";
        typed = caret;
        trailing = -1;
    } else if (FAILED(result)) {
        return;
    } else {
        completion = insert != nullptr ? insert : "";
        // The engine's buffer is ours to free once it has been copied.
        QXVM_Delete(insert);
    }
    // Both counts are held to the line, so the deletions below can't reach past either end of it.
    typed = std::clamp<LONG>(typed, 0, caret);
    trailing = std::clamp<LONG>(trailing, -1, static_cast<LONG>(line.text.size()) - caret);
    editor->SetAutoPopup(0);
    DWORD start = 0, end = 0;
    editor->GetSelection(&start, &end);
    // With text selected in the editor nothing is inserted, but the auto popup setting is still
    // restored.
    if (start == end) {
        const bool eventCall = _strnicmp(completion.c_str(), "event ", 6) == 0;
        // What was typed of the completion stays as typed when it matches but for case.
        const bool keepTyped = !eventCall && typed > 0 && static_cast<size_t>(typed) <= completion.size() &&
                               _strnicmp(line.text.c_str() + caret - typed, completion.c_str(), static_cast<size_t>(typed)) == 0;
        // For "mes" typed and "MessageBox" completed, 3 characters are kept and "sageBox" is
        // pasted, giving "messageBox".
        const LONG kept = keepTyped ? typed : 0;
        const LONG last = caret + std::max<LONG>(trailing, 0);
        // DeleteText gets 1-based first and last columns. In "ab xy" with the caret at offset 5
        // and 2 typed, columns 4 to 5 go.
        if (!keepTyped && caret - typed < last) editor->DeleteText(line.line, caret - typed + 1, last);
        else if (keepTyped && trailing > 0) editor->DeleteText(line.line, caret + 1, last);
        DWORD at = 0;
        // Read after the deletion, which can move the caret; the selections below count from here.
        editor->GetSelection(&at, nullptr);
        const std::string pasted = completion.substr(static_cast<size_t>(kept));
        editor->ReplaceSelection(pasted.c_str());
        // A block comment inside the completion is selected after pasting, so the next typing
        // replaces it.
        const size_t open = completion.find("/*");
        const size_t close = open == std::string::npos ? std::string::npos : completion.find("*/", open);
        if (pendingCompletionItem != nullptr) {
            // A completion inserted without a choice is left selected, except for a leading "event
            // ". The pointer is cleared before popupItems lets go of its entries.
            editor->SetSelection(at + (eventCall ? 6 : 0), at + static_cast<DWORD>(pasted.size()));
            pendingCompletionItem = nullptr;
            popupItems.clear();
        } else if (close != std::string::npos && open >= static_cast<size_t>(kept)) {
            // Offsets are in the completion, so the kept characters are subtracted. A
            // five-character comment at offset 3 with 1 kept is selected from at + 2 to at + 7.
            editor->SetSelection(at + static_cast<DWORD>(open - kept), at + static_cast<DWORD>(close - kept) + 2);
        }
        editor->Activate();
        editor->SetModified(TRUE);
        TextModified();
    }
    if (autoPopup != 0) editor->SetAutoPopup(1);
}
