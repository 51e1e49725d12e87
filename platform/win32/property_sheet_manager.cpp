/*
 * Runs property sheets as a dialog whose pages are child dialogs made on first use. PropertySheetA
 * gathers the pages into a SheetRun on its stack, derives the sheet's template from them, creates
 * the window, activates the start page and then runs it modally. WM_INITDIALOG enters the run in a
 * map keyed by the sheet window, and WM_NCDESTROY removes it; the window procedure and the query
 * functions find their state through that map. A tab click and SelectSheetPage both ask the active
 * page for leave before Activate switches.
 */
#include "platform/win32/property_sheet_manager.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/win32/dialog_manager.h"
#include "platform/win32/string_resources.h"

namespace qxwin {
namespace {

// Styles that suit a page template as a window of its own; MakePage strips them, since the page
// becomes a child. WS_VISIBLE goes too, so that Activate decides when the page appears.
constexpr DWORD kPageFrameStyles = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE | DS_MODALFRAME;
// These sizes are in the units of the dialog templates, as they are added to the pages' cx and cy.
constexpr short kMargin = 4;
constexpr short kPageTop = 16;  // room for the strip of page tabs
constexpr short kButtonWidth = 50;
constexpr short kButtonHeight = 14;
constexpr UINT kTabStripId = 0x3020;

struct SheetPage {
    PROPSHEETPAGEA record;  // the sheet's copy, whose address WM_INITDIALOG carries
    const DialogResource* resource;
    std::string title;
    HWND window = nullptr;  // made on the first activation
    bool changed = false;
};

// One running sheet, kept on the stack of PropertySheetA; the sheet window owns the pages'
// windows as its children.
struct SheetRun {
    HINSTANCE instance = nullptr;
    std::string caption;
    // Must not grow or shrink once a page window exists, because that page was given the address
    // of its record in here.
    std::vector<SheetPage> pages;
    std::vector<DialogItemTemplate> controls;  // the strip of page tabs and the buttons
    // Index of the active page, -1 until the first activation.
    int current = -1;
    // Set by a successful apply and not cleared again, so Cancel after Apply still ends the sheet
    // with 1.
    bool applied = false;
};

// The pointers are borrowed from the stack of PropertySheetA, so an entry may last only as long as
// its sheet window.
std::map<HWND, SheetRun*>& Runs() {
    static std::map<HWND, SheetRun*> runs;
    return runs;
}

// Null for a window that is no sheet, and for a sheet before its WM_INITDIALOG or after its
// WM_NCDESTROY.
SheetRun* RunOf(HWND sheet) {
    auto found = Runs().find(sheet);
    return found == Runs().end() ? nullptr : found->second;
}

std::string ResourceText(HINSTANCE instance, LPCSTR text) {
    if (text == nullptr) return "";
    // A resource id travels as a pointer whose high bits are zero; anything else is a real text. A
    // loaded string is cut to the 255 characters that fit beside the terminator.
    if (!IS_INTRESOURCE(text)) return text;
    char buffer[256] = "";
    LoadStringA(instance, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(text)), buffer, sizeof buffer);
    return buffer;
}

std::string PageTitle(const PROPSHEETPAGEA& page, const DialogResource& resource) {
    if (page.dwFlags & PSP_USETITLE) return ResourceText(page.hInstance, page.pszTitle);
    return resource.caption != nullptr ? resource.caption : "";
}

// The record lives on this stack frame, which is enough because SendMessageA returns only after
// the page has answered. The page's window must have been made.
LRESULT Notify(HWND sheet, const SheetPage& page, UINT code, LPARAM lParam = 0) {
    PSHNOTIFY notify{{sheet, 0, code}, lParam};
    return SendMessageA(page.window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

// The page's template as a child of the sheet below the tab strip, hidden until activated.
bool MakePage(HWND sheet, SheetPage& page) {
    // Works on a copy, so the template found in the resources keeps its own style and position.
    DialogResource child = *page.resource;
    child.style = (child.style & ~kPageFrameStyles) | WS_CHILD | DS_CONTROL;
    child.x = kMargin;
    child.y = kPageTop;
    // The page receives the address of the record inside run.pages, so the caller must pass the
    // stored element and not a copy of it.
    page.window = CreateDialogFromTemplate(page.record.hInstance, child, sheet, page.record.pfnDlgProc,
                                           reinterpret_cast<LPARAM>(&page.record));
    return page.window != nullptr;
}

void UpdateButtons(HWND sheet, const SheetRun& run) {
    // Apply is enabled while at least one page has unapplied changes.
    bool changed = std::any_of(run.pages.begin(), run.pages.end(), [](const SheetPage& page) { return page.changed; });
    EnableWindow(GetDlgItem(sheet, kSheetApplyButton), changed);
    // A page that reports a change while it is being made has no current page yet.
    if (run.current < 0) return;
    // Help follows the active page: with PSP_HASHELP on one page only, the button is enabled there
    // and disabled on the others.
    EnableWindow(GetDlgItem(sheet, IDHELP), (run.pages[static_cast<size_t>(run.current)].record.dwFlags & PSP_HASHELP) != 0);
}

// Shows the page without asking the active one; false when the page cannot be made.
bool Activate(HWND sheet, SheetRun& run, int index) {
    SheetPage& page = run.pages[static_cast<size_t>(index)];
    // Made before anything is hidden, so that a failure leaves the old page visible and current.
    if (page.window == nullptr && !MakePage(sheet, page)) return false;
    if (run.current >= 0 && run.current != index) ShowWindow(run.pages[static_cast<size_t>(run.current)].window, SW_HIDE);
    run.current = index;
    // Brings the strip into step when the switch did not come from a click, as with the start page
    // or SelectSheetPage.
    SendDlgItemMessageA(sheet, kTabStripId, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    // Sent after the index is updated and before the page is shown, so the page can fill its
    // controls while still hidden on its first activation.
    Notify(sheet, page, PSN_SETACTIVE);
    ShowWindow(page.window, SW_SHOW);
    UpdateButtons(sheet, run);
    return true;
}

// FALSE means the page lets go. Needs an active page, since the index is used unchecked.
bool ActivePageLets(HWND sheet, const SheetRun& run) {
    return Notify(sheet, run.pages[static_cast<size_t>(run.current)], PSN_KILLACTIVE) == FALSE;
}

// PSN_APPLY to every page made so far, in order, once the active page lets go. A page that
// answers PSNRET_INVALID stops it and is shown; PSNRET_INVALID_NOCHANGEPAGE stops it where it is.
bool ApplyAll(HWND sheet, SheetRun& run, bool closing) {
    if (!ActivePageLets(sheet, run)) return false;
    for (size_t i = 0; i < run.pages.size(); ++i) {
        // A page that was never opened has no window and nothing the user could have edited.
        if (run.pages[i].window == nullptr) continue;
        LRESULT answer = Notify(sheet, run.pages[i], PSN_APPLY, closing);
        // Goes straight to Activate, as the active page has already let go above. With page 2
        // active and page 0 answering PSNRET_INVALID, page 0 is shown and pages 1 and 2 get no
        // PSN_APPLY.
        if (answer == PSNRET_INVALID && static_cast<int>(i) != run.current) Activate(sheet, run, static_cast<int>(i));
        if (answer == PSNRET_INVALID || answer == PSNRET_INVALID_NOCHANGEPAGE) return false;
    }
    run.applied = true;
    // Cleared only once every page asked has accepted; a stopped apply keeps the marks and with
    // them the Apply button.
    for (SheetPage& page : run.pages) page.changed = false;
    UpdateButtons(sheet, run);
    return true;
}

// PSN_RESET goes only to pages that were made; their answers are not looked at, so a page cannot
// hold up Cancel.
void ResetAll(HWND sheet, const SheetRun& run) {
    for (const SheetPage& page : run.pages)
        if (page.window != nullptr) Notify(sheet, page, PSN_RESET);
}

void OnButton(HWND sheet, SheetRun& run, int id) {
    switch (id) {
    case IDOK:
        // A refused apply leaves the sheet open for the user to correct the page.
        if (ApplyAll(sheet, run, true)) EndDialog(sheet, 1);
        break;
    case IDCANCEL:
        ResetAll(sheet, run);
        EndDialog(sheet, run.applied ? 1 : 0);
        break;
    case kSheetApplyButton:
        ApplyAll(sheet, run, false);
        break;
    case IDHELP:
        Notify(sheet, run.pages[static_cast<size_t>(run.current)], PSN_HELP);
        break;
    }
}

// The strip of page tabs: a click on another tab leaves the active page when it lets go
// (a refusal keeps the strip as it was) and activates the clicked one.
INT_PTR OnStripNotify(HWND sheet, SheetRun& run, const NMHDR& header) {
    if (header.idFrom != kTabStripId) return FALSE;
    if (header.code == TCN_SELCHANGING) {
        // A dialog procedure hands its answer to a notification over through DWLP_MSGRESULT, while
        // its own TRUE only says that it was handled. Here a TRUE result forbids the change of
        // tab.
        SetWindowLongPtrA(sheet, DWLP_MSGRESULT, ActivePageLets(sheet, run) ? FALSE : TRUE);
        return TRUE;
    }
    if (header.code == TCN_SELCHANGE) {
        // The strip has already moved and the old page agreed at TCN_SELCHANGING, so it is not
        // asked again. If the chosen page cannot be made, the selection is put back to the page
        // still shown.
        int chosen = static_cast<int>(SendDlgItemMessageA(sheet, kTabStripId, TCM_GETCURSEL, 0, 0));
        if (chosen >= 0 && chosen != run.current && !Activate(sheet, run, chosen))
            SendDlgItemMessageA(sheet, kTabStripId, TCM_SETCURSEL, static_cast<WPARAM>(run.current), 0);
        return TRUE;
    }
    return FALSE;
}

void FillStrip(HWND sheet, const SheetRun& run) {
    // Tabs are inserted in page order, so a tab's index is its page's index; OnStripNotify and
    // Activate rely on that.
    for (size_t i = 0; i < run.pages.size(); ++i) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPSTR>(run.pages[i].title.c_str());
        SendDlgItemMessageA(sheet, kTabStripId, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
}

// A window that belongs to no page of the sheet leaves all marks as they are.
void MarkChanged(HWND sheet, SheetRun& run, HWND pageWindow, bool changed) {
    for (SheetPage& page : run.pages)
        if (page.window == pageWindow) page.changed = changed;
    UpdateButtons(sheet, run);
}

INT_PTR CALLBACK SheetProc(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // The lParam is the SheetRun that PropertySheetA passed at creation. From here on RunOf
        // finds it.
        Runs()[sheet] = reinterpret_cast<SheetRun*>(lParam);
        FillStrip(sheet, *reinterpret_cast<SheetRun*>(lParam));
        return FALSE;
    }
    SheetRun* run = RunOf(sheet);
    // Messages can arrive before WM_INITDIALOG has registered the run.
    if (run == nullptr) return FALSE;
    switch (message) {
    case WM_COMMAND:
        OnButton(sheet, *run, LOWORD(wParam));
        return TRUE;
    case WM_NOTIFY: return OnStripNotify(sheet, *run, *reinterpret_cast<const NMHDR*>(lParam));
    case PSM_CHANGED:
    case PSM_UNCHANGED:
        MarkChanged(sheet, *run, reinterpret_cast<HWND>(wParam), message == PSM_CHANGED);
        return TRUE;
    case WM_NCDESTROY:
        // Drops the pointer with the window, before the SheetRun it points to leaves the stack of
        // PropertySheetA.
        Runs().erase(sheet);
        return FALSE;
    }
    return FALSE;
}

// The pages of the header; false when a template is missing (or is an in-memory template,
// which this sheet does not read).
bool CollectPages(const PROPSHEETHEADERA& header, SheetRun& run) {
    for (UINT i = 0; i < header.nPages; ++i) {
        const PROPSHEETPAGEA& record = header.ppsp[i];
        if (record.dwFlags & PSP_DLGINDIRECT) return false;
        const DialogResource* resource = FindResourceEntry(record.hInstance, &ResourceTables::dialogs, record.pszTemplate);
        if (resource == nullptr) return false;
        // The vector may still move its elements here, as no page window holds a record's address
        // yet.
        run.pages.push_back(SheetPage{record, resource, PageTitle(record, *resource)});
    }
    return true;
}

// Falls back to page 0 when the title is not found or the index is out of range: nStartPage 5 of 3
// pages gives 0. Among equal titles the first wins.
int StartPage(const PROPSHEETHEADERA& header, const SheetRun& run) {
    if (header.dwFlags & PSH_USEPSTARTPAGE) {
        std::string wanted = ResourceText(header.hInstance, header.pStartPage);
        auto found = std::find_if(run.pages.begin(), run.pages.end(),
                                  [&](const SheetPage& page) { return page.title == wanted; });
        return found == run.pages.end() ? 0 : static_cast<int>(found - run.pages.begin());
    }
    return header.nStartPage < run.pages.size() ? static_cast<int>(header.nStartPage) : 0;
}

// A button of the bottom row; one that is not wanted takes up no room.
struct ButtonPlan {
    int id;
    const char* text;
    DWORD style;
    bool wanted;
};

// The sheet's own template: room for the largest page (in the first page's font), the
// buttons in a row at the bottom right.
DialogResource SheetTemplate(const PROPSHEETHEADERA& header, SheetRun& run) {
    short width = 0, height = 0;
    bool help = (header.dwFlags & PSH_HASHELP) != 0;
    for (const SheetPage& page : run.pages) {
        width = std::max(width, page.resource->cx);
        height = std::max(height, page.resource->cy);
        help = help || (page.record.dwFlags & PSP_HASHELP);
    }
    const ButtonPlan plans[] = {
        {IDOK, "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, true},
        {IDCANCEL, "Cancel", WS_TABSTOP, true},
        {kSheetApplyButton, "&Apply", WS_TABSTOP | WS_DISABLED, !(header.dwFlags & PSH_NOAPPLYNOW)},
        {IDHELP, "Help", WS_TABSTOP, help},
    };
    short sheetWidth = static_cast<short>(width + 2 * kMargin);
    short row = static_cast<short>(kPageTop + height + kMargin);
    short x = sheetWidth;
    // Placed from the right edge leftwards, hence the reverse walk; inserting at the front
    // restores the left-to-right order in the control list. With pages 250 wide and no Help the
    // sheet is 258 wide, and Apply, Cancel and OK land at x 204, 150 and 96.
    for (auto plan = std::rbegin(plans); plan != std::rend(plans); ++plan) {
        if (!plan->wanted) continue;
        x = static_cast<short>(x - kMargin - kButtonWidth);
        run.controls.insert(run.controls.begin(), DialogItemTemplate{"Button", plan->text, static_cast<UINT>(plan->id),
                                                                   static_cast<DWORD>(WS_VISIBLE | plan->style), 0, x, row, kButtonWidth,
                                                                   kButtonHeight});
    }
    // Inserted last at the front, so the strip precedes the buttons. Starting at 2 and kPageTop -
    // 2 high, it ends just where the pages begin.
    run.controls.insert(run.controls.begin(), DialogItemTemplate{WC_TABCONTROLA, "", kTabStripId, WS_VISIBLE | WS_CLIPSIBLINGS, 0, kMargin,
                                                               2, static_cast<short>(width), static_cast<short>(kPageTop - 2)});
    // There is a first page, because PropertySheetA refuses a header without pages.
    const DialogResource& first = *run.pages.front().resource;
    // The caption points into run.caption, which therefore has to be set beforehand and stay
    // unchanged while the template is in use. With pages 150 high the row lies at 16 + 150 + 4 =
    // 170 and the sheet is 170 + 14 + 4 = 188 high.
    return DialogResource{0,
                          DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                          0,
                          0,
                          0,
                          sheetWidth,
                          static_cast<short>(row + kButtonHeight + kMargin),
                          run.caption.c_str(),
                          first.pointSize,
                          first.faceName,
                          run.controls};
}

std::string SheetCaption(const PROPSHEETHEADERA& header) {
    std::string caption = ResourceText(header.hInstance, header.pszCaption);
    return (header.dwFlags & PSH_PROPTITLE) ? "Properties for " + caption : caption;
}

// Describes the sheet for its modal run: the caption, and the page titles in page order.
ModalRecord SheetModal(HWND owner, const SheetRun& run) {
    ModalRecord modal;
    modal.kind = ModalKind::PropertySheet;
    modal.owner = owner;
    modal.caption = run.caption;
    for (const SheetPage& page : run.pages) modal.texts.push_back(page.title);
    return modal;
}

}  // namespace

int SheetPageCount(HWND sheet) {
    SheetRun* run = RunOf(sheet);
    return run == nullptr ? -1 : static_cast<int>(run->pages.size());
}

int SheetCurrentPage(HWND sheet) {
    SheetRun* run = RunOf(sheet);
    return run == nullptr ? -1 : run->current;
}

HWND SheetPageWindow(HWND sheet, int index) {
    SheetRun* run = RunOf(sheet);
    if (run == nullptr || index < 0 || index >= static_cast<int>(run->pages.size())) return nullptr;
    return run->pages[static_cast<size_t>(index)].window;
}

std::string SheetPageTitle(HWND sheet, int index) {
    SheetRun* run = RunOf(sheet);
    if (run == nullptr || index < 0 || index >= static_cast<int>(run->pages.size())) return "";
    return run->pages[static_cast<size_t>(index)].title;
}

bool SelectSheetPage(HWND sheet, int index) {
    SheetRun* run = RunOf(sheet);
    if (run == nullptr || index < 0 || index >= static_cast<int>(run->pages.size())) return false;
    // Choosing the page already shown succeeds without sending it PSN_KILLACTIVE.
    if (index == run->current) return true;
    return ActivePageLets(sheet, *run) && Activate(sheet, *run, index);
}

}  // namespace qxwin

// Only sheets of page records (PSH_PROPSHEETPAGE) are made: page handles come from
// CreatePropertySheetPageA, which is not built.
INT_PTR WINAPI PropertySheetA(LPCPROPSHEETHEADERA header) {
    if (header == nullptr || !(header->dwFlags & PSH_PROPSHEETPAGE) || header->nPages == 0 || header->ppsp == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    qxwin::SheetRun run;
    run.instance = header->hInstance;
    run.caption = qxwin::SheetCaption(*header);
    if (!qxwin::CollectPages(*header, run)) return -1;
    // The parent may be a child window; the sheet is owned by the top-level window that contains
    // it.
    HWND owner = header->hwndParent != nullptr ? GetAncestor(header->hwndParent, GA_ROOT) : nullptr;
    qxwin::DialogResource resource = qxwin::SheetTemplate(*header, run);
    HWND sheet = qxwin::CreateDialogFromTemplate(header->hInstance, resource, owner, qxwin::SheetProc,
                                                 reinterpret_cast<LPARAM>(&run));
    if (sheet == nullptr) return -1;
    // Destroying the sheet also takes its entry out of the map, so no pointer to this local run is
    // left behind.
    if (!qxwin::Activate(sheet, run, qxwin::StartPage(*header, run))) {
        DestroyWindow(sheet);
        return -1;
    }
    // The run has to stay alive until this returns, as the sheet's messages reach it through the
    // map.
    return qxwin::RunModal(sheet, owner, qxwin::SheetModal(owner, run));
}
