// The check of an event script that the designer generates for a control's class, written
// "on EVENT;BODY\r\nend on": its strings and parentheses closed, a call continued with "&" given
// an argument, the text ended by "end on". The script is checked only; its caller stores it.
#pragma once

#include <optional>
#include <string_view>

#include "platform/qxcmp/source_model.h"

namespace qxcmp {

// Whether the text has that form's head: "on", a blank, an event name without a "." and ";".
bool IsGeneratedEventScript(std::string_view text);
// The first fault of such a text, with its line; none when it compiles.
std::optional<SourceFault> CheckGeneratedEventScript(std::string_view text);

}  // namespace qxcmp
