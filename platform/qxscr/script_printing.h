// The pages of a printed script: at the top of each page the header its view hands over, the
// page number on the line below and an empty line, then the script's lines, one print line each
// (a line wider than the page goes on at the left of the next). A line that does not fit below
// the position starts a new page, its header first; a page always takes one line at least.
#pragma once

#include <string_view>

#include "platform/qxscr/editor_text.h"
#include "platform/qxvm/print_job.h"

namespace qxscr {

// The lines of the text into the open job: 0, or -1 once a line could not be printed.
int PrintScriptPages(QXVM_PRINTJOB job, std::string_view header, const EditorText& text);

}  // namespace qxscr
