// The stored routine and section texts cut back to the body the script view shows: the header
// line (up to the first ";" or line feed) and the closing line ("end function", "end event",
// "end variables" with the line ends around it) are never shown. Pure text functions, so that
// any stored text can be read without a view.
#pragma once

#include <string>
#include <string_view>

namespace qxws {

// The body of a function, subroutine or declare section text; an empty section is empty.
std::string ExtractRoutineBody(std::string_view stored);
// The body of a declare section text ("global variables" … "end variables"): the lines between
// its header line and its closing "end" line, whatever the text's line ends (CR LF, LF, none
// after the closing line); a text without a closing line is shown whole after its header.
std::string ExtractSectionBody(std::string_view stored);

struct EventBody {
    std::string body;
    bool extendsAncestor = false;  // the text's first statement called the ancestor's script
};
// The body of a whole event text. With examineAncestorCall a first statement that calls this
// same event of an ancestor ("call super::clicked;", "call w_base::clicked;") is not part of the
// body and marks the script as extending its ancestor; any other call stays in the body.
EventBody ExtractEventBody(std::string_view stored, std::string_view eventName, bool examineAncestorCall);

}  // namespace qxws
