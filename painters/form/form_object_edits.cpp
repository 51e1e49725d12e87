// The edits of a form's objects handed to the rowsheet that holds them: each fills a Modify
// template of the module's string table with the object's name and values in rowsheet units,
// sends it, and marks the holder's form record changed (and its temporary copy out of date).
#include <string>

#include "framework/controls/controls_painter.h"
#include "painters/form/form_object_records.h"
#include "painters/form/form_painter_pending.h"
#include "painters/form/form_record.h"
#include "painters/form/form_utilities.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxvm/display_units.h"
#include "resources/string_ids.h"
#include "surface/objects/form_object.h"

namespace {

FormRecord* HolderRecord(const CQXWS_Object* object) {
    return object->ParentObject != nullptr ? object->ParentObject->FormRecord() : nullptr;
}

HWND HolderWindow(const CQXWS_Object* object) {
    const CQXWS_Object* holder = object->ParentObject;
    return holder != nullptr && holder->Definition != nullptr ? holder->Definition->Window : nullptr;
}

void MarkChanged(FormRecord* record) {
    if (record == nullptr) return;
    record->modified = 1;
    record->tempModified = 1;
}

void Send(const CQXWS_Object* object, const std::string& text) {
    PF_UtilModify(HolderWindow(object), text.c_str());
    MarkChanged(HolderRecord(object));
}

LONG UnitsX(LONG pixels) { return QXVM_PixelsToUnits(pixels, QXVM_PIXELS_TO_UNITS_X); }
LONG UnitsY(LONG pixels) { return QXVM_PixelsToUnits(pixels, QXVM_PIXELS_TO_UNITS_Y); }

bool IsLine(const CQXWS_Object* object) {
    const auto* formObject = dynamic_cast<const CQXWS_FormObject*>(object);
    return formObject != nullptr && formObject->FormObjectKind == QXWS_FORM_OBJECT_LINE;
}

void SendLineEnds(const CQXWS_Object* object, LONG x1, LONG y1) {
    const ControlDefinition& d = *object->Definition;
    const char* n = object->Name();
    Send(object, PF_UtilFillTemplate(QXWS_IDS_FORM_LINE_ENDS, n, int(UnitsX(x1)), n, int(UnitsX(d.Width)), n, int(UnitsY(y1)), n,
                      int(UnitsY(d.Height))));
}

void MoveInList(CQXWS_ControlPainter* painter, CQXWS_Object* object, bool toFront) {
    FormRecord* record = HolderRecord(object);
    if (record == nullptr || record->objects == nullptr) return;
    for (void* item = QXVM_ListFirst(record->objects); item != nullptr; item = QXVM_ListNext(record->objects))
        if (item == object) {
            QXVM_ListRemove(record->objects);
            break;
        }
    if (toFront) {
        QXVM_ListAppend(record->objects, object);
    } else {
        QXVM_ListFirst(record->objects);
        QXVM_ListInsert(record->objects, object);
    }
    QXRSE_SetObjectZOrder(HolderWindow(object), object->Name(), 0, toFront ? 1 : 0);
    painter->Modified = 1;
    MarkChanged(record);
}

}  // namespace

void PF_FormRSObjMove(CQXWS_ControlPainter*, CQXWS_Object* object) {
    if (object->Definition == nullptr) return;
    const ControlDefinition& d = *object->Definition;
    if (IsLine(object)) return SendLineEnds(object, d.X, d.Y);
    const char* n = object->Name();
    Send(object, PF_UtilFillTemplate(QXWS_IDS_FORM_MOVE, n, int(UnitsX(d.X)), n, int(UnitsY(d.Y))));
}

void PF_FormRSObjResize(CQXWS_ControlPainter*, CQXWS_Object* object) {
    if (object->Definition == nullptr) return;
    const ControlDefinition& d = *object->Definition;
    if (IsLine(object)) return SendLineEnds(object, d.X, d.Y);
    const char* n = object->Name();
    Send(object, PF_UtilFillTemplate(QXWS_IDS_FORM_MOVE_SIZE, n, int(UnitsX(d.X)), n, int(UnitsY(d.Y)), n, int(UnitsX(d.Width)), n,
                      int(UnitsY(d.Height))));
}

// The text escaped as every quoted value is, so that the rowsheet gives it back as typed.
void PF_FormRSObjSetText(CQXWS_ControlPainter* painter, CQXWS_Object* object, ControlDefinition* definition) {
    std::string text = definition != nullptr && definition->Text != nullptr ? definition->Text : "";
    PF_UtilQuoteString(painter, text);
    const char* n = object->Name();
    Send(object, PF_UtilFillTemplate(QXWS_IDS_FORM_TEXT, n, text.c_str()));
    painter->Modified = 1;
}

void PF_FormRSObjSetFont(CQXWS_ControlPainter* painter, CQXWS_Object* object, ControlDefinition* definition) {
    if (definition == nullptr) return;
    const LOGFONTA& font = definition->Font;
    std::string face = font.lfFaceName;
    PF_UtilQuoteString(painter, face);
    const char* n = object->Name();
    Send(object, PF_UtilFillTemplate(QXWS_IDS_FORM_FONT, n, face.c_str(), n, int(font.lfCharSet), n, int(font.lfHeight), n,
                                     int(font.lfItalic), n, int(font.lfPitchAndFamily & 0xF0), n,
                                     int(font.lfPitchAndFamily & 0x0F), n, int(font.lfWeight), n, int(font.lfUnderline), n,
                                     int(font.lfStrikeOut)));
}

void PF_FormRSSetPointer(CQXWS_ControlPainter* painter, CQXWS_Object* control, ControlDefinition* definition) {
    if (definition == nullptr || definition->Window == nullptr) return;
    std::string pointer = control->Pointer() != nullptr ? control->Pointer() : "";
    PF_UtilQuoteString(painter, pointer);
    PF_UtilModify(definition->Window, PF_UtilFillTemplate(QXWS_IDS_FORM_POINTER, pointer.c_str()).c_str());
    MarkChanged(control->FormRecord());
}

// Takes the object out of its form's list and its rowsheet.
void PF_FormRSObjDelete(CQXWS_ControlPainter*, CQXWS_Object* object) {
    FormRecord* record = HolderRecord(object);
    if (record != nullptr && record->objects != nullptr)
        for (void* item = QXVM_ListFirst(record->objects); item != nullptr; item = QXVM_ListNext(record->objects))
            if (item == object) {
                QXVM_ListRemove(record->objects);
                break;
            }
    HWND window = HolderWindow(object);
    SendMessageA(window, WM_SETREDRAW, FALSE, 0);
    Send(object, PF_UtilFillTemplate(QXWS_IDS_FORM_DESTROY, object->Name()));
    SendMessageA(window, WM_SETREDRAW, TRUE, 0);
}

void PF_FormRSBringToTop(CQXWS_ControlPainter* painter, CQXWS_Object* object) { MoveInList(painter, object, true); }
void PF_FormRSSendToBack(CQXWS_ControlPainter* painter, CQXWS_Object* object) { MoveInList(painter, object, false); }
