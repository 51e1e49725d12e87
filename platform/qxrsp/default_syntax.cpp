/*
 * Builds a default syntax text by joining the style part of one presentation to a block of object
 * defaults that all presentations share, and copies it into the caller's buffer whole or not at
 * all.
 */
#include "platform/qxrsp/default_syntax.h"

#include <cstring>
#include <string>

namespace {

constexpr char kObjectDefaults[] =
    " rowsheet(color=16777215)"
    " header(color=\"16777215\") detail(color=\"16777215\") summary(color=\"16777215\") footer(color=\"16777215\")"
    " column(border=\"0\" color=\"0\" alignment=\"0\" font.face=\"Arial\" font.height=\"-10\")"
    " text(border=\"0\" color=\"0\" font.face=\"Arial\" font.height=\"-10\")";

struct Presentation {
    int code;
    const char* style;
};
constexpr Presentation kPresentations[] = {
    {QXRSP_PRESENTATION_FORM, "style(type=form)"},
    {QXRSP_PRESENTATION_GRID, "style(type=grid)"},
};

}  // namespace

BOOL QXRSP_GetDefaultSyntax(ContextRecord*, int presentation, char* buffer, DWORD size) {
    if (buffer == nullptr || size == 0) return FALSE;
    buffer[0] = '\0';
    for (const Presentation& known : kPresentations) {
        if (known.code != presentation) continue;
        const std::string text = std::string(known.style) + kObjectDefaults;
        // The size must exceed the text's length to leave room for the terminating zero; a buffer
        // that is too small keeps the empty text set above.
        if (text.size() >= size) return FALSE;
        std::memcpy(buffer, text.c_str(), text.size() + 1);
        return TRUE;
    }
    return FALSE;
}
