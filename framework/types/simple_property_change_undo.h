// CQXWS_SimplePropertyChangeUndo: the undo unit that a member's SetValue records, reduced to
// what the member needs: Undo writes the old value back into the member and Redo the new one,
// each through SetValue while the painter's undo manager is suspended, so that the member's
// sinks hear of it and nothing new is recorded. The full property change unit (selection
// snapshot, merging of a run of changes of one property) replaces it with the undo units.
// The unit holds one reference on the container, the member and both values.
#pragma once

#include "framework/types/member_interfaces.h"
#include "platform/qxdev/undo_manager.h"

class CQXWS_SimplePropertyChangeUndo final : public CQX_ComObject<IQXWS_UndoUnit> {
public:
    static HRESULT Create(IQXWS_ServiceContainer* container, IQXWS_PropertyValue* target, IQXVM_String* oldValue,
                          IQXVM_String* newValue, IQXWS_UndoUnit** out);

    HRESULT Undo() override;
    HRESULT Redo() override;
    // The module's string QXWS_IDS_PROPERTY_CHANGE ("Property Change").
    HRESULT GetDescription(IQXVM_String** description) override;

private:
    CQXWS_SimplePropertyChangeUndo(IQXWS_ServiceContainer* container, IQXWS_PropertyValue* target,
                                   IQXVM_String* oldValue, IQXVM_String* newValue);
    ~CQXWS_SimplePropertyChangeUndo() override = default;

    HRESULT WriteBack(IQXVM_String* value);

    CQX_IfacePtr<IQXWS_ServiceContainer> container_;
    CQX_IfacePtr<IQXWS_PropertyValue> target_;
    CQX_IfacePtr<IQXVM_String> oldValue_;
    CQX_IfacePtr<IQXVM_String> newValue_;
};

// The unit a member records for a change of its value from old to new (either may be null).
HRESULT QXWS_CreatePropertyChangeUndo(IQXWS_ServiceContainer* container, IQXWS_PropertyValue* target,
                                      IQXVM_String* oldValue, IQXVM_String* newValue, IQXWS_UndoUnit** out);
