/*
 * Checks the drawn shapes (line, oval, rectangle, round rectangle) through the property setters
 * and the record behind each object. A test makes a shape with the fixture, sets a property by its
 * atom, then reads the definition extension directly to see what was stored. Repainting is judged
 * by the update region of the holder's window, since the shapes have no window of their own. Sizes
 * go in as display units and are read back as pixels.
 */
#include "tests/support/control_class_fixture.h"

#include "framework/controls/captions_status.h"
#include "platform/host/context_record.h"
#include "platform/qxvm/control_drawing.h"
#include "platform/qxvm/display_units.h"
#include "platform/win32/update_region.h"
#include "surface/objects/draw_objects.h"

#include <cstring>

namespace {

using namespace qxtest;
using Atom = QXWS_PropertyAtom;

constexpr WORD kDrawnTypes[] = {QXVM_CLASS_LINE, QXVM_CLASS_OVAL, QXVM_CLASS_RECTANGLE, QXVM_CLASS_ROUNDRECTANGLE};

// Thickness and corner height are converted on the vertical scale, corner width on the horizontal
// one. The tests pass units to the setter and expect the original pixels in the record, so
// UnitsDown(5) must be stored as 5.
SHORT UnitsDown(LONG pixels) { return SHORT(QXVM_PixelsToUnits(pixels, QXVM_PIXELS_TO_UNITS_Y)); }
SHORT UnitsAcross(LONG pixels) { return SHORT(QXVM_PixelsToUnits(pixels, QXVM_PIXELS_TO_UNITS_X)); }

// The accessors return references into the live record, so a later read sees later changes; a test
// that needs the earlier state must copy it first.
class DrawObjectsTest : public ControlClassTest {
protected:
    // Used on all four classes, so it relies on every extension record beginning with the pen
    // fields.
    static LineDefinitionExtension& Pen(CQXWS_Object* shape) {
        return *static_cast<LineDefinitionExtension*>(shape->Definition->Extension1);
    }
    static ShapeDefinitionExtension& Shape(CQXWS_Object* shape) {
        return *static_cast<ShapeDefinitionExtension*>(shape->Definition->Extension1);
    }
    // The cast is unchecked: call it only for a round rectangle, as the other records have no
    // corner fields.
    static RoundRectangleDefinitionExtension& Round(CQXWS_Object* shape) {
        return *static_cast<RoundRectangleDefinitionExtension*>(shape->Definition->Extension1);
    }
    // True when the action left part of the window waiting to be painted.
    template <typename Action>
    static bool Repaints(HWND window, Action action) {
        // Emptying the update region first means that whatever is pending afterwards comes from
        // the action alone.
        ValidateRect(window, nullptr);
        action();
        RECT pending{};
        return GetUpdateRect(window, &pending, FALSE) != FALSE;
    }
};

TEST_F(DrawObjectsTest, EveryShapeIsWindowlessAndADashedPenIsOnePixelWide) {
    for (WORD type : kDrawnTypes) {
        SCOPED_TRACE(type);
        CQXWS_Object* shape = Make(type);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->AttributeFlags & QXWS_DRAW_OBJECT_FLAGS, QXWS_DRAW_OBJECT_FLAGS);
        EXPECT_EQ(shape->CreateControlWindow(Parent()), S_OK);
        EXPECT_EQ(shape->Definition->Window, nullptr);

        // The pen is made 5 pixels thick while still continuous, so the drop to 1 below can only
        // come from choosing style 2.
        ASSERT_EQ(shape->SetIntegerProperty(QXWS_Atom(Atom::LineThickness), UnitsDown(5)), S_OK);
        EXPECT_EQ(Pen(shape).LineThickness, 5);
        ASSERT_EQ(shape->SetEnumProperty(QXWS_Atom(Atom::LineStyle), 2), S_OK);
        EXPECT_EQ(Pen(shape).LineStyle, 2);
        EXPECT_EQ(Pen(shape).LineThickness, 1);

        // Back to a continuous pen the thickness stays what the user sets.
        ASSERT_EQ(shape->SetIntegerProperty(QXWS_Atom(Atom::LineThickness), UnitsDown(5)), S_OK);
        // The 5 was set while style 2 was still in force; returning to style 0 must not replace
        // it.
        ASSERT_EQ(shape->SetEnumProperty(QXWS_Atom(Atom::LineStyle), 0), S_OK);
        EXPECT_EQ(Pen(shape).LineStyle, 0);
        EXPECT_EQ(Pen(shape).LineThickness, 5);
        EXPECT_EQ(shape->DestroyControlWindow(), S_OK);
    }
}

TEST_F(DrawObjectsTest, APropertyReachesTheRecordOnlyWhereTheClassHasItsField) {
    CQXWS_Object* line = Make(QXVM_CLASS_LINE);
    CQXWS_Object* oval = Make(QXVM_CLASS_OVAL);
    CQXWS_Object* round = Make(QXVM_CLASS_ROUNDRECTANGLE);
    ASSERT_TRUE(line != nullptr && oval != nullptr && round != nullptr);

    ASSERT_EQ(oval->SetLongProperty(QXWS_Atom(Atom::FillColor), 0x123456), S_OK);
    ASSERT_EQ(oval->SetEnumProperty(QXWS_Atom(Atom::FillPattern), 3), S_OK);
    EXPECT_EQ(Shape(oval).FillColor, 0x123456u);
    EXPECT_EQ(Shape(oval).FillPattern, 3);

    // 14 and 6 differ, so a swap of the two corner fields would be noticed.
    ASSERT_EQ(round->SetIntegerProperty(QXWS_Atom(Atom::CornerWidth), UnitsAcross(14)), S_OK);
    ASSERT_EQ(round->SetIntegerProperty(QXWS_Atom(Atom::CornerHeight), UnitsDown(6)), S_OK);
    EXPECT_EQ(Round(round).CornerWidth, 14);
    EXPECT_EQ(Round(round).CornerHeight, 6);

    // A line has no fill and an oval no corners: those names are not the class's and nothing
    // of the record moves.
    const LineDefinitionExtension linePen = Pen(line);
    const ShapeDefinitionExtension ovalRecord = Shape(oval);
    // What the two calls return is left open; only the unchanged record bytes count.
    line->SetLongProperty(QXWS_Atom(Atom::FillColor), 0xFF);
    oval->SetIntegerProperty(QXWS_Atom(Atom::CornerWidth), UnitsAcross(14));
    EXPECT_EQ(std::memcmp(&linePen, &Pen(line), sizeof linePen), 0);
    EXPECT_EQ(std::memcmp(&ovalRecord, &Shape(oval), sizeof ovalRecord), 0);
}

TEST_F(DrawObjectsTest, OnlyAChangedRecordRepaintsAndColoursAlwaysRefreshTheStyleBar) {
    // The rectangle is drawn inside a group box, whose window is the one repainted.
    CQXWS_Object* rectangle = Make(QXVM_CLASS_RECTANGLE, TRUE);
    CQXWS_Object* holder = Live(QXVM_CLASS_GROUPBOX);
    ASSERT_TRUE(rectangle != nullptr && holder != nullptr && holder->Definition->Window != nullptr);
    rectangle->ParentObject = holder;
    HWND drawnIn = holder->Definition->Window;
    // The holder needs a size and must be visible, because a hidden or empty window collects no
    // update region.
    SetWindowPos(drawnIn, nullptr, 0, 0, 200, 200, SWP_NOZORDER | SWP_SHOWWINDOW);
    ASSERT_EQ(rectangle->SetLongProperty(QXWS_Atom(Atom::LineColor), 0x0000FF), S_OK);

    struct Case {
        const char* what;
        Atom colour;
        LONG value;
        bool repaints;
    };
    // The order matters: each case starts from the colours the previous ones left. The first
    // repeats the 0x0000FF set above, and the last repeats the fill set just before it.
    const Case cases[] = {
        {"the same line colour", Atom::LineColor, 0x0000FF, false},
        {"another line colour", Atom::LineColor, 0x00FF00, true},
        {"a new fill colour", Atom::FillColor, 0xABCDEF, true},
        {"the same fill colour", Atom::FillColor, 0xABCDEF, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the colours bit must be raised anew even when the record stays
        // the same.
        painter->StyleBarRefresh = 0;
        EXPECT_EQ(Repaints(drawnIn, [&] { rectangle->SetLongProperty(QXWS_Atom(c.colour), c.value); }), c.repaints);
        EXPECT_NE(painter->StyleBarRefresh & QXWS_STYLE_BAR_COLOURS, 0u);
    }
    painter->StyleBarRefresh = 0;
    // Writing back the current pattern neither repaints nor touches the style bar, unlike a
    // repeated colour.
    EXPECT_FALSE(Repaints(drawnIn, [&] { rectangle->SetEnumProperty(QXWS_Atom(Atom::FillPattern), SHORT(Shape(rectangle).FillPattern)); }));
    EXPECT_EQ(painter->StyleBarRefresh, 0u);
    // With no window to destroy, removing the shape still has to repaint the area it covered in
    // the holder.
    EXPECT_TRUE(Repaints(drawnIn, [&] { EXPECT_EQ(rectangle->DestroyControlWindow(), S_OK); }));
    rectangle->ParentObject = nullptr;
}

TEST_F(DrawObjectsTest, NewShapesTakeTheKeptColoursAOnePixelPenAndCornersFromTheFont) {
    // The first colour is expected as the fill, the second as the line colour; a line takes only
    // the second.
    QXWS_UtilSetStyleBarColors(painter, QXWS_COLORS_SHAPE, 0x00C0C0, 0x800000);
    ContextRecord& context = *Context();
    const int keptWidth = context.AverageCharWidth, keptHeight = context.AverageCharHeight;
    context.AverageCharWidth = 8;
    context.AverageCharHeight = 16;
    CQXWS_Object* round = Make(QXVM_CLASS_ROUNDRECTANGLE, TRUE);
    CQXWS_Object* line = Make(QXVM_CLASS_LINE, TRUE);
    // The font sizes are put back before the first assertion, which could leave the test early
    // with the shared context still altered.
    context.AverageCharWidth = keptWidth;
    context.AverageCharHeight = keptHeight;
    ASSERT_TRUE(round != nullptr && line != nullptr);

    // Corners for the 8 by 16 character size set above.
    EXPECT_EQ(Round(round).CornerWidth, 12);
    EXPECT_EQ(Round(round).CornerHeight, 10);
    EXPECT_EQ(Round(round).Shape.FillColor, 0x00C0C0u);
    EXPECT_EQ(Round(round).Shape.Pen.LineColor, 0x800000u);
    EXPECT_EQ(Round(round).Shape.Pen.LineThickness, 1);
    EXPECT_EQ(round->Definition->Width, 2 * GetSystemMetrics(SM_CXSIZE));
    EXPECT_EQ(round->Definition->Height, 2 * GetSystemMetrics(SM_CYSIZE));

    EXPECT_EQ(Pen(line).LineColor, 0x800000u);
    EXPECT_EQ(Pen(line).LineThickness, 1);
    // A line's end point lives in Width and Height.
    EXPECT_EQ(line->Definition->Width, 2 * GetSystemMetrics(SM_CXSIZE));
    EXPECT_EQ(line->Definition->Height, 2 * GetSystemMetrics(SM_CYSIZE));
}

}  // namespace
