// CQXWS_SinkList: the advised sinks of a notify source, in advise order. A doubly linked list
// of QXVM_New nodes; the sinks are not referenced (each unadvises before it goes). The owner
// frees the nodes by destroying the list. A member of a system class is the source of every
// control of that class, so once a list is longer than a few nodes a sink's first node is found
// through an index kept with it (with the count of its nodes) rather than by walking all the
// others; most lists (the members of a control's own class) hold one node and no index. A sink appended as
// quiet while guarded is left out of the guarded walks; the list counts the others, so a
// guarded walk over quiet sinks only costs nothing. A node is three words, a list four.
#pragma once

#include "platform/qxvm/qxvm.h"

#include <cstdint>
#include <memory>
#include <new>
#include <unordered_map>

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
    bool Append(Sink* sink, bool quietWhileGuarded = false) {
        void* block = QXVM_New(sizeof(Node));
        if (block == nullptr) return false;
        Node* node = new (block) Node{nullptr, tail_, reinterpret_cast<uintptr_t>(sink) | (quietWhileGuarded ? kQuiet : 0)};
        if (!quietWhileGuarded) ++alwaysTold_;
        (tail_ != nullptr ? tail_->next : head_) = node;
        tail_ = node;
        if (bySink_) Index(node);
        else if (++length_ > kUnindexedLength) MakeIndex();
        return true;
    }

    // Unlinks the first node of that sink; false when there is none.
    bool Remove(const void* sink) {
        if (!bySink_) {
            Node* node = FirstUnindexed(sink);
            if (node == nullptr) return false;
            --length_;
            Unlink(node);
            return true;
        }
        auto found = bySink_->find(sink);
        if (found == bySink_->end()) return false;
        Node* node = found->second.first;
        if (--found->second.count == 0) {
            bySink_->erase(found);
        } else {
            Node* next = node->next;
            while (next->Advised() != sink) next = next->next;
            found->second.first = next;
        }
        Unlink(node);
        return true;
    }

    Sink* First() const { return head_ != nullptr ? head_->Advised() : nullptr; }
    bool Holds(const void* sink) const { return bySink_ ? bySink_->count(sink) != 0 : FirstUnindexed(sink) != nullptr; }

    // Calls tell(sink) for every sink from the first advised to the last; while guarded, for
    // those only that were not appended as quiet while guarded.
    template <typename Tell>
    void ForEach(Tell tell, bool guarded = false) const {
        if (guarded && alwaysTold_ == 0) return;
        for (Node* node = head_; node != nullptr;) {
            Node* next = node->next;
            if (!guarded || !node->QuietWhileGuarded()) tell(node->Advised());
            node = next;
        }
    }

private:
    // The sink with the quiet-while-guarded mark in its lowest bit (a sink is at least
    // pointer-aligned), so that a node is three words.
    static constexpr uintptr_t kQuiet = 1;
    static_assert(alignof(Sink) > kQuiet);
    struct Node {
        Node* next;
        Node* previous;
        uintptr_t sinkAndQuiet;
        Sink* Advised() const { return reinterpret_cast<Sink*>(sinkAndQuiet & ~kQuiet); }
        bool QuietWhileGuarded() const { return (sinkAndQuiet & kQuiet) != 0; }
    };

    Node* FirstUnindexed(const void* sink) const {
        Node* node = head_;
        while (node != nullptr && node->Advised() != sink) node = node->next;
        return node;
    }

    void Index(Node* node) {
        Nodes& nodes = (*bySink_)[node->Advised()];
        if (nodes.count++ == 0) nodes.first = node;
    }
    void MakeIndex() {
        bySink_ = std::make_unique<std::unordered_map<const void*, Nodes>>();
        for (Node* node = head_; node != nullptr; node = node->next) Index(node);
    }

    void Unlink(Node* node) {
        (node->previous != nullptr ? node->previous->next : head_) = node->next;
        (node->next != nullptr ? node->next->previous : tail_) = node->previous;
        if (!node->QuietWhileGuarded()) --alwaysTold_;
        QXVM_Delete(node);
    }

    // A sink's first node and how many nodes it has.
    struct Nodes {
        Node* first = nullptr;
        size_t count = 0;
    };

    Node* head_ = nullptr;
    Node* tail_ = nullptr;
    static constexpr uint32_t kUnindexedLength = 8;
    uint32_t alwaysTold_ = 0;  // nodes not quiet while guarded
    uint32_t length_ = 0;      // nodes, counted until the index is made
    std::unique_ptr<std::unordered_map<const void*, Nodes>> bySink_;
};

// Sinks in the order they came, the first kept in place and any others in a sink list made
// for them: for a source that mostly has one sink, which then costs no allocation.
template <typename Sink>
class CQXWS_SmallSinkList {
public:
    bool Empty() const { return first_ == nullptr; }
    // False when a node for a second or later sink cannot be made.
    bool Append(Sink* sink) {
        if (first_ == nullptr) {
            first_ = sink;
            return true;
        }
        if (!others_) others_ = std::make_unique<CQXWS_SinkList<Sink>>();
        return others_->Append(sink);
    }
    // Takes out the first place of that sink; false when it has none.
    bool Remove(const void* sink) {
        if (first_ == nullptr || first_ != sink) return others_ && others_->Remove(sink);
        first_ = others_ ? others_->First() : nullptr;
        if (first_ != nullptr) others_->Remove(first_);
        return true;
    }
    bool Holds(const void* sink) const { return sink != nullptr && (first_ == sink || (others_ && others_->Holds(sink))); }
    template <typename Tell>
    void ForEach(Tell tell) const {
        if (first_ != nullptr) tell(first_);
        if (others_) others_->ForEach(tell);
    }

private:
    Sink* first_ = nullptr;
    std::unique_ptr<CQXWS_SinkList<Sink>> others_;
};

// Advise and Unadvise of a notify source over its sink list: the object is asked for the sink
// interface (that failure is returned), the cookie is the sink pointer and the query's
// reference is given back.
template <typename Sink>
HRESULT QXWS_AdviseSink(CQXWS_SinkList<Sink>& sinks, REFIID sinkIid, IUnknown* object, DWORD_PTR* cookie,
                        bool quietWhileGuarded = false) {
    if (object == nullptr) return E_INVALIDARG;
    CQX_IfacePtr<Sink> sink;
    HRESULT result = object->QueryInterface(sinkIid, reinterpret_cast<void**>(sink.Receive()));
    if (FAILED(result)) return result;
    if (!sinks.Append(sink.Get(), quietWhileGuarded)) return E_OUTOFMEMORY;
    if (cookie != nullptr) *cookie = reinterpret_cast<DWORD_PTR>(sink.Get());
    return S_OK;
}

template <typename Sink>
HRESULT QXWS_UnadviseSink(CQXWS_SinkList<Sink>& sinks, DWORD_PTR cookie) {
    return sinks.Remove(reinterpret_cast<const void*>(cookie)) ? S_OK : E_FAIL;
}
