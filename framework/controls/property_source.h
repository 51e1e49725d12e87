// CQXWS_PropertySource: the base of the painters' property sources. The property list
// broadcasts a property request on the painter's bus when the selection changes; the painter
// that owns the requested objects answers with its source, which has the selected design-time
// objects describe their properties into the list and later carries the list's apply, edit
// and hook calls back to them. The base answers E_NOTIMPL for every call a derived source does
// not take, and gives the window, user object and form sources the answer protocol and the
// forwarding to the selected objects (or the painted object when nothing is selected).
//
// Ownership: the source holds one reference on the bus, the undo manager and the property list
// of the last request it answered; its sink is advised on the bus from construction to
// destruction. The painter that makes it holds the construction reference.
#pragma once

#include "platform/ole/ole.h"
#include "platform/qxdev/notify_bus.h"
#include "platform/qxdev/property_source.h"
#include "platform/qxdev/undo_manager.h"

class CQXWS_ControlPainter;
class CQXWS_Object;

class CQXWS_PropertySource : public CQX_ComObject<IQXWS_PropertySource, IQXWS_NotifySink> {
public:
    // AddRefs both and advises the source's sink on the bus; the count starts at 1.
    CQXWS_PropertySource(IQXWS_NotifyBus* bus, IQXWS_UndoManager* undoManager);
    ~CQXWS_PropertySource() override;

    // IQXWS_PropertySource: E_NOTIMPL in the base.
    HRESULT ApplyProperty(IQXWS_PropertyEntry* entry) override;
    HRESULT EditProperty(IQXWS_PropertyEntry* entry, LONG kind, PropertyEditRequest* request) override;
    HRESULT Hook5(LONG_PTR argument) override;
    HRESULT Hook6(LONG_PTR argument) override;
    HRESULT Hook7(LONG_PTR first, LONG_PTR second) override;

    // IQXWS_NotifySink: the base hears nothing.
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
    HRESULT NotifyAux(DWORD value) override;

    // Keeps the request's property list in place of the previous one and writes this source
    // into the request's answer field.
    void Connect(PropertyRequest* request);

    IQXWS_PropertyList* ConnectedList() const { return connectedList_.Get(); }

protected:
    // Answers the request when its first object is the painter's current object (the first
    // selected one, else the painted object): connects, then has each selected object (or the
    // painted object, flag 0) describe its properties, the several-objects flag set when the
    // request names more than one object. False, with nothing changed, for another's request.
    bool AnswerRequest(CQXWS_ControlPainter* painter, PropertyRequest* request);

    // The list's calls handed to each selected object in selection order, with the
    // several-objects flag set when more than one is selected, or to the painted object with
    // flag 0 when none is; S_OK.
    HRESULT ForwardApply(CQXWS_ControlPainter* painter, IQXWS_PropertyEntry* entry);
    HRESULT ForwardEdit(CQXWS_ControlPainter* painter, IQXWS_PropertyEntry* entry, LONG kind,
                        PropertyEditRequest* request);
    // The hooks go to the first selected object only, with flag 0.
    HRESULT ForwardHook6(CQXWS_ControlPainter* painter, LONG_PTR argument);
    HRESULT ForwardHook7(CQXWS_ControlPainter* painter, LONG_PTR first, LONG_PTR second);

    CQX_IfacePtr<IQXWS_NotifyBus> bus_;
    CQX_IfacePtr<IQXWS_UndoManager> undoManager_;

private:
    template <typename Call>
    void ForEachTarget(CQXWS_ControlPainter* painter, BOOL selectedFlag, Call call);

    CQX_IfacePtr<IQXWS_PropertyList> connectedList_;
};
