// The data type of a computed field, worked out from its expression: what a column, a literal or
// a function it uses gives, a number for arithmetic, text when texts are joined with "+".
#pragma once

#include <string>
#include <string_view>

#include "platform/qxrse/rowsheet_object.h"

namespace qxrse {

// The rowsheet type ("char(N)", "number", "long", "date" …) of the expression over the object's
// columns; "?" when nothing in it has a known type.
std::string ComputedType(const RowsheetObject& object, std::string_view expression);

}  // namespace qxrse
