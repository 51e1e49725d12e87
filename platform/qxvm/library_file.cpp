#include "platform/qxvm/library_file.h"

#include "platform/win32/windows.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace qxvm {

namespace {

constexpr int kBusyTimeoutMs = 5000;
// The page cache, in KiB, that the format check of a larger file keeps while it reads every
// page: small, so that the check leaves no copy of the file in memory.
constexpr int kCheckCacheKib = 64;
constexpr size_t kMaxNameCharacters = 40;
constexpr const char kTemporaryPrefix[] = "@temprs@";

// The kinds an entry name may carry: sources, compiled forms and opaque blocks.
constexpr const char* kEntryKinds[] = {"srw", "sru", "srm", "srs", "srf", "sra", "srq", "srp", "srr",
                                       "srx", "srt", "bin", "rso", "win", "udo", "apl", "men", "str",
                                       "fun", "frm"};

constexpr const char kSchema[] =
    "CREATE TABLE library_format (version INTEGER NOT NULL);"
    "CREATE TABLE entries (name TEXT PRIMARY KEY COLLATE NOCASE, kind TEXT NOT NULL,"
    " comment TEXT NOT NULL, data BLOB NOT NULL, modified INTEGER NOT NULL, size INTEGER NOT NULL);";

// The columns a library's entry table has, in order.
constexpr const char* kEntryColumns[] = {"name", "kind", "comment", "data", "modified", "size"};

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ready() const { return statement_ != nullptr; }
    void Bind(int index, const std::string& text) {
        sqlite3_bind_text(statement_, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
    }
    // The bytes are not copied: they must stay as they are until the statement has stepped.
    void BindBlob(int index, const std::string& bytes) {
        sqlite3_bind_blob(statement_, index, bytes.data(), int(bytes.size()), SQLITE_STATIC);
    }
    void Bind(int index, int64_t value) { sqlite3_bind_int64(statement_, index, value); }
    int Step() { return sqlite3_step(statement_); }
    // Ready to step again, with the bindings kept until bound anew.
    void Reset() { sqlite3_reset(statement_); }
    std::string Text(int column) const {
        auto bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
        return bytes == nullptr ? std::string() : std::string(bytes, size_t(sqlite3_column_bytes(statement_, column)));
    }
    int64_t Integer(int column) const { return sqlite3_column_int64(statement_, column); }

private:
    sqlite3_stmt* statement_ = nullptr;
};

bool Execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The paths of the libraries being built unsynced.
std::vector<std::string>& UnsyncedPaths() {
    static std::vector<std::string> paths;
    return paths;
}

void ConfigureConnection(sqlite3* db, const std::string& path) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    const std::vector<std::string>& unsynced = UnsyncedPaths();
    const bool building = std::find(unsynced.begin(), unsynced.end(), path) != unsynced.end();
    Execute(db, building ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=FULL");
}

LibraryEntry ReadEntry(const Statement& row, bool withData) {
    LibraryEntry entry;
    entry.name = row.Text(0);
    entry.kind = row.Text(1);
    entry.comment = row.Text(2);
    if (withData) entry.data = row.Text(3);
    entry.modified = row.Integer(4);
    entry.size = row.Integer(5);
    return entry;
}

// A configured connection to the file, or null with the message.
sqlite3* Connect(const std::string& path, int flags, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = "Library " + path + " cannot be opened: " + sqlite3_errmsg(db);
        sqlite3_close(db);
        return nullptr;
    }
    ConfigureConnection(db, path);
    return db;
}

// Whether a read-only connection is refused its first read for a journal it may not roll back.
bool HoldsHotJournal(sqlite3* db) {
    return !Execute(db, "SELECT 1 FROM sqlite_master LIMIT 1") && sqlite3_extended_errcode(db) == SQLITE_READONLY_ROLLBACK;
}

// Whether the file begins with the header every SQLite database begins with.
bool StartsAsDatabase(const std::string& path) {
    constexpr char kHeader[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    char read[sizeof kHeader] = {};
    std::ifstream file(path, std::ios::binary);
    return file.read(read, sizeof read) && std::memcmp(read, kHeader, sizeof kHeader) == 0;
}

// The faults a check found, one a line, without the headings of the databases they lie in; the
// statement stands on its first row.
std::vector<std::string> CheckFaults(Statement& check) {
    std::vector<std::string> faults;
    do {
        std::istringstream lines(check.Text(0));
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && !line.starts_with("*** ")) faults.push_back(line);
    } while (check.Step() == SQLITE_ROW);
    return faults;
}

std::function<void()>& CommitHook() {
    static std::function<void()> hook;
    return hook;
}

LibraryFile::CommitObserver& CommitObserverOfWrites() {
    static LibraryFile::CommitObserver observer;
    return observer;
}

void TellCommitted(const std::string& path, const std::vector<LibraryEntry>& entries) {
    if (!CommitObserverOfWrites() || entries.empty()) return;
    std::vector<std::string> names;
    for (const LibraryEntry& entry : entries) names.push_back(entry.name);
    CommitObserverOfWrites()(path, names);
}

bool IsTemporaryBase(const std::string& base) {
    size_t prefix = std::strlen(kTemporaryPrefix);
    return base.size() > prefix && base.size() <= kMaxNameCharacters && base.compare(0, prefix, kTemporaryPrefix) == 0 &&
           std::all_of(base.begin() + long(prefix), base.end(), [](char c) { return std::isdigit(uint8_t(c)) != 0; });
}

// A form's rowsheet object: the form's name, "@" and a number ("w_cust@1").
bool IsFormRowsheetBase(const std::string& base) {
    const size_t at = base.rfind('@');
    return at != std::string::npos && at > 0 && at + 1 < base.size() && base.size() <= kMaxNameCharacters &&
           ValidObjectNameCharacters(base.substr(0, at).c_str()) &&
           std::all_of(base.begin() + long(at) + 1, base.end(), [](char c) { return std::isdigit(uint8_t(c)) != 0; });
}

}  // namespace

bool ValidObjectNameCharacters(const char* name) {
    if (name == nullptr) return false;
    size_t count = 0;
    for (const char* at = name; *at != '\0'; ++count) {
        auto byte = static_cast<unsigned char>(*at);
        if (IsDBCSLeadByte(byte)) {
            if (!qxwin::IsTrailByte(static_cast<BYTE>(at[1]))) return false;
            at += 2;
            continue;
        }
        bool letter = std::isalpha(byte) != 0;
        bool follows = letter || std::isdigit(byte) != 0 || (byte != '\0' && std::strchr("_-#%$", byte) != nullptr);
        if (count == 0 ? !(letter || byte == '_') : !follows) return false;
        ++at;
    }
    return count >= 1 && count <= kMaxNameCharacters;
}

std::optional<std::string> EntryKind(const std::string& name) {
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.find('\0') != std::string::npos) return std::nullopt;
    std::string base = name.substr(0, dot);
    std::string kind = name.substr(dot + 1);
    std::transform(kind.begin(), kind.end(), kind.begin(), [](char c) { return char(std::tolower(uint8_t(c))); });
    bool known = std::any_of(std::begin(kEntryKinds), std::end(kEntryKinds), [&](const char* k) { return kind == k; });
    if (!known || !(ValidObjectNameCharacters(base.c_str()) || IsTemporaryBase(base) || IsFormRowsheetBase(base))) return std::nullopt;
    return kind;
}

LibraryFile::LibraryFile(sqlite3* db, std::string path, bool writable)
    : db_(db), path_(std::move(path)), writable_(writable) {}

LibraryFile::~LibraryFile() { sqlite3_close(db_); }

std::string LibraryFile::Failure(const char* what) const {
    return std::string(what) + " library " + path_ + ": " + sqlite3_errmsg(db_);
}

std::unique_ptr<LibraryFile> LibraryFile::Create(const std::string& path, std::string& error) {
    std::error_code ignored;
    if (std::filesystem::exists(path, ignored)) {
        error = "File " + path + " already exists.";
        return nullptr;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = "Library " + path + " cannot be created: " + sqlite3_errmsg(db);
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<LibraryFile> library(new LibraryFile(db, path, true));
    ConfigureConnection(db, path);
    bool made = Execute(db, "BEGIN IMMEDIATE") && Execute(db, kSchema);
    if (made) {
        Statement insert(db, "INSERT INTO library_format (version) VALUES (?)");
        insert.Bind(1, int64_t(kLibraryFormatVersion));
        made = insert.Ready() && insert.Step() == SQLITE_DONE && Execute(db, "COMMIT");
    }
    if (!made) {
        error = "Library " + path + " cannot be created: " + sqlite3_errmsg(db);
        library.reset();
        std::filesystem::remove(path, ignored);
        return nullptr;
    }
    return library;
}

std::unique_ptr<LibraryFile> LibraryFile::Open(const std::string& path, bool writable, std::string& error) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored)) {
        const bool directory = std::filesystem::is_directory(path, ignored);
        const bool present = directory || std::filesystem::exists(path, ignored);
        error = "Library " + path + (directory ? " is a directory." : present ? " is not a file." : " does not exist.");
        return nullptr;
    }
    sqlite3* db = Connect(path, writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, error);
    if (db == nullptr) return nullptr;
    // A writer killed inside its transaction leaves a hot journal, which only a connection that
    // may write can roll back: a reading open of such a database connects again for writing, so
    // that its first read rolls the journal back. Nothing else is written through it, and a file
    // that is not an SQLite database is never connected so (its pages would be written over).
    if (!writable && HoldsHotJournal(db) && StartsAsDatabase(path)) {
        sqlite3_close(db);
        db = Connect(path, SQLITE_OPEN_READWRITE, error);
        if (db == nullptr) return nullptr;
    }
    std::unique_ptr<LibraryFile> library(new LibraryFile(db, path, writable));
    if (writable && sqlite3_db_readonly(db, "main") == 1) {
        error = "Library " + path + " is read-only.";
        return nullptr;
    }
    if (!library->CheckFormat(error)) {
        // The save a journal beside the file tells of cannot be rolled back where nothing may be
        // written: the library is not damaged, it waits for its folder to be writable.
        if ((sqlite3_errcode(db) & 0xFF) == SQLITE_READONLY && std::filesystem::exists(path + "-journal", ignored) &&
            StartsAsDatabase(path))
            error = "Library " + path + " needs recovery: a save into it was interrupted, and its folder is read-only, "
                    "so the save cannot be rolled back. Make the folder writable and open the library again.";
        return nullptr;
    }
    return library;
}

// Whether every page of the file reads back whole: "ok", or what SQLite found wrong.
std::optional<std::string> LibraryFile::CheckPages(std::string& error) const {
    // The connection's own cache size is given back after the check.
    std::error_code ignored;
    const int64_t cacheSize = std::filesystem::file_size(path_, ignored) <= uintmax_t(kCheckCacheKib) * 1024 ? 0 : [&] {
        Statement size(db_, "PRAGMA cache_size");
        return size.Ready() && size.Step() == SQLITE_ROW ? size.Integer(0) : 0;
    }();
    auto setCacheSize = [&](int64_t size) {
        if (cacheSize != 0) Execute(db_, std::string("PRAGMA cache_size = ").append(std::to_string(size)).c_str());
    };
    setCacheSize(-kCheckCacheKib);
    std::optional<std::string> verdict;
    {
        Statement check(db_, "PRAGMA quick_check");
        if (!check.Ready() || check.Step() != SQLITE_ROW) {
            error = Failure("Cannot check");
        } else if (check.Text(0) == "ok") {
            verdict = "ok";
        } else {
            std::vector<std::string> faults = CheckFaults(check);
            verdict = faults.empty() ? "its pages do not read back" : faults.front();
            // The verdict names the first fault; the whole list goes to the log.
            for (size_t at = 1; at < faults.size(); ++at) std::fprintf(stderr, "library %s: %s\n", path_.c_str(), faults[at].c_str());
        }
    }
    setCacheSize(cacheSize);
    return verdict;
}

std::string LibraryFile::ReadFailure() const {
    std::string failure = Failure("Cannot read");
    const int code = sqlite3_errcode(db_);
    if (code != SQLITE_CORRUPT && code != SQLITE_NOTADB && code != SQLITE_IOERR) return failure;
    std::string unchecked;
    std::optional<std::string> verdict = CheckPages(unchecked);
    if (verdict && *verdict != "ok") failure += " (the file is damaged: " + *verdict + ")";
    return failure;
}

// The file must be an SQLite database whose tables are those of a library of this format or an
// older one. Its pages are read when a read fails or a check is asked for, not at every open:
// an open reads what it needs of a large library, not the whole file.
bool LibraryFile::CheckFormat(std::string& error) {
    auto refuse = [&](const std::string& why) {
        error = path_ + " is not a library file (" + why + ").";
        return false;
    };
    Statement columns(db_, "SELECT name FROM pragma_table_info('entries')");
    if (!columns.Ready()) return refuse(sqlite3_errmsg(db_));
    size_t index = 0;
    for (; columns.Step() == SQLITE_ROW; ++index)
        if (index >= std::size(kEntryColumns) || columns.Text(0) != kEntryColumns[index])
            return refuse("another schema");
    if (index != std::size(kEntryColumns)) return refuse("another schema");
    Statement version(db_, "SELECT version FROM library_format");
    if (!version.Ready() || version.Step() != SQLITE_ROW) return refuse("no format version");
    int64_t found = version.Integer(0);
    if (found < 1 || found > kLibraryFormatVersion) {
        error = path_ + " has library format " + std::to_string(found) + ", which this program cannot read.";
        return false;
    }
    return true;
}

std::optional<LibraryEntry> LibraryFile::Find(const std::string& name, std::string& error, bool withData) const {
    Statement query(db_, withData ? "SELECT name, kind, comment, data, modified, size FROM entries WHERE name = ?"
                                  : "SELECT name, kind, comment, NULL, modified, size FROM entries WHERE name = ?");
    if (!query.Ready()) {
        error = Failure("Cannot read");
        return std::nullopt;
    }
    query.Bind(1, name);
    int step = query.Step();
    if (step == SQLITE_ROW) return ReadEntry(query, withData);
    if (step != SQLITE_DONE) error = ReadFailure();
    return std::nullopt;
}

std::vector<LibraryEntry> LibraryFile::List(std::string& error) const {
    std::vector<LibraryEntry> entries;
    Statement query(db_, "SELECT name, kind, comment, NULL, modified, size FROM entries ORDER BY name");
    if (!query.Ready()) {
        error = Failure("Cannot read");
        return entries;
    }
    int step;
    while ((step = query.Step()) == SQLITE_ROW) entries.push_back(ReadEntry(query, false));
    if (step != SQLITE_DONE) error = ReadFailure();
    return entries;
}

bool LibraryFile::Write(const std::vector<LibraryEntry>& entries, const std::vector<std::string>& deletions,
                        std::string& error) {
    if (!writable_) {
        error = "Library " + path_ + " is open for reading only.";
        return false;
    }
    for (const LibraryEntry& entry : entries)
        if (!EntryKind(entry.name)) {
            error = "'" + entry.name + "' is not a valid entry name.";
            return false;
        }
    if (!Execute(db_, "BEGIN IMMEDIATE")) {
        error = Failure("Cannot write");
        return false;
    }
    int64_t now = int64_t(_time64(nullptr));  // the platform's wall clock
    bool written = true;
    // An entry whose data keep their size is updated in place: the pages of its row are written
    // over (those whose bytes change), where replacing the row would free and zero them and take
    // others. Any other entry replaces the one of its name (told apart ignoring case), or is added.
    auto store = [&](Statement& statement, const LibraryEntry& entry) {
        statement.Reset();
        statement.Bind(1, entry.name);
        statement.Bind(2, *EntryKind(entry.name));
        statement.Bind(3, entry.comment);
        statement.BindBlob(4, entry.data);
        statement.Bind(5, now);
        statement.Bind(6, int64_t(entry.data.size()));
        return statement.Ready() && statement.Step() == SQLITE_DONE;
    };
    Statement update(db_,
                     "UPDATE entries SET name = ?1, kind = ?2, comment = ?3, data = ?4, modified = ?5"
                     " WHERE name = ?1 AND length(data) = ?6");
    std::optional<Statement> replace;  // prepared for the first entry not updated in place
    for (const LibraryEntry& entry : entries) {
        written = written && store(update, entry);
        if (!written || sqlite3_changes(db_) != 0) continue;
        if (!replace)
            replace.emplace(db_,
                            "INSERT OR REPLACE INTO entries (name, kind, comment, data, modified, size)"
                            " VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        written = store(*replace, entry);
    }
    for (const std::string& name : deletions) {
        Statement remove(db_, "DELETE FROM entries WHERE name = ?");
        remove.Bind(1, name);
        written = written && remove.Ready() && remove.Step() == SQLITE_DONE;
    }
    if (written && CommitHook()) CommitHook()();
    if (written && Execute(db_, "COMMIT")) {
        TellCommitted(path_, entries);
        return true;
    }
    error = Failure("Cannot write");
    Execute(db_, "ROLLBACK");
    return false;
}

void LibraryFile::SetCommitHook(std::function<void()> hook) { CommitHook() = std::move(hook); }
void LibraryFile::SetCommitObserver(CommitObserver observer) { CommitObserverOfWrites() = std::move(observer); }

bool LibraryFile::SetComment(const std::string& name, const std::string& comment, std::string& error) {
    std::optional<LibraryEntry> entry = Find(name, error);
    if (!entry) {
        if (error.empty()) error = NoEntryText(path_, name);
        return false;
    }
    entry->comment = comment;
    return Write({*entry}, {}, error);
}

UnsyncedBuild::UnsyncedBuild(std::string path) : path_(std::move(path)) { UnsyncedPaths().push_back(path_); }

UnsyncedBuild::~UnsyncedBuild() {
    std::vector<std::string>& paths = UnsyncedPaths();
    paths.erase(std::find(paths.begin(), paths.end(), path_));
}

std::string NoEntryText(const std::string& path, const std::string& entryName) {
    return "Library " + path + " has no entry " + entryName + ".";
}

}  // namespace qxvm
