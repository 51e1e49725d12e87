// CQXWS_SinkList: the advised sinks of a notify source, in advise order. A doubly linked list
// of QXVM_New nodes; the sinks are not referenced (each unadvises before it goes). The owner
// frees the nodes by destroying the list.
#pragma once

#include "platform/qxvm/qxvm.h"

#include <new>

template <typename Sink>
class CQXWS_SinkList {
public:
    CQXWS_SinkList() = default;
    CQXWS_SinkList(const CQXWS_SinkList&) = delete;
    CQXWS_SinkList& operator=(const CQXWS_SinkList&) = delete;
    ~CQXWS_SinkList() {
        while (head_ != nullptr) Unlink(head_);
    }

    // False when the node cannot be allocated.
    bool Append(Sink* sink) {
        void* block = QXVM_New(sizeof(Node));
        if (block == nullptr) return false;
        Node* node = new (block) Node{nullptr, tail_, sink};
        (tail_ != nullptr ? tail_->next : head_) = node;
        tail_ = node;
        return true;
    }

    // Unlinks the first node of that sink; false when there is none.
    bool Remove(const void* sink) {
        for (Node* node = head_; node != nullptr; node = node->next) {
            if (node->sink != sink) continue;
            Unlink(node);
            return true;
        }
        return false;
    }

    // Calls tell(sink) for every sink from the first advised to the last.
    template <typename Tell>
    void ForEach(Tell tell) const {
        for (Node* node = head_; node != nullptr;) {
            Node* next = node->next;
            tell(node->sink);
            node = next;
        }
    }

private:
    struct Node {
        Node* next;
        Node* previous;
        Sink* sink;
    };

    void Unlink(Node* node) {
        (node->previous != nullptr ? node->previous->next : head_) = node->next;
        (node->next != nullptr ? node->next->previous : tail_) = node->previous;
        QXVM_Delete(node);
    }

    Node* head_ = nullptr;
    Node* tail_ = nullptr;
};

// Advise and Unadvise of a notify source over its sink list: the object is asked for the sink
// interface (that failure is returned), the cookie is the sink pointer and the query's
// reference is given back.
template <typename Sink>
HRESULT QXWS_AdviseSink(CQXWS_SinkList<Sink>& sinks, REFIID sinkIid, IUnknown* object, DWORD_PTR* cookie) {
    if (object == nullptr) return E_INVALIDARG;
    void* found = nullptr;
    HRESULT result = object->QueryInterface(sinkIid, &found);
    if (FAILED(result)) return result;
    auto* sink = static_cast<Sink*>(found);
    bool added = sinks.Append(sink);
    sink->Release();
    if (!added) return E_OUTOFMEMORY;
    if (cookie != nullptr) *cookie = reinterpret_cast<DWORD_PTR>(sink);
    return S_OK;
}

template <typename Sink>
HRESULT QXWS_UnadviseSink(CQXWS_SinkList<Sink>& sinks, DWORD_PTR cookie) {
    return sinks.Remove(reinterpret_cast<const void*>(cookie)) ? S_OK : E_FAIL;
}
