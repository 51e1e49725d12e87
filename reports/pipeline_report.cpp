/*
 * Prints a pipeline's source text as headed clauses with indented items. Each parsing step takes a
 * position in the one text and returns where the next step goes on, so no other state is kept.
 * PrintItems and PW_PrintPipelineItem call each other for nested COLUMN blocks.
 */
#include "reports/pipeline_report.h"

#include <algorithm>
#include <cstring>

#include "reports/object_reports.h"
#include "reports/report_layout.h"
#include "reports/report_text.h"
#include "reports/source_reports.h"

namespace {

constexpr int kMostIndentLevels = 25;
constexpr size_t kItemPiece = 61;

struct ClauseHeading {
    const char* keyword;
    const char* heading;
};
constexpr ClauseHeading kClauses[] = {
    {"PIPELINE", "Pipeline:\r\n"},
    {"SOURCE", "Source:\r\n"},
    {"DESTINATION", "Destination:\r\n"},
    {"RETRIEVE", "Retrieve:\r\n"},
};
constexpr char kColumn[] = "COLUMN";

// The NUL given behind the end serves the loops as their end mark.
char At(const std::string& text, size_t position) { return position < text.size() ? text[position] : '\0'; }

bool StartsWith(const std::string& text, size_t position, const char* keyword) {
    // The position must not lie beyond the end of the text, or compare throws; a text too short
    // for the keyword just does not match.
    return text.compare(position, std::strlen(keyword), keyword) == 0;
}

size_t SkipSpace(const std::string& text, size_t position) {
    while (At(text, position) == '\r' || At(text, position) == '\n' || At(text, position) == ' ') ++position;
    return position;
}

// The items of a clause or COLUMN block behind its keyword and opening character; the position
// behind its closing parenthesis, or the end.
size_t PrintItems(QXVM_PRINTJOB job, const std::string& text, size_t position, int level) {
    // Callers step over the keyword and one more character, which can pass the end when the text
    // stops at the keyword.
    position = std::min(position, text.size());
    while (At(text, position) != '\0') {
        const size_t end = PW_PrintPipelineItem(job, text, position, level);
        if (At(text, end) == '\0') return text.size();
        // In "SOURCE(a,COLUMN(b,c))" the inner call returns 20, behind its own parenthesis; the
        // outer one finds its ")" there and returns 21.
        if (At(text, end) == ')') return end + 1;
        position = end + 1;
    }
    return position;
}

}  // namespace

void PW_PrintIndent(QXVM_PRINTJOB job, int level) {
    const std::string indent(size_t(std::clamp(level, 0, kMostIndentLevels)) * 4, ' ');
    QXVM_PrintTextLine(job, indent.c_str());
}

size_t PW_PrintPipelineClause(QXVM_PRINTJOB job, const std::string& text, size_t position) {
    position = SkipSpace(text, position);
    for (const ClauseHeading& clause : kClauses) {
        if (!StartsWith(text, position, clause.keyword)) continue;
        QXVM_PrintTextLine(job, clause.heading);
        return PrintItems(job, text, position + std::strlen(clause.keyword) + 1, 1);
    }
    int depth = 0;
    for (; position < text.size(); ++position) {
        if (text[position] == '(') ++depth;
        // An unmatched closing parenthesis ends the clause too, so the position always moves on
        // and the loop over the clauses comes to an end.
        if (text[position] == ')' && --depth <= 0) return position + 1;
    }
    return text.size();
}

size_t PW_PrintPipelineItem(QXVM_PRINTJOB job, const std::string& text, size_t position, int level) {
    position = SkipSpace(text, position);
    // Nesting deeper than the indents reach prints the block as text.
    if (StartsWith(text, position, kColumn) && level < kMostIndentLevels) {
        PW_PrintIndent(job, level);
        QXVM_PrintTextLine(job, "Column:\r\n");
        return PrintItems(job, text, position + std::strlen(kColumn) + 1, level + 1);
    }
    std::string line;
    bool quoted = false;
    for (; position < text.size(); ++position) {
        const char c = text[position];
        // Commas and parentheses inside quotes belong to the item, so name="a,b" stays whole. A
        // quote behind a tilde does not open or close a quoted part.
        if (!quoted && (c == ',' || c == ')')) break;
        if (c == '"' && (position == 0 || text[position - 1] != '~')) quoted = !quoted;
        // The piece is printed only when a further character arrives: 61 characters make one line,
        // 62 make a line of 61 and one of 1.
        if (line.size() == kItemPiece) {
            PW_PrintIndent(job, level);
            QXVM_PrintTextLine(job, (line + "\r\n").c_str());
            line.clear();
        }
        line += c;
    }
    PW_PrintIndent(job, level);
    QXVM_PrintTextLine(job, (line + "\r\n").c_str());
    // The ending character is not consumed, because PrintItems must see whether it was a comma or
    // the closing parenthesis.
    return position;
}

void PW_PrintPipelineText(QXVM_PRINTJOB job, const std::string& text) {
    for (size_t position = 0; At(text, position) != '\0';) position = PW_PrintPipelineClause(job, text, position);
}

void PW_WritePipelineReport(ContextRecord*, HWND, const char* libraryPath, const char* entryName, QXVM_PRINTJOB job) {
    // The header comes before the read, so an entry whose text cannot be read still gets its
    // header and nothing below it.
    PW_PrintPageHeader(job, PW_FormatText("Data Pipeline: %s", PW_EntryDisplayName(entryName).c_str()).c_str());
    const std::optional<std::string> text = PW_ReadEntryText(libraryPath, entryName);
    if (text) PW_PrintPipelineText(job, *text);
}
