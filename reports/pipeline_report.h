// The data pipeline report: the clauses PIPELINE, SOURCE, DESTINATION and RETRIEVE of a
// pipeline's source, each under its heading with its items one to a line (COLUMN blocks
// indented a level further, long items in pieces of 61 characters); a clause of another
// keyword is skipped to its closing parenthesis.
#pragma once

#include <string>

#include "platform/qxvm/qxvm.h"

// The clause at the position (leading line ends and blanks skipped); the position behind it.
size_t PW_PrintPipelineClause(QXVM_PRINTJOB job, const std::string& text, size_t position);
// The item at the position; the position of the comma or parenthesis that ended it, or the end.
size_t PW_PrintPipelineItem(QXVM_PRINTJOB job, const std::string& text, size_t position, int level);
// Four blanks a level, at most 25 levels.
void PW_PrintIndent(QXVM_PRINTJOB job, int level);
// Every clause of the text.
void PW_PrintPipelineText(QXVM_PRINTJOB job, const std::string& text);
