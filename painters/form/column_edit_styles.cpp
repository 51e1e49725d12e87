/*
 * Shows a form column's edit style as property entries and carries edits of them back to the
 * column. Describing reads the style into a fresh ColumnEditInfo, adds the two general entries and
 * then those of the current style. An edit arrives with its entry or with the name of a changed
 * property, is offered to each style's handler in turn and changes the shared edit-style block.
 * Applying the flags then writes that block to the column and replaces its property collection.
 * Each describing frees the previous ColumnEditInfo with its texts, so no pointer into it may be
 * kept across one.
 */
#include "painters/form/column_edit_styles.h"

#include "framework/controls/controls_painter.h"
#include "framework/controls/selection.h"
#include "framework/module/com_helpers.h"
#include "painters/form/check_box_text.h"
#include "painters/form/form_property_entries.h"
#include "painters/form/form_record.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxrsp/qxrsp.h"
#include "platform/qxvm/qxvm.h"
#include "painters/form/form_object_classes.h"

#include <algorithm>
#include <charconv>
#include <new>
#include <string>

namespace {

using Column = CQXWS_FormColumnObject;
using Entry = CQX_IfacePtr<IQXWS_PropertyEntry> Column::*;

constexpr char kStyleNameName[] = "Edit.Name";
constexpr char kStyleNameDescription[] = "DataType=string\tGroup=Edit\tOrder=1\tSort=true\tStyle=SingleChoice\tLabel=Style Name\tHelp=";
constexpr char kStyleTypeName[] = "EditStyle";
// Items and Values run in parallel, so CheckBox stands for 4 and EditMask for 32. ChangeStyleType
// parses the number and looks it up among the codes of kStyles.
constexpr char kStyleTypeDescription[] =
    "DataType=string\tGroup=Edit\tOrder=2\tStyle=SingleChoice\tLabel=&Style Type\tHelp=911\tItems=Edit|CheckBox|DropDownRS|"
    "DropDownListBox|EditMask|RadioButtons\tValues=1|4|16|2|32|8";
constexpr char kYes[] = "yes";
// The column name given to a DropDownRS that has none yet. As it is not empty, ApplyDdrs accepts
// it while the user has chosen only one of the two columns.
constexpr char kNone[] = "none";
// The six values of the style type list together: 1 + 2 + 4 + 8 + 16 + 32 = 63. Higher bits of a
// flags word are options of a style.
constexpr DWORD kStyleBits = 0x3F;

// The styles in the order in which the first set bit of a flags word chooses one, with the
// collection of each.
struct StyleRow {
    DWORD code;
    QXRSP_PropertiesCreator collection;
};
constexpr StyleRow kStyles[] = {
    {QXRSP_STYLE_EDIT, QXRSP_CreateEditColumnProperties},         {QXRSP_STYLE_CHECKBOX, QXRSP_CreateCheckBoxColumnProperties},
    {QXRSP_STYLE_DDRS, QXRSP_CreateDdrsColumnProperties},         {QXRSP_STYLE_DDLB, QXRSP_CreateDdlbColumnProperties},
    {QXRSP_STYLE_EDITMASK, QXRSP_CreateEditMaskColumnProperties}, {QXRSP_STYLE_RADIOBUTTONS, QXRSP_CreateRadioButtonsColumnProperties},
};

// A word without any style bit counts as Edit, so there is always a row to return. With several
// style bits set, the earlier row wins.
const StyleRow& StyleOf(DWORD flags) {
    for (const StyleRow& row : kStyles)
        if ((flags & row.code) != 0) return row;
    return kStyles[0];
}

// One row per entry the checkbox style adds; creating, recognizing and releasing all walk the same
// table.
struct CheckBoxEntry {
    const char* name;
    const char* description;
    Entry field;
};
constexpr CheckBoxEntry kCheckBoxEntries[] = {
    {"Checkbox.text", "DataType=string\tGroup=Edit\tOrder=0\tStyle=EditText\tLabel=Text\tHelp=", &Column::CheckBoxTextEntry},
    {"Checkbox.on", "DataType=string\tGroup=Edit\tOrder=0\tStyle=EditText\tLabel=Data Value for On\tHelp=", &Column::CheckBoxOnEntry},
    {"Checkbox.off", "DataType=string\tGroup=Edit\tOrder=0\tStyle=EditText\tLabel=Data Value for Off\tHelp=",
     &Column::CheckBoxOffEntry},
    {"Checkbox.other", "DataType=string\tGroup=Edit\tOrder=0\tStyle=EditText\tLabel=Other State\tHelp=",
     &Column::CheckBoxOtherEntry},
    {"Checkbox.3states", "DataType=boolean\tGroup=Edit\tOrder=4\tStyle=Boolean\ttrue=yes\tfalse=no\tLabel=3 States\tHelp=",
     &Column::ThreeStatesEntry},
};

// The text QXRSE_Modify returns belongs to the rowsheet and is handed straight back to be freed,
// unread.
void SendModify(const Column* column, const std::string& text) {
    QXRSE_FreeText(PF_HoldingRowsheet(column), QXRSE_Modify(PF_HoldingRowsheet(column), text.c_str()));
}

// ---- CheckBox ----

void UpdateOtherState(Column* column, BOOL several) {
    // With several columns selected the entry stays as it is, since one column's state would not
    // hold for the others.
    if (!column->ThreeStatesEntry || several) return;
    // The remembered choice counts too, so the other value stays enabled when the entry does not
    // show "yes" yet.
    const bool enabled = PF_EntryText(column->ThreeStatesEntry.Get()) == kYes || column->ThreeStatesRemembered;
    if (column->CheckBoxOtherEntry) column->CheckBoxOtherEntry->Enable(enabled ? TRUE : FALSE);
}

void ShowCheckBoxText(Column* column) {
    const ColumnEditBlock* block = PF_ColumnEditBlock(column);
    // The checkbox keeps its text in the code table field; without one the new entries are left
    // empty.
    if (block == nullptr || block->CodeTable == nullptr) return;
    // "Active", a tab, "Y/Active", a tab and "N" give the text Active, on Y and off N; the other
    // value stays empty.
    const PF_CheckBoxParts parts = PF_ReadCheckBoxText(block->CodeTable);
    PF_ShowEntryText(column->CheckBoxTextEntry, parts.Text);
    PF_ShowEntryText(column->CheckBoxOnEntry, parts.On);
    PF_ShowEntryText(column->CheckBoxOffEntry, parts.Off);
    PF_ShowEntryText(column->CheckBoxOtherEntry, parts.Other);
}

void BuildCheckBoxText(Column* column) {
    ColumnEditBlock* block = PF_ColumnEditBlock(column);
    if (block == nullptr) return;
    // All four entries are read whichever was edited, because the block holds them as one text.
    const PF_CheckBoxParts parts{PF_EntryText(column->CheckBoxTextEntry.Get()), PF_EntryText(column->CheckBoxOnEntry.Get()),
                                 PF_EntryText(column->CheckBoxOffEntry.Get()), PF_EntryText(column->CheckBoxOtherEntry.Get())};
    // This must come first: whether the other entry is enabled decides below if a third pair is
    // written.
    UpdateOtherState(column, FALSE);
    BOOL third = FALSE;
    if (column->CheckBoxOtherEntry) column->CheckBoxOtherEntry->IsEnabled(&third);
    PF_StoreBlockText(*column->EditInfo, &block->CodeTable, PF_BuildCheckBoxText(parts, third != FALSE));
}

void DescribeCheckBoxEntries(Column* column, IQXWS_PropertyList* list) {
    for (const CheckBoxEntry& row : kCheckBoxEntries) column->*row.field = PF_AddPropertyEntry(list, row.name, row.description);
    if (column->CheckBoxTextEntry) column->CheckBoxTextEntry->Enable(TRUE);
    const ColumnEditBlock* block = PF_ColumnEditBlock(column);
    // The switch takes its text from the flags before UpdateOtherState reads it back from the
    // entry.
    PF_ShowEntryText(column->ThreeStatesEntry, block != nullptr && (block->Flags & QXRSP_CHECKBOX_THREE_STATES) != 0 ? kYes : "no");
    UpdateOtherState(column, FALSE);
    ShowCheckBoxText(column);
}

// True when the entry was one of the checkbox's.
bool ApplyCheckBox(Column* column, IQXWS_PropertyEntry* entry, BOOL several) {
    ColumnEditBlock* block = PF_ColumnEditBlock(column);
    if (block == nullptr || entry == nullptr) return false;
    if (entry == column->ThreeStatesEntry.Get()) {
        const std::string value = PF_EntryText(entry);
        // Kept in the column because the block is thrown away at the next describing;
        // PF_DescribeColumnEditStyle sets the flag again from it.
        column->ThreeStatesRemembered = value == kYes;
        PF_SetFlagFromYes(block->Flags, QXRSP_CHECKBOX_THREE_STATES, value);
        UpdateOtherState(column, several);
        return true;
    }
    for (const CheckBoxEntry& row : kCheckBoxEntries) {
        // The switch was handled above, so only the four text entries are left to match.
        if (row.field == &Column::ThreeStatesEntry || entry != (column->*row.field).Get()) continue;
        BuildCheckBoxText(column);
        UpdateOtherState(column, several);
        // The list stays as it is: no publishing for these edits, and the next selection change
        // publishes again.
        CQXWS_ControlPainter* painter = column->Painter();
        // The old value is put back afterwards instead of a fixed one, so a painter that was not
        // publishing before does not start to.
        const UINT publishing = painter != nullptr ? painter->SelectionFlag : 0;
        if (painter != nullptr) painter->SelectionFlag = 0;
        column->ApplyEditStyle(block->Flags);
        if (painter != nullptr) painter->SelectionFlag = publishing;
        return true;
    }
    return false;
}

// ---- Edit ----

struct FoundEntry {
    const char* name;
    Entry field;
};
// "Edit.CodeTable" has to stay the first row, as PF_ApplyColumnEditStyle compares an edited
// entry's name with row 0.
constexpr FoundEntry kEditEntries[] = {
    {"Edit.CodeTable", &Column::EditCodeTableEntry},
    {"Edit.ValidateCode", &Column::EditValidateCodeEntry},
    {"Values", &Column::ValuesEntry},
};

// With a code table the validation switch and the values take edits; without one they are
// grayed and the values dropped.
void UpdateEditCodeTable(Column* column, IQXWS_PropertyEntry* entry, BOOL several) {
    if (several) return;
    const BOOL on = PF_EntryText(entry) == kYes ? TRUE : FALSE;
    for (Entry field : {&Column::EditValidateCodeEntry, &Column::ValuesEntry})
        if (column->*field) (column->*field)->Enable(on);
    if (on) return;
    PF_ShowEntryText(column->ValuesEntry, "");
    // The values go from the block as well as from the entry; otherwise the next write would bring
    // the old code table back.
    if (ColumnEditBlock* block = PF_ColumnEditBlock(column)) PF_StoreBlockText(*column->EditInfo, &block->CodeTable, "");
}

void DescribeEditEntries(Column* column, IQXWS_PropertyList* list) {
    for (const FoundEntry& row : kEditEntries) column->*row.field = PF_FindPropertyEntry(list, row.name);
    // Runs the switch's rule once at the start, so the dependent entries match the column before
    // any edit.
    UpdateEditCodeTable(column, column->EditCodeTableEntry.Get(), FALSE);
}

// ---- Named styles ----

constexpr LONG kTypedStyle = 90;

// The data class of a column's data type as a type text's first digit names it.
char DataClassOf(WORD dataType) {
    // Types 2 and 10 to 13 all give '1'; a type not listed gives '0', as does a named style
    // without a type text.
    switch (dataType) {
    case 2: case 10: case 11: case 12: case 13: return '1';
    case 4: return '2';
    case 5: return '3';
    case 3: return '4';
    default: return '0';
    }
}

bool StyleFits(const QXVM_NamedStyle& style, WORD dataType) {
    if (style.Kind != 1) return false;
    // Only a style with this value is bound to a data class; every other one of kind 1 fits any
    // column.
    if (style.Value != kTypedStyle) return true;
    const char kind = style.Type.empty() ? '0' : style.Type[0];
    // Only the first character counts: a type text starting with '2' fits a column of data type 4
    // and no other.
    return kind == DataClassOf(dataType);
}

void OfferNamedStyles(Column* column) {
    auto choices = column->StyleNameEntry ? QueryAs<IQXWS_PropertyEntryEdit>(column->StyleNameEntry.Get())
                                          : CQX_IfacePtr<IQXWS_PropertyEntryEdit>();
    // The caller has made sure of a block, and so of an EditInfo; the context and its database may
    // still be missing, and then no names are offered.
    DbTransaction* transaction = column->EditInfo->Context != nullptr ? column->EditInfo->Context->Database : nullptr;
    if (!choices || transaction == nullptr) return;
    // Asked for only while the transaction has no table of styles; a table that is there is used
    // as it is.
    if (transaction->NamedStyles == nullptr) QXVM_FormOp5433(transaction);
    QXVM_HashPosition position = 0;
    const char* key = nullptr;
    // The names come in the table's order; sorting is left to the entry, whose description says
    // Sort=true.
    for (void* value = QXVM_HashTableFirst(transaction->NamedStyles, &position, &key); value != nullptr;
         value = QXVM_HashTableNext(transaction->NamedStyles, &position, &key))
        if (StyleFits(*static_cast<const QXVM_NamedStyle*>(value), column->EditInfo->Block->DataType))
            choices->AddItem(QX_MakeString(key).Get(), FALSE);
}

// A named style fills the block; then the block is written, the empty name included.
void ApplyStyleName(Column* column, IQXWS_PropertyEntry* entry) {
    ColumnEditInfo& info = *column->EditInfo;
    const std::string name = PF_EntryText(entry);
    // The block is exchanged only when the style was found and brought a block of its own. In all
    // other cases the present block stays and is applied again.
    if (!name.empty() && info.Context != nullptr && info.Context->Database != nullptr &&
        QXVM_FormOp5435(info.Context->Database, &info, name.c_str()) && info.StyleBlock != nullptr)
        info.Block = info.StyleBlock;
    // The flags are read after the exchange, so they are those of the named style.
    column->ApplyEditStyle(info.Block->Flags);
}

// ---- The style ----

void ReleaseStyleEntries(Column* column) {
    // The style name and style type entries are not among these, as describing replaces them
    // itself. ValuesEntry stands in two tables and is simply reset twice.
    for (const CheckBoxEntry& row : kCheckBoxEntries) (column->*row.field).Reset();
    for (const FoundEntry& row : kEditEntries) (column->*row.field).Reset();
    PF_ReleaseDdrsAndMaskEntries(column);
}

void ChangeStyleType(Column* column, IQXWS_PropertyEntry* entry) {
    ColumnEditBlock* block = PF_ColumnEditBlock(column);
    if (block == nullptr) return;
    const std::string text = PF_EntryText(entry);
    // Stays 0 for a text that is no number, which matches none of the styles.
    DWORD code = 0;
    std::from_chars(text.data(), text.data() + text.size(), code);
    const bool known = std::any_of(std::begin(kStyles), std::end(kStyles), [code](const StyleRow& row) { return row.code == code; });
    // Returns before anything is changed. The comparison takes the whole word, so a block with
    // option bits differs from its bare style code.
    if (code == block->Flags || !known) return;
    const DWORD old = block->Flags;
    // The field means something else in each style, display text and values for a checkbox and a
    // code table for others, so its text cannot be carried over.
    PF_StoreBlockText(*column->EditInfo, &block->CodeTable, "");
    const std::string name = block->ColumnName != nullptr ? block->ColumnName : column->Name();
    // Here and for the radio buttons, the property is switched off only when the column comes from
    // an edit mask, which the old flags tell.
    if (code == QXRSP_STYLE_DDLB && (old & QXRSP_STYLE_EDITMASK) != 0) SendModify(column, name + ".ddlb.showlist='no'");
    if (code == QXRSP_STYLE_RADIOBUTTONS && (old & QXRSP_STYLE_EDITMASK) != 0) SendModify(column, name + ".radiobuttons.lefttext='no'");
    if (code == QXRSP_STYLE_DDRS) {
        // Columns chosen earlier are kept; only missing ones get the placeholder. The rowsheet
        // name is cleared in any case, so the user has to choose one.
        if (block->DisplayColumn == nullptr) PF_StoreBlockText(*column->EditInfo, &block->DisplayColumn, kNone);
        if (block->DataColumn == nullptr) PF_StoreBlockText(*column->EditInfo, &block->DataColumn, kNone);
        PF_StoreBlockText(*column->EditInfo, &block->DdrsName, "");
    }
    // Read once by PF_ApplyColumnEditFlags, which then starts the new mask without spinning.
    if (code == QXRSP_STYLE_EDITMASK) column->MaskJustChosen = true;
    // The bare code replaces the whole word, so options of the former style are dropped with it.
    block->Flags = code;
    column->ApplyEditStyle(code);
}

}  // namespace

// Null when the column has no edit info yet or its info has no block; callers check this before
// they touch either.
ColumnEditBlock* PF_ColumnEditBlock(const CQXWS_FormColumnObject* column) {
    return column->EditInfo != nullptr ? column->EditInfo->Block : nullptr;
}

void PF_ShowEntryText(const CQX_IfacePtr<IQXWS_PropertyEntry>& entry, const std::string& value) {
    if (entry) entry->SetText(QX_MakeString(value).Get());
}

// Replaces a text the block owns. An empty value is stored as null, so readers must expect null
// and never need to test for an empty stored text. The value is a string of its own, so passing
// the field's current text is fine although that is freed first.
void PF_StoreBlockText(const ColumnEditInfo& info, char** field, const std::string& value) {
    if (*field != nullptr) QXVM_HeapFree(info.Heap, *field);
    *field = value.empty() ? nullptr : QXVM_HeapStrDup(info.Heap, value.c_str(), info.Group);
}

// Anything but exactly "yes" clears the bits of the mask; the other bits stay.
void PF_SetFlagFromYes(DWORD& flags, DWORD mask, const std::string& value) {
    if (value == kYes) flags |= mask;
    else flags &= ~mask;
}

void PF_UtilFreeColumnEditInfo(ColumnEditInfo** info) {
    if (info == nullptr || *info == nullptr) return;
    // The record itself lies in this group along with its texts, so one call frees everything and
    // nothing of it may be read afterwards.
    QXVM_HeapFreeGroup((*info)->Heap, (*info)->Group);
    *info = nullptr;
}

void PF_UtilGetColumnEditInfo(CQXWS_ControlPainter* painter, CQXWS_FormColumnObject* column, ColumnEditInfo** info) {
    if (info == nullptr) return;
    // The old info goes even when no new one can be made; the pointer is then null and the column
    // counts as having no block.
    PF_UtilFreeColumnEditInfo(info);
    if (painter == nullptr || column == nullptr || painter->Heap == nullptr) return;
    // Each info has its own heap group, which lets it be freed as a whole without touching the
    // painter's other memory.
    const QXVM_GROUP group = QXVM_HeapNewGroup(painter->Heap);
    void* block = QXVM_HeapAlloc(painter->Heap, sizeof(ColumnEditInfo), group);
    if (block == nullptr) {
        QXVM_HeapFreeGroup(painter->Heap, group);
        return;
    }
    auto* made = new (block) ColumnEditInfo{};
    made->Context = painter->Context;
    made->Heap = painter->Heap;
    made->Group = group;
    made->Painter = painter;
    made->ColumnName = QXVM_HeapStrDup(painter->Heap, column->Name(), group);
    made->RowsheetWindow = PF_HoldingRowsheet(column);
    // Comes last, when the context, heap, group, column name and window it works with are filled
    // in.
    QXRSP_GetEditStyleInfo(made);
    *info = made;
}

void PF_UtilUpdateEditStyleInfo(ColumnEditInfo* info) { QXRSP_UpdateEditStyleInfo(info); }

void PF_DescribeColumnEditStyle(CQXWS_FormColumnObject* column, IQXWS_PropertyList* list) {
    column->StyleNameEntry = PF_AddPropertyEntry(list, kStyleNameName, kStyleNameDescription);
    column->StyleTypeEntry = PF_AddPropertyEntry(list, kStyleTypeName, kStyleTypeDescription);
    // Has to be asked before the release below empties the member.
    const bool hadThreeStates = static_cast<bool>(column->ThreeStatesEntry);
    ReleaseStyleEntries(column);
    // Frees the previous info, so every block pointer taken before this line is dead.
    PF_UtilGetColumnEditInfo(column->Painter(), column, &column->EditInfo);
    ColumnEditBlock* block = PF_ColumnEditBlock(column);
    if (block == nullptr) return;
    OfferNamedStyles(column);
    PF_ShowEntryText(column->StyleNameEntry, block->StyleName != nullptr ? block->StyleName : "");
    PF_ShowEntryText(column->StyleTypeEntry, std::to_string(StyleOf(block->Flags).code));
    // The info was just read anew from the column, while a 3 States choice is set in the old block
    // only. The flag is added again if the checkbox entries were shown before.
    if (hadThreeStates && column->ThreeStatesRemembered) block->Flags |= QXRSP_CHECKBOX_THREE_STATES;
    const DWORD style = StyleOf(block->Flags).code;
    // A drop-down list box or radio buttons style matches none of these lines and gets no entries
    // beyond the name and type.
    if (style == QXRSP_STYLE_EDIT) DescribeEditEntries(column, list);
    if (style == QXRSP_STYLE_CHECKBOX) DescribeCheckBoxEntries(column, list);
    if (style == QXRSP_STYLE_DDRS) PF_DescribeDdrsEntries(column, list);
    if (style == QXRSP_STYLE_EDITMASK) PF_DescribeEditMaskEntries(column, list);
}

void PF_ApplyColumnEditStyle(CQXWS_FormColumnObject* column, IQXWS_PropertyEntry* entry, BOOL severalSelected) {
    if (column == nullptr || entry == nullptr || PF_ColumnEditBlock(column) == nullptr) return;
    if (entry == column->StyleTypeEntry.Get()) {
        ChangeStyleType(column, entry);
        return;
    }
    // Each handler returns false for an entry that is not its own, so the order matters only in
    // that the first taker ends the search.
    if (ApplyCheckBox(column, entry, severalSelected) || PF_ApplyDdrsEntry(column, entry) || PF_ApplyEditMaskEntry(column, entry))
        return;
    // Compared by name, not by member, unlike the other entries.
    if (PF_EntryName(entry) == kEditEntries[0].name) {
        UpdateEditCodeTable(column, entry, severalSelected);
        return;
    }
    if (entry == column->StyleNameEntry.Get()) ApplyStyleName(column, entry);
}

void PF_ColumnStyleMemberChanged(CQXWS_FormColumnObject* column, IQXVM_String* name) {
    const std::string changed = QX_TextOf(name);
    for (Entry field : {&Column::EditCodeTableEntry, &Column::ValuesEntry, &Column::DdrsAllowEditEntry,
                        &Column::MaskCodeTableEntry, &Column::MaskSpinEntry, &Column::MaskSpinIncrementEntry})
        if (column->*field && lstrcmpiA(PF_EntryName((column->*field).Get()).c_str(), changed.c_str()) == 0) {
            // Applying can release the column's entries, so this reference keeps the entry alive
            // until the call returns.
            CQX_IfacePtr<IQXWS_PropertyEntry> held(column->*field);
            PF_ApplyColumnEditStyle(column, held.Get(), FALSE);
            return;
        }
}

void PF_ApplyColumnEditFlags(CQXWS_FormColumnObject* column, DWORD flags) {
    CQXWS_ControlPainter* painter = column->Painter();
    // The block is written first, so that the collection created below is made for a column that
    // already has the new style.
    PF_UtilUpdateEditStyleInfo(column->EditInfo);
    if (painter != nullptr) painter->Modified = 1;
    if (column->ParentObject != nullptr && column->ParentObject->FormRecord() != nullptr) {
        column->ParentObject->FormRecord()->modified = 1;
        column->ParentObject->FormRecord()->tempModified = 1;
    }
    // The notification is tied to the collection, so it is cut before the old one is dropped and
    // connected again once the new one is set.
    column->DisconnectPropertyNotify();
    column->SetPropertyCollection(nullptr);
    // Option bits are masked off; only the style chooses the collection.
    const StyleRow& style = StyleOf(flags & kStyleBits);
    if (style.code == QXRSP_STYLE_EDITMASK && column->MaskJustChosen) {
        // Sent after the block is written, which could otherwise set the property again, and only
        // for the first apply after the style was chosen.
        SendModify(column, std::string(column->Name()) + ".editmask.spin='no'");
        column->MaskJustChosen = false;
    }
    CQX_IfacePtr<IQXWS_PropertyCollection> made;
    // If the collection cannot be created, the column is left without one, as the old one is
    // already gone.
    if (painter != nullptr &&
        SUCCEEDED(style.collection(painter->serviceContainer.Get(), PF_HoldingRowsheet(column), column->Name(), made.Receive())) && made)
        column->SetPropertyCollection(made.Get());
    column->ConnectPropertyNotify();
    // Posted last, when the new collection is in place to be shown.
    if (painter != nullptr) QXWS_UtilPostPublishing(painter);
}
