// The check of a generated event script, "on EVENT;STATEMENTS\r\nend on", against the class it
// is written for (a form button's clicked script, say). The script is checked, never stored: the
// caller stores it as the event's script when it chooses to.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/qxcmp/source_model.h"
#include "platform/qxvm/class_table.h"

namespace qxcmp {

// None when the text is not of that form (it is compiled as object source then). Otherwise its
// faults, none when it compiles: the event must be one of the class; the statements' blocks,
// strings and parentheses must pair; a call of a function of the class, of its ancestors or of
// the classes it is nested in (and theirs) must give an argument count one of that name takes,
// no argument empty, and no number alone for a string argument; no call's argument may be a
// line continuation ('&') that the closing parenthesis ends.
std::optional<std::vector<SourceFault>> CheckGeneratedEventScript(ClassTableRecord* table, TypeId id, std::string_view text);

}  // namespace qxcmp
