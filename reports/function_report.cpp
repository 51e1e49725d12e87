/*
 * Writes the report of a function entry from its source text. PW_WriteFunctionReport prints the
 * header and the local structures, then walks the function section, or the subroutine section when
 * there is none, with PW_NextLine. Lines before the global declaration are dropped, the
 * declaration goes to PW_PrintFunctionEntryDecl, which splits it with PW_NextToken, and the lines
 * after it are printed as they stand. Both splitters return the number of characters used, for the
 * caller to add to its position.
 */
#include "reports/function_report.h"

#include <cstring>
#include <optional>

#include "platform/qxvm/library_entries.h"
#include "reports/object_reports.h"
#include "reports/report_layout.h"
#include "reports/report_run.h"
#include "reports/report_text.h"
#include "reports/source_reports.h"
#include "reports/window_report.h"

namespace {

constexpr int kFunctionPageKind = REPORT_PAGE_FUNCTION;

bool Begins(const char* text, const char* keyword) {
    return PW_MatchKeyword(text, keyword, int(std::strlen(keyword))) >= 0;
}

// The text without its closing "end …" line: "end " looked for backwards from the sixth-to-last
// character over at most 20 positions.
void CutEndLine(std::string& text) {
    if (text.size() <= 6) return;
    // In "int a\r\nend type\r\n", 17 characters long, the search starts at 11, finds "end " at 7
    // and leaves "int a\r\n".
    const size_t first = text.size() - 6;
    // The test against first keeps the unsigned first - n from wrapping in a text shorter than the
    // span.
    for (size_t n = 0; n < 20 && n <= first; ++n) {
        if (Begins(text.c_str() + first - n, "end ")) {
            text.resize(first - n);
            return;
        }
    }
}

}  // namespace

// Appends to a line that is not empty; an empty one first loses a line feed left at the start of
// the text. Just '\r' ends a line, with or without '\n' behind it, and the line then ends in
// "\r\n". With dropBlanks, "  ab\r\ncd" gives "ab\r\n" and 6; the rest, "cd", is copied too but
// returns 0, as it has no line end.
size_t PW_NextLine(std::string& line, const char* text, bool dropBlanks) {
    size_t taken = 0;
    const bool appending = !line.empty();
    if (!appending && text[0] == '\n') ++taken;
    bool copied = appending;
    for (; text[taken] != '\0'; ++taken) {
        const char c = text[taken];
        if (dropBlanks && !copied && c == ' ') continue;
        line += c;
        copied = true;
        if (c == '\r') {
            ++taken;
            if (text[taken] == '\n') ++taken;
            line += '\n';
            return taken;
        }
    }
    return 0;
}

// The token keeps its delimiter as its last character, and delimiters inside brackets do not
// count: "a[2, 3])" is one token of 8 characters. At the end of the text a token may come without
// a delimiter; 0 means that nothing but blanks was left.
size_t PW_NextToken(std::string& token, const char* text) {
    token.clear();
    size_t taken = 0;
    while (text[taken] == ' ') ++taken;
    int depth = 0;
    for (; text[taken] != '\0'; ++taken) {
        const char c = text[taken];
        token += c;
        if (c == '[') ++depth;
        if (c == ']' && depth > 0) --depth;
        if (depth == 0 && (c == ' ' || c == ',' || c == ')' || c == '\r' || c == '\n')) return taken + 1;
    }
    return token.empty() ? 0 : taken;
}

void PW_PrintFunctionEntryDecl(ContextRecord* context, const std::string& declaration, QXVM_PRINTJOB job,
                               const std::string& name) {
    const char* text = declaration.c_str();
    const bool subroutine = Begins(text, "subroutine ");
    if (!subroutine && !Begins(text, "function ")) return;
    const char* at = text + PW_MatchKeyword(text, subroutine ? "subroutine " : "function ", 9);
    QXVM_PrintTextLine(job, ("\r\n\nFunction    :  " + name + "\r\nReturn Type :  ").c_str());
    std::string token;
    if (subroutine) {
        QXVM_PrintTextLine(job, "none\r\n");
    } else {
        // The first token is the keyword itself, the second the return type: "function integer
        // f_add (" gives "integer ".
        at += PW_NextToken(token, at);
        at += PW_NextToken(token, at);
        QXVM_PrintTextLine(job, (token + "\r\n").c_str());
    }
    const char* opening = std::strchr(at, '(');
    QXVM_PrintTextLine(job, "Arguments   :  ");
    if (opening == nullptr || opening[1] == ')') {
        QXVM_PrintTextLine(job, "none\r\n\n");
    } else {
        at = opening + 1;
        // Takes type and name of one argument in each round. "ref string as_a, long al_b)" gives
        // "ref ", "string " and "as_a,", then "long " and "al_b)", whose delimiter ')' ends the
        // loop. The delimiter is cut off before the name is printed.
        while (*at != ')' && *at != '\0') {
            PW_CheckPageBreak(job, kFunctionPageKind, 2, name.c_str(), 0);
            QXVM_PrintTextLine(job, "\r\n");
            g_reportRun.ColumnMode = TRUE;
            size_t taken = PW_NextToken(token, at);
            if (taken == 0) break;
            at += taken;
            std::string prefix = " ";
            if (token.compare(0, 4, "ref ") == 0) {
                prefix = "     ref";
                if ((taken = PW_NextToken(token, at)) == 0) break;
                at += taken;
            }
            PW_PrintLine(job, prefix.data());
            PW_PrintLine(job, token.data());
            if ((taken = PW_NextToken(token, at)) == 0) break;
            at += taken;
            const char delimiter = token.back();
            token.pop_back();
            PW_PrintLine(job, token.data());
            g_reportRun.ColumnMode = FALSE;
            if (delimiter == ')' || *at == ')') break;
        }
        // The breaks inside the loop can leave column mode on, so it is switched off again here.
        g_reportRun.ColumnMode = FALSE;
        PW_CheckPageBreak(job, kFunctionPageKind, 4, name.c_str(), 0);
        QXVM_PrintTextLine(job, "\r\nEnd of Arguments\r\n\n");
    }
    // Script text may follow the semicolon on the declaration's own line and is printed here; the
    // lines after it are left to PW_WriteFunctionReport.
    const size_t semicolon = declaration.find(';');
    if (semicolon == std::string::npos) return;
    std::string body = declaration.substr(semicolon + 1);
    PW_PrintText(context->FrameWindow, job, body.data(), kFunctionPageKind, name.c_str(), 0);
}

void PW_PrintLocalStructures(ContextRecord* context, const EntrySource& source, QXVM_PRINTJOB job, int pageKind,
                             const std::string& name) {
    PW_CheckPageBreak(job, pageKind, 5, name.c_str(), 0);
    QXVM_PrintTextLine(job, "\r\n");
    for (int n = PW_FindSection(source, 0, QXVM_SECTION_TYPE); n >= 0; n = PW_FindSection(source, n + 1, QXVM_SECTION_TYPE)) {
        std::string text = source.Text(size_t(n));
        if (_strnicmp(text.c_str(), "global ", 7) == 0) continue;
        PW_CheckPageBreak(job, pageKind, 5, name.c_str(), 0);
        const size_t nameStart = text.find_first_not_of(' ', 5);
        const size_t nameEnd = nameStart == std::string::npos ? std::string::npos : text.find_first_of(" \r\n", nameStart);
        // "type s_pos from structure" gets the heading "Structure  s_pos" and loses its first and
        // its "end " line. A section of another form is printed whole and without that heading,
        // but still with the end line.
        if (_strnicmp(text.c_str(), "type ", 5) == 0 && nameEnd != std::string::npos && text[nameEnd] == ' ') {
            QXVM_PrintTextLine(job, ("\r\n\nStructure  " + text.substr(nameStart, nameEnd - nameStart)).c_str());
            // Behind the first line end after the name: a lone line feed ends a line too.
            const size_t bodyStart = text.find_first_of("\r\n", nameEnd);
            text = bodyStart == std::string::npos ? std::string() : PW_WithCrLf(std::string_view(text).substr(bodyStart));
            CutEndLine(text);
        }
        PW_PrintText(context->FrameWindow, job, text.data(), pageKind, name.c_str(), 0);
        QXVM_PrintTextLine(job, "End of Structure\r\n");
    }
}

void PW_WriteFunctionReport(ContextRecord* context, HWND, const char* libraryPath, const char* entryName,
                            QXVM_PRINTJOB job) {
    EntrySource source;
    if (!PW_LoadEntrySource(context, libraryPath, entryName, source)) return;
    const std::string name = PW_EntryDisplayName(entryName);
    PW_PrintFunctionHeader(job, name.c_str());
    if (g_reportRun.AbortFlag == 0) {
        PW_PrintLocalStructures(context, source, job, kFunctionPageKind, name);
        int function = PW_FindSection(source, 0, QXVM_SECTION_FUNCTION);
        if (function < 0) function = PW_FindSection(source, 0, QXVM_SECTION_SUBROUTINE);
        if (function >= 0) {
            const std::string text = source.Text(size_t(function));
            bool declared = false;
            std::string line;
            for (size_t at = 0; at < text.size() && g_reportRun.AbortFlag == 0;) {
                // PW_NextLine continues a line that is not empty, so without this each line would
                // carry the ones before it.
                line.clear();
                // Leading blanks are dropped up to the declaration, so that the tests below see
                // the first word; after it they are the script's indentation and stay.
                const size_t taken = PW_NextLine(line, text.c_str() + at, !declared);
                // A last line without a line end is printed too.
                at = taken == 0 ? text.size() : at + taken;
                if (!declared) {
                    const char* start = line.c_str();
                    // "global type" also begins with "global " and needs its own test, or it would
                    // be taken for the function's declaration. The position has already moved on,
                    // so continue goes to the next line.
                    if (Begins(start, "global type") || Begins(start, "end ") || !Begins(start, "global ")) continue;
                    PW_PrintFunctionEntryDecl(context, start + PW_MatchKeyword(start, "global ", 7) + 7, job, name);
                    declared = true;
                    continue;
                }
                PW_CheckPageBreak(job, kFunctionPageKind, 2, name.c_str(), 0);
                g_reportRun.ColumnMode = FALSE;
                if (PW_PrintLine(job, line.data()) == -1) {
                    PW_PrintFailedMessage(context->FrameWindow);
                    break;
                }
            }
        }
    }
}
