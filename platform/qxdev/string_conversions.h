// The string-object conversions of the development-environment services: the text of a
// string object and new string objects for the caller.
#pragma once

#include <string>

#include "platform/ole/ole.h"
#include "platform/qxvm/qxvm.h"

namespace qxdev {

// The text of a string object; a null object reads as the empty text.
std::string TextOf(IQXVM_String* string);
// A new string object for the caller (null when it cannot be made).
IQXVM_String* NewString(const std::string& text);
// Fills an out parameter with a new string object: S_OK, E_POINTER or E_OUTOFMEMORY.
HRESULT AnswerString(const std::string& text, IQXVM_String** out);

}  // namespace qxdev
