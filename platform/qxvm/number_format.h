// Number display formats other than "[GENERAL]": up to four sections separated by ";" (positive,
// negative, zero, null), each made of the digit places "#" (a digit when there is one) and "0"
// (a digit or 0), the thousands separator "," among the whole places, the decimal point ".",
// "%" (the value shown a hundred times), "$", blanks and the signs "-+()/:", and literal text in
// double quotes. A format with more sections, an unclosed quote, any other character or a first
// section without digit places cannot be read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qxvm {

// Whether the format can be read.
bool IsNumberFormat(std::string_view format);
// The value in the format: the negative section shows the value without its sign (a format
// without one shows "-" before the positive section's text), the zero section shows 0; none for
// a value that is not finite or a format that cannot be read.
std::optional<std::string> FormatNumberText(std::string_view format, double value);

}  // namespace qxvm
