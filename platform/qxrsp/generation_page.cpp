/*
 * Fills a property page with four settings from section "row sheet" and writes back the changed
 * ones when the sheet sends PSN_APPLY. One settings table drives both directions: Show loads each
 * item through Stored, and Apply compares each item with a fresh read before writing. The page's
 * record arrives with WM_INITDIALOG and stays in the window's DWLP_USER slot, where later messages
 * find it. The dialog template has to be registered under an instance before a page can be made
 * from it.
 */
#include "platform/qxrsp/generation_page.h"

#include <string>

#include "platform/qxsys/qxsys.h"
#include "platform/win32/resource_registry.h"

namespace {

constexpr char kSection[] = "row sheet";
// Counts the terminating null, so a shown or stored value holds at most 63 characters.
constexpr int kValueLength = 64;

// A setting the page edits: a border name or a colour number.
struct GenerationSetting {
    UINT id;
    const char* key;
    bool border;
};
constexpr GenerationSetting kSettings[] = {
    {QXRSP_ITEM_COLUMN_BORDER, "new_form_column_border", true},
    {QXRSP_ITEM_COLUMN_COLOR, "new_form_column_color", false},
    {QXRSP_ITEM_TEXT_BORDER, "new_form_text_border", true},
    {QXRSP_ITEM_TEXT_COLOR, "new_form_text_color", false},
};
// Apply turns a combo index straight into a name of this list, so the items must stay in this
// order.
constexpr const char* kBorderNames[] = {"None", "Shadow Box", "Box", "Underline", "3D Lowered", "3D Raised"};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kLabel = kChild | SS_LEFT;
// Without CBS_SORT the combo keeps the names in the order Show adds them; sorting would part its
// indexes from kBorderNames.
constexpr DWORD kCombo = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kEdit = kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr qxwin::DialogItemTemplate kItems[] = {
    {"Static", "Column &Border:", 0xFFFF, kLabel, 0, 7, 9, 70, 8},
    {"ComboBox", "", QXRSP_ITEM_COLUMN_BORDER, kCombo, 0, 80, 7, 80, 80},
    {"Static", "Column &Color:", 0xFFFF, kLabel, 0, 7, 27, 70, 8},
    {"Edit", "", QXRSP_ITEM_COLUMN_COLOR, kEdit, 0, 80, 25, 80, 12},
    {"Static", "&Text Border:", 0xFFFF, kLabel, 0, 7, 45, 70, 8},
    {"ComboBox", "", QXRSP_ITEM_TEXT_BORDER, kCombo, 0, 80, 43, 80, 80},
    {"Static", "Te&xt Color:", 0xFFFF, kLabel, 0, 7, 63, 70, 8},
    {"Edit", "", QXRSP_ITEM_TEXT_COLOR, kEdit, 0, 80, 61, 80, 12},
};
constexpr qxwin::DialogResource kDialogs[] = {
    {QXRSP_DIALOG_GENERATION_PAGE, WS_CHILD | DS_SETFONT, 0, 0, 0, 250, 150, "Generation", 8, "MS Sans Serif", kItems},
};

std::string Stored(ContextRecord* context, const char* key) {
    char value[kValueLength] = "";
    QXSYS_GetProfileString(context, kSection, key, "", value, sizeof value);
    return value;
}

void Show(HWND page, ContextRecord* context) {
    for (const GenerationSetting& setting : kSettings) {
        const std::string value = Stored(context, setting.key);
        if (!setting.border) {
            SetDlgItemTextA(page, static_cast<int>(setting.id), value.c_str());
            continue;
        }
        HWND combo = GetDlgItem(page, static_cast<int>(setting.id));
        for (const char* name : kBorderNames) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        // The search starts at the first item for -1 and answers a negative number without a
        // match, so an empty stored value selects item 0, "None"; a stored "Box" selects item 2.
        const LRESULT shown = SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.c_str()));
        SendMessageA(combo, CB_SETCURSEL, shown < 0 ? 0 : static_cast<WPARAM>(shown), 0);
    }
}

// Writes what the page shows that differs from what is stored; a border left at "None" over no
// stored name writes nothing.
void Apply(HWND page, ContextRecord* context) {
    for (const GenerationSetting& setting : kSettings) {
        char shown[kValueLength] = "";
        if (setting.border) {
            const LRESULT index = SendDlgItemMessageA(page, static_cast<int>(setting.id), CB_GETCURSEL, 0, 0);
            lstrcpynA(shown, kBorderNames[index < 0 ? 0 : index], sizeof shown);
        } else {
            GetDlgItemTextA(page, static_cast<int>(setting.id), shown, sizeof shown);
        }
        const std::string stored = Stored(context, setting.key);
        // A cleared colour counts as a change: over a stored "255" the empty text is written.
        if (stored == shown || (setting.border && stored.empty() && lstrcmpA(shown, kBorderNames[0]) == 0)) continue;
        QXSYS_SetProfileString(context, kSection, setting.key, shown);
    }
}

}  // namespace

void qxrsp::RegisterLibraryResources(HINSTANCE instance) {
    // Static, so that the address handed to the registry outlives this call.
    static const qxwin::ResourceTables kResources{.dialogs = kDialogs};
    qxwin::RegisterResources(instance, &kResources);
}

INT_PTR CALLBACK QXRSP_GenerationPageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
    // Null until WM_INITDIALOG has stored the record; messages that come earlier, such as
    // WM_SETFONT, are therefore declined below.
    auto* record = static_cast<QXRSP_GenerationPageRecord*>(reinterpret_cast<void*>(GetWindowLongPtrA(page, DWLP_USER)));
    if (message == WM_INITDIALOG) {
        record = reinterpret_cast<QXRSP_GenerationPageRecord*>(reinterpret_cast<const PROPSHEETPAGEA*>(lParam)->lParam);
        SetWindowLongPtrA(page, DWLP_USER, reinterpret_cast<LONG_PTR>(record));
        if (record != nullptr) Show(page, record->Context);
        return TRUE;
    }
    if (message != WM_NOTIFY || record == nullptr) return FALSE;
    if (reinterpret_cast<const NMHDR*>(lParam)->code != static_cast<UINT>(PSN_APPLY)) return FALSE;
    Apply(page, record->Context);
    // The sheet reads its answer from DWLP_MSGRESULT; the TRUE returned from a dialog procedure
    // only says that the message was handled.
    SetWindowLongPtrA(page, DWLP_MSGRESULT, PSNRET_NOERROR);
    return TRUE;
}
