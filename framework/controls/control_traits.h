// What the selection, geometry and tab-order code reads of a design-time object on the
// surface: the bits of its flag words these utilities test, its live window, its kind of
// control and its geometry in pixels. Nothing here changes an object.
#pragma once

#include <initializer_list>
#include <type_traits>

#include "platform/qxvm/qxvm.h"
#include "platform/qxvm/type_codes.h"
#include "surface/objects/form_object.h"
#include "surface/objects/object_root.h"
#include "surface/objects/visual_object.h"

// AttributeFlags bits.
constexpr DWORD QXWS_ATTR_NO_HANDLES = 0x20000;      // no selection handles are drawn

// BindingFlags bits.
constexpr DWORD QXWS_BIND_STANDARD_SIZE = 0x10;   // a scroll bar of the system's standard size
constexpr DWORD QXWS_BIND_TAB_PAGE = QXWS_BIND_TAB_PAGE_NO_GROUP | QXWS_BIND_TAB_PAGE_IN_GROUP;


namespace qxws_controls {

inline bool IsVisible(const CQXWS_Object* object) { return (object->AttributeFlags & QXWS_ATTR_VISIBLE) != 0; }
inline bool IsEmbedded(const CQXWS_Object* object) { return (object->AttributeFlags & QXWS_ATTR_EMBEDDED) != 0; }
inline bool IsTabPage(const CQXWS_Object* object) { return (object->BindingFlags & QXWS_BIND_TAB_PAGE) != 0; }
inline bool IsNested(const CQXWS_Object* object) { return (object->BindingFlags & QXWS_BIND_NESTED) != 0; }
inline bool IsOwnGroup(const CQXWS_Object* object) { return (object->BindingFlags & QXWS_BIND_OWN_GROUP) != 0; }
// A line control, or a line of a form's rowsheet. Form objects carry their binding bit, tested
// before the cast: the hit test and the band ask this of every control on the surface.
inline bool IsLine(const CQXWS_Object* object) {
    if (object->TypeCode == QXVM_CLASS_LINE) return true;
    if ((object->BindingFlags & QXWS_BIND_FORM_OBJECT) == 0) return false;
    const auto* formObject = dynamic_cast<const CQXWS_FormObject*>(object);
    return formObject != nullptr && formObject->FormObjectKind == QXWS_FORM_OBJECT_LINE;
}
inline bool IsDropDown(const CQXWS_Object* object) {
    return object->TypeCode == QXVM_CLASS_DROPDOWNLISTBOX || object->TypeCode == QXVM_CLASS_DROPDOWNPICTURELISTBOX;
}

// The control's live window, or null.
inline HWND WindowOf(const CQXWS_Object* object) {
    return object->Definition != nullptr ? object->Definition->Window : nullptr;
}
inline bool WindowVisible(const CQXWS_Object* object) {
    HWND window = WindowOf(object);
    return window != nullptr && IsWindowVisible(window);
}

// The definition's rectangle: X, Y to X + Width, Y + Height; a line's two end points.
inline RECT DefinitionRect(const CQXWS_Object* object, const ControlDefinition& definition) {
    if (IsLine(object)) return {definition.X, definition.Y, definition.Width, definition.Height};
    return {definition.X, definition.Y, definition.X + definition.Width, definition.Y + definition.Height};
}

// The node of the item in the list, or null.
inline QXVM_LISTPOS FindNode(QXVM_LIST list, const void* item) {
    if (list == nullptr) return nullptr;
    for (QXVM_ListNode* node = list->first; node != nullptr; node = node == list->last ? nullptr : node->next)
        if (node->item == item) return node;
    return nullptr;
}

// True when the value is one of the list's (the list takes the value's type).
template <typename Value>
bool Listed(std::initializer_list<std::type_identity_t<Value>> list, Value value) {
    for (Value listed : list)
        if (listed == value) return true;
    return false;
}

inline bool InList(QXVM_LIST list, const void* item) { return FindNode(list, item) != nullptr; }

// Puts the list's cursor on the item (past the end when the list lacks it).
inline void PutCursorOn(QXVM_LIST list, const void* item) { QXVM_ListRestorePos(list, FindNode(list, item)); }

// Walks the list's cursor to the item; false (cursor past the end) when the list lacks it.
inline bool SeekTo(QXVM_LIST list, const void* item) {
    if (list == nullptr) return false;
    for (void* at = QXVM_ListFirst(list); at != nullptr; at = QXVM_ListNext(list))
        if (at == item) return true;
    return false;
}

}  // namespace qxws_controls
