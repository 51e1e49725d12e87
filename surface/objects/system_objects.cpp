/*
 * Keeps one text attribute of an instance for a windowless class and makes the data store swallow
 * DataObject.
 */
#include "surface/objects/system_objects.h"

namespace {
constexpr UINT kInstanceTextAttribute = 2;
}  // namespace

HRESULT CQXWS_Type16570Object::ReadInstance(RuntimeInstance* instance) {
    HRESULT result = CQXWS_NonVisualObject::ReadInstance(instance);
    // The earlier copy is freed first, so reading again does not leak it.
    FreeHeapText(&Main().InstanceText);
    Main().InstanceText = HeapCopy(ClassTable() != nullptr ? QXVM_GetAttrString(ClassTable(), instance, kInstanceTextAttribute)
                                                  : nullptr);
    return result;
}

CQXWS_DataStoreObject::CQXWS_DataStoreObject(IQXWS_ServiceContainer* container) : CQXWS_NonVisualObject(container) {
    FrameFlags |= QXWS_FRAME_NON_VISUAL;
    TypeCode = QXVM_CLASS_DATASTORE;
}

HRESULT CQXWS_DataStoreObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    // Starts unequal, so a comparison that leaves it unwritten cannot pass as a match.
    int difference = 1;
    NameAtom dataObject = QXWS_Atom(QXWS_PropertyAtom::DataObject);
    if (name != nullptr && dataObject != nullptr && SUCCEEDED(name->Compare(dataObject, &difference)) &&
        difference == 0)
        return S_OK;
    return CQXWS_Object::SetProperty(property, name);
}
