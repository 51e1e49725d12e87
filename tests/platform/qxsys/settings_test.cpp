/*
 * Checks the INI-style stores behind the QXSYS profile and key calls: how lines are read, how a
 * write changes one entry and leaves the rest, and how values are cut to a buffer. The fixture
 * points the two process-wide stores at files in a temporary directory, and reopening them makes
 * the next reads start from what is on disk. Some tests also open a store object directly on a
 * file. Because the stores are process-wide, they are forgotten after each fixture test, and the
 * last test runs without them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/qxsys/qxsys.h"
#include "tests/support/code_page_scope.h"
#include "tests/support/temporary_directory.h"

namespace {

using qxtest::ReadFile;
using qxtest::WriteFile;

// The process-wide stores on two files of a temporary directory.
class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() : ini_(directory_ / "qx.ini"), keys_(directory_ / "keys.ini") { Reopen(); }
    // Runs before the members are destroyed, so the stores let go of the files before the
    // directory object goes away.
    ~SettingsTest() override { qxsys::ForgetSettingsFiles(); }

    // Uses the current paths, so a test can change ini_ first and then switch the store to it.
    void Reopen() { qxsys::UseSettingsFiles(ini_, keys_); }
    // The default text "none" tells a missing key from one stored with an empty value, which comes
    // back as "".
    std::string Profile(const char* section, const char* key, const char* defaultText = "none") {
        char buffer[260];
        QXSYS_GetProfileString(nullptr, section, key, defaultText, buffer, sizeof buffer);
        return buffer;
    }

    // Must stay the first member: both paths are built from it, and members are built in order of
    // declaration.
    qxtest::TemporaryDirectory directory_;
    std::filesystem::path ini_;
    std::filesystem::path keys_;
};

TEST_F(SettingsTest, AWriteKeepsCommentsUnknownKeysOrderAndBrokenLines) {
    WriteFile(ini_,
              "; settings of the workspace\r\n"
              "[Window]\r\n"
              "Quickfill=1\r\n"
              "; prefixes\r\n"
              "commandbutton=cb_\r\n"
              "\r\n"
              "[Other Tool]\r\n"
              "colour=blue\r\n"
              "this line is broken\r\n"
              "[qx\r\n");
    Reopen();
    EXPECT_EQ(QXSYS_GetProfileInt(nullptr, "WINDOW", "quickFILL", 0), 1);
    // Names match without regard to case, and the file's own spelling "Quickfill" survives; only
    // the value after the sign changes.
    EXPECT_TRUE(QXSYS_SetProfileString(nullptr, "window", "QUICKFILL", "0"));
    // A new key goes after the last entry of its section, ahead of the blank line that sets off
    // the next one.
    EXPECT_TRUE(QXSYS_SetProfileString(nullptr, "window", "tabpage", "tabpage_"));
    // The line "[qx" lacks its closing bracket and is no section, so a real one is added at the
    // end after a blank line. The new lines use the file's CRLF endings.
    EXPECT_TRUE(QXSYS_SetProfileString(nullptr, "qx", "AutoPopup", "1"));
    EXPECT_EQ(ReadFile(ini_),
              "; settings of the workspace\r\n"
              "[Window]\r\n"
              "Quickfill=0\r\n"
              "; prefixes\r\n"
              "commandbutton=cb_\r\n"
              "tabpage=tabpage_\r\n"
              "\r\n"
              "[Other Tool]\r\n"
              "colour=blue\r\n"
              "this line is broken\r\n"
              "[qx\r\n"
              "\r\n"
              "[qx]\r\n"
              "AutoPopup=1\r\n");
    Reopen();
    EXPECT_EQ(Profile("window", "Tabpage"), "tabpage_");
    EXPECT_EQ(Profile("OTHER TOOL", "Colour"), "blue");
    EXPECT_EQ(QXSYS_GetProfileInt(nullptr, "QX", "autopopup", 0), 1);
}

TEST_F(SettingsTest, ReadsWhatEachKindOfLineHolds) {
    WriteFile(ini_,
              "orphan=before any section\n"
              "[menu]\n"
              "  Prefix =  m_  \n"
              "quoted=\"  both ends \"\n"
              "Prefix=second\n"
              "=no key\n"
              "[broken\n"
              "after=still menu\n"
              "[]\n"
              "empty=\n");
    Reopen();
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    // Spaces around a name and value are dropped unless quotes hold them, and the first of two
    // equal keys wins. Neither "[broken" nor "[]" ends the menu section, so "after" and "empty"
    // are still found in it. A key ahead of the first section can't be reached, and an empty key
    // finds nothing.
    const Case cases[] = {
        {"menu", "prefix", "m_"},          {"menu", "quoted", "  both ends "}, {"menu", "after", "still menu"},
        {"menu", "orphan", "none"},        {"menu", "", "none"},               {"menu", "empty", ""},
        {"broken", "after", "none"},       {"nothing", "Prefix", "none"},
    };
    for (const Case& c : cases) EXPECT_EQ(Profile(c.section, c.key), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(Profile(nullptr, "Prefix"), "none");
}

TEST_F(SettingsTest, NumbersReadFromTheStartOfTheValue) {
    WriteFile(ini_, "[library]\nplain=12\nnegative=-3\nunit=7px\nword=abc\nblank=\nhuge=99999999999\n");
    Reopen();
    struct Case {
        const char* key;
        int expected;
    };
    // Reading stops at the first character that is no digit, so "7px" gives 7. A value without
    // leading digits gives the default, just as a missing key does, and 99999999999 is held at
    // INT_MAX instead of wrapping.
    const Case cases[] = {{"plain", 12}, {"negative", -3}, {"unit", 7},    {"word", -1},
                          {"blank", -1}, {"missing", -1},  {"huge", INT_MAX}};
    for (const Case& c : cases) EXPECT_EQ(QXSYS_GetProfileInt(nullptr, "library", c.key, -1), c.expected) << c.key;
}

TEST_F(SettingsTest, AMissingFileAnswersDefaultsAndIsMadeOnTheFirstWrite) {
    // Two levels of this path don't exist yet, so the first write has to make the directories as
    // well as the file.
    ini_ = directory_ / "config" / "qx" / "qx.ini";
    Reopen();
    EXPECT_EQ(Profile("Window", "Quickfill", "default"), "default");
    EXPECT_EQ(QXSYS_GetProfileInt(nullptr, "Window", "Quickfill", 42), 42);
    // The reads above must not create the file; only a write may.
    EXPECT_FALSE(std::filesystem::exists(ini_));

    EXPECT_TRUE(QXSYS_SetProfileString(nullptr, "Window", "Quickfill", "1"));
    // A new file gets plain newline endings, unlike an existing CRLF file, which keeps its own.
    EXPECT_EQ(ReadFile(ini_), "[Window]\nQuickfill=1\n");
    Reopen();
    EXPECT_EQ(QXSYS_GetProfileInt(nullptr, "Window", "Quickfill", 42), 1);
    for (const auto& entry : std::filesystem::directory_iterator(ini_.parent_path()))
        EXPECT_EQ(entry.path().filename(), "qx.ini");  // no temporary file left behind
}

TEST_F(SettingsTest, AWriteThatCannotReplaceTheFileChangesNothing) {
    ASSERT_TRUE(QXSYS_SetProfileString(nullptr, "qx", "AutoPopup", "1"));
    std::filesystem::remove(ini_);
    // A directory can't be replaced by a file, which forces the write to fail at its last step.
    std::filesystem::create_directory(ini_);  // the file's place is taken
    EXPECT_FALSE(QXSYS_SetProfileString(nullptr, "qx", "AutoPopup", "0"));
    // The failed write must not leave its new value in memory: the answer is still 1, not the 0
    // that was refused.
    EXPECT_EQ(QXSYS_GetProfileInt(nullptr, "qx", "AutoPopup", -1), 1);

    EXPECT_FALSE(QXSYS_SetProfileString(nullptr, "qx", "two\nlines", "1"));
    EXPECT_FALSE(QXSYS_SetProfileString(nullptr, "qx", "a=b", "1"));
    EXPECT_FALSE(QXSYS_SetProfileString(nullptr, "[qx]", "key", "1"));
    EXPECT_FALSE(QXSYS_SetProfileString(nullptr, "qx", "key", "line\nbreak"));
    EXPECT_FALSE(QXSYS_SetProfileString(nullptr, "qx", "key", nullptr));
}

TEST_F(SettingsTest, AnOutsideEditAndAnotherStoreOnTheFileSurviveAWrite) {
    ASSERT_TRUE(QXSYS_SetProfileString(nullptr, "Window", "Grid", "8"));
    WriteFile(ini_, ReadFile(ini_) + "Outside=edited\n");  // another program adds a key
    // Found without reopening, so a read notices that the file has changed since the store last
    // looked.
    EXPECT_EQ(Profile("Window", "Outside"), "edited");
    ASSERT_TRUE(QXSYS_SetProfileString(nullptr, "Window", "Grid", "4"));
    // The write changes Grid in the edited text; writing back an older copy held in memory would
    // drop the Outside line.
    EXPECT_EQ(ReadFile(ini_), "[Window]\nGrid=4\nOutside=edited\n");

    // A second store on the same file: each write starts from what the other wrote.
    qxsys::SettingsFile other(ini_);
    ASSERT_TRUE(other.Set("menu", "Style", "bar"));
    // This store must take in the menu section before it writes, and the other store must then
    // take in Snap. Snap lands at the end of Window, ahead of the blank line before [menu].
    ASSERT_TRUE(QXSYS_SetProfileString(nullptr, "Window", "Snap", "1"));
    ASSERT_TRUE(other.Set("menu", "Depth", "2"));
    EXPECT_EQ(Profile("menu", "Depth"), "2");
    EXPECT_EQ(other.Get("Window", "Snap"), std::optional<std::string>("1"));
    EXPECT_EQ(ReadFile(ini_), "[Window]\nGrid=4\nOutside=edited\nSnap=1\n\n[menu]\nStyle=bar\nDepth=2\n");

    std::filesystem::remove(ini_);  // removed outside: read as empty, made again by a write
    // The store doesn't go on answering from memory once the file is gone.
    EXPECT_EQ(Profile("Window", "Grid"), "none");
}

TEST_F(SettingsTest, AReplacedFileKeepsItsPermissionsAndALinkStaysALink) {
    struct Case {
        const char* what;
        bool throughLink;
        std::filesystem::perms perms;
    };
    using std::filesystem::perms;
    // Putting a new file in the old one's place would by itself give it default permissions and
    // turn a link into a plain file. The cases cover owner-only access, access shared for reading,
    // and a link.
    for (const Case& c : {Case{"private file", false, perms::owner_read | perms::owner_write},
                          Case{"shared file", false, perms::owner_read | perms::owner_write | perms::group_read | perms::others_read},
                          Case{"link to a private file", true, perms::owner_read | perms::owner_write}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::path real = directory_ / "real" / (std::string(c.what) + ".ini");
        std::filesystem::create_directories(real.parent_path());
        WriteFile(real, "[qx]\nOld=1\n");
        std::filesystem::permissions(real, c.perms);
        std::filesystem::path used = real;
        if (c.throughLink) {
            used = directory_ / "link.ini";
            // The target is relative, so it is resolved from the link's own directory. The link
            // lies outside "real", which keeps it out of the directory listing below.
            std::filesystem::create_symlink(std::filesystem::path("real") / real.filename(), used);
        }
        qxsys::SettingsFile file(used);
        ASSERT_TRUE(file.Set("qx", "New", "2"));
        EXPECT_EQ(std::filesystem::status(real).permissions(), c.perms);
        EXPECT_EQ(ReadFile(real), "[qx]\nOld=1\nNew=2\n");
        // This check looks at the path itself and doesn't follow it, so it fails if the write
        // replaced the link rather than its target.
        EXPECT_EQ(std::filesystem::is_symlink(used), c.throughLink);
        for (const auto& entry : std::filesystem::directory_iterator(real.parent_path()))
            EXPECT_EQ(entry.path().extension(), ".ini");  // no temporary file left behind
    }
}

TEST_F(SettingsTest, KeyStoreKeepsTheLongestLayoutText) {
    const char* layout =
        "QXTV{0 QXTB{1 WSL{0 }WSS{0 40%40%20 33 33 0 0 1}WSEL{0 }WSFL{0 }WSV{0 40%40%20 33 33 0 2 1}0 }70 "
        "QXTB{1 QXPL{0 0}WSCL{0 }WSNC{0 }0 }30 }";
    char buffer[0x7ff];
    // A missing key is reported as -1, with the default copied to the buffer; a found one gives
    // the length of its text. The backslash is a plain part of the section name.
    EXPECT_EQ(QXSYS_GetKeyValue(nullptr, "Layout\\Default", "Window", "", buffer, sizeof buffer), -1);
    EXPECT_STREQ(buffer, "");
    ASSERT_TRUE(QXSYS_SetKeyValue(nullptr, "Layout\\Default", "Window", layout));
    ASSERT_TRUE(QXSYS_SetKeyValue(nullptr, "Layout\\Default", "Form", ""));
    Reopen();
    EXPECT_EQ(QXSYS_GetKeyValue(nullptr, "layout\\default", "window", "", buffer, sizeof buffer),
              static_cast<int>(std::strlen(layout)));
    EXPECT_STREQ(buffer, layout);
    // A key stored with an empty value counts as found: the length is 0 and the default "x" isn't
    // used.
    EXPECT_EQ(QXSYS_GetKeyValue(nullptr, "Layout\\Default", "Form", "x", buffer, sizeof buffer), 0);
    EXPECT_EQ(ReadFile(keys_), std::string("[Layout\\Default]\nWindow=") + layout + "\nForm=\n");

    // A null value removes the key from this store, so the next read falls back to the default.
    ASSERT_TRUE(QXSYS_SetKeyValue(nullptr, "Layout\\Default", "Window", nullptr));
    EXPECT_EQ(QXSYS_GetKeyValue(nullptr, "Layout\\Default", "Window", "built-in", buffer, sizeof buffer), -1);
    EXPECT_STREQ(buffer, "built-in");
    EXPECT_TRUE(ReadFile(ini_).empty());  // the key store is a file of its own
}

TEST_F(SettingsTest, AValueLongerThanTheBufferIsCutAtTheBuffer) {
    ASSERT_TRUE(QXSYS_SetKeyValue(nullptr, "Layout\\Default", "Menu", "QXTV{0 QXTR{0 }100 }"));
    char buffer[12];
    std::memset(buffer, '#', sizeof buffer);
    // The size passed is 8 although the array has 12, so 7 characters and the terminator fit, and
    // the mark at index 8 shows that nothing was written past them.
    EXPECT_EQ(QXSYS_GetKeyValue(nullptr, "Layout\\Default", "Menu", "", buffer, 8), 7);
    EXPECT_STREQ(buffer, "QXTV{0 ");
    EXPECT_EQ(buffer[8], '#');
    // A default is cut in the same way: size 5 leaves room for "long", and the result counts 4
    // characters without the terminator.
    EXPECT_EQ(QXSYS_GetProfileString(nullptr, "none", "none", "long default", buffer, 5), 4u);
    EXPECT_STREQ(buffer, "long");
    // With size 0 not even a terminator is written, so the buffer still starts with the "l" of the
    // text before.
    EXPECT_EQ(QXSYS_GetKeyValue(nullptr, "Layout\\Default", "Menu", "", buffer, 0), 0);
    EXPECT_EQ(buffer[0], 'l');

    qxtest::CodePageScope page(932);
    // In code page 932 the bytes 83 5C are one character. The literal is split before "c" because
    // that letter would otherwise be read as another hex digit.
    ASSERT_TRUE(QXSYS_SetKeyValue(nullptr, "Names", "Title", "ab\x83\x5C" "c"));
    // Size 4 leaves room for three bytes, which would end on the first half of the pair, so the
    // cut moves back to 2.
    EXPECT_EQ(QXSYS_GetKeyValue(nullptr, "Names", "Title", "", buffer, 4), 2);  // not half a character
    EXPECT_STREQ(buffer, "ab");
}

TEST(Settings, WithoutStoresReadsAnswerDefaultsAndWritesFail) {
    // The stores are process-wide, so this test clears them itself and doesn't depend on which
    // tests ran before.
    qxsys::ForgetSettingsFiles();
    char buffer[16];
    EXPECT_EQ(QXSYS_GetProfileInt(nullptr, "qx", "AutoPopup", 5), 5);
    EXPECT_EQ(QXSYS_GetProfileString(nullptr, "qx", "AutoPopup", "d", buffer, sizeof buffer), 1u);
    EXPECT_FALSE(QXSYS_SetProfileString(nullptr, "qx", "AutoPopup", "1"));
    EXPECT_EQ(QXSYS_GetKeyValue(nullptr, "Layout\\Default", "Window", "", buffer, sizeof buffer), -1);
    EXPECT_FALSE(QXSYS_SetKeyValue(nullptr, "Layout\\Default", "Window", "x"));
}

}  // namespace
