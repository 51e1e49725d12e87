/*
 * Copies library paths kept by the host into caller buffers and keeps a library search list per
 * application. The getters differ only in the host they ask and the field they name to
 * FillLibrary. Both list functions reach the host's map through ApplicationKey, so an entry is
 * found however the library's case was typed.
 */
#include "platform/qxdev/library_lookups.h"

#include <cstring>
#include <string>

#include "platform/host/context_record.h"
#include "platform/host/host_environment.h"
#include "platform/qxvm/heap.h"
#include "platform/qxvm/library_entries.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

using LibraryOf = const std::string& (*)(const qxhost::LibrarySettings&);

BOOL FillLibrary(const qxhost::HostEnvironment* host, LibraryOf field, LPSTR buffer) {
    if (buffer == nullptr) return FALSE;
    // Emptied before the other tests, so each later FALSE leaves an empty text and not the
    // buffer's old content.
    buffer[0] = '\0';
    if (host == nullptr) return FALSE;
    const std::string& path = field(host->Libraries());
    if (path.empty() || path.size() >= MAX_PATH) return FALSE;
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return TRUE;
}

const qxhost::HostEnvironment* HostOf(const ContextRecord* context) {
    return context != nullptr ? context->Host : nullptr;
}

// Only the library part is lowered: "Main.LIB" and "Shop" give "main.lib|Shop", so names differing
// in case are separate entries. Null counts as empty.
std::string ApplicationKey(const char* library, const char* name) {
    std::string key = library == nullptr ? "" : library;
    std::transform(key.begin(), key.end(), key.begin(), [](char c) { return char(std::tolower(uint8_t(c))); });
    return key + "|" + (name == nullptr ? "" : name);
}

}  // namespace

char* QXDEV_GetLibraryList(ContextRecord* context, const char* library, const char* name) {
    if (context == nullptr || context->Host == nullptr) return nullptr;
    const auto& lists = context->Host->ApplicationLibraryLists();
    auto found = lists.find(ApplicationKey(library, name));
    return found == lists.end() ? nullptr : QXVM_HeapStrDup(context->Heap, found->second.c_str(), 0);
}

BOOL QXDEV_SetLibraryList(ContextRecord* context, const char* library, const char* name, const char* list) {
    if (context == nullptr || context->Host == nullptr || list == nullptr) return FALSE;
    // Stored before the test for the current library, so the list is kept for other applications
    // too; an earlier one is replaced.
    context->Host->ApplicationLibraryLists()[ApplicationKey(library, name)] = list;
    bool current = library != nullptr && lstrcmpiA(library, context->Host->Libraries().currentLibrary.c_str()) == 0;
    if (!current) return TRUE;
    std::vector<std::string> paths;
    // Empty pieces are dropped: "a;;b;" gives a and b.
    for (size_t start = 0; start <= std::strlen(list);) {
        size_t end = std::string(list).find(';', start);
        std::string path = std::string(list).substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!path.empty()) paths.push_back(path);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Pointers are taken only once paths is complete, since its growth could move the strings they
    // point into.
    std::vector<const char*> texts;
    for (const std::string& path : paths) texts.push_back(path.c_str());
    QXVM_SetLibraryList(context->ClassTable, texts.data(), DWORD(texts.size()));
    return TRUE;
}

BOOL QXDEV_GetCurrentLibrary(ContextRecord* context, LPSTR buffer) {
    return FillLibrary(HostOf(context), [](const qxhost::LibrarySettings& l) -> const std::string& { return l.currentLibrary; }, buffer);
}

BOOL QXDEV_GetWorkLibrary(ContextRecord* context, LPSTR buffer) {
    return FillLibrary(HostOf(context), qxhost::WorkLibraryOf, buffer);
}

BOOL QXDEV_GetStyleLibrary(LPSTR buffer) {
    return FillLibrary(qxhost::RunningHost(), [](const qxhost::LibrarySettings& l) -> const std::string& { return l.styleLibrary; }, buffer);
}

BOOL QXDEV_StoreApplication(ContextRecord*, const char*, const char*, DWORD, DWORD) { return FALSE; }
