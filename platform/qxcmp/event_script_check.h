// The check of an event script that the designer generates for a control's class, written
// "on EVENT;BODY\r\nend on": its strings, block comments and parentheses closed (what comments
// and strings hold does not count), a call continued with "&" given an argument, the text ended
// by "end on"; then, against the class, its event and the calls of
// the class's functions. The script is checked only; its caller stores it.
#pragma once

#include <optional>
#include <string_view>

#include "platform/qxcmp/source_model.h"
#include "platform/qxvm/class_table.h"

namespace qxcmp {

// Whether the text has that form's head: "on", a blank, an event name without a "." and ";".
bool IsGeneratedEventScript(std::string_view text);
// The first fault of such a text, with its line; none when it compiles.
std::optional<SourceFault> CheckGeneratedEventScript(std::string_view text);
// The first fault of such a text, once it passed the check above, against the class: the event
// must be one of the class; the body's blocks must pair; a call of a function of the class, of
// its ancestors or of the classes it is nested in (and theirs) must give an argument count one
// of that name takes, no argument empty, and no number alone for a string argument.
std::optional<SourceFault> CheckGeneratedEventCalls(ClassTableRecord* table, TypeId id, std::string_view text);

}  // namespace qxcmp
