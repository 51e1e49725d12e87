/*
 * Sets properties on live pictures, picture hyperlinks and picture buttons and checks what follows
 * in the definition, the window and the painter. The fixture writes its image files first, and a
 * test that needs a picture puts a full path into PictureName and reads back the loaded picture,
 * the size and the OriginalSize mark. Sizes are compared in pixels, although the properties hold
 * units. The controls share the painter's pending names, which have to be null again once a set
 * call returns.
 */
#include "tests/support/control_class_fixture.h"

#include "framework/module/com_helpers.h"
#include "framework/painter/command_ids.h"
#include "platform/qxvm/control_pictures.h"
#include "platform/win32/headless.h"
#include "surface/objects/control_style_steps.h"
#include "surface/objects/picture_objects.h"
#include "tests/support/picture_fixtures.h"
#include "tests/support/temporary_directory.h"

#include <string>

namespace {

using namespace qxtest;

// Red is 0 and blue 255, so a decoder or painter that swapped the two channels would give another
// colour and fail the comparison.
constexpr COLORREF kPngColour = RGB(0, 128, 255);

// Googletest builds the fixture anew for each test, so the constructor writes the files again and
// a test may add or delete some.
class PictureObjectsTest : public ControlClassTest {
protected:
    PictureObjectsTest() {
        WriteFile(folder / "wide.png", PngBytes(40, 30, kPngColour));
        WriteFile(folder / "small.bmp", BmpBytes(24, 16));
        // Half of a valid PNG begins like an image but ends too early, a different failure from
        // text.png, which is no image from its first byte.
        std::string png = PngBytes(40, 30);
        WriteFile(folder / "cut.png", png.substr(0, png.size() / 2));
    }
    std::string File(const char* name) const { return (folder / name).string(); }
    // The temporary string lives until the end of the full expression, so it stays valid
    // throughout the SetStringProperty call.
    static void SetText(CQXWS_Object* object, QXWS_PropertyAtom name, const std::string& text) {
        EXPECT_EQ(object->SetStringProperty(QXWS_Atom(name), QX_MakeString(text).Get()), S_OK);
    }
    // Null means that no picture is loaded; the tests tell a successful load from a failed one by
    // this.
    static const QXVM_Picture* Picture(CQXWS_Object* object) { return qxvm::PictureOf(*object->Definition); }
    static SIZE Size(CQXWS_Object* object) { return {object->Definition->Width, object->Definition->Height}; }
    // The Width and Height properties in pixels.
    static SIZE SizeProperties(CQXWS_Object* object) {
        // The properties hold units, so they are turned back into pixels to be compared with the
        // definition's size.
        return {QXVM_PixelsToUnits(QXWS_CurrentPropertyValue(object, QXWS_PropertyAtom::Width), QXVM_UNITS_TO_PIXELS_X),
                QXVM_PixelsToUnits(QXWS_CurrentPropertyValue(object, QXWS_PropertyAtom::Height), QXVM_UNITS_TO_PIXELS_Y)};
    }
    // The cast is unchecked. The tests pass plain pictures only and read a picture button's record
    // as PictureButtonDefinitionExtension.
    static PictureDefinitionExtension* Record(CQXWS_Object* object) {
        return static_cast<PictureDefinitionExtension*>(object->Definition->Extension1);
    }

    // As a member it exists before the constructor body writes into it.
    TemporaryDirectory folder;
};

// With OriginalSize the control takes its picture's size (a picture button 6 pixels more), and
// the Width and Height properties show it with no other SetProperty.
TEST_F(PictureObjectsTest, ANewPictureSizesTheControlAndItsProperties) {
    struct Case {
        WORD type;
        const char* file;
        LONG width, height;
    };
    // The button's row is the size of wide.png plus 6 each way: 40 + 6 = 46 and 30 + 6 = 36.
    const Case cases[] = {
        {QXVM_CLASS_PICTURE, "wide.png", 40, 30},
        {QXVM_CLASS_PICTUREHYPERLINK, "small.bmp", 24, 16},
        {QXVM_CLASS_PICTUREBUTTON, "wide.png", 46, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CQXWS_Object* picture = Live(c.type);
        // OriginalSize goes on before there is a picture, so the new size has to come from setting
        // the name.
        ASSERT_EQ(picture->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::OriginalSize), TRUE), S_OK);
        SetText(picture, QXWS_PropertyAtom::PictureName, File(c.file));
        ASSERT_NE(Picture(picture), nullptr);
        EXPECT_EQ(Size(picture).cx, c.width);
        EXPECT_EQ(Size(picture).cy, c.height);
        EXPECT_EQ(SizeProperties(picture).cx, c.width);
        EXPECT_EQ(SizeProperties(picture).cy, c.height);
        RECT place{};
        // The definition's numbers could change while the window stayed as it was, so the window
        // is measured too.
        GetWindowRect(picture->Definition->Window, &place);
        EXPECT_EQ(place.right - place.left, c.width);
        EXPECT_EQ(painter->PendingPictureName, nullptr);
    }
}

// The live window shows the picture: a snapshot of it has the PNG's colour.
TEST_F(PictureObjectsTest, APlacedPictureShowsItsPng) {
    CQXWS_Object* picture = Live(QXVM_CLASS_PICTURE);
    ASSERT_EQ(picture->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Visible), TRUE), S_OK);
    SetText(picture, QXWS_PropertyAtom::PictureName, File("wide.png"));
    // Has the window paint at once, as no message loop runs here to deliver the paint message.
    UpdateWindow(picture->Definition->Window);
    // The point (20, 15) is the middle of a 40 x 30 picture, clear of its edges.
    EXPECT_EQ(qxwin::RenderWindow(picture->Definition->Window).At(20, 15), kPngColour);
}

// The current name in other letters is no new picture: nothing is reloaded (the file has gone
// meanwhile, a reload would lose the picture) and the pending name is dropped, so that it never
// reaches another picture's ApplyStyle.
TEST_F(PictureObjectsTest, TheSameNameInOtherCaseNeitherReloadsNorStaysPending) {
    CQXWS_Object* first = Live(QXVM_CLASS_PICTURE);
    CQXWS_Object* second = Live(QXVM_CLASS_PICTURE);
    WriteFile(folder / "Gone.png", PngBytes(40, 30));
    SetText(first, QXWS_PropertyAtom::PictureName, File("Gone.png"));
    ASSERT_NE(Picture(first), nullptr);
    std::filesystem::remove(folder / "Gone.png");

    std::string otherCase = File("Gone.png");
    // "Gone.png" has 8 characters, so size() - 8 is where the file name starts; only its 4 letters
    // "Gone" change, the folder and extension keep their case.
    otherCase.replace(otherCase.size() - 8, 4, "GONE");
    SetText(first, QXWS_PropertyAtom::PictureName, otherCase);
    EXPECT_NE(Picture(first), nullptr);
    EXPECT_EQ(painter->PendingPictureName, nullptr);
    // The record keeps the first spelling; the one in capitals is not stored.
    EXPECT_STREQ(Record(first)->PictureName, File("Gone.png").c_str());

    // Changes something other than the name on the second picture: a name still pending would turn
    // up in its record. Null and empty text both count as no name.
    ASSERT_EQ(second->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Invert), TRUE), S_OK);
    EXPECT_TRUE(Record(second)->PictureName == nullptr || *Record(second)->PictureName == '\0');
}

// A file that is missing, cut short or of no known format leaves no picture and the size as it was.
TEST_F(PictureObjectsTest, APictureThatCannotBeReadLeavesTheSizeAlone) {
    WriteFile(folder / "text.png", "not a picture");
    for (const char* name : {"missing.png", "cut.png", "text.png"}) {
        SCOPED_TRACE(name);
        // A new control for each file, so that no round inherits a picture or size from the one
        // before.
        CQXWS_Object* picture = Live(QXVM_CLASS_PICTURE);
        ASSERT_EQ(picture->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::OriginalSize), TRUE), S_OK);
        // Taken after OriginalSize is on, so that only the effect of the name is measured.
        const SIZE before = Size(picture);
        SetText(picture, QXWS_PropertyAtom::PictureName, File(name));
        EXPECT_EQ(Picture(picture), nullptr);
        EXPECT_EQ(Size(picture).cx, before.cx);
        EXPECT_EQ(Size(picture).cy, before.cy);
    }
}

// A size given by hand keeps OriginalSize only when it still is the picture's.
TEST_F(PictureObjectsTest, AHandGivenSizeTurnsOriginalSizeOff) {
    CQXWS_Object* picture = Live(QXVM_CLASS_PICTURE);
    ASSERT_EQ(picture->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::OriginalSize), TRUE), S_OK);
    SetText(picture, QXWS_PropertyAtom::PictureName, File("wide.png"));
    // The width the picture already has, 40 pixels, expressed in units: setting it leaves
    // OriginalSize on, setting twice as much turns it off.
    const SHORT sameWidth = SHORT(QXVM_PixelsToUnits(40, QXVM_PIXELS_TO_UNITS_X));
    ASSERT_EQ(picture->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Width), sameWidth), S_OK);
    EXPECT_EQ(Record(picture)->OriginalSize, 1u);
    ASSERT_EQ(picture->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Width), SHORT(sameWidth * 2)), S_OK);
    EXPECT_EQ(Record(picture)->OriginalSize, 0u);
    EXPECT_EQ(QXWS_CurrentPropertyValue(picture, QXWS_PropertyAtom::OriginalSize), 0);
    // Asks for more than 40 rather than exactly 80, so rounding between units and pixels does not
    // matter.
    EXPECT_GT(Size(picture).cx, 40);
}

TEST_F(PictureObjectsTest, PictureButtonTakesEnabledAndTextAlignment) {
    CQXWS_Object* button = Live(QXVM_CLASS_PICTUREBUTTON);
    // The property and the style bit have opposite senses: Enabled FALSE sets WS_DISABLED, TRUE
    // removes it.
    ASSERT_EQ(button->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Enabled), FALSE), S_OK);
    EXPECT_NE(button->Definition->Style & WS_DISABLED, 0u);
    ASSERT_EQ(button->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Enabled), TRUE), S_OK);
    EXPECT_EQ(button->Definition->Style & WS_DISABLED, 0u);

    // One value has to arrive in three places: the painter's current alignment command, the
    // object's attribute flags and, checked at the end, the record.
    ASSERT_EQ(button->SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::HTextAlign), 2), S_OK);
    EXPECT_EQ(painter->CurrentAlign, QXWS_CMD_ALIGN_TEXT_RIGHT);
    EXPECT_NE(button->AttributeFlags & QXWS_ATTR_ALIGN_RIGHT, 0u);

    SetText(button, QXWS_PropertyAtom::DisabledName, File("small.bmp"));
    const auto* record = static_cast<PictureButtonDefinitionExtension*>(button->Definition->Extension1);
    EXPECT_STREQ(record->DisabledName, File("small.bmp").c_str());
    // The disabled picture's name has a pending field of its own, which must be empty after the
    // call as well.
    EXPECT_EQ(painter->PendingDisabledName, nullptr);
    EXPECT_EQ(record->HTextAlign, 2);
}

// Made with Make and TRUE instead of Live, and no property is set, so the values read are the
// defaults. The expected width without a picture is computed from the system metric because that
// differs between machines.
TEST_F(PictureObjectsTest, PlacedPicturesTakeTheirDefaults) {
    CQXWS_Object* picture = Make(QXVM_CLASS_PICTURE, TRUE);
    EXPECT_EQ(Record(picture)->OriginalSize, 1u);
    EXPECT_EQ(Size(picture).cx, 2 * GetSystemMetrics(SM_CXSIZE));
    CQXWS_Object* button = Make(QXVM_CLASS_PICTUREBUTTON, TRUE);
    EXPECT_EQ(static_cast<PictureButtonDefinitionExtension*>(button->Definition->Extension1)->OriginalSize, 1u);
}

}  // namespace
