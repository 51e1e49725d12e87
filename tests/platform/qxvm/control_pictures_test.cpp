#include "platform/qxvm/qxvm.h"
#include "platform/win32/png_writer.h"

#include "tests/support/memory_canvas.h"
#include "tests/support/temporary_directory.h"
#include "tests/support/window_test.h"

#include <cstring>
#include <string>

namespace {

void PutLittle(std::string& bytes, size_t at, DWORD value, size_t width) {
    for (size_t i = 0; i < width; ++i) bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

// An uncompressed BMP of the header's size: pixels only as many as the body holds (all red).
std::string Bmp(LONG width, LONG height, WORD bitCount, size_t bodyRows) {
    size_t stride = ((size_t(width) * bitCount / 8) + 3) & ~size_t(3);
    std::string bytes(54, '\0');
    bytes[0] = 'B', bytes[1] = 'M';
    PutLittle(bytes, 10, 54, 4);
    PutLittle(bytes, 14, 40, 4);
    PutLittle(bytes, 18, DWORD(width), 4);
    PutLittle(bytes, 22, DWORD(height), 4);
    PutLittle(bytes, 26, 1, 2);
    PutLittle(bytes, 28, bitCount, 2);
    std::string row(stride, '\0');
    for (size_t x = 0; x + bitCount / 8 <= size_t(width) * bitCount / 8; x += bitCount / 8) row[x + 2] = char(0xFF);
    for (size_t y = 0; y < bodyRows; ++y) bytes += row;
    PutLittle(bytes, 2, DWORD(bytes.size()), 4);
    return bytes;
}

std::string Png(int width, int height, const qxtest::TemporaryDirectory& folder) {
    auto path = folder / "made.png";
    qxwin::Image image(width, height, RGB(0, 128, 255));
    EXPECT_TRUE(qxwin::WritePng(image, path.c_str()));
    return qxtest::ReadFile(path);
}

// A picture control of a window kept in a library of the test's folder.
class ControlPictures : public qxtest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        table = QXVM_CreateClassTable();
        heap = QXVM_HeapCreate();
        windowContext = {table, heap, nullptr};
        qxvm::ClassBuilder w(table, (folder / "app.qxl").c_str(), "w_main", QXVM_CLASS_WINDOW);
        TypeId picture = w.AddControl("p_1", QXVM_CLASS_PICTURE);
        w.Set(picture, "Width", "400").Set(picture, "Height", "200");
        instance = QXVM_CreateInstance(table, picture);
        QXVM_InitControlDefinition(table, instance, QXVM_CLASS_PICTURE, &definition);
    }
    void TearDown() override {
        QXVM_FreeControlWindow(&windowContext, &definition);
        QXVM_DestroyInstance(table, instance);
        QXVM_HeapDestroy(heap);
        QXVM_DestroyClassTable(table);
        WindowTest::TearDown();
    }

    BOOL Load(const std::string& name) {
        pictureName = name;
        static_cast<PictureDefinitionExtension*>(definition.Extension1)->PictureName = pictureName.data();
        return QXVM_LoadControlPicture(&windowContext, &definition);
    }

    qxtest::TemporaryDirectory folder;
    ClassTableRecord* table = nullptr;
    QXVM_HEAP heap = nullptr;
    WindowContextRecord windowContext{};
    RuntimeInstance* instance = nullptr;
    ControlDefinition definition{};
    std::string pictureName;
};

TEST_F(ControlPictures, KnownFormatsLoadAndLyingHeadersAreRefused) {
    struct Case {
        const char* what;
        std::string bytes;
        bool loads;
        WORD width, height;
    };
    const std::string png = Png(40, 30, folder);
    const Case cases[] = {
        {"a 40 x 30 PNG", png, true, 40, 30},
        {"a 24 x 16 BMP", Bmp(24, 16, 24, 16), true, 24, 16},
        {"a 32-bit top-down BMP", Bmp(5, -3, 32, 3), true, 5, 3},
        {"a truncated PNG", png.substr(0, png.size() / 2), false, 0, 0},
        {"a BMP header of 100000 x 1", Bmp(100000, 1, 24, 0), false, 0, 0},
        {"a BMP whose rows are not all there", Bmp(24, 16, 24, 15), false, 0, 0},
        {"a PNG above 4096 pixels", Png(4097, 1, folder), false, 0, 0},
        {"an 8-bit BMP", Bmp(4, 4, 8, 4), false, 0, 0},
        {"text", "not a picture", false, 0, 0},
        {"nothing", "", false, 0, 0},
    };
    const LONG width = definition.Width, height = definition.Height;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qxtest::WriteFile(folder / "picture.img", c.bytes);
        ASSERT_TRUE(Load("picture.bmp") == FALSE);  // no such file: nothing loaded
        EXPECT_EQ(Load("picture.img") != FALSE, c.loads);
        const QXVM_Picture* picture = static_cast<PictureDefinitionExtension2*>(definition.Extension2)->Picture;
        ASSERT_EQ(picture != nullptr, c.loads);
        EXPECT_EQ(definition.Width, width);  // the record's size is kept either way
        EXPECT_EQ(definition.Height, height);
        if (picture == nullptr) continue;
        EXPECT_EQ(picture->Width, c.width);
        EXPECT_EQ(picture->Height, c.height);
        EXPECT_EQ(picture->DrawWidth, c.width);
    }
}

TEST_F(ControlPictures, APictureIsDrawnAndFreedWithTheRecord) {
    qxtest::WriteFile(folder / "red.bmp", Bmp(2, 2, 24, 2));
    ASSERT_TRUE(Load((folder / "red.bmp").string()));  // an absolute name
    qxtest::MemoryCanvas canvas(20, 20);
    DRAWITEMSTRUCT item{};
    item.hDC = canvas.dc();
    item.rcItem = RECT{0, 0, 10, 10};
    EXPECT_TRUE(QXVM_DrawControlItem(&windowContext, &definition, &item));
    EXPECT_EQ(canvas.pixels().At(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(canvas.pixels().At(15, 15), RGB(255, 255, 255));
    size_t live = qxvm::LiveBlockCount();
    ASSERT_TRUE(Load("red.bmp"));  // a new load replaces the old picture
    EXPECT_EQ(qxvm::LiveBlockCount(), live);
    QXVM_FreeControlWindow(&windowContext, &definition);
    EXPECT_EQ(definition.Extension2, nullptr);
    EXPECT_EQ(qxvm::LiveBlockCount(), live - 4);  // the picture, both extension records, the class name
}

TEST(PictureReading, NullAndTinyInputsAreRefused) {
    const BYTE signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_FALSE(qxvm::DecodePicture(nullptr, 10));
    EXPECT_FALSE(qxvm::DecodePicture(signature, sizeof signature));
    EXPECT_FALSE(qxvm::DecodePicture(reinterpret_cast<const BYTE*>("BM"), 2));
}

}  // namespace
