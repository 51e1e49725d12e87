// The loading of a form's objects and its temporary rowsheet entries, built with the form
// objects: until then a form's rowsheet shows its objects without design-time objects.
#pragma once

#include "platform/win32/windows.h"

class CQXWS_ControlPainter;
class CQXWS_Object;
struct FormRecord;

// Makes the record's two lists (empty: no design-time object is made yet).
void PF_FormLoadObjects(CQXWS_ControlPainter* painter, CQXWS_Object* control);
// Destroys the record's lists (which hold no object yet).
void PF_FormFreeObjects(CQXWS_ControlPainter* painter, FormRecord* record);
// No temporary entry is written yet: there is none to delete, and writing answers success.
void PF_FormDeleteTempEntry(CQXWS_ControlPainter* painter, FormRecord* record);
BOOL PF_FormSaveTempObjects(CQXWS_ControlPainter* painter);
