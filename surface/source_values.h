// The property lines and the descriptors of one class in object source text, read from the
// class's type object and its ancestor's: a member is written when the ancestor has it with
// another value; a descriptor when the ancestor lacks it or has another value.
#pragma once

#include "framework/types/type_interfaces.h"

#include <string>

// Appends one line per member of the type whose value differs from the same member's in the
// ancestor type, in the type's member order. Declaration form "TYPE NAME = VALUE" ("TYPE
// NAME[] = VALUE" for an array, "TYPE NAME[]" for the empty array); with assignment set
// "this.NAME = VALUE". Values: strings and characters quoted with tilde escapes, dates
// Date("…"), times Time("…"), datetimes DateTime(Date("…"), Time("…")), others as their text.
// A type without an ancestor gives no line. Answers S_OK.
HRESULT QXWS_WriteInitialValues(BOOL assignment, IQXWS_PropertyCollection* type, std::string& text);

// Appends one group ' descriptor "NAME" = "VALUE" ' per descriptor of the type that the
// ancestor type lacks or has with another value. E_FAIL, nothing written, when the type has no
// descriptors; else S_OK.
HRESULT QXWS_WriteDescriptors(IQXWS_PropertyCollection* type, IQXWS_PropertyCollection* ancestor, std::string& text);
