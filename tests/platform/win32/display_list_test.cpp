#include <gtest/gtest.h>

#include "platform/win32/headless.h"
#include "tests/support/memory_canvas.h"

namespace {

bool XorRectangle(const qxwin::DrawOp& op) {
    return op.kind == qxwin::DrawKind::Rectangle && op.state.rop2 == R2_XORPEN;
}

TEST(DisplayList, EveryDrawingCallIsRecordedWithTheStateItUsed) {
    qxtest::MemoryCanvas canvas(50, 50);
    HDC dc = canvas.dc();
    size_t mark = qxwin::MarkDrawing(dc);
    HPEN grey = CreatePen(PS_INSIDEFRAME, 1, RGB(192, 192, 192));
    SelectObject(dc, grey);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    SetROP2(dc, R2_XORPEN);
    SetViewportOrgEx(dc, 3, 4, nullptr);
    Rectangle(dc, 1, 2, 11, 12);
    SetROP2(dc, R2_COPYPEN);
    Rectangle(dc, 5, 5, 9, 9);
    SetROP2(dc, R2_XORPEN);
    Rectangle(dc, 1, 2, 11, 12);
    TextOutA(dc, 0, 0, "x", 1);

    std::vector<const qxwin::DrawOp*> all = canvas.list().Since(mark);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[3]->kind, qxwin::DrawKind::Text);
    EXPECT_EQ(all[3]->text, "x");

    std::vector<const qxwin::DrawOp*> xor_ = canvas.list().Since(mark, XorRectangle);
    ASSERT_EQ(xor_.size(), 2u);
    const qxwin::DrawOp& first = *xor_[0];
    EXPECT_EQ(first.rect.left, 1);
    EXPECT_EQ(first.rect.bottom, 12);
    EXPECT_EQ(first.state.pen.lopnStyle, static_cast<UINT>(PS_INSIDEFRAME));
    EXPECT_EQ(first.state.pen.lopnColor, RGB(192, 192, 192));
    EXPECT_EQ(first.state.brush.log.lbStyle, static_cast<UINT>(BS_NULL));
    EXPECT_EQ(first.state.origin.x, 3);
    EXPECT_EQ(first.state.origin.y, 4);

    size_t later = qxwin::MarkDrawing(dc);
    EXPECT_TRUE(canvas.list().Since(later).empty());
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(grey);
}

TEST(DisplayList, FillRectRecordsTheBrushItWasGiven) {
    qxtest::MemoryCanvas canvas(10, 10);
    size_t mark = qxwin::MarkDrawing(canvas.dc());
    RECT r{1, 1, 5, 5};
    FillRect(canvas.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    std::vector<const qxwin::DrawOp*> ops = canvas.list().Since(mark);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0]->kind, qxwin::DrawKind::FillRect);
    EXPECT_EQ(ops[0]->state.brush.log.lbColor, RGB(0, 0, 0));
    EXPECT_EQ(qxwin::DisplayListOf(nullptr), nullptr);
}

// What a second drawing of the same thing leaves: a frame, an edge or a text drawn again hides
// its earlier copy (one is kept however often it is repainted); an XOR outline or an inversion
// drawn again undoes the first, so both stay; a copy drawn with a smaller clip hides only part
// of the first. The picture is the one every drawing gives.
TEST(DisplayList, ADrawingRepeatedOverWhatItIgnoresHidesItsEarlierCopy) {
    using Draw = void (*)(HDC);
    struct Case {
        const char* name;
        Draw draw;
        Draw between;  // between the two drawings, or null
        size_t kept;
    };
    static const RECT box{2, 2, 12, 9};
    const Case cases[] = {
        {"frame", [](HDC dc) { FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))); }, nullptr, 1},
        {"edge", [](HDC dc) { DrawEdge(dc, const_cast<RECT*>(&box), EDGE_SUNKEN, BF_RECT); }, nullptr, 1},
        {"text", [](HDC dc) { TextOutA(dc, 1, 1, "ab", 2); }, nullptr, 1},
        {"xor outline",
         [](HDC dc) {
             SetROP2(dc, R2_XORPEN);
             Rectangle(dc, box.left, box.top, box.right, box.bottom);
         },
         nullptr, 2},
        {"inversion", [](HDC dc) { InvertRect(dc, &box); }, nullptr, 2},
        {"frame, then clipped", [](HDC dc) { FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))); },
         [](HDC dc) { IntersectClipRect(dc, 0, 0, 6, 20); }, 2},
    };
    for (const Case& c : cases) {
        qxtest::MemoryCanvas drawn(20, 12), reference(20, 12);
        size_t mark = qxwin::MarkDrawing(drawn.dc());
        for (HDC dc : {drawn.dc(), reference.dc()}) {
            c.draw(dc);
            if (dc == reference.dc()) reference.pixels();  // each drawing shown before the next
            if (c.between != nullptr) c.between(dc);
            c.draw(dc);
        }
        EXPECT_EQ(drawn.list().Since(mark).size(), c.kept) << c.name;
        EXPECT_TRUE(qxtest::SamePixels(drawn.pixels(), reference.pixels())) << c.name;
    }
}

}  // namespace
