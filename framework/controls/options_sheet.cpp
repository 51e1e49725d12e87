/*
 * Assembles the Options property sheet for a painter kind and runs the procedures of its General
 * and prefix pages. Each page record carries an object pointer that the page keeps as its dialog
 * data from WM_INITDIALOG on. The General and prefix pages write to the painter and the profile
 * only on PSN_APPLY. Records, titles and page objects belong to the function that shows the sheet,
 * so they must last until it closes.
 */
#include "framework/controls/options_sheet.h"

#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>

#include "framework/controls/captions_status.h"
#include "framework/controls/controls_painter.h"
#include "framework/controls/painter_kind_traits.h"
#include "framework/controls/quickfill_options_page.h"
#include "framework/module/invalidate_arguments.h"
#include "framework/module/module_startup.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/option_page_request.h"
#include "platform/qxrsp/qxrsp.h"
#include "platform/qxsys/qxsys.h"
#include "resources/option_pages.h"
#include "resources/string_ids.h"

namespace {

// One first page, one generation page, two prefix pages, three environment pages and one quickfill
// page make exactly eight. The pages ahead of the environment's are stored without a room test, so
// adding one means raising this.
constexpr UINT kMostPages = 8;
constexpr DWORD kGeneralHelp = 42;
constexpr DWORD kShownGridOptions = 0x31;
constexpr UINT kDefaultGridCell = 8;
constexpr int kGridFieldLength = 10;
constexpr int kEnvironmentPages = 3;
constexpr int kGenerationTitleLength = 31;

PROPSHEETPAGEA ModulePage(UINT templateId, DLGPROC procedure, LPARAM data) {
    PROPSHEETPAGEA page{};
    page.dwSize = sizeof page;
    page.dwFlags = PSP_HASHELP;
    page.hInstance = g_qxwsProcess.workspaceInstance;
    page.pszTemplate = MAKEINTRESOURCEA(templateId);
    page.pfnDlgProc = procedure;
    page.lParam = data;
    return page;
}

bool HasPrefixPages(const CQXWS_ControlPainter* painter) {
    return QXWS_PaintsVisualClass(painter);
}

bool HasQuickfillPage(const CQXWS_ControlPainter* painter) { return QXWS_PainterKindTraitsOf(painter).quickfillPage; }

// The page's field as a grid cell: empty, zero or no number gives the default cell.
UINT GridCell(HWND page, UINT id) {
    // Text beyond ten characters is cut. strtol stops at the first character that is no digit, so
    // "12abc" gives 12, and a negative entry such as -4 gives the default 8 instead of wrapping to
    // a huge UINT.
    char text[kGridFieldLength + 1] = "";
    GetDlgItemTextA(page, static_cast<int>(id), text, sizeof text);
    const long cell = std::strtol(text, nullptr, 10);
    return cell > 0 ? static_cast<UINT>(cell) : kDefaultGridCell;
}

// One bit of the mask is enough: flags of 0x10 show the two boxes, flags of 0x02 hide them.
bool ShowsGridOptions(const CQXWS_ControlPainter* painter) {
    return (painter->Context->OptionFlags & kShownGridOptions) != 0;
}

void InitGeneralPage(HWND page, CQXWS_ControlPainter* painter) {
    CheckDlgButton(page, QXWS_ITEM_OPTIONS_SNAP_TO_GRID, painter->GridOn ? BST_CHECKED : BST_UNCHECKED);
    if (ShowsGridOptions(painter)) {
        CheckDlgButton(page, QXWS_ITEM_OPTIONS_SHOW_GRID, painter->GridShow ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(page, QXWS_ITEM_OPTIONS_DEFAULT_3D, painter->Default3D ? BST_CHECKED : BST_UNCHECKED);
    } else {
        ShowWindow(GetDlgItem(page, QXWS_ITEM_OPTIONS_SHOW_GRID), SW_HIDE);
        ShowWindow(GetDlgItem(page, QXWS_ITEM_OPTIONS_DEFAULT_3D), SW_HIDE);
    }
    SetDlgItemTextA(page, QXWS_ITEM_OPTIONS_GRID_X, std::to_string(painter->GridX).c_str());
    SetDlgItemTextA(page, QXWS_ITEM_OPTIONS_GRID_Y, std::to_string(painter->GridY).c_str());
}

void ApplyGeneralPage(HWND page, CQXWS_ControlPainter* painter) {
    // The old values are taken before the fields are overwritten, because the repaint test below
    // compares both.
    const UINT oldX = painter->GridX;
    const UINT oldY = painter->GridY;
    const UINT oldShow = painter->GridShow;
    painter->GridOn = IsDlgButtonChecked(page, QXWS_ITEM_OPTIONS_SNAP_TO_GRID) == BST_CHECKED;
    // Hidden boxes were never given a check state; reading them would clear the painter's
    // settings, so this test must match the one in InitGeneralPage.
    if (ShowsGridOptions(painter)) {
        painter->GridShow = IsDlgButtonChecked(page, QXWS_ITEM_OPTIONS_SHOW_GRID) == BST_CHECKED;
        painter->Default3D = IsDlgButtonChecked(page, QXWS_ITEM_OPTIONS_DEFAULT_3D) == BST_CHECKED;
        QXWS_UtilSaveDefault3D(painter);
    }
    painter->GridX = GridCell(page, QXWS_ITEM_OPTIONS_GRID_X);
    painter->GridY = GridCell(page, QXWS_ITEM_OPTIONS_GRID_Y);
    QXWS_UtilSaveGridOptions(painter);
    const bool sizeChanged = oldX != painter->GridX || oldY != painter->GridY;
    // A new cell size matters only while the grid is visible: going from 8 to 16 with the grid off
    // repaints nothing, while switching the grid on or off does repaint.
    if ((oldShow != painter->GridShow || (painter->GridShow && sizeChanged)) && painter->SurfaceWindow != nullptr) {
        InvalidateRect(painter->SurfaceWindow, kWholeClientArea, kEraseBackground);
        UpdateWindow(painter->SurfaceWindow);
    }
}

// Tells the sheet, which is the page's parent, that this page has nothing left to apply. It is
// sent after the fields are filled or saved.
void Unchanged(HWND page) { SendMessageA(GetParent(page), PSM_UNCHANGED, reinterpret_cast<WPARAM>(page), 0); }

// What every page of these procedures does with the messages it leaves: the run-time's common
// processing.
INT_PTR CommonProcessing(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    // A command goes through both calls. FALSE is returned whatever they do, so the dialog manager
    // still does its default handling.
    if (message == WM_COMMAND) QXVM_DialogCommand(page, message, wParam, lParam);
    const MSG hooked{page, message, wParam, lParam, 0, {}};
    QXVM_DialogMessageHook(page, &hooked);
    return FALSE;
}

// At WM_INITDIALOG lParam points to the page record, whose own lParam is the painter. Messages
// such as WM_SETFONT arrive earlier, before anything is stored, so the callers must test for null.
CQXWS_ControlPainter* PainterOfPage(HWND page, UINT message, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* painter = reinterpret_cast<CQXWS_ControlPainter*>(reinterpret_cast<const PROPSHEETPAGEA*>(lParam)->lParam);
        QXVM_DialogSetData(page, painter);
        return painter;
    }
    return static_cast<CQXWS_ControlPainter*>(QXVM_DialogGetData(page));
}

// The sheet's notification codes are negative numbers held as unsigned (PSN_APPLY is -202), so
// they can share a switch with window messages such as WM_INITDIALOG without colliding.
UINT NotifyCode(UINT message, LPARAM lParam) {
    return message == WM_NOTIFY ? reinterpret_cast<const NMHDR*>(lParam)->code : 0;
}

// A prefix field's current value: the stored one, else its default.
std::string CurrentPrefix(ContextRecord* context, const QXWS_PrefixEntry& entry) {
    char stored[41] = "";
    QXSYS_GetProfileString(context, "Window", entry.key, "", stored, sizeof stored);
    if (stored[0] != '\0') return stored;
    char fallback[41] = "";
    LoadStringA(g_qxwsProcess.workspaceInstance, entry.id, fallback, sizeof fallback);
    return fallback;
}

// Both prefix pages run the same procedure; a control found only on the first one tells them
// apart.
std::span<const QXWS_PrefixEntry> PrefixPageEntries(HWND page) {
    return QXWS_PrefixEntries(GetDlgItem(page, QXWS_ITEM_PREFIX_FIRST_OF_PAGE_1) != nullptr ? 1 : 2);
}

}  // namespace

UINT QXWS_AddEnvironmentOptionPages(CQXWS_Painter* painter, PROPSHEETPAGEA* pages, UINT count, UINT capacity) {
    if (painter->bus == nullptr) return count;
    // A slot nobody fills is offered again for the next number. With count 3 and only numbers 1
    // and 2 answered, they land in pages[3] and pages[4] and 5 is returned.
    for (DWORD number = 0; number < kEnvironmentPages && count < capacity; ++number) {
        OptionPageRequest request{&pages[count], number};
        DWORD filled = 0;
        painter->bus->Broadcast(nullptr, QXWSN_OPTIONPAGES, reinterpret_cast<WPARAM>(&request), reinterpret_cast<LPARAM>(&filled));
        if (filled != 0) ++count;
    }
    return count;
}

void QXWS_ShowPainterOptions(CQXWS_ControlPainter* painter) {
    PROPSHEETPAGEA pages[kMostPages] = {};
    UINT count = 0;
    std::unique_ptr<CQX_Dialog> menuPage;  // the pages' objects go once the sheet has closed
    if (QXWS_PainterKindTraitsOf(painter).ownOptionsPage) {
        menuPage.reset(painter->CreateOwnOptionsPage());
        pages[count] = ModulePage(QXWS_DIALOG_MENU_PREFIX, QX_PropertyPageProc, reinterpret_cast<LPARAM>(menuPage.get()));
    } else {
        pages[count] = ModulePage(QXWS_DIALOG_OPTIONS_GENERAL, QXWS_DlgOptionsProc, reinterpret_cast<LPARAM>(painter));
    }
    ++count;
    // The record and the title below are declared outside the branch because the page only points
    // at them, and the sheet uses them while it runs.
    QXRSP_GenerationPageRecord generation{painter->Context, painter->Heap, painter->HeapGroup, nullptr,
                                          static_cast<WORD>(painter->PainterKind), QXRSP_GENERATION_FORM_FLAG};
    char generationTitle[kGenerationTitleLength + 1] = "";
    if (QXWS_PainterKindTraitsOf(painter).generationPage) {
        LoadStringA(g_qxwsProcess.workspaceInstance, QXWS_IDS_GENERATION, generationTitle, sizeof generationTitle);
        // ModulePage does not fit here: the template and procedure come from another module, and
        // PSP_USETITLE replaces the template's caption.
        PROPSHEETPAGEA& page = pages[count++];
        page.dwSize = sizeof page;
        page.dwFlags = PSP_USETITLE | PSP_HASHELP;
        page.hInstance = QXRSP_GetInstance();
        page.pszTemplate = MAKEINTRESOURCEA(QXRSP_DIALOG_GENERATION_PAGE);
        page.pszTitle = generationTitle;
        page.pfnDlgProc = QXRSP_GenerationPageProc;
        page.lParam = reinterpret_cast<LPARAM>(&generation);
    }
    if (HasPrefixPages(painter)) {
        pages[count++] = ModulePage(QXWS_DIALOG_PREFIXES_1, QXWS_DlgPrefixesProc, reinterpret_cast<LPARAM>(painter));
        pages[count++] = ModulePage(QXWS_DIALOG_PREFIXES_2, QXWS_DlgPrefixesProc, reinterpret_cast<LPARAM>(painter));
    }
    count = QXWS_AddEnvironmentOptionPages(painter, pages, count, kMostPages);
    std::unique_ptr<CQXWS_QuickfillOptionsPage> quickfill;
    // Room is tested before the page object is made. Its holder sits outside the branch so that
    // the object outlives the sheet.
    if (HasQuickfillPage(painter) && count < kMostPages) {
        CQXWS_QuickfillOptionsPage* made = nullptr;
        QXWS_CreateQuickfillPage(painter->Context, painter, &made);
        quickfill.reset(made);
        pages[count++] = QXWS_QuickfillPageRecord(quickfill.get());
    }
    PROPSHEETHEADERA header{};
    header.dwSize = sizeof header;
    // With this flag the sheet reads ppsp as an array of page records instead of handles. nPages
    // must be the filled count, since the slots after it are still zeroed.
    header.dwFlags = PSH_PROPSHEETPAGE;
    header.hwndParent = painter->Window();
    header.hInstance = g_qxwsProcess.workspaceInstance;
    header.pszCaption = MAKEINTRESOURCEA(QXWS_IDS_OPTIONS);
    header.nPages = count;
    header.ppsp = pages;
    QXVM_PropertySheet(&header);
}

QXWS_EXPORT INT_PTR CALLBACK QXWS_DlgOptionsProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    CQXWS_ControlPainter* painter = PainterOfPage(page, message, lParam);
    if (painter == nullptr) return CommonProcessing(page, message, wParam, lParam);
    switch (message == WM_NOTIFY ? NotifyCode(message, lParam) : message) {
    case WM_INITDIALOG:
        InitGeneralPage(page, painter);
        Unchanged(page);
        // FALSE keeps the dialog manager from setting the default focus.
        return FALSE;
    case PSN_HELP:
        QXSYS_ShowHelp(painter->Context, kGeneralHelp);
        return TRUE;
    case PSN_APPLY:
        ApplyGeneralPage(page, painter);
        // The sheet reads the answer to a notification from DWLP_MSGRESULT, and only when the
        // procedure returns TRUE; the code lets OK close the sheet.
        SetWindowLongPtrA(page, DWLP_MSGRESULT, PSNRET_NOERROR);
        Unchanged(page);
        return TRUE;
    default:
        return CommonProcessing(page, message, wParam, lParam);
    }
}

QXWS_EXPORT INT_PTR CALLBACK QXWS_DlgPrefixesProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    CQXWS_ControlPainter* painter = PainterOfPage(page, message, lParam);
    if (painter == nullptr) return CommonProcessing(page, message, wParam, lParam);
    switch (message == WM_NOTIFY ? NotifyCode(message, lParam) : message) {
    case WM_INITDIALOG:
        for (const QXWS_PrefixEntry& entry : PrefixPageEntries(page)) {
            // An entry without a key ends the page's list, here and when applying.
            if (entry.key == nullptr) break;
            SetDlgItemTextA(page, static_cast<int>(entry.id), CurrentPrefix(painter->Context, entry).c_str());
            // The limit binds typing only; a longer stored prefix set by the line above is still
            // shown whole.
            SendDlgItemMessageA(page, static_cast<int>(entry.id), EM_LIMITTEXT, 17, 0);
        }
        Unchanged(page);
        return FALSE;
    case PSN_APPLY:
        for (const QXWS_PrefixEntry& entry : PrefixPageEntries(page)) {
            if (entry.key == nullptr) break;
            char typed[41] = "";
            GetDlgItemTextA(page, static_cast<int>(entry.id), typed, sizeof typed);
            // The comparison is with the value in effect, so an untouched default is not written
            // to the profile. A cleared field stores an empty string, which CurrentPrefix takes as
            // unset, so the default shows again next time.
            if (CurrentPrefix(painter->Context, entry) != typed) QXSYS_SetProfileString(painter->Context, "Window", entry.key, typed);
        }
        SetWindowLongPtrA(page, DWLP_MSGRESULT, PSNRET_NOERROR);
        Unchanged(page);
        return TRUE;
    case PSN_HELP:
        // The tables are told apart by address, which relies on QXWS_PrefixEntries giving the same
        // storage at each call; the first page opens topic 288, the second 289.
        QXSYS_ShowHelp(painter->Context, PrefixPageEntries(page).data() == QXWS_PrefixEntries(1).data() ? 288 : 289);
        return TRUE;
    default:
        return CommonProcessing(page, message, wParam, lParam);
    }
}

QXWS_EXPORT INT_PTR CALLBACK QXWS_DlgCLDebugProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
