/*
 * Saves the update table and column value lists of a form's rowsheet, puts them back later, and
 * carries out commands that choose or change a rowsheet control. A save makes one heap record;
 * restoring with a phase other than 1 writes the value lists back and can post the record to the
 * frame window. Phase 1, called directly or when that message arrives, settles the update table
 * and frees the record. Posted records wait in PendingUpdateSettings, which decides whether an
 * arriving pointer may still be used. The commands find their control, modify its rowsheet and
 * mark the form changed.
 */
#include "painters/form/update_setup.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "framework/module/module_startup.h"
#include "framework/module/module_strings.h"
#include "framework/painter/command_ids.h"
#include "painters/form/form_dialogs.h"
#include "painters/form/form_object_records.h"
#include "painters/form/form_painter.h"
#include "painters/form/form_painter_pending.h"
#include "painters/form/form_record.h"
#include "painters/form/form_utilities.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxrsp/update_properties.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxdts/database_catalog.h"
#include "platform/qxvm/qxvm.h"
#include "platform/qxvm/select_text.h"
#include "surface/surface_objects.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/update_setup_strings.h"
#include "surface/objects/form_object.h"
#include "surface/objects/visual_object.h"

namespace {

constexpr int kTextCapacity = 260;
constexpr UINT kMasterOrDetailDialog = QXWS_DIALOG_SELECT_DATA_SOURCE;
constexpr INT_PTR kChoseMaster = 6;
constexpr INT_PTR kChoseDetail = 7;

// The answer of one Describe; none when the rowsheet gives nothing back.
std::optional<std::string> Describe(HWND rowsheet, const std::string& expression) {
    // The answer belongs to the rowsheet's library, so it is copied and then given back through
    // the same window. No answer and an empty answer stay distinct for the callers.
    char* answer = QXRSE_Describe(rowsheet, expression.c_str());
    if (answer == nullptr) return std::nullopt;
    std::string text = answer;
    QXRSE_FreeText(rowsheet, answer);
    return text;
}

// Takes a snapshot of the list. QXVM_ListNext gets nothing but the list, so the position is kept
// there, and a second walk inside the first would disturb it. With the copy, callers can nest
// walks, go backwards or free the entries as they go.
std::vector<void*> Items(QXVM_LIST list) {
    std::vector<void*> items;
    for (void* item = QXVM_ListFirst(list); item != nullptr; item = QXVM_ListNext(list)) items.push_back(item);
    return items;
}

// The first form object of the record with that name (case ignored); only a column when asked.
CQXWS_FormObject* ObjectNamed(const FormRecord* record, const char* name, bool columnOnly) {
    if (record == nullptr || record->objects == nullptr || name == nullptr) return nullptr;
    for (void* item : Items(record->objects)) {
        auto* object = static_cast<CQXWS_FormObject*>(item);
        // Another kind of object with the same name is passed over here, so the search goes on to
        // the column.
        if (columnOnly && object->FormObjectKind != QXWS_FORM_OBJECT_COLUMN) continue;
        if (lstrcmpiA(object->Name(), name) == 0) return object;
    }
    return nullptr;
}

// The table and column parts of a database name "table.column", split at its last dot.
std::optional<std::pair<std::string, std::string>> SplitDbName(const char* dbName) {
    const std::string text = dbName != nullptr ? dbName : "";
    // "dbo.orders.id" gives "dbo.orders" and "id". A null name or one without a dot gives no
    // parts, and callers skip such a column.
    const size_t dot = text.rfind('.');
    if (dot == std::string::npos) return std::nullopt;
    return std::pair{text.substr(0, dot), text.substr(dot + 1)};
}

std::vector<std::string> KeyNames(const char* list) {
    std::vector<std::string> names;
    // The names lie one after another, each ended by a zero, and an empty name ends the list: id,
    // zero, line, zero, zero gives "id" and "line". A null list gives no names.
    for (const char* name = list; name != nullptr && *name != '\0'; name += std::strlen(name) + 1) names.emplace_back(name);
    return names;
}

// Table, column and key names are matched without regard to case, so "ORDERS" and "orders" are the
// same table.
bool SameText(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& one : names)
        if (SameText(one, name)) return true;
    return false;
}

// The two strings go first, because their pointers are kept in the entry itself.
void FreeValues(QXVM_HEAP heap, FormColumnValues* entry) {
    QXVM_HeapFree(heap, entry->columnName);
    QXVM_HeapFree(heap, entry->values);
    QXVM_HeapFree(heap, entry);
}

void FreeValueLists(QXVM_HEAP heap, FormUpdateSettings* settings) {
    if (settings->valueLists == nullptr) return;
    std::vector<void*> entries = Items(settings->valueLists);
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) FreeValues(heap, static_cast<FormColumnValues*>(*entry));
    QXVM_ListDestroy(settings->valueLists);
    // Clearing the pointer makes a second call do nothing. PF_FormFreeUpdateSettings depends on
    // this when the value lists were already put back and freed.
    settings->valueLists = nullptr;
}

// The values of one saved column put back on its column object (an editmask column keeps a
// spin that was off).
void PutValuesBack(CQXWS_ControlPainter* painter, HWND rowsheet, const FormRecord* record, const FormColumnValues& entry) {
    // The column is looked up again by its saved name, since the record may hold other objects by
    // now. A column that is gone loses its saved values without any message.
    CQXWS_FormObject* object = ObjectNamed(record, entry.columnName, true);
    if (object == nullptr) return;
    const std::string name = object->Name();
    bool spinOff = false;
    // The spin setting is read before the values are written, because only then does it show the
    // earlier state. It is set to no again at the end if it was no here.
    if (const auto style = Describe(rowsheet, name + ".Edit.Style"); style && lstrcmpiA(style->c_str(), "editmask") == 0)
        if (const auto spin = Describe(rowsheet, name + ".editmask.spin"); spin && lstrcmpiA(spin->c_str(), "no") == 0) spinOff = true;
    // An empty text means that no values were saved for the column, so whatever the rowsheet has
    // now is left alone.
    if (entry.values[0] == '\0') return;
    // Escaped, so that a value holding a quote or a tilde comes back whole.
    std::string values = entry.values;
    PF_UtilQuoteString(painter, values);
    PF_UtilModify(rowsheet, (name + ".values='" + values + "'").c_str());
    if (spinOff) PF_UtilModify(rowsheet, (name + ".editmask.spin=no").c_str());
}

// The update table of phase 1: the saved one while its keys are on the form, the only table
// of a one-table SELECT when none was saved, else the first whose keys are all on the form.
const SqlQueryTable* ChooseUpdateTable(CQXWS_ControlPainter* painter, FormUpdateSettings* settings, const SqlQuery* query,
                                       FormRecord* record, HWND rowsheet) {
    const std::vector<SqlQueryTable>* tables = nullptr;
    const SqlQueryTable* single = nullptr;
    QXVM_SqlQueryLists(query, &tables, &single);
    if (settings->updateTable[0] == '\0') {
        // A single table is taken without the key test, so on this path no key, update or tab
        // settings are written.
        if (single != nullptr) return single;
    } else {
        for (const SqlQueryTable& table : *tables) {
            if (!SameText(table.Name, settings->updateTable)) continue;
            // This call is both test and action: when it returns TRUE it has already set the key
            // and update columns. The search must therefore end at the first success, or the
            // columns of a second table would be set as well.
            if (PF_FormSetKeyColumns(painter, &table, record, rowsheet)) return &table;
            // The saved table is in the SELECT but its keys are not all on the form, so its name
            // is blanked and the search below tries the tables in the order of the SELECT. A saved
            // name that the SELECT no longer contains leads to the same search.
            settings->updateTable[0] = '\0';
            break;
        }
    }
    for (const SqlQueryTable& table : *tables)
        if (PF_FormSetKeyColumns(painter, &table, record, rowsheet)) return &table;
    return nullptr;
}

// Uses up the settings: they are freed on every path, so control, record and window are fetched
// first. Needs a non-null updateTable, which the caller checks. Returns 0 when the rowsheet ends
// up with an update table and 1 after the warning.
LONG SetUpdateTable(CQXWS_ControlPainter* painter, FormUpdateSettings* settings) {
    CQXWS_Object* control = settings->control;
    FormRecord* record = control->FormRecord();
    HWND rowsheet = control->Definition->Window;
    SqlQuery* query = nullptr;
    const std::optional<std::string> select = Describe(rowsheet, "rowsheet.table.select.attribute");
    std::string reason;
    if (select && QXVM_SqlParseSelectAttr(select->c_str(), painter->Heap, 0, &query, &reason)) {
        if (const SqlQueryTable* chosen = ChooseUpdateTable(painter, settings, query, record, rowsheet)) {
            // The chosen table lies inside the parsed query. Its name is copied, both for quoting
            // and because the query is freed right after.
            std::string name = chosen->Name;
            PF_UtilQuoteString(painter, name);
            PF_UtilModify(rowsheet, PF_UtilFillTemplate(QXWS_IDS_FORM_UPDATE_TABLE, name.c_str()).c_str());
        }
        QXVM_SqlFreeQuery(painter->Heap, query);
    }
    PF_FormFreeUpdateSettings(painter, settings);
    // The rowsheet itself is asked, not the choice made above. A table it already had therefore
    // counts even when the SELECT could not be parsed. An answer that is missing, empty or begins
    // with "?" counts as no table.
    const std::optional<std::string> table = Describe(rowsheet, "rowsheet.table.updatetable");
    if (table && !table->empty() && (*table)[0] != '?') return 0;
    const std::string title = QXWS_LoadModuleString(QXWS_IDS_FORM_CAPTION, kTextCapacity);
    QXSYS_MessageBoxFmt(painter->Context, painter->Window(), title.c_str(), MB_ICONEXCLAMATION | MB_OK,
                        g_qxwsProcess.workspaceInstance, QXWS_IDS_FORM_NO_UPDATE_TABLE);
    return 1;
}

// The form rowsheet control that holds the form object, or none.
CQXWS_Object* HoldingControl(CQXWS_ControlPainter* painter, const CQXWS_Object* object) {
    // Objects are compared by address, so equal names on two rowsheets of a master/detail form
    // cannot be mixed up.
    for (CQXWS_Object* control : PF_FormRowsheetControls(painter))
        for (void* item : Items(control->FormRecord()->objects))
            if (item == object) return control;
    return nullptr;
}

void MarkChanged(CQXWS_FormPainter* painter, CQXWS_Object* control) {
    // The form painter, the record and its temporary state each keep their own flag, and all three
    // are set together.
    painter->Modified = 1;
    control->FormRecord()->modified = control->FormRecord()->tempModified = 1;
}

// The rowsheet controls of a form by the part they play, and what sort of form they make.
struct FormControls {
    // None stays when no control has one of the known style codes. The pointers are filled
    // independently of the category, so a pointer may be null even when the category suggests it.
    enum Category { None, FreeForm, Grid, OneToMany, ManyToOne } category = None;
    CQXWS_Object* freeForm = nullptr;
    CQXWS_Object* grid = nullptr;
    CQXWS_Object* master = nullptr;
    CQXWS_Object* detail = nullptr;
};

FormControls SortControls(CQXWS_FormPainter* painter) {
    FormControls found;
    for (CQXWS_Object* control : PF_FormRowsheetControls(painter)) {
        switch (control->FormRecord()->styleCode) {
        case QXWS_FORM_CODE_FREEFORM:
            found.freeForm = control;
            // A freeform only counts while nothing else was found, whereas a grid overwrites it. A
            // form with both is thus a Grid in either order, with both pointers set.
            if (found.category == FormControls::None) found.category = FormControls::FreeForm;
            break;
        case QXWS_FORM_CODE_GRID:
            found.grid = control;
            found.category = FormControls::Grid;
            break;
        case QXWS_FORM_CODE_MASTER_12MANY:
        case QXWS_FORM_CODE_DETAIL_12MANY:
            (control->FormRecord()->styleCode == QXWS_FORM_CODE_MASTER_12MANY ? found.master : found.detail) = control;
            // One half of the pair is enough to set the category, so users of master and detail
            // must check each for null.
            found.category = FormControls::OneToMany;
            break;
        case QXWS_FORM_CODE_MASTER_MANY21:
        case QXWS_FORM_CODE_DETAIL_MANY21:
            (control->FormRecord()->styleCode == QXWS_FORM_CODE_MASTER_MANY21 ? found.master : found.detail) = control;
            found.category = FormControls::ManyToOne;
            break;
        default:
            break;
        }
    }
    return found;
}

}  // namespace

// Returns a record on the painter's heap that the caller must pass on to a restore or free call.
// Null means that the control, its form record, its definition or the memory was missing. The
// restore and free functions accept null, so the result can be passed on unchecked.
FormUpdateSettings* PF_FormSaveUpdateSettings(CQXWS_ControlPainter* painter, CQXWS_Object* target, CQXWS_Object* control) {
    if (control == nullptr || control->FormRecord() == nullptr || control->Definition == nullptr) return nullptr;
    bool gridBeside = false;
    const bool freeForm = control->FormRecord()->styleCode == QXWS_FORM_CODE_FREEFORM ||
                          (target != nullptr && target->FormRecord() != nullptr && target->FormRecord()->styleCode == QXWS_FORM_CODE_FREEFORM);
    // Looks for a grid on the same form when either the control or the target is a freeform.
    if (freeForm)
        for (CQXWS_Object* other : PF_FormRowsheetControls(painter))
            if (other->FormRecord()->styleCode == QXWS_FORM_CODE_GRID) gridBeside = true;
    auto* settings = static_cast<FormUpdateSettings*>(QXVM_HeapAlloc(painter->Heap, sizeof(FormUpdateSettings), 0));
    if (settings == nullptr) return nullptr;
    *settings = FormUpdateSettings{nullptr, control, QXVM_ListCreate(painter->Heap, 0)};
    HWND rowsheet = control->Definition->Window;
    // With a grid beside the freeform, updateTable stays null, which tells phase 1 to free the
    // record and change nothing. An empty string is different: it means that no table was set, and
    // phase 1 then looks for one.
    if (!gridBeside) settings->updateTable = QXVM_HeapStrDup(painter->Heap, Describe(rowsheet, "rowsheet.table.updatetable").value_or("").c_str(), 0);
    // Without a list the update table alone is saved; the restore skips the value lists when the
    // pointer is null.
    if (settings->valueLists == nullptr) return settings;
    for (void* item : Items(control->FormRecord()->objects)) {
        auto* object = static_cast<CQXWS_FormObject*>(item);
        if (object->FormObjectKind != QXWS_FORM_OBJECT_COLUMN) continue;
        std::string values = Describe(rowsheet, std::string(object->Name()) + ".values").value_or("");
        // An answer beginning with "?" is not a value list. It is saved as empty, which
        // PutValuesBack takes as nothing to write.
        if (!values.empty() && values[0] == '?') values.clear();
        auto* entry = static_cast<FormColumnValues*>(QXVM_HeapAlloc(painter->Heap, sizeof(FormColumnValues), 0));
        // If memory runs out for one entry, only that column's values are lost and the save goes
        // on.
        if (entry == nullptr) continue;
        *entry = FormColumnValues{QXVM_HeapStrDup(painter->Heap, object->Name(), 0), QXVM_HeapStrDup(painter->Heap, values.c_str(), 0)};
        QXVM_ListAppend(settings->valueLists, entry);
    }
    return settings;
}

void PF_FormFreeUpdateSettings(CQXWS_ControlPainter* painter, FormUpdateSettings* settings) {
    if (settings == nullptr) return;
    FreeValueLists(painter->Heap, settings);
    if (settings->updateTable != nullptr) QXVM_HeapFree(painter->Heap, settings->updateTable);
    // A message carrying this record may still be in the queue. Once the record is off the pending
    // list, PF_FormRestorePostedUpdateSettings ignores that message instead of using freed memory.
    if (CQXWS_FormPainter* form = QXWS_AsFormPainter(painter)) std::erase(form->PendingUpdateSettings, settings);
    QXVM_HeapFree(painter->Heap, settings);
}

// Phase 1 always ends the life of the record; any other phase keeps it. In the second case it
// belongs to the pending list if it was posted, else still to the caller. A result other than 0
// comes only from phase 1, when no update table could be found.
LONG PF_FormRestoreUpdateSettings(CQXWS_ControlPainter* painter, FormUpdateSettings* settings, int phase, BOOL post) {
    if (settings == nullptr) return 0;
    if (phase == 1) {
        if (settings->updateTable == nullptr) {
            PF_FormFreeUpdateSettings(painter, settings);
            return 0;
        }
        return SetUpdateTable(painter, settings);
    }
    if (settings->valueLists != nullptr) {
        const FormRecord* record = settings->control->FormRecord();
        HWND rowsheet = settings->control->Definition->Window;
        std::vector<void*> entries = Items(settings->valueLists);
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
            PutValuesBack(painter, rowsheet, record, *static_cast<FormColumnValues*>(*entry));
        // The lists have done their work, so a posted record travels with just its update table
        // and control.
        FreeValueLists(painter->Heap, settings);
    }
    CQXWS_FormPainter* form = QXWS_AsFormPainter(painter);
    if (post && form != nullptr) {
        // The record is listed before the message is posted, since the handler accepts listed
        // records only.
        form->PendingUpdateSettings.push_back(settings);
        PostMessageA(painter->Context->FrameWindow, WM_COMMAND, QXWS_CMD_POSTED_UPDATE_SETTINGS, reinterpret_cast<LPARAM>(settings));
    }
    return 0;
}

void PF_FormRestorePostedUpdateSettings(CQXWS_FormPainter* painter, FormUpdateSettings* settings) {
    auto& pending = painter->PendingUpdateSettings;
    // The pointer is compared but not read, because the record may have been freed since the
    // message was posted.
    if (std::find(pending.begin(), pending.end(), settings) == pending.end()) return;
    std::erase(pending, settings);
    // The control may have gone while the record travelled.
    const std::vector<CQXWS_Object*> controls = PF_FormRowsheetControls(painter);
    // The saved control is likewise only compared with the controls now on the form. If it is gone
    // the record is freed, else phase 1 runs and frees it.
    if (std::find(controls.begin(), controls.end(), settings->control) == controls.end()) PF_FormFreeUpdateSettings(painter, settings);
    else PF_FormRestoreUpdateSettings(painter, settings, 1, FALSE);
}

// Works in two passes: the first checks that every key of the table is on the form, the second
// writes the settings. A missing key therefore returns FALSE with nothing changed, which lets
// ChooseUpdateTable try one table after another.
BOOL PF_FormSetKeyColumns(CQXWS_ControlPainter* painter, const SqlQueryTable* table, FormRecord* record, HWND rowsheet) {
    if (table == nullptr || record == nullptr) return FALSE;
    DbTransaction* transaction = painter->Context->Database;
    char* list = nullptr;
    // The list handed out here goes back through QXVM_DbOp5373 on both ways out below, so a new
    // return has to do the same.
    if (!QXVM_DbOp5372(transaction, table->Name.c_str(), table->Owner.c_str(), &list) || list == nullptr) return FALSE;
    const std::vector<std::string> keys = KeyNames(list);
    const std::vector<void*> columns = Items(record->columns);
    for (const std::string& key : keys) {
        bool onForm = false;
        for (void* item : columns) {
            // Key "id" of table "orders" is on the form when some column has the database name
            // "orders.id".
            const auto parts = SplitDbName(static_cast<FormColumnRecord*>(item)->dbName);
            if (parts && SameText(parts->first, table->Name) && SameText(parts->second, key)) onForm = true;
        }
        if (!onForm) {
            QXVM_DbOp5373(transaction, list);
            return FALSE;
        }
    }
    for (void* item : columns) {
        const auto* column = static_cast<FormColumnRecord*>(item);
        CQXWS_FormObject* object = ObjectNamed(record, column->name, false);
        const auto parts = SplitDbName(column->dbName);
        if (!parts) continue;
        const std::string name = column->name;
        if (SameText(parts->first, table->Name)) {
            // Key columns get both settings, other columns of the table only the second:
            // "id.key=yes id.update=yes" against "total.update=yes".
            std::string text = Contains(keys, parts->second) ? name + ".key=yes " : std::string();
            text += name + ".update=yes";
            // Only a column without a tab order gets one, ten times its column number, so column 3
            // gets 30. An order that is already set stays as it is.
            if (object != nullptr && object->Definition != nullptr && object->Definition->TabOrder == 0) {
                const SHORT order = SHORT(10 * SHORT(QXRSE_GetColumnNumber(rowsheet, column->name)));
                object->Definition->TabOrder = order;
                text += " " + name + ".tabsequence=" + std::to_string(order);
            }
            PF_UtilModify(rowsheet, text.c_str());
        } else if (object != nullptr) {
            // Columns of other tables are taken out of the tab order, in the rowsheet and in the
            // object's definition alike, so that the two agree.
            PF_UtilModify(rowsheet, (name + ".tabsequence=0").c_str());
            if (object->Definition != nullptr) object->Definition->TabOrder = 0;
        }
    }
    QXVM_DbOp5373(transaction, list);
    return TRUE;
}

// FALSE means that the form has no known rowsheet style or that the user cancelled. TRUE does not
// promise a target: CurrentRowsheet can keep its old value, even null, so callers check it.
BOOL PF_FormSelectTargetRS(CQXWS_FormPainter* painter, UINT commandId) {
    const FormControls found = SortControls(painter);
    if (found.category == FormControls::None) return FALSE;
    const bool pair = found.category == FormControls::OneToMany || found.category == FormControls::ManyToOne;
    // Only these two commands ask which half is meant. Other commands on a master/detail form
    // follow the current control in the switch below.
    if (pair && (commandId == QXWS_CMD_DATA_SOURCE || commandId == QXWS_CMD_FORM_UPDATE_PROPERTIES)) {
        const INT_PTR chosen = DialogBoxParamA(g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(kMasterOrDetailDialog),
                                               painter->Window(), PF_DlgMstDtlProc, reinterpret_cast<LPARAM>(painter));
        if (chosen == kChoseMaster && found.master != nullptr) painter->CurrentRowsheet = found.master;
        else if (chosen == kChoseDetail && found.detail != nullptr) painter->CurrentRowsheet = found.detail;
        else if (chosen == IDCANCEL) return FALSE;
        // Without the dialog the command works on the current control, as the others do.
        if (chosen != -1) return TRUE;
    }
    switch (found.category) {
    case FormControls::FreeForm:
        painter->CurrentRowsheet = found.freeForm;
        break;
    case FormControls::Grid:
        painter->CurrentRowsheet = found.grid;
        break;
    default:
        // Reached by master/detail forms. A current control that is itself a rowsheet becomes the
        // target, an object inside one leads to the rowsheet holding it, and otherwise the target
        // stays as it was.
        if (CQXWS_Object* current = painter->CurrentControl) {
            if ((current->AttributeFlags & QXWS_ATTR_FORM_ROWSHEET) != 0 && current->FormRecord() != nullptr)
                painter->CurrentRowsheet = current;
            else if (CQXWS_Object* holder = HoldingControl(painter, current))
                painter->CurrentRowsheet = holder;
        }
        break;
    }
    return TRUE;
}

namespace {

// The object a form object's command acts on: the one its shortcut menu was opened on, else
// the first selected one.
CQXWS_Object* CurrentFormObject(CQXWS_FormPainter* painter) {
    return painter->CurrentControl != nullptr ? painter->CurrentControl : QXWS_FirstSelected(painter);
}

// Turns a yes/no setting of the current column (the template names it) over: an answer that
// begins with y, in either case, becomes no, any other yes; no answer changes nothing.
void ToggleCurrentColumn(CQXWS_FormPainter* painter, UINT templateId) {
    CQXWS_Object* current = CurrentFormObject(painter);
    CQXWS_Object* control = current != nullptr ? HoldingControl(painter, current) : nullptr;
    if (control == nullptr || control->Definition == nullptr) return;
    HWND rowsheet = control->Definition->Window;
    // The filled template serves twice: as the question to the rowsheet and, with "=yes" or "=no"
    // added, as the change. An answer of "yes" or "Y" adds "=no"; an empty one adds "=yes".
    std::string text = PF_UtilFillTemplate(templateId, current->Name());
    const std::optional<std::string> answer = Describe(rowsheet, text);
    if (!answer) return;
    text += !answer->empty() && ((*answer)[0] == 'y' || (*answer)[0] == 'Y') ? "=no" : "=yes";
    PF_UtilModify(rowsheet, text.c_str());
    MarkChanged(painter, control);
}

}  // namespace

void PF_FormToggleOverrideEdit(CQXWS_FormPainter* painter) { ToggleCurrentColumn(painter, QXWS_IDS_FORM_OVERRIDE_EDIT); }

void PF_FormToggleCriteriaRequired(CQXWS_FormPainter* painter) { ToggleCurrentColumn(painter, QXWS_IDS_FORM_CRITERIA_REQUIRED); }

void PF_FormToggleGridLines(CQXWS_FormPainter* painter) {
    CQXWS_Object* current = CurrentFormObject(painter);
    CQXWS_Object* control = current != nullptr ? HoldingControl(painter, current) : nullptr;
    if (control == nullptr || control->Definition == nullptr) return;
    HWND rowsheet = control->Definition->Window;
    const std::optional<std::string> answer = Describe(rowsheet, "rowsheet.grid.lines");
    // No answer or one beginning with 0 turns the lines on, anything else turns them off: "0"
    // gives 1 and "2" gives 0. Unlike the column toggles, a missing answer still leads to a
    // change.
    const int lines = !answer || answer->rfind('0', 0) == 0 ? 1 : 0;
    PF_UtilModify(rowsheet, ("rowsheet.grid.lines=" + std::to_string(lines)).c_str());
    MarkChanged(painter, control);
}

void PF_FormEditUpdateProperties(CQXWS_FormPainter* painter, UINT commandId) {
    QXSYS_UpdateToolbars(painter->Context, painter->Window());
    if (!PF_FormSelectTargetRS(painter, commandId) || painter->CurrentRowsheet == nullptr) return;
    CQXWS_Object* control = painter->CurrentRowsheet;
    // The title is not const because the dialog call takes a writable pointer to its characters.
    std::string title = QXWS_LoadModuleString(QXWS_IDS_FORM_CAPTION, kTextCapacity);
    // Only the low word of the result tells whether something changed; the high word is ignored.
    if (LOWORD(QXRSP_EditUpdateProperties(painter->Context, painter->Window(), control->Definition->Window, title.data())) != 0)
        MarkChanged(painter, control);
}

void PF_FormPromptForCriteria(CQXWS_FormPainter* painter) {
    for (CQXWS_Object* control : PF_FormRowsheetControls(painter)) {
        // Details are passed over, so on a master/detail form the master is the one edited.
        if ((control->FormRecord()->styleCode & QXWS_FORM_MASK_DETAIL) != 0 || control->Definition == nullptr) continue;
        std::string title = QXWS_LoadModuleString(QXWS_IDS_FORM_CAPTION, kTextCapacity);
        if (QXRSP_EditPromptForCriteria(painter->Window(), control->Definition->Window, painter->Context, painter->Heap, 0, title.data()) != 0)
            MarkChanged(painter, control);
        // The first suitable control ends the loop, whether or not the dialog changed anything, so
        // the user sees one dialog at most.
        return;
    }
}
