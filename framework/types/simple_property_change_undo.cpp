#include "framework/types/simple_property_change_undo.h"

#include "framework/module/module_startup.h"
#include "resources/string_ids.h"

namespace {

constexpr int kDescriptionCapacity = 261;

template <typename Interface>
Interface* Held(Interface* object) {
    if (object != nullptr) object->AddRef();
    return object;
}

template <typename Interface>
void Drop(Interface* object) {
    if (object != nullptr) object->Release();
}

}  // namespace

CQXWS_SimplePropertyChangeUndo::CQXWS_SimplePropertyChangeUndo(IQXWS_ServiceContainer* container,
                                                               IQXWS_PropertyValue* target, IQXVM_String* oldValue,
                                                               IQXVM_String* newValue)
    : container_(Held(container)), target_(Held(target)), oldValue_(Held(oldValue)), newValue_(Held(newValue)) {}

CQXWS_SimplePropertyChangeUndo::~CQXWS_SimplePropertyChangeUndo() {
    Drop(newValue_);
    Drop(oldValue_);
    Drop(target_);
    Drop(container_);
}

HRESULT CQXWS_SimplePropertyChangeUndo::Create(IQXWS_ServiceContainer* container, IQXWS_PropertyValue* target,
                                               IQXVM_String* oldValue, IQXVM_String* newValue,
                                               IQXWS_UndoUnit** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (target == nullptr) return E_INVALIDARG;
    *out = new CQXWS_SimplePropertyChangeUndo(container, target, oldValue, newValue);
    return *out == nullptr ? E_OUTOFMEMORY : S_OK;
}

HRESULT CQXWS_SimplePropertyChangeUndo::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    if (!IsEqualGUID(iid, IID_IUnknown) && !IsEqualGUID(iid, IID_IQXWS_UndoUnit)) return E_NOINTERFACE;
    *object = static_cast<IQXWS_UndoUnit*>(this);
    AddRef();
    return S_OK;
}

ULONG CQXWS_SimplePropertyChangeUndo::AddRef() { return ++references_; }

ULONG CQXWS_SimplePropertyChangeUndo::Release() {
    ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

// The manager's suspension is put back as it was, so that a unit undone inside an edit that
// suspended recording itself leaves it suspended.
HRESULT CQXWS_SimplePropertyChangeUndo::WriteBack(IQXVM_String* value) {
    void* found = nullptr;
    IQXWS_UndoManager* undo = nullptr;
    if (container_ != nullptr && SUCCEEDED(container_->QueryService(IID_IQXWS_UndoManager, &found)))
        undo = static_cast<IQXWS_UndoManager*>(found);
    BOOL wasSuspended = FALSE;
    if (undo != nullptr) {
        undo->IsSuspended(&wasSuspended);
        undo->SetSuspended(TRUE);
    }
    target_->SetValue(value);
    if (undo != nullptr) {
        undo->SetSuspended(wasSuspended);
        undo->Release();
    }
    return S_OK;
}

HRESULT CQXWS_SimplePropertyChangeUndo::Undo() { return WriteBack(oldValue_); }
HRESULT CQXWS_SimplePropertyChangeUndo::Redo() { return WriteBack(newValue_); }

HRESULT CQXWS_SimplePropertyChangeUndo::GetDescription(IQXVM_String** description) {
    if (description == nullptr) return E_POINTER;
    *description = nullptr;
    char text[kDescriptionCapacity] = {};
    if (LoadStringA(g_qxwsProcess.workspaceInstance, QXWS_IDS_PROPERTY_CHANGE, text, kDescriptionCapacity) <= 0)
        return E_FAIL;
    return QXVM_NewString(text, description);
}

HRESULT QXWS_CreatePropertyChangeUndo(IQXWS_ServiceContainer* container, IQXWS_PropertyValue* target,
                                      IQXVM_String* oldValue, IQXVM_String* newValue, IQXWS_UndoUnit** out) {
    return CQXWS_SimplePropertyChangeUndo::Create(container, target, oldValue, newValue, out);
}
