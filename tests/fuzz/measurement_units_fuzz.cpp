// The measurement conversion of typed lengths: any text converts without fault; whole units
// shown in either measurement and read back are the same units, and a typed length read in and
// shown again reads back as the same units.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/qxvm/measurement_units.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

std::string Convert(const std::string& text, int from) {
    char buffer[260] = {};
    QXVM_WndOp5205(text.c_str(), buffer, sizeof buffer, from, 0, nullptr);
    return buffer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qxfuzz::FuzzInput input(data, size);
    const int kind = input.Byte() % 2 == 0 ? QXVM_MEASURE_INCHES : QXVM_MEASURE_CENTIMETERS;
    const std::string text = input.Rest();

    const std::string units = Convert(text, kind);
    QX_FUZZ_CHECK(!units.empty());
    QX_FUZZ_CHECK(Convert(Convert(units, QXVM_MEASURE_FROM_UNITS), QXVM_MEASURE_INCHES) == units);
    const long long whole = std::strtoll(text.c_str(), nullptr, 10);
    if (whole > -1000000000000LL && whole < 1000000000000LL) {
        const std::string shown = std::to_string(whole);
        const std::string inches = Convert(shown, QXVM_MEASURE_FROM_UNITS);
        QX_FUZZ_CHECK(Convert(inches, QXVM_MEASURE_INCHES) == shown);
    }
    return 0;
}
