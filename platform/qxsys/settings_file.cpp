#include "platform/qxsys/settings_file.h"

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

bool SameName(const std::string& a, const std::string& b) {
    return _mbsicmp(reinterpret_cast<const unsigned char*>(a.c_str()), reinterpret_cast<const unsigned char*>(b.c_str())) == 0;
}

bool IsQuoted(const std::string& value) { return value.size() >= 2 && value.front() == '"' && value.back() == '"'; }

std::string Unquote(const std::string& value) { return IsQuoted(value) ? value.substr(1, value.size() - 2) : value; }

std::string Quote(const std::string& value) {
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

bool WriteWhole(const std::filesystem::path& path, const std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0 &&
                   fsync(fileno(file)) == 0;
    return std::fclose(file) == 0 && written;
}

}  // namespace

SettingsFile::SettingsFile(std::filesystem::path path) : path_(std::move(path)) {
    std::ifstream file(path_, std::ios::binary);
    std::string text;
    while (std::getline(file, text)) {
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
            lineEnd_ = "\r\n";
        }
        lines_.push_back(Parse(text));
    }
}

std::optional<std::string> SettingsFile::Get(const std::string& section, const std::string& key) const {
    size_t end = 0;
    size_t at = FindKey(lines_, FindSection(lines_, section), key, &end);
    if (at == npos) return std::nullopt;
    return lines_[at].value;
}

bool SettingsFile::Set(const std::string& section, const std::string& key, const std::string& value) {
    if (!IsWritableName(section, "[]") || !IsWritableName(key, "=") || key.front() == '[' || HasLineBreak(value))
        return false;
    Lines lines = lines_;
    size_t header = FindSection(lines, section);
    if (header == npos) {
        if (!lines.empty() && !Trim(lines.back().text).empty()) lines.push_back(Parse(""));
        lines.push_back(Parse('[' + section + ']'));
        lines.push_back(EntryLine(key, value));
        return Commit(std::move(lines));
    }
    size_t end = 0;
    size_t at = FindKey(lines, header, key, &end);
    if (at != npos)
        lines[at] = EntryLine(lines[at].name, value);
    else
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(end), EntryLine(key, value));
    return Commit(std::move(lines));
}

bool SettingsFile::Remove(const std::string& section, const std::string& key) {
    size_t end = 0;
    size_t at = FindKey(lines_, FindSection(lines_, section), key, &end);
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
        return line;
    }
    size_t equals = trimmed.find('=');
    std::string key = equals == npos ? std::string() : Trim(trimmed.substr(0, equals));
    if (!key.empty()) line = {Kind::Entry, text, key, Unquote(Trim(trimmed.substr(equals + 1)))};
    return line;
}

SettingsFile::Line SettingsFile::EntryLine(const std::string& key, const std::string& value) {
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
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), error);
    std::filesystem::path temporary = path_;
    temporary += ".tmp" + std::to_string(getpid());
    if (!WriteWhole(temporary, bytes)) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    std::filesystem::rename(temporary, path_, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    lines_ = std::move(lines);
    return true;
}

}  // namespace qxsys
