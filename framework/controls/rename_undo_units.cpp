#include "framework/controls/rename_undo_units.h"

#include "framework/controls/selection_snapshot.h"
#include "framework/controls/undo_unit.h"
#include "framework/module/com_helpers.h"
#include "framework/painter/bus_messages.h"
#include "platform/qxdev/notify_bus.h"
#include "resources/string_ids.h"
#include "surface/objects/object_root.h"

// CQXWS_RenameUndoUnit: a rename of a design-time object. Undo gives the object its old name
// back and Redo the new one, each after swapping the selection back to the one of the rename;
// a rename the object refuses is answered as the step's failure.
//
// Ownership: one reference on the object, on each name and the snapshot's.
class CQXWS_RenameUndoUnit final : public CQXWS_UndoUnit {
public:
    CQXWS_RenameUndoUnit(IQXWS_ServiceContainer* container, CQXWS_Object* object, IQXVM_String* oldName,
                         IQXVM_String* newName)
        : object_(object), oldName_(oldName), newName_(newName), selection_(container) {}

    HRESULT Init() { return selection_.Capture() ? S_OK : E_OUTOFMEMORY; }

    HRESULT Undo() override { return Apply(oldName_.Get()); }
    HRESULT Redo() override { return Apply(newName_.Get()); }
    HRESULT GetDescription(IQXVM_String** description) override {
        return LoadDescription(QXWS_IDS_PROPERTY_CHANGE, description);
    }

private:
    ~CQXWS_RenameUndoUnit() override = default;

    HRESULT Apply(IQXVM_String* name) {
        selection_.RestoreForUndo();
        return object_->Rename(name);
    }

    CQX_IfacePtr<CQXWS_Object> object_;
    CQX_IfacePtr<IQXVM_String> oldName_;
    CQX_IfacePtr<IQXVM_String> newName_;
    CQXWS_SelectionSnapshot selection_;
};

// CQXWS_NonVisualRenameUndoUnit: a rename of a non-visual object. Applying a name renames the
// object's class (its IQXWS_TypeEdit) and tells the painter's parties that the non-visual
// objects changed and the object was modified; a rename the class refuses is answered as the
// step's failure.
//
// Ownership: one reference on the object, the painter's bus and each name.
class CQXWS_NonVisualRenameUndoUnit final : public CQXWS_UndoUnit {
public:
    CQXWS_NonVisualRenameUndoUnit(IQXWS_ServiceContainer* container, IUnknown* object, IQXVM_String* oldName,
                                  IQXVM_String* newName)
        : object_(object),
          bus_(QueryServiceAs<IQXWS_NotifyBus>(container, IID_IQXWS_NotifyBus)),
          oldName_(oldName),
          newName_(newName) {}

    HRESULT Init() { return S_OK; }

    HRESULT Undo() override { return Apply(oldName_.Get()); }
    HRESULT Redo() override { return Apply(newName_.Get()); }
    HRESULT GetDescription(IQXVM_String** description) override {
        return LoadDescription(QXWS_IDS_PROPERTY_CHANGE, description);
    }

private:
    ~CQXWS_NonVisualRenameUndoUnit() override = default;

    HRESULT Apply(IQXVM_String* name) {
        CQX_IfacePtr<IQXWS_TypeEdit> edit = QueryAs<IQXWS_TypeEdit>(object_.Get());
        HRESULT result = edit ? edit->Rename(name) : E_NOINTERFACE;
        if (bus_) {
            bus_->Broadcast(nullptr, QXWSN_NONVISUALSCHANGED, 0, 0);
            bus_->Broadcast(nullptr, QXWSN_MODIFIED, 0, 0);
        }
        return result;
    }

    CQX_IfacePtr<IUnknown> object_;
    CQX_IfacePtr<IQXWS_NotifyBus> bus_;
    CQX_IfacePtr<IQXVM_String> oldName_;
    CQX_IfacePtr<IQXVM_String> newName_;
};

HRESULT QXWS_CreateRenameUndo(IQXWS_ServiceContainer* container, CQXWS_Object* object, IQXVM_String* oldName,
                              IQXVM_String* newName, IQXWS_UndoUnit** out) {
    return QXWS_MakeUndoUnitFor<CQXWS_RenameUndoUnit>(object, out, container, object, oldName, newName);
}

HRESULT QXWS_CreateNonVisualRenameUndo(IQXWS_ServiceContainer* container, IUnknown* object, IQXVM_String* oldName,
                                       IQXVM_String* newName, IQXWS_UndoUnit** out) {
    return QXWS_MakeUndoUnitFor<CQXWS_NonVisualRenameUndoUnit>(object, out, container, object, oldName, newName);
}
