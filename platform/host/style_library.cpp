#include "platform/host/style_library.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/host/source_import.h"
#include "platform/qxvm/heap.h"
#include "platform/qxvm/library_file.h"
#include "platform/qxvm/library_operations.h"

namespace qxhost {
namespace {

// The entry comment of each style, which New Form lists it by.
struct StyleComment {
    const char* name;
    const char* comment;
};
constexpr StyleComment kComments[] = {
    {"w_qxstyle_freeform", "Style: Free Form"},
    {"w_qxstyle_grid", "Style: Grid"},
    {"w_qxstyle_mst_det_12many", "Style: Master/Detail One-To-Many"},
    {"w_qxstyle_mst_det_many21", "Style: Master/Detail Many-To-One"},
};

const char* CommentOf(const char* name) {
    for (const StyleComment& entry : kComments)
        if (std::strcmp(entry.name, name) == 0) return entry.comment;
    return "Style";
}

// The entry's stored source text, "" when the library lacks it.
std::string StoredText(QXVM_HEAP heap, const std::string& library, const std::string& entry) {
    QXVM_LIBRARY open = QXVM_LibOpen(heap, library.c_str(), 1, 0);
    if (open == nullptr) return {};
    std::string text;
    LibEntryInfoRecord info{};
    if (QXVM_LibEntryInfo(open, entry.c_str(), &info) == 0 && QXVM_LibEntryOpen(open, entry.c_str(), 1, 0) == 0) {
        text.resize(info.Size);
        const int read = QXVM_LibEntryRead(open, text.data(), DWORD(text.size()));
        text.resize(read > 0 ? size_t(read) : 0);
        QXVM_LibEntryClose(open);
    }
    QXVM_LibClose(open);
    return text;
}

// Compiles and stores one style's text; false with the reason.
bool ImportStyle(const std::string& library, const StyleText& style, std::string* error) {
    std::vector<std::string> faults;
    const std::string entry = std::string(style.name) + ".srw";
    const bool stored = ImportSource(library, entry, style.text, &faults, error);
    if (!stored && error != nullptr && !faults.empty()) *error = entry + ": " + faults.front();
    return stored;
}

// Gives the style entries their comments, all in one transaction.
bool CommentStyles(const std::string& library, std::span<const StyleText> styles, std::string* error) {
    std::string failure;
    std::unique_ptr<qxvm::LibraryFile> file = qxvm::LibraryFile::Open(library, true, failure);
    std::vector<qxvm::LibraryEntry> commented;
    for (const StyleText& style : styles) {
        if (!file) break;
        std::optional<qxvm::LibraryEntry> entry = file->Find(std::string(style.name) + ".srw", failure);
        if (!entry) break;
        entry->comment = CommentOf(style.name);
        commented.push_back(std::move(*entry));
    }
    if (file && commented.size() == styles.size() && file->Write(commented, {}, failure)) return true;
    if (error != nullptr) *error = "the style library " + library + " cannot be written: " + failure;
    return false;
}

// A new style library: built under a name of its own without waiting for the disk at each
// entry, made whole by the comments' one synced commit and then given its name, so that a build
// cut short leaves no library behind.
bool BuildStyleLibrary(const std::filesystem::path& path, std::string* error) {
    std::filesystem::path building = path;
    building += ".building";
    const std::string library = building.string();
    std::error_code ignored;
    std::filesystem::remove(building, ignored);
    bool built = true;
    {
        qxvm::UnsyncedBuild unsynced(library);
        QXVM_HEAP heap = QXVM_HeapCreate();
        built = QXVM_LibCreate(heap, library.c_str(), 0) == 0;
        QXVM_HeapDestroy(heap);
        if (!built && error != nullptr) *error = "the style library " + path.string() + " cannot be made";
        for (const StyleText& style : StyleTexts()) built = built && ImportStyle(library, style, error);
    }
    built = built && CommentStyles(library, StyleTexts(), error);
    std::error_code renamed;
    if (built) std::filesystem::rename(building, path, renamed);
    if (built && renamed && error != nullptr) *error = "the style library " + path.string() + " cannot be made: " + renamed.message();
    if (!built || renamed) std::filesystem::remove(building, ignored);
    return built && !renamed;
}

uint64_t Fnv1a(uint64_t hash, const void* bytes, size_t size) {
    for (size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<const unsigned char*>(bytes)[i]) * 1099511628211ull;
    return hash;
}
constexpr uint64_t kFnvStart = 14695981039346656037ull;

// The start of the kept copies' names of this program: "qxstyles-" and a hash of its path.
std::string KeptNamePrefix(const std::string& program) {
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "qxstyles-%016llx-",
                  static_cast<unsigned long long>(Fnv1a(kFnvStart, program.data(), program.size())));
    return prefix;
}

// Where a style library this program built is kept for its next runs (each run of a host
// without a kept settings folder needs a new one, and building it was most of the start): the
// user's cache folder, under a name made of the program's path, then of the styles' texts and
// comments and of the program's size and time, so that no other build of the program takes it.
// Empty without such a folder.
std::filesystem::path BuiltCopyPath() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path folder;
    if (cache != nullptr && *cache != '\0') folder = std::filesystem::path(cache) / "qx";
    else if (home != nullptr && *home != '\0') folder = std::filesystem::path(home) / ".cache" / "qx";
    std::error_code failed;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe", failed).string();
    struct stat identity {};
    if (folder.empty() || failed || stat(program.c_str(), &identity) != 0) return {};
    uint64_t hash = kFnvStart;
    for (const StyleText& style : StyleTexts())
        for (const char* text : {style.name, style.text, CommentOf(style.name)}) hash = Fnv1a(hash, text, std::strlen(text) + 1);
    const int64_t build[] = {int64_t(identity.st_size), int64_t(identity.st_mtim.tv_sec), int64_t(identity.st_mtim.tv_nsec)};
    hash = Fnv1a(hash, build, sizeof build);
    char key[24];
    std::snprintf(key, sizeof key, "%016llx.qxl", static_cast<unsigned long long>(hash));
    return folder / (KeptNamePrefix(program) + key);
}

// A new library copied from the kept one, through a name of its own as a build is; false when
// there is none to copy.
bool CopyBuiltLibrary(const std::filesystem::path& path) {
    const std::filesystem::path built = BuiltCopyPath();
    std::error_code failed, ignored;
    if (built.empty() || !std::filesystem::exists(built, failed)) return false;
    std::filesystem::path copying = path;
    copying += ".building";
    if (std::filesystem::copy_file(built, copying, std::filesystem::copy_options::overwrite_existing, failed))
        std::filesystem::rename(copying, path, failed);
    if (failed) std::filesystem::remove(copying, ignored);
    return !failed;
}

// Keeps a copy of a library just built for the next runs, put in place whole (a copy cut short
// never has the kept name); a copy that cannot be made is no fault, the next run builds again.
// The copy an earlier build of the same program kept goes, so that each program keeps one.
void KeepBuiltLibrary(const std::filesystem::path& path) {
    const std::filesystem::path built = BuiltCopyPath();
    if (built.empty()) return;
    std::error_code failed, ignored;
    std::filesystem::create_directories(built.parent_path(), ignored);
    std::filesystem::path copying = built;
    copying += ".";
    copying += std::to_string(getpid());
    if (std::filesystem::copy_file(path, copying, std::filesystem::copy_options::overwrite_existing, failed))
        std::filesystem::rename(copying, built, failed);
    if (failed) {
        std::filesystem::remove(copying, ignored);
        return;
    }
    const std::string kept = built.filename().string(), prefix = kept.substr(0, kept.rfind('-') + 1);
    std::error_code walked;
    for (std::filesystem::directory_iterator entry(built.parent_path(), walked), end; !walked && entry != end; entry.increment(walked)) {
        const std::string name = entry->path().filename().string();
        if (name != kept && name.starts_with(prefix) && name.ends_with(".qxl")) std::filesystem::remove(entry->path(), ignored);
    }
}

}  // namespace

bool EnsureStyleLibrary(const std::filesystem::path& path, std::string* error) {
    if (!std::filesystem::exists(path)) {
        if (CopyBuiltLibrary(path)) return true;
        if (!BuildStyleLibrary(path, error)) return false;
        KeepBuiltLibrary(path);
        return true;
    }
    QXVM_HEAP heap = QXVM_HeapCreate();
    const std::string library = path.string();
    bool ready = true;
    for (const StyleText& style : StyleTexts()) {
        const std::string entry = std::string(style.name) + ".srw";
        if (StoredText(heap, library, entry) == WithCrLfLineEnds(style.text)) continue;  // stored as imported
        ready = ImportStyle(library, style, error) && CommentStyles(library, std::span(&style, 1), error);
        if (!ready) break;
    }
    QXVM_HeapDestroy(heap);
    return ready;
}

}  // namespace qxhost
