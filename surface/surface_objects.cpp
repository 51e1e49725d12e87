#include "surface/surface_objects.h"

#include "painters/form/form_record.h"
#include "surface/objects/object_root.h"
#include "surface/surface_pending.h"

WORD QXWS_TypeCodeOf(const CQXWS_Object* object) {
    return object != nullptr && object->Definition != nullptr ? static_cast<WORD>(object->Definition->TypeCode) : 0;
}

bool QXWS_IsDrawingObject(const CQXWS_Object* object) { return (object->AttributeFlags & QXWS_ATTR_WINDOWLESS) != 0; }
bool QXWS_IsFormSubObject(const CQXWS_Object* object) { return (object->BindingFlags & QXWS_BIND_FORM_OBJECT) != 0; }
bool QXWS_IsFormRowsheetControl(const CQXWS_Object* object) {
    return (object->AttributeFlags & QXWS_ATTR_FORM_ROWSHEET) != 0;
}
bool QXWS_IsTabPage(const CQXWS_Object* object) { return (object->BindingFlags & QXWS_BIND_TAB_PAGE) != 0; }
bool QXWS_IsInherited(const CQXWS_Object* object) { return (object->BindingFlags & QXWS_BIND_INHERITED) != 0; }

bool QXWS_IsLine(const CQXWS_Object* object) {
    WORD code = QXWS_TypeCodeOf(object);
    if (code == QXVM_CLASS_LINE) return true;
    return code == 0 && object->Definition != nullptr && QXWS_FormObjectKindOf(object) == QXWS_FORM_OBJECT_LINE;
}

bool QXWS_IsFormComputedField(const CQXWS_Object* object) {
    return QXWS_IsFormSubObject(object) && QXWS_FormObjectKindOf(object) == QXWS_FORM_OBJECT_COMPUTED;
}

bool QXWS_IsGridFormRowsheet(const CQXWS_Object* object) {
    return object != nullptr && QXWS_IsFormRowsheetControl(object) && object->FormRecord() != nullptr &&
           (object->FormRecord()->styleCode & QXWS_FORM_STYLE_GRID) != 0;
}

bool QXWS_HoldsNoPlacedControls(const CQXWS_Object* main) {
    return main == nullptr || (main->FrameFlags & QXWS_KIND_ONE_CLASS) != 0;
}

CQXWS_Object* QXWS_FirstSelected(const CQXWS_ControlPainter* painter) {
    QXVM_LIST list = painter->SelectionList;
    return list != nullptr && list->first != nullptr ? static_cast<CQXWS_Object*>(list->first->item) : nullptr;
}

DWORD QXWS_SelectedCount(const CQXWS_ControlPainter* painter) {
    return painter->SelectionList != nullptr ? painter->SelectionList->count : 0;
}

bool QXWS_SameClass(DWORD first, DWORD second) { return QXVM_SameTypeId(first, second); }

LONG QXWS_FormObjectKindOf(const CQXWS_Object* object) {
    const auto* formObject = dynamic_cast<const CQXWS_FormObject*>(object);
    return formObject != nullptr ? LONG(formObject->FormObjectKind) : -1;
}

bool QXWS_FormObjectNameTaken(CQXWS_ControlPainter* painter, const char* name) {
    // Only a form painter's rowsheet controls hold form objects: other painters have none to walk.
    if (painter->PainterKind != QXWS_PAINTER_FORM || painter->ControlList == nullptr || name == nullptr) return false;
    QXVM_LIST controls = painter->ControlList;
    for (QXVM_ListNode* node = controls->first; node != nullptr; node = node == controls->last ? nullptr : node->next) {
        const FormRecord* record = static_cast<CQXWS_Object*>(node->item)->FormRecord();
        if (record == nullptr || record->objects == nullptr) continue;
        for (QXVM_ListNode* at = record->objects->first; at != nullptr; at = at == record->objects->last ? nullptr : at->next)
            if (lstrcmpiA(static_cast<CQXWS_Object*>(at->item)->Name(), name) == 0) return true;
    }
    return false;
}

LONG QXWS_FormKindOf(const CQXWS_Object* object) {
    return QXWS_IsFormSubObject(object) ? QXWS_FormObjectKindOf(object) : -1;
}
