/*
 * Turns rowsheet objects into stored bytes and back, and saves or finds those bytes as entries of
 * library files. Saving and loading share one layout, the format line followed directly by the
 * object's syntax.
 */
#include "platform/qxrse/rowsheet_store.h"

#include <string>
#include <string_view>

#include "platform/qxrse/grid_objects.h"
#include "platform/qxrse/rowsheet_object.h"
#include "platform/qxvm/library_file.h"

namespace qxrse {

RowsheetObject* ObjectOfStoredBytes(const std::string& bytes) {
    constexpr std::string_view kFormat = QXRSE_STORED_FORMAT_LINE;
    // For bytes shorter than the format line, substr gives what there is and the comparison fails,
    // so the later substr never starts past the end.
    if (std::string_view(bytes).substr(0, kFormat.size()) != kFormat) return nullptr;
    std::string error;
    RowsheetObject* object = RowsheetObject::FromSyntax(std::string_view(bytes).substr(kFormat.size()), error);
    // The object matches its stored syntax at this point, so it starts out as unmodified.
    if (object != nullptr) object->syntaxModified = false;
    return object;
}

std::string StoredBytesOf(const RowsheetObject& object) { return QXRSE_STORED_FORMAT_LINE + object.Syntax(); }

}  // namespace qxrse

int QXRSE_SaveObject(QXRSE_OBJECT object, const char* libraryPath, const char* entryName) {
    if (object == nullptr || libraryPath == nullptr || entryName == nullptr) return -1;
    std::string error;
    auto library = qxvm::LibraryFile::Open(libraryPath, true, error);
    if (!library) return -1;
    qxvm::LibraryEntry entry;
    entry.name = entryName;
    entry.kind = "rso";
    entry.data = qxrse::StoredBytesOf(*object);
    return library->Write({entry}, {}, error) ? 0 : -1;
}

QXRSE_OBJECT QXRSE_LoadObject(const char* const* libraries, DWORD count, const char* name, ClassTableRecord*) {
    if (libraries == nullptr || name == nullptr || name[0] == '\0') return nullptr;
    const std::string entryName = std::string(name) + ".rso";
    for (DWORD i = 0; i < count; ++i) {
        // For each library in turn the engine's own objects are asked first, before the path is
        // opened as a library file.
        if (QXRSE_OBJECT engineObject = qxrse::LoadEngineObject(libraries[i], name)) return engineObject;
        std::string error;
        auto library = libraries[i] != nullptr ? qxvm::LibraryFile::Open(libraries[i], false, error) : nullptr;
        // A null path or a library that does not open is passed over, and the search goes on with
        // the next.
        if (!library) continue;
        auto entry = library->Find(entryName, error);
        // The first entry found decides: if its bytes are no stored object the result is null,
        // even when a later library holds a good one.
        if (entry) return qxrse::ObjectOfStoredBytes(entry->data);
    }
    return nullptr;
}
