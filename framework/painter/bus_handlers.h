// A receiver's bus messages as a table of typed handlers: one row per message, naming the member
// that handles it. What a message carries is declared once, with its payload (bus_payloads.h);
// a row's member takes those payloads typed, and a member whose parameters do not fit the
// message's payload does not compile. So a save reads from the sender's payload to every
// receiver's handler without a cast.
//
// A member takes a parameter per word the message uses, in the order wParam, lParam, and may
// leave out the last ones (a handler that gives no answer, or looks at nothing). A parameter that is a pointer gets the word as it came, null or
// not; a reference to what wParam carries (or a copy of it) means the row runs only when it is
// there; a reference to lParam's answer is a spare local when the sender gave no place for one.
#pragma once

#include "framework/painter/bus_payloads.h"

#include <type_traits>

namespace qxws::bus {

template <class Receiver>
struct Handler {
    UINT message;
    void (*deliver)(Receiver& receiver, WPARAM wParam, LPARAM lParam);
};

namespace detail {

// A value parameter is a copy of what wParam carries (the row runs only when it is there).
template <class Param>
struct Word {
    using Pointee = const Param;
    static constexpr bool kRequired = true;
    static Param From(const Param* word) { return *word; }
};
template <class T>
struct Word<T*> {
    using Pointee = T;
    static constexpr bool kRequired = false;
    static T* From(T* word) { return word; }
};
template <class T>
struct Word<T&> {
    using Pointee = T;
    static constexpr bool kRequired = true;
    static T& From(T* word) { return *word; }
};

// A parameter fits a word when it reads what the word carries, as const as declared or more so.
template <class Param, class Carried>
constexpr bool kFits = std::is_same_v<std::remove_const_t<typename Word<Param>::Pointee>, std::remove_const_t<Carried>> &&
                       (std::is_const_v<typename Word<Param>::Pointee> || !std::is_const_v<Carried>);

template <class Param, class Carried>
Carried* Read(UINT_PTR word) {
    static_assert(kFits<Param, Carried>, "the handler's parameter does not read what the message carries");
    return reinterpret_cast<Carried*>(word);
}

template <UINT Message, auto Member>
struct Route;

template <UINT Message, class Receiver, class... Params, void (Receiver::*Member)(Params...)>
struct Route<Message, Member> {
    using Carries = Payload<Message>;
    using W = typename Carries::WParam;
    using L = typename Carries::LParam;
    static constexpr int kWords = int(!std::is_void_v<W>) + int(!std::is_void_v<L>);
    static_assert(int(sizeof...(Params)) <= kWords, "a handler takes at most one parameter per word the message uses");

    static void Deliver(Receiver& receiver, WPARAM wParam, LPARAM lParam) {
        if constexpr (sizeof...(Params) == 0) {
            (receiver.*Member)();
        } else if constexpr (sizeof...(Params) == 2) {
            DeliverBoth<Params...>(receiver, wParam, lParam);
        } else if constexpr (!std::is_void_v<W>) {
            DeliverNotice<Params...>(receiver, wParam);
        } else {
            DeliverAnswer<Params...>(receiver, lParam);
        }
    }

    template <class Notice, class Answer>
    static void DeliverBoth(Receiver& receiver, WPARAM wParam, LPARAM lParam) {
        W* notice = Read<Notice, W>(wParam);
        if (Word<Notice>::kRequired && notice == nullptr) return;
        L* answer = Read<Answer, L>(UINT_PTR(lParam));
        std::remove_const_t<L> spare{};
        if (Word<Answer>::kRequired && answer == nullptr) answer = &spare;
        (receiver.*Member)(Word<Notice>::From(notice), Word<Answer>::From(answer));
    }

    template <class Notice>
    static void DeliverNotice(Receiver& receiver, WPARAM wParam) {
        W* notice = Read<Notice, W>(wParam);
        if (Word<Notice>::kRequired && notice == nullptr) return;
        (receiver.*Member)(Word<Notice>::From(notice));
    }

    template <class Answer>
    static void DeliverAnswer(Receiver& receiver, LPARAM lParam) {
        L* answer = Read<Answer, L>(UINT_PTR(lParam));
        std::remove_const_t<L> spare{};
        if (Word<Answer>::kRequired && answer == nullptr) answer = &spare;
        (receiver.*Member)(Word<Answer>::From(answer));
    }
};

template <auto Member>
struct ReceiverOf;
template <class Receiver, class... Params, void (Receiver::*Member)(Params...)>
struct ReceiverOf<Member> {
    using Type = Receiver;
};

}  // namespace detail

// The row of a table: the message and the member that handles it.
template <UINT Message, auto Member>
constexpr Handler<typename detail::ReceiverOf<Member>::Type> On() {
    return {Message, &detail::Route<Message, Member>::Deliver};
}

// Runs the rows of the message, in the table's order; true when the table has one.
template <class Receiver, size_t Count>
bool Dispatch(const Handler<Receiver> (&table)[Count], Receiver& receiver, UINT message, WPARAM wParam, LPARAM lParam) {
    bool handled = false;
    for (const Handler<Receiver>& row : table) {
        if (row.message != message) continue;
        row.deliver(receiver, wParam, lParam);
        handled = true;
    }
    return handled;
}

}  // namespace qxws::bus
