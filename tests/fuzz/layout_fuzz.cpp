// Layout texts (they come from the user's key store): a text either reads as a layout or is
// refused. A layout that was read writes a text that reads again as the same layout, and it
// can be placed in any area and have any view taken out, leaving a layout that still writes a
// readable text.
#include <cstdint>
#include <string>

#include "platform/qxdev/layout_tree.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

std::string Written(const QXDEV_Layout& layout) {
    return qxdev::WriteLayout(layout, [](const QXDEV_LayoutNode& node) { return node.state; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qxfuzz::FuzzInput input(data, size);
    const LONG right = static_cast<LONG>(static_cast<int32_t>(input.Number(4)));
    const LONG bottom = static_cast<LONG>(static_cast<int32_t>(input.Number(4)));
    const uint8_t removed = input.Byte();
    std::optional<QXDEV_Layout> layout = qxdev::ParseLayout(input.Rest());
    if (!layout) return 0;

    const std::string text = Written(*layout);
    std::optional<QXDEV_Layout> again = qxdev::ParseLayout(text);
    QX_FUZZ_CHECK(again.has_value());
    QX_FUZZ_CHECK(Written(*again) == text);

    qxdev::PlaceLayout(*layout, RECT{0, 0, right, bottom}, [](QXDEV_LayoutNode&, const RECT&) {});
    std::vector<QXDEV_LayoutNode*> views = qxdev::ViewsOf(*layout);
    QX_FUZZ_CHECK(!views.empty());  // every branch of a layout ends in views
    QXDEV_LayoutNode* view = views[removed % views.size()];
    qxdev::SelectInTabs(view);
    QX_FUZZ_CHECK(qxdev::IsInFront(*view));
    qxdev::RemoveFromLayout(*layout, view);
    if (layout->empty()) return 0;
    const std::string left = Written(*layout);
    std::optional<QXDEV_Layout> remaining = qxdev::ParseLayout(left);
    QX_FUZZ_CHECK(remaining.has_value());
    QX_FUZZ_CHECK(Written(*remaining) == left);
    return 0;
}
