// The picture of a window or user object at the head of its report: the object's frame at its
// own size one line below the current line, a window's title, menu and scroll bar bands, and
// every control drawn as a simple figure of its type (drawing objects first, so that they lie
// under the others), nested user objects and a tab's first page inside their rectangles. The
// figures are computed in print units as the object's place gives them. The picture holds the
// frame and every control, also those outside the frame; one that does not fit the room left on
// the page starts a new page, and one larger than the printable area is drawn scaled down to fit
// it, its frame, controls and texts alike.
#pragma once

#include "platform/host/host.h"
#include "platform/qxvm/qxvm.h"
#include "reports/control_records.h"

// Maps the picture's print units onto the page: the identity, or a scale down about the left
// edge of the page and the line the picture starts on.
class PictureCanvas {
public:
    PictureCanvas(QXVM_PRINTJOB job, LONG top) : job_(job), top_(top) {}
    // Scales down so that a frame reaching to right and bottom fits the printable area.
    void FitInto(LONG right, LONG bottom, LONG pageWidth, LONG pageHeight);

    LONG X(LONG x) const;
    LONG Y(LONG y) const;
    LONG PageLength(LONG length) const;   // picture units to page units
    LONG PictureLength(LONG length) const;  // page units to picture units
    // The current font's line height and a text's width, in picture units.
    LONG LineHeight() const;
    LONG TextWidth(const char* text) const;

    void Line(LONG x1, LONG y1, LONG x2, LONG y2) const;
    void Rect(LONG left, LONG top, LONG right, LONG bottom) const;  // the outline of the edges
    void Square(LONG left, LONG top, LONG side) const;
    void Circle(LONG left, LONG top, LONG side) const;
    void Oval(LONG left, LONG top, LONG right, LONG bottom) const;
    void RoundRect(LONG left, LONG top, LONG right, LONG bottom, LONG cornerWidth, LONG cornerHeight) const;
    void Polyline(const QXVM_PrintPoint* points, int count) const;
    void Text(const char* text, LONG x, LONG y) const;  // the print position is kept
    // The picture file into the box; -1 when it cannot be read.
    int Picture(QXVM_HEAP heap, const char* file, LONG left, LONG top, LONG width, LONG height) const;

    QXVM_PRINTJOB Job() const { return job_; }

private:
    QXVM_PRINTJOB job_;
    LONG top_;
    LONG numerator_ = 1;
    LONG denominator_ = 1;
};

// The pictures of a window and of a user object (a standard visual one is its own control).
void PW_PrintWindowPicture(ContextRecord* context, ObjectReportRecord* record, QXVM_PRINTJOB job);
void PW_PrintUserObjectPicture(ContextRecord* context, ObjectReportRecord* record, QXVM_PRINTJOB job,
                               bool standardVisual);

// The controls of the owner's array attribute (22 a window's, 17 a user object's, 13 a tab's
// pages, of which only the first), in two passes: the drawing objects, then the others.
void PW_BuildWindowPicture(ContextRecord* context, const PictureCanvas& canvas, const ObjectReportRecord* owner,
                           UINT arrayIndex);
// 1 for the drawing objects (line, oval, rectangle, round rectangle), 0 for the others.
int PW_ControlDrawPass(const ControlPrintRecord* control);
// Draws the control's figure: 0 when the caller is to centre its text in it, -1 when it is
// complete. A control of a type without a builder draws nothing.
int PW_DrawControl(ContextRecord* context, const PictureCanvas& canvas, const ControlPrintRecord* control);
