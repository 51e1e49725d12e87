/*
 * Chooses an installed font for a requested face and builds the cairo objects that measure it.
 * MatchPrintFamily settles the family name, MatchedFace has fontconfig find a font of that family
 * and weight, and the PrintFont constructor scales it to print units; Ascent and Width then read
 * from that scaled font. The fontconfig and cairo calls go through PrintCalls(), so the print
 * libraries have to be loaded before a PrintFont is made.
 */
#include "platform/qxvm/print_fonts.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/qxvm/print_libraries.h"

namespace qxvm {

namespace {

std::string Lowered(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Words in a face's name that say it has a fixed pitch.
bool SaysFixedPitch(const std::string& face) {
    static const char* const kFixedWords[] = {"courier", "mono", "cpi"};
    const std::string lowered = Lowered(face);
    return std::ranges::any_of(kFixedWords, [&](const char* word) { return lowered.find(word) != std::string::npos; });
}

// Lists the fonts of exactly this family in the current configuration. FcFontMatch would not do
// here: it gives the nearest font it has, whatever the name asked for.
bool FamilyInstalled(const std::string& family) {
    FcPattern* pattern = PrintCalls().FcPatternCreate();
    PrintCalls().FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* objects = PrintCalls().FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = PrintCalls().FcFontList(nullptr, pattern, objects);
    const bool installed = fonts != nullptr && fonts->nfont > 0;
    if (fonts != nullptr) PrintCalls().FcFontSetDestroy(fonts);
    PrintCalls().FcObjectSetDestroy(objects);
    PrintCalls().FcPatternDestroy(pattern);
    return installed;
}

// The fontconfig match of the family at that weight, as a cairo face (owned by the caller).
cairo_font_face_t* MatchedFace(const std::string& family, bool bold) {
    FcPattern* pattern = PrintCalls().FcPatternCreate();
    PrintCalls().FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    PrintCalls().FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    PrintCalls().FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions have to run before FcFontMatch: the first applies the configuration's
    // rules, the second fills in what the pattern leaves open.
    PrintCalls().FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    PrintCalls().FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = PrintCalls().FcFontMatch(nullptr, pattern, &result);
    PrintCalls().FcPatternDestroy(pattern);
    // With no match, cairo's toy face of the same name and weight stands in, so the caller still
    // gets a face to own.
    if (match == nullptr) return PrintCalls().cairo_toy_font_face_create(family.c_str(), CAIRO_FONT_SLANT_NORMAL,
                                                            bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_font_face_t* face = PrintCalls().cairo_ft_font_face_create_for_pattern(match);
    // The cairo face holds its own reference to the pattern, so ours is given up here.
    PrintCalls().FcPatternDestroy(match);
    return face;
}

}  // namespace

std::string MatchPrintFamily(const std::string& requestedFace) {
    if (requestedFace.empty()) return kDefaultPrintFace;
    if (FamilyInstalled(requestedFace)) return requestedFace;
    // A missing "Courier 10cpi" goes to the fixed-pitch face, a missing "Arial" to the
    // proportional one.
    return SaysFixedPitch(requestedFace) ? kDefaultPrintFace : kProportionalPrintFace;
}

PrintFont::PrintFont(const std::string& requestedFace, double emSize, LONG weight)
    : family_(MatchPrintFamily(requestedFace)), bold_(weight >= kBoldPrintWeight), emSize_(emSize),
      lineHeight_(std::lround(emSize)) {
    face_ = MatchedFace(family_, bold_);
    cairo_matrix_t fontMatrix;
    cairo_matrix_t deviceMatrix;
    PrintCalls().cairo_matrix_init_scale(&fontMatrix, emSize, emSize);
    // With an identity device matrix one device unit is one print unit, which is what makes metric
    // hinting round advances to whole print units.
    PrintCalls().cairo_matrix_init_identity(&deviceMatrix);
    // Advances rounded to whole print units, the places the PDF draws the glyphs at.
    cairo_font_options_t* options = PrintCalls().cairo_font_options_create();
    PrintCalls().cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    PrintCalls().cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    scaled_ = PrintCalls().cairo_scaled_font_create(face_, &fontMatrix, &deviceMatrix, options);
    PrintCalls().cairo_font_options_destroy(options);
}

PrintFont::~PrintFont() {
    PrintCalls().cairo_scaled_font_destroy(scaled_);
    PrintCalls().cairo_font_face_destroy(face_);
}

LONG PrintFont::Ascent() const {
    cairo_font_extents_t extents{};
    PrintCalls().cairo_scaled_font_extents(scaled_, &extents);
    return std::lround(extents.ascent);
}

LONG PrintFont::Width(const std::string& utf8) const {
    if (utf8.empty()) return 0;
    cairo_text_extents_t extents{};
    PrintCalls().cairo_scaled_font_text_extents(scaled_, utf8.c_str(), &extents);
    // Uses the pen advance rather than the ink extents, so leading and trailing spaces count.
    return std::lround(extents.x_advance);
}

}  // namespace qxvm

// fontconfig keeps what it parsed of its configuration files for the life of the process and
// leaves some of it unreachable; under the leak checker that is reported as fontconfig's own.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QX_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(QX_LEAK_CHECKED)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
