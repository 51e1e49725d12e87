/*
 * Supplies the dialog templates of a font page and an icon page and the dialog procedures that run
 * them inside a property sheet. At WM_INITDIALOG a procedure takes the caller's record from the
 * page's parameter, attaches it to the window and fills the controls from it. When the sheet
 * applies, the procedure finds the record again through the window, copies the controls back into
 * it, calls the record's callback and tells the sheet that all went well. The record is used in
 * place, so it has to live as long as the page does.
 */
#include "platform/qxvm/property_pages.h"

#include <charconv>
#include <cstring>
#include <string>

#include "platform/qxvm/dialog_operations.h"
#include "platform/qxvm/file_dialog.h"
#include "platform/qxvm/runtime_resources.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kLabel = kChild | SS_LEFT;
constexpr DWORD kEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
// The labels share this one id, so a label cannot be looked up by it; ShowColorItem finds one by
// its place before its edit.
constexpr UINT kStatic = 0xFFFF;
constexpr LONG kBoldWeight = 700;
constexpr LONG kNormalWeight = 400;
// Weights from 600 up tick the bold box, while ticking it by hand stores 700.
constexpr LONG kBoldFrom = 600;

// Each label has to stand directly before its edit: Windows sends a label's access key to the next
// control, and ShowColorItem relies on the same order.
constexpr qxwin::DialogItemTemplate kFontItems[] = {
    {"Static", "Face &name:", kStatic, kLabel, 0, 7, 9, 60, 8},
    {"Edit", "", QXVM_ITEM_FONT_FACE, kEdit, 0, 70, 7, 120, 12},
    {"Static", "&Size:", kStatic, kLabel, 0, 7, 25, 60, 8},
    {"Edit", "", QXVM_ITEM_FONT_SIZE, kEdit, 0, 70, 23, 40, 12},
    {"Button", "&Bold", QXVM_ITEM_FONT_BOLD, kCheck, 0, 7, 41, 60, 10},
    {"Button", "&Italic", QXVM_ITEM_FONT_ITALIC, kCheck, 0, 70, 41, 60, 10},
    {"Button", "&Underline", QXVM_ITEM_FONT_UNDERLINE, kCheck, 0, 133, 41, 60, 10},
    {"Static", "&Character set:", kStatic, kLabel, 0, 7, 57, 60, 8},
    {"Edit", "", QXVM_ITEM_FONT_CHARSET, kEdit, 0, 70, 55, 40, 12},
    {"Static", "&Text color:", kStatic, kLabel, 0, 7, 73, 60, 8},
    {"Edit", "", QXVM_ITEM_FONT_TEXT_COLOR, kEdit, 0, 70, 71, 80, 12},
    {"Static", "Back&ground color:", kStatic, kLabel, 0, 7, 89, 60, 8},
    {"Edit", "", QXVM_ITEM_FONT_BACK_COLOR, kEdit, 0, 70, 87, 80, 12},
};
constexpr qxwin::DialogItemTemplate kIconItems[] = {
    {"Static", "&Icon file:", kStatic, kLabel, 0, 7, 9, 60, 8},
    {"Edit", "", QXVM_ITEM_ICON_FILE, kEdit, 0, 70, 7, 150, 12},
    {"Button", "&Browse...", QXVM_ITEM_ICON_BROWSE, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, 70, 23, 50, 14},
};
constexpr qxwin::DialogResource kPages[] = {
    {QXVM_TEMPLATE_FONT_PAGE, WS_CHILD | DS_SETFONT, 0, 0, 0, 230, 110, "Font", 8, "MS Sans Serif", kFontItems},
    {QXVM_TEMPLATE_ICON_PAGE, WS_CHILD | DS_SETFONT, 0, 0, 0, 230, 110, "Icon", 8, "MS Sans Serif", kIconItems},
};

// Text longer than 259 characters is cut to fit the buffer, and the zeroed buffer reads as an
// empty string when nothing is fetched.
std::string ItemText(HWND page, UINT item) {
    char text[MAX_PATH] = {};
    GetDlgItemTextA(page, item, text, sizeof text);
    return text;
}

// The item's number; the fallback when it holds none.
long ItemNumber(HWND page, UINT item, long fallback) {
    // The whole text has to be a number: "12" gives 12, while "12pt", " 12", an empty edit or a
    // number too large for long gives the fallback.
    const std::string text = ItemText(page, item);
    long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : fallback;
}

void SetNumber(HWND page, UINT item, unsigned long value) { SetDlgItemTextA(page, item, std::to_string(value).c_str()); }

bool IsChecked(HWND page, UINT item) { return SendDlgItemMessageA(page, item, BM_GETCHECK, 0, 0) == BST_CHECKED; }
void Check(HWND page, UINT item, bool on) { SendDlgItemMessageA(page, item, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }

// The colour edits the options leave out are hidden with their labels.
void ShowColorItem(HWND page, UINT item, bool shown) {
    HWND edit = GetDlgItem(page, item);
    ShowWindow(edit, shown ? SW_SHOW : SW_HIDE);
    // Walks the page's children in window order and treats the one directly before the edit as its
    // label.
    for (HWND label = GetWindow(page, GW_CHILD); label != nullptr; label = GetWindow(label, GW_HWNDNEXT))
        if (GetWindow(label, GW_HWNDNEXT) == edit) ShowWindow(label, shown ? SW_SHOW : SW_HIDE);
}

void FillFontPage(HWND page, const QXVM_FontPageRecord& record) {
    const LOGFONTA& font = *record.Font;
    // Limits typing to 31 characters, which with the terminator fill lfFaceName.
    SendDlgItemMessageA(page, QXVM_ITEM_FONT_FACE, EM_LIMITTEXT, LF_FACESIZE - 1, 0);
    SetDlgItemTextA(page, QXVM_ITEM_FONT_FACE, font.lfFaceName);
    // The edit shows the height without its sign, so -12 and 12 both appear as 12; ApplyFontPage
    // compares against the same figure to see whether the user changed it.
    SetNumber(page, QXVM_ITEM_FONT_SIZE, static_cast<unsigned long>(font.lfHeight < 0 ? -font.lfHeight : font.lfHeight));
    Check(page, QXVM_ITEM_FONT_BOLD, font.lfWeight >= kBoldFrom);
    Check(page, QXVM_ITEM_FONT_ITALIC, font.lfItalic != 0);
    Check(page, QXVM_ITEM_FONT_UNDERLINE, font.lfUnderline != 0);
    SetNumber(page, QXVM_ITEM_FONT_CHARSET, font.lfCharSet);
    SetNumber(page, QXVM_ITEM_FONT_TEXT_COLOR, record.TextColor);
    SetNumber(page, QXVM_ITEM_FONT_BACK_COLOR, record.BackColor);
    // Both colour edits are filled even when hidden, so applying reads back the values already in
    // the record.
    ShowColorItem(page, QXVM_ITEM_FONT_TEXT_COLOR, (record.PageOptions & QXVM_FONT_PAGE_TEXT_COLOR) != 0);
    ShowColorItem(page, QXVM_ITEM_FONT_BACK_COLOR, (record.PageOptions & QXVM_FONT_PAGE_BACKGROUND_COLOR) != 0);
}

// The size is kept in points (a negative height); an unchanged size keeps the height as it was.
void ApplyFontPage(HWND page, QXVM_FontPageRecord& record) {
    LOGFONTA& font = *record.Font;
    const std::string face = ItemText(page, QXVM_ITEM_FONT_FACE);
    lstrcpynA(font.lfFaceName, face.c_str(), LF_FACESIZE);
    const long shown = font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
    const long size = ItemNumber(page, QXVM_ITEM_FONT_SIZE, shown);
    // A height of 16 shown as 16 and left alone stays 16, while typing 10 stores -10. Zero,
    // negative sizes and sizes above 32767 leave the height unchanged.
    if (size != shown && size > 0 && size < 0x8000) font.lfHeight = -size;
    const bool bold = IsChecked(page, QXVM_ITEM_FONT_BOLD);
    // The weight changes only when the box no longer agrees with it, so a font of weight 600 or
    // 300 keeps its exact weight unless the user toggles bold.
    if (bold != (font.lfWeight >= kBoldFrom)) font.lfWeight = bold ? kBoldWeight : kNormalWeight;
    font.lfItalic = IsChecked(page, QXVM_ITEM_FONT_ITALIC) ? 1 : 0;
    font.lfUnderline = IsChecked(page, QXVM_ITEM_FONT_UNDERLINE) ? 1 : 0;
    const long charset = ItemNumber(page, QXVM_ITEM_FONT_CHARSET, font.lfCharSet);
    // lfCharSet is one byte; a number outside 0 to 255, such as 300, is ignored instead of being
    // cut to fit.
    if (charset >= 0 && charset <= 255) font.lfCharSet = static_cast<BYTE>(charset);
    // -1 stands for an edit without a usable number, and the record then keeps its colour.
    const long text = ItemNumber(page, QXVM_ITEM_FONT_TEXT_COLOR, -1);
    const long back = ItemNumber(page, QXVM_ITEM_FONT_BACK_COLOR, -1);
    if (text >= 0) record.TextColor = static_cast<DWORD>(text);
    if (back >= 0) record.BackColor = static_cast<DWORD>(back);
    // The callback comes last so that it sees the record and its font with every new value in
    // place.
    if (record.Apply != nullptr) record.Apply(&record);
}

// Gives back the pointer that Bind stored; nothing checks its type, so a page has to use the same
// Record in both calls.
template <class Record>
Record* RecordOf(HWND page) {
    return static_cast<Record*>(QXVM_DialogGetData(page));
}

// For a property page, the lParam of WM_INITDIALOG points to its PROPSHEETPAGE, whose own lParam
// carries the caller's record. Storing that pointer lets later messages reach the record.
template <class Record>
Record* Bind(HWND page, LPARAM lParam) {
    auto* record = reinterpret_cast<Record*>(reinterpret_cast<const PROPSHEETPAGEA*>(lParam)->lParam);
    QXVM_DialogSetData(page, record);
    return record;
}

// Valid only for WM_NOTIFY, whose lParam points to an NMHDR, so callers test the message first.
// PSN_APPLY is negative and the code field unsigned, hence the cast.
bool IsApply(LPARAM lParam) { return reinterpret_cast<const NMHDR*>(lParam)->code == static_cast<UINT>(PSN_APPLY); }

// A dialog procedure's TRUE says only that the message was handled; the sheet reads the actual
// answer from DWLP_MSGRESULT.
void AnswerApplied(HWND page) { SetWindowLongPtrA(page, DWLP_MSGRESULT, PSNRET_NOERROR); }

// Browse: the open-file dialog for an icon file that exists, starting from the edit's name; the
// one chosen goes into the edit.
void BrowseIconFile(HWND page) {
    // The same buffer passes the starting name in and brings the chosen path out.
    char file[MAX_PATH] = {};
    GetDlgItemTextA(page, QXVM_ITEM_ICON_FILE, file, sizeof file);
    OPENFILENAMEA record{};
    record.lStructSize = sizeof record;
    record.hwndOwner = page;
    // The filter is a list of name and pattern pairs ended by an empty string; the literal's own
    // terminator supplies the final null.
    record.lpstrFilter = "Icons (*.ico)\0*.ico\0All Files (*.*)\0*.*\0";
    record.lpstrFile = file;
    record.nMaxFile = sizeof file;
    record.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    // Cancelling leaves the edit as it was. A chosen file reaches the record only when the sheet
    // applies.
    if (QXVM_WndOp5716(&record)) SetDlgItemTextA(page, QXVM_ITEM_ICON_FILE, file);
}

}  // namespace

std::span<const qxwin::DialogResource> qxvm::PropertyPageTemplates() { return kPages; }

INT_PTR CALLBACK QXVM_FontPageDlgProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        QXVM_FontPageRecord* record = Bind<QXVM_FontPageRecord>(page, lParam);
        // Without a record or font the controls stay unfilled, and applying later changes nothing
        // but is still answered as successful.
        if (record != nullptr && record->Font != nullptr) FillFontPage(page, *record);
        return TRUE;
    }
    if (message == WM_NOTIFY && IsApply(lParam)) {
        QXVM_FontPageRecord* record = RecordOf<QXVM_FontPageRecord>(page);
        if (record != nullptr && record->Font != nullptr) ApplyFontPage(page, *record);
        AnswerApplied(page);
        return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK QXVM_PageDlgProc5281(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        QXVM_IconPageRecord* record = Bind<QXVM_IconPageRecord>(page, lParam);
        // 259 characters and a terminator fill the record's IconFile, the same bound the copy on
        // apply uses.
        SendDlgItemMessageA(page, QXVM_ITEM_ICON_FILE, EM_LIMITTEXT, MAX_PATH - 1, 0);
        if (record != nullptr) SetDlgItemTextA(page, QXVM_ITEM_ICON_FILE, record->IconFile);
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == QXVM_ITEM_ICON_BROWSE && HIWORD(wParam) == BN_CLICKED) {
        BrowseIconFile(page);
        return TRUE;
    }
    if (message == WM_NOTIFY && IsApply(lParam)) {
        if (QXVM_IconPageRecord* record = RecordOf<QXVM_IconPageRecord>(page)) {
            lstrcpynA(record->IconFile, ItemText(page, QXVM_ITEM_ICON_FILE).c_str(), MAX_PATH);
            if (record->Apply != nullptr) record->Apply(record);
        }
        AnswerApplied(page);
        return TRUE;
    }
    return FALSE;
}
