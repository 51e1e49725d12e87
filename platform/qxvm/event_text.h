// The text a class keeps for an event's script: the whole event as the script view builds it and
// the entry source holds it, "event [type T ][CLASS::]NAME[(ARGS)];BODY\r\nend event\r\n". The
// helpers read its body, build it around a body and give the form the entry writer writes.
#pragma once

#include <string>
#include <string_view>

namespace qxvm {

// Whether the text is a whole event: its first line starts with "event " and holds a ";".
bool IsWholeEventText(std::string_view text);

// The body of a whole event text, between its header's ";" and its closing line (with the line
// end before it); any other text is its own body.
std::string_view EventBodyOf(std::string_view text);

// Whether the body holds anything but blanks: of a whole event text (or a text that is its own
// body), and of a function's text, whose body lies between its header (up to the first ";" or
// line feed) and its "end function" or "end subroutine" line.
bool EventHasStatements(std::string_view text);
bool FunctionHasStatements(std::string_view text);

// "event NAME;BODY\r\nend event\r\n".
std::string WholeEventText(std::string_view eventName, std::string_view body);

// The text as the entry of its class holds it: a nested class's events name their class before
// the event ("event cb_1::clicked;"), the class's present name whatever the text named (a
// control renamed or pasted keeps its text); a text that is not a whole event is built around
// as its body; the text ends with a line end.
std::string EventTextForEntry(std::string_view text, std::string_view eventName, std::string_view nestedClass);

}  // namespace qxvm
