// A library file: an SQLite database holding the entries of a library (name, kind, comment,
// data, modification time, size) and the number of its format. The class opens and checks a
// file, and reads and writes entries; every write is one transaction with full synchronisation,
// so a failed or interrupted write leaves every entry as it was. A second writer waits for the
// file (busy timeout) and then fails with a message. The C operations of library_operations.h
// are built on it; the object owns its database connection.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace qxvm {

constexpr int kLibraryFormatVersion = 1;

struct LibraryEntry {
    std::string name;
    std::string kind;     // the name's extension without the dot ("srw", "win" …)
    std::string comment;
    std::string data;
    int64_t modified = 0;  // seconds since 1970 UTC
    int64_t size = 0;
};

class LibraryFile {
public:
    ~LibraryFile();
    LibraryFile(const LibraryFile&) = delete;
    LibraryFile& operator=(const LibraryFile&) = delete;

    // A new empty library; fails (with the message) when the path exists or cannot be made.
    static std::unique_ptr<LibraryFile> Create(const std::string& path, std::string& error);
    // An existing library, for reading or for reading and writing; a file that is not a library
    // (not SQLite, another schema, a newer format) or is read-only when writing is asked, fails.
    // The journal a writer killed inside its transaction left is rolled back first, either way.
    static std::unique_ptr<LibraryFile> Open(const std::string& path, bool writable, std::string& error);

    const std::string& Path() const { return path_; }
    bool Writable() const { return writable_; }

    // Reads answer nothing for a missing entry; an error text is set when the file failed.
    // Without data, the entry comes without its contents (a look at its name, comment, time
    // and size reads no large text).
    std::optional<LibraryEntry> Find(const std::string& name, std::string& error, bool withData = true) const;
    std::vector<LibraryEntry> List(std::string& error) const;  // sorted by name, without data

    // One transaction each: every entry given is written (replacing one of the same name) and
    // every name given is deleted, or nothing is. The modification time is the current time.
    bool Write(const std::vector<LibraryEntry>& entries, const std::vector<std::string>& deletions,
               std::string& error);
    bool SetComment(const std::string& name, const std::string& comment, std::string& error);

    // Reads every page of the file: "ok" when each reads back whole, else what is wrong with
    // them (SQLite's words); none, with the message, when the check could not run.
    std::optional<std::string> CheckPages(std::string& error) const;

    // Fault injection for tests: called inside every write transaction, after its rows are
    // written and before they are committed (a test kills its process there). Empty: none.
    static void SetCommitHook(std::function<void()> hook);
    // Told of every write once it is committed: the library's path and the names of the entries
    // it stored (deletions are not told). The host watches with it what a save really stored.
    // Empty: none.
    using CommitObserver = std::function<void(const std::string& path, const std::vector<std::string>& stored)>;
    static void SetCommitObserver(CommitObserver observer);

private:
    LibraryFile(sqlite3* db, std::string path, bool writable);
    bool CheckFormat(std::string& error);
    std::string Failure(const char* what) const;
    // A failed read's message, with what the check of the pages found when the file is damaged.
    std::string ReadFailure() const;

    sqlite3* db_;
    std::string path_;
    bool writable_;
};

// While one lives, connections to the library at its path write without waiting for the disk
// (no sync at each commit): for a library being built under a name of its own, whose first
// synced commit (or a rename after one) makes it whole, and which is thrown away when the build
// fails.
class UnsyncedBuild {
public:
    explicit UnsyncedBuild(std::string path);
    ~UnsyncedBuild();
    UnsyncedBuild(const UnsyncedBuild&) = delete;
    UnsyncedBuild& operator=(const UnsyncedBuild&) = delete;

private:
    std::string path_;
};

// An entry name: an object name (letters, digits and _ - $ # %, a letter or _ first, at most 40
// characters) or a work-library temporary ("@temprs@" and digits), then a dot and one of the
// kinds' extensions. Answers the extension without the dot, or none for a name refused.
std::optional<std::string> EntryKind(const std::string& name);
// The character rule of object names, shared with the library-file manager's name check.
bool ValidObjectNameCharacters(const char* name);
// What a lookup of an entry the library does not hold says.
std::string NoEntryText(const std::string& path, const std::string& entryName);

}  // namespace qxvm
