/*
 * Carries out two painter commands by walking the painter's lists. The reload first gathers the
 * controls whose definition names the requested data object, then has each apply its own
 * definition again with that name moved into the painter. The autosize toggle derives one value
 * from the command's checked state and gives it to the selected objects through their property
 * collections. Both filter by class code or kind before they cast, because the extension record
 * and the form object fields exist only on the matching sort of object.
 */
#include "framework/controls/rowsheet_commands.h"

#include <algorithm>
#include <vector>

#include "framework/controls/controls_painter.h"
#include "framework/module/com_helpers.h"
#include "framework/painter/command_ids.h"
#include "platform/host/context_record.h"
#include "platform/host/painter_records.h"
#include "platform/qxdev/property_interfaces.h"
#include "platform/qxsys/command_states.h"
#include "platform/qxvm/rowsheet_records.h"
#include "platform/qxvm/type_codes.h"
#include "surface/objects/form_object.h"
#include "surface/surface_objects.h"

namespace {

constexpr DWORD kAutosizedKinds[] = {QXWS_FORM_OBJECT_COLUMN, QXWS_FORM_OBJECT_COMPUTED, QXWS_FORM_OBJECT_TEXT};

bool ShowsObjects(const CQXWS_Object* control) {
    const WORD code = control->Definition != nullptr ? WORD(control->Definition->TypeCode) : 0;
    return code == QXVM_CLASS_ROWSHEET || code == QXVM_CLASS_DATASTORE;
}

// Needs a control with a definition, which ShowsObjects has to confirm first: it answers false
// without one. The result points into the definition itself, so a write through it changes the
// control's own name.
char* DataObjectOf(const CQXWS_Object* control) {
    const auto* record = static_cast<const RowSheetDefinitionExtension*>(control->Definition->Extension1);
    return record != nullptr ? record->DataObject : nullptr;
}

bool IsAutosized(const CQXWS_Object* object) {
    if (!QXWS_IsSubObject(object) || object->Definition == nullptr || object->Definition->TypeCode != 0) return false;
    const DWORD kind = static_cast<const CQXWS_FormObject*>(object)->FormObjectKind;
    return std::find(std::begin(kAutosizedKinds), std::end(kAutosizedKinds), kind) != std::end(kAutosizedKinds);
}

// Sets the object's "height.autosize" to the value; true when it changed.
bool SetAutosize(CQXWS_Object* object, const char* value) {
    void* found = nullptr;
    if (FAILED(object->QueryCollectionInterface(IID_IQXWS_PropertyCollection, &found)) || found == nullptr) return false;
    auto collection = QX_Adopt(static_cast<IQXWS_PropertyCollection*>(found));
    void* member = nullptr;
    if (FAILED(collection->FindMember(QX_MakeString("height.autosize").Get(), IID_IQXWS_Property, &member)) || member == nullptr)
        return false;
    auto property = QX_Adopt(static_cast<IQXWS_Property*>(member));
    IQXVM_String* current = nullptr;
    property->GetValue(&current);
    // Case is ignored, so an object that holds "YES" counts as equal to "yes" and is neither
    // written nor reported as changed.
    const bool same = lstrcmpiA(QX_TextIn(QX_Adopt(current).Get()), value) == 0;
    if (same) return false;
    void* setter = nullptr;
    if (FAILED(property->QueryInterface(IID_IQXWS_PropertyValue, &setter)) || setter == nullptr) return false;
    QX_Adopt(static_cast<IQXWS_PropertyValue*>(setter))->SetValue(QX_MakeString(value).Get());
    return true;
}

}  // namespace

void QXWS_UtilReloadRowsheetControls(CQXWS_ControlPainter* painter) {
    const PainterRequest* request = painter->Context != nullptr ? painter->Context->Request : nullptr;
    if (request == nullptr || request->EntryName[0] == '\0') return;
    std::vector<CQXWS_Object*> showing;
    for (QXVM_ListNode* node = painter->ControlList->first; node != nullptr; node = node->next) {
        auto* control = static_cast<CQXWS_Object*>(node->item);
        const char* name = ShowsObjects(control) ? DataObjectOf(control) : nullptr;
        if (name != nullptr && name[0] != '\0' && lstrcmpiA(name, request->EntryName) == 0) showing.push_back(control);
    }
    // ApplyStyle runs after the walk, so whatever it does to the control list cannot upset the
    // node being followed.
    for (CQXWS_Object* control : showing) {
        if (painter->ReloadDataObject != nullptr) QXVM_HeapFree(painter->Heap, painter->ReloadDataObject);
        painter->ReloadDataObject = QXVM_HeapStrDup(painter->Heap, request->EntryName, 0);
        // The name is now carried by ReloadDataObject, copied afresh for this control; the
        // definition's own name reads as empty when ApplyStyle receives it.
        DataObjectOf(control)[0] = '\0';
        control->ApplyStyle(control->Definition);
    }
}

void QXWS_UtilToggleAutosizeHeight(CQXWS_ControlPainter* painter) {
    // Read once, before the loop, so a mixed selection ends up uniform: when checked, objects at
    // "yes" become "no" and those already at "no" stay untouched.
    const bool checked = (QXSYS_GetCommandState(painter->Context, painter->PainterWindow, QXWS_CMD_AUTOSIZE_HEIGHT) & kCommandChecked) != 0;
    const char* value = checked ? "no" : "yes";
    for (QXVM_ListNode* node = painter->SelectionList->first; node != nullptr; node = node->next) {
        auto* object = static_cast<CQXWS_Object*>(node->item);
        if (IsAutosized(object) && SetAutosize(object, value)) painter->StyleBarRefresh |= QXWS_STYLE_BAR_AUTOSIZE;
    }
}
