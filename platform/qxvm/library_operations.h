// The run-time library's operations on library files (library_file.h): a library handle with
// one open entry at a time, read or written through the handle. An entry opened for writing
// collects what is written and stores it when it is closed, in one transaction. Every failure
// leaves its message for QXVM_LibErrorText, naming the file.
#pragma once

#include "platform/qxvm/heap.h"
#include "platform/qxvm/library_file.h"

#include <string>
#include <vector>

struct QXVM_Library;  // owned by the caller from LibOpen to LibClose
typedef QXVM_Library* QXVM_LIBRARY;

constexpr UINT QXVM_LIB_READ = 1;
constexpr UINT QXVM_LIB_WRITE = 3;

// LibEntryComment's record.
struct LibEntryCommentRecord {
    char Comment[256];
    DWORD Modified;  // seconds since 1970 UTC
    DWORD Size;
};

// LibEntryInfo's record: the size is the second word.
struct LibEntryInfoRecord {
    DWORD Kind;  // the entry's kind as the four bytes of its extension ("srw\0")
    DWORD Size;
    DWORD Modified;
};

// What the entry enumerations hand their callback for each entry.
struct LibEntryRecord {
    char Name[64];
    char Comment[256];
    DWORD Modified;
    DWORD Size;
};
typedef BOOL (*QXVM_LIBENUMPROC)(const LibEntryRecord* entry, void* context);  // FALSE stops

extern "C" {
int QXVM_LibCreate(QXVM_HEAP heap, const char* path, DWORD flags);  // 0 made, nonzero failed
QXVM_LIBRARY QXVM_LibOpen(QXVM_HEAP heap, const char* path, UINT mode, DWORD flags);  // null failed
void QXVM_LibClose(QXVM_LIBRARY library);  // closes an open entry first (a written one is stored)
const char* QXVM_LibPath(QXVM_LIBRARY library);

int QXVM_LibFindEntry(QXVM_LIBRARY library, const char* name);  // 0 when present
int QXVM_LibEntryOpen(QXVM_LIBRARY library, const char* name, UINT mode, DWORD flags);  // 0 when open
int QXVM_LibEntryRead(QXVM_LIBRARY library, void* buffer, DWORD size);                  // bytes, negative failed
int QXVM_LibEntryWrite(QXVM_LIBRARY library, const void* buffer, DWORD length);         // bytes written
int QXVM_LibEntryClose(QXVM_LIBRARY library);  // 0 closed (and stored when written), negative failed
int QXVM_LibEntryDelete(QXVM_LIBRARY library, const char* name);  // 0 deleted
int QXVM_LibEntryInfo(QXVM_LIBRARY library, const char* name, LibEntryInfoRecord* info);  // 0 found
int QXVM_LibEntryComment(QXVM_LIBRARY library, const char* name, LibEntryCommentRecord* record);  // 0 found
int QXVM_LibSetEntryComment(QXVM_LIBRARY library, const char* name, const char* comment);  // 0 set

// Every entry whose name matches the pattern (a regular expression searched in the name), by
// name; the number handed to the callback, negative when the library or the pattern fails.
int QXVM_LibEnumEntries(QXVM_LIBRARY library, const char* pattern, QXVM_LIBENUMPROC callback, void* context);
// The same on the library of that path, opened for reading for the walk.
int QXVM_FormOp5583(const char* path, const char* pattern, QXVM_LIBENUMPROC callback, void* context);

// A file opened by path as the kernel's OpenFile does (OF_EXIST tests that it exists; OF_CREATE
// with OF_WRITE creates or truncates it for writing): a handle for _lwrite and _lclose, or -1.
HFILE QXVM_OpenFile(const char* path, OFSTRUCT* record, UINT style);

// The message of the last failure of a library operation on this thread ("" when none).
const char* QXVM_LibErrorText(void);
}

namespace qxvm {
// Writes the entries through an open library, in one transaction; false with the message set.
bool WriteLibraryEntries(QXVM_LIBRARY library, const std::vector<LibraryEntry>& entries);
void SetLibraryError(std::string message);
}  // namespace qxvm
