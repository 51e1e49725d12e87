/*
 * Answers questions about a design-time object by testing its flag words, its definition's type
 * code or its form object kind, and reads the painter's selection list. Nothing here changes an
 * object or the painter. The one-flag tests read the object directly and so need a non-null
 * pointer, while the type code and form kind lookups accept null.
 */
#include "surface/surface_objects.h"

#include "surface/objects/object_root.h"
#include "surface/surface_pending.h"

WORD QXWS_TypeCodeOf(const CQXWS_Object* object) {
    return object != nullptr && object->Definition != nullptr ? static_cast<WORD>(object->Definition->TypeCode) : 0;
}

bool QXWS_IsDrawingObject(const CQXWS_Object* object) { return (object->AttributeFlags & QXWS_ATTR_WINDOWLESS) != 0; }
bool QXWS_IsSubObject(const CQXWS_Object* object) { return (object->BindingFlags & QXWS_BIND_FORM_OBJECT) != 0; }
bool QXWS_HoldsSubObjects(const CQXWS_Object* object) {
    return (object->AttributeFlags & QXWS_ATTR_FORM_ROWSHEET) != 0;
}
bool QXWS_IsTabPage(const CQXWS_Object* object) { return (object->BindingFlags & QXWS_BIND_TAB_PAGE) != 0; }
bool QXWS_IsInherited(const CQXWS_Object* object) { return (object->BindingFlags & QXWS_BIND_INHERITED) != 0; }

bool QXWS_IsLine(const CQXWS_Object* object) {
    WORD code = QXWS_TypeCodeOf(object);
    if (code == QXVM_CLASS_LINE) return true;
    // Code 0 can mean a missing definition or a definition whose code is 0; only the latter goes
    // on to the form object kind.
    return code == 0 && object->Definition != nullptr && QXWS_FormObjectKindOf(object) == QXWS_FORM_OBJECT_LINE;
}

bool QXWS_IsFormComputedField(const CQXWS_Object* object) {
    return QXWS_IsSubObject(object) && QXWS_FormObjectKindOf(object) == QXWS_FORM_OBJECT_COMPUTED;
}

bool QXWS_IsGridHolder(const CQXWS_ControlPainter* painter, const CQXWS_Object* object) {
    // The null and flag tests run first, so the layout is looked up only for an object that holds
    // sub-objects.
    return object != nullptr && QXWS_HoldsSubObjects(object) &&
           QXWS_SubObjectsOf(painter).LayoutOf(object) == QXWS_SubObjectLayout::Grid;
}

bool QXWS_HoldsNoPlacedControls(const CQXWS_Object* main) {
    return main == nullptr || (main->FrameFlags & QXWS_KIND_ONE_CLASS) != 0;
}

CQXWS_Object* QXWS_FirstSelected(const CQXWS_ControlPainter* painter) {
    // A missing list and an empty one both give null.
    QXVM_LIST list = painter->SelectionList;
    return list != nullptr && list->first != nullptr ? static_cast<CQXWS_Object*>(list->first->item) : nullptr;
}

DWORD QXWS_SelectedCount(const CQXWS_ControlPainter* painter) {
    return painter->SelectionList != nullptr ? painter->SelectionList->count : 0;
}

bool QXWS_SameClass(DWORD first, DWORD second) { return QXVM_SameTypeId(first, second); }

LONG QXWS_FormObjectKindOf(const CQXWS_Object* object) {
    // The cast gives null for a null pointer or another class, and both end as -1.
    const auto* formObject = dynamic_cast<const CQXWS_FormObject*>(object);
    return formObject != nullptr ? LONG(formObject->FormObjectKind) : -1;
}

LONG QXWS_FormKindOf(const CQXWS_Object* object) {
    // The flag is read before the cast, so unlike QXWS_FormObjectKindOf this needs a non-null
    // object.
    return QXWS_IsSubObject(object) ? QXWS_FormObjectKindOf(object) : -1;
}
