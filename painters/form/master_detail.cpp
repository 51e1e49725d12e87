/*
 * Runs the dialog that ties a form's master rowsheet to its detail. Opening it finds the two
 * controls, loads the table catalog and lists the key relationships between their tables; a stored
 * Tag is then matched to a key or spread over the column rows. A selected key and the column rows
 * exclude each other, and choosing one clears the other. OK turns the choice into column pairs,
 * which pass through script text, stored script, detail SELECT and Tag in that order, because the
 * steps fill in fields of the pairs that later ones write out. The catalog and the detail columns
 * pointing into it live on the painter until the dialog is destroyed.
 */
#include "painters/form/master_detail.h"

#include <cstring>
#include <optional>

#include "framework/module/module_startup.h"
#include "framework/module/module_strings.h"
#include "framework/module/wait_cursor.h"
#include "painters/form/form_object_records.h"
#include "painters/form/form_painter.h"
#include "painters/form/form_record.h"
#include "painters/form/form_utilities.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/qxvm.h"
#include "resources/master_detail_dialog.h"
#include "resources/master_detail_strings.h"
#include "resources/string_ids.h"
#include "surface/objects/object_root.h"

namespace {

// Capacity given when a module string is loaded, and the size of the title buffer in NotResolved.
constexpr int kTextCapacity = 260;
constexpr DWORD kHelpMasterDetail = 56;
constexpr const char* kSelectAttribute = "rowsheet.table.select.attribute";

// The lists are filled with this text and IsNone compares against it, so both sides must take it
// from the same string resource.
std::string NoneText() { return QXWS_LoadModuleString(QXWS_IDS_JOIN_NONE, kTextCapacity); }

void ShowStatus(CQXWS_FormPainter* painter, UINT id) {
    QXSYS_StatusMessage(painter->Context, g_qxwsProcess.workspaceInstance, id, 0);
}

// The text after the first (or last) "." of a name; the whole name without one.
std::string AfterDot(const std::string& name, bool last) {
    // With "owner.customer.id" the first "." gives "customer.id" and the last gives "id"; callers
    // pick the cut that fits the name they compare with.
    const size_t dot = last ? name.rfind('.') : name.find('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

// Compares without regard to case, by the user's locale, so "CUST_ID" and "cust_id" are the same
// name.
bool SameText(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

// A missing control, form record or column list gives an empty vector, so callers can loop without
// checks of their own. The records are borrowed from the control and must not be kept past a
// change of its columns.
std::vector<const FormColumnRecord*> RowsheetColumns(CQXWS_Object* control) {
    std::vector<const FormColumnRecord*> columns;
    const FormRecord* record = control != nullptr ? control->FormRecord() : nullptr;
    if (record == nullptr || record->columns == nullptr) return columns;
    for (QXVM_ListNode* node = record->columns->first; node != nullptr; node = node->next)
        columns.push_back(static_cast<const FormColumnRecord*>(node->item));
    return columns;
}

// The distinct table names of a control's columns (each database name cut at its last "."), in
// the order they first appear.
std::vector<std::string> TableNames(CQXWS_Object* control) {
    // The set's values are the set itself: nothing to free.
    QXVM_HashTable* set = QXVM_HashTableNew([](void*) {});
    std::vector<std::string> names;
    for (const FormColumnRecord* column : RowsheetColumns(control)) {
        // A column without a database name, or with one that has no ".", names no table and is
        // passed over. "owner.customer.id" gives the table "owner.customer".
        const std::string dbName = column->dbName != nullptr ? column->dbName : "";
        const size_t dot = dbName.rfind('.');
        if (dot == std::string::npos) continue;
        const std::string table = dbName.substr(0, dot);
        if (QXVM_HashTableLookup(set, table.c_str()) != nullptr) continue;
        // The value just has to be non-null, since the lookup above takes null as "not seen yet".
        QXVM_HashTableSet(set, table.c_str(), set);
        names.push_back(table);
    }
    QXVM_HashTableFree(set);
    return names;
}

// Finds the rowsheet column that shows a key column of the master table: "customer.id" answers for
// the key column "ID". Null means the form does not show that key column, and a key relationship
// then cannot be used.
const FormColumnRecord* MasterColumnOfKey(CQXWS_Object* master, const std::string& keyColumn) {
    for (const FormColumnRecord* column : RowsheetColumns(master))
        if (column->dbName != nullptr && SameText(AfterDot(column->dbName, false), keyColumn)) return column;
    return nullptr;
}

// Looks by the rowsheet's own column name, not the database name, because that is the name a pair
// carries into the Tag.
const FormColumnRecord* MasterColumnNamed(CQXWS_Object* master, const std::string& name) {
    for (const FormColumnRecord* column : RowsheetColumns(master))
        if (column->name != nullptr && SameText(column->name, name)) return column;
    return nullptr;
}

// Describes a table just once, while it has no columns. The detail columns and key columns hold
// pointers into this vector, so a table already filled must not be filled again while the dialog
// is open.
void DescribeWhenEmpty(CQXWS_FormPainter* painter, CatalogTable* table) {
    if (table->Columns.empty()) QXVM_DbDescribeTable(painter->Context->Database, table, 1);
}

// Key positions count from 1: with positions {3, 1}, place 0 gives Columns[2] and place 1 gives
// Columns[0]. A place beyond the key, a position of 0 or one past the last column gives null.
const CatalogColumn* ColumnAt(const CatalogTable& table, const CatalogKey& key, size_t i) {
    if (i >= key.Positions.size()) return nullptr;
    const int position = key.Positions[i];
    return position >= 1 && size_t(position) <= table.Columns.size() ? &table.Columns[size_t(position) - 1] : nullptr;
}

// The key columns of a relationship: the master's primary key column and the detail's
// foreign key column at each place of the foreign key; none when a position is out of range.
struct KeyColumns {
    // Both pointers are borrowed from the painter's catalog, and neither is null in a list that
    // RelationshipKeyColumns returns.
    const CatalogColumn* master;
    const CatalogColumn* detail;
};
// The master must have a primary key, as it is dereferenced here; a key found by
// PF_StyleJoinFindForeignKey guarantees that. Columns are matched by place: primary positions {1}
// and foreign positions {2} pair the master's first column with the detail's second.
std::optional<std::vector<KeyColumns>> RelationshipKeyColumns(const CatalogTable& master, const CatalogTable& detail, const CatalogKey& foreign) {
    std::vector<KeyColumns> columns;
    for (size_t i = 0; i < size_t(foreign.ColumnCount); ++i) {
        const CatalogColumn* masterColumn = ColumnAt(master, *master.PrimaryKey, i);
        const CatalogColumn* detailColumn = ColumnAt(detail, foreign, i);
        if (masterColumn == nullptr || detailColumn == nullptr) return std::nullopt;
        columns.push_back({masterColumn, detailColumn});
    }
    return columns;
}

// The two tables of a key entry "MASTER -> DETAIL".
struct KeyEntryTables {
    CatalogTable* master = nullptr;
    CatalogTable* detail = nullptr;
    // When this is set, both tables are set too and the master has a primary key, so callers test
    // this one field.
    const CatalogKey* foreign = nullptr;
};
KeyEntryTables TablesOfKeyEntry(CQXWS_FormPainter* painter, const std::string& entry) {
    // In "customer -> orders" the blanks are at 8 and 11, so the master is the first 8 characters
    // and the detail starts at 12. An entry without two blanks gives an empty result.
    const size_t blank = entry.find(' ');
    const size_t next = blank == std::string::npos ? std::string::npos : entry.find(' ', blank + 1);
    KeyEntryTables found;
    if (next == std::string::npos) return found;
    found.master = PF_StyleJoinFindTable(painter, entry.substr(0, blank));
    found.detail = PF_StyleJoinFindTable(painter, entry.substr(next + 1));
    found.foreign = PF_StyleJoinFindForeignKey(painter, found.master, found.detail);
    return found;
}

// List boxes and combo boxes answer to different messages, hence the flag. The buffer has one
// extra byte for the terminating zero the control writes, and the text is then cut to the count
// copied; an error, being negative, gives an empty text.
std::string ListText(HWND list, LRESULT index, bool combo) {
    const LRESULT length = SendMessageA(list, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, WPARAM(index), 0);
    if (index < 0 || length < 0) return {};
    std::string text(size_t(length) + 1, '\0');
    const LRESULT copied = SendMessageA(list, combo ? CB_GETLBTEXT : LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(size_t(std::max<LRESULT>(0, copied)));
    return text;
}

// The row lists have consecutive control ids, so a row from 0 to QXWS_JOIN_ROWS - 1 is simply
// added to the first id. The dialog procedure does the reverse to get the row from an id.
HWND FromList(HWND dialog, int row) { return GetDlgItem(dialog, QXWS_ITEM_JOIN_FROM_FIRST + row); }
HWND ToList(HWND dialog, int row) { return GetDlgItem(dialog, QXWS_ITEM_JOIN_TO_FIRST + row); }
HWND KeyList(HWND dialog) { return GetDlgItem(dialog, QXWS_ITEM_JOIN_KEYS); }

// The selected text of a column list; none without a selection.
std::optional<std::string> Chosen(HWND combo) {
    // No selection is reported as a negative index, which is also what a list not yet filled
    // gives. That differs from "(None)", which is a selected entry with a text.
    const LRESULT selected = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (selected < 0) return std::nullopt;
    return ListText(combo, selected, true);
}

std::optional<std::string> ChosenKey(HWND dialog) {
    HWND keys = KeyList(dialog);
    const LRESULT selected = SendMessageA(keys, LB_GETCURSEL, 0, 0);
    if (selected < 0) return std::nullopt;
    return ListText(keys, selected, false);
}

// Searching from -1 covers the whole list, and the match ignores case. A text that is not in the
// list leaves the selection as it was.
void SelectExact(HWND combo, const std::string& text) {
    const LRESULT found = SendMessageA(combo, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text.c_str()));
    if (found >= 0) SendMessageA(combo, CB_SETCURSEL, WPARAM(found), 0);
}

// False for a list without a selection, not just for one showing a column.
bool IsNone(const std::optional<std::string>& text) { return text && SameText(*text, NoneText()); }

// A row's follower list follows the list just chosen: "(None)" to "(None)"; a column, when the
// follower shows "(None)", to the follower's first entry beginning with it (else its first
// column).
void Follow(HWND chosen, HWND follower) {
    const std::optional<std::string> text = Chosen(chosen);
    if (!text) return;
    if (IsNone(text)) {
        SelectExact(follower, NoneText());
        return;
    }
    // A follower that already shows a column keeps it, so a pairing the user made by hand is not
    // overwritten.
    if (!IsNone(Chosen(follower))) return;
    // The search begins after entry 0, where "(None)" was added first, and wraps round at the end.
    // Choosing "cust" can thus pick "cust_id" in the other list.
    const LRESULT found = SendMessageA(follower, CB_FINDSTRING, 0, reinterpret_cast<LPARAM>(text->c_str()));
    SendMessageA(follower, CB_SETCURSEL, WPARAM(found >= 0 ? found : 1), 0);
}

// The master type a rowsheet value type stands for.
DWORD MasterTypeOfValueType(SHORT valueType) {
    struct Mapping {
        SHORT valueType;
        DWORD databaseType;
    };
    // Value type 4 gives 7 and 12 gives 5; a value type missing from the table, such as 1, falls
    // through to 2.
    static constexpr Mapping kMappings[] = {{2, 3}, {3, 9}, {4, 7}, {5, 8}, {10, 17}, {11, 21}, {12, 5}, {13, 19}};
    for (const Mapping& mapping : kMappings)
        if (mapping.valueType == valueType) return mapping.databaseType;
    return 2;
}

MasterDetailPair NewPair(const std::string& masterColumn, const std::string& detailColumn, DWORD masterType, DWORD detailType) {
    // The braces zero the kind and both type texts, so these are empty until the script and SELECT
    // steps fill them.
    MasterDetailPair pair{};
    pair.masterColumn = masterColumn;
    pair.detailColumn = detailColumn;
    pair.masterType = masterType;
    pair.detailType = detailType;
    return pair;
}

// The pairs of the selected key entry; none when a column of the master's key has no rowsheet
// column.
std::optional<std::vector<MasterDetailPair>> KeyPairs(CQXWS_FormPainter* painter, const std::string& entry) {
    std::vector<MasterDetailPair> pairs;
    const KeyEntryTables tables = TablesOfKeyEntry(painter, entry);
    // An entry without a usable foreign key gives an empty list, while a key that cannot be fully
    // paired gives none. The OK step treats both as not resolved.
    if (tables.foreign == nullptr) return pairs;
    const auto columns = RelationshipKeyColumns(*tables.master, *tables.detail, *tables.foreign);
    if (!columns) return std::nullopt;
    for (const KeyColumns& key : *columns) {
        const FormColumnRecord* master = MasterColumnOfKey(painter->MasterControl, key.master->Name);
        // One key column missing from the form rejects the whole key; the pairs collected so far
        // are dropped rather than used as a partial key.
        if (master == nullptr) return std::nullopt;
        pairs.push_back(NewPair(master->name, key.detail->Name, DWORD(key.master->DatabaseType), DWORD(key.detail->DatabaseType)));
    }
    return pairs;
}

// Builds the pairs from the rows in order. A row adds a pair when both lists resolve to a column,
// so empty rows between filled ones do no harm.
std::vector<MasterDetailPair> ColumnPairs(CQXWS_FormPainter* painter, HWND dialog) {
    std::vector<MasterDetailPair> pairs;
    for (int row = 0; row < QXWS_JOIN_ROWS; ++row) {
        const std::optional<std::string> from = Chosen(FromList(dialog, row));
        const std::optional<std::string> to = Chosen(ToList(dialog, row));
        if (!from || !to) continue;
        const FormColumnRecord* master = nullptr;
        for (const FormColumnRecord* column : RowsheetColumns(painter->MasterControl))
            if (column->dbName != nullptr && SameText(AfterDot(column->dbName, true), *from)) master = column;
        const DetailColumnEntry* detail = nullptr;
        for (const DetailColumnEntry& entry : painter->DetailColumns)
            if (SameText(entry.displayName, *to)) detail = &entry;
        // "(None)" is a selected text that matches no column, so rows left at it normally drop out
        // here.
        if (master == nullptr || detail == nullptr) continue;
        // The master side is known here by its rowsheet record alone, so its database type is
        // mapped from the value type; the detail's type comes straight from the catalog.
        pairs.push_back(NewPair(master->name, *to, MasterTypeOfValueType(master->valueType), DWORD(detail->column->DatabaseType)));
    }
    return pairs;
}

// Whether the Tag holds the key entry's relationship: for each column of its foreign key, an
// entry (looked for after the one found before) relating the master's rowsheet column of the
// master key column to the detail key column.
bool TagMatchesKey(CQXWS_FormPainter* painter, const std::vector<MasterDetailTagEntry>& tag, const std::string& entry) {
    const KeyEntryTables tables = TablesOfKeyEntry(painter, entry);
    if (tables.foreign == nullptr) return false;
    const auto columns = RelationshipKeyColumns(*tables.master, *tables.detail, *tables.foreign);
    // A key without columns would pass the loop below untested and match whatever Tag there is, so
    // it is refused first.
    if (!columns || columns->empty()) return false;
    size_t next = 0;
    for (const KeyColumns& key : *columns) {
        const FormColumnRecord* master = MasterColumnOfKey(painter->MasterControl, key.master->Name);
        if (master == nullptr) return false;
        // The search moves forward and does not go back. For a key (A, B), the Tag entries A, X, B
        // match: A at 0, X skipped, B at 2. The entries B, A do not, because after A at 1 nothing
        // is left to search.
        while (next < tag.size() &&
               !(SameText(tag[next].masterColumn, master->name) && SameText(AfterDot(tag[next].detailColumn, true), key.detail->Name)))
            ++next;
        if (next == tag.size()) return false;
        ++next;
    }
    return true;
}

void SetOk(HWND dialog, bool enabled) { EnableWindow(GetDlgItem(dialog, IDOK), enabled); }

void FreeDialogState(CQXWS_FormPainter* painter) {
    // The pointer is cleared as it is handed over, so the next opening of the dialog loads a new
    // catalog. The detail columns point into the old one and have to go with it.
    if (painter->Catalog != nullptr) QXVM_DbFreeCatalog(painter->Heap, std::exchange(painter->Catalog, nullptr));
    painter->DetailColumns.clear();
}

void LoadDetailColumns(CQXWS_FormPainter* painter, const std::vector<std::string>& detailTables) {
    // This must come first: without a catalog PF_StyleJoinFindTable finds no table and the To
    // lists would stay without columns.
    PF_UtilLoadTableCatalog(painter);
    ShowStatus(painter, QXWS_IDS_JOIN_LOADING_COLUMNS);
    for (const std::string& name : detailTables) {
        CatalogTable* table = PF_StyleJoinFindTable(painter, name);
        if (table == nullptr) continue;
        DescribeWhenEmpty(painter, table);
        // With the one table "orders" a column shows as "id"; with a second table it shows as
        // "orders.id", so equal column names stay distinct.
        for (const CatalogColumn& column : table->Columns)
            painter->DetailColumns.push_back({&column, detailTables.size() > 1 ? name + "." + column.Name : column.Name});
    }
}

void NotResolved(CQXWS_FormPainter* painter, HWND dialog) {
    char title[kTextCapacity] = {};
    GetWindowTextA(dialog, title, sizeof title);
    QXSYS_MessageBoxFmt(painter->Context, dialog, title, MB_ICONEXCLAMATION, g_qxwsProcess.workspaceInstance, QXWS_IDS_JOIN_NOT_RESOLVED);
}

}  // namespace

std::vector<MasterDetailTagEntry> PF_StyleJoinReadTag(std::string_view tag, size_t limit) {
    std::vector<MasterDetailTagEntry> entries;
    size_t at = 0;
    // Each round reads one entry. In "id,number,cust_id,number;" the commas are at 2, 9 and 17 and
    // the ";" at 24, so the next entry would start at 25, the end of the text, and the loop stops.
    while (entries.size() < limit && at < tag.size()) {
        size_t commas[3] = {};
        size_t from = at;
        for (size_t& comma : commas) {
            comma = tag.find(',', from);
            if (comma == std::string_view::npos) return entries;
            from = comma + 1;
        }
        // Two commas side by side here mean an empty detail column. Entries read before this one
        // are still returned.
        if (commas[2] == commas[1] + 1) return entries;
        const size_t end = tag.find(';', commas[2] + 1);
        entries.push_back({std::string(tag.substr(at, commas[0] - at)), std::string(tag.substr(commas[0] + 1, commas[1] - commas[0] - 1)),
                           std::string(tag.substr(commas[1] + 1, commas[2] - commas[1] - 1)),
                           std::string(tag.substr(commas[2] + 1, end == std::string_view::npos ? std::string_view::npos : end - commas[2] - 1))});
        // An entry that runs to the end of the text without ";" is kept as the last one.
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    return entries;
}

// Every entry ends with ";", the last included, which is the form PF_StyleJoinReadTag reads back.
// The type texts must have been filled in by the script and SELECT steps before this is called.
std::string PF_StyleJoinTagText(const std::vector<MasterDetailPair>& pairs) {
    std::string text;
    for (const MasterDetailPair& pair : pairs)
        text += pair.masterColumn + "," + pair.typeText + "," + pair.detailColumn + "," + pair.argumentTypeText + ";";
    return text;
}

std::string PF_UtilQualifiedTableName(CQXWS_FormPainter* painter, const CatalogTable& table) {
    const DbTransaction* connection = painter->Context->Database;
    // Without a connection no table counts as the user's own, so the owner is put in front. For
    // the user "ann", her table is "orders" and another's is "bob.orders".
    const bool own = connection != nullptr && table.Owner == connection->CurrentUser;
    return own ? table.Name : table.Owner + "." + table.Name;
}

void PF_UtilLoadTableCatalog(CQXWS_FormPainter* painter) {
    // A catalog already there is kept, since detail columns may point into it.
    if (painter->Catalog != nullptr) return;
    CQX_WaitCursor wait;
    ShowStatus(painter, QXWS_IDS_LOADING_TABLES);
    QXVM_FormOp5337(painter->Context->Database, &painter->Catalog);
    ShowStatus(painter, QXWS_IDS_READY);
}

void PF_StyleJoinFindControls(CQXWS_FormPainter* painter) {
    // Both are cleared first, so a control removed from the form since the last search does not
    // linger as a stale pointer.
    painter->MasterControl = painter->DetailControl = nullptr;
    for (CQXWS_Object* control : PF_FormRowsheetControls(painter)) {
        const DWORD style = control->FormRecord()->styleCode;
        if ((style & QXWS_FORM_MASK_MASTER) != 0) painter->MasterControl = control;
        if ((style & QXWS_FORM_MASK_DETAIL) != 0) painter->DetailControl = control;
    }
}

CatalogTable* PF_StyleJoinFindTable(CQXWS_FormPainter* painter, const std::string& name) {
    if (painter->Catalog == nullptr) return nullptr;
    // A name with a "." is compared with the qualified name, one without it with the bare table
    // name, in both cases with case counting. The result points into the catalog and ends with it.
    const bool qualified = name.find('.') != std::string::npos;
    for (CatalogTable& table : painter->Catalog->Tables) {
        if (table.Excluded != 0) continue;
        if ((qualified ? PF_UtilQualifiedTableName(painter, table) : table.Name) == name) return &table;
    }
    return nullptr;
}

const CatalogKey* PF_StyleJoinFindForeignKey(CQXWS_FormPainter* painter, CatalogTable* master, CatalogTable* detail) {
    if (master == nullptr || detail == nullptr) return nullptr;
    // Describing comes before the key tests because a table's keys are not looked at until its
    // description has been asked for. The foreign key is then matched by the master's bare name,
    // without its owner.
    DescribeWhenEmpty(painter, master);
    DescribeWhenEmpty(painter, detail);
    if (!master->PrimaryKey) return nullptr;
    for (const CatalogKey& key : detail->ForeignKeys)
        if (SameText(key.ReferencedTable, master->Name)) return &key;
    return nullptr;
}

// The order matters: controls, then catalog and detail columns, then the key list, then the Tag.
// PF_StyleJoinRestore needs the filled key list to match against and the detail columns to fill
// the To lists.
void PF_StyleJoinInit(CQXWS_FormPainter* painter, HWND dialog) {
    PF_StyleJoinFindControls(painter);
    const std::vector<std::string> masterTables = TableNames(painter->MasterControl);
    const std::vector<std::string> detailTables = TableNames(painter->DetailControl);
    if (painter->DetailControl != nullptr) LoadDetailColumns(painter, detailTables);
    HWND keys = KeyList(dialog);
    if (painter->MasterControl != nullptr && painter->DetailControl != nullptr) {
        for (const std::string& masterName : masterTables)
            for (const std::string& detailName : detailTables) {
                CatalogTable* master = PF_StyleJoinFindTable(painter, masterName);
                CatalogTable* detail = PF_StyleJoinFindTable(painter, detailName);
                if (PF_StyleJoinFindForeignKey(painter, master, detail) == nullptr) continue;
                const std::string entry = master->Name + " -> " + detail->Name;
                // Entries show bare table names, so different table pairs can give the same text;
                // it is added once.
                if (SendMessageA(keys, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(entry.c_str())) < 0)
                    SendMessageA(keys, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
            }
        const char* tag = painter->MasterControl->Tag();
        if ((tag == nullptr || tag[0] == '\0') && SendMessageA(keys, LB_GETCOUNT, 0, 0) > 0) {
            SendMessageA(keys, LB_SETCURSEL, 0, 0);
            // LB_SETCURSEL sends no notification of its own, so one is posted. The dialog
            // procedure then enables OK as if the user had picked the first key.
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(QXWS_ITEM_JOIN_KEYS, LBN_SELCHANGE), reinterpret_cast<LPARAM>(keys));
        }
    }
    PF_StyleJoinRestore(painter, dialog);
    // Without a key the column rows are the sole way to relate the controls, so they are opened at
    // once. If the Tag has already opened them, the call returns without filling them twice.
    if (SendMessageA(keys, LB_GETCOUNT, 0, 0) <= 0) {
        EnableWindow(keys, FALSE);
        PF_StyleJoinShowPairs(painter, dialog);
    }
    ShowStatus(painter, QXWS_IDS_READY);
    QXSYS_InitDialog(painter->Context, dialog);
}

void PF_StyleJoinRestore(CQXWS_FormPainter* painter, HWND dialog) {
    const char* tag = painter->MasterControl != nullptr ? painter->MasterControl->Tag() : nullptr;
    if (tag == nullptr || tag[0] == '\0') return;
    HWND keys = KeyList(dialog);
    const LRESULT count = SendMessageA(keys, LB_GETCOUNT, 0, 0);
    // An entry takes at least four characters, so the Tag's length as the limit cuts nothing off.
    // A key may have more columns than the dialog has rows, and the match needs them all.
    const std::vector<MasterDetailTagEntry> all = PF_StyleJoinReadTag(tag, std::string_view(tag).size());
    // Keys are tried first, and the first that fits ends the restoring; the Tag is spread over the
    // column rows when none does.
    for (LRESULT i = 0; i < count; ++i)
        if (TagMatchesKey(painter, all, ListText(keys, i, false))) {
            SendMessageA(keys, LB_SETCURSEL, WPARAM(i), 0);
            SetOk(dialog, true);
            return;
        }
    SendMessageA(keys, LB_SETCURSEL, WPARAM(-1), 0);
    PF_StyleJoinShowPairs(painter, dialog);
    int row = 0;
    for (const MasterDetailTagEntry& entry : PF_StyleJoinReadTag(tag, QXWS_JOIN_ROWS)) {
        const FormColumnRecord* master = MasterColumnNamed(painter->MasterControl, entry.masterColumn);
        // A master column that has left the form ends the restoring; the rows filled before it
        // stay.
        if (master == nullptr) return;
        SelectExact(FromList(dialog, row), AfterDot(master->dbName != nullptr ? master->dbName : "", false));
        HWND to = ToList(dialog, row);
        const std::string detail = AfterDot(entry.detailColumn, false);
        // The bare name is tried before the stored one. "orders.cust_id" is found as "cust_id"
        // when the list shows one table's columns, and in full when it shows qualified names.
        if (SendMessageA(to, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(detail.c_str())) >= 0) SelectExact(to, detail);
        else SelectExact(to, entry.detailColumn);
        SetOk(dialog, true);
        ++row;
    }
}

void PF_StyleJoinShowPairs(CQXWS_FormPainter* painter, HWND dialog) {
    // Each From list gets at least "(None)" when filled, so a count above 0 means the rows are
    // already open and a second call must not add the entries again.
    if (SendMessageA(FromList(dialog, 0), CB_GETCOUNT, 0, 0) > 0) return;
    RECT window{}, lastRow{};
    GetWindowRect(dialog, &window);
    GetWindowRect(FromList(dialog, QXWS_JOIN_ROWS - 1), &lastRow);
    // The dialog is stretched to just below the last row. With its top at 100, the row's bottom at
    // 420 and an icon height of 32, the new height is 320 + 16 = 336.
    const int height = lastRow.bottom - window.top + GetSystemMetrics(SM_CYICON) / 2;
    SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    HWND ok = GetDlgItem(dialog, IDOK);
    // OK is disabled next, and a disabled button that holds the focus takes no keys; the posted
    // Tab lets the focus move on.
    PostMessageA(ok, WM_KEYDOWN, VK_TAB, 0);
    EnableWindow(ok, FALSE);
    EnableWindow(GetDlgItem(dialog, QXWS_ITEM_JOIN_MORE), FALSE);
    const std::string none = NoneText();
    const std::vector<const FormColumnRecord*> masterColumns = RowsheetColumns(painter->MasterControl);
    for (int row = 0; row < QXWS_JOIN_ROWS; ++row) {
        HWND from = FromList(dialog, row), to = ToList(dialog, row);
        EnableWindow(from, TRUE);
        SendMessageA(from, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(none.c_str()));
        // Rows start at "(None)", which is what lets Follow fill in the partner list and
        // UpdateKeyState tell an unused row from a used one.
        SelectExact(from, none);
        for (const FormColumnRecord* column : masterColumns) {
            // Cut at the last ".", as ColumnPairs cuts the database name when it looks for the
            // column behind the chosen text.
            const std::string shown = AfterDot(column->dbName != nullptr ? column->dbName : "", true);
            SendMessageA(from, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
        }
        EnableWindow(to, TRUE);
        SendMessageA(to, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(none.c_str()));
        SelectExact(to, none);
        for (const DetailColumnEntry& entry : painter->DetailColumns)
            SendMessageA(to, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.displayName.c_str()));
    }
    SendMessageA(KeyList(dialog), LB_SETCURSEL, WPARAM(-1), 0);
}

// The two directions cannot set each other off: Follow selects with CB_SETCURSEL, which raises no
// CBN_SELCHANGE.
void PF_StyleJoinFromChanged(HWND dialog, int row) { Follow(FromList(dialog, row), ToList(dialog, row)); }
void PF_StyleJoinToChanged(HWND dialog, int row) { Follow(ToList(dialog, row), FromList(dialog, row)); }

// Keeps key and rows exclusive. The first row whose From list shows a column drops the key
// selection and enables OK; with none, the choice falls back to a key.
void PF_StyleJoinUpdateKeyState(HWND dialog) {
    HWND keys = KeyList(dialog);
    for (int row = 0; row < QXWS_JOIN_ROWS; ++row) {
        const std::optional<std::string> from = Chosen(FromList(dialog, row));
        if (!from || IsNone(from)) continue;
        SendMessageA(keys, LB_SETCURSEL, WPARAM(-1), 0);
        SetOk(dialog, true);
        return;
    }
    // On an empty key list the selection fails and the index stays negative, so OK ends up
    // disabled.
    if (SendMessageA(keys, LB_GETCURSEL, 0, 0) < 0) SendMessageA(keys, LB_SETCURSEL, 0, 0);
    SetOk(dialog, SendMessageA(keys, LB_GETCURSEL, 0, 0) >= 0);
}

void PF_StyleJoinScript(CQXWS_FormPainter* painter, HWND dialog) {
    PF_StyleJoinFindControls(painter);
    CQXWS_Object* master = painter->MasterControl;
    CQXWS_Object* detail = painter->DetailControl;
    if (master == nullptr || detail == nullptr) return;
    bool made = false;
    {
        // The inner block ends the wait cursor before the dialog is closed or the message box of
        // NotResolved is shown.
        CQX_WaitCursor wait;
        ShowStatus(painter, QXWS_IDS_JOIN_ESTABLISHING);
        const std::optional<std::string> key = ChosenKey(dialog);
        // A selected key takes precedence; the rows are read when no key is selected.
        std::optional<std::vector<MasterDetailPair>> pairs = key ? KeyPairs(painter, *key) : ColumnPairs(painter, dialog);
        // Without a pair the Retrieve call would have no argument: nothing to relate.
        if (pairs && !pairs->empty()) {
            // Taken before the new script is stored, because storing replaces the text that may
            // have to be put back.
            const MasterDetailKeptScript kept = PF_StyleJoinKeepScript(painter, master);
            const std::string script = PF_StyleJoinScriptText(master->FormRecord()->styleCode, detail->FormRecord()->styleCode, *pairs);
            if (PF_StyleJoinStoreScript(painter, master, script, false)) {
                // A detail that cannot take the SELECT keeps the old relationship whole.
                if (PF_StyleJoinDetailSelect(painter, *pairs)) {
                    // The Tag comes last: the script step has set the type texts and the SELECT
                    // step the argument type texts it records, and a failed step leaves the old
                    // Tag in place.
                    PF_StyleJoinSaveTag(painter, *pairs);
                    made = true;
                } else {
                    PF_StyleJoinPutBackScript(painter, master, kept);
                    ShowStatus(painter, QXWS_IDS_READY);
                    // Returns without NotResolved, as the SELECT step has shown its own error; the
                    // dialog stays open for another choice.
                    return;
                }
            }
        }
        ShowStatus(painter, QXWS_IDS_READY);
    }
    if (made) EndDialog(dialog, 1);
    else NotResolved(painter, dialog);
}

void PF_StyleJoinSaveTag(CQXWS_FormPainter* painter, const std::vector<MasterDetailPair>& pairs) {
    if (painter->MasterControl == nullptr) return;
    const std::string text = PF_StyleJoinTagText(pairs);
    painter->MasterControl->SetTagText(&CQXWS_TagTexts::Texts::tag, text.c_str());
}

void PF_StyleJoinReset(CQXWS_ControlPainter* base) {
    CQXWS_FormPainter* painter = QXWS_AsFormPainter(base);
    // A painter of another kind has no master and detail, so the call does nothing.
    if (painter == nullptr) return;
    PF_StyleJoinFindControls(painter);
    painter->Modified = 1;
    if (painter->MasterControl != nullptr)
        PF_StyleJoinStoreScript(painter, painter->MasterControl, QXWS_LoadModuleString(QXWS_IDS_JOIN_RESET_SCRIPT, kTextCapacity), true);
    CQXWS_Object* detail = painter->DetailControl;
    if (detail != nullptr && detail->Definition != nullptr) {
        HWND window = detail->Definition->Window;
        char* described = QXRSE_Describe(window, kSelectAttribute);
        if (described != nullptr) {
            // Copied before the engine's text is given back below, since the edits need a string
            // of their own.
            std::string select = described;
            PF_UtilReplaceTail(select, " WHERE", " )");
            // The text goes between single quotes in the Modify string, so its own quotes must be
            // escaped first: name='x' becomes name=~'x~'.
            PF_UtilQuoteString(painter, select);
            PF_UtilModify(window, ("rowsheet.table.select='" + select + "'").c_str());
        }
        QXRSE_FreeText(window, described);
        FormRecord* record = detail->FormRecord();
        record->modified = record->tempModified = 1;
    }
    // Posted, not sent, so the dialog opens after the current work has returned to the message
    // loop.
    PostMessageA(painter->Context->FrameWindow, WM_COMMAND, QXWS_CMD_FORM_MASTER_DETAIL, reinterpret_cast<LPARAM>(painter->Window()));
}

INT_PTR CALLBACK PF_StyleJoinProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) QXVM_DialogSetData(dialog, reinterpret_cast<void*>(lParam));
    auto* painter = static_cast<CQXWS_FormPainter*>(QXVM_DialogGetData(dialog));
    // Messages that arrive before WM_INITDIALOG find no painter stored and skip straight to the
    // hook.
    if (painter != nullptr) {
        if (message == WM_INITDIALOG) PF_StyleJoinInit(painter, dialog);
        else if (message == WM_DESTROY) FreeDialogState(painter);
        else if (message == WM_COMMAND) {
            const int id = LOWORD(wParam);
            const UINT code = HIWORD(wParam);
            if (id == IDOK) {
                PF_StyleJoinScript(painter, dialog);
            } else if (id == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
            } else if (id >= QXWS_ITEM_JOIN_FROM_FIRST && id < QXWS_ITEM_JOIN_FROM_FIRST + QXWS_JOIN_ROWS) {
                if (code == CBN_SELCHANGE) PF_StyleJoinFromChanged(dialog, id - QXWS_ITEM_JOIN_FROM_FIRST);
                PF_StyleJoinUpdateKeyState(dialog);
            } else if (id >= QXWS_ITEM_JOIN_TO_FIRST && id < QXWS_ITEM_JOIN_TO_FIRST + QXWS_JOIN_ROWS) {
                if (code == CBN_SELCHANGE) PF_StyleJoinToChanged(dialog, id - QXWS_ITEM_JOIN_TO_FIRST);
            } else if (id == QXWS_ITEM_JOIN_KEYS && code == LBN_SELCHANGE) {
                SetOk(dialog, ChosenKey(dialog).has_value());
                // The rows are enabled when they are opened, so this tests whether they are in
                // use. Picking a key then sets them back to "(None)", which keeps OK from having
                // two choices.
                if (IsWindowEnabled(FromList(dialog, 0)))
                    for (int row = 0; row < QXWS_JOIN_ROWS; ++row) {
                        SelectExact(FromList(dialog, row), NoneText());
                        SelectExact(ToList(dialog, row), NoneText());
                    }
            } else if (id == QXWS_ITEM_JOIN_MORE) {
                PF_StyleJoinShowPairs(painter, dialog);
                // Opening the rows clears the key selection; with no column chosen yet, this
                // selects the first key again if there is one and sets OK to match.
                PF_StyleJoinUpdateKeyState(dialog);
            } else if (id == QXWS_ITEM_JOIN_HELP) {
                QXSYS_ShowHelp(painter->Context, kHelpMasterDetail);
            }
        }
    }
    MSG hooked{dialog, message, wParam, lParam, 0, {}};
    QXVM_DialogMessageHook(dialog, &hooked);
    // Zero leaves the default handling to the dialog manager, for messages acted on above as well.
    return 0;
}

void PF_FormMasterDetail(CQXWS_FormPainter* painter) {
    PF_StyleJoinFindControls(painter);
    // A form without a master has nothing to relate and is left without a word; a master without a
    // detail gets a message.
    if (painter->MasterControl == nullptr) return;
    if (painter->DetailControl == nullptr) {
        QXSYS_MessageBoxFmt(painter->Context, painter->Window(), QXWS_LoadModuleString(QXWS_IDS_FORM_CAPTION, kTextCapacity).c_str(),
                            MB_ICONEXCLAMATION, g_qxwsProcess.workspaceInstance, QXWS_IDS_JOIN_NO_DETAIL);
        return;
    }
    // The painter travels as the dialog's parameter and is stored on WM_INITDIALOG, so it has to
    // outlive the dialog.
    QXVM_DialogBoxParam(g_qxwsProcess.workspaceInstance, QXWS_DIALOG_MASTER_DETAIL, painter->Window(), PF_StyleJoinProc,
                        reinterpret_cast<LPARAM>(painter));
}
