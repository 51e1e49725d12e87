// Settings files and the key store (initialization-file form, read from outside files): any
// file reads; setting a key writes a file in which that key reads back as set and every other
// key reads as before; a setting refused leaves the file as it was; the services copy a value
// into a small buffer cut to fit, terminated; a value the environment reads as an application's
// font entry is written back as a text that reads as the same entry.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/qxdev/application_services.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxsys/settings_stores.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

namespace fs = std::filesystem;

// One file per process, in memory where the machine offers it (every write is flushed to disk),
// removed when the process ends.
const fs::path& FilePath() {
    static const fs::path path = [] {
        fs::path folder = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        return folder / ("qx-settings-fuzz-" + std::to_string(getpid()) + ".ini");
    }();
    // Registered after the path was made, so it runs before the path is destroyed.
    static const bool removedAtExit = std::atexit([] {
        std::error_code ignored;
        fs::remove(path, ignored);
    }) == 0;
    (void)removedAtExit;
    return path;
}

void WriteFile(const std::string& bytes) {
    std::ofstream out(FilePath(), std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadFile() {
    std::ifstream in(FilePath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool SameName(const std::string& a, const std::string& b) {
    return _mbsicmp(reinterpret_cast<const unsigned char*>(a.c_str()), reinterpret_cast<const unsigned char*>(b.c_str())) == 0;
}

// Every section and key the file may hold, found by a rough reading of its lines: each is
// looked up through the file, so a rough pair that is not one reads as absent on both sides.
std::vector<std::pair<std::string, std::string>> CandidateKeys(const std::string& bytes) {
    std::vector<std::pair<std::string, std::string>> keys;
    std::string section;
    size_t start = 0;
    while (start <= bytes.size()) {
        size_t end = bytes.find('\n', start);
        std::string line = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
        size_t first = line.find_first_not_of(" \t");
        size_t close = line.find(']');
        if (first != std::string::npos && line[first] == '[' && close != std::string::npos && close > first)
            section = line.substr(first + 1, close - first - 1);
        else if (size_t equals = line.find('='); equals != std::string::npos)
            keys.emplace_back(section, line.substr(0, equals));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return keys;
}

void CheckCopiesFit(const std::string& section, const std::string& key, const std::string& value) {
    qxsys::UseSettingsFiles(FilePath(), FilePath());
    for (DWORD size = 1; size <= value.size() + 2 && size <= 48; ++size) {
        std::vector<char> buffer(size + 1, 'z');
        DWORD copied = QXSYS_GetProfileString(nullptr, section.c_str(), key.c_str(), "", buffer.data(), size);
        QX_FUZZ_CHECK(copied < size && buffer[copied] == '\0' && buffer[size] == 'z');
        QX_FUZZ_CHECK(value.compare(0, copied, buffer.data(), copied) == 0);
        QX_FUZZ_CHECK(copied + 2 >= size || copied == value.size());
        int keyCopied = QXSYS_GetKeyValue(nullptr, section.c_str(), key.c_str(), "", buffer.data(), size);
        QX_FUZZ_CHECK(keyCopied >= 0 && DWORD(keyCopied) == copied);
    }
    qxsys::ForgetSettingsFiles();
}

void CheckFontEntry(const std::optional<std::string>& value) {
    ApplicationFont font{};
    if (!value || !qxdev::ReadFontSetting(*value, &font)) return;
    QX_FUZZ_CHECK(font.FaceName[LF_FACESIZE - 1] == '\0');
    ApplicationFont again{};
    const std::string written = qxdev::FontSettingText(font);
    QX_FUZZ_CHECK(qxdev::ReadFontSetting(written, &again) && qxdev::FontSettingText(again) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qxfuzz::FuzzInput input(data, size);
    qxfuzz::UseCodePageOf(input.Byte());
    const std::string section = qxfuzz::UpToZero(input.Text('\n'));
    const std::string key = qxfuzz::UpToZero(input.Text('\n'));
    const std::string value = qxfuzz::UpToZero(input.Text('\n'));
    const std::string original = input.Rest();
    WriteFile(original);

    qxsys::SettingsFile file(FilePath());
    std::vector<std::pair<std::string, std::string>> keys = CandidateKeys(original);
    std::vector<std::optional<std::string>> before;
    for (const auto& [s, k] : keys) before.push_back(file.Get(s, k));
    for (const std::optional<std::string>& kept : before) CheckFontEntry(kept);

    if (!file.Set(section, key, value)) {
        QX_FUZZ_CHECK(ReadFile() == original);
        return 0;
    }
    QX_FUZZ_CHECK(file.Get(section, key) == value);
    qxsys::SettingsFile reread(FilePath());
    QX_FUZZ_CHECK(reread.Get(section, key) == value);
    for (size_t i = 0; i < keys.size(); ++i) {
        if (SameName(keys[i].first, section) && SameName(keys[i].second, key)) continue;
        QX_FUZZ_CHECK(reread.Get(keys[i].first, keys[i].second) == before[i]);
    }
    CheckCopiesFit(section, key, value);
    return 0;
}
