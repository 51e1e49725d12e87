/*
 * Tests the templates for reference counted objects and the smart pointer that holds their
 * interfaces. Sample lists a derived interface and an implementation class, and Extended adds one
 * more interface to it; the ComObject tests query the parts, follow the shared count to
 * destruction and make an allocation fail. The IfacePtr tests point at stack objects that only
 * count, so the count can be read after the pointers are gone. In those, 1 is the object's own
 * starting count and anything above it is a reference still held.
 */
#include <gtest/gtest.h>

#include <utility>

#include "platform/ole/ole.h"
#include "platform/qxvm/qxvm.h"
#include "tests/support/test_object.h"

// Interfaces of the tests: two plain ones, one derived from the first, and an implementation
// class of the second that a counted object lists in its place.
QX_DEFINE_IID(ITestFirst, 0x7E570001, 0x0001, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 0x01);
QX_DEFINE_IID(ITestSecond, 0x7E570001, 0x0001, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 0x02);
QX_DEFINE_IID(ITestDerived, 0x7E570001, 0x0001, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 0x03);
QX_DEFINE_IID(ITestAdded, 0x7E570001, 0x0001, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 0x04);

struct ITestFirst : IUnknown {
    virtual int First() = 0;
};
struct ITestSecond : IUnknown {
    virtual int Second() = 0;
};
// BaseInterface names the parent interface. Sample lists only ITestDerived, yet a query for
// ITestFirst must succeed as well.
struct ITestDerived : ITestFirst {
    using BaseInterface = ITestFirst;
    virtual int Derived() = 0;
};
struct ITestAdded : IUnknown {
    virtual int Added() = 0;
};

namespace {

// Has no interface id of its own; BaseInterface names the interface it stands for, so a query for
// ITestSecond finds this part.
class SecondPart : public ITestSecond {
public:
    using BaseInterface = ITestSecond;
    int Second() override { return 2; }
};

// Counts its destructions, so tests see the last Release end it.
class Sample : public CQX_ComObject<ITestDerived, SecondPart> {
public:
    explicit Sample(int& destroyed) : destroyed_(destroyed) {}
    ~Sample() override { ++destroyed_; }
    int First() override { return 1; }
    int Derived() override { return 3; }

private:
    // Refers to a counter in the test, which must outlive the object because the destructor writes
    // to it.
    int& destroyed_;
};

// Its constructor argument passes through CQX_ComExtension to Sample, so destruction is counted in
// the same way.
class Extended final : public CQX_ComExtension<Sample, ITestAdded> {
public:
    explicit Extended(int& destroyed) : CQX_ComExtension(destroyed) {}
    int Added() override { return 4; }
};

// Returns the answered pointer for comparing addresses only, since its reference is already
// released; the caller must hold one of its own. The pointer starts as a non-null dummy, so a null
// result shows that a refused query cleared it.
void* Ask(IUnknown* object, REFIID iid, HRESULT expected) {
    void* found = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(object->QueryInterface(iid, &found), expected);
    if (found != nullptr) static_cast<IUnknown*>(found)->Release();
    return found;
}

TEST(ComObject, AnswersIUnknownAndEveryListedInterfaceWithTheRightPart) {
    int destroyed = 0;
    Extended* object = new Extended(destroyed);
    // Extended inherits IUnknown along several paths, so a direct cast would be ambiguous. The
    // path through ITestFirst is the one a query for IID_IUnknown is expected to answer.
    IUnknown* primary = static_cast<ITestFirst*>(object);
    const struct {
        const IID* iid;
        void* part;
    } kAnswers[] = {
        {&IID_IUnknown, primary},
        {&IID_ITestDerived, static_cast<ITestDerived*>(object)},
        {&IID_ITestFirst, static_cast<ITestFirst*>(object)},       // the base of a listed interface
        {&IID_ITestSecond, static_cast<ITestSecond*>(object)},     // through its implementation class
        {&IID_ITestAdded, static_cast<ITestAdded*>(object)},       // added by the extension
    };
    for (const auto& answer : kAnswers) EXPECT_EQ(Ask(primary, *answer.iid, S_OK), answer.part);
    EXPECT_EQ(Ask(primary, IID_IEnumUnknown, E_NOINTERFACE), nullptr);
    EXPECT_EQ(primary->QueryInterface(IID_ITestFirst, nullptr), E_POINTER);
    EXPECT_EQ(static_cast<ITestSecond*>(object)->Second(), 2);
    EXPECT_EQ(static_cast<ITestAdded*>(object)->Added(), 4);
    primary->Release();
    EXPECT_EQ(destroyed, 1);
}

TEST(ComObject, CountsFromOneAndTheLastReleaseFreesTheBlock) {
    // Other blocks may be live already, so the test compares against this starting number instead
    // of zero.
    size_t live = qxvm::LiveBlockCount();
    int destroyed = 0;
    auto* object = new Sample(destroyed);
    EXPECT_EQ(qxvm::LiveBlockCount(), live + 1);  // made through the run-time allocator
    EXPECT_EQ(object->AddRef(), 2u);
    void* found = nullptr;
    ASSERT_EQ(object->QueryInterface(IID_ITestSecond, &found), S_OK);
    // The count was 3 here: 1 from new, 1 from AddRef and 1 from the query. Releasing through the
    // second part leaves 2.
    EXPECT_EQ(static_cast<ITestSecond*>(found)->Release(), 2u);  // every part shares the one count
    EXPECT_EQ(object->Release(), 1u);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(qxvm::LiveBlockCount(), live);
}

TEST(ComObject, AFailedAllocationMakesNothing) {
    int destroyed = 0;
    // Fails the next allocation, and 0 turns this off again straight after the new. The new
    // expression then gives null and runs no constructor, so callers must check its result.
    qxvm::FailAllocationAt(1);
    Sample* object = new Sample(destroyed);
    qxvm::FailAllocationAt(0);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(destroyed, 0);
}

// Counts its references and never frees itself, so tests can read the count after the end.
using Counted = qxtest::TestObject<ITestFirst>;
struct CountedFirst : Counted {
    int First() override { return 1; }
};

TEST(IfacePtr, CopiesAddRefAndDestructionReleases) {
    CountedFirst object;
    {
        CQX_IfacePtr<ITestFirst> held(&object);
        EXPECT_EQ(object.references, 2u);
        CQX_IfacePtr<ITestFirst> copy(held);
        EXPECT_EQ(object.references, 3u);
        CQX_IfacePtr<ITestFirst> assigned;
        assigned = copy;
        // Self-assignment must not drop or add a reference. The 4 is the object's own count plus
        // held, copy and assigned.
        assigned = assigned;
        EXPECT_EQ(object.references, 4u);
    }
    EXPECT_EQ(object.references, 1u);
    CQX_IfacePtr<> empty(nullptr);
    CQX_IfacePtr<> emptyCopy(empty);
    EXPECT_FALSE(emptyCopy);
    EXPECT_TRUE(emptyCopy == nullptr);
}

TEST(IfacePtr, AdoptAttachDetachAndMoveHandOverWithoutCounting) {
    CountedFirst object;
    object.AddRef();  // the reference an out parameter hands over
    {
        CQX_IfacePtr<ITestFirst> adopted = CQX_IfacePtr<ITestFirst>::Adopt(&object);
        EXPECT_EQ(object.references, 2u);
        CQX_IfacePtr<ITestFirst> moved(std::move(adopted));
        EXPECT_FALSE(adopted);
        CQX_IfacePtr<ITestFirst> assigned;
        assigned = std::move(moved);
        EXPECT_EQ(object.references, 2u);
        // Detach empties the holder without a Release, so the raw pointer now carries the
        // reference until Attach takes it back. The scope's end then releases it once, from 2 to
        // 1.
        ITestFirst* detached = assigned.Detach();
        EXPECT_EQ(detached, &object);
        EXPECT_FALSE(assigned);
        CQX_IfacePtr<ITestFirst> attached;
        attached.Attach(detached);
        EXPECT_EQ(object.references, 2u);
    }
    EXPECT_EQ(object.references, 1u);
}

TEST(IfacePtr, CopyToGivesTheCallerItsOwnReference) {
    CountedFirst object;
    CQX_IfacePtr<ITestFirst> held(&object);
    ITestFirst* out = nullptr;
    EXPECT_EQ(held.CopyTo(&out), S_OK);
    EXPECT_EQ(out, &object);
    EXPECT_EQ(object.references, 3u);
    out->Release();
    EXPECT_EQ(held.CopyTo(nullptr), E_POINTER);
    CQX_IfacePtr<ITestFirst> empty;
    // Set to a non-null pointer first, so the null afterwards shows that an empty holder writes
    // its out parameter and still succeeds.
    out = &object;
    EXPECT_EQ(empty.CopyTo(&out), S_OK);
    EXPECT_EQ(out, nullptr);
    held.Reset();
    EXPECT_EQ(object.references, 1u);
}

// A callee answering through Receive's slot: the holder releases what it held first and keeps
// the answered reference without counting it again.
TEST(IfacePtr, ReceiveReleasesTheOldReferenceAndKeepsTheAnsweredOne) {
    CountedFirst old, answered;
    CQX_IfacePtr<ITestFirst> held(&old);
    auto answer = [&answered](ITestFirst** out) {
        answered.AddRef();
        *out = &answered;
        return S_OK;
    };
    // The old reference goes when the slot is handed out, before the callee answers, so the slot
    // is already null and nothing leaks when it is overwritten.
    ITestFirst** slot = held.Receive();
    EXPECT_EQ(old.references, 1u);
    EXPECT_EQ(*slot, nullptr);
    EXPECT_EQ(answer(slot), S_OK);
    EXPECT_EQ(held.Get(), &answered);
    // One is the object's own and one was added by the callee; 3 would mean that the holder had
    // counted again.
    EXPECT_EQ(answered.references, 2u);
    held.Reset();
    EXPECT_EQ(answered.references, 1u);
}

}  // namespace
