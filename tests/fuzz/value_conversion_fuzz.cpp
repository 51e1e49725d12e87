// Value conversion: any text is read as a long, a double, a decimal and a real. A number that
// was read writes a text that reads back as the same number: a long and a decimal exactly, a
// double to the 15 digits it is written with (so its text is stable from the first writing
// on), a real to its 7 digits (seven digits do not always lead back to the same real, so the
// text of a real read again may differ in its last digit).
#include <cmath>
#include <cstdint>
#include <string>

#include "framework/types/value_conversion.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// A string object that releases itself.
class Text {
public:
    explicit Text(const std::string& text) { QX_FUZZ_CHECK(QXVM_NewString(text.c_str(), &string_) == S_OK); }
    Text() = default;
    ~Text() {
        if (string_ != nullptr) string_->Release();
    }
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    IQXVM_String* Get() const { return string_; }
    IQXVM_String** Out() { return &string_; }
    std::string Value() const {
        const char* text = nullptr;
        QX_FUZZ_CHECK(QXWS_TextOf(string_, &text) == S_OK);
        return text;
    }

private:
    IQXVM_String* string_ = nullptr;
};

bool Read(HRESULT result) { return result == S_OK || result == S_FALSE; }

void CheckLong(IQXVM_String* text) {
    LONG value = 0;
    if (!Read(QXWS_ParseLong(text, &value))) return;
    Text written;
    QX_FUZZ_CHECK(QXWS_FormatLong(value, written.Out()) == S_OK);
    LONG again = 0;
    QX_FUZZ_CHECK(QXWS_ParseLong(written.Get(), &again) == S_OK && again == value);
}

void CheckDouble(IQXVM_String* text) {
    double value = 0;
    if (!Read(QXWS_ParseDouble(text, &value))) return;
    QX_FUZZ_CHECK(std::isfinite(value));
    Text written;
    if (QXWS_FormatDouble(value, written.Out()) != S_OK) return;  // too long for the plain form
    double again = 0;
    QX_FUZZ_CHECK(QXWS_ParseDouble(written.Get(), &again) == S_OK);
    QX_FUZZ_CHECK(std::fabs(again - value) <= std::fabs(value) * 1e-14);
    Text rewritten;
    QX_FUZZ_CHECK(QXWS_FormatDouble(again, rewritten.Out()) == S_OK);
    QX_FUZZ_CHECK(rewritten.Value() == written.Value());
}

void CheckDecimal(IQXVM_String* text) {
    QXVM_Decimal value{};
    if (!Read(QXWS_ParseDecimal(text, &value))) return;
    Text written;
    QX_FUZZ_CHECK(QXWS_FormatDecimal(&value, written.Out()) == S_OK);
    QXVM_Decimal again{};
    QX_FUZZ_CHECK(QXWS_ParseDecimal(written.Get(), &again) == S_OK);
    Text rewritten;
    QX_FUZZ_CHECK(QXWS_FormatDecimal(&again, rewritten.Out()) == S_OK);
    QX_FUZZ_CHECK(rewritten.Value() == written.Value());
}

void CheckReal(IQXVM_String* text) {
    float value = 0;
    if (!Read(QXWS_ParseReal(text, &value))) return;
    Text written;
    if (QXWS_FormatReal(value, written.Out()) != S_OK) return;
    float again = 0;
    QX_FUZZ_CHECK(QXWS_ParseReal(written.Get(), &again) == S_OK);
    QX_FUZZ_CHECK(std::fabs(double(again) - double(value)) <= std::fabs(double(value)) * 1e-6);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qxfuzz::FuzzInput input(data, size);
    Text text(qxfuzz::UpToZero(input.Rest()));
    CheckLong(text.Get());
    CheckDouble(text.Get());
    CheckDecimal(text.Get());
    CheckReal(text.Get());
    return 0;
}
