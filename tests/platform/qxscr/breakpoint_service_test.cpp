// The breakpoint store of a context: what its services add, change and remove, and who hears.
#include <gtest/gtest.h>

#include <vector>

#include "platform/qxscr/breakpoint_service.h"
#include "tests/support/test_object.h"

namespace {

// Keeps the record pointers in the order the calls arrive. The tests read through an added pointer
// only while its breakpoint is still stored; removed ones are just counted.
class RecordingSink final : public qxtest::TestObject<IQXWS_BreakpointSink> {
public:
    HRESULT OnBreakpointRemoved(void* breakpoint) override {
        removed.push_back(static_cast<QXSCR_BreakpointRecord*>(breakpoint));
        return S_OK;
    }
    HRESULT OnBreakpointAdded(void* breakpoint) override {
        added.push_back(static_cast<QXSCR_BreakpointRecord*>(breakpoint));
        return S_OK;
    }
    std::vector<QXSCR_BreakpointRecord*> added;
    std::vector<QXSCR_BreakpointRecord*> removed;
};

constexpr TypeId kClass = 0x80010002;

// Two services made on one context, each with its own sink, so that a test can act through one
// service and watch what the other's sink hears.
class BreakpointServiceTest : public ::testing::Test {
protected:
    BreakpointServiceTest() {
        first.Attach(Make());
        second.Attach(Make());
        first->Advise(&firstSink);
        second->Advise(&secondSink);
    }
    IQXSCR_BreakpointService* Make() {
        IQXSCR_BreakpointService* made = nullptr;
        EXPECT_EQ(QXSCR_CreateBreakpointService(&context, nullptr, &made), S_OK);
        return made;
    }
    ContextRecord context{};
    CQX_IfacePtr<IQXSCR_BreakpointService> first;
    CQX_IfacePtr<IQXSCR_BreakpointService> second;
    RecordingSink firstSink;
    RecordingSink secondSink;
};

TEST_F(BreakpointServiceTest, EverySinkOfTheContextHearsOfAddsAndRemovals) {
    first->SetBreakpoint(kClass, 4, 2, 1, 0, 0, 0, &context, 1);
    ASSERT_EQ(secondSink.added.size(), 1u);
    EXPECT_EQ(firstSink.added, secondSink.added);
    // This pointer is kept across the next call on purpose: setting the same place again must
    // change the stored record itself, so enabled is seen to turn 0 through it.
    const QXSCR_BreakpointRecord* record = secondSink.added[0];
    EXPECT_EQ(record->groupWord, QXVM_GroupWord(kClass));
    EXPECT_EQ(record->classWord, QXVM_ClassWord(kClass));
    EXPECT_EQ(record->line, 2u);
    first->SetBreakpoint(kClass, 4, 2, 0, 0, 0, 0, &context, 1);
    EXPECT_EQ(secondSink.added.size(), 1u) << "a change is no new breakpoint";
    EXPECT_EQ(record->enabled, 0u);
    EXPECT_EQ(first->SetBreakpoint(kClass, 4, 0, 1, 0, 0, 0, &context, 1), E_INVALIDARG) << "line 0";
    EXPECT_EQ(second->MarkerCleared(kClass, 4, 2), S_OK);
    // Store() is reached through the implementing class, hence the cast. The count of 1 shows that
    // MarkerCleared removed nothing.
    EXPECT_EQ(static_cast<CQXSCR_BreakpointService*>(first.Get())->Store().Records().size(), 1u) << "a notice only";
    EXPECT_EQ(second->RemoveBreakpoint(kClass, 4, 2), S_OK);
    EXPECT_EQ(firstSink.removed.size(), 1u);
    // The breakpoint set by the first service was removed through the second, so a repeated
    // removal finds nothing and says S_FALSE, not an error.
    EXPECT_EQ(second->RemoveBreakpoint(kClass, 4, 2), S_FALSE);
}

TEST_F(BreakpointServiceTest, AttachReportsAllAndDetachOneEmptiesTheStore) {
    first->SetBreakpoint(kClass, 4, 2, 1, 0, 0, 0, &context, 1);
    first->SetBreakpoint(kClass, 5, 3, 1, 0, 0, 0, &context, 1);
    DWORD reported = 0;
    // This sink already heard both additions live; without clearing it, the two reports from
    // Attach would bring the count to 4.
    secondSink.added.clear();
    second->Attach(&reported, &context, 0, 0);
    EXPECT_EQ(reported, 2u);
    EXPECT_EQ(secondSink.added.size(), 2u);
    // The order matters: the second service detaches with 0 and goes silent, then the first
    // detaches with 1, which removes both records and still tells its own sink about each.
    second->Detach(0);
    first->Detach(1);
    EXPECT_EQ(firstSink.removed.size(), 2u);
    EXPECT_TRUE(secondSink.removed.empty()) << "a detached sink hears nothing";
    EXPECT_TRUE(static_cast<CQXSCR_BreakpointService*>(first.Get())->Store().Records().empty());
}

TEST(BreakpointStore, EachContextHasItsOwn) {
    ContextRecord one{}, two{};
    EXPECT_NE(qxscr::BreakpointStore::Of(&one), qxscr::BreakpointStore::Of(&two));
    // The first answer is held while the second is asked for, so equality means that the same
    // store was found again.
    auto kept = qxscr::BreakpointStore::Of(&one);
    EXPECT_EQ(kept, qxscr::BreakpointStore::Of(&one));
}

}  // namespace
