#include "platform/qxscr/script_printing.h"

#include <string>

namespace qxscr {

namespace {

// The page's header: the header text, "Page N" and an empty line; the result of the last print.
int PrintPageHeader(QXVM_PRINTJOB job, std::string_view header, int page) {
    if (QXVM_PrintTextLine(job, (std::string(header) + "\r\n").c_str()) < 0) return -1;
    return QXVM_PrintTextLine(job, ("Page " + std::to_string(page) + "\r\n\r\n").c_str());
}

// The print lines a script line takes: one, and one more each time it passes the page's width.
LONG RowsOf(QXVM_PRINTJOB job, const std::string& line, LONG pageWidth) {
    const LONG width = QXVM_PrintTextWidth(job, line.c_str());
    return pageWidth > 0 && width > 0 ? 1 + (width - 1) / pageWidth : 1;
}

}  // namespace

int PrintScriptPages(QXVM_PRINTJOB job, std::string_view header, const EditorText& text) {
    const LONG pageWidth = QXVM_PrintGetPageMetric(job, QXVM_PRINT_METRIC_WIDTH);
    const LONG pageHeight = QXVM_PrintGetPageMetric(job, QXVM_PRINT_METRIC_HEIGHT);
    const LONG lineHeight = QXVM_PrintLineHeight(job);
    int page = 1;
    if (PrintPageHeader(job, header, page) < 0) return -1;
    LONG bodyTop = QXVM_PrintGetY(job);
    for (size_t n = 0; n < text.LineCount(); ++n) {
        const std::string& line = text.Line(n);
        const LONG y = QXVM_PrintGetY(job);
        if (y > bodyTop && y + RowsOf(job, line, pageWidth) * lineHeight > pageHeight) {
            if (QXVM_PrintNewPage(job) < 0 || PrintPageHeader(job, header, ++page) < 0) return -1;
            bodyTop = QXVM_PrintGetY(job);
        }
        if (QXVM_PrintTextLine(job, (line + "\r\n").c_str()) < 0) return -1;
    }
    return 0;
}

}  // namespace qxscr
