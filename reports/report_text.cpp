/*
 * Builds texts as std::string, so callers need not size a buffer for a formatted or converted
 * text.
 */
#include "reports/report_text.h"

#include <cstdarg>
#include <cstdio>

#include "framework/module/module_startup.h"

std::string PW_FormatText(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list measuring;
    // The measuring pass uses up its argument list, so it works on a copy and the writing pass
    // takes the original.
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    // The extra 1 covers the terminator; a negative length, vsnprintf's error result, leaves the
    // text empty.
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    return text;
}

std::string PW_LoadText(UINT id) {
    char text[1024] = {};
    return LoadStringA(g_qxwsProcess.reportsInstance, id, text, sizeof text) > 0 ? text : "";
}

std::string PW_WithCrLf(std::string_view text) {
    std::string lines;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n' && (at == 0 || text[at - 1] != '\r')) lines += '\r';
        lines += text[at];
    }
    return lines;
}
