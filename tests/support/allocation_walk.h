// WalkAllocationFailures: runs a create operation once with its 1st allocation failing, once
// with its 2nd failing, and so on until it succeeds without reaching the planned failure. Each
// failed run must answer E_OUTOFMEMORY and leave no block behind; the successful run must not
// have passed over a failure it met (a half-made object answered as whole), and what it made
// must go with its last reference.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/ole/ole.h"
#include "platform/qxvm/qxvm.h"

namespace qxtest {

// Makes the object into made; the walk ends it by resetting the holder (an interface holder, or
// an owning pointer for objects that end otherwise).
template <typename Holder>
using MakeInto = std::function<HRESULT(Holder& made)>;
using CreateOperation = MakeInto<CQX_IfacePtr<IUnknown>>;

template <typename Holder>
void WalkAllocationFailures(const std::string& name, const MakeInto<Holder>& create) {
    constexpr size_t kMostAllocations = 10000;
    for (size_t nth = 1; nth < kMostAllocations; ++nth) {
        const size_t before = qxvm::LiveBlockCount();
        Holder made{};
        qxvm::FailAllocationAt(nth);
        HRESULT result = create(made);
        const bool failureMet = qxvm::AllocationsBeforeFailure() == 0;
        qxvm::FailAllocationAt(0);
        if (SUCCEEDED(result)) {
            EXPECT_TRUE(made) << name << ": success without an object";
            EXPECT_FALSE(failureMet) << name << ": allocation " << nth << " failed, yet the create succeeded";
            made = Holder{};
            EXPECT_EQ(qxvm::LiveBlockCount(), before) << name << ": the object left blocks behind";
            return;
        }
        EXPECT_EQ(result, E_OUTOFMEMORY) << name << ": allocation " << nth;
        EXPECT_FALSE(made) << name << ": allocation " << nth;
        EXPECT_EQ(qxvm::LiveBlockCount(), before) << name << ": allocation " << nth << " failed and blocks leaked";
        if (::testing::Test::HasFailure()) return;
    }
    ADD_FAILURE() << name << ": never succeeded";
}

}  // namespace qxtest
