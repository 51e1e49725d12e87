// A form rowsheet's update set-up across a rebuild of its syntax: the update table, the key and
// updatable columns, the tab sequence of the updatable columns and the value lists of the
// columns, taken before the rebuild and put back after it. Also the form-wide commands that
// choose the rowsheet control they work on, open the rowsheet's update and criteria dialogs,
// toggle a column's criteria edit override.
//
// Ownership: a FormUpdateSettings record and its texts are blocks of the painter heap. The caller
// of PF_FormSaveUpdateSettings owns it until PF_FormRestoreUpdateSettings's phase 1 frees it; a
// record posted by phase 0 is the painter's (PendingUpdateSettings) until its phase 1 runs, and
// is freed when the painter goes first.
#pragma once

#include "framework/commands/form_commands.h"
#include "platform/qxvm/list.h"
#include "platform/win32/windows.h"

class CQXWS_ControlPainter;
class CQXWS_FormPainter;
class CQXWS_Object;
struct FormRecord;
struct SqlQueryTable;

struct FormUpdateSettings {
    char* updateTable;        // none: taken while a free form and a grid were both on the form
    CQXWS_Object* control;    // the form rowsheet control (borrowed)
    QXVM_LIST valueLists;     // FormColumnValues, none once they were put back
};

struct FormColumnValues {
    char* columnName;
    char* values;  // empty when the rowsheet had none
};

FormUpdateSettings* PF_FormSaveUpdateSettings(CQXWS_ControlPainter* painter, CQXWS_Object* target, CQXWS_Object* control);
// Phase 0 puts the value lists back (post: the record then goes to the frame for phase 1);
// phase 1 sets the update table and frees the record. 1 when the box saying the rowsheet
// cannot be updated was shown.
LONG PF_FormRestoreUpdateSettings(CQXWS_ControlPainter* painter, FormUpdateSettings* settings, int phase, BOOL post);
// Phase 1 of a record phase 0 posted; a record this painter did not post is not touched.
void PF_FormRestorePostedUpdateSettings(CQXWS_FormPainter* painter, FormUpdateSettings* settings);
// Frees the record without putting anything back.
void PF_FormFreeUpdateSettings(CQXWS_ControlPainter* painter, FormUpdateSettings* settings);
// 1 when every key column of the table is a column of the form and the key, update and tab
// settings were sent; 0 and nothing sent otherwise.
BOOL PF_FormSetKeyColumns(CQXWS_ControlPainter* painter, const SqlQueryTable* table, FormRecord* record, HWND rowsheet);
// Makes the rowsheet control the command works on current; 0 when there is none or the user
// cancelled the choice between master and detail.
BOOL PF_FormSelectTargetRS(CQXWS_FormPainter* painter, UINT commandId);
// The current column's "Override control with criteria's edit" (40115) and "Equal criteria is
// required" (40100) turned over; the grid lines of the rowsheet holding the current object
// (40106) switched on when they are off, off otherwise. Each marks the form changed.
void PF_FormToggleOverrideEdit(CQXWS_FormPainter* painter);
void PF_FormToggleCriteriaRequired(CQXWS_FormPainter* painter);
void PF_FormToggleGridLines(CQXWS_FormPainter* painter);
// Update Properties (40129, 40161) and Prompt for Criteria (40137).
void PF_FormEditUpdateProperties(CQXWS_FormPainter* painter, UINT commandId);
void PF_FormPromptForCriteria(CQXWS_FormPainter* painter);
