// The one parser of the language's declaration grammar, for every object kind: windows, user
// objects, menus, structures, functions, applications and forms all write the same units
// (source_model.h). It reads a whole text and answers its parts, or the line and the fault of
// the first thing it cannot read. Script and body statements are not parsed; the balance of
// their block keywords (if/end if, for/next, do/loop, choose case/end choose, try/end try) is
// checked.
//
// Ownership: the source answered owns its text: a copy of a viewed text, or the string moved
// in.
#pragma once

#include "platform/qxcmp/source_model.h"
#include "platform/qxvm/array_texts.h"

#include <optional>
#include <string>
#include <string_view>

namespace qxcmp {

// Lines count from firstLine; a fault's line is in that count.
std::optional<ObjectSource> ParseSource(std::string_view text, int firstLine, SourceFault& fault);
// The same, keeping the text given instead of a copy.
std::optional<ObjectSource> ParseSource(std::string&& text, int firstLine, SourceFault& fault);

// The balance check alone, over script statements whose first line is firstLine.
std::optional<SourceFault> CheckBlockBalance(std::string_view statements, int firstLine);

// Whether the byte may be part of a word (a name or a keyword) as the parser reads words.
bool IsWordByte(unsigned char c);

// The language's tilde escapes (the run-time's reading of them).
using qxvm::UnescapeTilde;

}  // namespace qxcmp
