/*
 * Connects a property list to the design-time objects of a painter. A request is accepted only
 * when it names the painter's current object; the source then keeps the request's list, puts
 * itself in the answer field and has the objects describe themselves into that list. Later apply
 * and edit calls go through the same walk over the selection, passing the kept list along, so they
 * depend on an earlier accepted request for a list that is not null. The hooks skip the walk and
 * reach the first selected object alone.
 */
#include "framework/controls/property_source.h"

#include "framework/controls/controls_painter.h"
#include "surface/objects/object_root.h"
#include "surface/surface_objects.h"

CQXWS_PropertySource::CQXWS_PropertySource(IQXWS_NotifyBus* bus, IQXWS_UndoManager* undoManager)
    : bus_(bus), undoManager_(undoManager) {
    // The cast picks the sink base, whose address can differ from that of the source base. The
    // destructor casts the same way, so that Unadvise names the pointer that was advised. Without
    // a bus the source hears no broadcasts.
    if (bus_) bus_->Advise(static_cast<IQXWS_NotifySink*>(this));
}

CQXWS_PropertySource::~CQXWS_PropertySource() {
    if (bus_) bus_->Unadvise(static_cast<IQXWS_NotifySink*>(this));
}

HRESULT CQXWS_PropertySource::ApplyProperty(IQXWS_PropertyEntry*) { return E_NOTIMPL; }
HRESULT CQXWS_PropertySource::EditProperty(IQXWS_PropertyEntry*, LONG, PropertyEditRequest*) { return E_NOTIMPL; }
HRESULT CQXWS_PropertySource::Hook5(LONG_PTR) { return E_NOTIMPL; }
HRESULT CQXWS_PropertySource::Hook6(LONG_PTR) { return E_NOTIMPL; }
HRESULT CQXWS_PropertySource::Hook7(LONG_PTR, LONG_PTR) { return E_NOTIMPL; }
// 0 is S_OK, so a broadcast the base does not use is no error, unlike the calls answered with
// E_NOTIMPL.
HRESULT CQXWS_PropertySource::OnNotify(UINT, WPARAM, LPARAM) { return 0; }
HRESULT CQXWS_PropertySource::NotifyAux(DWORD) { return E_NOTIMPL; }

void CQXWS_PropertySource::Connect(PropertyRequest* request) {
    if (request == nullptr) return;
    connectedList_ = CQX_IfacePtr<IQXWS_PropertyList>(request->list);
    request->answer = static_cast<IQXWS_PropertySource*>(this);
}

namespace {

BOOL SeveralSelected(CQXWS_ControlPainter* painter) {
    QXVM_LIST selection = painter->SelectionList;
    // Looking for a second node is enough; the list is not counted.
    return selection != nullptr && selection->first != nullptr && selection->first->next != nullptr ? TRUE : FALSE;
}

}  // namespace

// Calls call(object, flag) for each selected object in selection order (walking the nodes, so
// that the list's shared cursor stays), or call(painted object, 0) when none is selected.
template <typename Call>
void CQXWS_PropertySource::ForEachTarget(CQXWS_ControlPainter* painter, BOOL selectedFlag, Call call) {
    if (QXWS_FirstSelected(painter) == nullptr) {
        // The painted object gets FALSE whatever flag the caller passed, since it stands alone.
        if (painter->PaintedObject != nullptr) call(painter->PaintedObject, FALSE);
        return;
    }
    // The next node is read after the call returns, so a call must leave its own node in the list.
    for (QXVM_ListNode* node = painter->SelectionList->first; node != nullptr; node = node->next)
        call(static_cast<CQXWS_Object*>(node->item), selectedFlag);
}

bool CQXWS_PropertySource::AnswerRequest(CQXWS_ControlPainter* painter, PropertyRequest* request) {
    if (painter == nullptr || request == nullptr || request->objects == nullptr || request->objects[0] == nullptr)
        return false;
    CQXWS_Object* current = QXWS_FirstSelected(painter) != nullptr ? QXWS_FirstSelected(painter) : painter->PaintedObject;
    if (current == nullptr) return false;
    void* found = nullptr;
    if (FAILED(current->QueryCollectionInterface(IID_IQXWS_PropertyCollection, &found)) || found == nullptr)
        return false;
    CQX_IfacePtr<IUnknown> collection;
    // Attach takes over the reference the query returned, so it is released on each way out, the
    // refusal below included.
    collection.Attach(static_cast<IUnknown*>(found));
    // Identity is decided by comparing interface pointers. This comes before Connect, so a request
    // meant for another painter leaves the kept list and the answer field alone.
    if (found != static_cast<void*>(request->objects[0])) return false;
    Connect(request);
    // The flag follows the request here, not the selection: objects A and B give TRUE, A followed
    // by null gives FALSE.
    BOOL severalRequested = request->objects[1] != nullptr ? TRUE : FALSE;
    ForEachTarget(painter, severalRequested,
                  [&](CQXWS_Object* object, BOOL several) { object->DescribeProperties(request->list, several); });
    return true;
}

HRESULT CQXWS_PropertySource::ForwardApply(CQXWS_ControlPainter* painter, IQXWS_PropertyEntry* entry) {
    // The flag is worked out afresh from the selection at the time of the call, and the painter
    // must not be null. The answer is S_OK however the objects take the call.
    ForEachTarget(painter, SeveralSelected(painter), [&](CQXWS_Object* object, BOOL several) {
        object->ApplyProperty(connectedList_.Get(), entry, several);
    });
    return S_OK;
}

HRESULT CQXWS_PropertySource::ForwardEdit(CQXWS_ControlPainter* painter, IQXWS_PropertyEntry* entry, LONG kind,
                                          PropertyEditRequest* request) {
    ForEachTarget(painter, SeveralSelected(painter), [&](CQXWS_Object* object, BOOL several) {
        object->EditProperty(connectedList_.Get(), entry, several, kind, request);
    });
    return S_OK;
}

HRESULT CQXWS_PropertySource::ForwardHook6(CQXWS_ControlPainter* painter, LONG_PTR argument) {
    CQXWS_Object* first = QXWS_FirstSelected(painter);
    // Unlike apply and edit, a hook does not fall back to the painted object: with nothing
    // selected it does nothing and answers S_OK.
    return first != nullptr ? first->PropertySourceHook6(connectedList_.Get(), argument, 0) : S_OK;
}

HRESULT CQXWS_PropertySource::ForwardHook7(CQXWS_ControlPainter* painter, LONG_PTR first, LONG_PTR second) {
    CQXWS_Object* object = QXWS_FirstSelected(painter);
    return object != nullptr ? object->PropertySourceHook7(connectedList_.Get(), first, second, 0) : S_OK;
}
