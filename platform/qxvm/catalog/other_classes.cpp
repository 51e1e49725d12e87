// The progress bars and track bars: the head every visual control shares, then their ranges.
#include "platform/qxvm/catalog/other_classes.h"

#include "platform/qxvm/catalog/shared_blocks.h"

namespace qxvm::catalog {

namespace {
// Starts at 12 because the shared control head ends at 11, and ends at 15, so the lists that
// follow it start at 16.
constexpr AttributeDef kRangeOwn[] = {
    {12, "Pointer", "string", "Arrow!"},   {13, "MinPosition", "integer", "0"},
    {14, "MaxPosition", "integer", "100"}, {15, "Position", "integer", "0"},
};
constexpr AttributeDef kProgressBarOwn[] = {
    {16, "SetStep", "integer", "10"}, {17, "SmoothScroll", "boolean", "false"},
};
// Reuses indexes 16 and 17 of the progress bar list with other meanings; this works because no
// class takes both lists.
constexpr AttributeDef kTrackBarOwn[] = {
    {16, "TickFrequency", "integer", "10"}, {17, "PageSize", "integer", "10"},
    {18, "LineSize", "integer", "1"},       {19, "SliderSize", "integer", "0"},
    {20, "Slider", "boolean", "true"},      {21, "TickMarks", "tickmarks", "ticksbottom"},
};
// The indexes run on without a gap: 0 to 11 from the head, 12 to 15 from the range, then 16 and
// 17. A new row in a shared block would move into the numbers of the next one.
constexpr AttributeBlock kProgressBarBlocks[] = {{kControlHead}, {kRangeOwn}, {kProgressBarOwn}};
constexpr AttributeBlock kTrackBarBlocks[] = {{kControlHead}, {kRangeOwn}, {kTrackBarOwn}};

// The horizontal and vertical forms share one block list, so a changed default reaches both.
constexpr ClassDef kOtherClasses[] = {
    {.typeCode = QXVM_CLASS_HPROGRESSBAR, .name = "hprogressbar", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kProgressBarBlocks},
    {.typeCode = QXVM_CLASS_HTRACKBAR, .name = "htrackbar", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kTrackBarBlocks},
    {.typeCode = QXVM_CLASS_VPROGRESSBAR, .name = "vprogressbar", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kProgressBarBlocks},
    {.typeCode = QXVM_CLASS_VTRACKBAR, .name = "vtrackbar", .ancestor = QXVM_CLASS_DRAGCONTROL,
     .attributes = kTrackBarBlocks},
};
}  // namespace

std::span<const ClassDef> OtherClasses() { return kOtherClasses; }

}  // namespace qxvm::catalog
