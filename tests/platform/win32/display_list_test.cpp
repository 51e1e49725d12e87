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

}  // namespace
