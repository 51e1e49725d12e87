/*
 * Registers small resource tables under made-up instance handles and loads strings, bitmaps,
 * cursors, icons and accelerators from them through the Win32 calls. The picture test registers
 * its own sets under a third handle; the other tests share a fixture that puts two sets under one
 * instance and takes them out again. Lookups are checked by instance, by id and by kind, and
 * handles by whether a second load gives the same one or a new one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/headless.h"
#include "platform/win32/icon_pictures.h"
#include "tests/support/code_page_scope.h"

namespace {

// The tests use these numbers only as keys that tables are registered under and looked up by;
// nothing here reads through them.
HINSTANCE Module() { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x5100)); }
HINSTANCE OtherModule() { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x5200)); }

constexpr qxwin::StringResource kStrings[] = {
    {100, "Property Change"},
    {101, "Library %s does not exist."},
    {102, "\x82\xa0\x82\xa2"},  // two double-byte characters on the double-byte page
};
constexpr qxwin::StringResource kMoreStrings[] = {{200, "From the second table"}};
constexpr qxwin::BitmapResource kBitmaps[] = {{300, 48, 16, 4, nullptr}};
constexpr qxwin::ImageResource kCursors[] = {{400, 32, 32, POINT{16, 16}}};
constexpr qxwin::ImageResource kIcons[] = {{500, 32, 32, POINT{0, 0}}};
// With FVIRTKEY the key is a virtual key and the modifiers must match exactly; without it the key
// is a character, for which only Alt counts.
constexpr ACCEL kKeys[] = {
    {FVIRTKEY | FCONTROL, 'Z', 1258},
    {FVIRTKEY | FCONTROL | FSHIFT, 'Z', 1259},
    {FVIRTKEY, 0x2E, 1266},  // Delete
    {0, 'q', 40001},
    {FALT, 'x', 40002},
};
constexpr qxwin::AcceleratorResource kAccelerators[] = {{600, kKeys}};

const qxwin::ResourceTables kTables{
    .strings = kStrings, .accelerators = kAccelerators, .bitmaps = kBitmaps, .icons = kIcons, .cursors = kCursors};
// This set goes in after kTables under the same instance, so string 200 is found only if the
// lookup goes on past the first set.
const qxwin::ResourceTables kMoreTables{.strings = kMoreStrings};

// A 2 by 1 PNG: an opaque red pixel, then a transparent one.
constexpr BYTE kRedThenClear[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4, 0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00,
    0x0f, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x38, 0xc1, 0xc0, 0xf0, 0x9f, 0x01, 0x08, 0x00, 0x0b, 0x44,
    0x01, 0xc8, 0x3e, 0xb4, 0xe3, 0xdc, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
constexpr BYTE kNotAPicture[] = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
constexpr qxwin::EmbeddedPicture kRedThenClearPicture{"red_then_clear.png", kRedThenClear};
// The first 40 bytes of the good picture, so it starts as a PNG and ends too early.
constexpr qxwin::EmbeddedPicture kCutShortPicture{"cut_short.png", std::span(kRedThenClear).first(40)};
constexpr qxwin::EmbeddedPicture kNotAPicturePicture{"not_a_picture.png", kNotAPicture};

// A set whose pictures all read is added and its bitmaps and icons carry them; one picture that is
// no PNG, is cut short or is not of its entry's size keeps the whole set out, named in the answer.
TEST(ResourcePictures, AreReadWhenTheirSetIsAddedAndABadOneKeepsTheSetOut) {
    // This test runs outside the fixture, so it uses a handle of its own and unregisters what it
    // added.
    HINSTANCE module = reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x5300));
    static constexpr qxwin::BitmapResource kGood[] = {{700, 2, 1, 32, nullptr, &kRedThenClearPicture}};
    static constexpr qxwin::ImageResource kGoodIcons[] = {{701, 2, 1, POINT{0, 0}, &kRedThenClearPicture}};
    static const qxwin::ResourceTables kGoodTables{.bitmaps = kGood, .icons = kGoodIcons};
    // An empty answer means success; a refused set answers with a text that names the picture and
    // its resource.
    ASSERT_EQ(qxwin::RegisterResources(module, &kGoodTables), "");
    HBITMAP bitmap = LoadBitmapA(module, MAKEINTRESOURCEA(700));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(qxwin::BitmapPixels(bitmap).At(0, 0), RGB(200, 0, 0));
    DeleteObject(bitmap);
    qxwin::Image pixels;
    std::vector<bool> transparent;
    ASSERT_TRUE(qxwin::IconPicture(LoadIconA(module, MAKEINTRESOURCEA(701)), &pixels, &transparent));
    // One flag for each pixel, from the left: the red one is opaque, the second transparent.
    EXPECT_EQ(transparent, (std::vector<bool>{false, true}));
    qxwin::UnregisterResources(module);
    EXPECT_EQ(qxwin::FindResourcePicture(&kRedThenClearPicture), nullptr);  // gone with its last set

    static constexpr qxwin::BitmapResource kWrongSize[] = {{702, 4, 4, 32, nullptr, &kRedThenClearPicture}};
    static constexpr qxwin::BitmapResource kCutShort[] = {{703, 2, 1, 32, nullptr, &kCutShortPicture}};
    static constexpr qxwin::ImageResource kNoPng[] = {{704, 2, 1, POINT{0, 0}, &kNotAPicturePicture}};
    // Each set has one bad entry: a 2 by 1 picture declared as 4 by 4, a picture cut short, and
    // data that is no PNG. kNamed lists the expected names in the same order.
    static const qxwin::ResourceTables kBadSets[] = {{.bitmaps = kWrongSize}, {.bitmaps = kCutShort}, {.icons = kNoPng}};
    const char* kNamed[] = {"\"red_then_clear.png\" (resource 702)", "\"cut_short.png\" (resource 703)",
                            "\"not_a_picture.png\" (resource 704)"};
    for (size_t i = 0; i < std::size(kBadSets); ++i) {
        std::string failure = qxwin::RegisterResources(module, &kBadSets[i]);
        EXPECT_NE(failure.find(kNamed[i]), std::string::npos) << failure;
        // A refused set leaves nothing registered, so the next round can use the same handle
        // without unregistering first.
        EXPECT_TRUE(qxwin::ResourceTablesOf(module).empty()) << kNamed[i];
    }
}

// Puts both sets in before each test and takes them out after it. One test unregisters the
// instance itself, so TearDown also runs when nothing is left to remove.
class Resources : public ::testing::Test {
protected:
    void SetUp() override {
        qxwin::RegisterResources(Module(), &kTables);
        qxwin::RegisterResources(Module(), &kMoreTables);
    }
    void TearDown() override { qxwin::UnregisterResources(Module()); }
};

// The capacity counts the terminator and the answer does not: "Property Change" has 15 characters,
// so it fits whole in 16, while 9 leaves room for the 8 of "Property".
TEST_F(Resources, LoadStringCopiesAndCountsTheText) {
    struct Case {
        UINT id;
        int capacity;
        const char* text;
        int length;
    } cases[] = {
        {100, 64, "Property Change", 15},
        {100, 16, "Property Change", 15},   // exactly room for the terminator
        {100, 9, "Property", 8},            // cut to capacity - 1
        {100, 1, "", 0},
        {200, 64, "From the second table", 21},  // a later set of tables of the instance
        {999, 64, "", 0},                        // a missing id leaves the buffer empty
    };
    for (const Case& c : cases) {
        char buffer[64];
        // Filled with a letter so that a missing terminator, or a buffer left untouched for a
        // missing id, shows in the comparison.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(LoadStringA(Module(), c.id, buffer, c.capacity), c.length) << c.id << "/" << c.capacity;
        EXPECT_STREQ(buffer, c.text) << c.id << "/" << c.capacity;
    }
}

// Strings belong to the instance they were registered under. Another instance gets 0, an emptied
// buffer and the not found error, and so does not see the text the buffer held before.
TEST_F(Resources, LoadStringKnowsOnlyTheInstancesOwnStrings) {
    char buffer[32] = "unchanged";
    EXPECT_EQ(LoadStringA(OtherModule(), 100, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(LoadStringA(Module(), 100, nullptr, 32), 0);

    // Once the tables are unregistered, the id that loaded before is no longer found.
    qxwin::UnregisterResources(Module());
    EXPECT_EQ(LoadStringA(Module(), 100, buffer, sizeof buffer), 0);
}

// String 102 is four bytes long, two for each character. A capacity of 4 leaves three bytes for
// text, which would split the second character, so only the first is copied and the answer is 2; a
// capacity of 5 holds all four bytes.
TEST_F(Resources, AShortBufferNeverCutsADoubleByteCharacter) {
    qxtest::CodePageScope doubleByte(932);
    char buffer[8];
    EXPECT_EQ(LoadStringA(Module(), 102, buffer, 4), 2);
    EXPECT_STREQ(buffer, "\x82\xa0");
    EXPECT_EQ(LoadStringA(Module(), 102, buffer, 5), 4);
}

// Cursors and icons are shared: loading one again gives the same handle, so the test deletes none
// of them. System ones are asked for with a null instance, the module's own with its handle.
TEST_F(Resources, SystemCursorsAreTheSameHandleEveryTime) {
    HCURSOR cross = LoadCursorA(nullptr, IDC_CROSS);
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(LoadCursorA(nullptr, IDC_CROSS), cross);
    EXPECT_NE(LoadCursorA(nullptr, IDC_ARROW), cross);
    EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(12345)), nullptr);

    HCURSOR splitter = LoadCursorA(Module(), MAKEINTRESOURCEA(400));
    ASSERT_NE(splitter, nullptr);
    // The text "#400" names the same resource as the integer id 400.
    EXPECT_EQ(LoadCursorA(Module(), "#400"), splitter);
    EXPECT_NE(splitter, cross);
    EXPECT_EQ(LoadCursorA(Module(), MAKEINTRESOURCEA(500)), nullptr);  // an icon, not a cursor
    EXPECT_EQ(LoadCursorA(OtherModule(), MAKEINTRESOURCEA(400)), nullptr);

    EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);
    EXPECT_EQ(LoadIconA(nullptr, IDI_APPLICATION), LoadIconA(nullptr, IDI_APPLICATION));
    EXPECT_NE(LoadIconA(Module(), MAKEINTRESOURCEA(500)), nullptr);
}

// Unlike cursors, each load of a module bitmap makes a new one that the caller owns, which is why
// both are deleted. Size and depth come from the table entry (48 by 16, 4 bits), which has no
// picture here.
TEST_F(Resources, ModuleBitmapsAreNewBitmapsOfTheirSize) {
    HBITMAP first = LoadBitmapA(Module(), MAKEINTRESOURCEA(300));
    HBITMAP second = LoadBitmapA(Module(), MAKEINTRESOURCEA(300));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    BITMAP info{};
    // GetObjectA answers the number of bytes it wrote, so a full BITMAP means that all fields
    // below are filled.
    ASSERT_EQ(GetObjectA(first, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 48);
    EXPECT_EQ(info.bmHeight, 16);
    EXPECT_EQ(info.bmBitsPixel, 4);
    DeleteObject(first);
    DeleteObject(second);

    EXPECT_EQ(LoadBitmapA(Module(), MAKEINTRESOURCEA(301)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    // Stock bitmaps such as OBM_CHECK are asked for with a null instance.
    EXPECT_NE(LoadBitmapA(nullptr, MAKEINTRESOURCEA(OBM_CHECK)), nullptr);
}

TEST_F(Resources, AcceleratorsMatchKeyAndModifiersExactly) {
    HACCEL table = LoadAcceleratorsA(Module(), MAKEINTRESOURCEA(600));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(LoadAcceleratorsA(Module(), MAKEINTRESOURCEA(600)), table);
    EXPECT_EQ(LoadAcceleratorsA(Module(), MAKEINTRESOURCEA(601)), nullptr);

    // The key is given as virtual or character, its code, and the modifiers held down; command is
    // what the lookup must write, or 0 where nothing matches.
    struct Case {
        qxwin::AcceleratorKey key;
        bool found;
        WORD command;
    } cases[] = {
        {{true, 'Z', FCONTROL}, true, 1258},
        {{true, 'Z', FCONTROL | FSHIFT}, true, 1259},
        {{true, 'Z', 0}, false, 0},
        {{true, 'Z', FCONTROL | FALT}, false, 0},
        {{true, 0x2E, 0}, true, 1266},
        {{true, 0x2E, FSHIFT}, false, 0},
        {{false, 'q', 0}, true, 40001},
        {{false, 'q', FSHIFT | FCONTROL}, true, 40001},  // a character carries Shift and Ctrl itself
        {{false, 'x', 0}, false, 0},                     // that one needs Alt
        {{false, 'x', FALT}, true, 40002},
        {{true, 'Q', 0}, false, 0},  // a virtual key does not match a character entry
    };
    for (const Case& c : cases) {
        // Starts at 0 for each case, so a failed lookup that wrote a command would show.
        WORD command = 0;
        EXPECT_EQ(qxwin::FindAcceleratorCommand(table, c.key, &command), c.found) << c.key.key << "/" << int(c.key.modifiers);
        EXPECT_EQ(command, c.command) << c.key.key;
    }
    WORD command = 0;
    // A null table is accepted and simply matches nothing.
    EXPECT_FALSE(qxwin::FindAcceleratorCommand(nullptr, {true, 'Z', FCONTROL}, &command));
}

}  // namespace
