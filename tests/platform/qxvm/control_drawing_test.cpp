/*
 * Draws shapes, lines and a custom user object into small in-memory canvases and checks single
 * pixels against expected colors. The shape and line tests build a record on the stack, set its
 * pen and fill through the extension, then pass the definition to the draw call. White pixels
 * stand for places that drawing must leave alone.
 */
#include "platform/qxvm/qxvm.h"

#include "tests/support/memory_canvas.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// A drawing object's record with its pen and fill record on the stack.
struct DrawnRecord {
    explicit DrawnRecord(WORD typeCode, LONG x, LONG y, LONG width, LONG height) {
        definition.TypeCode = typeCode;
        definition.X = x, definition.Y = y, definition.Width = width, definition.Height = height;
        // The definition points into this same object, so a copied record would still refer to the
        // source's extension.
        definition.Extension1 = &round;
    }
    RoundRectangleDefinitionExtension round{};
    ControlDefinition definition{};
    ShapeDefinitionExtension& shape() { return round.Shape; }
};

TEST(ControlDrawing, ShapesAreFilledAndOutlinedFromTheirRecords) {
    struct Case {
        const char* what;
        WORD typeCode;
        LONG lineStyle;
        DWORD fillColor;
        // Border is the color expected at (0, 0), not the pen color: with a transparent pen the
        // fill shows there.
        COLORREF inside, border;
    };
    const Case cases[] = {
        {"a red rectangle with a blue pen", QXVM_CLASS_RECTANGLE, 0, RGB(255, 0, 0), RGB(255, 0, 0), RGB(0, 0, 255)},
        {"a transparent pen", QXVM_CLASS_RECTANGLE, 5, RGB(255, 0, 0), RGB(255, 0, 0), RGB(255, 0, 0)},
        {"a transparent fill", QXVM_CLASS_RECTANGLE, 0, QXVM_COLOR_TRANSPARENT, kWhite, RGB(0, 0, 255)},
        {"an oval", QXVM_CLASS_OVAL, 0, RGB(0, 255, 0), RGB(0, 255, 0), kWhite},
        {"a round rectangle", QXVM_CLASS_ROUNDRECTANGLE, 0, RGB(0, 255, 0), RGB(0, 255, 0), kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qxtest::MemoryCanvas canvas(40, 40);
        DrawnRecord record(c.typeCode, 0, 0, 30, 30);
        record.shape().Pen = {1, c.lineStyle, RGB(0, 0, 255)};
        record.shape().FillColor = c.fillColor;
        // A corner 20 wide and high has a radius of 10 around (10, 10). The pixel at (0, 0) is
        // about 14 away, so it stays white.
        record.round.CornerWidth = record.round.CornerHeight = 20;
        ASSERT_TRUE(QXVM_DrawShapeControl(&record.definition, canvas.dc()));
        EXPECT_EQ(canvas.pixels().At(15, 15), c.inside);
        EXPECT_EQ(canvas.pixels().At(0, 0), c.border);  // the corner: outside of the rounded shapes
        EXPECT_EQ(canvas.pixels().At(35, 35), kWhite);
    }
}

TEST(ControlDrawing, LinesRunFromTheBeginToTheEndPoint) {
    qxtest::MemoryCanvas canvas(40, 40);
    // Read as extents, 30 and 10 would slope the line to (32, 20), passing near y = 14 at x = 15
    // and missing the red pixel checked below.
    DrawnRecord record(QXVM_CLASS_LINE, 2, 10, 30, 10);  // end point in Width and Height
    record.shape().Pen = {1, 0, RGB(255, 0, 0)};
    ASSERT_TRUE(QXVM_DrawLineControl(&record.definition, canvas.dc()));
    EXPECT_EQ(canvas.pixels().At(15, 10), RGB(255, 0, 0));
    EXPECT_EQ(canvas.pixels().At(15, 12), kWhite);
    EXPECT_FALSE(QXVM_DrawShapeControl(&record.definition, canvas.dc()));  // a line is no shape
    DrawnRecord button(QXVM_CLASS_COMMANDBUTTON, 0, 0, 10, 10);
    EXPECT_FALSE(QXVM_DrawLineControl(&button.definition, canvas.dc()));
    EXPECT_FALSE(QXVM_DrawLineControl(nullptr, canvas.dc()));
    EXPECT_FALSE(QXVM_DrawEdge(nullptr, nullptr, 5, BF_RECT));
}

TEST(ControlDrawing, ACustomUserObjectShowsItsBackground) {
    qxtest::MemoryCanvas canvas(60, 40);
    // The box starts at (10, 10) and is 40 by 20, so (30, 20) is its middle and (5, 5) lies
    // outside.
    ASSERT_TRUE(QXVM_ClassOp2881(nullptr, canvas.dc(), 10, 10, 40, 20, 1, 0x8001, "", "", RGB(0, 0, 255), 1, 1, 2));
    EXPECT_EQ(canvas.pixels().At(30, 20), RGB(0, 0, 255));
    EXPECT_EQ(canvas.pixels().At(10, 10), RGB(0, 0, 0));  // the box border
    EXPECT_EQ(canvas.pixels().At(5, 5), kWhite);
}

}  // namespace
