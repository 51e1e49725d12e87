#include "framework/module/module_strings.h"

#include "framework/module/module_startup.h"

std::string QXWS_LoadModuleString(UINT id, int capacity) {
    std::string text(static_cast<size_t>(capacity), '\0');
    int length = LoadStringA(g_qxwsProcess.workspaceInstance, id, text.data(), capacity);
    text.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return text;
}
