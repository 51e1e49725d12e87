/*
 * Runs a property sheet page that edits the quickfill settings kept in the profile. Opening the
 * page loads the stored values into its controls, leaving it checks the typed delay, and applying
 * it rebuilds two bit masks from the box tables, writes the settings and then announces the change
 * on the painter's bus. Between opening and applying, the edits live in the dialog's controls
 * alone. The page object is made first and then handed to the sheet through the lParam of its page
 * record.
 */
#include "framework/controls/quickfill_options_page.h"

#include <cstdlib>
#include <string>

#include "framework/module/module_startup.h"
#include "framework/module/module_strings.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/painter.h"
#include "platform/qxsys/qxsys.h"
#include "resources/option_pages.h"
#include "resources/string_ids.h"

namespace {

constexpr char kWindowSection[] = "Window";
constexpr char kQxSection[] = "qx";
constexpr char kQuickfillKey[] = "Quickfill";
constexpr char kQuickfillTypeKey[] = "QuickfillType";
constexpr char kAutoPopupKey[] = "AutoPopup";
constexpr char kTemplatesKey[] = "StatementTemplates";
constexpr char kDelayKey[] = "QuickfillDelay";
// 1887 is 0x75F, the base 0x400 plus the list bits 0x35F. With nothing stored, the boxes for those
// lists start checked and the 0x2000 box starts clear.
constexpr int kDefaultQuickfill = 1887;
// 26567 is 0x67C7, the base 0x6000 plus 0x7C7, which holds the bit of each box in kTypeBoxes, so
// they all start checked.
constexpr int kDefaultQuickfillType = 26567;
constexpr int kDefaultDelay = 1000;
constexpr int kShortestDelay = 1;
constexpr int kLongestDelay = 1500;
constexpr int kDelayFieldLength = 10;
constexpr DWORD kQuickfillHelp = 371;

// A box of the page: the bit it shows and the bits it writes when checked.
struct QuickfillBox {
    UINT id;
    DWORD bit;
    DWORD written;
};
// The shown and written bits differ only for the methods box: it is checked by 0x100 and writes
// 0x300. A stored value with 0x200 but not 0x100 therefore shows it unchecked, and applying the
// page then drops 0x200.
constexpr QuickfillBox kPartialNameBoxes[] = {
    {QXWS_ITEM_QF_GLOBALS, 0x1, 0x1},          {QXWS_ITEM_QF_SHARED, 0x2, 0x2},
    {QXWS_ITEM_QF_LOCALS, 0x4, 0x4},           {QXWS_ITEM_QF_INSTANCE, 0x8, 0x8},
    {QXWS_ITEM_QF_PROPERTIES, 0x10, 0x10},     {QXWS_ITEM_QF_ARGUMENTS, 0x40, 0x40},
    {QXWS_ITEM_QF_METHODS, 0x100, 0x300},      {QXWS_ITEM_QF_AFTER_DOT_ONLY, 0x2000, 0x2000},
};
constexpr QuickfillBox kTypeBoxes[] = {
    {QXWS_ITEM_QF_DOT_PROPERTIES, 0x1, 0x1},     {QXWS_ITEM_QF_DOT_INSTANCE, 0x2, 0x2},
    {QXWS_ITEM_QF_DOT_METHODS, 0x4, 0x4},        {QXWS_ITEM_QF_FREE_LOCALS, 0x40, 0x40},
    {QXWS_ITEM_QF_FREE_ARGUMENTS, 0x80, 0x80},   {QXWS_ITEM_QF_FREE_PROPERTIES, 0x100, 0x100},
    {QXWS_ITEM_QF_FREE_INSTANCE, 0x200, 0x200},  {QXWS_ITEM_QF_FREE_METHODS, 0x400, 0x400},
};
// What every written value carries, and the summary bits set when any of a group is.
constexpr DWORD kQuickfillBase = 0x400;
constexpr DWORD kQuickfillTypeBase = 0x6000;
constexpr DWORD kAnyListBit = 0x8000;
// 0x2000 is not among these bits, as that box names no list: checked on its own it gives 0x2400,
// without kAnyListBit.
constexpr DWORD kPartialNameLists = 0x35F;
constexpr DWORD kAfterDotLists = 0x7;
constexpr DWORD kNoContextBit = 0x4000;
constexpr DWORD kNoContextLists = 0x7C0;

bool Checked(HWND page, UINT id) { return IsDlgButtonChecked(page, static_cast<int>(id)) == BST_CHECKED; }

template <size_t N>
void CheckBoxes(HWND page, const QuickfillBox (&boxes)[N], DWORD value) {
    // Each box is set either way, so the template's initial states do not matter. Stored bits that
    // have no box here are ignored.
    for (const QuickfillBox& box : boxes)
        CheckDlgButton(page, static_cast<int>(box.id), (value & box.bit) != 0 ? BST_CHECKED : BST_UNCHECKED);
}

template <size_t N>
DWORD CheckedBits(HWND page, const QuickfillBox (&boxes)[N]) {
    // The mask is built from zero rather than from the stored value, so a bit that neither a box
    // nor a base supplies is lost on the next apply.
    DWORD bits = 0;
    for (const QuickfillBox& box : boxes)
        if (Checked(page, box.id)) bits |= box.written;
    return bits;
}

void WriteNumber(ContextRecord* context, const char* section, const char* key, long value) {
    // Numbers are stored as decimal text, the form in which Show and Apply read them back as
    // integers.
    QXSYS_SetProfileString(context, section, key, std::to_string(value).c_str());
}

}  // namespace

CQXWS_QuickfillOptionsPage::CQXWS_QuickfillOptionsPage(ContextRecord* context, CQXWS_Painter* painter)
    : CQX_Dialog(context, g_qxwsProcess.workspaceInstance), painter(painter) {
    templateId = QXWS_DIALOG_QUICKFILL_PAGE;
}

BOOL CQXWS_QuickfillOptionsPage::DialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        Show();
        return TRUE;
    case WM_COMMAND:
        QXVM_DialogCommand(window, message, wParam, lParam);
        return TRUE;
    case WM_NOTIFY:
        switch (reinterpret_cast<const NMHDR*>(lParam)->code) {
        case PSN_KILLACTIVE:
            // The sheet reads this result the other way round: TRUE keeps the page active, FALSE
            // lets it go. Hence Leave's answer is inverted.
            SetResult(Leave() ? FALSE : TRUE);
            return TRUE;
        case PSN_APPLY:
            Apply();
            // PSNRET_NOERROR accepts the apply, even when Apply has passed over a delay that is
            // out of range.
            SetResult(PSNRET_NOERROR);
            return TRUE;
        case PSN_HELP:
            QXSYS_ShowHelp(context, kQuickfillHelp);
            // The base class still gets the message after help is shown, and its answer is the one
            // returned.
            return CQX_Dialog::DialogProc(message, wParam, lParam);
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

void CQXWS_QuickfillOptionsPage::Show() {
    CheckBoxes(window, kPartialNameBoxes, static_cast<DWORD>(QXSYS_GetProfileInt(context, kWindowSection, kQuickfillKey, kDefaultQuickfill)));
    CheckBoxes(window, kTypeBoxes, static_cast<DWORD>(QXSYS_GetProfileInt(context, kWindowSection, kQuickfillTypeKey, kDefaultQuickfillType)));
    CheckDlgButton(window, QXWS_ITEM_QF_AUTO_POPUP, QXSYS_GetProfileInt(context, kQxSection, kAutoPopupKey, 0) != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, QXWS_ITEM_QF_TEMPLATES, QXSYS_GetProfileInt(context, kQxSection, kTemplatesKey, 0) != 0 ? BST_CHECKED : BST_UNCHECKED);
    // The stored delay is shown without a range check. A stored 2000 would appear as it is, and
    // Leave would then hold the page until it is corrected.
    SetDlgItemTextA(window, QXWS_ITEM_QF_DELAY, std::to_string(QXSYS_GetProfileInt(context, kQxSection, kDelayKey, kDefaultDelay)).c_str());
}

int CQXWS_QuickfillOptionsPage::TypedDelay() const {
    char text[kDelayFieldLength + 1] = "";
    // The size includes the terminator, so at most ten characters are read and longer text is cut.
    GetDlgItemTextA(window, QXWS_ITEM_QF_DELAY, text, sizeof text);
    // Text that does not start with a number gives 0, which is below the shortest delay and so is
    // refused by the same range test. Trailing text is ignored: "250ms" counts as 250.
    return std::atoi(text);
}

// A delay outside its range keeps the page, with the range shown.
BOOL CQXWS_QuickfillOptionsPage::Leave() {
    const int delay = TypedDelay();
    // Both ends are allowed: 1 and 1500 pass, 0 and 1501 do not.
    if (delay >= kShortestDelay && delay <= kLongestDelay) return TRUE;
    const std::string caption = QXWS_LoadModuleString(QXWS_IDS_QUICKFILL, 64);
    QXSYS_MessageBoxFmt(context, window, caption.c_str(), MB_ICONSTOP, g_qxwsProcess.workspaceInstance, QXWS_IDS_DELAY_RANGE,
                        kShortestDelay, kLongestDelay);
    return FALSE;
}

void CQXWS_QuickfillOptionsPage::Apply() {
    DWORD quickfill = kQuickfillBase | CheckedBits(window, kPartialNameBoxes);
    // With the default boxes checked, 0x75F becomes 0x875F, so 34655 is stored. With no list
    // checked the bit stays clear.
    if (quickfill & kPartialNameLists) quickfill |= kAnyListBit;
    DWORD quickfillType = kQuickfillTypeBase | CheckedBits(window, kTypeBoxes);
    // Only the three after-dot boxes count for this bit. If only the locals box, 0x40, is checked,
    // it stays clear.
    if (quickfillType & kAfterDotLists) quickfillType |= kAnyListBit;
    if (quickfillType & kNoContextLists) quickfillType |= kNoContextBit;
    WriteNumber(context, kWindowSection, kQuickfillKey, static_cast<long>(quickfill));
    WriteNumber(context, kWindowSection, kQuickfillTypeKey, static_cast<long>(quickfillType));
    WriteNumber(context, kQxSection, kAutoPopupKey, Checked(window, QXWS_ITEM_QF_AUTO_POPUP) ? 1 : 0);
    WriteNumber(context, kQxSection, kTemplatesKey, Checked(window, QXWS_ITEM_QF_TEMPLATES) ? 1 : 0);
    // The sheet lets go of this page only with a delay in range; one typed while another page
    // was applied first is kept out too.
    const int delay = TypedDelay();
    // An unchanged delay is not written. With no stored delay the comparison uses the default, so
    // typing 1000 leaves the key absent.
    if (delay >= kShortestDelay && delay <= kLongestDelay && delay != QXSYS_GetProfileInt(context, kQxSection, kDelayKey, kDefaultDelay))
        WriteNumber(context, kQxSection, kDelayKey, delay);
    // The broadcast comes after all the writes, so that a listener that rereads the profile finds
    // the new values. A page without a painter or bus saves silently.
    if (painter != nullptr && painter->bus != nullptr) painter->bus->Broadcast(nullptr, QXWSN_QUICKFILLOPTIONS, 0, 0);
}

// The sheet looks at this value only when the dialog procedure returns TRUE, so each caller
// returns TRUE right after setting it.
void CQXWS_QuickfillOptionsPage::SetResult(LONG_PTR result) { SetWindowLongPtrA(window, DWLP_MSGRESULT, result); }

HRESULT QXWS_CreateQuickfillPage(ContextRecord* context, CQXWS_Painter* painter, CQXWS_QuickfillOptionsPage** page) {
    // The caller receives the raw pointer of the new page. With a null page argument nothing is
    // made, and the answer is still S_OK.
    if (page != nullptr) *page = new CQXWS_QuickfillOptionsPage(context, painter);
    return S_OK;
}

PROPSHEETPAGEA QXWS_QuickfillPageRecord(CQXWS_QuickfillOptionsPage* page) {
    PROPSHEETPAGEA record{};
    record.dwSize = sizeof record;
    // PSP_HASHELP enables the sheet's Help button while this page is active; pressing it sends the
    // PSN_HELP that DialogProc handles.
    record.dwFlags = PSP_HASHELP;
    record.hInstance = g_qxwsProcess.workspaceInstance;
    record.pszTemplate = MAKEINTRESOURCEA(QXWS_DIALOG_QUICKFILL_PAGE);
    record.pfnDlgProc = QX_PropertyPageProc;
    // The record carries only the pointer, so the page must stay alive for as long as the sheet
    // uses it.
    record.lParam = reinterpret_cast<LPARAM>(page);
    return record;
}
