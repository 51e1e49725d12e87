/*
 * Checks delivery order, sender exclusion and changes to the list of listeners while a broadcast
 * is running. Three sinks append "name:message" to one shared log, so a single vector comparison
 * shows both who was reached and in what order. SetUp advises them as a, b, c, and the tests then
 * broadcast directly or give a sink an action that changes the bus in mid-call.
 */
#include <gtest/gtest.h>

#include "tests/support/test_object.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/qxdev/string_conversions.h"
#include "platform/qxdev/qxdev.h"

namespace {

// A sink that writes its name into a shared log and may run an action when notified.
class RecordingSink final : public qxtest::TestObject<IQXWS_NotifySink> {
public:
    RecordingSink(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    // The log entry comes before the action, so a sink that unadvises itself in the action still
    // shows up for that message. A non-zero lParam is taken as the address of an int and
    // incremented, which lets the caller count answers.
    HRESULT OnNotify(UINT message, WPARAM, LPARAM lParam) override {
        log_.push_back(name_ + ":" + std::to_string(message));
        if (lParam != 0) ++*reinterpret_cast<int*>(lParam);
        if (action) action();
        return S_OK;
    }
    HRESULT NotifyAux(DWORD) override { return S_OK; }

    std::function<void()> action;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class NotifyBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        IQXWS_NotifyBus* raw = nullptr;
        ASSERT_EQ(QXDEV_CreateNotifyBus(&raw), S_OK);
        bus = CQX_IfacePtr<IQXWS_NotifyBus>::Adopt(raw);
        for (RecordingSink* sink : {&a, &b, &c}) ASSERT_EQ(bus->Advise(sink), S_OK);
    }

    // Declared before the sinks because they bind a reference to it, and before the bus, which is
    // therefore destroyed first.
    std::vector<std::string> log;
    RecordingSink a{"a", log}, b{"b", log}, c{"c", log};
    CQX_IfacePtr<IQXWS_NotifyBus> bus;
};

TEST_F(NotifyBusTest, ReachesEverySinkButTheSenderInAdviseOrder) {
    int answers = 0;
    bus->Broadcast(&b, 7, 0, reinterpret_cast<LPARAM>(&answers));
    EXPECT_EQ(log, (std::vector<std::string>{"a:7", "c:7"}));
    EXPECT_EQ(answers, 2);

    log.clear();
    bus->Broadcast(nullptr, 8, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a:8", "b:8", "c:8"}));
    EXPECT_EQ(a.references, 1u);  // the bus holds no reference after the call
}

TEST_F(NotifyBusTest, SinksMayUnadviseDuringABroadcast) {
    struct Case {
        const char* name;
        std::function<void()> actionOfA;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a leaves itself", [&] { bus->Unadvise(&a); }, {"a:1", "b:1", "c:1"}},
        {"a removes c", [&] { bus->Unadvise(&c); }, {"a:1", "b:1"}},
        {"a removes b", [&] { bus->Unadvise(&b); }, {"a:1", "c:1"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // An earlier case may have removed a sink, so all three leave and join again; advising
        // only the missing one would put it at the end and change the expected order.
        for (RecordingSink* sink : {&a, &b, &c}) bus->Unadvise(sink);
        for (RecordingSink* sink : {&a, &b, &c}) bus->Advise(sink);
        log.clear();
        a.action = test.actionOfA;
        bus->Broadcast(nullptr, 1, 0, 0);
        EXPECT_EQ(log, test.expected);
    }
}

TEST_F(NotifyBusTest, ASinkAdvisedDuringABroadcastHearsOnlyTheNextOne) {
    RecordingSink late("late", log);
    a.action = [&] { bus->Advise(&late); };
    bus->Broadcast(nullptr, 1, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "c:1"}));
    // Without this the second broadcast would advise late again.
    a.action = nullptr;
    log.clear();
    bus->Broadcast(nullptr, 2, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2", "c:2", "late:2"}));
    // late is a local, so it has to leave the bus before it goes out of scope.
    bus->Unadvise(&late);
}

TEST_F(NotifyBusTest, AdviseTwiceKeepsOneEntryAndUnadviseOfAStrangerFails) {
    EXPECT_EQ(bus->Advise(&a), S_FALSE);
    bus->Broadcast(nullptr, 3, 0, 0);
    EXPECT_EQ(log.size(), 3u);
    RecordingSink stranger("x", log);
    EXPECT_EQ(bus->Unadvise(&stranger), E_FAIL);
    EXPECT_EQ(bus->Advise(nullptr), E_INVALIDARG);
}

}  // namespace
