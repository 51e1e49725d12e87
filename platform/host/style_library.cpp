#include "platform/host/style_library.h"

#include <cstring>
#include <vector>

#include "platform/host/source_import.h"
#include "platform/qxvm/heap.h"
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

}  // namespace

bool EnsureStyleLibrary(const std::filesystem::path& path, std::string* error) {
    QXVM_HEAP heap = QXVM_HeapCreate();
    const std::string library = path.string();
    bool ready = std::filesystem::exists(path) || QXVM_LibCreate(heap, library.c_str(), 0) == 0;
    if (!ready && error != nullptr) *error = "the style library " + library + " cannot be made";
    for (const StyleText& style : StyleTexts()) {
        if (!ready) break;
        const std::string entry = std::string(style.name) + ".srw";
        if (StoredText(heap, library, entry) == style.text) continue;
        std::vector<std::string> faults;
        ready = ImportSource(library, entry, style.text, &faults, error);
        if (!ready && error != nullptr && !faults.empty()) *error = entry + ": " + faults.front();
        QXVM_LIBRARY open = ready ? QXVM_LibOpen(heap, library.c_str(), 3, 0) : nullptr;
        if (open != nullptr) {
            QXVM_LibSetEntryComment(open, entry.c_str(), CommentOf(style.name));
            QXVM_LibClose(open);
        }
    }
    QXVM_HeapDestroy(heap);
    return ready;
}

}  // namespace qxhost
