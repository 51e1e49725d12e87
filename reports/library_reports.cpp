#include "reports/library_reports.h"

#include <string>

#include "reports/report_text.h"

namespace {

// The module's text of the id, or the given text when the id is 0 (or names no text).
std::string TextOf(UINT id, const char* given) {
    const std::string loaded = id != 0 ? PW_LoadText(id) : "";
    return !loaded.empty() ? loaded : given != nullptr ? given : "";
}

}  // namespace

int PW_MessageBox(HWND owner, UINT textId, const char* text, UINT captionId, const char* caption, UINT style) {
    const std::string shownText = TextOf(textId, text);
    const std::string shownCaption = TextOf(captionId, caption);
    return MessageBoxA(owner, shownText.c_str(), shownCaption.c_str(), style);
}
