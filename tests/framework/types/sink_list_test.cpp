#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/types/sink_list.h"

namespace {

// Pointer-aligned, as every sink object is.
struct alignas(void*) NamedSink {
    char name;
};

std::string Order(const CQXWS_SinkList<NamedSink>& sinks, bool guarded = false) {
    std::string order;
    sinks.ForEach([&](NamedSink* sink) { order += sink->name; }, guarded);
    return order;
}

std::string Order(const CQXWS_SmallSinkList<NamedSink>& sinks) {
    std::string order;
    sinks.ForEach([&](NamedSink* sink) { order += sink->name; });
    return order;
}

// Removing takes out the first node of the sink and keeps the others in advise order, also
// when a sink was advised more than once or is removed again after its last node went, in
// short lists and in lists long enough to keep an index of their sinks; a list that keeps its
// first sink in place answers the same (the next sink takes that place when it goes).
template <typename List>
void CheckRemoveTakesTheFirstNodeOfTheSinkAndKeepsTheOrder() {
    NamedSink a{'a'}, b{'b'}, c{'c'};
    struct Case {
        std::vector<NamedSink*> advised;
        std::vector<NamedSink*> removed;
        std::string left;
        bool lastRemoveFound;
    };
    const Case cases[] = {
        {{&a, &b, &c}, {&b}, "ac", true},
        {{&a, &b, &a, &c, &a}, {&a}, "baca", true},
        {{&a, &b, &a, &c, &a}, {&a, &a}, "bca", true},
        {{&a, &b, &a, &c, &a}, {&a, &a, &a}, "bc", true},
        {{&a, &b, &a, &c, &a}, {&a, &a, &a, &a}, "bc", false},
        {{&c, &b, &a}, {&a, &b, &c}, "", true},
        {{&a}, {&b}, "a", false},
        {{&a, &b, &a, &c, &a, &b, &c, &a, &b, &c, &a}, {&a, &a}, "bcabcabca", true},
        {{&a, &b, &a, &c, &a, &b, &c, &a, &b, &c, &a}, {&c, &c, &c, &c}, "abaababa", false},
        {{&a, &a, &a, &a, &a, &a, &a, &a, &a, &b}, {&b, &a, &b}, "aaaaaaaa", false},
    };
    NamedSink* const all[] = {&a, &b, &c};
    for (const Case& c : cases) {
        List sinks;
        for (NamedSink* sink : c.advised) ASSERT_TRUE(sinks.Append(sink));
        bool found = false;
        for (NamedSink* sink : c.removed) found = sinks.Remove(sink);
        EXPECT_EQ(Order(sinks), c.left) << c.left;
        EXPECT_EQ(found, c.lastRemoveFound) << c.left;
        for (const NamedSink* sink : all)
            EXPECT_EQ(sinks.Holds(sink), c.left.find(sink->name) != std::string::npos) << c.left << sink->name;
        sinks.Append(&b);  // the list goes on working after the removals
        EXPECT_EQ(Order(sinks), c.left + "b");
    }
}

TEST(SinkList, RemoveTakesTheFirstNodeOfTheSinkAndKeepsTheOrder) {
    CheckRemoveTakesTheFirstNodeOfTheSinkAndKeepsTheOrder<CQXWS_SinkList<NamedSink>>();
    CheckRemoveTakesTheFirstNodeOfTheSinkAndKeepsTheOrder<CQXWS_SmallSinkList<NamedSink>>();
}

// A guarded walk leaves out the sinks appended as quiet while guarded, an unguarded one tells
// every sink; both in advise order, also once nodes are removed.
TEST(SinkList, GuardedWalksLeaveOutTheQuietSinks) {
    NamedSink a{'a'}, b{'b'}, c{'c'};
    struct Case {
        std::vector<std::pair<NamedSink*, bool>> advised;  // sink, quiet while guarded
        std::vector<NamedSink*> removed;
        std::string told, toldGuarded;
    };
    const Case cases[] = {
        {{{&a, true}, {&b, false}, {&c, true}}, {}, "abc", "b"},
        {{{&a, false}, {&b, true}, {&a, true}}, {&a}, "ba", ""},
        {{{&a, true}, {&b, true}}, {}, "ab", ""},
        {{{&c, false}, {&b, false}}, {&b}, "c", "c"},
    };
    for (const Case& c : cases) {
        CQXWS_SinkList<NamedSink> sinks;
        for (auto [sink, quiet] : c.advised) ASSERT_TRUE(sinks.Append(sink, quiet));
        for (NamedSink* sink : c.removed) sinks.Remove(sink);
        EXPECT_EQ(Order(sinks), c.told);
        EXPECT_EQ(Order(sinks, true), c.toldGuarded) << c.told;
    }
}

}  // namespace
