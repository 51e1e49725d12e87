// The entries of a column's DropDownRS and EditMask styles: what each shows from the column's
// edit-style block, how the entries enable one another, and what an applied entry changes.
#include "painters/form/column_edit_styles.h"

#include "framework/controls/controls_painter.h"
#include "framework/module/com_helpers.h"
#include "painters/form/check_box_text.h"
#include "painters/form/form_property_entries.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxrsp/qxrsp.h"
#include "platform/qxvm/qxvm.h"
#include "painters/form/form_object_classes.h"

#include <charconv>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace {

using Column = CQXWS_FormColumnObject;
using Entry = CQX_IfacePtr<IQXWS_PropertyEntry> Column::*;

// The entry text of a switch that is on. It is compared exactly, so any other spelling counts as
// off.
constexpr char kYes[] = "yes";

// Ties the name of an entry that is already in the property list to the column member that keeps
// it. One table serves both finding and releasing, so a new row needs no further code for either.
struct NamedEntry {
    const char* name;
    Entry field;
};

// Members that hold no entry are skipped, so callers can pass the same lists of fields for every
// data type.
void Enable(Column* column, std::initializer_list<Entry> fields, BOOL on) {
    for (Entry field : fields)
        if (column->*field) (column->*field)->Enable(on);
}

// A member without an entry counts as "no".
bool IsYes(const CQX_IfacePtr<IQXWS_PropertyEntry>& entry) { return entry && PF_EntryText(entry.Get()) == kYes; }

// ---- DropDownRS ----

constexpr NamedEntry kDdrsSwitches[] = {
    {"ddrs.AllowEdit", &Column::DdrsAllowEditEntry},
    {"ddrs.AutoHScroll", &Column::DdrsAutoHScrollEntry},
    {"ddrs.Limit", &Column::DdrsLimitEntry},
    {"ddrs.Case", &Column::DdrsCaseEntry},
};
// Unlike a NamedEntry, such a row is not looked up in the list but created there, hence the
// description. PF_ApplyDdrsEntry also walks these rows to recognize an edited entry.
struct AddedEntry {
    const char* name;
    const char* description;
    Entry field;
};
constexpr AddedEntry kDdrsAdded[] = {
    {"ddrs.Name", "DataType=String\tGroup=Edit\tOrder=0\tStyle=EditDialog\tMultiLine=false\tReadOnly=false\tLabel=RowSheet\tHelp=911",
     &Column::DdrsNameEntry},
    {"ddrs.DisplayColumn", "DataType=string\tGroup=Edit\tOrder=0\tStyle=SingleChoice\tLabel=Display Column\tHelp=",
     &Column::DdrsDisplayColumnEntry},
    {"ddrs.DataColumn", "DataType=string\tGroup=Edit\tOrder=0\tStyle=SingleChoice\tLabel=Data Column\tItems=\tHelp=",
     &Column::DdrsDataColumnEntry},
};
constexpr std::initializer_list<Entry> kDdrsColumns = {&Column::DdrsDisplayColumnEntry, &Column::DdrsDataColumnEntry};
constexpr std::initializer_list<Entry> kDdrsEditSwitches = {&Column::DdrsAutoHScrollEntry, &Column::DdrsLimitEntry,
                                                            &Column::DdrsCaseEntry};

// Gives the interface through which choices are added to an entry. The result is empty for a
// member without an entry, so callers test it before use.
CQX_IfacePtr<IQXWS_PropertyEntryEdit> ChoicesOf(const CQX_IfacePtr<IQXWS_PropertyEntry>& entry) {
    return entry ? QueryAs<IQXWS_PropertyEntryEdit>(entry.Get()) : CQX_IfacePtr<IQXWS_PropertyEntryEdit>();
}

// The names of the rowsheet object's columns and computed fields placed in its bands, then of
// its columns placed nowhere, each once.
std::vector<std::string> DdrsColumnNames(ContextRecord* context, const std::string& objectName) {
    std::vector<std::string> names;
    // Without a context there is neither a class table nor a library list to load the object from,
    // so the lists offer only the current columns.
    if (context == nullptr) return names;
    DWORD count = 0;
    // The list is allocated in the class table's context and has to go back there, which the last
    // step does even when the object did not load.
    const char** libraries = QXVM_GetLibraryList(context->ClassTable, &count);
    QXRSE_OBJECT object = QXRSE_LoadObject(libraries, count, objectName.c_str(), context->ClassTable);
    QXRSE_Reader reader{};
    if (object != nullptr && QXRSE_OpenReader(object, &reader)) {
        // The set only answers whether a name was seen; the vector keeps the order. With id and a
        // computed field total in the bands and the columns id and name, the result is id, total,
        // name.
        std::set<std::string> seen;
        auto offer = [&](const char* name) {
            if (name != nullptr && *name != '\0' && seen.insert(name).second) names.push_back(name);
        };
        QXRSE_BandRecord band{};
        for (BOOL more = QXRSE_FirstBand(&reader, &band); more; more = QXRSE_NextBand(&reader, &band))
            for (QXRSE_READER_OBJECT placed = QXRSE_FirstObject(&reader); placed != nullptr; placed = QXRSE_NextObject(&reader)) {
                QXRSE_ColumnObjectRecord column{};
                QXRSE_ComputeRecord compute{};
                if (QXRSE_GetObjectKind(&reader, placed) == 1 && QXRSE_GetColumnAttrs(&reader, placed, &column)) offer(column.Name);
                if (QXRSE_GetObjectKind(&reader, placed) == 2 && QXRSE_GetComputeAttrs(&reader, placed, &compute)) offer(compute.Name);
            }
        // This walk covers the columns whether placed or not. Those the bands already gave are
        // dropped by the set, so just the unplaced ones are appended.
        QXRSE_ColumnRecord column{};
        for (BOOL more = QXRSE_FirstColumn(&reader, &column); more; more = QXRSE_NextColumn(&reader, &column)) offer(column.Name);
        // The reader works on the loaded object, so it is closed before the object is freed.
        QXRSE_CloseReader(&reader);
    }
    if (object != nullptr) QXRSE_FreeObject(object);
    if (libraries != nullptr) QXVM_ContextFree(context->ClassTable, libraries);
    return names;
}

// Both column lists get the block's columns as their current choices and every column of the
// rowsheet object named in the rowsheet entry.
void FillDdrsColumns(Column* column) {
    // A block implies an EditInfo, so the check below also covers the use of column->EditInfo
    // further down.
    const ColumnEditBlock* block = PF_ColumnEditBlock(column);
    auto display = ChoicesOf(column->DdrsDisplayColumnEntry);
    auto data = ChoicesOf(column->DdrsDataColumnEntry);
    if (block == nullptr || !display || !data) return;
    display->RemoveAll();
    data->RemoveAll();
    // A column without a stored display or data column has null here, shown as an empty text.
    const std::string currentDisplay = block->DisplayColumn != nullptr ? block->DisplayColumn : "";
    const std::string currentData = block->DataColumn != nullptr ? block->DataColumn : "";
    // The current column goes in first and without a look at the object, so it stays a choice even
    // when the named object no longer has it or cannot be loaded.
    display->AddItem(QX_MakeString(currentDisplay).Get(), FALSE);
    data->AddItem(QX_MakeString(currentData).Get(), FALSE);
    PF_ShowEntryText(column->DdrsDisplayColumnEntry, currentDisplay);
    PF_ShowEntryText(column->DdrsDataColumnEntry, currentData);
    // The object name is read from the entry and not from the block, so the entry's text must be
    // up to date before this is called.
    for (const std::string& name : DdrsColumnNames(column->EditInfo->Context, PF_EntryText(column->DdrsNameEntry.Get()))) {
        display->AddItem(QX_MakeString(name).Get(), FALSE);
        data->AddItem(QX_MakeString(name).Get(), FALSE);
    }
}

// The column lists follow the rowsheet entry: none without a name, the object's columns with one.
void ShowDdrsColumnsOfName(Column* column) {
    const bool named = !PF_EntryText(column->DdrsNameEntry.Get()).empty();
    // Without a name the lists keep their old choices and are only grayed; the next name refills
    // them.
    if (named) FillDdrsColumns(column);
    Enable(column, kDdrsColumns, named ? TRUE : FALSE);
}

// Handles an edit of one of the three added entries. The caller has checked the block and, for the
// name entry, has already stored the name in it.
void ApplyDdrs(Column* column, IQXWS_PropertyEntry* entry) {
    ColumnEditBlock* block = PF_ColumnEditBlock(column);
    const std::string name = PF_EntryText(column->DdrsNameEntry.Get());
    // A new name changes which columns can be chosen, so the lists are rebuilt first. An empty
    // name grays them and the style is not applied.
    if (entry == column->DdrsNameEntry.Get()) {
        ShowDdrsColumnsOfName(column);
        if (!name.empty()) column->ApplyEditStyle(block->Flags);
        return;
    }
    const std::string data = PF_EntryText(column->DdrsDataColumnEntry.Get());
    const std::string display = PF_EntryText(column->DdrsDisplayColumnEntry.Get());
    // The two columns are stored together or not at all: with a data column chosen and the display
    // column still empty, the block stays as it was. ChangeStyleType presets missing ones to
    // "none", which counts as filled.
    if (data.empty() || display.empty()) return;
    PF_StoreBlockText(*column->EditInfo, &block->DdrsName, name);
    PF_StoreBlockText(*column->EditInfo, &block->DataColumn, data);
    PF_StoreBlockText(*column->EditInfo, &block->DisplayColumn, display);
    column->ApplyEditStyle(block->Flags);
}

// ---- EditMask ----

constexpr NamedEntry kMaskFound[] = {
    {"Values", &Column::ValuesEntry},
    {"Editmask.Codetable", &Column::MaskCodeTableEntry},
    {"Editmask.ReadOnly", &Column::MaskReadOnlyEntry},
    {"Editmask.SpinRange", &Column::MaskSpinRangeEntry},
    {"Editmask.SpinIncr", &Column::MaskSpinIncrementEntry},
    {"Editmask.Spin", &Column::MaskSpinEntry},
};
constexpr char kMaskName[] = "Editmask.Mask";
constexpr char kMaskDescription[] = "DataType=string\tGroup=Edit\tOrder=2\tStyle=EditMenu\tLabel=&Mask\tHelp=911";
constexpr char kSpinMinName[] = "SpinMin";
constexpr char kSpinMaxName[] = "SpinMax";
// The data type MaskTypeOf handles as case 1. Such a column has no Spin Min and Spin Max entries,
// and its increment entry is grayed.
constexpr WORD kStringType = 1;

// In this and the following menus Items and Values run in parallel, separated by "|": the second
// item, "^ - Lower case", belongs to the second value, "^". Adding a mask means adding to both
// lists at the same place.
constexpr char kStringMenu[] =
    "Style=EditMenu\tItems=! - Upper case|^ - Lower case|# - Number|a - Alphanumeric|x - Any character|###-##-####|#####|None"
    "\tValues=!|^|#|a|x|###-##-####|#####|None";
constexpr char kNumberMenu[] =
    "Style=EditMenu\tItems=# - Number|[currency(7)] - International|###,###.00|#####\tValues=#|[currency(7)]|###,###.00|#####";
constexpr char kDateMenu[] =
    "Style=EditMenu\tItems=dd - Day of Month|mm - Month Number|yy - Year|jjj - Julian Day|mmm - Month Abbreviation|yyyy - "
    "Century and Year|[date] - International|mm/dd/yy|dd/mm/yy|mm/dd/yyyy|dd/mm/yyyy|dd/mmm/yy|jjj/yy|jjj/yyyy"
    "\tValues=dd|mm|yy|jjj|mmm|yyyy|[date]|mm/dd/yy|dd/mm/yy|mm/dd/yyyy|dd/mm/yyyy|dd/mmm/yy|jjj/yy|jjj/yyyy";
// The first and the fourth item both stand for hh:mm:ss:fff, once with an explanation and once as
// a plain mask.
constexpr char kTimeMenu[] =
    "Style=EditMenu\tItems=hh:mm:ss:fff - Hour:Minute:Second:Fraction|[time] - International|hh:mm:ss|hh:mm:ss:fff|"
    "hh:mm:ss:ffffff\tValues=hh:mm:ss:fff|[time]|hh:mm:ss|hh:mm:ss:fff|hh:mm:ss:ffffff";
constexpr char kDateTimeMenu[] =
    "Style=EditMenu\tItems=dd - Day of Month|mm - Month Number|yy - Year|jjj - Julian day|mmm - Month Abbreviation|yyyy - "
    "Century and Year|hh:mm:ss:fff - Hour:Minute:Second:Fraction|[date] [time] - International|mm/dd/yy hh:mm:ss|"
    "mm/dd/yyyy hh:mm:ss|dd/mm/yyyy hh:mm:ss|jjj/yy hh:mm:ss|jjj/yyyy hh:mm:ss|mm/dd/yy hh:mm:ss:ffffff"
    "\tValues=dd|mm|yy|jjj|mmm|yyyy|hh:mm:ss:fff|[date] [time]|mm/dd/yy hh:mm:ss|mm/dd/yyyy hh:mm:ss|dd/mm/yyyy hh:mm:ss|"
    "jjj/yy hh:mm:ss|jjj/yyyy hh:mm:ss|mm/dd/yy hh:mm:ss:ffffff";
constexpr char kOtherMenu[] =
    "Style=EditMenu\tItems=XXXXXXXXXXXXXXXXXXXX|###,###.00|mm/dd/yy|hh:mm:ss:fff|mm/dd/yy hh:mm:ss:fff"
    "\tValues=XXXXXXXXXXXXXXXXXXXX|###,###.00|mm/dd/yy|hh:mm:ss:fff|mm/dd/yy hh:mm:ss:fff";

// What a data type gives the edit mask: its menu, its default mask and the UI word of its Spin
// Min and Spin Max entries (none: a number entry; no entries at all for a string).
struct MaskType {
    const char* menu;
    const char* defaultMask;
    // Null and empty differ here: null means no spin entries, empty means entries of the number
    // style.
    const char* spinUi;
};
// The numeric types 2 and 10 to 13 share one row. DataClassOf in column_edit_styles.cpp groups the
// types the same way, so a new type belongs in both.
MaskType MaskTypeOf(WORD dataType) {
    switch (dataType) {
    case 1: return {kStringMenu, "XXXXXXXXXXXXXXXXXXXX", nullptr};
    case 2: case 10: case 11: case 12: case 13: return {kNumberMenu, "###,###.00", ""};
    case 4: return {kDateMenu, "mm/dd/yy", "Date"};
    case 5: return {kTimeMenu, "hh:mm:ss:fff", "Time"};
    case 3: return {kDateTimeMenu, "mm/dd/yy hh:mm:ss:fff", "DateTime"};
    // The empty default mask keeps DescribeSpinEntries from writing a mask for a type not listed
    // above.
    default: return {kOtherMenu, "", nullptr};
    }
}

// Builds the description of one spin entry; ui must not be null. "Date" gives "Style=DateTime"
// with "UI=Date", an empty word gives "Style=Number". The upper limit is the largest signed 32-bit
// number.
std::string SpinDescription(const char* ui, const char* label) {
    const std::string style = *ui == '\0' ? "Style=Number" : std::string("Style=DateTime\tUI=") + ui;
    return "DataType=Long\tGroup=Edit\tOrder=0\t" + style + "\tLabel=" + label + "\tHelp=911\tExtra=Min=1\tMax=2147483647";
}

// Works like Enable, with the same skipping of absent entries, but changes whether an entry takes
// edits and leaves its enabled state alone.
void SetEditable(Column* column, std::initializer_list<Entry> fields, BOOL editable) {
    for (Entry field : fields)
        if (column->*field) (column->*field)->SetEditable(editable);
}

// The menu and (for a column without one) the default mask of the column's type; the Spin Min
// and Spin Max entries of the types that spin.
void DescribeSpinEntries(Column* column, IQXWS_PropertyList* list) {
    // The caller has already returned for a column without a block, so it is used unchecked here.
    ColumnEditBlock* block = PF_ColumnEditBlock(column);
    const MaskType type = MaskTypeOf(block->DataType);
    if (auto choices = ChoicesOf(column->MaskEntry)) choices->AddItem(QX_MakeString(type.menu).Get(), FALSE);
    // A default mask is written at once, so that the column holds the mask the entry shows.
    if (block->Mask == nullptr && *type.defaultMask != '\0') {
        PF_StoreBlockText(*column->EditInfo, &block->Mask, type.defaultMask);
        PF_ShowEntryText(column->MaskEntry, block->Mask);
        // Only the block is written. PF_ApplyColumnEditFlags would also replace the column's
        // property collection, which must not happen while its entries are being described.
        PF_UtilUpdateEditStyleInfo(column->EditInfo);
    }
    if (block->DataType == kStringType) Enable(column, {&Column::MaskSpinIncrementEntry}, FALSE);
    // The two members stay empty then, as PF_DescribeColumnEditStyle released them before the
    // entries were described.
    if (type.spinUi == nullptr) return;
    column->SpinMinEntry = PF_AddPropertyEntry(list, kSpinMinName, SpinDescription(type.spinUi, "Spin Min").c_str());
    column->SpinMaxEntry = PF_AddPropertyEntry(list, kSpinMaxName, SpinDescription(type.spinUi, "Spin Max").c_str());
}

// Nothing is shown for a range without "~".
void ShowSpinRange(Column* column, const std::string& text) {
    // "1~~10" gives the minimum "1" and the maximum "10".
    const PF_SpinRange range = PF_ReadSpinRange(text);
    if (range.Min.empty() && range.Max.empty()) return;
    PF_ShowEntryText(column->SpinMinEntry, range.Min);
    PF_ShowEntryText(column->SpinMaxEntry, range.Max);
}

void ApplySpinRange(Column* column) {
    ColumnEditBlock* block = PF_ColumnEditBlock(column);
    // The block keeps both limits in one text, so a change of either entry rebuilds it from both:
    // 1 and 10 become "1~~10".
    const std::string range = PF_BuildSpinRange({PF_EntryText(column->SpinMinEntry.Get()), PF_EntryText(column->SpinMaxEntry.Get())});
    PF_StoreBlockText(*column->EditInfo, &block->SpinRange, range);
    // Row 3 of kMaskFound is "Editmask.SpinRange". Moving the rows of that table would set another
    // property here.
    column->SetStringProperty(QX_MakeString(kMaskFound[3].name).Get(), QX_MakeString(range).Get());
    ShowSpinRange(column, range);
}

// For types without Spin Min and Spin Max those two members are empty, and SetEditable passes over
// them.
constexpr std::initializer_list<Entry> kSpinNumbers = {&Column::SpinMinEntry, &Column::SpinMaxEntry,
                                                       &Column::MaskSpinIncrementEntry};

// A code table makes the values editable and the spin numbers read-only; spinning makes the
// spin numbers (not for a string) and the code-table switches editable.
void UpdateEditMaskEntries(Column* column, IQXWS_PropertyEntry* entry) {
    ColumnEditBlock* block = PF_ColumnEditBlock(column);
    if (entry == nullptr || block == nullptr) return;
    const bool text = block->DataType == kStringType;
    const bool on = PF_EntryText(entry) == kYes;
    if (entry == column->MaskCodeTableEntry.Get()) {
        // The flag is changed in the block only; writing it to the column is left to
        // PF_ApplyEditMaskEntry, so the describing step can run this code without applying
        // anything.
        PF_SetFlagFromYes(block->Flags, QXRSP_EDIT_MASK_CODE_TABLE, PF_EntryText(entry));
        Enable(column, {&Column::ValuesEntry}, on ? TRUE : FALSE);
        if (on) SetEditable(column, kSpinNumbers, FALSE);
        // Switching the code table off gives the spin numbers back only where spinning is on and
        // the type is not a string. With Spin at "no" they stay read-only.
        if (!on && IsYes(column->MaskSpinEntry) && !text) SetEditable(column, kSpinNumbers, TRUE);
        if (!on) PF_ShowEntryText(column->ValuesEntry, "");
        return;
    }
    // The switches are the only entries that steer others; every other entry ends here.
    if (entry != column->MaskSpinEntry.Get()) return;
    if (!on) {
        SetEditable(column, kSpinNumbers, FALSE);
        SetEditable(column, {&Column::MaskCodeTableEntry, &Column::MaskReadOnlyEntry}, FALSE);
    } else {
        SetEditable(column, {&Column::MaskCodeTableEntry, &Column::MaskReadOnlyEntry}, TRUE);
        if (!text) SetEditable(column, kSpinNumbers, TRUE);
    }
}

}  // namespace

void PF_DescribeDdrsEntries(CQXWS_FormColumnObject* column, IQXWS_PropertyList* list) {
    const ColumnEditBlock* block = PF_ColumnEditBlock(column);
    if (block == nullptr) return;
    for (const NamedEntry& row : kDdrsSwitches) column->*row.field = PF_FindPropertyEntry(list, row.name);
    // Scrolling, limit and case matter only where the user may type, so they follow the AllowEdit
    // switch.
    Enable(column, kDdrsEditSwitches, IsYes(column->DdrsAllowEditEntry) ? TRUE : FALSE);
    for (const AddedEntry& row : kDdrsAdded) column->*row.field = PF_AddPropertyEntry(list, row.name, row.description);
    // The name must be shown before the next call, which reads it back from the entry to fill the
    // column lists.
    PF_ShowEntryText(column->DdrsNameEntry, block->DdrsName != nullptr ? block->DdrsName : "");
    ShowDdrsColumnsOfName(column);
}

// Returns true when the entry belongs to this style and was dealt with; false lets
// PF_ApplyColumnEditStyle go on to the edit mask.
bool PF_ApplyDdrsEntry(CQXWS_FormColumnObject* column, IQXWS_PropertyEntry* entry) {
    ColumnEditBlock* block = PF_ColumnEditBlock(column);
    // A null entry would equal every member that holds none, so it has to be turned away before
    // the comparisons.
    if (block == nullptr || entry == nullptr) return false;
    if (entry == column->DdrsAllowEditEntry.Get()) {
        SetEditable(column, kDdrsEditSwitches, IsYes(column->DdrsAllowEditEntry) ? TRUE : FALSE);
        return true;
    }
    // The name goes into the block first, because ApplyDdrs applies the style for a name entry
    // without storing the name itself. An empty name is stored as null.
    if (entry == column->DdrsNameEntry.Get()) PF_StoreBlockText(*column->EditInfo, &block->DdrsName, PF_EntryText(entry));
    for (const AddedEntry& row : kDdrsAdded)
        if (entry == (column->*row.field).Get()) {
            ApplyDdrs(column, entry);
            return true;
        }
    return false;
}

// Lets the user pick the rowsheet object in a dialog. Entries other than the rowsheet name are
// ignored.
void PF_EditColumnEditStyle(CQXWS_FormColumnObject* column, IQXWS_PropertyEntry* entry) {
    if (column == nullptr || entry == nullptr || entry != column->DdrsNameEntry.Get() || column->EditInfo == nullptr) return;
    const ColumnEditInfo& info = *column->EditInfo;
    CQXWS_ControlPainter* painter = column->Painter();
    char* name = QXVM_HeapStrDup(info.Heap, PF_EntryText(entry).c_str(), info.Group);
    // The dialog gets the address of name and may put another string there, so the first pointer
    // is kept for freeing.
    char* started = name;
    if (QXRSP_SelectDdrsObject(painter != nullptr ? painter->Window() : nullptr, info.Heap, info.Group, info.Context, &name)) {
        // The entry takes the new name before the lists are refilled, since they load the object
        // the entry names.
        entry->SetText(QX_MakeString(name).Get());
        ShowDdrsColumnsOfName(column);
    }
    // A string the dialog put in place is freed separately and the starting copy exactly once,
    // whether or not a choice was made.
    if (name != started) QXVM_HeapFree(info.Heap, name);
    QXVM_HeapFree(info.Heap, started);
}

void PF_DescribeEditMaskEntries(CQXWS_FormColumnObject* column, IQXWS_PropertyList* list) {
    ColumnEditBlock* block = PF_ColumnEditBlock(column);
    if (block == nullptr) return;
    for (const NamedEntry& row : kMaskFound) column->*row.field = PF_FindPropertyEntry(list, row.name);
    // The range as one text is not edited directly; ApplySpinRange builds it from the Spin Min and
    // Spin Max entries.
    Enable(column, {&Column::MaskSpinRangeEntry}, FALSE);
    column->MaskEntry = PF_AddPropertyEntry(list, kMaskName, kMaskDescription);
    // PF_StoreBlockText turns an empty text into null, and null is what DescribeSpinEntries tests,
    // so a column with an empty mask also gets the default mask of its type.
    if (block->Mask != nullptr && *block->Mask == '\0') PF_StoreBlockText(*column->EditInfo, &block->Mask, "");
    PF_ShowEntryText(column->MaskEntry, block->Mask != nullptr ? block->Mask : "");
    DescribeSpinEntries(column, list);
    // Has to follow DescribeSpinEntries, which creates the two entries the range is shown in.
    ShowSpinRange(column, block->SpinRange != nullptr ? block->SpinRange : "");
    UpdateEditMaskEntries(column, column->MaskCodeTableEntry.Get());
    // The spin switch comes second, so its state has the last word on whether the spin numbers
    // take edits.
    UpdateEditMaskEntries(column, column->MaskSpinEntry.Get());
}

bool PF_ApplyEditMaskEntry(CQXWS_FormColumnObject* column, IQXWS_PropertyEntry* entry) {
    ColumnEditBlock* block = PF_ColumnEditBlock(column);
    // The style is checked because the Edit style uses ValuesEntry too; without the check its
    // edits would be taken for those of an edit mask.
    if (block == nullptr || entry == nullptr || (block->Flags & QXRSP_STYLE_EDITMASK) == 0) return false;
    const std::string value = PF_EntryText(entry);
    if (entry == column->MaskCodeTableEntry.Get()) {
        UpdateEditMaskEntries(column, entry);
        column->ApplyEditStyle(block->Flags);
    } else if (entry == column->ValuesEntry.Get()) {
        PF_StoreBlockText(*column->EditInfo, &block->CodeTable, value);
    } else if (entry == column->MaskSpinEntry.Get()) {
        // The flag is set before the other entries are adjusted; the adjusting itself changes no
        // flag for the spin switch.
        PF_SetFlagFromYes(block->Flags, QXRSP_EDIT_MASK_SPIN, value);
        UpdateEditMaskEntries(column, entry);
    } else if (entry == column->MaskSpinIncrementEntry.Get()) {
        int increment = 0;
        // Parsing stops at the first character that is not part of the number: "5x" gives 5, and a
        // text without a leading number leaves 0.
        std::from_chars(value.data(), value.data() + value.size(), increment);
        block->SpinIncrement = static_cast<SHORT>(increment);
    } else if (entry == column->MaskEntry.Get()) {
        // An emptied mask is stored as null, so the next describing puts the default mask of the
        // type in its place.
        PF_StoreBlockText(*column->EditInfo, &block->Mask, value);
        column->ApplyEditStyle(block->Flags);
    } else if (entry == column->SpinMinEntry.Get() || entry == column->SpinMaxEntry.Get()) {
        ApplySpinRange(column);
    } else {
        return false;
    }
    return true;
}

// Drops the column's hold on all entries of both styles, whichever was shown; resetting an empty
// member does nothing. The three mask entries created outside the tables are listed by hand.
void PF_ReleaseDdrsAndMaskEntries(CQXWS_FormColumnObject* column) {
    for (const NamedEntry& row : kDdrsSwitches) (column->*row.field).Reset();
    for (const AddedEntry& row : kDdrsAdded) (column->*row.field).Reset();
    for (const NamedEntry& row : kMaskFound) (column->*row.field).Reset();
    for (Entry field : {&Column::MaskEntry, &Column::SpinMinEntry, &Column::SpinMaxEntry}) (column->*field).Reset();
}
