// A form's design-time objects: loading one per object of a rowsheet control's engine object
// (with the table columns), releasing them, and the temporary library copies of changed
// rowsheets that the form's open script is compiled against.
#pragma once

#include "platform/qxrse/rowsheet_reader.h"
#include "platform/qxvm/control_definition.h"
#include "platform/win32/windows.h"

class CQXWS_ControlPainter;
class CQXWS_FormObject;
class CQXWS_Object;
struct FormRecord;

// Fills the control's record's `columns` and `objects` anew from its engine object; the caller
// has freed earlier lists.
void PF_FormLoadObjects(CQXWS_ControlPainter* painter, CQXWS_Object* control);
// Reads the front object of the band (its code) from what the control's rowsheet window shows,
// as the loading reads every object, and appends its design-time object to the form's objects;
// null when the band has no object or the form's objects were never loaded.
CQXWS_FormObject* PF_FormLoadFrontObject(CQXWS_ControlPainter* painter, CQXWS_Object* control, SHORT bandCode);
// Reads the named object from what the control's rowsheet window shows, when it is the front
// object of its band (as an object just made is), as the loading reads every object, and appends
// its design-time object to the form's objects; null when the rowsheet shows no such object.
CQXWS_FormObject* PF_FormLoadNamedObject(CQXWS_ControlPainter* painter, CQXWS_Object* control, const char* name);
// Frees the column records and deletes the form objects (deselected first) with their lists.
void PF_FormFreeObjects(CQXWS_ControlPainter* painter, FormRecord* record);
// Deletes the record's temporary entry from the work library and forgets its name.
void PF_FormDeleteTempEntry(CQXWS_ControlPainter* painter, FormRecord* record);
// Writes a temporary copy of each form rowsheet changed since its last copy; answers 1.
BOOL PF_FormSaveTempObjects(CQXWS_ControlPainter* painter);

// The builders of the kinds 0 to 7: the object's name, geometry (pixels), own attributes and
// property collection from the engine's record.
void PF_FormBuildPictureObject(CQXWS_ControlPainter* painter, QXRSE_Reader* reader, CQXWS_FormObject* object,
                               ControlDefinition* definition, QXRSE_READER_OBJECT engineObject);
void PF_FormBuildColumnObject(CQXWS_ControlPainter* painter, QXRSE_Reader* reader, CQXWS_FormObject* object,
                              ControlDefinition* definition, QXRSE_READER_OBJECT engineObject);
void PF_FormBuildComputeObject(CQXWS_ControlPainter* painter, QXRSE_Reader* reader, CQXWS_FormObject* object,
                               ControlDefinition* definition, QXRSE_READER_OBJECT engineObject);
void PF_FormBuildOvalObject(CQXWS_ControlPainter* painter, QXRSE_Reader* reader, CQXWS_FormObject* object,
                            ControlDefinition* definition, QXRSE_READER_OBJECT engineObject);
void PF_FormBuildLineObject(CQXWS_ControlPainter* painter, QXRSE_Reader* reader, CQXWS_FormObject* object,
                            ControlDefinition* definition, QXRSE_READER_OBJECT engineObject);
void PF_FormBuildRectangleObject(CQXWS_ControlPainter* painter, QXRSE_Reader* reader, CQXWS_FormObject* object,
                                 ControlDefinition* definition, QXRSE_READER_OBJECT engineObject);
void PF_FormBuildRoundRectObject(CQXWS_ControlPainter* painter, QXRSE_Reader* reader, CQXWS_FormObject* object,
                                 ControlDefinition* definition, QXRSE_READER_OBJECT engineObject);
void PF_FormBuildTextObject(CQXWS_ControlPainter* painter, QXRSE_Reader* reader, CQXWS_FormObject* object,
                            ControlDefinition* definition, QXRSE_READER_OBJECT engineObject);
// The font of a column, computed field or text: a positive height (rowsheet units) becomes
// minus its size in points.
void PF_FormBuildObjectFont(CQXWS_ControlPainter* painter, CQXWS_FormObject* object, ControlDefinition* definition,
                            const QXRSE_FontRecord* font);
