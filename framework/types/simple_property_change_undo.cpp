/*
 * Replays one change of a property value in either direction. Create checks its arguments and
 * wraps the target with its two values; Undo and Redo then differ only in which value they hand to
 * WriteBack. The unit keeps no note of which side is current, so the order of the calls is up to
 * the caller.
 */
#include "framework/types/simple_property_change_undo.h"

#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "resources/string_ids.h"

namespace {

// Counts the terminating null, so a description holds at most 260 characters.
constexpr int kDescriptionCapacity = 261;

}  // namespace

CQXWS_SimplePropertyChangeUndo::CQXWS_SimplePropertyChangeUndo(IQXWS_ServiceContainer* container,
                                                               IQXWS_PropertyValue* target, IQXVM_String* oldValue,
                                                               IQXVM_String* newValue)
    : container_(container), target_(target), oldValue_(oldValue), newValue_(newValue) {}

HRESULT CQXWS_SimplePropertyChangeUndo::Create(IQXWS_ServiceContainer* container, IQXWS_PropertyValue* target,
                                               IQXVM_String* oldValue, IQXVM_String* newValue,
                                               IQXWS_UndoUnit** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    // WriteBack calls through the target without a test, so a null one is refused here; null
    // values are let through.
    if (target == nullptr) return E_INVALIDARG;
    *out = new CQXWS_SimplePropertyChangeUndo(container, target, oldValue, newValue);
    return *out == nullptr ? E_OUTOFMEMORY : S_OK;
}

// The manager's suspension is put back as it was, so that a unit undone inside an edit that
// suspended recording itself leaves it suspended.
HRESULT CQXWS_SimplePropertyChangeUndo::WriteBack(IQXVM_String* value) {
    auto undo = QueryServiceAs<IQXWS_UndoManager>(container_.Get(), IID_IQXWS_UndoManager);
    // Stays FALSE if IsSuspended fails without writing it, and recording is then switched on
    // afterwards.
    BOOL wasSuspended = FALSE;
    if (undo) {
        undo->IsSuspended(&wasSuspended);
        undo->SetSuspended(TRUE);
    }
    // Must run between the two SetSuspended calls; without a manager the value is still written.
    target_->SetValue(value);
    if (undo) undo->SetSuspended(wasSuspended);
    return S_OK;
}

HRESULT CQXWS_SimplePropertyChangeUndo::Undo() { return WriteBack(oldValue_.Get()); }
HRESULT CQXWS_SimplePropertyChangeUndo::Redo() { return WriteBack(newValue_.Get()); }

HRESULT CQXWS_SimplePropertyChangeUndo::GetDescription(IQXVM_String** description) {
    if (description == nullptr) return E_POINTER;
    *description = nullptr;
    char text[kDescriptionCapacity] = {};
    // LoadStringA returns the number of characters copied, so 0 means no text was loaded.
    if (LoadStringA(g_qxwsProcess.workspaceInstance, QXWS_IDS_PROPERTY_CHANGE, text, kDescriptionCapacity) <= 0)
        return E_FAIL;
    return QXVM_NewString(text, description);
}

HRESULT QXWS_CreatePropertyChangeUndo(IQXWS_ServiceContainer* container, IQXWS_PropertyValue* target,
                                      IQXVM_String* oldValue, IQXVM_String* newValue, IQXWS_UndoUnit** out) {
    return CQXWS_SimplePropertyChangeUndo::Create(container, target, oldValue, newValue, out);
}
