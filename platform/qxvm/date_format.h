// Date and time display formats (the fields are listed in display_format.h) and the reading of
// date and time texts.
#pragma once

#include "platform/qxvm/display_format.h"

#include <optional>
#include <string>
#include <string_view>

namespace qxvm {

// The format with its bracketed names replaced by the fields they stand for, or none when it
// holds another bracketed name, an unclosed quote, or nothing.
std::optional<std::string> ExpandDateFormat(std::string_view format);
// The value in an expanded format.
std::string FormatDateText(std::string_view format, const QXVM_DateTime& value);
// The text read as QXVM_ParseDateTime says, or none.
std::optional<QXVM_DateTime> ReadDateTimeText(std::string_view text, int kind);

}  // namespace qxvm
