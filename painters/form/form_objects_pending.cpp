// Not built yet: design-time objects of a form's rowsheet objects and its temporary entries.
#include "painters/form/form_objects_pending.h"

#include "framework/controls/controls_painter.h"
#include "painters/form/form_record.h"
#include "surface/objects/object_root.h"

// Existing lists are kept: a list is created only where the pointer is null, so a second call
// neither replaces nor leaks one.
void PF_FormLoadObjects(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    FormRecord* record = control->FormRecord();
    if (record->columns == nullptr) record->columns = QXVM_ListCreate(painter->Heap, 0);
    if (record->objects == nullptr) record->objects = QXVM_ListCreate(painter->Heap, 0);
}

void PF_FormFreeObjects(CQXWS_ControlPainter*, FormRecord* record) {
    // Walks the addresses of the two fields, not copies of them, so the record's own pointers are
    // cleared and a repeated free finds null.
    for (QXVM_LIST* list : {&record->columns, &record->objects}) {
        if (*list != nullptr) QXVM_ListDestroy(*list);
        *list = nullptr;
    }
}

void PF_FormDeleteTempEntry(CQXWS_ControlPainter*, FormRecord*) {}
BOOL PF_FormSaveTempObjects(CQXWS_ControlPainter*) { return TRUE; }
