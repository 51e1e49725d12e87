// The print job's PDF: each page drawn through cairo as it is handed over.
#include "platform/qxvm/print_output.h"

#include <cmath>
#include <ctime>

#include "platform/qxvm/print_libraries.h"

namespace qxvm {

namespace {

// Print units run 1000 to the inch and PDF points 72, so a page 8500 units wide becomes 8500 *
// 0.072 = 612 points.
constexpr double kPointsPerUnit = 72.0 / 1000.0;
constexpr double kOutlineWidth = 10.0;  // print units

// The wall clock's moment as PDF metadata wants it ("2026-12-24T10:30:00").
std::string MetadataDate() {
    // The date is local time with no zone offset. Its 19 characters and the terminator fit the
    // 32-byte buffer; a failed conversion yields an empty string instead of a date.
    const __time64_t now = _time64(nullptr);
    std::tm parts{};
    if (_localtime64_s(&parts, &now) != 0) return "";
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
    return text;
}

// The run's glyphs at the places its font measured them (whole print units), with the clusters
// that tie them to its text, so the PDF's text reads as the run's.
void DrawText(cairo_t* cairo, const PrintedText& run) {
    // A run without a font has nothing to measure or draw with, and an empty one has no glyphs, so
    // both are left out without marking the page as failed.
    if (run.face == nullptr || run.text.empty()) return;
    // Null glyph and cluster pointers ask cairo to allocate the arrays itself; they then belong to
    // this function, which frees them after showing the text.
    cairo_glyph_t* glyphs = nullptr;
    int glyphCount = 0;
    cairo_text_cluster_t* clusters = nullptr;
    int clusterCount = 0;
    cairo_text_cluster_flags_t flags = cairo_text_cluster_flags_t(0);
    // cairo places glyphs on the baseline, while the run's y is the top of its line, hence the
    // added ascent. With y 1000 and an ascent of 120 the baseline lies at 1120. Lengths are in
    // UTF-8 bytes, not characters.
    if (PrintCalls().cairo_scaled_font_text_to_glyphs(run.face->ScaledFont(), run.x, run.y + run.face->Ascent(), run.text.c_str(),
                                         static_cast<int>(run.text.size()), &glyphs, &glyphCount, &clusters, &clusterCount,
                                         &flags) != CAIRO_STATUS_SUCCESS)
        return;
    PrintCalls().cairo_set_font_face(cairo, run.face->Face());
    // The size is in print units like the positions; the scale that WritePage sets on the context
    // turns both into points.
    PrintCalls().cairo_set_font_size(cairo, run.face->EmSize());
    PrintCalls().cairo_show_text_glyphs(cairo, run.text.c_str(), static_cast<int>(run.text.size()), glyphs, glyphCount, clusters,
                           clusterCount, flags);
    PrintCalls().cairo_glyph_free(glyphs);
    PrintCalls().cairo_text_cluster_free(clusters);
}

// Adds the outline to the current path without stroking it. rx and ry come in as the full width
// and height of the corner ellipse and are halved to radii here, then capped at half the box. A
// corner 100 wide on a box 60 wide gets min(50, 30) = 30.
void TraceRoundRectangle(cairo_t* cairo, double left, double top, double right, double bottom, double rx, double ry) {
    rx = std::min(rx / 2, (right - left) / 2);
    ry = std::min(ry / 2, (bottom - top) / 2);
    if (rx <= 0 || ry <= 0) {
        PrintCalls().cairo_rectangle(cairo, left, top, right - left, bottom - top);
        return;
    }
    // A quarter ellipse at each corner: a unit circle scaled to the corner.
    const double corners[4][3] = {{right - rx, top + ry, -M_PI / 2},
                                  {right - rx, bottom - ry, 0},
                                  {left + rx, bottom - ry, M_PI / 2},
                                  {left + rx, top + ry, M_PI}};
    // Starting a new sub-path keeps the first arc from being joined by a line to whatever point
    // the path ended at before.
    PrintCalls().cairo_new_sub_path(cairo);
    for (const auto& corner : corners) {
        PrintCalls().cairo_save(cairo);
        PrintCalls().cairo_translate(cairo, corner[0], corner[1]);
        PrintCalls().cairo_scale(cairo, rx, ry);
        PrintCalls().cairo_arc(cairo, 0, 0, 1, corner[2], corner[2] + M_PI / 2);
        // Restoring takes back the scale but keeps the path, so the later stroke has an even width
        // instead of one stretched with the corner.
        PrintCalls().cairo_restore(cairo);
    }
    PrintCalls().cairo_close_path(cairo);
}

// Closed shapes use only the first and last points, as opposite corners of their box; lines and
// polylines visit every point and stay open. Figures are outlined, not filled.
void DrawFigure(cairo_t* cairo, const PrintedFigure& figure) {
    if (figure.points.empty()) return;
    const POINT& first = figure.points.front();
    const POINT& last = figure.points.back();
    switch (figure.kind) {
    case PrintedFigureKind::Rectangle:
        PrintCalls().cairo_rectangle(cairo, first.x, first.y, last.x - first.x, last.y - first.y);
        break;
    case PrintedFigureKind::Oval:
        // Passing the whole box as the corner size makes the radii half its width and height, so
        // the four arcs meet and form an ellipse: a 200 by 100 box gets radii 100 and 50.
        TraceRoundRectangle(cairo, first.x, first.y, last.x, last.y, last.x - first.x, last.y - first.y);
        break;
    case PrintedFigureKind::RoundRectangle:
        TraceRoundRectangle(cairo, first.x, first.y, last.x, last.y, figure.cornerWidth, figure.cornerHeight);
        break;
    case PrintedFigureKind::Line:
    case PrintedFigureKind::Polyline:
        PrintCalls().cairo_move_to(cairo, first.x, first.y);
        for (const POINT& point : figure.points) PrintCalls().cairo_line_to(cairo, point.x, point.y);
        break;
    }
    PrintCalls().cairo_set_line_width(cairo, kOutlineWidth);
    // Stroking also clears the path, so the next figure starts with an empty one.
    PrintCalls().cairo_stroke(cairo);
}

void DrawPicture(cairo_t* cairo, const PrintedPicture& picture) {
    const qxwin::DecodedPicture& pixels = *picture.pixels;
    if (pixels.width <= 0 || pixels.height <= 0) return;
    // The decoded pixels are blue, green, red and a spare byte: cairo's RGB24 on this machine.
    const int stride = PrintCalls().cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, pixels.width);
    // cairo reads rows at the stride it is given, and the decoded rows are packed at four bytes a
    // pixel. A width cairo cannot handle gives -1 here, and the picture is left out.
    if (stride != pixels.width * 4) return;
    // The surface borrows the pixel buffer instead of copying it. The const_cast only meets the
    // signature: the image serves as a source and is not drawn on.
    cairo_surface_t* image = PrintCalls().cairo_image_surface_create_for_data(const_cast<BYTE*>(pixels.pixels.data()), CAIRO_FORMAT_RGB24,
                                                                  pixels.width, pixels.height, stride);
    PrintCalls().cairo_save(cairo);
    PrintCalls().cairo_translate(cairo, picture.box.left, picture.box.top);
    // After the scale one unit is one pixel, so painting at 0, 0 fills the box: 200 pixels across
    // a box 1000 units wide gives 5 units to a pixel.
    PrintCalls().cairo_scale(cairo, double(picture.box.right - picture.box.left) / pixels.width,
                double(picture.box.bottom - picture.box.top) / pixels.height);
    PrintCalls().cairo_set_source_surface(cairo, image, 0, 0);
    PrintCalls().cairo_paint(cairo);
    // Restoring also puts back the earlier source, so the context no longer refers to the image
    // when it is released below.
    PrintCalls().cairo_restore(cairo);
    PrintCalls().cairo_surface_destroy(image);
}

// Owns the cairo surface and context that write to the temporary file. Pages go in through
// WritePage, then either Finish closes the PDF and commits the file or Discard closes and removes
// it. Close clears both pointers, so a page handed over afterwards is refused.
class PdfOutput : public PrintOutput {
public:
    PdfOutput(const std::filesystem::path& destination, const std::string& title, const PrintPaper& paper)
        : file_(destination), paper_(paper) {
        if (!file_.Made()) return;
        // The page size is fixed here from the paper as it stands now; only the margin is read
        // again for each page.
        surface_ = PrintCalls().cairo_pdf_surface_create(file_.Temporary().c_str(), paper.width * kPointsPerUnit, paper.height * kPointsPerUnit);
        const std::string date = MetadataDate();
        PrintCalls().cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
        PrintCalls().cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATE_DATE, date.c_str());
        PrintCalls().cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_MOD_DATE, date.c_str());
        cairo_ = PrintCalls().cairo_create(surface_);
    }
    ~PdfOutput() override { Close(); }
    // cairo reports failure through the status of the object it returns, not through a null
    // pointer; null here means that the temporary file was not made.
    bool Made() const { return cairo_ != nullptr && PrintCalls().cairo_status(cairo_) == CAIRO_STATUS_SUCCESS; }

    bool WritePage(const PrintedPage& page) override {
        if (cairo_ == nullptr) return false;
        // The save and restore around the page keep the scale and margin from adding up from one
        // page to the next.
        PrintCalls().cairo_save(cairo_);
        PrintCalls().cairo_scale(cairo_, kPointsPerUnit, kPointsPerUnit);
        // Translating after the scale makes the margin count in print units: a margin of 250 moves
        // the origin by 18 points.
        PrintCalls().cairo_translate(cairo_, paper_.margin, paper_.margin);
        PrintCalls().cairo_set_source_rgb(cairo_, 0, 0, 0);
        // Pictures go first so that figures and then texts lie on top of them.
        for (const PrintedPicture& picture : page.pictures) DrawPicture(cairo_, picture);
        PrintCalls().cairo_set_source_rgb(cairo_, 0, 0, 0);
        for (const PrintedFigure& figure : page.figures) DrawFigure(cairo_, figure);
        for (const PrintedText& run : page.texts) DrawText(cairo_, run);
        PrintCalls().cairo_restore(cairo_);
        PrintCalls().cairo_show_page(cairo_);
        // A cairo context keeps its first error, so once a page fails each later page reports
        // failure too.
        return PrintCalls().cairo_status(cairo_) == CAIRO_STATUS_SUCCESS;
    }
    // The PDF has to be closed before the commit, as its end is written only then; a failed close
    // skips the commit.
    bool Finish() override { return Close() && file_.Commit(); }
    void Discard() override {
        Close();
        file_.Remove();
    }

private:
    // Ends the PDF: true when everything was written.
    bool Close() {
        if (surface_ == nullptr) return false;
        // The context's status has to be read before the context is destroyed. Finishing the
        // surface writes the rest of the file, so write errors show up only in the surface status
        // after it.
        const bool drawn = PrintCalls().cairo_status(cairo_) == CAIRO_STATUS_SUCCESS;
        PrintCalls().cairo_destroy(cairo_);
        PrintCalls().cairo_surface_finish(surface_);
        const bool written = drawn && PrintCalls().cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
        PrintCalls().cairo_surface_destroy(surface_);
        cairo_ = nullptr;
        surface_ = nullptr;
        return written;
    }

    PendingFile file_;
    // Held by reference, so the caller's paper has to outlive this object.
    const PrintPaper& paper_;  // the job's, read at each page: a margin set after the job opened holds
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cairo_ = nullptr;
};

}  // namespace

std::unique_ptr<PrintOutput> MakePdfOutput(const std::filesystem::path& destination, const std::string& title,
                                           const PrintPaper& paper) {
    auto output = std::make_unique<PdfOutput>(destination, title, paper);
    // A failed output is destroyed on this return, and its destructor closes whatever had been
    // opened.
    if (!output->Made()) return nullptr;
    return output;
}

}  // namespace qxvm
