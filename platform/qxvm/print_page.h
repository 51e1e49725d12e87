// What a print job put on one page, kept as it was drawn: the text runs with their fonts and
// places, the outlined figures and the pictures, in print units (1/1000 inch) from the top left
// of the printable area. The job hands each finished page to its outputs (print_output.h); a job
// kept in memory keeps its pages in a PrintRecord that tests read (print_job_testing.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/qxvm/print_fonts.h"
#include "platform/win32/png_reader.h"
#include "platform/win32/windows.h"

namespace qxvm {

struct PrintedText {
    LONG x = 0;
    LONG y = 0;  // the top of its line
    std::string text;  // UTF-8
    int font = 0;      // the job's font number
    std::shared_ptr<const PrintFont> face;
};

enum class PrintedFigureKind { Rectangle, Oval, RoundRectangle, Line, Polyline };

struct PrintedFigure {
    PrintedFigureKind kind = PrintedFigureKind::Line;
    std::vector<POINT> points;  // a box: its top left and bottom right; a line or polyline: its points
    LONG cornerWidth = 0;
    LONG cornerHeight = 0;
};

struct PrintedPicture {
    std::string file;
    RECT box{};  // left, top, right, bottom
    std::shared_ptr<const qxwin::DecodedPicture> pixels;
};

struct PrintedPage {
    std::vector<PrintedText> texts;
    std::vector<PrintedFigure> figures;
    std::vector<PrintedPicture> pictures;
};

// The paper of a job and its margin, in print units.
struct PrintPaper {
    LONG width = 8500;
    LONG height = 11000;
    LONG margin = 0;
    LONG PrintableWidth() const { return width - 2 * margin; }
    LONG PrintableHeight() const { return height - 2 * margin; }
};

}  // namespace qxvm
