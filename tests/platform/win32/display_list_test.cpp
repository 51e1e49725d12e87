#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/headless.h"
#include "tests/support/memory_canvas.h"

namespace {

// A hatched brush: what it paints between its lines depends on the background mode.
HBRUSH Hatch() {
    static const HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 255));
    return brush;
}

bool XorRectangle(const qxwin::DrawOp& op) {
    return op.kind == qxwin::DrawKind::Rectangle && op.State().rop2 == R2_XORPEN;
}

// Copies of an operation share its figures until one of them changes its own: the others keep
// theirs, whichever copy changes and whichever goes first.
TEST(DisplayList, ACopiedOperationChangesItsFiguresAlone) {
    auto made = [] {
        qxwin::DrawOp op;
        op.kind = qxwin::DrawKind::Text;
        op.SetPoints({POINT{1, 2}});
        op.SetText("first");
        return op;
    };
    const struct {
        const char* what;
        std::function<void(qxwin::DrawOp&)> change;
    } kChanges[] = {
        {"text", [](qxwin::DrawOp& op) { op.SetText("second text, longer than the first"); }},
        {"points", [](qxwin::DrawOp& op) { op.SetPoints({POINT{5, 6}, POINT{7, 8}}); }},
        {"advances", [](qxwin::DrawOp& op) { op.SetDx({3, 4}); }},
        {"corner", [](qxwin::DrawOp& op) { op.SetCorner(SIZE{9, 9}); }},
    };
    for (const auto& c : kChanges) {
        auto original = std::make_unique<qxwin::DrawOp>(made());
        qxwin::DrawOp copy = *original;
        qxwin::DrawOp untouched = copy;
        EXPECT_EQ(copy.Figures(), original->Figures()) << c.what;
        c.change(copy);
        EXPECT_NE(copy.Figures(), original->Figures()) << c.what;
        EXPECT_EQ(original->Text(), "first") << c.what;
        EXPECT_EQ(original->Points().size(), 1u) << c.what;
        EXPECT_TRUE(original->Dx().empty()) << c.what;
        EXPECT_EQ(original->Corner().cx, 0) << c.what;
        c.change(*original);  // the last holder changes its figures in place
        original.reset();
        EXPECT_EQ(untouched.Text(), "first") << c.what;
        EXPECT_EQ(untouched.Points()[0].y, 2) << c.what;
        const qxwin::DrawFigures* shared = untouched.Figures();
        c.change(untouched);
        EXPECT_EQ(untouched.Figures(), shared) << c.what << ": held alone, changed in place";
        EXPECT_EQ(untouched.Text(), copy.Text()) << c.what;
        EXPECT_EQ(untouched.Points().size(), copy.Points().size()) << c.what;
    }
    qxwin::DrawOp bare;
    EXPECT_EQ(bare.Figures(), nullptr);
    EXPECT_EQ(bare.Text(), "");
}

// The edge shares its place with another field: it reads back whole beside the others.
TEST(DisplayList, AnOperationKeepsItsEdgeWhole) {
    qxwin::DrawOp op;
    op.kind = qxwin::DrawKind::Edge;
    op.toggles = true;
    op.SetEdge(EDGE_SUNKEN);
    op.flags = BF_RECT;
    EXPECT_EQ(op.Edge(), static_cast<UINT>(EDGE_SUNKEN));
    EXPECT_EQ(op.kind, qxwin::DrawKind::Edge);
    EXPECT_TRUE(op.toggles);
    EXPECT_EQ(op.flags, static_cast<UINT>(BF_RECT));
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
    EXPECT_EQ(all[3]->Text(), "x");

    std::vector<const qxwin::DrawOp*> xor_ = canvas.list().Since(mark, XorRectangle);
    ASSERT_EQ(xor_.size(), 2u);
    const qxwin::DrawOp& first = *xor_[0];
    EXPECT_EQ(first.rect.left, 1);
    EXPECT_EQ(first.rect.bottom, 12);
    EXPECT_EQ(first.State().pen.lopnStyle, static_cast<UINT>(PS_INSIDEFRAME));
    EXPECT_EQ(first.State().pen.lopnColor, RGB(192, 192, 192));
    EXPECT_EQ(first.State().brush.log.lbStyle, static_cast<UINT>(BS_NULL));
    EXPECT_EQ(first.State().origin.x, 3);
    EXPECT_EQ(first.State().origin.y, 4);

    size_t later = qxwin::MarkDrawing(dc);
    EXPECT_TRUE(canvas.list().Since(later).empty());
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(grey);
}

// A drawing its clip leaves no pixel of (an empty clip, one off the target) keeps nothing, and
// what is drawn with a clip again is kept; the picture is the one of that drawing alone.
TEST(DisplayList, ADrawingClippedToNothingKeepsNothing) {
    using Clip = void (*)(HDC);
    const struct {
        const char* name;
        Clip clip;
    } kClips[] = {
        {"empty rectangle", [](HDC dc) { IntersectClipRect(dc, 5, 5, 5, 9); }},
        {"off the target", [](HDC dc) { IntersectClipRect(dc, 30, 2, 40, 9); }},
        {"beside the drawings", [](HDC dc) { IntersectClipRect(dc, 0, 10, 1, 12); }},
        {"empty region", [](HDC dc) {
             HRGN none = CreateRectRgn(0, 0, 0, 0);
             SelectClipRgn(dc, none);
             DeleteObject(none);
         }},
    };
    static const RECT box{2, 2, 12, 9};
    for (const auto& c : kClips) {
        qxtest::MemoryCanvas drawn(20, 12), reference(20, 12);
        size_t mark = qxwin::MarkDrawing(drawn.dc());
        HDC dc = drawn.dc();
        c.clip(dc);
        FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        TextOutA(dc, 1, 1, "ab", 2);
        SetROP2(dc, R2_XORPEN);
        Rectangle(dc, box.left, box.top, box.right, box.bottom);
        SetROP2(dc, R2_COPYPEN);
        SelectClipRgn(dc, nullptr);
        for (HDC each : {dc, reference.dc()}) FrameRect(each, &box, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        std::vector<const qxwin::DrawOp*> kept = drawn.list().Since(mark);
        ASSERT_EQ(kept.size(), 1u) << c.name;
        EXPECT_EQ(kept[0]->kind, qxwin::DrawKind::FrameRect) << c.name;
        EXPECT_TRUE(qxtest::SamePixels(drawn.pixels(), reference.pixels())) << c.name;
    }
}

TEST(DisplayList, FillRectRecordsTheBrushItWasGiven) {
    qxtest::MemoryCanvas canvas(10, 10);
    size_t mark = qxwin::MarkDrawing(canvas.dc());
    RECT r{1, 1, 5, 5};
    FillRect(canvas.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    std::vector<const qxwin::DrawOp*> ops = canvas.list().Since(mark);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0]->kind, qxwin::DrawKind::FillRect);
    EXPECT_EQ(ops[0]->State().brush.log.lbColor, RGB(0, 0, 0));
    EXPECT_EQ(qxwin::DisplayListOf(nullptr), nullptr);
}

// Operations drawn with equal states share one kept state, across targets too; a change of any
// part of the DC's state between two operations leaves the first with what it was drawn with.
TEST(DisplayList, EachOperationKeepsTheStateItWasDrawnWithAndEqualStatesAreShared) {
    using Change = void (*)(HDC);
    using Read = long (*)(const qxwin::DrawState&);
    struct Case {
        const char* name;
        Change change;
        Read read;
    };
    const Case cases[] = {
        {"text colour", [](HDC dc) { SetTextColor(dc, RGB(1, 2, 3)); }, [](const qxwin::DrawState& s) { return long(s.textColor); }},
        {"background colour", [](HDC dc) { SetBkColor(dc, RGB(4, 5, 6)); }, [](const qxwin::DrawState& s) { return long(s.bkColor); }},
        {"background mode", [](HDC dc) { SetBkMode(dc, TRANSPARENT); }, [](const qxwin::DrawState& s) { return long(s.bkMode); }},
        {"raster operation", [](HDC dc) { SetROP2(dc, R2_NOT); }, [](const qxwin::DrawState& s) { return long(s.rop2); }},
        {"text alignment", [](HDC dc) { SetTextAlign(dc, TA_RIGHT); }, [](const qxwin::DrawState& s) { return long(s.textAlign); }},
        {"pen", [](HDC dc) { SelectObject(dc, GetStockObject(WHITE_PEN)); }, [](const qxwin::DrawState& s) { return long(s.pen.lopnColor); }},
        {"brush", [](HDC dc) { SelectObject(dc, GetStockObject(GRAY_BRUSH)); }, [](const qxwin::DrawState& s) { return long(s.brush.log.lbColor); }},
        {"font", [](HDC dc) { SelectObject(dc, GetStockObject(ANSI_FIXED_FONT)); },
         [](const qxwin::DrawState& s) { return long(reinterpret_cast<intptr_t>(s.font)); }},
        {"origin", [](HDC dc) { SetViewportOrgEx(dc, 2, 0, nullptr); }, [](const qxwin::DrawState& s) { return long(s.origin.x); }},
        {"clip", [](HDC dc) { IntersectClipRect(dc, 0, 0, 7, 7); }, [](const qxwin::DrawState& s) { return long(s.clip.Bounds().right); }},
    };
    for (const Case& c : cases) {
        qxtest::MemoryCanvas canvas(20, 20), other(20, 20);
        size_t mark = qxwin::MarkDrawing(canvas.dc()), otherMark = qxwin::MarkDrawing(other.dc());
        Rectangle(canvas.dc(), 1, 1, 5, 5);
        Rectangle(other.dc(), 1, 1, 5, 5);
        const long before = c.read(canvas.list().Since(mark)[0]->State());
        c.change(canvas.dc());
        Rectangle(canvas.dc(), 1, 1, 5, 5);
        std::vector<const qxwin::DrawOp*> ops = canvas.list().Since(mark);
        ASSERT_EQ(ops.size(), 2u) << c.name;
        EXPECT_EQ(c.read(ops[0]->State()), before) << c.name;
        EXPECT_NE(c.read(ops[1]->State()), before) << c.name;
        EXPECT_EQ(ops[0]->SharedState(), other.list().Since(otherMark)[0]->SharedState()) << c.name;
        c.change(other.dc());
        Rectangle(other.dc(), 1, 1, 5, 5);
        EXPECT_EQ(ops[1]->SharedState(), other.list().Since(otherMark)[1]->SharedState()) << c.name;
    }
}

// Equal drawings on two targets hold one kept operation (controls of a kind draw the same few);
// a difference in kind, place, figures (even past the first point) or state keeps another.
TEST(DisplayList, EqualDrawingsOnTwoTargetsHoldOneKeptOperation) {
    auto text = [](const char* drawn, COLORREF colour = RGB(0, 0, 0)) {
        return [drawn, colour](HDC dc) {
            RECT r{1, 1, 30, 12};
            SetTextColor(dc, colour);
            DrawTextA(dc, drawn, -1, &r, DT_LEFT);
        };
    };
    auto line = [](int lastX) {
        return [lastX](HDC dc) {
            const POINT points[] = {{1, 1}, {5, 5}, {lastX, 2}};
            Polyline(dc, points, 3);
        };
    };
    auto rectangle = [](int right) { return [right](HDC dc) { Rectangle(dc, 1, 1, right, 5); }; };
    const struct {
        const char* name;
        std::function<void(HDC)> first, second;
        bool shared;
    } kCases[] = {
        {"the same text", text("OK"), text("OK"), true},
        {"the same line", line(9), line(9), true},
        {"the same rectangle", rectangle(5), rectangle(5), true},
        {"another text", text("OK"), text("Cancel"), false},
        {"another last point", line(9), line(8), false},
        {"another place", rectangle(5), rectangle(6), false},
        {"another kind", rectangle(5), [](HDC dc) { Ellipse(dc, 1, 1, 5, 5); }, false},
        {"another state", text("OK"), text("OK", RGB(255, 0, 0)), false},
    };
    for (const auto& c : kCases) {
        qxtest::MemoryCanvas one(40, 20), other(40, 20);
        const size_t oneMark = qxwin::MarkDrawing(one.dc()), otherMark = qxwin::MarkDrawing(other.dc());
        c.first(one.dc());
        c.second(other.dc());
        const std::vector<const qxwin::DrawOp*> a = one.list().Since(oneMark), b = other.list().Since(otherMark);
        ASSERT_EQ(a.size(), 1u) << c.name;
        ASSERT_EQ(b.size(), 1u) << c.name;
        EXPECT_EQ(a[0] == b[0], c.shared) << c.name;
        EXPECT_EQ(qxtest::SamePixels(one.pixels(), other.pixels()), c.shared) << c.name;
    }
}

// A kept operation stays while any list holds it and goes with the last: an equal drawing
// after that keeps a new one, with the same fields.
TEST(DisplayList, AKeptOperationGoesWithTheLastListThatHoldsIt) {
    auto draw = [](const qxtest::MemoryCanvas& canvas) {
        const size_t mark = qxwin::MarkDrawing(canvas.dc());
        RECT r{1, 1, 38, 12};
        DrawTextA(canvas.dc(), "kept once", -1, &r, DT_LEFT);
        return canvas.list().Since(mark).at(0);
    };
    auto first = std::make_unique<qxtest::MemoryCanvas>(40, 20);
    const qxwin::DrawOp* kept = draw(*first);
    {
        qxtest::MemoryCanvas second(40, 20);
        EXPECT_EQ(draw(second), kept);
        first.reset();
        EXPECT_EQ(kept->Text(), "kept once");
        qxtest::MemoryCanvas third(40, 20);
        EXPECT_EQ(draw(third), kept);
    }
    qxtest::MemoryCanvas fourth(40, 20);
    const qxwin::DrawOp* again = draw(fourth);
    EXPECT_EQ(again->Text(), "kept once");
    EXPECT_EQ(again->kind, qxwin::DrawKind::FormattedText);
}

// A drawing repeated over its earlier copy takes that copy's kept operation when it draws just
// the same, and keeps its own when its state differs (a clip that holds the earlier one's).
TEST(DisplayList, ADrawingRepeatedTakesItsEarlierCopysKeptOperationOnlyWhenItDrawsTheSame) {
    const struct {
        const char* name;
        bool widerClip;
    } kCases[] = {{"the same clip", false}, {"a wider clip", true}};
    for (const auto& c : kCases) {
        qxtest::MemoryCanvas canvas(20, 20);
        const size_t mark = qxwin::MarkDrawing(canvas.dc());
        IntersectClipRect(canvas.dc(), 0, 0, 10, 10);
        const RECT frame{2, 2, 8, 8};
        FrameRect(canvas.dc(), &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        const qxwin::DrawOp* first = canvas.list().Since(mark).at(0);
        if (c.widerClip) SelectClipRgn(canvas.dc(), nullptr);
        FrameRect(canvas.dc(), &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        const std::vector<const qxwin::DrawOp*> kept = canvas.list().Since(mark);
        ASSERT_EQ(kept.size(), 1u) << c.name;
        if (!c.widerClip) {
            EXPECT_EQ(kept[0], first) << c.name;  // else the earlier one went: its place may serve
        }
        EXPECT_EQ(kept[0]->State().clip.Bounds().right, c.widerClip ? 20 : 10) << c.name;
    }
}

// Kept operations take the places of those gone: a few hundred different ones, made, dropped
// and made again in other places, each keeps its own fields.
TEST(DisplayList, KeptOperationsMadeAgainInFreedPlacesKeepTheirOwnFields) {
    constexpr int kDrawings = 300;
    auto drawAll = [](const qxtest::MemoryCanvas& canvas, int shift) {
        const size_t mark = qxwin::MarkDrawing(canvas.dc());
        for (int i = 0; i < kDrawings; ++i) Rectangle(canvas.dc(), i, shift, i + 2, shift + 2);
        return canvas.list().Since(mark);
    };
    for (int shift = 0; shift < 3; ++shift) {
        qxtest::MemoryCanvas canvas(400, 10);
        const std::vector<const qxwin::DrawOp*> ops = drawAll(canvas, shift);
        ASSERT_EQ(ops.size(), size_t(kDrawings));
        for (int i = 0; i < kDrawings; ++i) {
            EXPECT_EQ(ops[i]->kind, qxwin::DrawKind::Rectangle);
            EXPECT_EQ(ops[i]->rect.left, i) << shift;
            EXPECT_EQ(ops[i]->rect.top, shift) << i;
        }
    }
}

// A kept state goes with the last operation drawn with it; drawing with it again keeps it anew.
TEST(DisplayList, AKeptStateGoesWithTheLastOperationThatHoldsIt) {
    const size_t before = qxwin::KeptStateCount();
    for (int round = 0; round < 2; ++round) {
        {
            qxtest::MemoryCanvas canvas(10, 10);
            size_t mark = qxwin::MarkDrawing(canvas.dc());
            SetTextColor(canvas.dc(), RGB(7, 8, 9));
            TextOutA(canvas.dc(), 0, 0, "k", 1);
            const size_t drawn = qxwin::KeptStateCount();
            EXPECT_GT(drawn, before) << round;
            TextOutA(canvas.dc(), 4, 4, "k", 1);  // the same state: no other kept
            EXPECT_EQ(qxwin::KeptStateCount(), drawn) << round;
            std::vector<const qxwin::DrawOp*> ops = canvas.list().Since(mark);
            ASSERT_EQ(ops.size(), 2u);
            EXPECT_EQ(ops[0]->State().textColor, RGB(7, 8, 9));
            EXPECT_EQ(ops[0]->SharedState(), ops[1]->SharedState());
        }
        EXPECT_EQ(qxwin::KeptStateCount(), before) << round;
    }
}

// What a second drawing of the same thing leaves: a frame, an edge or a text drawn again hides
// its earlier copy (one is kept however often it is repainted); an XOR outline or an inversion
// drawn again undoes the first, so neither stays; a copy drawn with a smaller clip hides only
// part of the first, one drawn with a clip holding the first's clip hides it (but not when
// anything else differs). The picture is the one every drawing gives.
TEST(DisplayList, ADrawingRepeatedOverWhatItIgnoresHidesItsEarlierCopy) {
    using Draw = void (*)(HDC);
    struct Case {
        const char* name;
        Draw draw;
        Draw between;  // between the two drawings, or null
        size_t kept;
        Draw before = nullptr;  // before the first drawing, or null
    };
    static const auto kWholeClip = [](HDC dc) { SelectClipRgn(dc, nullptr); };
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
         nullptr, 0},
        {"inversion", [](HDC dc) { InvertRect(dc, &box); }, nullptr, 0},
        {"frame, then clipped", [](HDC dc) { FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))); },
         [](HDC dc) { IntersectClipRect(dc, 0, 0, 6, 20); }, 2},
        {"frame clipped, then whole", [](HDC dc) { FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))); },
         kWholeClip, 1, [](HDC dc) { IntersectClipRect(dc, 0, 0, 6, 20); }},
        {"frame round a hole, then whole", [](HDC dc) { FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))); },
         kWholeClip, 1, [](HDC dc) { ExcludeClipRect(dc, 4, 4, 9, 7); }},
        {"text clipped, then whole", [](HDC dc) { TextOutA(dc, 1, 1, "ab", 2); }, kWholeClip, 1,
         [](HDC dc) { IntersectClipRect(dc, 0, 0, 5, 20); }},
        {"frame clipped, then whole elsewhere", [](HDC dc) { FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))); },
         [](HDC dc) {
             SelectClipRgn(dc, nullptr);
             SetViewportOrgEx(dc, 1, 0, nullptr);
         },
         2, [](HDC dc) { IntersectClipRect(dc, 0, 0, 6, 20); }},
        {"frame clipped, then whole over an opaque background", [](HDC dc) { FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))); },
         [](HDC dc) {
             SelectClipRgn(dc, nullptr);
             SetBkMode(dc, OPAQUE);
         },
         1,
         [](HDC dc) {
             SetBkMode(dc, TRANSPARENT);
             IntersectClipRect(dc, 0, 0, 6, 20);
         }},
        {"hatched frame clipped and opaque, then whole over a transparent background", [](HDC dc) { FrameRect(dc, &box, Hatch()); },
         [](HDC dc) {
             SelectClipRgn(dc, nullptr);
             SetBkMode(dc, TRANSPARENT);
         },
         2,
         [](HDC dc) {
             SetBkMode(dc, OPAQUE);
             SetBkColor(dc, RGB(255, 0, 0));
             IntersectClipRect(dc, 0, 0, 6, 20);
         }},
        {"frame whole, then round a hole through it", [](HDC dc) { FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))); },
         [](HDC dc) { ExcludeClipRect(dc, 1, 4, 9, 7); }, 2},
    };
    for (const Case& c : cases) {
        qxtest::MemoryCanvas drawn(20, 12), reference(20, 12);
        size_t mark = qxwin::MarkDrawing(drawn.dc());
        for (HDC dc : {drawn.dc(), reference.dc()}) {
            if (c.before != nullptr) c.before(dc);
            c.draw(dc);
            if (dc == reference.dc()) reference.pixels();  // each drawing shown before the next
            if (c.between != nullptr) c.between(dc);
            c.draw(dc);
        }
        EXPECT_EQ(drawn.list().Since(mark).size(), c.kept) << c.name;
        EXPECT_TRUE(qxtest::SamePixels(drawn.pixels(), reference.pixels())) << c.name;
    }
}

// A solid fill hides a line or polygon drawn before it exactly when it covers every pixel the
// pen can reach round the points (a pen's width beyond them), where the DC's origin puts them.
TEST(DisplayList, AFillHidesALineOrPolygonWhenItCoversWhereThePenReaches) {
    struct Case {
        const char* name;
        bool polygon;
        RECT fill;  // logical, under the same origin
        size_t kept;
    };
    // The points 5,5 .. 10,7 at the origin 3,4: the pen (one pixel) reaches 7,8 .. 15,13 in pixels.
    const Case cases[] = {
        {"a line, covered", false, {4, 4, 12, 9}, 1},
        {"a line, its last column left", false, {4, 4, 11, 9}, 2},
        {"a polygon, covered", true, {4, 4, 12, 9}, 1},
        {"a polygon, its top row left", true, {4, 5, 12, 9}, 2},
    };
    for (const Case& c : cases) {
        qxtest::MemoryCanvas drawn(24, 16), reference(24, 16);
        size_t mark = qxwin::MarkDrawing(drawn.dc());
        for (HDC dc : {drawn.dc(), reference.dc()}) {
            SetViewportOrgEx(dc, 3, 4, nullptr);
            const POINT points[] = {{5, 5}, {10, 7}, {5, 7}};
            if (c.polygon) Polygon(dc, points, 3);
            else Polyline(dc, points, 2);
            if (dc == reference.dc()) reference.pixels();
            FillRect(dc, &c.fill, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        }
        EXPECT_EQ(drawn.list().Since(mark).size(), c.kept) << c.name;
        EXPECT_TRUE(qxtest::SamePixels(drawn.pixels(), reference.pixels())) << c.name;
    }
}

// A fill hides an earlier drawing when the pixels its clip lets it paint hold all the drawing
// reaches, whether the clip is one rectangle or many and whether they meet the fill in one
// rectangle, in several or nowhere.
TEST(DisplayList, AFillHidesWhatThePixelsItsClipLetsItPaintHold) {
    struct Case {
        const char* name;
        std::vector<RECT> clip;  // device pixels; none: no clip
        size_t kept;
    };
    // The frame 4,4 .. 10,8 is drawn first, then the fill 2,2 .. 14,12 within the clip.
    const Case cases[] = {
        {"no clip", {}, 1},
        {"one rectangle over the fill", {{0, 0, 24, 16}}, 1},
        {"two rectangles meeting the fill in one", {{0, 0, 24, 6}, {2, 6, 20, 16}}, 1},
        {"two rectangles meeting the fill in two that hold the frame", {{0, 0, 24, 6}, {0, 6, 12, 16}}, 1},
        {"two rectangles meeting the fill in two that leave part of the frame", {{0, 0, 24, 6}, {0, 6, 8, 16}}, 2},
        {"one rectangle beside the fill (which reaches nothing and is not recorded)", {{16, 0, 24, 16}}, 1},
        {"two rectangles beside the fill", {{16, 0, 24, 6}, {18, 6, 24, 16}}, 1},
    };
    static const RECT frame{4, 4, 10, 8}, fill{2, 2, 14, 12};
    for (const Case& c : cases) {
        qxtest::MemoryCanvas drawn(24, 16), reference(24, 16);
        size_t mark = qxwin::MarkDrawing(drawn.dc());
        for (HDC dc : {drawn.dc(), reference.dc()}) {
            FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
            if (dc == reference.dc()) reference.pixels();
            if (!c.clip.empty()) {
                HRGN clip = CreateRectRgn(0, 0, 0, 0);
                for (const RECT& part : c.clip) {
                    HRGN piece = CreateRectRgn(part.left, part.top, part.right, part.bottom);
                    CombineRgn(clip, clip, piece, RGN_OR);
                    DeleteObject(piece);
                }
                SelectClipRgn(dc, clip);
                DeleteObject(clip);
            }
            FillRect(dc, &fill, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        }
        EXPECT_EQ(drawn.list().Since(mark).size(), c.kept) << c.name;
        EXPECT_TRUE(qxtest::SamePixels(drawn.pixels(), reference.pixels())) << c.name;
    }
}

// The hiding rule holds alike in a short list, walked whole, and in a long one, whose entries a
// new drawing finds by place: what a fill or a drawing repeated hides goes, and what lies beside
// it, partly outside it or far from it stays, whatever the size of the drawing hidden.
TEST(DisplayList, TheHidingRuleIsTheSameInAShortListAndInALongOne) {
    using Draw = void (*)(HDC);
    struct Case {
        const char* name;
        Draw first;   // drawn first
        Draw cover;   // drawn after it
        bool hidden;  // the first drawing goes
    };
    static const auto kFill = [](HDC dc, RECT r) { FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH))); };
    static const auto kFrame = [](HDC dc, RECT r) { FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))); };
    const Case cases[] = {
        {"a fill inside a fill", [](HDC dc) { kFill(dc, {100, 100, 150, 130}); }, [](HDC dc) { kFill(dc, {90, 90, 200, 200}); }, true},
        {"a fill partly outside a fill", [](HDC dc) { kFill(dc, {100, 100, 250, 130}); }, [](HDC dc) { kFill(dc, {90, 90, 200, 200}); }, false},
        {"a text under a fill", [](HDC dc) { TextOutA(dc, 300, 64, "row", 3); }, [](HDC dc) { kFill(dc, {0, 0, 640, 470}); }, true},
        {"a text beside a fill", [](HDC dc) { TextOutA(dc, 300, 64, "row", 3); }, [](HDC dc) { kFill(dc, {0, 100, 640, 470}); }, false},
        {"a text far from a fill", [](HDC dc) { TextOutA(dc, 560, 400, "row", 3); }, [](HDC dc) { kFill(dc, {0, 0, 64, 64}); }, false},
        {"a frame drawn again", [](HDC dc) { kFrame(dc, {500, 300, 560, 340}); }, [](HDC dc) { kFrame(dc, {500, 300, 560, 340}); }, true},
        {"a frame and another beside it", [](HDC dc) { kFrame(dc, {500, 300, 560, 340}); },
         [](HDC dc) { kFrame(dc, {501, 300, 561, 340}); }, false},
        {"a wide fill under a wider one", [](HDC dc) { kFill(dc, {10, 10, 600, 450}); }, [](HDC dc) { kFill(dc, {0, 0, 640, 470}); }, true},
        {"a wide fill over a narrow one", [](HDC dc) { kFill(dc, {10, 10, 600, 450}); }, [](HDC dc) { kFill(dc, {0, 0, 64, 470}); }, false},
        {"a fill left of the origin under one", [](HDC dc) {
             SetViewportOrgEx(dc, 200, 200, nullptr);
             kFill(dc, {-150, -150, -80, -100});
         },
         [](HDC dc) { kFill(dc, {-190, -190, 0, 0}); }, true},
    };
    constexpr int kWidth = 640, kHeight = 480;
    // The long list's other drawings: single pixels along the bottom row, none under a cover.
    auto others = [](HDC dc, int count) {
        for (int i = 0; i < count; ++i) SetPixel(dc, 2 * i, kHeight - 1, RGB(i % 256, 0, 0));
    };
    for (int before : {0, 300}) {
        for (const Case& c : cases) {
            qxtest::MemoryCanvas drawn(kWidth, kHeight), reference(kWidth, kHeight);
            for (HDC dc : {drawn.dc(), reference.dc()}) others(dc, before);
            const size_t mark = qxwin::MarkDrawing(drawn.dc()), listed = drawn.list().Ops().size();
            for (HDC dc : {drawn.dc(), reference.dc()}) {
                c.first(dc);
                if (dc == reference.dc()) reference.pixels();  // each drawing shown before the next
                c.cover(dc);
            }
            const std::string name = std::string(c.name) + (before != 0 ? ", in a long list" : "");
            EXPECT_EQ(drawn.list().Since(mark).size(), c.hidden ? 1u : 2u) << name;
            EXPECT_EQ(drawn.list().Ops().size(), listed + (c.hidden ? 1u : 2u)) << name;
            EXPECT_TRUE(qxtest::SamePixels(drawn.pixels(), reference.pixels())) << name;
        }
    }
}

// A long list drawn over and over keeps what shows, the entries it dropped found gone by place.
TEST(DisplayList, ALongListRepaintedKeepsWhatShows) {
    qxtest::MemoryCanvas drawn(640, 480);
    const RECT all{0, 0, 640, 480};
    for (int paint = 0; paint < 5; ++paint) {
        FillRect(drawn.dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        for (int row = 0; row < 200; ++row) {
            const std::string text = "row " + std::to_string(row + paint);
            TextOutA(drawn.dc(), 8 + (row % 4) * 150, 8 + (row / 4) * 9, text.c_str(), int(text.size()));
        }
    }
    EXPECT_EQ(drawn.list().Ops().size(), 201u);
    EXPECT_EQ(drawn.list().Ops().back().Op().Text(), "row 203");
}

// Drawings that toggle pixels (XOR outlines, inversions) go in pairs when drawn again with
// only such drawings between them; the picture is always the one of every drawing shown one by
// one (the reference reads its picture after each step, which keeps all it drew).
TEST(DisplayList, AToggleDrawnAgainWithNothingOverItBetweenLeavesNothing) {
    using Step = void (*)(HDC);
    static const RECT box{2, 2, 14, 10}, inside{5, 4, 9, 7}, across{0, 4, 6, 7}, apart{16, 1, 19, 4}, other{4, 5, 18, 11};
    static const Step outline = [](HDC dc) {
        SetROP2(dc, R2_XORPEN);
        SelectObject(dc, GetStockObject(WHITE_PEN));
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, box.left, box.top, box.right, box.bottom);
    };
    static const Step otherOutline = [](HDC dc) {
        SetROP2(dc, R2_NOTXORPEN);
        Rectangle(dc, other.left, other.top, other.right, other.bottom);
    };
    static const Step fillAcross = [](HDC dc) { FillRect(dc, &across, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH))); };
    static const Step fillApart = [](HDC dc) { FillRect(dc, &apart, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))); };
    static const Step copyOutline = [](HDC dc) {
        SetROP2(dc, R2_COPYPEN);
        Rectangle(dc, box.left, box.top, box.right, box.bottom);
    };
    static const Step invert = [](HDC dc) { InvertRect(dc, &box); };
    static const Step patternInvert = [](HDC dc) {
        SelectObject(dc, GetStockObject(DKGRAY_BRUSH));
        PatBlt(dc, box.left, box.top, 6, 5, PATINVERT);
    };
    static const Step notLine = [](HDC dc) {
        SetROP2(dc, R2_NOT);
        const POINT points[] = {{1, 9}, {17, 3}};
        Polyline(dc, points, 2);
    };
    static const Step focus = [](HDC dc) { DrawFocusRect(dc, &inside); };
    static const Step clipLeft = [](HDC dc) { IntersectClipRect(dc, 0, 0, 8, 12); };
    static const Step fillAll = [](HDC dc) {
        const RECT all{0, 0, 20, 12};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    };
    static qxtest::MemoryCanvas elsewhere(4, 4);
    static const Step drawElsewhere = [](HDC) {
        const RECT corner{0, 0, 3, 3};
        FillRect(elsewhere.dc(), &corner, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        size_t kept;
    };
    const Case cases[] = {
        {"outline drawn and wiped", {outline, outline}, 0},
        {"inversion twice", {invert, invert}, 0},
        {"pattern inversion twice", {patternInvert, patternInvert}, 0},
        {"inverted line twice", {notLine, notLine}, 0},
        {"focus rectangle twice", {focus, focus}, 0},
        {"outline three times", {outline, outline, outline}, 1},
        {"a fill over it between", {fillAcross, outline, fillAcross, outline}, 3},
        {"a fill apart from it between", {fillAcross, outline, fillApart, outline}, 4},
        {"other toggles between, wiped in drawing order", {outline, otherOutline, invert, outline, otherOutline, invert}, 0},
        {"another toggle between, wiped in reverse order", {outline, otherOutline, otherOutline, outline}, 0},
        {"the same outline in copy mode between", {outline, copyOutline, outline}, 3},
        {"another target drawn on between", {outline, drawElsewhere, outline}, 2},
        {"a clip set before, kept after", {fillAcross, clipLeft, outline, outline, fillAll}, 1},
    };
    for (const Case& c : cases) {
        qxtest::MemoryCanvas drawn(20, 12), reference(20, 12);
        size_t mark = qxwin::MarkDrawing(drawn.dc());
        for (Step step : c.steps) step(drawn.dc());
        for (Step step : c.steps) {
            step(reference.dc());
            reference.pixels();
        }
        EXPECT_EQ(drawn.list().Since(mark).size(), c.kept) << c.name;
        EXPECT_TRUE(qxtest::SamePixels(drawn.pixels(), reference.pixels())) << c.name;
    }
}

}  // namespace
