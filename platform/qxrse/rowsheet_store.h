// Stored rowsheet objects: a library entry "NAME.rso" holds the engine's format line and the
// object's written syntax.
#pragma once

#include "platform/qxrse/rowsheet_objects.h"
#include "platform/win32/windows.h"

struct ClassTableRecord;

// The first line of every stored rowsheet object.
inline constexpr char QXRSE_STORED_FORMAT_LINE[] = "qxrso 1\r\n";

extern "C" {
// Writes the object as the entry (one transaction); 0 when stored, -1 when not.
int QXRSE_SaveObject(QXRSE_OBJECT object, const char* libraryPath, const char* entryName);
// The engine's own object of that name when the library is its object library
// ("qxrso90.dll", grid_objects.h), else the object stored as "NAME.rso" in the first library of the list that holds that entry, one
// reference for the caller; null when no library holds it or its bytes are no stored object.
QXRSE_OBJECT QXRSE_LoadObject(const char* const* libraries, DWORD count, const char* name, ClassTableRecord* table);
}

namespace qxrse {
// The object of stored bytes, one reference for the caller; null when they are none.
RowsheetObject* ObjectOfStoredBytes(const std::string& bytes);
std::string StoredBytesOf(const RowsheetObject& object);
}  // namespace qxrse
