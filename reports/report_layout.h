// The layout of report text on the pages of a print job: the page header of each page kind,
// the page-break check that starts a new page with its header, one line (optionally set in
// columns at the run's tab stops), a line that may be too wide for the page, a text of many
// lines, and the recognition of the source's keywords. The routines keep no state of their own
// beyond the fields of the run state (report_run.h).
#pragma once

#include "platform/qxvm/qxvm.h"
#include "platform/win32/windows.h"

// The kind of a report's pages, which chooses the header of a new page; 0 (and any other
// number) none.
enum ReportPageKind : int {
    REPORT_PAGE_NONE = 0,
    REPORT_PAGE_WINDOW = 1,
    REPORT_PAGE_MENU = 2,
    REPORT_PAGE_APPLICATION = 3,
    REPORT_PAGE_FUNCTION = 4,
    REPORT_PAGE_USER_OBJECT = 5,
    REPORT_PAGE_STRUCTURE = 6,
};

// The header block at the top of a page: the title with the page number at the right margin,
// the library line, the date and time line and an empty line. Below the top of a page it
// starts a new page and raises the page number first.
void PW_PrintPageHeader(QXVM_PRINTJOB job, const char* title);
// The headers of the page kinds; the window and user object headers print in the given font.
void PW_PrintWindowHeader(QXVM_PRINTJOB job, const char* name, int font);
void PW_PrintMenuHeader(QXVM_PRINTJOB job, const char* name);
void PW_PrintApplicationHeader(QXVM_PRINTJOB job, const char* name);
void PW_PrintFunctionHeader(QXVM_PRINTJOB job, const char* name);
void PW_PrintUserObjectHeader(QXVM_PRINTJOB job, const char* name, int font);
void PW_PrintStructureHeader(QXVM_PRINTJOB job, const char* name);

// 1 when that many lines do not fit below the position (a page of the kind, with its header,
// has then been started for kinds 1 to 6), 0 when they fit.
int PW_CheckPageBreak(QXVM_PRINTJOB job, int pageKind, int lines, const char* name, int font);
// One line: on a line of its own, or in column mode at the next tab stop; the text is changed
// (a line end at its end is cut). The last print operation's result, -1 on failure.
int PW_PrintLine(QXVM_PRINTJOB job, char* text);
// A line broken once where it reaches the page width (a tab counts 300 units); the last print
// operation's result.
int PW_PrintWrapped(QXVM_PRINTJOB job, const char* text);
// A text of lines ended by CR LF, each checked for a page break of 3 lines after it; the text is
// changed. 0, or -1 after a box when a line could not be printed.
int PW_PrintText(HWND owner, QXVM_PRINTJOB job, char* text, int pageKind, const char* name, int font);
// The number of leading blanks before the keyword at the start of the text (compared without
// regard to case over length characters), or -1 when the keyword does not follow them.
int PW_MatchKeyword(const char* text, const char* keyword, int length);
