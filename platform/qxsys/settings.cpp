/*
 * Reads and writes single settings for a caller's context, on top of the two settings files that
 * belong to it. Each operation picks its file through StoreOf, and a missing store, section or key
 * name is then treated like a missing value. Reads fall back to the caller's default, while writes
 * answer FALSE. Texts go out through CopyToBuffer, which does the cutting and the termination.
 */
#include "platform/qxsys/settings.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/qxsys/settings_stores.h"

namespace {

constexpr int kNoKeyValue = -1;

// The longest start of the text that fits in `room` bytes without splitting a character.
size_t FittingLength(const std::string& text, size_t room) {
    if (text.size() <= room) return text.size();
    size_t length = 0;
    while (length < room) {
        // A lead byte takes its trail byte along. With room 3, two single bytes and then a
        // double-byte character give 2, because 2 + 2 would pass the room.
        size_t step = IsDBCSLeadByte(static_cast<BYTE>(text[length])) && length + 1 < text.size() ? 2 : 1;
        if (length + step > room) break;
        length += step;
    }
    return length;
}

DWORD CopyToBuffer(const std::string& text, LPSTR buffer, DWORD size) {
    // A size of 0 must leave here, since size - 1 below would wrap to a huge room.
    if (buffer == nullptr || size == 0) return 0;
    size_t length = FittingLength(text, size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<DWORD>(length);
}

using Store = qxsys::SettingsFile qxsys::SettingsStores::*;

// The context's store of that kind, or null when it has none or a name is missing.
qxsys::SettingsFile* StoreOf(Store store, ContextRecord* context, LPCSTR section, LPCSTR key) {
    // The member pointer selects the profile or the keys file, so both kinds share the same
    // checks.
    qxsys::SettingsStores* stores = qxsys::SettingsFor(context);
    return stores == nullptr || section == nullptr || key == nullptr ? nullptr : &(stores->*store);
}

std::optional<std::string> Read(Store store, ContextRecord* context, LPCSTR section, LPCSTR key) {
    qxsys::SettingsFile* file = StoreOf(store, context, section, key);
    return file == nullptr ? std::nullopt : file->Get(section, key);
}

std::string TextOr(LPCSTR text) { return text == nullptr ? std::string() : std::string(text); }

}  // namespace

int QXSYS_GetProfileInt(ContextRecord* context, LPCSTR section, LPCSTR key, int defaultValue) {
    std::optional<std::string> value = Read(&qxsys::SettingsStores::profile, context, section, key);
    if (!value) return defaultValue;
    const char* start = value->c_str();
    char* end = nullptr;
    long long number = std::strtoll(start, &end, 10);
    // Nothing was read as a number, as with "abc" or an empty value. Text after the digits is
    // ignored: "12px" gives 12.
    if (end == start) return defaultValue;
    // Values outside int are held at its limits, so "3000000000" gives 2147483647.
    return static_cast<int>(number < INT_MIN ? INT_MIN : number > INT_MAX ? INT_MAX : number);
}

DWORD QXSYS_GetProfileString(ContextRecord* context, LPCSTR section, LPCSTR key, LPCSTR defaultText,
                             LPSTR buffer, DWORD size) {
    std::optional<std::string> value = Read(&qxsys::SettingsStores::profile, context, section, key);
    return CopyToBuffer(value ? *value : TextOr(defaultText), buffer, size);
}

BOOL QXSYS_SetProfileString(ContextRecord* context, LPCSTR section, LPCSTR key, LPCSTR text) {
    qxsys::SettingsFile* file = StoreOf(&qxsys::SettingsStores::profile, context, section, key);
    // A null text is refused here; it does not remove the key as it does in QXSYS_SetKeyValue.
    return file != nullptr && text != nullptr && file->Set(section, key, text);
}

int QXSYS_GetKeyValue(ContextRecord* context, LPCSTR keyPath, LPCSTR valueName, LPCSTR defaultText,
                      LPSTR buffer, DWORD size) {
    std::optional<std::string> value = Read(&qxsys::SettingsStores::keys, context, keyPath, valueName);
    DWORD copied = CopyToBuffer(value ? *value : TextOr(defaultText), buffer, size);
    // An empty stored value answers 0, which keeps it apart from a missing one.
    return value ? static_cast<int>(copied) : kNoKeyValue;
}

BOOL QXSYS_SetKeyValue(ContextRecord* context, LPCSTR keyPath, LPCSTR valueName, LPCSTR text) {
    qxsys::SettingsFile* file = StoreOf(&qxsys::SettingsStores::keys, context, keyPath, valueName);
    if (file == nullptr) return FALSE;
    // Removing a value that is not there also answers TRUE.
    return text == nullptr ? file->Remove(keyPath, valueName) : file->Set(keyPath, valueName, text);
}
