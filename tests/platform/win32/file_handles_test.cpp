/*
 * Checks that text written through a CreateFileA handle is on disk once the handle is closed, by
 * reading the file back with a standard stream. The loop runs the same steps twice on one path, so
 * the second pass meets the file the first one left. The failures come last: an invalid handle and
 * a missing folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/win32/headless.h"
#include "tests/support/temporary_directory.h"

namespace {

std::string Contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void Write(HANDLE file, const std::string& text) {
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr));
    EXPECT_EQ(written, text.size());
}

// CREATE_ALWAYS replaces what the file held; writes append at the handle's place; a closed or
// invalid handle writes nothing.
TEST(FileHandles, CreateAlwaysReplacesTheFileAndWritesGoThroughTheHandle) {
    qxtest::TemporaryDirectory directory;
    std::string path = (directory / "dump.txt").string();
    // The second text is shorter than the first, so bytes left over from the first pass would show
    // in the comparison.
    for (const char* text : {"a first and longer text", "second"}) {
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        Write(file, text);
        Write(file, "\r\n");
        EXPECT_TRUE(CloseHandle(file));
        EXPECT_EQ(Contents(path), std::string(text) + "\r\n");
        EXPECT_FALSE(CloseHandle(file));
    }
    // Starts at 7 so that finding 0 below proves the failed call itself reset the count.
    DWORD written = 7;
    EXPECT_FALSE(WriteFile(INVALID_HANDLE_VALUE, "x", 1, &written, nullptr));
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(CreateFileA((directory / "no" / "such.txt").string().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                          0, nullptr),
              INVALID_HANDLE_VALUE);
}

}  // namespace
