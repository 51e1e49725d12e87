/*
 * Runs two modal dialogs over a rowsheet and turns the answers into a Modify statement. Each entry
 * point first makes sure the engine knows the window, then reads the present settings with
 * Describe into an editing struct on its own stack. The struct's address goes to the dialog
 * procedure, which fills the controls from it and writes the choices back on OK alone. The entry
 * point then compares the struct with a copy taken before the dialog ran, and sends one Modify
 * text if something differs. Lists are matched to columns by index throughout, so the column order
 * must stay the same from reading to writing.
 */
#include "platform/qxrsp/update_properties.h"

#include <string>
#include <vector>

#include "platform/qxrse/rowsheet_describe.h"
#include "platform/qxrse/rowsheet_modify.h"
#include "platform/qxrse/rowsheet_object.h"
#include "platform/qxrse/rowsheet_state.h"
#include "platform/qxrse/rowsheet_syntax.h"
#include "platform/qxvm/select_text.h"
#include "platform/win32/resource_registry.h"

namespace {

constexpr UINT kUpdateDialog = 3440;
constexpr UINT kCriteriaDialog = 3442;
constexpr int kTablesItem = 101;
constexpr int kUpdatableItem = 102;
constexpr int kKeysItem = 103;
constexpr int kFirstWhereItem = 104;  // the three WHERE rules 0, 1, 2 in order
constexpr int kCriteriaItem = 110;
// Bounds the accepted updatewhere digit, the radio button range and the loop that reads the
// buttons, so a further rule needs a button with the next id as well.
constexpr int kWhereRules = 3;
constexpr DWORD kItemStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
// LBS_EXTENDEDSEL lets several columns be selected, which LB_SETSEL and LB_GETSEL need. LBS_SORT
// is left out on purpose of the indexes: item i must stay column i.
constexpr DWORD kListStyle = kItemStyle | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_EXTENDEDSEL;
constexpr DWORD kLabelStyle = WS_CHILD | WS_VISIBLE;

// The combo box has no CBS_SORT, so its item index is also the index into the table names. Each
// label stands right before its control, because a label's mnemonic moves the focus to the control
// that follows. WS_GROUP on the first radio button starts the group in which checking one clears
// the others.
constexpr qxwin::DialogItemTemplate kUpdateItems[] = {
    {"Static", "&Table to Update:", 0xFFFF, kLabelStyle, 0, 7, 7, 80, 8},
    {"ComboBox", "", kTablesItem, kItemStyle | CBS_DROPDOWNLIST | WS_VSCROLL, 0, 7, 17, 120, 80},
    {"Static", "&Updatable Columns:", 0xFFFF, kLabelStyle, 0, 7, 36, 80, 8},
    {"ListBox", "", kUpdatableItem, kListStyle, 0, 7, 46, 100, 80},
    {"Static", "Unique &Key Column(s):", 0xFFFF, kLabelStyle, 0, 114, 36, 90, 8},
    {"ListBox", "", kKeysItem, kListStyle, 0, 114, 46, 100, 80},
    {"Button", "Where Clause for Update/Delete", 0xFFFF, kLabelStyle | BS_GROUPBOX, 0, 7, 132, 207, 50},
    {"Button", "Key &Columns", kFirstWhereItem, kItemStyle | BS_AUTORADIOBUTTON | WS_GROUP, 0, 14, 144, 190, 10},
    {"Button", "Key and Updatea&ble Columns", kFirstWhereItem + 1, kItemStyle | BS_AUTORADIOBUTTON, 0, 14, 156, 190, 10},
    {"Button", "Key and &Modified Columns", kFirstWhereItem + 2, kItemStyle | BS_AUTORADIOBUTTON, 0, 14, 168, 190, 10},
    {"Button", "OK", IDOK, kItemStyle | BS_DEFPUSHBUTTON, 0, 222, 17, 50, 14},
    {"Button", "Cancel", IDCANCEL, kItemStyle, 0, 222, 34, 50, 14},
};
constexpr qxwin::DialogItemTemplate kCriteriaItems[] = {
    {"Static", "&Columns:", 0xFFFF, kLabelStyle, 0, 7, 7, 80, 8},
    {"ListBox", "", kCriteriaItem, kListStyle, 0, 7, 17, 120, 100},
    {"Button", "OK", IDOK, kItemStyle | BS_DEFPUSHBUTTON, 0, 134, 17, 50, 14},
    {"Button", "Cancel", IDCANCEL, kItemStyle, 0, 134, 34, 50, 14},
};
constexpr qxwin::DialogResource kDialogs[] = {
    {kUpdateDialog, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 279, 189, "Update Properties", 8,
     "MS Sans Serif", kUpdateItems},
    {kCriteriaDialog, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 191, 124, "Prompt for Criteria", 8,
     "MS Sans Serif", kCriteriaItems},
};
constexpr qxwin::ResourceTables kResources = {.dialogs = kDialogs};

// The answer is copied before it is freed. A null answer becomes "?", so callers handle it just
// like an attribute that has no value.
std::string Describe(HWND rowsheet, const std::string& expression) {
    char* answer = QXRSE_Describe(rowsheet, expression.c_str());
    std::string text = answer != nullptr ? answer : "?";
    QXRSE_FreeText(rowsheet, answer);
    return text;
}

// The first letter decides: "yes" and "Y" are true, while "no", "?" and an empty text are false.
bool IsYes(const std::string& text) { return !text.empty() && (text[0] == 'y' || text[0] == 'Y'); }

// Columns without a name are skipped, so an index into the result is not a column number of the
// rowsheet: columns a, unnamed, b give a at 0 and b at 1. An unknown window gives an empty list.
std::vector<std::string> ColumnNames(HWND rowsheet) {
    std::vector<std::string> names;
    const qxrse::RowsheetWindow* state = qxrse::FindWindowState(rowsheet);
    if (state == nullptr) return names;
    for (const qxrse::Attributes& column : state->object->columns)
        if (column.Has("name")) names.emplace_back(column.TextOf("name"));
    return names;
}

// The rowsheet's update settings as the dialog shows and edits them.
struct UpdateSettings {
    std::string table;
    // One entry for each name in UpdateEditing::columns, in the same order.
    std::vector<bool> updatable, keys;
    int where = 0;
    // Lets the caller tell an OK that changed nothing from a real edit.
    bool operator==(const UpdateSettings&) const = default;
};

// What UpdateProc works on: the names only fill the controls, and the settings are what OK
// overwrites.
struct UpdateEditing {
    std::vector<std::string> tables;
    std::vector<std::string> columns;
    UpdateSettings settings;
};

UpdateEditing ReadUpdateSettings(HWND rowsheet) {
    UpdateEditing editing;
    editing.columns = ColumnNames(rowsheet);
    SqlQuery query;
    std::string error;
    // The tables offered come from the rowsheet's SELECT. If it cannot be parsed the combo box
    // stays empty, and the table read below is kept on OK.
    if (qxvm::ParseSelect(Describe(rowsheet, "rowsheet.table.select.attribute"), query, error))
        for (const SqlQueryTable& table : query.Tables) editing.tables.push_back(table.Name);
    const std::string table = Describe(rowsheet, "rowsheet.table.updatetable");
    editing.settings.table = table == "?" ? "" : table;
    for (const std::string& name : editing.columns) {
        editing.settings.updatable.push_back(IsYes(Describe(rowsheet, name + ".update")));
        editing.settings.keys.push_back(IsYes(Describe(rowsheet, name + ".key")));
    }
    const std::string where = Describe(rowsheet, "rowsheet.table.updatewhere");
    // Only a single digit from 0 to 2 counts: "2" gives 2, while "3", "12" and "?" give rule 0.
    // The size is tested first, so where[0] is read only when it exists.
    editing.settings.where = where.size() == 1 && where[0] >= '0' && where[0] < '0' + kWhereRules ? where[0] - '0' : 0;
    return editing;
}

// Writes every setting, changed or not, as one statement. With rule 1 and a key column id that is
// not updatable, the part after the table reads "rowsheet.table.updatewhere=1 id.update=no
// id.key=yes". Both vectors must be as long as the columns.
std::string UpdateModify(const UpdateEditing& editing) {
    const UpdateSettings& chosen = editing.settings;
    std::string text = "rowsheet.table.updatetable=" + qxrse::QuotedText(chosen.table) + " rowsheet.table.updatewhere=" + std::to_string(chosen.where);
    for (size_t i = 0; i < editing.columns.size(); ++i)
        text += " " + editing.columns[i] + ".update=" + (chosen.updatable[i] ? "yes" : "no") + " " + editing.columns[i] +
                ".key=" + (chosen.keys[i] ? "yes" : "no");
    return text;
}

// Expects an empty, unsorted list box, since item i is selected right after the i-th name is
// added.
void FillList(HWND dialog, int item, const std::vector<std::string>& names, const std::vector<bool>& selected) {
    for (size_t i = 0; i < names.size(); ++i) {
        SendDlgItemMessageA(dialog, item, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(names[i].c_str()));
        if (selected[i]) SendDlgItemMessageA(dialog, item, LB_SETSEL, TRUE, LPARAM(i));
    }
}

// LB_GETSEL answers a positive number for a selected item, 0 for an unselected one and LB_ERR,
// which is negative, on failure; a failure therefore counts as not selected.
std::vector<bool> Selection(HWND dialog, int item, size_t count) {
    std::vector<bool> selected(count);
    for (size_t i = 0; i < count; ++i) selected[i] = SendDlgItemMessageA(dialog, item, LB_GETSEL, i, 0) > 0;
    return selected;
}

INT_PTR CALLBACK UpdateProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // Stored before the controls are filled, because the WM_COMMAND branch takes its data from
        // here.
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        auto* editing = reinterpret_cast<UpdateEditing*>(lParam);
        for (const std::string& table : editing->tables)
            SendDlgItemMessageA(dialog, kTablesItem, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(table.c_str()));
        // The search starts at the top of the list. When no item matches, nothing is selected.
        SendDlgItemMessageA(dialog, kTablesItem, CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(editing->settings.table.c_str()));
        FillList(dialog, kUpdatableItem, editing->columns, editing->settings.updatable);
        FillList(dialog, kKeysItem, editing->columns, editing->settings.keys);
        CheckRadioButton(dialog, kFirstWhereItem, kFirstWhereItem + kWhereRules - 1, kFirstWhereItem + editing->settings.where);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    auto* editing = reinterpret_cast<UpdateEditing*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (LOWORD(wParam) == IDOK) {
        UpdateSettings& chosen = editing->settings;
        const LRESULT table = SendDlgItemMessageA(dialog, kTablesItem, CB_GETCURSEL, 0, 0);
        // CB_GETCURSEL gives CB_ERR (-1) without a selection; the table read from the rowsheet
        // then stays.
        if (table >= 0 && size_t(table) < editing->tables.size()) chosen.table = editing->tables[size_t(table)];
        chosen.updatable = Selection(dialog, kUpdatableItem, editing->columns.size());
        chosen.keys = Selection(dialog, kKeysItem, editing->columns.size());
        for (int rule = 0; rule < kWhereRules; ++rule)
            if (IsDlgButtonChecked(dialog, kFirstWhereItem + rule) == BST_CHECKED) chosen.where = rule;
        EndDialog(dialog, IDOK);
    } else if (LOWORD(wParam) == IDCANCEL) {
        // The struct has not been touched on this path. Esc and the close box arrive here too, as
        // IDCANCEL.
        EndDialog(dialog, IDCANCEL);
    }
    return TRUE;
}

// The criteria dialog's data; prompted runs parallel to columns.
struct CriteriaEditing {
    std::vector<std::string> columns;
    std::vector<bool> prompted;
};

// Works as UpdateProc does, with a single list: the pointer is kept at WM_INITDIALOG and the
// selection is written back on OK only.
INT_PTR CALLBACK CriteriaProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        auto* editing = reinterpret_cast<CriteriaEditing*>(lParam);
        FillList(dialog, kCriteriaItem, editing->columns, editing->prompted);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    auto* editing = reinterpret_cast<CriteriaEditing*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (LOWORD(wParam) == IDOK) {
        editing->prompted = Selection(dialog, kCriteriaItem, editing->columns.size());
        EndDialog(dialog, IDOK);
    } else if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
    }
    return TRUE;
}

// Sends the text; false (and the rowsheet as the refused statement left it) when refused.
bool Modify(HWND rowsheet, const std::string& text) {
    // A null answer means the text was taken. Otherwise only the fact of a refusal is passed on,
    // and the message is freed unread.
    char* refused = QXRSE_Modify(rowsheet, text.c_str());
    QXRSE_FreeText(rowsheet, refused);
    return refused == nullptr;
}

}  // namespace

LONG QXRSP_EditUpdateProperties(ContextRecord*, HWND owner, HWND rowsheet, char*) {
    if (qxrse::FindWindowState(rowsheet) == nullptr) return 0;
    UpdateEditing editing = ReadUpdateSettings(rowsheet);
    // The dialog edits the settings in place, so the comparison needs its own copy.
    const UpdateSettings before = editing.settings;
    // The call returns only once the dialog has closed, so the address of a local is valid for its
    // whole life. A dialog that could not be made does not answer IDOK either and ends as Cancel
    // does.
    if (DialogBoxParamA(qxwin::InstanceOfTables(kResources), MAKEINTRESOURCEA(kUpdateDialog), owner, UpdateProc,
                        reinterpret_cast<LPARAM>(&editing)) != IDOK ||
        editing.settings == before)
        return 0;
    return Modify(rowsheet, UpdateModify(editing)) ? 1 : 0;
}

LONG QXRSP_EditPromptForCriteria(HWND owner, HWND rowsheet, ContextRecord*, QXVM_HEAP, DWORD, char*) {
    if (qxrse::FindWindowState(rowsheet) == nullptr) return 0;
    CriteriaEditing editing{ColumnNames(rowsheet), {}};
    for (const std::string& name : editing.columns) editing.prompted.push_back(IsYes(Describe(rowsheet, name + ".criteria.dialog")));
    const std::vector<bool> before = editing.prompted;
    if (DialogBoxParamA(qxwin::InstanceOfTables(kResources), MAKEINTRESOURCEA(kCriteriaDialog), owner, CriteriaProc,
                        reinterpret_cast<LPARAM>(&editing)) != IDOK)
        return 0;
    // Unlike Update Properties, only changed columns are sent. If b was turned on and c off, the
    // text is "b.criteria.dialog=yes c.criteria.dialog=no".
    std::string text;
    for (size_t i = 0; i < editing.columns.size(); ++i)
        if (editing.prompted[i] != before[i])
            text += (text.empty() ? "" : " ") + editing.columns[i] + ".criteria.dialog=" + (editing.prompted[i] ? "yes" : "no");
    // An OK without a change leaves the text empty: nothing is sent and the answer is 0, as for a
    // refusal.
    return !text.empty() && Modify(rowsheet, text) ? 1 : 0;
}
