/*
 * Draws a window or user object on the report page as outlines, bands and texts, going down
 * through nested user objects and tabs. The two print functions place the frame, measure how far
 * its controls reach, take a new page if needed and build a PictureCanvas. Drawing code works in
 * picture units and the canvas alone turns them into page units, so the same code serves at any
 * scale. The canvas measures text in the font selected on the job, so that font must be set before
 * drawing. At the end the report position moves below the picture.
 */
#include "reports/window_picture.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/type_codes.h"
#include "reports/controls_section.h"
#include "reports/object_report_record.h"
#include "reports/report_layout.h"
#include "reports/report_run.h"
#include "reports/report_text.h"
#include "resources/string_ids.h"

namespace {

// Indexes of the attributes that hold an owner's controls. The index also acts as a mode:
// PlaceFrameOnPage knows a window by it, and PW_BuildWindowPicture a tab.
constexpr UINT kWindowControls = 22;
constexpr UINT kUserObjectControls = 17;
constexpr UINT kTabPages = 13;
constexpr UINT kX = 4, kY = 5, kWidth = 6, kHeight = 7;
constexpr DWORD kFontNameSize = 32;
constexpr LONG kPictureFontSize = 100;
constexpr LONG kDefaultPictureFontWeight = 400;
constexpr char kDefaultPictureFont[] = "Courier 17cpi";
// In picture units; RoundRect scales it with the rest.
constexpr LONG kButtonCorner = 100;
constexpr LONG kPictureInset = 10;

LONG Positive(LONG value) { return value > 0 ? value : 0; }

// WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared. A
// window with only a border would pass a plain nonzero test.
bool HasTitleBar(const ObjectReportRecord* record) { return (record->style & WS_CAPTION) == WS_CAPTION; }

// The frame of the object at its own place and size, from one line below the current line.
void PlaceFrame(ContextRecord* context, ObjectReportRecord* record) {
    ClassTableRecord* table = context->ClassTable;
    QXVM_PRINTJOB job = record->job;
    auto value = [&](UINT index) { return QXVM_GetAttrInt(table, record->instance, index); };
    record->left = QXVM_PrintScaleUnits(job, value(kX), 1);
    // The top depends on the current print position, so the frame must be placed again whenever
    // that position changes. With the position at 200, a line height of 20 and a scaled Y of 50,
    // the top is 270.
    record->top = QXVM_PrintScaleUnits(job, value(kY), 2) + QXVM_PrintGetY(job) + QXVM_PrintLineHeight(job);
    record->right = record->left + QXVM_PrintScaleUnits(job, value(kWidth), 1);
    record->bottom = record->top + QXVM_PrintScaleUnits(job, value(kHeight), 2);
}

// Font 2: the "CondensedFont" setting, else the condensed fixed-pitch face; its height, in
// picture units.
LONG SelectPictureFont(ContextRecord* context, const PictureCanvas& canvas) {
    QXVM_PRINTJOB job = canvas.Job();
    char face[kFontNameSize] = {};
    const std::string key = PW_LoadText(QXWS_IDS_CONDENSED_FONT_KEY);
    // The size shrinks with the canvas but is held at 1 or more. At a scale of 1:2 the size 100
    // becomes 50.
    const LONG size = std::max<LONG>(canvas.PageLength(kPictureFontSize), 1);
    if (!key.empty() && QXSYS_GetProfileString(context, "library", key.c_str(), "", face, sizeof face) >= 1)
        QXVM_PrintDefineFont(job, REPORT_FONT_CONDENSED, face, size, 0, 0, 0, 0, 0);
    else
        QXVM_PrintDefineFont(job, REPORT_FONT_CONDENSED, kDefaultPictureFont, size, kDefaultPictureFontWeight, 0, 0, 0, 0);
    // The height comes back in page units and is scaled up again: 10 on the page at 1:2 is 20 in
    // the picture.
    return canvas.PictureLength(QXVM_PrintSetFont(job, REPORT_FONT_CONDENSED));
}

// The height of a window's title and menu bands for a picture font of height f.
LONG TitleOffset(const ObjectReportRecord* record, LONG f) {
    if (!HasTitleBar(record)) return 0;
    // For f = 20 a title alone takes 30, and title with menu takes 20 + 30 + 10 = 60, which is
    // where PW_DrawMenuBar draws its lower line. A menu name that is empty but not null still
    // counts, as it does there.
    return record->menuName != nullptr ? f + (f + f / 2) + f / 2 : f + f / 2;
}

// The right and bottom edges of the frame and of every control of its array attribute, none for
// 0 (controls may lie outside the frame, and the picture holds them too).
POINT PictureExtent(ContextRecord* context, const ObjectReportRecord* record, UINT arrayIndex) {
    POINT extent{record->right, record->bottom};
    if (arrayIndex == 0) return extent;
    for (RuntimeInstance* instance : PW_ArrayInstances(context->ClassTable, record->instance, arrayIndex)) {
        ControlPrintRecord control{};
        PW_BuildControlRecord(context, record, instance, &control);
        // Both edges are compared, so a control whose right lies to the left of its left is still
        // held in full.
        extent.x = std::max(extent.x, std::max(control.left, control.right));
        extent.y = std::max(extent.y, std::max(control.top, control.bottom));
    }
    return extent;
}

// The picture placed where it fits, its frame and controls alike: on the next page, behind the
// report's header, when the room left is too small, and the canvas scaled down when even a page
// is. Sets the frame's title offset (as the picture font's height gives it, the same at any
// scale) and answers the picture's bottom edge in *bottom.
PictureCanvas PlaceFrameOnPage(ContextRecord* context, ObjectReportRecord* record, UINT arrayIndex, LONG* bottom) {
    auto place = [&] {
        PlaceFrame(context, record);
        const bool window = arrayIndex == kWindowControls;
        // Only a window has title and menu bands; a user object's frame keeps an offset of 0, so
        // its vertical scroll band starts at the frame's top.
        record->titleOffset = window ? TitleOffset(record, SelectPictureFont(context, PictureCanvas(record->job, 0))) : 0;
        return PictureExtent(context, record, arrayIndex);
    };
    POINT extent = place();
    // At position 0 a new page would give no more room, so none is taken. The move is made at most
    // once, and what is still too tall is left to FitInto.
    if (extent.y > g_reportRun.PageHeight && QXVM_PrintGetY(record->job) > 0) {
        if (PW_ObjectPageKind(context->ClassTable, *record) == REPORT_PAGE_WINDOW)
            PW_PrintWindowHeader(record->job, record, int(record->bodyFont));
        else
            PW_PrintUserObjectHeader(record->job, record, int(record->bodyFont));
        // The header has moved the print position, so the old frame and extent no longer hold.
        extent = place();
    }
    // Takes the object's own Y offset back out, leaving the line from which the picture is scaled.
    // With a top of 270 and a scaled Y of 50 that is 220, so the gap above the frame shrinks along
    // with the frame.
    const LONG lineTop = record->top - QXVM_PrintScaleUnits(record->job, QXVM_GetAttrInt(context->ClassTable,
                                                                                         record->instance, kY), 2);
    PictureCanvas canvas(record->job, lineTop);
    canvas.FitInto(extent.x, extent.y, g_reportRun.PageWidth, g_reportRun.PageHeight);
    *bottom = extent.y;
    return canvas;
}

// The x of a text of width w in the band from a to b: centred when it fits with room of h on
// either side, else h in from a.
LONG BandTextX(LONG a, LONG b, LONG w, LONG h) { return w < b - 2 * h - a ? a + (b - a - w) / 2 : a + h; }

// The band is one and a half lines high and its boxes are squares of that side. Each box drawn
// narrows the stretch from a to b, and the title is placed in what is left.
void PW_DrawTitleBar(const PictureCanvas& canvas, const ObjectReportRecord* record) {
    const LONG h = canvas.LineHeight();
    const LONG s = h + h / 2;
    canvas.Line(record->left, record->top + s, record->right, record->top + s);
    LONG a = record->left;
    if (record->style & WS_SYSMENU) {
        a = record->left + s;
        canvas.Line(a, record->top, a, record->top + s);
    }
    LONG b = record->right;
    // The maximize box comes first and so takes the right corner. With the right edge at 600 and s
    // = 30 the lines fall at 570 and 540; a minimize box alone would have its line at 570.
    for (DWORD box : {DWORD(WS_MAXIMIZEBOX), DWORD(WS_MINIMIZEBOX)}) {
        if (!(record->style & box)) continue;
        b -= s;
        canvas.Line(b, record->top, b, record->top + s);
    }
    // For a = 30, b = 270 and h = 20, a title 100 wide is below the limit of 200 and starts at
    // 100, in the centre. One 250 wide starts at 50, a line height in from a.
    if (record->title != nullptr)
        canvas.Text(record->title, BandTextX(a, b, canvas.TextWidth(record->title), h), record->top + h / 3);
}

// The menu band shows the menu's name, not its items.
void PW_DrawMenuBar(const PictureCanvas& canvas, const ObjectReportRecord* record) {
    // The menu band lies between 1.5 and 3 line heights below the top. Its text starts h / 3 below
    // the band's upper edge, as the title's does in its own band.
    const LONG h = canvas.LineHeight();
    canvas.Line(record->left, record->top + 3 * h, record->right, record->top + 3 * h);
    // The band's line is already drawn at this point, so a menu without a name still shows as an
    // empty band.
    if (record->menuName == nullptr || *record->menuName == '\0') return;
    canvas.Text(record->menuName, BandTextX(record->left, record->right, canvas.TextWidth(record->menuName), h),
                record->top + h + h / 3 + h / 2);
}

// The scroll bands of a frame; with both, each stops short of the corner square of side s.
void PW_DrawFrameHScrollBar(const PictureCanvas& canvas, const ObjectReportRecord* record) {
    const LONG s = canvas.LineHeight() + canvas.LineHeight() / 2;
    const LONG band = record->bottom - s;
    canvas.Line(record->left, band, record->right, band);
    canvas.Line(record->left + s, band, record->left + s, record->bottom);
    // With the right edge at 600 and s = 30, the end box starts at 570, or at 540 when a vertical
    // band takes the corner.
    const LONG x = (record->style & WS_VSCROLL) ? record->right - 2 * s : record->right - s;
    canvas.Line(x, band, x, record->bottom);
}

void PW_DrawFrameVScrollBar(const PictureCanvas& canvas, const ObjectReportRecord* record) {
    const LONG s = canvas.LineHeight() + canvas.LineHeight() / 2;
    const LONG band = record->right - s;
    // The band begins under the title and menu, so titleOffset must be set before the scroll bars
    // are drawn.
    const LONG top = record->top + record->titleOffset;
    canvas.Line(band, top, band, record->bottom);
    canvas.Line(band, top + s, record->right, top + s);
    const LONG y = (record->style & WS_HSCROLL) ? record->bottom - 2 * s : record->bottom - s;
    canvas.Line(band, y, record->right, y);
}

void DrawFrameScrollBars(const PictureCanvas& canvas, const ObjectReportRecord* record) {
    if (record->style & WS_HSCROLL) PW_DrawFrameHScrollBar(canvas, record);
    if (record->style & WS_VSCROLL) PW_DrawFrameVScrollBar(canvas, record);
}

// The report text goes on below the picture, whose bottom edge is given in picture units.
void MoveBelowPicture(const PictureCanvas& canvas, LONG pictureBottom) {
    QXVM_PRINTJOB job = canvas.Job();
    LONG y = QXVM_PrintGetY(job);
    // The bottom goes through the canvas because the picture may be scaled while the report
    // position is in page units.
    const LONG bottom = canvas.Y(pictureBottom);
    // The position only moves down: text that already stands below the picture is not pulled back
    // up.
    if (y < bottom) y = bottom + QXVM_PrintLineHeight(job);
    // The blank is printed without QXVM_PRINT_KEEP_POSITION, unlike the picture's own texts, so
    // that the report position follows it.
    QXVM_PrintTextAt(job, " ", 0, y, 0);
}

// The text centred in the control, where it stands from its top left when it is too large.
void CentreText(const PictureCanvas& canvas, const ControlPrintRecord* control) {
    const LONG h = canvas.LineHeight();
    // In a control 100 high with h = 20 the text starts 40 down. A negative offset becomes 0,
    // which keeps a large text at the top left corner. The caller must have checked that the text
    // is not null.
    const LONG dy = Positive((control->bottom - h - control->top) / 2);
    const LONG dx = Positive((control->right - canvas.TextWidth(control->text) - control->left) / 2);
    canvas.Text(control->text, control->left + dx, control->top + dy);
}

// The x of a static text's or picture button's text by its alignment flags, q = h/4 in.
LONG AlignedTextX(const PictureCanvas& canvas, const ControlPrintRecord* control) {
    const LONG q = canvas.LineHeight() / 4;
    const LONG w = canvas.TextWidth(control->text);
    // Centring wins over right alignment, and a text too wide for either starts at the left. For a
    // control from 100 to 300, h = 20 and a text 80 wide, the results are 160 centred, 215 right
    // and 105 left.
    if ((control->style & CONTROL_STYLE_CENTRE) && w < control->right - control->left - q)
        return control->left + (control->right - control->left - w) / 2;
    if ((control->style & CONTROL_STYLE_RIGHT) && w < control->right - q - control->left) return control->right - q - w;
    return control->left + q;
}

void PW_DrawRowSheetControl(const PictureCanvas& canvas, const ControlPrintRecord* control) {
    const LONG h = canvas.LineHeight();
    const LONG s = h + h / 2;
    const LONG left = control->left, top = control->top, right = control->right, bottom = control->bottom;
    const WORD style = control->style;
    canvas.Rect(left, top, right, bottom);
    // Stays 0 without a title bar, so that the vertical scroll band then starts at the control's
    // top.
    LONG band = 0;
    if (style & CONTROL_STYLE_TITLE_BAR) {
        band = s;
        canvas.Line(left, top + s, right, top + s);
        LONG a = left;
        // In the title band the alignment flags stand for boxes, not for the place of the text:
        // LEFT puts one at the left end.
        if (style & CONTROL_STYLE_LEFT) {
            a = left + s;
            canvas.Line(a, top, a, top + s);
        }
        LONG b = right;
        // CENTRE takes the right corner and RIGHT the next place inwards, or the corner itself
        // when CENTRE is not set.
        for (WORD box : {CONTROL_STYLE_CENTRE, CONTROL_STYLE_RIGHT}) {
            if (!(style & box)) continue;
            b -= s;
            canvas.Line(b, top, b, top + s);
        }
        // The title band shows the rowsheet object the control holds.
        if (control->text != nullptr) canvas.Text(control->text, BandTextX(a, b, canvas.TextWidth(control->text), h), top + h / 3);
    }
    if (style & CONTROL_STYLE_HSCROLL) {
        canvas.Line(left, bottom - s, right, bottom - s);
        canvas.Line(left + s, bottom - s, left + s, bottom);
        // With both bands present each end box moves in by s, which leaves the corner square free.
        const LONG x = (style & CONTROL_STYLE_VSCROLL) ? right - 2 * s : right - s;
        canvas.Line(x, bottom - s, x, bottom);
    }
    if (style & CONTROL_STYLE_VSCROLL) {
        canvas.Line(right - s, top + band, right - s, bottom);
        canvas.Line(right - s, top + band + s, right, top + band + s);
        const LONG y = (style & CONTROL_STYLE_HSCROLL) ? bottom - 2 * s : bottom - s;
        canvas.Line(right - s, y, right, y);
    }
}

// The closed field is one and a half lines high whatever the control's height, with a button h
// wide at its right. The LEFT flag adds the open list below it, indented by h and reaching down to
// the control's bottom.
void PW_DrawDropDown(const PictureCanvas& canvas, const ControlPrintRecord* control) {
    const LONG h = canvas.LineHeight();
    const LONG s = h + h / 2;
    canvas.Rect(control->left, control->top, control->right, control->top + s);
    canvas.Line(control->right - h, control->top, control->right - h, control->top + s);
    if (control->style & CONTROL_STYLE_LEFT) canvas.Rect(control->left + h, control->top + s, control->right, control->bottom);
}

// The frame of a group box, open for its text when it has one.
void PW_DrawGroupBox(const PictureCanvas& canvas, const ControlPrintRecord* control) {
    const LONG h = canvas.LineHeight();
    const LONG left = control->left, top = control->top, right = control->right, bottom = control->bottom;
    // The top edge runs through the upper part of the text: with h = 20 the text starts 10 below
    // the top and the edge lies at 15.
    const LONG y0 = top + h / 2 + h / 4;
    if (control->text != nullptr) {
        canvas.Text(control->text, left + h, top + h / 2);
        const LONG w = canvas.TextWidth(control->text);
        // The outline starts just left of the text, runs round the box and ends just right of it.
        // With h = 20 the gap goes from left + 10 to left + w + 30 around a text from left + 20 to
        // left + w + 20, which leaves 10 free on either side.
        const QXVM_PrintPoint points[] = {{left + h / 2, y0}, {left, y0}, {left, bottom},
                                          {right, bottom},    {right, y0}, {left + w + h + h / 2, y0}};
        canvas.Polyline(points, 6);
        return;
    }
    // The first point is repeated at the end to close the box.
    const QXVM_PrintPoint points[] = {{left, y0}, {left, bottom}, {right, bottom}, {right, y0}, {left, y0}};
    canvas.Polyline(points, 5);
}

// The picture file inside the rectangle, or the rectangle's outline when it cannot be read.
void PW_DrawPicture(QXVM_HEAP heap, const PictureCanvas& canvas, const char* file, const ControlPrintRecord* control) {
    const LONG left = control->left, top = control->top, right = control->right, bottom = control->bottom;
    if (canvas.Picture(heap, file, left + kPictureInset, top + kPictureInset, right - left - kPictureInset,
                       bottom - top - kPictureInset) == -1)
        canvas.Rect(left, top, right, bottom);
}

// A square or circle of side h beside the control's text.
int DrawCheckMark(const PictureCanvas& canvas, const ControlPrintRecord* control, bool round) {
    const LONG h = canvas.LineHeight();
    const LONG mid = control->top + (control->bottom - control->top) / 2;
    const bool leftText = (control->style & CONTROL_STYLE_LEFT) != 0;
    // The LEFT flag puts the text at the left and the mark at the right edge; without it the mark
    // comes first and the text follows one and a half line heights in.
    const LONG markLeft = leftText ? control->right - h : control->left;
    const LONG markTop = mid - h / 2;
    if (round)
        canvas.Circle(markLeft, markTop, h);
    else
        canvas.Square(markLeft, markTop, h);
    if (control->text != nullptr)
        canvas.Text(control->text, leftText ? control->left : control->left + h + h / 2, markTop + h / 5);
    // The text is already in place, and -1 keeps the caller from drawing it again in the centre.
    return -1;
}

int DrawPictureButton(ContextRecord* context, const PictureCanvas& canvas, const ControlPrintRecord* control) {
    const LONG h = canvas.LineHeight();
    // The outline lies just outside the control's rectangle, so the picture drawn next does not
    // cover it.
    canvas.Rect(control->left - 1, control->top - 1, control->right + 2, control->bottom + 1);
    if (control->pictureName != nullptr) PW_DrawPicture(context->Heap, canvas, control->pictureName, control);
    if (control->text == nullptr) return -1;
    const LONG mid = control->top + (control->bottom - control->top) / 2;
    LONG y = mid - h / 2;
    // VBOTTOM wins when a top flag is set as well, and with none of them the text stays in the
    // middle. For h = 20 and a bottom of 200 the text starts at 170.
    if (control->style & CONTROL_STYLE_VBOTTOM)
        y = control->bottom - h - h / 2;
    else if (control->style & (CONTROL_STYLE_VTOP | CONTROL_STYLE_VTOP_FIRST))
        y = control->top + h - h / 2;
    canvas.Text(control->text, AlignedTextX(canvas, control), y);
    return -1;
}

int DrawStaticText(const PictureCanvas& canvas, const ControlPrintRecord* control) {
    const LONG h = canvas.LineHeight();
    if (control->style & CONTROL_STYLE_BORDER) canvas.Rect(control->left, control->top, control->right, control->bottom);
    if (control->text != nullptr) {
        const LONG mid = control->top + (control->bottom - control->top) / 2;
        canvas.Text(control->text, AlignedTextX(canvas, control), mid - h / 2);
    }
    return -1;
}

// A user object placed as a control: its outline and the scroll bands it has (of side h).
int DrawUserObjectControl(const PictureCanvas& canvas, const ControlPrintRecord* control) {
    // The bands here are one line height wide, narrower than the one and a half used for the bands
    // of the object's own frame.
    const LONG h = canvas.LineHeight();
    const LONG left = control->left, top = control->top, right = control->right, bottom = control->bottom;
    const bool horizontal = (control->style & CONTROL_STYLE_HSCROLL) != 0;
    const bool vertical = (control->style & CONTROL_STYLE_VSCROLL) != 0;
    canvas.Rect(left, top, right, bottom);
    if (vertical) {
        canvas.Line(right - h, top, right - h, bottom);
        canvas.Line(right - h, top + h, right, top + h);
        // The end box stops one h short when the other band needs the corner, as the horizontal
        // band does below.
        const LONG y = horizontal ? bottom - 2 * h : bottom - h;
        canvas.Line(right - h, y, right, y);
    }
    if (horizontal) {
        canvas.Line(left, bottom - h, right, bottom - h);
        canvas.Line(left + h, bottom - h, left + h, bottom);
        const LONG x = vertical ? right - 2 * h : right - h;
        canvas.Line(x, bottom - h, x, bottom);
    }
    return -1;
}

// A nested owner's record: the control's class and rectangle, no bands.
ObjectReportRecord NestedRecord(const ObjectReportRecord* owner, const ControlPrintRecord* control) {
    // Style, title and menu name stay zero. The rectangle is copied from the control and is
    // already in picture units, so no PlaceFrame follows.
    ObjectReportRecord nested{};
    PW_CopyReportName(nested.name, control->className);
    nested.job = owner->job;
    nested.instance = control->instance;
    nested.classId = control->classId;
    nested.left = control->left;
    nested.top = control->top;
    nested.right = control->right;
    nested.bottom = control->bottom;
    return nested;
}

void PW_DrawNestedUserObject(ContextRecord* context, const PictureCanvas& canvas, const ObjectReportRecord* owner,
                             const ControlPrintRecord* control) {
    const ObjectReportRecord nested = NestedRecord(owner, control);
    // This leads back into PW_BuildWindowPicture, which comes here again for user objects inside
    // this one. The descent ends at an object with no controls.
    PW_BuildWindowPicture(context, canvas, &nested, kUserObjectControls);
}

// A tab shows its first page, which draws its own controls.
void PW_DrawTabPage(ContextRecord* context, const PictureCanvas& canvas, const ObjectReportRecord* owner,
                    const ControlPrintRecord* control) {
    const ObjectReportRecord nested = NestedRecord(owner, control);
    // The tab's pages are read as if they were its controls, and the build keeps the first of
    // them.
    PW_BuildWindowPicture(context, canvas, &nested, kTabPages);
}

void PW_PrintStandardUserObjectPicture(ContextRecord* context, const PictureCanvas& canvas,
                                       const ObjectReportRecord* record) {
    ControlPrintRecord own{};
    // The object is both owner and control here, so it is drawn in the shape of its own control
    // type.
    PW_BuildControlRecord(context, record, record->instance, &own);
    // PW_DrawControl picks the shape by typeCode and tests typeName only for being empty, so this
    // change does not alter the shape.
    std::snprintf(own.typeName, sizeof own.typeName, "%s", kUserObjectTypeText);
    if (PW_DrawControl(context, canvas, &own) >= 0 && own.text != nullptr) CentreText(canvas, &own);
}

}  // namespace

void PictureCanvas::FitInto(LONG right, LONG bottom, LONG pageWidth, LONG pageHeight) {
    // The smaller of the two ratios room : extent that are below 1, compared in 64 bits.
    auto take = [&](LONG room, LONG extent) {
        // Something that fits never changes the scale, so a picture is not enlarged.
        if (extent <= room || extent <= 0) return;
        // Keeps the numerator at 1 or more, since PictureLength divides by it.
        room = std::max<LONG>(room, 1);
        // The ratios are compared by cross multiplying. After a width of 1500 in a room of 1000, a
        // height of 1000 in 800 changes nothing, since 800 * 1500 is not below 1000 * 1000: the
        // width needs the smaller scale.
        if (int64_t(room) * denominator_ < int64_t(numerator_) * extent) {
            numerator_ = room;
            denominator_ = extent;
        }
    };
    // Widths are measured from 0 and heights from top_, because those are the points X and Y leave
    // in place.
    take(pageWidth, right);
    take(pageHeight - top_, bottom - top_);
}

LONG PictureCanvas::X(LONG x) const { return PageLength(x); }
// Scales the distance from top_, so that line stays fixed: with top_ at 220 and a scale of 1:2, y
// = 270 becomes 245.
LONG PictureCanvas::Y(LONG y) const { return top_ + PageLength(y - top_); }
LONG PictureCanvas::PageLength(LONG length) const { return LONG(int64_t(length) * numerator_ / denominator_); }
// The inverse of PageLength, but both cut off fractions. At 2:3 a length of 100 becomes 66 on the
// page and 99 on the way back.
LONG PictureCanvas::PictureLength(LONG length) const { return LONG(int64_t(length) * denominator_ / numerator_); }
// Depends on the font selected on the job at the time of the call, so a change of font in
// mid-picture would change the size of bands and marks.
LONG PictureCanvas::LineHeight() const { return PictureLength(QXVM_PrintLineHeight(job_)); }
LONG PictureCanvas::TextWidth(const char* text) const { return PictureLength(QXVM_PrintTextWidth(job_, text)); }

void PictureCanvas::Line(LONG x1, LONG y1, LONG x2, LONG y2) const {
    const QXVM_PrintPoint start{X(x1), Y(y1)};
    const QXVM_PrintPoint end{X(x2), Y(y2)};
    QXVM_PrintLine(job_, &start, &end, 1);
}

void PictureCanvas::Rect(LONG left, LONG top, LONG right, LONG bottom) const {
    // The width is the difference of two mapped edges, not a scaled width, so the box meets lines
    // drawn at the same coordinates. At 2:3 the edges 1 and 5 map to 0 and 3, a width of 3, while
    // the length 4 alone would scale to 2.
    const QXVM_PrintBox box{X(left), Y(top), X(right) - X(left), Y(bottom) - Y(top)};
    QXVM_PrintRect(job_, &box, 1);
}

void PictureCanvas::Square(LONG left, LONG top, LONG side) const { Rect(left, top, left + side, top + side); }

void PictureCanvas::Circle(LONG left, LONG top, LONG side) const { Oval(left, top, left + side, top + side); }

void PictureCanvas::Oval(LONG left, LONG top, LONG right, LONG bottom) const {
    const QXVM_PrintBox box{X(left), Y(top), X(right) - X(left), Y(bottom) - Y(top)};
    QXVM_PrintOval(job_, &box, 1);
}

void PictureCanvas::RoundRect(LONG left, LONG top, LONG right, LONG bottom, LONG cornerWidth, LONG cornerHeight) const {
    const QXVM_PrintBox box{X(left), Y(top), X(right) - X(left), Y(bottom) - Y(top)};
    // Corner sizes are lengths, so they are scaled without the offset that Y applies to positions.
    QXVM_PrintRoundRect(job_, &box, PageLength(cornerWidth), PageLength(cornerHeight), 1);
}

void PictureCanvas::Polyline(const QXVM_PrintPoint* points, int count) const {
    // The points are mapped into a copy, and the caller's array stays in picture units.
    std::vector<QXVM_PrintPoint> mapped;
    for (int n = 0; n < count; ++n) mapped.push_back({X(points[n].x), Y(points[n].y)});
    QXVM_PrintOp5657(job_, mapped.data(), count, 1);
}

void PictureCanvas::Text(const char* text, LONG x, LONG y) const {
    // Keeping the position matters to MoveBelowPicture, which reads it afterwards to learn where
    // the report text had got to.
    QXVM_PrintTextAt(job_, text, X(x), Y(y), QXVM_PRINT_KEEP_POSITION);
}

int PictureCanvas::Picture(QXVM_HEAP heap, const char* file, LONG left, LONG top, LONG width, LONG height) const {
    // The result is handed on unchanged; PW_DrawPicture draws an outline when it is -1.
    return QXVM_PrintOp5644(heap, job_, file, X(left), Y(top), PageLength(width), PageLength(height));
}

void PW_PrintWindowPicture(ContextRecord* context, ObjectReportRecord* record, QXVM_PRINTJOB) {
    if (record->name[0] == '\0' || g_reportRun.AbortFlag != 0) return;
    LONG bottom = 0;
    const PictureCanvas canvas = PlaceFrameOnPage(context, record, kWindowControls, &bottom);
    // Placing the frame measured the font on an unscaled canvas. It is selected again at the final
    // scale before anything is drawn, and the offset is taken from that height so the scroll band
    // meets the title band.
    record->titleOffset = TitleOffset(record, SelectPictureFont(context, canvas));
    canvas.Rect(record->left, record->top, record->right, record->bottom);
    if (HasTitleBar(record)) {
        PW_DrawTitleBar(canvas, record);
        // The menu band is drawn only under a title bar, in step with TitleOffset, which gives it
        // no room otherwise.
        if (record->menuName != nullptr) PW_DrawMenuBar(canvas, record);
    }
    DrawFrameScrollBars(canvas, record);
    PW_BuildWindowPicture(context, canvas, record, kWindowControls);
    // The bottom is that of the whole extent, not of the frame, because controls may lie below the
    // frame.
    MoveBelowPicture(canvas, bottom);
}

void PW_PrintUserObjectPicture(ContextRecord* context, ObjectReportRecord* record, QXVM_PRINTJOB, bool standardVisual) {
    if (record->name[0] == '\0' || g_reportRun.AbortFlag != 0) return;
    LONG bottom = 0;
    // Index 0 leaves the extent at the frame alone, since a standard visual object is drawn as a
    // single control.
    const PictureCanvas canvas = PlaceFrameOnPage(context, record, standardVisual ? 0 : kUserObjectControls, &bottom);
    if (standardVisual) {
        PW_PrintStandardUserObjectPicture(context, canvas, record);
    } else {
        // PlaceFrameOnPage selects the picture font only for windows, so a user object needs it
        // set here, before the first text or band is measured.
        SelectPictureFont(context, canvas);
        canvas.Rect(record->left, record->top, record->right, record->bottom);
        DrawFrameScrollBars(canvas, record);
        PW_BuildWindowPicture(context, canvas, record, kUserObjectControls);
    }
    MoveBelowPicture(canvas, bottom);
}

void PW_BuildWindowPicture(ContextRecord* context, const PictureCanvas& canvas, const ObjectReportRecord* owner,
                           UINT arrayIndex) {
    std::vector<RuntimeInstance*> controls = PW_ArrayInstances(context->ClassTable, owner->instance, arrayIndex);
    // Ends the descent into nested objects, and also ensures that the erase below has a first
    // element to keep.
    if (controls.empty()) return;
    if (arrayIndex == kTabPages) controls.erase(controls.begin() + 1, controls.end());  // the first page only
    // Lines, ovals and rectangles are drawn in the first pass and the other controls over them in
    // the second. Within a pass the order of the array holds.
    for (int pass : {1, 0}) {
        if (g_reportRun.AbortFlag != 0) return;
        for (RuntimeInstance* instance : controls) {
            ControlPrintRecord control{};
            PW_BuildControlRecord(context, owner, instance, &control);
            if (PW_ControlDrawPass(&control) != pass) continue;
            // A result of 0 or more means the shape is drawn but its text is still to come; -1
            // means that nothing is left to do for it.
            if (PW_DrawControl(context, canvas, &control) >= 0 && control.text != nullptr) CentreText(canvas, &control);
            // What is inside comes after the control's own outline. Both passes for the nested
            // object run here, before the next control of this owner.
            if (control.typeCode == QXVM_CLASS_USEROBJECT) PW_DrawNestedUserObject(context, canvas, owner, &control);
            if (control.typeCode == QXVM_CLASS_TAB) PW_DrawTabPage(context, canvas, owner, &control);
        }
    }
}

// The result must be one of the two pass numbers used by PW_BuildWindowPicture, or the control
// would be drawn in neither pass. A type not named here goes with the ordinary controls.
int PW_ControlDrawPass(const ControlPrintRecord* control) {
    switch (control->typeCode) {
    case QXVM_CLASS_LINE:
    case QXVM_CLASS_OVAL:
    case QXVM_CLASS_RECTANGLE:
    case QXVM_CLASS_ROUNDRECTANGLE: return 1;
    default: return 0;
    }
}

// Chooses the shape by type code and tells the caller through the result whether to centre the
// control's text: 0 asks for it, -1 does not. A new case must follow this, or its text is drawn
// twice or left out.
int PW_DrawControl(ContextRecord* context, const PictureCanvas& canvas, const ControlPrintRecord* control) {
    if (control->typeName[0] == '\0') return -1;
    const LONG h = canvas.LineHeight();
    const LONG left = control->left, top = control->top, right = control->right, bottom = control->bottom;
    switch (control->typeCode) {
    case QXVM_CLASS_CHECKBOX: return DrawCheckMark(canvas, control, false);
    case QXVM_CLASS_RADIOBUTTON: return DrawCheckMark(canvas, control, true);
    case QXVM_CLASS_COMMANDBUTTON: canvas.RoundRect(left, top, right, bottom, kButtonCorner, kButtonCorner); return 0;
    case QXVM_CLASS_ROWSHEET: PW_DrawRowSheetControl(canvas, control); return -1;
    case QXVM_CLASS_DROPDOWNLISTBOX:
    case QXVM_CLASS_DROPDOWNPICTURELISTBOX: PW_DrawDropDown(canvas, control); return -1;
    case QXVM_CLASS_GROUPBOX: PW_DrawGroupBox(canvas, control); return -1;
    case QXVM_CLASS_HSCROLLBAR:
        canvas.Rect(left, top, right, bottom);
        // The end boxes are squares with the bar's height as their side: a bar from 0 to 200 that
        // is 20 high gets lines at 20 and 180. The vertical bar does the same with its width.
        canvas.Line(left + (bottom - top), top, left + (bottom - top), bottom);
        canvas.Line(right - (bottom - top), top, right - (bottom - top), bottom);
        return 0;
    case QXVM_CLASS_VSCROLLBAR:
        canvas.Rect(left, top, right, bottom);
        canvas.Line(left, top + (right - left), right, top + (right - left));
        canvas.Line(left, bottom - (right - left), right, bottom - (right - left));
        return 0;
    case QXVM_CLASS_LINE: canvas.Line(left, top, right, bottom); return 0;
    case QXVM_CLASS_LISTBOX:
    case QXVM_CLASS_PICTURELISTBOX:
        canvas.Rect(left, top, right, bottom);
        // A list box is drawn with its scroll strip whatever its style says; the strip and its end
        // boxes are one line height in size.
        canvas.Line(right - h, top, right - h, bottom);
        canvas.Line(right - h, top + h, right, top + h);
        canvas.Line(right - h, bottom - h, right, bottom - h);
        return 0;
    case QXVM_CLASS_OVAL: canvas.Oval(left, top, right, bottom); return 0;
    case QXVM_CLASS_ROUNDRECTANGLE:
        canvas.RoundRect(left, top, right, bottom, control->cornerWidth, control->cornerHeight);
        return 0;
    case QXVM_CLASS_PICTURE:
    case QXVM_CLASS_PICTUREHYPERLINK:
        // Without a file name there is nothing to load, so the outline is drawn, the same result
        // as for a file that cannot be read.
        if (control->pictureName != nullptr)
            PW_DrawPicture(context->Heap, canvas, control->pictureName, control);
        else
            canvas.Rect(left, top, right, bottom);
        return 0;
    case QXVM_CLASS_PICTUREBUTTON: return DrawPictureButton(context, canvas, control);
    case QXVM_CLASS_STATICTEXT:
    case QXVM_CLASS_STATICHYPERLINK: return DrawStaticText(canvas, control);
    case QXVM_CLASS_USEROBJECT: return DrawUserObjectControl(canvas, control);
    // Plain rectangles and tabs come here too, along with types that have no case of their own: an
    // outline, with the text centred by the caller.
    default: canvas.Rect(left, top, right, bottom); return 0;
    }
}
