// The texts of values as the language writes them: the tilde escapes of its string literals,
// and array values, "{a,b,c}", whose string elements stand in double quotes with those escapes
// (so that an element may hold a comma, a quote or a tilde). The compiler hands array values
// over in that form, and the design-time side writes them so.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qxvm {

// The language's tilde escapes: "~n", "~r", "~t", "~\"", "~'", "~~" and "~" before any other
// character giving that character.
std::string UnescapeTilde(std::string_view text);
// The text as it stands between double quotes: line feed, carriage return, tab, double quote and
// tilde escaped (UnescapeTilde gives the text back).
std::string EscapeTilde(std::string_view text);

// The elements of an array text, in order: a quoted element without its quotes and escapes,
// any other as written, blanks around it dropped. A text without the braces is one element;
// "{}" and the empty text have none.
std::vector<std::string> ArrayElements(std::string_view text);

}  // namespace qxvm
