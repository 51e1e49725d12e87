/*
 * C entry points that turn library calls into LibraryFile calls, catching refusals and passing the
 * error text on through one per-thread string. A handle buffers one entry: opening for reading
 * loads the whole entry into memory and reads walk through it, while opening for writing starts an
 * empty buffer that reaches the file only at close. Lookups, deletions, comments and enumeration
 * go straight to the file and leave that buffer alone, so an entry still being written is not seen
 * by them until it is closed.
 */
#include "platform/qxvm/library_operations.h"

#include "platform/qxvm/library_file.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <regex>
#include <string>

// The open library and its one open entry: the entry's bytes and the read position, or the
// bytes written so far.
struct QXVM_Library {
    // Set by QXVM_LibOpen before the handle is given out, so the operations check the handle for
    // null but not this.
    std::unique_ptr<qxvm::LibraryFile> file;
    bool entryOpen = false;
    // Means something only while entryOpen is true; a close leaves the old value behind.
    bool entryWriting = false;
    std::string entryName;
    std::string entryComment;
    std::string entryData;
    // Never passes entryData.size(), which keeps the subtraction in QXVM_LibEntryRead from
    // wrapping around.
    size_t readPosition = 0;
};

namespace {

// A success does not clear it, so the text is meaningful only right after a call that reported
// failure.
thread_local std::string lastError;

int Fail(const std::string& message, int result = -1) {
    lastError = message;
    return result;
}

// Cuts text that does not fit and always terminates it: a 300-byte comment copied into a 256-byte
// field keeps its first 255 bytes. The size must be at least 1.
void CopyText(char* target, size_t size, const std::string& text) {
    size_t length = std::min(text.size(), size - 1);
    std::memcpy(target, text.data(), length);
    target[length] = '\0';
}

// The entry, without its data unless asked for.
std::optional<qxvm::LibraryEntry> FindEntry(QXVM_LIBRARY library, const char* name, bool withData = false) {
    if (library == nullptr || name == nullptr) return std::nullopt;
    std::string error;
    auto entry = library->file->Find(name, error, withData);
    // An empty error means the file was read properly but holds no such entry, so the message is
    // made here.
    if (!entry) lastError = error.empty() ? qxvm::NoEntryText(library->file->Path(), name) : error;
    return entry;
}

}  // namespace

extern "C" {

int QXVM_LibCreate(QXVM_HEAP, const char* path, DWORD) {
    if (path == nullptr) return Fail("No library file was named.", 1);
    std::string error;
    return qxvm::LibraryFile::Create(path, error) ? 0 : Fail(error, 1);
}

QXVM_LIBRARY QXVM_LibOpen(QXVM_HEAP, const char* path, UINT mode, DWORD) {
    if (path == nullptr) {
        Fail("No library file was named.");
        return nullptr;
    }
    std::string error;
    // Any mode other than QXVM_LIB_WRITE opens the library for reading.
    auto file = qxvm::LibraryFile::Open(path, mode == QXVM_LIB_WRITE, error);
    if (!file) {
        Fail(error);
        return nullptr;
    }
    auto library = new QXVM_Library;
    library->file = std::move(file);
    return library;
}

void QXVM_LibClose(QXVM_LIBRARY library) {
    if (library == nullptr) return;
    // Must come before the delete: the bytes of an entry being written exist only in the handle.
    if (library->entryOpen) QXVM_LibEntryClose(library);
    delete library;
}

// The text belongs to the handle and is gone after QXVM_LibClose.
const char* QXVM_LibPath(QXVM_LIBRARY library) { return library == nullptr ? "" : library->file->Path().c_str(); }

int QXVM_LibFindEntry(QXVM_LIBRARY library, const char* name) { return FindEntry(library, name) ? 0 : -1; }

int QXVM_LibEntryOpen(QXVM_LIBRARY library, const char* name, UINT mode, DWORD) {
    if (library == nullptr || name == nullptr) return Fail("No library or entry was named.");
    if (library->entryOpen) return Fail("Library " + library->file->Path() + " already has an entry open.");
    bool writing = mode == QXVM_LIB_WRITE;
    std::string comment;
    std::string data;
    if (writing) {
        if (!library->file->Writable()) return Fail("Library " + library->file->Path() + " is open for reading only.");
        if (!qxvm::EntryKind(name)) return Fail(std::string("'") + name + "' is not a valid entry name.");
        std::string error;
        // The store at close replaces the whole entry, so its present comment is carried over. The
        // old data is not, and writing starts from nothing.
        if (auto existing = library->file->Find(name, error, false)) comment = existing->comment;
        // A missing entry leaves the error empty and goes on as a new one with no comment.
        if (!error.empty()) return Fail(error);
    } else {
        auto entry = FindEntry(library, name, true);
        if (!entry) return -1;
        comment = entry->comment;
        data = std::move(entry->data);
    }
    // The handle changes only once every check has passed, so a refused open leaves it with no
    // entry open.
    library->entryOpen = true;
    library->entryWriting = writing;
    library->entryName = name;
    library->entryComment = comment;
    library->entryData = std::move(data);
    library->readPosition = 0;
    return 0;
}

int QXVM_LibEntryRead(QXVM_LIBRARY library, void* buffer, DWORD size) {
    if (library == nullptr || !library->entryOpen || library->entryWriting || buffer == nullptr)
        return Fail("No entry is open for reading.");
    // A 10-byte entry read with size 4 gives 4, 4, 2 and then 0, which marks the end.
    size_t count = std::min<size_t>(size, library->entryData.size() - library->readPosition);
    std::memcpy(buffer, library->entryData.data() + library->readPosition, count);
    library->readPosition += count;
    return int(count);
}

int QXVM_LibEntryWrite(QXVM_LIBRARY library, const void* buffer, DWORD length) {
    if (library == nullptr || !library->entryOpen || !library->entryWriting || (buffer == nullptr && length != 0))
        return Fail("No entry is open for writing.");
    library->entryData.append(static_cast<const char*>(buffer), length);
    return int(length);
}

int QXVM_LibEntryClose(QXVM_LIBRARY library) {
    if (library == nullptr || !library->entryOpen) return Fail("No entry is open.");
    // Cleared before the store, so the entry counts as closed even when the store fails. Its bytes
    // are moved out below, so a second close cannot retry.
    library->entryOpen = false;
    if (!library->entryWriting) return 0;
    qxvm::LibraryEntry entry;
    entry.name = library->entryName;
    entry.comment = library->entryComment;
    entry.data = std::move(library->entryData);
    std::string error;
    return library->file->Write({entry}, {}, error) ? 0 : Fail(error);
}

int QXVM_LibEntryDelete(QXVM_LIBRARY library, const char* name) {
    // The lookup makes deleting a missing entry a failure with a message, and stops a null library
    // before it is used below.
    if (!FindEntry(library, name)) return -1;
    std::string error;
    return library->file->Write({}, {name}, error) ? 0 : Fail(error);
}

int QXVM_LibEntryInfo(QXVM_LIBRARY library, const char* name, LibEntryInfoRecord* info) {
    auto entry = FindEntry(library, name);
    if (!entry || info == nullptr) return -1;
    info->Kind = 0;
    // At most three bytes go into the zeroed word, so the last one stays 0 as a terminator.
    std::memcpy(&info->Kind, entry->kind.data(), std::min<size_t>(entry->kind.size(), 3));
    info->Size = DWORD(entry->size);
    info->Modified = DWORD(entry->modified);
    return 0;
}

int QXVM_LibEntryComment(QXVM_LIBRARY library, const char* name, LibEntryCommentRecord* record) {
    auto entry = FindEntry(library, name);
    if (!entry || record == nullptr) return -1;
    CopyText(record->Comment, sizeof record->Comment, entry->comment);
    record->Modified = DWORD(entry->modified);
    record->Size = DWORD(entry->size);
    return 0;
}

int QXVM_LibSetEntryComment(QXVM_LIBRARY library, const char* name, const char* comment) {
    if (library == nullptr || name == nullptr) return Fail("No library or entry was named.");
    std::string error;
    // A null comment is stored as an empty one.
    return library->file->SetComment(name, comment == nullptr ? "" : comment, error) ? 0 : Fail(error);
}

int QXVM_LibEnumEntries(QXVM_LIBRARY library, const char* pattern, QXVM_LIBENUMPROC callback, void* context) {
    if (library == nullptr || callback == nullptr) return Fail("No library was named.");
    std::regex matcher;
    try {
        matcher = std::regex(pattern == nullptr ? ".*" : pattern, std::regex::ECMAScript | std::regex::icase);
    } catch (const std::regex_error&) {
        return Fail(std::string("'") + pattern + "' is not a valid entry pattern.");
    }
    std::string error;
    // The list is complete before the first callback, so changes a callback makes to the library
    // do not alter the walk.
    auto entries = library->file->List(error);
    if (!error.empty()) return Fail(error);
    int handed = 0;
    for (const qxvm::LibraryEntry& entry : entries) {
        // A match anywhere in the name is enough, in either case: "ab" finds "xAB1.srw". A pattern
        // for the whole name needs ^ and $.
        if (!std::regex_search(entry.name, matcher)) continue;
        LibEntryRecord record{};
        CopyText(record.Name, sizeof record.Name, entry.name);
        CopyText(record.Comment, sizeof record.Comment, entry.comment);
        record.Modified = DWORD(entry.modified);
        record.Size = DWORD(entry.size);
        // Counted before the call, so the entry at which the callback stops is included: stopping
        // at the second of five returns 2.
        ++handed;
        if (!callback(&record, context)) break;
    }
    return handed;
}

int QXVM_FormOp5583(const char* path, const char* pattern, QXVM_LIBENUMPROC callback, void* context) {
    QXVM_LIBRARY library = QXVM_LibOpen(nullptr, path, QXVM_LIB_READ, 0);
    if (library == nullptr) return -1;
    int handed = QXVM_LibEnumEntries(library, pattern, callback, context);
    // No entry is open on this handle, so closing it leaves the message of a failed enumeration in
    // place.
    QXVM_LibClose(library);
    return handed;
}

HFILE QXVM_OpenFile(const char* path, OFSTRUCT* record, UINT style) { return OpenFile(path, record, style); }

// The pointer is good until the next failure on this thread changes the string.
const char* QXVM_LibErrorText(void) { return lastError.c_str(); }
}

namespace qxvm {

// Goes past the handle's entry buffer, so an entry open on it is neither stored nor disturbed.
bool WriteLibraryEntries(QXVM_LIBRARY library, const std::vector<LibraryEntry>& entries) {
    if (library == nullptr) return false;
    std::string error;
    if (library->file->Write(entries, {}, error)) return true;
    lastError = error;
    return false;
}

void SetLibraryError(std::string message) { lastError = std::move(message); }

}  // namespace qxvm
