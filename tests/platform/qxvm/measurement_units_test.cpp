#include "platform/qxvm/measurement_units.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Conversion {
    const char* text;
    int from;
    const char* result;
    int kind;
};

std::string Convert(const Conversion& c, int* kind) {
    char buffer[32] = {};
    *kind = QXVM_WndOp5205(c.text, buffer, sizeof buffer, c.from, 0, nullptr);
    return buffer;
}

// Units are thousandths of an inch: shown in inches without trailing zeros, typed lengths of
// either measurement rounded to whole units, anything else 0.
TEST(MeasurementUnits, ConvertsUnitsToTheShownLengthAndBack) {
    const Conversion kCases[] = {
        {"250", QXVM_MEASURE_FROM_UNITS, "0.25", QXVM_MEASURE_INCHES},
        {"1000", QXVM_MEASURE_FROM_UNITS, "1", QXVM_MEASURE_INCHES},
        {"-125", QXVM_MEASURE_FROM_UNITS, "-0.125", QXVM_MEASURE_INCHES},
        {"48 units", QXVM_MEASURE_FROM_UNITS, "0.048", QXVM_MEASURE_INCHES},
        {"", QXVM_MEASURE_FROM_UNITS, "0", QXVM_MEASURE_INCHES},
        {"0.25", QXVM_MEASURE_INCHES, "250", QXVM_MEASURE_INCHES},
        {" 1,5 ", QXVM_MEASURE_INCHES, "1500", QXVM_MEASURE_INCHES},
        {"2.54", QXVM_MEASURE_CENTIMETERS, "1000", QXVM_MEASURE_CENTIMETERS},
        {"0.0004", QXVM_MEASURE_INCHES, "0", QXVM_MEASURE_INCHES},
        {"1.2.3", QXVM_MEASURE_INCHES, "0", QXVM_MEASURE_INCHES},
        {"abc", QXVM_MEASURE_CENTIMETERS, "0", QXVM_MEASURE_CENTIMETERS},
        {"99999999999999", QXVM_MEASURE_INCHES, "0", QXVM_MEASURE_INCHES},
    };
    for (const Conversion& c : kCases) {
        SCOPED_TRACE(c.text);
        int kind = 0;
        EXPECT_EQ(Convert(c, &kind), c.result);
        EXPECT_EQ(kind, c.kind);
    }
}

// The user's setting chooses the measurement: "inches" (any case) or nothing is inches, any
// other value centimeters, in which a unit shown and read back stays the same unit.
TEST(MeasurementUnits, TheSettingChoosesCentimeters) {
    static const char* setting = nullptr;
    qxvm::SetMeasurementSettingReader([](HWND, char* value, DWORD size) {
        lstrcpynA(value, setting, int(size));
        return true;
    });
    for (const char* value : {"Inches", ""}) {
        setting = value;
        int kind = 0;
        EXPECT_EQ(Convert({"500", QXVM_MEASURE_FROM_UNITS, "", 0}, &kind), "0.5");
        EXPECT_EQ(kind, QXVM_MEASURE_INCHES);
    }
    setting = "metric";
    for (const char* units : {"1", "48", "1000", "12345"}) {
        int kind = 0;
        const std::string shown = Convert({units, QXVM_MEASURE_FROM_UNITS, "", 0}, &kind);
        EXPECT_EQ(kind, QXVM_MEASURE_CENTIMETERS);
        EXPECT_EQ(Convert({shown.c_str(), kind, "", 0}, &kind), units) << shown;
    }
    int kind = 0;
    EXPECT_EQ(Convert({"1000", QXVM_MEASURE_FROM_UNITS, "", 0}, &kind), "2.54");
    qxvm::SetMeasurementSettingReader(nullptr);
}

}  // namespace
