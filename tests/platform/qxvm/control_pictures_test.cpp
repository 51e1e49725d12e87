/*
 * Checks how a picture control finds, decodes, draws and drops its picture. The fixture fills one
 * control record from a built class and its loader points the record at a file name. The tests
 * then read the result through the record's second extension, draw it on a canvas or render the
 * control's window. The last test hands raw bytes straight to the decoder.
 */
#include "platform/qxvm/qxvm.h"

#include "tests/support/memory_canvas.h"
#include "tests/support/picture_fixtures.h"
#include "tests/support/temporary_directory.h"
#include "tests/support/window_test.h"

#include <cstring>
#include <string>

namespace {

// A picture control of a window kept in a library of the test's folder.
class ControlPictures : public qxtest::WindowTest {
protected:
    // The class is built under app.qxl in the test's folder, so a plain name such as picture.img
    // can be found beside that library. The record is filled straight from the picture's own
    // instance, with no window.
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

    // The record gets a bare pointer into pictureName, so the string is a member that outlives the
    // call. A new name may move the characters, hence the pointer is set again on each load.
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
    const std::string png = qxtest::PngBytes(40, 30);
    // BmpBytes takes the header's width and height, the bits per pixel and the rows really
    // written: 24, 16, 24, 15 promises 16 rows and holds 15. A negative height means top-down, so
    // -3 must be reported as 3.
    const Case cases[] = {
        {"a 40 x 30 PNG", png, true, 40, 30},
        {"a 24 x 16 BMP", qxtest::BmpBytes(24, 16, 24, 16), true, 24, 16},
        {"a 32-bit top-down BMP", qxtest::BmpBytes(5, -3, 32, 3), true, 5, 3},
        {"a truncated PNG", png.substr(0, png.size() / 2), false, 0, 0},
        {"a BMP header of 100000 x 1", qxtest::BmpBytes(100000, 1, 24, 0), false, 0, 0},
        {"a BMP whose rows are not all there", qxtest::BmpBytes(24, 16, 24, 15), false, 0, 0},
        {"a PNG above 4096 pixels", qxtest::PngBytes(4097, 1), false, 0, 0},
        {"an 8-bit BMP", qxtest::BmpBytes(4, 4, 8, 4), false, 0, 0},
        {"text", "not a picture", false, 0, 0},
        {"nothing", "", false, 0, 0},
    };
    const LONG width = definition.Width, height = definition.Height;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qxtest::WriteFile(folder / "picture.img", c.bytes);
        // Loading a missing name first empties the record, so a picture left by the case before
        // can't pass for this one's.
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
    qxtest::WriteFile(folder / "red.bmp", qxtest::BmpBytes(2, 2, 24, 2));
    ASSERT_TRUE(Load((folder / "red.bmp").string()));  // an absolute name
    qxtest::MemoryCanvas canvas(20, 20);
    DRAWITEMSTRUCT item{};
    item.hDC = canvas.dc();
    item.rcItem = RECT{0, 0, 10, 10};
    EXPECT_TRUE(QXVM_DrawControlItem(&windowContext, &definition, &item));
    // The picture is only 2 x 2, so red at (5, 5) shows it drawn larger than itself; (15, 15) lies
    // outside rcItem and must keep the canvas's white.
    EXPECT_EQ(canvas.pixels().At(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(canvas.pixels().At(15, 15), RGB(255, 255, 255));
    size_t live = qxvm::LiveBlockCount();
    ASSERT_TRUE(Load("red.bmp"));  // a new load replaces the old picture
    EXPECT_EQ(qxvm::LiveBlockCount(), live);
    QXVM_FreeControlWindow(&windowContext, &definition);
    EXPECT_EQ(definition.Extension2, nullptr);
    EXPECT_EQ(qxvm::LiveBlockCount(), live - 3);  // the picture and both extension records (the class name is shared)
}

// The picture window shows the picture loaded for it, at its drawing size, and nothing once it
// is gone.
TEST_F(ControlPictures, APictureWindowShowsItsPicture) {
    HWND parent = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    definition.Style |= WS_VISIBLE;
    ASSERT_NE(QXVM_CreateControlWindow(&windowContext, &definition, parent), nullptr);
    qxtest::WriteFile(folder / "red.bmp", qxtest::BmpBytes(24, 16));
    ASSERT_TRUE(Load((folder / "red.bmp").string()));
    UpdateWindow(definition.Window);
    qxwin::Image shown = qxwin::RenderWindow(definition.Window);
    EXPECT_EQ(shown.At(5, 5), RGB(255, 0, 0));
    // The bitmap is 24 pixels wide, so x = 30 lies beside it; red there would mean it was
    // stretched over the control.
    EXPECT_NE(shown.At(30, 5), RGB(255, 0, 0));
    ASSERT_FALSE(Load("missing.bmp"));
    UpdateWindow(definition.Window);
    EXPECT_NE(qxwin::RenderWindow(definition.Window).At(5, 5), RGB(255, 0, 0));
}

TEST(PictureReading, NullAndTinyInputsAreRefused) {
    const BYTE signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_FALSE(qxvm::DecodePicture(nullptr, 10));
    // Eight bytes of PNG signature name the format but carry no image header, and BM alone does
    // the same for a bitmap.
    EXPECT_FALSE(qxvm::DecodePicture(signature, sizeof signature));
    EXPECT_FALSE(qxvm::DecodePicture(reinterpret_cast<const BYTE*>("BM"), 2));
}

}  // namespace
