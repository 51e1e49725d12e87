// A form column's edit style in the property list: the Style Name and Style Type entries, the
// style's own entries (an edit's code-table switches, the checkbox's display text, data values
// and third state), the style change and the edit-style context shared with the rowsheet
// painter library.
#pragma once

#include "platform/ole/iface_ptr.h"
#include "platform/qxdev/property_entry.h"
#include "platform/qxdev/property_source.h"
#include "platform/qxrsp/edit_style_info.h"

#include <string>

class CQXWS_ControlPainter;
class CQXWS_FormColumnObject;

// The context filled for the column in a new allocation group (the previous context in *info
// and its group freed first).
void PF_UtilGetColumnEditInfo(CQXWS_ControlPainter* painter, CQXWS_FormColumnObject* column, ColumnEditInfo** info);
// The context's block written into the column.
void PF_UtilUpdateEditStyleInfo(ColumnEditInfo* info);
// Frees the context with its group; *info becomes null.
void PF_UtilFreeColumnEditInfo(ColumnEditInfo** info);

// Adds Style Name and Style Type, fills the context, shows the style and adds the entries of
// the style.
void PF_DescribeColumnEditStyle(CQXWS_FormColumnObject* column, IQXWS_PropertyList* list);
// The style change of the Style Type entry, the checkbox entries and the Style Name entry;
// other entries are left alone.
void PF_ApplyColumnEditStyle(CQXWS_FormColumnObject* column, IQXWS_PropertyEntry* entry, BOOL severalSelected);
// What ApplyEditStyle does (painters/form/form_object_classes.h).
void PF_ApplyColumnEditFlags(CQXWS_FormColumnObject* column, DWORD flags);
// The style entries ask the same things of the column's context: its block (none without a
// context), an entry shown with a value, a block text replaced by a heap copy of the value (none
// for an empty value) and a switch set when the value is "yes" and cleared otherwise.
ColumnEditBlock* PF_ColumnEditBlock(const CQXWS_FormColumnObject* column);
void PF_ShowEntryText(const CQX_IfacePtr<IQXWS_PropertyEntry>& entry, const std::string& value);
void PF_StoreBlockText(const ColumnEditInfo& info, char** field, const std::string& value);
void PF_SetFlagFromYes(DWORD& flags, DWORD mask, const std::string& value);

// The drop-down rowsheet's entries (its switches, the rowsheet object and the display and data
// columns, offered from that object) and the edit mask's (the code table and spin switches, the
// mask with the menu of the column's type, the spin range as Spin Min and Spin Max).
void PF_DescribeDdrsEntries(CQXWS_FormColumnObject* column, IQXWS_PropertyList* list);
void PF_DescribeEditMaskEntries(CQXWS_FormColumnObject* column, IQXWS_PropertyList* list);
// True when the entry was one of the style's.
bool PF_ApplyDdrsEntry(CQXWS_FormColumnObject* column, IQXWS_PropertyEntry* entry);
bool PF_ApplyEditMaskEntry(CQXWS_FormColumnObject* column, IQXWS_PropertyEntry* entry);
// The rowsheet entry's "..." opens the rowsheet chooser; the chosen name fills the entry and
// the columns are offered from it (the block waits for the columns).
void PF_EditColumnEditStyle(CQXWS_FormColumnObject* column, IQXWS_PropertyEntry* entry);
void PF_ReleaseDdrsAndMaskEntries(CQXWS_FormColumnObject* column);
// The entries the style finds are its collection's members, which the property list writes
// without applying them: a changed member of that name is applied as its entry would be.
void PF_ColumnStyleMemberChanged(CQXWS_FormColumnObject* column, IQXVM_String* name);
