#include "platform/qxdev/library_lookups.h"

#include <cstring>
#include <string>

#include "platform/host/context_record.h"
#include "platform/host/host_environment.h"

namespace {

using LibraryField = std::string qxhost::LibrarySettings::*;

BOOL FillLibrary(const qxhost::HostEnvironment* host, LibraryField field, LPSTR buffer) {
    if (buffer == nullptr) return FALSE;
    buffer[0] = '\0';
    if (host == nullptr) return FALSE;
    const std::string& path = host->Libraries().*field;
    if (path.empty() || path.size() >= MAX_PATH) return FALSE;
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return TRUE;
}

const qxhost::HostEnvironment* HostOf(const ContextRecord* context) {
    return context != nullptr ? context->Host : nullptr;
}

}  // namespace

BOOL QXDEV_GetCurrentLibrary(ContextRecord* context, LPSTR buffer) {
    return FillLibrary(HostOf(context), &qxhost::LibrarySettings::currentLibrary, buffer);
}

BOOL QXDEV_GetWorkLibrary(ContextRecord* context, LPSTR buffer) {
    return FillLibrary(HostOf(context), &qxhost::LibrarySettings::workLibrary, buffer);
}

BOOL QXDEV_GetStyleLibrary(LPSTR buffer) {
    return FillLibrary(qxhost::RunningHost(), &qxhost::LibrarySettings::styleLibrary, buffer);
}
