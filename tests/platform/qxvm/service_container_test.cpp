/*
 * Exercises a service container that answers from its registered services first and then from its
 * parent, holding a reference on each until it is revoked, closed or released for the last time.
 * Service plays both parts, as parent and as registered object. The fixture makes a parent and a
 * container for each test, and the tests give back their own references before they check through
 * the allocation counts that nothing is left alive.
 */
#include <gtest/gtest.h>

#include "platform/qxvm/qxvm.h"
#include "tests/platform/qxvm/allocation_counts.h"

namespace {

using qxtest::AllocationCounts;

// {0B1C2D3E-0001-4000-8000-000000000001} and two more: services of the tests.
QX_DEFINE_GUID(SID_Bus, 0x0B1C2D3E, 0x0001, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 0x01);
QX_DEFINE_GUID(SID_Undo, 0x0B1C2D3E, 0x0001, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 0x02);
QX_DEFINE_GUID(SID_Host, 0x0B1C2D3E, 0x0001, 0x4000, 0x80, 0, 0, 0, 0, 0, 0, 0x03);

// A counted object made with QXVM_New that is a provider too: it answers SID_Host with itself.
class Service final : public CQX_ComObject<IQXWS_ServiceProvider> {
public:
    HRESULT QueryService(REFGUID id, void** service) override {
        *service = nullptr;
        if (!IsEqualGUID(id, SID_Host)) return E_NOINTERFACE;
        // The caller gets a reference of its own and has to release it, as Ask does.
        AddRef();
        *service = static_cast<IUnknown*>(this);
        return S_OK;
    }
    // Reads the count without changing it: with two holders AddRef makes three, and Release
    // returns two. It needs an object that is still alive.
    ULONG References() {
        AddRef();
        return Release();
    }
};

class ServiceContainerTest : public AllocationCounts {
protected:
    void SetUp() override {
        parent_ = new Service();
        ASSERT_EQ(QXVM_NewServiceContainer(parent_, &container_), S_OK);
    }
    void* Ask(REFGUID id) {
        // Starting from a value that is not null shows whether a failed query really clears the
        // pointer.
        void* found = reinterpret_cast<void*>(0x1);
        HRESULT result = container_->QueryService(id, &found);
        EXPECT_EQ(SUCCEEDED(result), found != nullptr);
        if (found != nullptr) static_cast<IUnknown*>(found)->Release();
        // The reference is already given back, so the result serves for comparing addresses; it
        // stays valid only while someone else holds the object.
        return found;
    }

    Service* parent_ = nullptr;
    IQXWS_ServiceContainer* container_ = nullptr;
};

TEST_F(ServiceContainerTest, AnswersItsServicesThenAsksTheParent) {
    Service* bus = new Service();
    EXPECT_EQ(container_->RegisterService(SID_Bus, bus), S_OK);
    // One reference is the test's, the other the container's.
    EXPECT_EQ(bus->References(), 2u);
    EXPECT_EQ(container_->RegisterService(SID_Bus, bus), E_FAIL);
    EXPECT_EQ(Ask(SID_Bus), static_cast<IUnknown*>(bus));
    // SID_Host was not registered, so this answer comes from the parent.
    EXPECT_EQ(Ask(SID_Host), static_cast<IUnknown*>(parent_));
    EXPECT_EQ(Ask(SID_Undo), nullptr);

    EXPECT_EQ(container_->RevokeService(SID_Bus), S_OK);
    // Back to one: the refused second registration took no reference that would now be left over.
    EXPECT_EQ(bus->References(), 1u);
    EXPECT_EQ(container_->RevokeService(SID_Bus), E_FAIL);
    EXPECT_EQ(Ask(SID_Bus), nullptr);

    container_->Close();
    container_->Release();
    bus->Release();
    parent_->Release();
    EXPECT_EQ(Live(), 0u);
}

TEST_F(ServiceContainerTest, CloseReleasesEverythingOnce) {
    Service* bus = new Service();
    Service* undo = new Service();
    container_->RegisterService(SID_Bus, bus);
    container_->RegisterService(SID_Undo, undo);
    bus->Release();
    undo->Release();
    parent_->Release();  // the container keeps the last references

    EXPECT_EQ(container_->Close(), S_OK);
    EXPECT_EQ(Live(), 1u);  // the container itself
    EXPECT_EQ(container_->Close(), S_OK);
    // A closed container has let go of its parent too, so a service the parent would answer is no
    // longer found.
    EXPECT_EQ(Ask(SID_Host), nullptr);
    Service* late = new Service();
    EXPECT_EQ(container_->RegisterService(SID_Bus, late), E_FAIL);
    // Zero shows that the refused registration kept no reference.
    EXPECT_EQ(late->Release(), 0u);
    EXPECT_EQ(container_->Release(), 0u);
    EXPECT_EQ(Live(), 0u);
    EXPECT_EQ(BadFrees(), 0u);
}

TEST_F(ServiceContainerTest, ALastReleaseWithoutCloseReleasesToo) {
    // The parent is now held three times: by the test, as parent and as a service. The last
    // release of the container must drop two of these, leaving the one checked below.
    container_->RegisterService(SID_Undo, parent_);
    void* asProvider = nullptr;
    ASSERT_EQ(container_->QueryInterface(IID_IQXWS_ServiceProvider, &asProvider), S_OK);
    // QueryInterface added a reference; unless it goes back, the next Release would not be the
    // last.
    static_cast<IUnknown*>(asProvider)->Release();
    EXPECT_EQ(container_->Release(), 0u);
    EXPECT_EQ(parent_->References(), 1u);
    parent_->Release();
    EXPECT_EQ(Live(), 0u);
}

// Each interface has an identifier of its own: asked for another object's interface, the
// container answers none.
TEST_F(ServiceContainerTest, AnswersNoOtherObjectsInterface) {
    for (const IID* other : {&IID_IQXVM_EnumString, &IID_IQXVM_String, &IID_IQXVM_Collection}) {
        void* answer = reinterpret_cast<void*>(0x1);
        EXPECT_EQ(container_->QueryInterface(*other, &answer), E_NOINTERFACE);
        EXPECT_EQ(answer, nullptr);
    }
    container_->Release();
    parent_->Release();
    EXPECT_EQ(Live(), 0u);
}

TEST(ServiceContainer, WorksWithoutAParent) {
    IQXWS_ServiceContainer* container = nullptr;
    ASSERT_EQ(QXVM_NewServiceContainer(nullptr, &container), S_OK);
    void* found = reinterpret_cast<void*>(0x1);
    // With no parent to ask, an unknown service ends in the same refusal and a cleared pointer.
    EXPECT_EQ(container->QueryService(SID_Host, &found), E_NOINTERFACE);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(container->RegisterService(SID_Bus, nullptr), E_POINTER);
    container->Release();
    EXPECT_EQ(QXVM_NewServiceContainer(nullptr, nullptr), E_POINTER);
}

}  // namespace
