// A graph's create event read into its record: any text leaves every face name ended within
// its field and every text it took a string on the heap; reading the same text twice gives the
// same settings.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/qxvm/graph_event_lines.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

void CheckTexts(const GraphTextAttributes& text) {
    QX_FUZZ_CHECK(std::memchr(text.Font.lfFaceName, '\0', sizeof text.Font.lfFaceName) != nullptr);
    if (text.Format != nullptr) QX_FUZZ_CHECK(QXVM_HeapBlockSize(text.Format) > std::strlen(text.Format));
    if (text.DisplayExpression != nullptr)
        QX_FUZZ_CHECK(QXVM_HeapBlockSize(text.DisplayExpression) > std::strlen(text.DisplayExpression));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    QXVM_HEAP heap = QXVM_HeapCreate();
    GraphRecord first{}, second{};
    qxvm::ReadGraphEventLines(text, heap, first);
    qxvm::ReadGraphEventLines(text, heap, second);
    for (GraphTextAttributes* attributes : {&first.TitleAttrs, &first.LegendAttrs, &first.PieAttrs, &first.SeriesAxis.DispAttr,
                                            &first.CategoryAxis.DispAttr, &first.ValuesAxis.DispAttr,
                                            &first.SeriesAxis.LabelDispAttr, &first.CategoryAxis.LabelDispAttr,
                                            &first.ValuesAxis.LabelDispAttr})
        CheckTexts(*attributes);
    QX_FUZZ_CHECK(first.ValuesAxis.DispAttr.Font.lfCharSet == second.ValuesAxis.DispAttr.Font.lfCharSet);
    QX_FUZZ_CHECK(first.TitleAttrs.Font.lfPitchAndFamily == second.TitleAttrs.Font.lfPitchAndFamily);
    QX_FUZZ_CHECK(std::strcmp(first.TitleAttrs.Font.lfFaceName, second.TitleAttrs.Font.lfFaceName) == 0);
    QXVM_HeapDestroy(heap);
    return 0;
}
