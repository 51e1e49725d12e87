// The checkbox text and the spin range of a column's edit style: any text is read; the parts
// read, built again and read give parts that build and read back unchanged, and the spin range
// read, built and read again is the same range.
#include <cstdint>
#include <string>

#include "painters/form/check_box_text.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

bool SameParts(const PF_CheckBoxParts& a, const PF_CheckBoxParts& b) {
    return a.Text == b.Text && a.On == b.On && a.Off == b.Off && a.Other == b.Other;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qxfuzz::FuzzInput input(data, size);
    const bool threeStates = input.Byte() % 2 == 1;
    const std::string text = input.Rest();

    const PF_CheckBoxParts first = PF_ReadCheckBoxText(text);
    const PF_CheckBoxParts settled = PF_ReadCheckBoxText(PF_BuildCheckBoxText(first, threeStates));
    const PF_CheckBoxParts again = PF_ReadCheckBoxText(PF_BuildCheckBoxText(settled, threeStates));
    QX_FUZZ_CHECK(SameParts(settled, again));
    QX_FUZZ_CHECK(threeStates || settled.Other.empty());

    const PF_SpinRange range = PF_ReadSpinRange(text);
    if (!range.Min.empty()) {
        const PF_SpinRange back = PF_ReadSpinRange(PF_BuildSpinRange(range));
        QX_FUZZ_CHECK(back.Min == range.Min && back.Max == range.Max);
    }
    return 0;
}
