#include "surface/objects/visual_object.h"

#include "platform/qxvm/control_definition.h"
#include "platform/qxvm/type_codes.h"

#include <cstring>

namespace {

// Types whose extension records a copy does not keep: the graph's settings record owns heap
// texts and its second record holds the rowsheet engine's graph handle, neither of which may
// be shared or freed twice.
constexpr WORD kTypesCopiedWithoutExtensions[] = {QXVM_CLASS_GRAPH};

qxvm::ExtensionSizes CopiedExtensionSizes(WORD typeCode) {
    for (WORD type : kTypesCopiedWithoutExtensions)
        if (type == typeCode) return {};
    return qxvm::DefinitionExtensionSizes(typeCode);
}

// A heap copy of an extension record of the size, or null for none.
void* CopyExtension(QXVM_HEAP heap, const void* source, size_t size) {
    if (source == nullptr || size == 0) return nullptr;
    void* copy = QXVM_HeapAlloc(heap, size, 0);
    if (copy != nullptr) std::memcpy(copy, source, size);
    return copy;
}

}  // namespace

CQXWS_VisualObject::CQXWS_VisualObject(IQXWS_ServiceContainer* container) : CQXWS_Object(container) {}

CQXWS_VisualObject::~CQXWS_VisualObject() {
    if (Definition != nullptr) {
        if ((AttributeFlags & QXWS_ATTR_OWN_TEXT) != 0) FreeHeapText(&Definition->Text);
        QXVM_FreeControlWindow(nullptr, Definition);
        if (Heap != nullptr) QXVM_HeapFree(Heap, Definition);
        Definition = nullptr;
    }
    if (window != nullptr) CQX_Wnd::UnsubclassWnd(this);
}

ControlDefinition* CQXWS_VisualObject::NewRecord() const {
    if (Heap == nullptr) return nullptr;
    auto* record = static_cast<ControlDefinition*>(QXVM_HeapAlloc(Heap, sizeof(ControlDefinition), 0));
    if (record != nullptr) std::memset(record, 0, sizeof(ControlDefinition));
    return record;
}

HRESULT CQXWS_VisualObject::AllocDefinition(RuntimeInstance* instance) {
    ControlDefinition* record = NewRecord();
    if (record == nullptr) return E_OUTOFMEMORY;
    Definition = record;
    QXVM_InitControlDefinition(ClassTable, instance, TypeCode, record);
    return S_OK;
}

HRESULT CQXWS_VisualObject::DuplicateDefinition(ControlDefinition** copy) {
    if (copy == nullptr) return E_POINTER;
    *copy = nullptr;
    if (Definition == nullptr) return E_UNEXPECTED;
    ControlDefinition* record = NewRecord();
    if (record == nullptr) return E_OUTOFMEMORY;
    std::memcpy(record, Definition, sizeof(ControlDefinition));
    const qxvm::ExtensionSizes sizes = CopiedExtensionSizes(TypeCode);
    record->Extension1 = CopyExtension(Heap, Definition->Extension1, sizes.first);
    record->Extension2 = CopyExtension(Heap, Definition->Extension2, sizes.second);
    *copy = record;
    return S_OK;
}

HRESULT CQXWS_VisualObject::FreeDefinition(ControlDefinition* copy) {
    if (copy == nullptr || Heap == nullptr) return S_OK;
    for (void* extension : {copy->Extension1, copy->Extension2})
        if (extension != nullptr) QXVM_HeapFree(Heap, extension);
    QXVM_HeapFree(Heap, copy);
    return S_OK;
}
