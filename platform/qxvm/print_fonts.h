// The print job's fonts: a face named by the job's caller is matched through fontconfig among
// the installed fonts (a face that is not installed falls back to DejaVu Sans Mono when its name
// says a fixed pitch, to DejaVu Sans otherwise) and drawn through cairo's FreeType back end.
// PrintFont measures with hinted advances in print units, the same glyph places that the PDF
// shows, so what the reports measure is what the page shows.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win32/windows.h"

namespace qxvm {

constexpr char kDefaultPrintFace[] = "DejaVu Sans Mono";
constexpr char kProportionalPrintFace[] = "DejaVu Sans";
constexpr LONG kBoldPrintWeight = 600;  // this weight and above draws bold

// Glyphs of one text placed in print units, with the clusters that tie them to the UTF-8 text.
struct PlacedGlyphs {
    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> clusters;
    cairo_text_cluster_flags_t flags = cairo_text_cluster_flags_t(0);
};

// One font of a job: a face at an em size in print units. Owns its cairo scaled font.
class PrintFont {
public:
    // The face the name matches (empty: the default face) at that height in print units.
    PrintFont(const std::string& requestedFace, double emSize, LONG weight);
    ~PrintFont();
    PrintFont(const PrintFont&) = delete;
    PrintFont& operator=(const PrintFont&) = delete;

    const std::string& Family() const { return family_; }
    bool Bold() const { return bold_; }
    double EmSize() const { return emSize_; }
    LONG LineHeight() const { return lineHeight_; }
    LONG Ascent() const;
    // The advance of the UTF-8 text, in print units.
    LONG Width(const std::string& utf8) const;
    // The text's glyphs with their baseline starting at (x, baseline).
    PlacedGlyphs Place(const std::string& utf8, double x, double baseline) const;
    cairo_font_face_t* Face() const { return face_; }

private:
    std::string family_;
    bool bold_ = false;
    double emSize_ = 0;
    LONG lineHeight_ = 0;
    cairo_font_face_t* face_ = nullptr;
    cairo_scaled_font_t* scaled_ = nullptr;
};

// The family fontconfig would give for the name: the installed family of that name, else the
// fallback for the name (fixed pitch for "Courier", "Mono", "cpi"), and the default for "".
std::string MatchPrintFamily(const std::string& requestedFace);

}  // namespace qxvm
