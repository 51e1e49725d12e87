#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/source_import.h"
#include "platform/host/style_library.h"
#include "platform/qxvm/library_file.h"

namespace {

namespace fs = std::filesystem;

class StyleLibrary : public ::testing::Test {
protected:
    StyleLibrary() : folder_(fs::temp_directory_path() / ("qx-style-library-" + std::to_string(getpid()))) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~StyleLibrary() override { fs::remove_all(folder_); }
    fs::path folder_;
};

// A new style library is built whole under a name of its own, then renamed: it holds every
// style with its comment and nothing is left beside it; made again over a file of that name left
// by a build cut short, it is whole too; a library already up to date is not written again.
TEST_F(StyleLibrary, ANewLibraryHoldsEveryStyleWithItsCommentAndNothingIsLeftBeside) {
    const fs::path path = folder_ / "styles.qxl", building = folder_ / "styles.qxl.building";
    for (bool leftOver : {false, true}) {
        fs::remove(path);
        if (leftOver) std::ofstream(building) << "cut short";
        std::string error;
        ASSERT_TRUE(qxhost::EnsureStyleLibrary(path, &error)) << error;
        EXPECT_FALSE(fs::exists(building));
        auto file = qxvm::LibraryFile::Open(path.string(), false, error);
        ASSERT_TRUE(file) << error;
        EXPECT_EQ(file->CheckPages(error).value_or(error), "ok");
        for (const qxhost::StyleText& style : qxhost::StyleTexts()) {
            auto entry = file->Find(std::string(style.name) + ".srw", error);
            ASSERT_TRUE(entry) << style.name;
            EXPECT_EQ(entry->data, qxhost::WithCrLfLineEnds(style.text)) << style.name;
            EXPECT_EQ(entry->comment.rfind("Style", 0), 0u) << style.name << ": " << entry->comment;
        }
    }
    const fs::file_time_type written = fs::last_write_time(path);
    std::string error;
    ASSERT_TRUE(qxhost::EnsureStyleLibrary(path, &error)) << error;
    EXPECT_EQ(fs::last_write_time(path), written);
}

// A library built is kept in the cache folder, one copy for the program (the copy an earlier
// build of it kept goes, another program's stays); the next new library is copied from it and
// holds every style with its comment.
TEST_F(StyleLibrary, ABuiltLibraryIsKeptOnceForTheProgramAndCopiedForTheNext) {
    const fs::path cache = folder_ / "cache";
    const char* before = std::getenv("XDG_CACHE_HOME");
    const std::string kept = before != nullptr ? before : "";
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    std::string error;
    ASSERT_TRUE(qxhost::EnsureStyleLibrary(folder_ / "first.qxl", &error)) << error;
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(cache / "qx")) copies.push_back(entry.path());
    ASSERT_EQ(copies.size(), 1u);
    const std::string name = copies[0].filename().string(), prefix = name.substr(0, name.rfind('-') + 1);
    const fs::path earlierBuild = cache / "qx" / (prefix + "0000000000000000.qxl"), otherProgram = cache / "qx" / "qxstyles-0-1.qxl";
    for (const fs::path& file : {earlierBuild, otherProgram}) std::ofstream(file) << "kept";
    fs::remove(copies[0]);
    ASSERT_TRUE(qxhost::EnsureStyleLibrary(folder_ / "second.qxl", &error)) << error;
    EXPECT_TRUE(fs::exists(copies[0]));
    EXPECT_FALSE(fs::exists(earlierBuild));
    EXPECT_TRUE(fs::exists(otherProgram));
    ASSERT_TRUE(qxhost::EnsureStyleLibrary(folder_ / "third.qxl", &error)) << error;
    EXPECT_FALSE(fs::exists(folder_ / "third.qxl.building"));
    auto bytes = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(bytes(folder_ / "third.qxl"), bytes(copies[0]));  // copied, not built again
    auto file = qxvm::LibraryFile::Open((folder_ / "third.qxl").string(), false, error);
    ASSERT_TRUE(file) << error;
    for (const qxhost::StyleText& style : qxhost::StyleTexts()) {
        auto entry = file->Find(std::string(style.name) + ".srw", error);
        ASSERT_TRUE(entry) << style.name;
        EXPECT_EQ(entry->data, qxhost::WithCrLfLineEnds(style.text)) << style.name;
        EXPECT_EQ(entry->comment.rfind("Style", 0), 0u) << style.name;
    }
    if (before != nullptr) setenv("XDG_CACHE_HOME", kept.c_str(), 1);
    else unsetenv("XDG_CACHE_HOME");
}

}  // namespace
