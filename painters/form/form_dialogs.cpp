/*
 * Runs the form painter's small modal dialogs: choosing a column, a band's height, an object's
 * text, master or detail as data source, and the update table. The painter travels as the dialog's
 * creation parameter, is stored in the dialog at WM_INITDIALOG and fetched again for later
 * messages, so the procedures keep no state of their own. Each fills its controls at
 * WM_INITDIALOG, and OK writes the result into the painter, the form records or the live rowsheet,
 * or returns it as the dialog's result. Changes to the form also mark the painter and the
 * control's record as modified. When OK cannot be carried out, the dialog stays open.
 */
#include "painters/form/form_dialogs.h"

#include <cstdlib>
#include <string>

#include "framework/module/invalidate_arguments.h"
#include "framework/module/module_startup.h"
#include "framework/module/module_strings.h"
#include "painters/form/form_object_records.h"
#include "painters/form/form_painter.h"
#include "painters/form/form_painter_pending.h"
#include "painters/form/form_record.h"
#include "painters/form/form_utilities.h"
#include "painters/form/update_setup.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/display_units.h"
#include "platform/qxvm/measurement_units.h"
#include "platform/qxvm/select_text.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "surface/objects/form_object.h"
#include "surface/objects/object_root.h"

namespace {

constexpr int kShownHeightLength = 12;
// In rowsheet units. With the 16 taken off for the objects in the band, they are never set lower
// than 32.
constexpr SHORT kSmallestBandHeight = 48;

// The painter a dialog was opened for: kept at WM_INITDIALOG, then read back for every message.
CQXWS_FormPainter* PainterOf(HWND dialog, UINT message, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        auto* painter = reinterpret_cast<CQXWS_FormPainter*>(lParam);
        QXSYS_InitDialog(painter->Context, dialog);
        return painter;
    }
    // Messages that arrive before WM_INITDIALOG find nothing stored and yield null, which is why
    // each dialog procedure returns at once on a null painter.
    return reinterpret_cast<CQXWS_FormPainter*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// A double click on a choice counts as OK.
void PostOk(HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK))); }

// Cancel ends with 2, Help shows the dialog's help; true when the command was one of them.
bool CancelOrHelp(CQXWS_FormPainter* painter, HWND dialog, int id, DWORD help) {
    if (id == IDCANCEL) EndDialog(dialog, IDCANCEL);
    else if (id == QXWS_ITEM_NEW_FORM_HELP) QXSYS_ShowHelp(painter->Context, help);
    else return false;
    return true;
}

std::string ItemText(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    // One character more than the length, for the terminator GetWindowTextA writes; the resize
    // below drops it again. An empty item gives an empty string.
    std::string text(size_t(GetWindowTextLengthA(item)) + 1, '\0');
    GetWindowTextA(item, text.data(), int(text.size()));
    text.resize(text.size() - 1);
    return text;
}

std::string ListChoice(HWND list) {
    const LRESULT selected = SendMessageA(list, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL answers a negative value when nothing is selected; callers see that as an empty
    // text.
    if (selected < 0) return {};
    std::string text(size_t(SendMessageA(list, LB_GETTEXTLEN, WPARAM(selected), 0)) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, WPARAM(selected), reinterpret_cast<LPARAM>(text.data()));
    text.resize(text.size() - 1);
    return text;
}

// The answer is copied before it is given back to the rowsheet, so the result outlives it. No
// answer becomes an empty string, but a "?" is passed on as it is.
std::string Described(HWND rowsheet, const char* attribute) {
    char* answer = QXRSE_Describe(rowsheet, attribute);
    std::string text = answer != nullptr ? answer : "";
    QXRSE_FreeText(rowsheet, answer);
    return text;
}

void MarkChanged(CQXWS_FormPainter* painter, CQXWS_Object* control) {
    painter->Modified = 1;
    if (FormRecord* record = control->FormRecord()) record->modified = record->tempModified = 1;
}

HWND RowsheetOf(const CQXWS_Object* control) { return control->Definition != nullptr ? control->Definition->Window : nullptr; }

// The row height dialog's band: a column's is the detail band, any other object's the header.
struct BandHeight {
    UINT title;
    // The loaded string serves twice: as the attribute to describe when the dialog opens, and as
    // the left side of "property=height" when the height is set.
    UINT property;
    DWORD help;
};
BandHeight BandOf(const CQXWS_FormObject& object) {
    if (object.FormObjectKind == QXWS_FORM_OBJECT_COLUMN)
        return {QXWS_IDS_FORM_DETAIL_HEIGHT_TITLE, QXWS_IDS_FORM_DETAIL_HEIGHT_PROPERTY, QXWS_HELP_DETAIL_HEIGHT};
    return {QXWS_IDS_FORM_HEADER_HEIGHT_TITLE, QXWS_IDS_FORM_HEADER_HEIGHT_PROPERTY, QXWS_HELP_HEADER_HEIGHT};
}

void ShowBandHeight(CQXWS_FormPainter* painter, HWND dialog) {
    const CQXWS_FormObject* object = PF_FormCurrentObject(painter);
    if (object == nullptr) return;
    const BandHeight band = BandOf(*object);
    SetWindowTextA(dialog, QXWS_LoadModuleString(band.title, 64).c_str());
    const std::string height = Described(RowsheetOf(object->ParentObject), QXWS_LoadModuleString(band.property, 64).c_str());
    char shown[260] = {};
    // The conversion reports the measure it used, and the painter keeps it until OK, when the
    // typed text is converted back from that same measure. The two calls have to agree, or an
    // untouched height would change.
    painter->GridHeightState = QXVM_WndOp5205(height.c_str(), shown, sizeof shown, QXVM_MEASURE_FROM_UNITS, 0, dialog);
    SetDlgItemTextA(dialog, QXWS_ITEM_GRID_HEIGHT_EDIT, shown);
    SendDlgItemMessageA(dialog, QXWS_ITEM_GRID_HEIGHT_EDIT, EM_LIMITTEXT, kShownHeightLength, 0);
    // Any measure other than inches is labelled as centimeters.
    const UINT unit = painter->GridHeightState == QXVM_MEASURE_INCHES ? QXWS_IDS_FORM_INCHES : QXWS_IDS_FORM_CENTIMETERS;
    SetDlgItemTextA(dialog, QXWS_ITEM_GRID_HEIGHT_UNIT, QXWS_LoadModuleString(unit, 64).c_str());
}

// The band takes the typed height (48 at least) and every object of the current object's kind
// in the rowsheet that height less 16.
void ApplyBandHeight(CQXWS_FormPainter* painter, HWND dialog) {
    const CQXWS_FormObject* current = PF_FormCurrentObject(painter);
    if (current == nullptr) return;
    CQXWS_Object* control = current->ParentObject;
    HWND rowsheet = RowsheetOf(control);
    char units[25] = {};
    QXVM_WndOp5205(ItemText(dialog, QXWS_ITEM_GRID_HEIGHT_EDIT).c_str(), units, sizeof units, painter->GridHeightState, 0, dialog);
    // Text that does not start with a number counts as 0 and so ends at the minimum. A result of
    // 30 gives a band of 48 and objects of 32; 100 gives a band of 100 and objects of 84.
    int height = std::atoi(units);
    if (height <= kSmallestBandHeight) height = kSmallestBandHeight;
    // Drawing is held back while the band and its objects change one by one. Each way out below
    // this line has to turn it on again.
    SendMessageA(rowsheet, WM_SETREDRAW, FALSE, 0);
    PF_UtilModify(rowsheet, (QXWS_LoadModuleString(BandOf(*current).property, 64) + "=" + std::to_string(height)).c_str());
    const FormRecord* record = control->FormRecord();
    // The list itself holds the position of the walk, since QXVM_ListNext is given nothing else; a
    // second walk of the same list inside the loop would disturb it.
    for (void* item = QXVM_ListFirst(record->objects); item != nullptr; item = QXVM_ListNext(record->objects)) {
        auto* object = static_cast<CQXWS_FormObject*>(item);
        if (object->FormObjectKind != current->FormObjectKind) continue;
        // The definition keeps pixels while the rowsheet takes units, so the same height is stored
        // twice in different measures. The flag, not the function's name, sets the direction of
        // the conversion.
        if (object->Definition != nullptr) object->Definition->Height = QXVM_PixelsToUnits(height - 16, QXVM_UNITS_TO_PIXELS_Y);
        PF_UtilModify(rowsheet, PF_UtilFillTemplate(QXWS_IDS_FORM_HEIGHT, object->Name(), height - 16).c_str());
    }
    SendMessageA(rowsheet, WM_SETREDRAW, TRUE, 0);
    // Turning drawing on again does not repaint what changed meanwhile, so the whole client area
    // is invalidated.
    InvalidateRect(rowsheet, kWholeClientArea, kEraseBackground);
    MarkChanged(painter, control);
    EndDialog(dialog, IDOK);
    // EndDialog only marks the dialog for closing and returns, so the rowsheet can still be
    // painted here without waiting for its next paint message.
    UpdateWindow(rowsheet);
}

// The current object takes the whole typed text, line breaks included.
void ApplyObjectText(CQXWS_FormPainter* painter, HWND dialog) {
    CQXWS_FormObject* object = PF_FormCurrentObject(painter);
    if (object == nullptr || object->Definition == nullptr) return;
    ControlDefinition* definition = object->Definition;
    // The copy is made on the painter's heap, where the old text is freed, and before that text is
    // touched: if the allocation fails, the object keeps its text and the dialog stays open.
    char* text = QXVM_HeapStrDup(painter->Heap, ItemText(dialog, QXWS_ITEM_GRID_TEXT_EDIT).c_str(), 0);
    if (text == nullptr) return;
    if (definition->Text != nullptr) QXVM_HeapFree(painter->Heap, definition->Text);
    definition->Text = text;
    // Comes after the definition has its new text, as the definition is what this call is given.
    PF_FormRSObjSetText(painter, object, definition);
    MarkChanged(painter, object->ParentObject);
    EndDialog(dialog, IDOK);
}

// The tables of the current rowsheet control's SELECT, kept in the painter while the dialog is
// open; the current update table chosen when it is among them.
void ListUpdateTables(CQXWS_FormPainter* painter, HWND dialog) {
    if (painter->CurrentRowsheet == nullptr) return;
    HWND rowsheet = RowsheetOf(painter->CurrentRowsheet);
    const std::string select = Described(rowsheet, "rowsheet.table.select.attribute");
    std::string reason;
    // The parsed query stays in the painter because OK looks up the chosen table in it; the dialog
    // procedure frees it at WM_DESTROY. When the SELECT does not parse, the list stays empty.
    if (!QXVM_SqlParseSelectAttr(select.c_str(), painter->Heap, painter->AllocationGroup, &painter->UpdateTableState, &reason))
        return;
    const std::vector<SqlQueryTable>* tables = nullptr;
    const SqlQueryTable* single = nullptr;
    QXVM_SqlQueryLists(painter->UpdateTableState, &tables, &single);
    if (tables == nullptr) return;
    HWND list = GetDlgItem(dialog, QXWS_ITEM_UPDATE_TABLE_LIST);
    for (const SqlQueryTable& table : *tables) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(table.Name.c_str()));
    const std::string update = Described(rowsheet, "rowsheet.table.updatetable");
    // Starting at -1 searches the whole list. The match is on the full name without regard to
    // case; an answer such as "?" is not found and leaves nothing selected.
    const LRESULT found = update.empty() ? LB_ERR : SendMessageA(list, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(update.c_str()));
    if (found >= 0) SendMessageA(list, LB_SETCURSEL, WPARAM(found), 0);
}

// The chosen table becomes the update table when its key columns could be marked; otherwise
// the refusal is shown and the dialog stays.
void ApplyUpdateTable(CQXWS_FormPainter* painter, HWND dialog) {
    const std::string chosen = ListChoice(GetDlgItem(dialog, QXWS_ITEM_UPDATE_TABLE_LIST));
    // OK without a selection does nothing, and the dialog stays open.
    if (chosen.empty() || painter->UpdateTableState == nullptr || painter->CurrentRowsheet == nullptr) return;
    HCURSOR cursor = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    QXSYS_StatusMessage(painter->Context, g_qxwsProcess.workspaceInstance, QXWS_IDS_FORM_SETTING_UPDATE_TABLE, 0);
    CQXWS_Object* control = painter->CurrentRowsheet;
    HWND rowsheet = RowsheetOf(control);
    const SqlQueryTable* table = nullptr;
    // Looked up by name rather than list index, so the order of the list need not follow the
    // query's. Case is ignored, and the last match counts.
    for (const SqlQueryTable& candidate : painter->UpdateTableState->Tables)
        if (lstrcmpiA(candidate.Name.c_str(), chosen.c_str()) == 0) table = &candidate;
    // The key columns come first: the update table is written only once they are marked. A name
    // not found in the query ends in the same message as a refusal.
    if (table != nullptr && PF_FormSetKeyColumns(painter, table, control->FormRecord(), rowsheet)) {
        // Quoting works on a copy, which leaves the name in the parsed query as it was.
        std::string name = table->Name;
        PF_UtilQuoteString(painter, name);
        PF_UtilModify(rowsheet, PF_UtilFillTemplate(QXWS_IDS_FORM_UPDATE_TABLE, name.c_str()).c_str());
        MarkChanged(painter, control);
        EndDialog(dialog, IDOK);
    } else {
        char title[260] = {};
        GetWindowTextA(dialog, title, sizeof title);
        QXSYS_MessageBoxFmt(painter->Context, dialog, title, MB_ICONSTOP, g_qxwsProcess.workspaceInstance,
                            QXWS_IDS_FORM_NO_TABLE_INDEX);
    }
    // Reached after success and refusal alike, so the idle status and the earlier cursor return
    // either way.
    QXSYS_StatusMessage(painter->Context, g_qxwsProcess.workspaceInstance, QXWS_IDS_IDLE_STATUS, 0);
    SetCursor(cursor);
}

// Names are compared exactly, case included. This moves the position of the record's object list,
// so it must not be called from within a walk of that list.
bool HasObjectNamed(const FormRecord* record, const char* name) {
    for (void* item = QXVM_ListFirst(record->objects); item != nullptr; item = QXVM_ListNext(record->objects))
        if (std::string(static_cast<CQXWS_Object*>(item)->Name()) == name) return true;
    return false;
}

void ListFreeColumns(CQXWS_FormPainter* painter, HWND dialog) {
    const FormRecord* record = painter->CurrentRowsheet != nullptr ? painter->CurrentRowsheet->FormRecord() : nullptr;
    if (record == nullptr || record->columns == nullptr || record->objects == nullptr) return;
    HWND list = GetDlgItem(dialog, QXWS_ITEM_SELECT_COLUMN_LIST);
    // Walks the columns while the name test walks the objects; the two lists keep separate
    // positions. Only columns without an object of their name are offered.
    for (void* item = QXVM_ListFirst(record->columns); item != nullptr; item = QXVM_ListNext(record->columns)) {
        const auto* column = static_cast<const FormColumnRecord*>(item);
        if (!HasObjectNamed(record, column->name))
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(column->name));
    }
    // Has no effect on an empty list; OK then finds no selection and leaves the dialog open.
    SendMessageA(list, LB_SETCURSEL, 0, 0);
}

// The selected column by its name, and its place.
bool TakeChoice(CQXWS_FormPainter* painter, HWND dialog) {
    HWND list = GetDlgItem(dialog, QXWS_ITEM_SELECT_COLUMN_LIST);
    if (SendMessageA(list, LB_GETCURSEL, 0, 0) < 0) return false;
    const std::string text = ListChoice(list);
    // A selection implies a current rowsheet with a record and columns, because the list is left
    // empty without them.
    const FormRecord* record = painter->CurrentRowsheet->FormRecord();
    painter->ChosenColumn = nullptr;
    // Counts from 1 through all the record's columns, not just those listed. With columns a, b and
    // c and an object for a, the list offers b and c, and choosing c gives position 3.
    painter->ChosenColumnPosition = 1;
    for (void* item = QXVM_ListFirst(record->columns); item != nullptr; item = QXVM_ListNext(record->columns)) {
        const auto* column = static_cast<const FormColumnRecord*>(item);
        if (text == column->name) {
            painter->ChosenColumn = column;
            return true;
        }
        ++painter->ChosenColumnPosition;
    }
    return true;
}

}  // namespace

INT_PTR CALLBACK PF_DlgColProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    CQXWS_FormPainter* painter = PainterOf(dialog, message, lParam);
    if (painter == nullptr) return FALSE;
    if (message == WM_INITDIALOG) ListFreeColumns(painter, dialog);
    if (message != WM_COMMAND) return FALSE;
    const int id = LOWORD(wParam);
    // The double click posts an OK command instead of ending the dialog, so the choice is taken in
    // one place. An OK without a selection falls through to the last branch, which ignores it.
    if (id == QXWS_ITEM_SELECT_COLUMN_LIST && HIWORD(wParam) == LBN_DBLCLK)
        PostOk(dialog);
    else if (id == IDOK && TakeChoice(painter, dialog))
        EndDialog(dialog, IDOK);
    else
        CancelOrHelp(painter, dialog, id, QXWS_HELP_SELECT_COLUMN);
    return FALSE;
}

INT_PTR CALLBACK PF_DlgGridHgtProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    CQXWS_FormPainter* painter = PainterOf(dialog, message, lParam);
    if (painter == nullptr) return FALSE;
    if (message == WM_INITDIALOG) ShowBandHeight(painter, dialog);
    if (message != WM_COMMAND) return FALSE;
    const CQXWS_FormObject* current = PF_FormCurrentObject(painter);
    // Help follows the band being edited; without a current form object it is the header's.
    const DWORD help = current != nullptr ? BandOf(*current).help : QXWS_HELP_HEADER_HEIGHT;
    if (LOWORD(wParam) == IDOK) ApplyBandHeight(painter, dialog);
    else CancelOrHelp(painter, dialog, LOWORD(wParam), help);
    return FALSE;
}

INT_PTR CALLBACK PF_DlgGridTextProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    CQXWS_FormPainter* painter = PainterOf(dialog, message, lParam);
    if (painter == nullptr) return FALSE;
    if (message == WM_INITDIALOG) {
        const CQXWS_FormObject* object = PF_FormCurrentObject(painter);
        if (object != nullptr && object->Definition != nullptr && object->Definition->Text != nullptr)
            SetDlgItemTextA(dialog, QXWS_ITEM_GRID_TEXT_EDIT, object->Definition->Text);
    }
    if (message != WM_COMMAND) return FALSE;
    if (LOWORD(wParam) == IDOK) ApplyObjectText(painter, dialog);
    else CancelOrHelp(painter, dialog, LOWORD(wParam), QXWS_HELP_GRID_TEXT);
    return FALSE;
}

// Ends with IDYES for master, IDNO for detail and IDCANCEL for cancel, so the caller must tell
// three results apart. Master is chosen at the start.
INT_PTR CALLBACK PF_DlgMstDtlProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    CQXWS_FormPainter* painter = PainterOf(dialog, message, lParam);
    if (painter == nullptr) return FALSE;
    if (message == WM_INITDIALOG)
        CheckRadioButton(dialog, QXWS_ITEM_DATA_SOURCE_DETAIL, QXWS_ITEM_DATA_SOURCE_MASTER, QXWS_ITEM_DATA_SOURCE_MASTER);
    if (message != WM_COMMAND) return FALSE;
    const int id = LOWORD(wParam);
    const bool radio = id == QXWS_ITEM_DATA_SOURCE_DETAIL || id == QXWS_ITEM_DATA_SOURCE_MASTER;
    // Tested before the plain radio branch, which takes every other notification of the two
    // buttons and would swallow the double click.
    if (radio && HIWORD(wParam) == BN_DOUBLECLICKED)
        PostOk(dialog);
    else if (radio)
        CheckRadioButton(dialog, QXWS_ITEM_DATA_SOURCE_DETAIL, QXWS_ITEM_DATA_SOURCE_MASTER, id);
    else if (id == IDOK)
        EndDialog(dialog, IsDlgButtonChecked(dialog, QXWS_ITEM_DATA_SOURCE_MASTER) == BST_CHECKED ? IDYES : IDNO);
    else
        CancelOrHelp(painter, dialog, id, QXWS_HELP_SELECT_DATA_SOURCE);
    return FALSE;
}

INT_PTR CALLBACK PF_DlgUpdateProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    CQXWS_FormPainter* painter = PainterOf(dialog, message, lParam);
    if (painter == nullptr) return FALSE;
    if (message == WM_INITDIALOG) ListUpdateTables(painter, dialog);
    // Freed here rather than at OK or Cancel, so that every way of closing the dialog releases the
    // query. The null keeps the painter from holding a freed pointer once the dialog is gone.
    if (message == WM_DESTROY && painter->UpdateTableState != nullptr) {
        QXVM_SqlFreeQuery(painter->Heap, painter->UpdateTableState);
        painter->UpdateTableState = nullptr;
    }
    if (message != WM_COMMAND) return FALSE;
    const int id = LOWORD(wParam);
    if (id == QXWS_ITEM_UPDATE_TABLE_LIST && HIWORD(wParam) == LBN_DBLCLK)
        PostOk(dialog);
    else if (id == IDOK)
        ApplyUpdateTable(painter, dialog);
    else
        CancelOrHelp(painter, dialog, id, QXWS_HELP_SELECT_UPDATE_TABLE);
    return FALSE;
}

// Null when nothing is current or the current control is not a form object, such as a rowsheet
// control itself. The dialogs check for this before using it.
CQXWS_FormObject* PF_FormCurrentObject(CQXWS_FormPainter* painter) {
    return dynamic_cast<CQXWS_FormObject*>(painter->CurrentControl);
}

// Returns only when the dialog has closed, with the value given to EndDialog, or with 0 or -1 when
// it could not be shown. The painter passed as the last argument is what PainterOf stores, so a
// procedure run this way must fetch it there.
INT_PTR PF_FormRunDialog(CQXWS_FormPainter* painter, UINT templateId, DLGPROC procedure) {
    return DialogBoxParamA(g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(templateId), painter->Window(), procedure,
                           reinterpret_cast<LPARAM>(painter));
}

// After true, the painter's ChosenColumn and ChosenColumnPosition describe the choice. After false
// they keep whatever an earlier run left, so read them only on success.
bool PF_FormSelectColumn(CQXWS_FormPainter* painter) {
    return PF_FormRunDialog(painter, QXWS_DIALOG_SELECT_COLUMN, PF_DlgColProc) == IDOK;
}
