/*
 * Turns a transaction's display formats into an edit-menu text with parallel lists of names and
 * format values, and offers it through shGetFormats under a library name registered at start-up. A
 * value type is first mapped to a format kind, then the formats of that kind are gathered. A short
 * fallback menu stands in when there is no transaction, the status reports a failure or no format
 * matches.
 */
#include "platform/qxrsp/format_list.h"

#include <cstring>

#include "platform/host/host_environment.h"
#include "platform/qxvm/qxvm.h"
#include "platform/win32/stand_in_modules.h"

namespace {

constexpr char kGeneralChoice[] = "[General]";
constexpr char kLibraryFileName[] = "qxrsp90.dll";

std::string MenuText(const std::string& items, const std::string& values) {
    return "Style=EditMenu\tItems=" + items + "\tValues=" + values;
}

// A current format "0.00" gives "0.00|[General]" for both lists; null, empty or "[General]" itself
// gives the single entry, so that choice is not listed twice.
std::string FallbackMenu(const char* current) {
    if (current != nullptr && *current != '\0' && std::strcmp(current, kGeneralChoice) != 0)
        return MenuText(std::string(current) + "|" + kGeneralChoice, std::string(current) + "|" + kGeneralChoice);
    return MenuText(kGeneralChoice, kGeneralChoice);
}

struct TypeKind {
    LONG valueType;
    DWORD kind;
};
// char, number, datetime, date, time, timestamp, decimal, ulong, long, real.
constexpr TypeKind kTypeKinds[] = {{1, 80}, {2, 81}, {3, 84}, {4, 82}, {5, 83}, {6, 80}, {10, 81}, {11, 81}, {12, 81}, {13, 81}};

FARPROC LibraryEntry(const char* name) {
    return name != nullptr && std::strcmp(name, "shGetFormats") == 0 ? reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&shGetFormats)) : nullptr;
}

// The library can be loaded while this code is in the process.
struct Registration {
    Registration() { qxwin::RegisterStandInModule(kLibraryFileName, LibraryEntry); }
    ~Registration() { qxwin::UnregisterStandInModule(kLibraryFileName, LibraryEntry); }
};
// Its construction at start-up makes the library name known; its destruction withdraws the same
// name and lookup function.
const Registration kRegistration;

}  // namespace

namespace qxrsp {

std::string DisplayFormatMenu(DbTransaction* transaction, DWORD kind, const char* current) {
    if (transaction == nullptr) return FallbackMenu(current);
    // The list is loaded on first use and kept in the transaction for later calls.
    if (transaction->DisplayFormats == nullptr) QXVM_LoadFormatList(transaction);
    if (transaction->Status != 0) return FallbackMenu(current);
    std::string items, values;
    bool currentListed = false;
    QXVM_HashPosition position = 0;
    for (void* value = QXVM_HashTableFirst(transaction->DisplayFormats, &position, nullptr); value != nullptr;
         value = QXVM_HashTableNext(transaction->DisplayFormats, &position, nullptr)) {
        const auto* format = static_cast<const QXVM_DisplayFormat*>(value);
        if (DWORD(format->Kind) != kind) continue;
        // Both lists take the same separator, so the entry at a given place in Items belongs to
        // the one at that place in Values.
        const char* separator = items.empty() && values.empty() ? "" : "|";
        items += separator + format->Name;
        values += separator + format->Format;
        currentListed = currentListed || (current != nullptr && format->Format == current);
    }
    if (items.empty() && values.empty()) return FallbackMenu(current);
    // A current format outside the list is appended under its own text, so the menu still offers
    // it. The match is by format text, not by name.
    if (current != nullptr && *current != '\0' && !currentListed) {
        items += std::string("|") + current;
        values += std::string("|") + current;
    }
    return MenuText(items, values);
}

// Types 2 and 10 to 13 share kind 81; an unlisted type such as 7 gives 0.
DWORD FormatKindOfValueType(LONG valueType) {
    for (const TypeKind& row : kTypeKinds)
        if (row.valueType == valueType) return row.kind;
    return 0;
}

}  // namespace qxrsp

char* shGetFormats(HWND, const char*, LONG dataType) {
    qxhost::HostEnvironment* host = qxhost::RunningHost();
    ContextRecord* context = host != nullptr ? host->Context() : nullptr;
    if (context == nullptr || context->Heap == nullptr) return nullptr;
    // Null for the current format means that no entry is added for it.
    const std::string menu = qxrsp::DisplayFormatMenu(context->Database, qxrsp::FormatKindOfValueType(dataType), nullptr);
    return QXVM_HeapStrDup(context->Heap, menu.c_str(), 0);
}
