// The entries a form column and a computed field add to the property list beyond their
// collections' properties, and what applying and editing them does.
#pragma once

#include "platform/qxdev/property_source.h"

class CQXWS_FormColumnObject;
class CQXWS_FormComputeObject;

// A column: Validation and ValidationMsg with the rowsheet's values ("?" shown empty), the edit
// style's entries, then the Format entry of its collection with the connection's formats and
// the Sample entry. Nothing when several objects are selected.
void PF_DescribeFieldProperties(CQXWS_FormColumnObject* column, IQXWS_PropertyList* list, BOOL severalSelected);
// A changed edit-style entry as column_edit_styles.h says; a changed validation entry goes to
// the rowsheet (its value quoted); a changed Format becomes the column's format and the sample
// is shown in it.
void PF_ApplyFieldProperty(CQXWS_FormColumnObject* column, IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry,
                            BOOL severalSelected);
// A validation entry's "..." opens the expression dialog (a confirmed text goes to the rowsheet
// and the entry); the drop-down rowsheet entry's opens the rowsheet chooser.
void PF_EditFieldProperty(CQXWS_FormColumnObject* column, IQXWS_PropertyEntry* entry);

// A computed field: the Expression entry of its collection shows the rowsheet's expression, the
// Format entry (added) the connection's formats, and the Sample entry. Nothing when several
// objects are selected.
void PF_DescribeFieldProperties(CQXWS_FormComputeObject* compute, IQXWS_PropertyList* list, BOOL severalSelected);
// A changed Expression goes to the rowsheet (quoted); a changed Format as for a column.
void PF_ApplyFieldProperty(CQXWS_FormComputeObject* compute, IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry,
                           BOOL severalSelected);
// The Expression entry's "..." opens the expression dialog; a confirmed text goes to the
// rowsheet and the entry, and the menu and sample are shown again with the format kind of the
// last describe.
void PF_EditFieldProperty(CQXWS_FormComputeObject* compute, IQXWS_PropertyEntry* entry);
