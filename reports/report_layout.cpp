/*
 * Places report text on the pages of a print job, working from the job's current position and the
 * page sizes, tab stops and page number in g_reportRun. PW_PrintText hands each line to
 * PW_PrintWrapped and then asks PW_CheckPageBreak whether the next lines still fit. When they do
 * not, the page kind selects a row of the header table and PW_PrintPageHeader starts the new page.
 * The run's page sizes must be set before these routines measure against them.
 */
#include "reports/report_layout.h"

#include <cstring>
#include <string>

#include "framework/module/multibyte_strings.h"
#include "reports/library_reports.h"
#include "reports/report_run.h"
#include "reports/report_text.h"
#include "resources/string_ids.h"

namespace {

constexpr int kTextPageBreakLines = 3;

// The header of each page kind: its title and whether it prints in the font it is given.
struct PageHeaderKind {
    ReportPageKind kind;
    // Used as a format with the object's name as its one argument, so it needs exactly one %s.
    const char* title;
    bool switchesFont;
};
constexpr PageHeaderKind kPageHeaders[] = {
    {REPORT_PAGE_WINDOW, "Window: %s", true},         {REPORT_PAGE_MENU, "Menu: %s", false},
    {REPORT_PAGE_APPLICATION, "Application: %s", false}, {REPORT_PAGE_FUNCTION, "Function:  %s", false},
    {REPORT_PAGE_USER_OBJECT, "User Object: %s", true}, {REPORT_PAGE_STRUCTURE, "Structure:  %s", false},
};

const PageHeaderKind* HeaderOf(int pageKind) {
    for (const PageHeaderKind& header : kPageHeaders)
        if (header.kind == pageKind) return &header;
    return nullptr;
}

// A null name prints as empty text. For the kinds that switch fonts, the job's current font is
// read first and put back afterwards, so the text after the header keeps its font; the other kinds
// ignore the font argument.
void PrintKindHeader(QXVM_PRINTJOB job, const PageHeaderKind& header, const char* name, int font) {
    const std::string title = PW_FormatText(header.title, name != nullptr ? name : "");
    if (!header.switchesFont) return PW_PrintPageHeader(job, title.c_str());
    const int remembered = QXVM_PrintGetPageMetric(job, QXVM_PRINT_METRIC_FONT);
    QXVM_PrintSetFont(job, font);
    PW_PrintPageHeader(job, title.c_str());
    QXVM_PrintSetFont(job, remembered);
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The length of the character at the text (2 for a lead byte with its trail, else 1).
size_t CharacterLength(const char* text) {
    // Without the test of text[1], a lead byte that ends the string would count as 2 and carry
    // PW_PrintWrapped past the terminator.
    return QX_IsMultiByteCodePage() && IsDBCSLeadByte(static_cast<BYTE>(*text)) && text[1] != '\0' ? 2 : 1;
}

// The first tab stop beyond x; none when x is at the last one or beyond.
const LONG* NextTabStop(LONG x) {
    // Relies on the stops being in ascending order. The comparison is strict: from x = 2000 the
    // result is 4000.
    for (const LONG& stop : g_reportRun.TabStops)
        if (stop > x) return &stop;
    return nullptr;
}

}  // namespace

void PW_PrintPageHeader(QXVM_PRINTJOB job, const char* title) {
    // At position 0 the page is still empty, so the header goes there and the page number stays;
    // this keeps number 1 on an entry's first page.
    if (QXVM_PrintGetY(job) > 0) {
        QXVM_PrintNewPage(job);
        ++g_reportRun.PageNumber;
    }
    QXVM_PrintTextLine(job, title);
    const std::string page = PW_FormatText("Page:  %i", static_cast<int>(g_reportRun.PageNumber));
    // Right-aligned by its own width: on a page 8000 wide, a text of 700 starts at 7300.
    QXVM_PrintTextAt(job, page.c_str(), g_reportRun.PageWidth - QXVM_PrintTextWidth(job, page.c_str()), 0, 0);
    const char* library = g_reportRun.CurrentLibrary != nullptr ? g_reportRun.CurrentLibrary : "";
    QXVM_PrintTextLine(job, PW_FormatText("\r\nLibrary: %s\r\n", library).c_str());
    QXVM_PrintTextLine(job, PW_FormatText("Date: %s    Time: %s\r\n\r\n", g_reportRun.DateText, g_reportRun.TimeText).c_str());
}

// These six dereference HeaderOf unchecked, which holds only while kPageHeaders has a row for
// their kind.
void PW_PrintWindowHeader(QXVM_PRINTJOB job, const char* name, int font) { PrintKindHeader(job, *HeaderOf(REPORT_PAGE_WINDOW), name, font); }
void PW_PrintMenuHeader(QXVM_PRINTJOB job, const char* name) { PrintKindHeader(job, *HeaderOf(REPORT_PAGE_MENU), name, 0); }
void PW_PrintApplicationHeader(QXVM_PRINTJOB job, const char* name) { PrintKindHeader(job, *HeaderOf(REPORT_PAGE_APPLICATION), name, 0); }
void PW_PrintFunctionHeader(QXVM_PRINTJOB job, const char* name) { PrintKindHeader(job, *HeaderOf(REPORT_PAGE_FUNCTION), name, 0); }
void PW_PrintUserObjectHeader(QXVM_PRINTJOB job, const char* name, int font) { PrintKindHeader(job, *HeaderOf(REPORT_PAGE_USER_OBJECT), name, font); }
void PW_PrintStructureHeader(QXVM_PRINTJOB job, const char* name) { PrintKindHeader(job, *HeaderOf(REPORT_PAGE_STRUCTURE), name, 0); }

int PW_CheckPageBreak(QXVM_PRINTJOB job, int pageKind, int lines, const char* name, int font) {
    const LONG y = QXVM_PrintGetY(job);
    const LONG lineHeight = QXVM_PrintLineHeight(job);
    // Counts in tenths of a line: 3 lines of height 150 at spacing 12 need 3 * 150 * 12 / 10 =
    // 540. Dividing last keeps the fraction that 12 / 10 would lose.
    const LONG spacing = QXVM_PrintGetPageMetric(job, QXVM_PRINT_METRIC_LINE_SPACING);
    // In 64 bits: a block of many lines must not seem to fit through a wrapped height.
    const int64_t needed = int64_t(lines) * lineHeight * spacing / 10;
    const int64_t room = int64_t(g_reportRun.PageHeight) - y;
    if (needed <= room) return 0;
    if (const PageHeaderKind* header = HeaderOf(pageKind)) PrintKindHeader(job, *header, name, font);
    return 1;
}

int PW_PrintLine(QXVM_PRINTJOB job, char* text) {
    const LONG x = QXVM_PrintGetX(job);
    if (!g_reportRun.ColumnMode) {
        if (x != 0) QXVM_PrintTextLine(job, "\r\n");
        return PW_PrintWrapped(job, text);
    }
    const size_t length = std::strlen(text);
    // Only a line end at the very end goes: a text that merely holds one near its end keeps
    // what follows it.
    if (length > 2 && IsLineEnd(text[length - 1])) {
        text[length - 1] = '\0';
        if (IsLineEnd(text[length - 2])) text[length - 2] = '\0';
    }
    if (x == 0) return QXVM_PrintTextLine(job, text);
    const LONG* stop = NextTabStop(x);
    // The null test guards *stop, so it comes first. With the stop at 6000 and a page width of
    // 8000, a text 2500 wide would end at 8500 and moves to a new line.
    if (stop == nullptr || *stop + QXVM_PrintTextWidth(job, text) > g_reportRun.PageWidth) {
        QXVM_PrintTextLine(job, "\r\n");
        return QXVM_PrintTextLine(job, text);
    }
    QXVM_PrintTextOnLine(job, *stop, "", 0);
    return QXVM_PrintTextLine(job, text);
}

int PW_PrintWrapped(QXVM_PRINTJOB job, const char* text) {
    const LONG limit = g_reportRun.PageWidth;
    LONG position = QXVM_PrintGetX(job);
    LONG measured = 0;
    std::string measuring;
    const char* piece = text;
    for (const char* at = text; *at != '\0' && *at != '\r';) {
        const size_t length = CharacterLength(at);
        if (*at == '\t') {
            position += QXVM_PRINT_TAB_WIDTH;
        } else {
            const std::string character(at, length);
            measuring += character;
            measured += QXVM_PrintTextWidth(job, character.c_str());
        }
        at += length;
        // The character that reaches the limit still goes on the first line: at a limit of 8000
        // and 100 units each, that is the 80th. The rest is printed unmeasured.
        if (position + measured >= limit) {
            QXVM_PrintTextLine(job, (measuring + "\r\n").c_str());
            piece = at;
            break;
        }
    }
    return QXVM_PrintTextLine(job, piece);
}

int PW_PrintText(HWND owner, QXVM_PRINTJOB job, char* text, int pageKind, const char* name, int font) {
    auto failed = [owner] {
        PW_MessageBox(owner, QXWS_IDS_PRINT_FAILED, nullptr, QXWS_IDS_PRINT_ERROR, nullptr, MB_ICONHAND);
        return -1;
    };
    char* at = text;
    // Cuts the text at each CR and skips the LF left at the start of the next piece. "a\r\nb\r\n"
    // prints a, then b, and leaves "\n", which the code after the loop skips.
    for (char* end = std::strchr(at, '\r'); end != nullptr; end = std::strchr(at, '\r')) {
        *end = '\0';
        const char* piece = *at == '\n' ? at + 1 : at;
        if (PW_PrintWrapped(job, (std::string(piece) + "\r\n").c_str()) == -1) return failed();
        PW_CheckPageBreak(job, pageKind, kTextPageBreakLines, name, font);
        at = end + 1;
    }
    if (*at == '\n') ++at;
    if (*at == '\0') return 0;
    return PW_PrintWrapped(job, at) == -1 ? failed() : 0;
}

int PW_MatchKeyword(const char* text, const char* keyword, int length) {
    int blanks = 0;
    // Blanks are skipped only for a keyword that does not begin with one itself. A match without
    // blanks gives 0, so callers must compare with -1 or 0 and not test for truth.
    if (keyword[0] != ' ')
        while (text[blanks] == ' ') ++blanks;
    return _strnicmp(text + blanks, keyword, static_cast<size_t>(length)) == 0 ? blanks : -1;
}
