/*
 * Answers the name check from the borrowed painter's fields as they stand at each call. Describe
 * casts its untyped pointer unchecked, so it must be a CQXWS_Object.
 */
#include "framework/controls/name_check_controls.h"

#include "surface/objects/object_root.h"

QXVM_LIST CQXWS_PainterNameCheck::ControlList() { return painter_->ControlList; }

void* CQXWS_PainterNameCheck::CurrentObject() { return painter_->CurrentControl; }

QXWS_NamedControl CQXWS_PainterNameCheck::Describe(void* control) {
    const auto* object = static_cast<const CQXWS_Object*>(control);
    return {object->Name(), object->BindingFlags, object->ClassId, object->TypeCode};
}
