/*
 * Reads string resources through the workspace instance, so the process attach must have run
 * first; formatted texts are measured by one snprintf pass and written by a second.
 */
#include "framework/module/module_strings.h"

#include <cstdio>

#include "framework/module/module_startup.h"

std::string QXWS_LoadModuleString(UINT id, int capacity) {
    std::string text(static_cast<size_t>(capacity), '\0');
    int length = LoadStringA(g_qxwsProcess.workspaceInstance, id, text.data(), capacity);
    text.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return text;
}

std::string QXWS_FormatModuleString(UINT id, const char* first, const char* second) {
    const std::string format = QXWS_LoadModuleString(id, 1024);
    const int size = std::snprintf(nullptr, 0, format.c_str(), first, second);
    if (size <= 0) return format;
    // The extra byte takes snprintf's terminator and is cut off again below.
    std::string text(size_t(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), format.c_str(), first, second);
    text.resize(size_t(size));
    return text;
}
