// The global function report (`.srf`): the function's local structures, then its declaration
// as "Function", "Return Type" and its arguments in columns (type and name, "     ref" for one
// passed by reference), its body and its closing line, read line by line from the function's
// part of the entry's source.
#pragma once

#include <string>

#include "platform/host/host.h"
#include "platform/qxvm/qxvm.h"
#include "reports/source_reports.h"

// The next line of the text into the line (appended to what it holds, blanks kept then; else
// behind one leading line feed, its leading blanks dropped while dropBlanks says so), up to and
// with its carriage return and a line feed; the characters taken, 0 at the end of the text
// (the line then holds its last piece, which has no line end).
size_t PW_NextLine(std::string& line, const char* text, bool dropBlanks);
// The next token: leading blanks skipped, then up to and with the first blank, comma, closing
// parenthesis or line end outside square brackets; the characters taken, 0 for none.
size_t PW_NextToken(std::string& token, const char* text);
// The declaration "function TYPE NAME (ARGUMENTS)" or "subroutine NAME (ARGUMENTS)", named by
// the report's name, and the body behind its first ";".
void PW_PrintFunctionEntryDecl(ContextRecord* context, const std::string& declaration, QXVM_PRINTJOB job,
                               const std::string& name);
// The source's structures that are not global, each "Structure  NAME" and its body without its
// closing line, on pages of that kind.
void PW_PrintLocalStructures(ContextRecord* context, const EntrySource& source, QXVM_PRINTJOB job, int pageKind,
                             const std::string& name);
