// The font and PDF libraries of the print jobs (cairo with its FreeType back end, and
// fontconfig), loaded when the first job opens: a session that prints nothing does not map them
// (cairo brings about twenty libraries with it, a tenth of a short session's page faults and
// about 1.5 MiB of its resident memory).
#pragma once

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <string>

// The calls the print jobs make, each a member of PrintLibraries named after the call.
#define QXVM_PRINT_LIBRARY_CALLS(CALL)                                                                                     \
    CALL(cairo_arc)                                                                                                        \
    CALL(cairo_close_path)                                                                                                 \
    CALL(cairo_create)                                                                                                     \
    CALL(cairo_destroy)                                                                                                    \
    CALL(cairo_font_face_destroy)                                                                                          \
    CALL(cairo_font_options_create)                                                                                        \
    CALL(cairo_font_options_destroy)                                                                                       \
    CALL(cairo_font_options_set_hint_metrics)                                                                              \
    CALL(cairo_font_options_set_hint_style)                                                                                \
    CALL(cairo_format_stride_for_width)                                                                                    \
    CALL(cairo_ft_font_face_create_for_pattern)                                                                            \
    CALL(cairo_glyph_free)                                                                                                 \
    CALL(cairo_image_surface_create_for_data)                                                                              \
    CALL(cairo_line_to)                                                                                                    \
    CALL(cairo_matrix_init_identity)                                                                                       \
    CALL(cairo_matrix_init_scale)                                                                                          \
    CALL(cairo_move_to)                                                                                                    \
    CALL(cairo_new_sub_path)                                                                                               \
    CALL(cairo_paint)                                                                                                      \
    CALL(cairo_pdf_surface_create)                                                                                         \
    CALL(cairo_pdf_surface_set_metadata)                                                                                   \
    CALL(cairo_rectangle)                                                                                                  \
    CALL(cairo_restore)                                                                                                    \
    CALL(cairo_save)                                                                                                       \
    CALL(cairo_scale)                                                                                                      \
    CALL(cairo_scaled_font_create)                                                                                         \
    CALL(cairo_scaled_font_destroy)                                                                                        \
    CALL(cairo_scaled_font_extents)                                                                                        \
    CALL(cairo_scaled_font_text_extents)                                                                                   \
    CALL(cairo_scaled_font_text_to_glyphs)                                                                                 \
    CALL(cairo_set_font_face)                                                                                              \
    CALL(cairo_set_font_size)                                                                                              \
    CALL(cairo_set_line_width)                                                                                             \
    CALL(cairo_set_source_rgb)                                                                                             \
    CALL(cairo_set_source_surface)                                                                                         \
    CALL(cairo_show_page)                                                                                                  \
    CALL(cairo_show_text_glyphs)                                                                                           \
    CALL(cairo_status)                                                                                                     \
    CALL(cairo_stroke)                                                                                                     \
    CALL(cairo_surface_destroy)                                                                                            \
    CALL(cairo_surface_finish)                                                                                             \
    CALL(cairo_surface_status)                                                                                             \
    CALL(cairo_text_cluster_free)                                                                                          \
    CALL(cairo_toy_font_face_create)                                                                                       \
    CALL(cairo_translate)                                                                                                  \
    CALL(FcConfigSubstitute)                                                                                               \
    CALL(FcDefaultSubstitute)                                                                                              \
    CALL(FcFontList)                                                                                                       \
    CALL(FcFontMatch)                                                                                                      \
    CALL(FcFontSetDestroy)                                                                                                 \
    CALL(FcObjectSetBuild)                                                                                                 \
    CALL(FcObjectSetDestroy)                                                                                               \
    CALL(FcPatternAddInteger)                                                                                              \
    CALL(FcPatternAddString)                                                                                               \
    CALL(FcPatternCreate)                                                                                                  \
    CALL(FcPatternDestroy)

namespace qxvm {

// Holds one function pointer per entry of the call list, each null until the load in
// print_libraries.cpp fills it by looking up the symbol of the same name. That load walks the same
// list and stops at the first name it can't find, so after a failure the members before that name
// are set and those from it on are still null; the table is usable only as a whole, once
// LoadPrintLibraries has answered true. One instance serves the process: it is built once, a
// failed load is not tried again, and callers get it as a const reference.
struct PrintLibraries {
// The pointer's type comes from the library header's own declaration, so a call through the table
// is checked against the real signature while compiling. For cairo_paint this gives
// decltype(&::cairo_paint) cairo_paint = nullptr, a void (*)(cairo_t*). The operand of decltype is
// never evaluated, so naming the function here does not make the program link against the library.
// The leading :: makes the name mean the global function and not the member being declared under
// the same name. FcObjectSetBuild keeps its variable argument list, so its callers still end the
// list with a null.
#define QXVM_PRINT_LIBRARY_MEMBER(name) decltype(&::name) name = nullptr;
    // Adding a call means adding one entry to the list: this expansion then declares the member
    // and the one in print_libraries.cpp resolves it, so the two can't drift apart. The entry must
    // be declared by one of the headers included above, and a name listed twice would not compile
    // because the member would be declared twice. The order of entries matters only for which
    // missing call the error text names. The helper macro is undefined right after its use, while
    // the list macro has to stay defined because the loader expands it again.
    QXVM_PRINT_LIBRARY_CALLS(QXVM_PRINT_LIBRARY_MEMBER)
#undef QXVM_PRINT_LIBRARY_MEMBER
};

// Loads the libraries at the first ask: true when every call was found, else false with why.
bool LoadPrintLibraries(std::string& error);

// The loaded calls; only after LoadPrintLibraries succeeded (a job open has).
const PrintLibraries& PrintCalls();

}  // namespace qxvm
