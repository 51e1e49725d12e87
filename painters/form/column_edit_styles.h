// A form column's edit style in the property list: the Style Name and Style Type entries, the
// style's own entries (an edit's code-table switches, the checkbox's display text, data values
// and third state), the style change and the edit-style context shared with the rowsheet
// painter library.
#pragma once

#include "platform/qxdev/property_source.h"
#include "platform/qxrsp/edit_style_info.h"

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
// What ApplyEditStyle does (surface/objects/form_object_classes.h).
void PF_ApplyColumnEditFlags(CQXWS_FormColumnObject* column, DWORD flags);
