// The progress bars and track bars: nothing fixes their own attribute indexes yet, so they have
// the head that every visual control shares.
#include "platform/qxvm/catalog/shared_blocks.h"

namespace qxvm::catalog {

namespace {
constexpr AttributeBlock kHeadOnly[] = {{kControlHead}};

constexpr ClassDef kOtherClasses[] = {
    {.typeCode = 16527, .name = "hprogressbar", .ancestor = 16487, .attributes = kHeadOnly},
    {.typeCode = 16529, .name = "htrackbar", .ancestor = 16487, .attributes = kHeadOnly},
    {.typeCode = 16554, .name = "vprogressbar", .ancestor = 16487, .attributes = kHeadOnly},
    {.typeCode = 16556, .name = "vtrackbar", .ancestor = 16487, .attributes = kHeadOnly},
};
}  // namespace

std::span<const ClassDef> OtherClasses() { return kOtherClasses; }

}  // namespace qxvm::catalog
