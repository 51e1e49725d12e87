/*
 * Composes the source text of one non-visual object and hands it over piece by piece: the
 * declaration first, then, for an instance that is not inherited, the create and destroy scripts.
 * The texts are handed over under the class id read from the instance's type object, which also
 * decides whether own events and event triggers are written.
 */
#include "surface/nonvisual_source.h"

#include "framework/types/member_interfaces.h"
#include "resources/string_ids.h"
#include "surface/source_lines.h"
#include "surface/source_values.h"
#include "surface/source_writer.h"

namespace {

// Gives QXVM_NONE_ID when the type object does not offer IQXWS_ClassInstance.
TypeId ClassOf(IQXWS_PropertyCollection* type) {
    void* found = nullptr;
    TypeId id = QXVM_NONE_ID;
    if (SUCCEEDED(type->QueryInterface(IID_IQXWS_ClassInstance, &found))) {
        auto instance = CQX_IfacePtr<IQXWS_ClassInstance>::Adopt(static_cast<IQXWS_ClassInstance*>(found));
        instance->GetClassId(&id);
    }
    return id;
}

}  // namespace

void QXWS_WriteNonVisualTypeBlock(CQXWS_ControlPainter* painter, const QXWS_NonVisualInstance& instance,
                                  const char* paintedClassName) {
    if (instance.type == nullptr) return;
    ClassTableRecord* table = painter->Context->ClassTable;
    std::string values;
    // Collected ahead of the header because an empty result ends the work for an inherited
    // instance; one of its own gets a block even without values.
    QXWS_WriteInitialValues(FALSE, instance.type, values);
    if (instance.inherited && values.empty()) return;
    TypeId classId = ClassOf(instance.type);
    std::string text = "type ";
    text.append(instance.name).append(" from ");
    // An inherited n_1 held by a class from w_base reads "type n_1 from w_base`n_1 within w_main";
    // otherwise the part up to the grave accent is left out.
    if (instance.inherited) text.append(instance.holderAncestorName).append("`");
    text.append(instance.ancestorName).append(" within ").append(paintedClassName);
    QXWS_WriteDescriptors(instance.type, QXWS_AncestorTypeOf(instance.type).Get(), text);
    text += "\r\n";
    if (QXVM_ClassOp2315(table, classId)) QXWS_WriteOwnEvents(table, classId, text);
    text += values;
    text += QXWS_LoadTemplate(QXWS_IDS_SOURCE_END_TYPE);
    QXWS_HandOverSource(painter, QXWS_SourcePart::Declaration, classId, &text, QXWS_DebugCopy::Skip);
    if (instance.inherited) return;
    bool fromSystemClass = QXVM_IsNoneClass(QXVM_GetClassGroup(table, classId));
    std::string create = std::string("on ") + instance.name + ".create\r\n";
    create += QXWS_LoadTemplate(QXWS_IDS_SOURCE_CALL_SUPER_CREATE);
    if (fromSystemClass) create += "TriggerEvent( this, \"constructor\" )\r\n";
    create += "end on\r\n";
    QXWS_HandOverSource(painter, QXWS_SourcePart::Create, classId, &create, QXWS_DebugCopy::Skip);
    std::string destroy = std::string("on ") + instance.name + ".destroy\r\n";
    // The destructor event is triggered ahead of call super::destroy, while in the create script
    // the constructor trigger follows the template text.
    if (fromSystemClass) destroy += "TriggerEvent( this, \"destructor\" )\r\n";
    destroy += "call super::destroy\r\nend on\r\n";
    QXWS_HandOverSource(painter, QXWS_SourcePart::Destroy, classId, &destroy, QXWS_DebugCopy::Skip);
}
