// The run-time library's print job: pages in print units (1/1000 inch) with a position from the
// top left of the printable area, numbered fonts, texts and outlined figures and pictures. Each
// finished page goes to a PDF (through cairo) and to a text file of the same lines beside it,
// both completed by PrintClose and both discarded by PrintCancel (the destination's earlier
// files are then left as they were). A text never leaves the page: a line that would pass the
// bottom starts a new page, a text that would pass the right margin goes on at the left of the
// next line. At every line end and every new page the job dispatches the user-interface
// thread's pending messages, so a cancel window's button works while a report prints.
#pragma once

#include "platform/qxvm/class_table.h"
#include "platform/qxvm/heap.h"
#include "platform/win32/windows.h"

struct QXVM_PrintJob;  // owned by the caller from PrintOpen to PrintClose or PrintCancel
typedef QXVM_PrintJob* QXVM_PRINTJOB;

// A box of the figure operations: left, top, width, height; a point: x, y (print units).
struct QXVM_PrintBox {
    LONG left;
    LONG top;
    LONG width;
    LONG height;
};
struct QXVM_PrintPoint {
    LONG x;
    LONG y;
};

constexpr int QXVM_PRINT_METRIC_WIDTH = 0;         // printable width
constexpr int QXVM_PRINT_METRIC_HEIGHT = 1;        // printable height
constexpr int QXVM_PRINT_METRIC_LINE_SPACING = 2;  // in tenths of the line height
constexpr int QXVM_PRINT_METRIC_FONT = 3;          // the current font number
constexpr int QXVM_PRINT_KEEP_POSITION = -1;       // the last argument of TextOnLine and TextAt
constexpr LONG QXVM_PRINT_TAB_WIDTH = 300;

extern "C" {
// Opens the destination: the path the host set for the next job, else the "Output" setting of
// section "printer", else "TITLE.pdf" in the working folder; null when it cannot be created.
QXVM_PRINTJOB QXVM_PrintOpen(HWND owner, const char* title, ClassTableRecord* table);
// Ends the last page and completes both files; 0, or -1 when they could not be written.
int QXVM_PrintClose(QXVM_PRINTJOB job);
// Discards the run: neither file is left.
int QXVM_PrintCancel(QXVM_PRINTJOB job);
int QXVM_PrintSetMargin(QXVM_PRINTJOB job, LONG margin);  // on every side
LONG QXVM_PrintGetPageMetric(QXVM_PRINTJOB job, int metric);
LONG QXVM_PrintGetX(QXVM_PRINTJOB job);
LONG QXVM_PrintGetY(QXVM_PRINTJOB job);
int QXVM_PrintNewPage(QXVM_PRINTJOB job);  // the position goes to 0, 0
// The text at the position: CR LF (or a lone LF) ends the line, a tab moves on 300 units; the
// position is left behind the text. -1 when the job is gone or cancelled.
int QXVM_PrintTextLine(QXVM_PRINTJOB job, const char* text);
// The text on the current line at x (at x, y): the position behind it, or where it was with -1.
int QXVM_PrintTextOnLine(QXVM_PRINTJOB job, LONG x, const char* text, int keep);
int QXVM_PrintTextAt(QXVM_PRINTJOB job, const char* text, LONG x, LONG y, int keep);
LONG QXVM_PrintTextWidth(QXVM_PRINTJOB job, const char* text);  // in the current font
LONG QXVM_PrintLineHeight(QXVM_PRINTJOB job);
// Font n: the face matched among the installed fonts ("" the job's default face), its height in
// print units, weight 600 and above bold (0 the face's default); the other values are unused.
int QXVM_PrintDefineFont(QXVM_PRINTJOB job, int number, const char* face, LONG height, LONG weight, int, int, int, int);
// Selects font n and answers its height (font 0: DejaVu Sans Mono at 12 points, 167); -1 for
// a font not defined.
LONG QXVM_PrintSetFont(QXVM_PRINTJOB job, int number);
// Object units to print units: to pixels (axis 1 across, 2 down), then 96 pixels to the inch.
LONG QXVM_PrintScaleUnits(QXVM_PRINTJOB job, LONG value, int axis);
int QXVM_PrintRect(QXVM_PRINTJOB job, const QXVM_PrintBox* box, int outline);
int QXVM_PrintOval(QXVM_PRINTJOB job, const QXVM_PrintBox* box, int outline);
int QXVM_PrintRoundRect(QXVM_PRINTJOB job, const QXVM_PrintBox* box, LONG cornerWidth, LONG cornerHeight, int outline);
int QXVM_PrintLine(QXVM_PRINTJOB job, const QXVM_PrintPoint* start, const QXVM_PrintPoint* end, int outline);
int QXVM_PrintOp5657(QXVM_PRINTJOB job, const QXVM_PrintPoint* points, int count, LONG value);  // open polyline
// A PNG or BMP file (a relative name from the folder of the current library) scaled into the
// box; -1 when it cannot be read.
int QXVM_PrintOp5644(QXVM_HEAP heap, QXVM_PRINTJOB job, const char* file, LONG left, LONG top, LONG width, LONG height);
// "mm/dd/yyyy" and "hh:mm:ss" of the wall clock's local time; each buffer holds 16 bytes.
void QXVM_GetDateTimeText(char* date, char* time);
// The job as the rowsheet printer takes it: the job itself.
QXVM_PRINTJOB QXVM_FileOp5888(QXVM_PRINTJOB job);
}
