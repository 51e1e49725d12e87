/*
 * Keeps a settings file in memory as a list of parsed lines, each with its original text, so that
 * a rewrite can give back the lines it did not touch. Get, Set and Remove first call Refresh,
 * which reads the file again when its stamp differs from the one remembered. Set and Remove edit a
 * copy of the lines and pass it to Commit. Commit replaces the file on disk and takes over the
 * copy only once that has worked, so a failed write leaves the lines in memory as they were.
 */
#include "platform/qxsys/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <system_error>

#include "platform/win32/windows.h"

namespace qxsys {

namespace {

constexpr size_t npos = std::string::npos;
constexpr const char* kBlanks = " \t";

std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(kBlanks);
    if (first == npos) return std::string();
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Compares by multibyte character, because the second byte of a double-byte character can look
// like an ASCII letter and must not be case-folded as one.
bool SameName(const std::string& a, const std::string& b) {
    return _mbsicmp(reinterpret_cast<const unsigned char*>(a.c_str()), reinterpret_cast<const unsigned char*>(b.c_str())) == 0;
}

bool IsQuoted(const std::string& value) { return value.size() >= 2 && value.front() == '"' && value.back() == '"'; }

std::string Unquote(const std::string& value) { return IsQuoted(value) ? value.substr(1, value.size() - 2) : value; }

std::string Quote(const std::string& value) {
    // A value already in quotes gets a second pair, since reading takes one pair off: "a" is
    // written as ""a"" and reads back as "a" with its quotes.
    bool needsQuotes = IsQuoted(value) || (!value.empty() && Trim(value).size() != value.size());
    return needsQuotes ? '"' + value + '"' : value;
}

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != npos; }

// A name that reads back as itself: not empty, no blanks at its ends, no line break, and
// nothing that would make its line read as something else.
bool IsWritableName(const std::string& name, const char* forbidden) {
    return !name.empty() && Trim(name) == name && !HasLineBreak(name) && name.find_first_of(forbidden) == npos &&
           name.front() != ';' && name.front() != '#';
}

// A new file with the permissions given (those of the file it replaces), written and synced.
bool WriteWhole(const std::filesystem::path& path, const std::string& bytes, mode_t mode) {
    int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0) return false;
    // The mode given to open is narrowed by the creation mask, so the wanted one is set here.
    // Until then only the owner can open the file.
    bool written = fchmod(descriptor, mode) == 0;
    for (size_t done = 0; written && done < bytes.size();) {
        // A write may take fewer bytes than asked, so the loop goes on from where the last one
        // stopped.
        ssize_t count = write(descriptor, bytes.data() + done, bytes.size() - done);
        written = count > 0;
        if (written) done += static_cast<size_t>(count);
    }
    // The bytes must be on disk before the caller renames the file, or a crash could leave the new
    // name on incomplete contents.
    written = written && fsync(descriptor) == 0;
    return close(descriptor) == 0 && written;
}

// The file a write replaces: the target of a symbolic link (followed to its end), so that the
// link stays a link.
std::filesystem::path WriteTarget(std::filesystem::path path) {
    std::error_code error;
    // The limit of 40 ends the walk when links point at each other in a circle.
    for (int links = 0; links < 40 && std::filesystem::is_symlink(path, error); ++links) {
        std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) break;
        // A relative target counts from the link's own folder: /a/x.ini pointing to ../b/y.ini
        // gives /a/../b/y.ini.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// The permissions a new file gets: those of the file it replaces, or read and write for
// everyone the process's file-creation mask lets have them.
mode_t ModeFor(const std::filesystem::path& replaced) {
    struct stat info{};
    if (stat(replaced.c_str(), &info) == 0) return info.st_mode & 07777;
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives a
    // new file 0644.
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Makes the rename itself last through a crash, as it is a change to the folder. Failures are not
// reported, because the file has already been replaced by then.
void SyncFolder(const std::filesystem::path& folder) {
    int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

}  // namespace

SettingsFile::SettingsFile(std::filesystem::path path) : path_(std::move(path)) { Refresh(); }

SettingsFile::Stamp SettingsFile::StampOf(const std::filesystem::path& path) {
    struct stat info{};
    if (stat(path.c_str(), &info) != 0) return Stamp{};
    return Stamp{true,
                 static_cast<unsigned long long>(info.st_dev),
                 static_cast<unsigned long long>(info.st_ino),
                 static_cast<unsigned long long>(info.st_size),
                 static_cast<long long>(info.st_mtim.tv_sec),
                 static_cast<long long>(info.st_mtim.tv_nsec)};
}

void SettingsFile::Refresh() {
    // The stamp is taken before reading, so a change made during the read shows up as a difference
    // on the next call.
    Stamp now = StampOf(path_);
    if (loaded_ && now == read_) return;
    std::error_code error;
    if (now.exists && !std::filesystem::is_regular_file(path_, error)) return;  // unreadable: keep what was read
    Lines lines;
    std::string lineEnd = "\n";
    std::ifstream file(path_, std::ios::binary);
    std::string text;
    while (std::getline(file, text)) {
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
            // One line that ends in CR LF is enough to choose that ending for the next write of
            // the whole file.
            lineEnd = "\r\n";
        }
        lines.push_back(Parse(text));
    }
    lines_ = std::move(lines);
    lineEnd_ = lineEnd;
    read_ = now;
    loaded_ = true;
}

std::optional<std::string> SettingsFile::Get(const std::string& section, const std::string& key) {
    Refresh();
    size_t end = 0;
    // A missing section arrives in FindKey as npos and comes back as npos. Of duplicate sections
    // or keys the first one counts.
    size_t at = FindKey(lines_, FindSection(lines_, section), key, &end);
    if (at == npos) return std::nullopt;
    return lines_[at].value;
}

bool SettingsFile::Set(const std::string& section, const std::string& key, const std::string& value) {
    // A key that starts with "[" would be read back as a section header.
    if (!IsWritableName(section, "[]") || !IsWritableName(key, "=") || key.front() == '[' || HasLineBreak(value))
        return false;
    Refresh();
    Lines lines = lines_;
    size_t header = FindSection(lines, section);
    if (header == npos) {
        // A blank line sets the new section off, unless the file is empty or already ends with
        // one.
        if (!lines.empty() && !Trim(lines.back().text).empty()) lines.push_back(Parse(""));
        lines.push_back(Parse('[' + section + ']'));
        lines.push_back(EntryLine(key, value));
        return Commit(std::move(lines));
    }
    size_t end = 0;
    size_t at = FindKey(lines, header, key, &end);
    // An existing key keeps its spelling in the file. A new one goes in after the section's last
    // entry: with the header at 0, entries at 1 and 2 and a blank line at 3, it is inserted at 3,
    // ahead of the blank.
    if (at != npos)
        lines[at] = EntryLine(lines[at].name, value);
    else
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(end), EntryLine(key, value));
    return Commit(std::move(lines));
}

bool SettingsFile::Remove(const std::string& section, const std::string& key) {
    Refresh();
    size_t end = 0;
    size_t at = FindKey(lines_, FindSection(lines_, section), key, &end);
    // The key is already absent, so this counts as success and nothing is written.
    if (at == npos) return true;
    Lines lines = lines_;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
    return Commit(std::move(lines));
}

SettingsFile::Line SettingsFile::Parse(const std::string& text) {
    std::string trimmed = Trim(text);
    Line line{Kind::Other, text, std::string(), std::string()};
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') return line;
    if (trimmed.front() == '[') {
        size_t close = trimmed.find(']');
        std::string name = close == npos ? std::string() : Trim(trimmed.substr(1, close - 1));
        if (!name.empty()) line = {Kind::Section, text, name, std::string()};
        // A line that starts with "[" never becomes an entry, even with "=" in it; without a
        // closed, non-empty name it stays Other.
        return line;
    }
    // The first "=" splits the line, so "a=b=c" is key "a" with value "b=c".
    size_t equals = trimmed.find('=');
    std::string key = equals == npos ? std::string() : Trim(trimmed.substr(0, equals));
    if (!key.empty()) line = {Kind::Entry, text, key, Unquote(Trim(trimmed.substr(equals + 1)))};
    return line;
}

SettingsFile::Line SettingsFile::EntryLine(const std::string& key, const std::string& value) {
    // The text holds the quoted form and the value the bare one, just as Parse would give them.
    return {Kind::Entry, key + '=' + Quote(value), key, value};
}

size_t SettingsFile::FindSection(const Lines& lines, const std::string& section) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind == Kind::Section && SameName(lines[i].name, section)) return i;
    return npos;
}

size_t SettingsFile::FindKey(const Lines& lines, size_t header, const std::string& key, size_t* end) {
    if (header == npos) return npos;
    size_t found = npos;
    *end = header + 1;
    for (size_t i = header + 1; i < lines.size() && lines[i].kind != Kind::Section; ++i) {
        if (lines[i].kind != Kind::Entry) continue;
        *end = i + 1;
        if (found == npos && SameName(lines[i].name, key)) found = i;
    }
    return found;
}

bool SettingsFile::Commit(Lines lines) {
    std::string bytes;
    for (const Line& line : lines) bytes += line.text + lineEnd_;
    std::error_code error;
    std::filesystem::path target = WriteTarget(path_);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    std::filesystem::path temporary = target;
    // Being in the target's folder keeps the rename within one file system, where it replaces the
    // target in one step. The process id keeps two programs from sharing a temporary file.
    temporary += ".tmp" + std::to_string(getpid());
    if (!WriteWhole(temporary, bytes, ModeFor(target))) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    Stamp written = StampOf(temporary);  // a rename keeps it: the same file under the new name
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    SyncFolder(target.parent_path());
    lines_ = std::move(lines);
    // With the stamp of the written file remembered, the next Refresh does not read back what was
    // just written.
    read_ = written;
    return true;
}

}  // namespace qxsys
