/*
 * Gathers the ".rso" names of the context's libraries, lets the user pick one in a modal dialog
 * and hands back a heap copy. StoredRowsheets collects, sorts and thins the names before the
 * dialog opens. A Choosing on the caller's stack carries them to ChooserProc through DWLP_USER;
 * its chosen text goes in as the name to preselect and comes out as the result.
 */
#include "platform/qxrsp/rowsheet_chooser.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/qxvm/qxvm.h"
#include "platform/win32/resource_registry.h"

namespace {

constexpr UINT kChooserDialog = 100;
constexpr int kNamesItem = 101;
constexpr DWORD kItemStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr char kExtension[] = ".rso";

// The list box has no LBS_SORT, so its indexes match those of the sorted vector. LBS_NOTIFY is
// what makes it report double clicks.
constexpr qxwin::DialogItemTemplate kChooserItems[] = {
    {"Static", "&RowSheets:", 0xFFFF, WS_CHILD | WS_VISIBLE, 0, 7, 7, 100, 8},
    {"ListBox", "", kNamesItem, kItemStyle | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0, 7, 17, 140, 90},
    {"Button", "OK", IDOK, kItemStyle | BS_DEFPUSHBUTTON, 0, 154, 17, 50, 14},
    {"Button", "Cancel", IDCANCEL, kItemStyle, 0, 154, 34, 50, 14},
};
constexpr qxwin::DialogResource kDialogs[] = {
    {kChooserDialog, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 211, 114, "Select RowSheet", 8,
     "MS Sans Serif", kChooserItems},
};
constexpr qxwin::ResourceTables kResources = {.dialogs = kDialogs};

struct Choosing {
    std::vector<std::string> names;
    std::string chosen;
};

BOOL CollectEntry(const LibEntryRecord* entry, void* context) {
    std::string name = entry->Name;
    // "d_list.rso" has 10 characters, so cut is 6 and "d_list" is kept. For a name shorter than
    // the extension the subtraction wraps round, so the size test must come before cut is used; a
    // bare ".rso" fails that test too.
    const size_t cut = name.size() - (sizeof kExtension - 1);
    if (name.size() > sizeof kExtension - 1 && lstrcmpiA(name.c_str() + cut, kExtension) == 0)
        static_cast<std::vector<std::string>*>(context)->push_back(name.substr(0, cut));
    return TRUE;
}

std::vector<std::string> StoredRowsheets(ContextRecord* context) {
    std::vector<std::string> names;
    DWORD count = 0;
    // Without a context count stays 0 and the loop does not run.
    const char** libraries = context != nullptr ? QXVM_GetLibraryList(context->ClassTable, &count) : nullptr;
    for (DWORD i = 0; i < count; ++i) QXVM_FormOp5583(libraries[i], "\\.rso$", CollectEntry, &names);
    if (libraries != nullptr) QXVM_ContextFree(context->ClassTable, libraries);
    // std::unique drops only neighbouring equals, so the sort must come first. Both compare by
    // case, so "A" and "a" stay two names.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

INT_PTR CALLBACK ChooserProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        auto* choosing = reinterpret_cast<Choosing*>(lParam);
        for (const std::string& name : choosing->names)
            SendDlgItemMessageA(dialog, kNamesItem, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        const auto at = std::find(choosing->names.begin(), choosing->names.end(), choosing->chosen);
        if (at != choosing->names.end()) SendDlgItemMessageA(dialog, kNamesItem, LB_SETCURSEL, WPARAM(at - choosing->names.begin()), 0);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    auto* choosing = reinterpret_cast<Choosing*>(GetWindowLongPtrA(dialog, DWLP_USER));
    const bool chosenTwice = LOWORD(wParam) == kNamesItem && HIWORD(wParam) == LBN_DBLCLK;
    if (LOWORD(wParam) == IDOK || chosenTwice) {
        const LRESULT chosen = SendDlgItemMessageA(dialog, kNamesItem, LB_GETCURSEL, 0, 0);
        // OK without a choice keeps the name the chooser started with.
        if (chosen >= 0 && size_t(chosen) < choosing->names.size()) choosing->chosen = choosing->names[size_t(chosen)];
        EndDialog(dialog, IDOK);
    } else if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
    }
    return TRUE;
}

}  // namespace

// *name is read before the dialog opens, so it must be null or a valid text. A dialog that cannot
// be opened answers FALSE just as a cancelled one does.
BOOL QXRSP_SelectDdrsObject(HWND owner, QXVM_HEAP heap, QXVM_GROUP group, ContextRecord* context, char** name) {
    if (name == nullptr || heap == nullptr) return FALSE;
    Choosing choosing{StoredRowsheets(context), *name != nullptr ? *name : ""};
    if (DialogBoxParamA(qxwin::InstanceOfTables(kResources), MAKEINTRESOURCEA(kChooserDialog), owner, ChooserProc,
                        reinterpret_cast<LPARAM>(&choosing)) != IDOK)
        return FALSE;
    // The copy is made before *name is touched, so a failed allocation leaves the caller's pointer
    // as it was.
    char* copy = QXVM_HeapStrDup(heap, choosing.chosen.c_str(), group);
    if (copy == nullptr) return FALSE;
    *name = copy;
    return TRUE;
}
