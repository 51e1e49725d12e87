// The progress bars and track bars: nothing fixes their own attribute indexes yet, so they have
// the head that every visual control shares.
#include "platform/qxvm/catalog/shared_blocks.h"

namespace qxvm::catalog {

namespace {
constexpr AttributeBlock kHeadOnly[] = {{kControlHead}};

constexpr ClassDef kOtherClasses[] = {
    {.typeCode = QXVM_CLASS_HPROGRESSBAR, .name = "hprogressbar", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kHeadOnly},
    {.typeCode = QXVM_CLASS_HTRACKBAR, .name = "htrackbar", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kHeadOnly},
    {.typeCode = QXVM_CLASS_VPROGRESSBAR, .name = "vprogressbar", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kHeadOnly},
    {.typeCode = QXVM_CLASS_VTRACKBAR, .name = "vtrackbar", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kHeadOnly},
};
}  // namespace

std::span<const ClassDef> OtherClasses() { return kOtherClasses; }

}  // namespace qxvm::catalog
