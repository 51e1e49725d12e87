// WalkPainterCreation: the allocation-failure walk of a painter class, made through Finish.
// The walk holds the name atoms: a type-information service that cannot make them carries on
// without them, as every user of an atom expects.
#pragma once

#include <memory>

#include "framework/painter/painter.h"
#include "framework/types/name_atoms.h"
#include "tests/support/allocation_walk.h"

namespace qxtest {

template <typename Construct>
void WalkPainterCreation(const std::string& name, Construct construct) {
    using Made = std::unique_ptr<CQXWS_Painter>;
    QXWS_HoldNameAtoms();
    WalkAllocationFailures<Made>(name, [&](Made& out) {
        CQXWS_Painter* painter = nullptr;
        HRESULT result = CQXWS_Painter::Finish(construct(), &painter);
        out.reset(painter);
        return result;
    });
    QXWS_ReleaseNameAtoms();
    EXPECT_EQ(CQXWS_Painter::LivePainterCount(), 0) << name;
}

}  // namespace qxtest
