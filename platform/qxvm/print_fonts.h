// The print job's fonts: a face named by the job's caller is matched through fontconfig among
// the installed fonts (a face that is not installed falls back to DejaVu Sans Mono when its name
// says a fixed pitch, to DejaVu Sans otherwise) and drawn through cairo's FreeType back end.
// PrintFont measures with hinted advances in print units, the same glyph places that the PDF
// shows, so what the reports measure is what the page shows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/win32/windows.h"

// cairo's own declarations, so that this header does not need cairo's.
typedef struct _cairo_font_face cairo_font_face_t;
typedef struct _cairo_scaled_font cairo_scaled_font_t;

namespace qxvm {

constexpr char kDefaultPrintFace[] = "DejaVu Sans Mono";
constexpr char kProportionalPrintFace[] = "DejaVu Sans";
constexpr LONG kBoldPrintWeight = 600;  // this weight and above draws bold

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
    cairo_font_face_t* Face() const { return face_; }
    cairo_scaled_font_t* ScaledFont() const { return scaled_; }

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
