#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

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
            EXPECT_EQ(entry->data, style.text) << style.name;
            EXPECT_EQ(entry->comment.rfind("Style", 0), 0u) << style.name << ": " << entry->comment;
        }
    }
    const fs::file_time_type written = fs::last_write_time(path);
    std::string error;
    ASSERT_TRUE(qxhost::EnsureStyleLibrary(path, &error)) << error;
    EXPECT_EQ(fs::last_write_time(path), written);
}

}  // namespace
