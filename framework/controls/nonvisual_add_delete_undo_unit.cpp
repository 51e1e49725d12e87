#include "framework/controls/nonvisual_add_delete_undo_unit.h"

#include "framework/controls/controls_painter.h"
#include "framework/controls/undo_unit.h"
#include "framework/module/com_helpers.h"
#include "framework/painter/bus_messages.h"
#include "framework/types/type_info_service.h"
#include "platform/qxdev/notify_bus.h"
#include "resources/string_ids.h"
#include "surface/objects/nonvisual_container.h"

// CQXWS_NonVisualAddDeleteUndoUnit: a non-visual object taken out of the painted object's
// container or put into it, toggled by Undo and Redo. An object that is out carries the hidden
// class name 7 "del" and its name, so that a new object may take the name; its class is
// released only when the unit goes while the object is out.
//
// Ownership: one reference on the service container, the object, the non-visual container, the
// controls painter and the saved name.
class CQXWS_NonVisualAddDeleteUndoUnit final : public CQXWS_UndoUnit {
public:
    CQXWS_NonVisualAddDeleteUndoUnit(IQXWS_ServiceContainer* container, IQXWS_PropertyCollection* object, BOOL present)
        : container_(container), object_(object), present_(present),
          descriptionId_(present ? QXWS_IDS_CONTROL_ADD : QXWS_IDS_CONTROL_DELETE) {}

    HRESULT Init() {
        nonVisuals_ = CQXWS_NonVisualContainer::OfSite(container_.Get());
        painterService_ = QueryServiceAs<IUnknown>(container_.Get(), IID_IQXWS_ControlPainter);
        if (!nonVisuals_ || !painterService_) return E_FAIL;
        if (!present_) return TakeOut();
        return S_OK;
    }

    HRESULT Undo() override {
        HRESULT result = present_ ? TakeOut() : PutBack();
        if (SUCCEEDED(result)) present_ = !present_;
        auto* painter = CQXWS_ControlPainter::FromService(painterService_.Get());
        if (painter->bus) painter->bus->Broadcast(painter, QXWSN_NONVISUALSCHANGED, 0, 0);
        return result;
    }
    HRESULT Redo() override { return Undo(); }
    HRESULT GetDescription(IQXVM_String** description) override {
        return LoadDescription(descriptionId_, description);
    }

private:
    ~CQXWS_NonVisualAddDeleteUndoUnit() override {
        if (present_) return;
        auto instance = QueryAs<IQXWS_ClassInstance>(object_.Get());
        auto types = QueryServiceAs<IQXWS_TypeInfoService>(container_.Get(), IID_IQXWS_TypeInfoService);
        TypeId id = 0;
        if (instance && types && SUCCEEDED(instance->GetClassId(&id))) types->DiscardClass(id);
    }

    HRESULT Rename(const std::string& name) {
        auto edit = QueryAs<IQXWS_TypeEdit>(object_.Get());
        return edit ? edit->Rename(QX_MakeString(name).Get()) : E_NOINTERFACE;
    }

    HRESULT TakeOut() {
        IQXVM_String* name = nullptr;
        if (FAILED(object_->GetName(&name))) return E_FAIL;
        savedName_ = QX_TextOf(QX_Adopt(name).Get());
        HRESULT result = Rename("\x07" "del" + savedName_);
        return SUCCEEDED(result) ? nonVisuals_->Remove(object_.Get()) : result;
    }

    HRESULT PutBack() {
        HRESULT result = Rename(savedName_);
        return SUCCEEDED(result) ? nonVisuals_->Insert(object_.Get(), nullptr) : result;
    }

    CQX_IfacePtr<IQXWS_ServiceContainer> container_;
    CQX_IfacePtr<IQXWS_PropertyCollection> object_;
    CQX_IfacePtr<CQXWS_NonVisualContainer> nonVisuals_;
    CQX_IfacePtr<IUnknown> painterService_;
    BOOL present_;
    UINT descriptionId_;
    std::string savedName_;
};

HRESULT QXWS_CreateNonVisualAddDeleteUndo(IQXWS_ServiceContainer* container, IQXWS_PropertyCollection* object,
                                          BOOL present, IQXWS_UndoUnit** out) {
    return QXWS_MakeUndoUnitFor<CQXWS_NonVisualAddDeleteUndoUnit>(object, out, container, object, present);
}
