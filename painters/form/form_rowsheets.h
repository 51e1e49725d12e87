// The life cycle of a form's rowsheet controls (form_record.cpp): the record attached when the
// control's window is made, its release, fitting a free form to the painted window, and the
// current rowsheet control.
#pragma once

#include <optional>
#include <vector>

#include "platform/qxvm/library_file.h"
#include "platform/win32/windows.h"

class CQXWS_ControlPainter;
class CQXWS_Object;
struct FormRecord;
struct DataSourcePoke;

// A zero-filled record of the style.
FormRecord* PF_FormRecordCreate(CQXWS_ControlPainter* painter, DWORD styleCode);
// Makes the control a form rowsheet control (flag 1: its objects are read as well); FALSE for a
// control that is no form rowsheet, or whose object cannot be found.
BOOL PF_FormRSLoad(CQXWS_ControlPainter* painter, CQXWS_Object* control, UINT flag);
void PF_FormRSFree(CQXWS_ControlPainter* painter, FormRecord* record);
void PF_FormRSResize(CQXWS_ControlPainter* painter, CQXWS_Object* control, UINT flag);
// Where a free-form rowsheet control stands on the window, in pixels, by its style: what
// PF_FormRSResize gives it, and what its generated layout fills.
RECT PF_FormFreeFormRoom(CQXWS_ControlPainter* painter, CQXWS_Object* control);
// The place of the first form rowsheet control whose style has the bit, in pixels of its
// parent's client area; none when the form has no such control.
std::optional<RECT> PF_FormPartnerRect(CQXWS_ControlPainter* painter, DWORD bit);
void PF_FormRSSetCurrent(CQXWS_ControlPainter* painter, CQXWS_Object* object);
// Hands each free form's tab order to its rowsheet: the tab sequence of every column object, in
// the form's order (form_tab_order.cpp). Nothing in a painter that is no form painter.
void PF_FormRSSetTabOrder(CQXWS_ControlPainter* painter);
// The SELECT the SQL painter reported, applied to the current rowsheet control: a form without
// objects is built from it; changed columns rebuild the table part (after asking); a changed
// WHERE part alone replaces the SELECT (not on a detail rowsheet). The poke's SELECT and query
// are freed.
void PF_FormDDEPoke(CQXWS_ControlPainter* painter, DataSourcePoke* poke);
// The rowsheet prepared for design: what it shows from now on is no change.
void PF_FormInitRSDesign(CQXWS_ControlPainter* painter, CQXWS_Object* control);
// The entries of the form's changed rowsheet objects (of every one with all), to be stored into
// the library in the form's own save transaction; each new one is named after the form first.
// Zero after the box that says one could not be made.
BOOL PF_FormRSEntries(CQXWS_ControlPainter* painter, const char* library, BOOL all, std::vector<qxvm::LibraryEntry>& entries);
// Once those entries are stored: the rowsheets count as stored, their temporary copies go.
void PF_FormRSStored(CQXWS_ControlPainter* painter);
