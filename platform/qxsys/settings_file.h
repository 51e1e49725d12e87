// A settings file in initialization-file form: "[section]" lines, "key=value" lines, comments
// (";" or "#") and anything else. Sections and keys are found ignoring case. The file is read
// again whenever it changed on disk since it was last read (a missing file reads as empty), so
// a change another program or another store made is seen, and a change is made to the file as
// it is now. Every change writes the file whole: to a temporary file beside it (beside the
// target of a symbolic link) with the file's permissions, synced, that then replaces it, and the
// folder is synced, so a crash leaves the old file or the new one, never half of one. Writing keeps every other line as it was: comments,
// blank lines, unknown sections and keys, their order, and lines that cannot be parsed (which
// are otherwise ignored). A value with blanks at either end or in double quotes is written in
// double quotes, which reading takes off again.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qxsys {

class SettingsFile {
public:
    explicit SettingsFile(std::filesystem::path path);

    const std::filesystem::path& Path() const { return path_; }

    std::optional<std::string> Get(const std::string& section, const std::string& key);
    // Sets the value (adding the section or key when missing) and writes the file, whose folder
    // is made when missing. False, and nothing changed, when the file cannot be written or the
    // section, key or value would not survive being read back (line breaks, a key with "=").
    bool Set(const std::string& section, const std::string& key, const std::string& value);
    bool Remove(const std::string& section, const std::string& key);  // writes the file

private:
    enum class Kind { Other, Section, Entry };
    struct Line {
        Kind kind;
        std::string text;  // the line as written
        std::string name;  // section name or key
        std::string value;
    };
    using Lines = std::vector<Line>;

    static Line Parse(const std::string& text);
    static Line EntryLine(const std::string& key, const std::string& value);
    // Index of the first line of the section (its header), or npos.
    static size_t FindSection(const Lines& lines, const std::string& section);
    // Index of the key's line in the section starting at `header`, or npos; `end` is set to the
    // index after the section's last key or header.
    static size_t FindKey(const Lines& lines, size_t header, const std::string& key, size_t* end);
    bool Commit(Lines lines);
    // Reads the file again when it is not the one last read or written.
    void Refresh();

    // What tells one state of the file on disk from another.
    struct Stamp {
        bool exists = false;
        unsigned long long device = 0, inode = 0, size = 0;
        long long modifiedSeconds = 0, modifiedNanoseconds = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const std::filesystem::path& path);

    std::filesystem::path path_;
    Lines lines_;
    std::string lineEnd_ = "\n";
    Stamp read_;  // the file as it was when lines_ were read or written
    bool loaded_ = false;
};

}  // namespace qxsys
