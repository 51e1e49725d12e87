// Library files from arbitrary bytes: opening one either fails with a message that names the
// file, or gives a library whose entries can all be listed and read; either way the file is
// never written by reading it.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/qxvm/qxvm.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// The input's file, in a folder of the run's own that goes when the process ends.
const std::string& LibraryPath() {
    static const std::string folder = [] {
        char made[] = "/tmp/qx-library-fuzz-XXXXXX";
        QX_FUZZ_CHECK(mkdtemp(made) != nullptr);
        return std::string(made);
    }();
    static const std::string path = folder + "/input.qxl";
    // Registered after both texts were made, so it runs before they are destroyed.
    static const bool removedAtExit = std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }) == 0;
    (void)removedAtExit;
    return path;
}

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

BOOL ReadEntry(const LibEntryRecord* entry, void* context) {
    auto library = static_cast<QXVM_LIBRARY>(context);
    QX_FUZZ_CHECK(QXVM_LibEntryOpen(library, entry->Name, QXVM_LIB_READ, 0) == 0 ||
                  std::string(QXVM_LibErrorText()).find(QXVM_LibPath(library)) != std::string::npos);
    char chunk[256];
    while (QXVM_LibEntryRead(library, chunk, sizeof chunk) > 0) {
    }
    QXVM_LibEntryClose(library);
    return TRUE;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = LibraryPath();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    }
    QXVM_LIBRARY library = QXVM_LibOpen(nullptr, path.c_str(), QXVM_LIB_READ, 0);
    if (library == nullptr) {
        QX_FUZZ_CHECK(std::string(QXVM_LibErrorText()).find(path) != std::string::npos);
    } else {
        QXVM_LibEnumEntries(library, ".*", ReadEntry, library);
        QXVM_LibClose(library);
    }
    QX_FUZZ_CHECK(Contents(path) == bytes);
    unlink(path.c_str());
    return 0;
}
