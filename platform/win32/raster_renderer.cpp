#include "platform/win32/raster_renderer.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string_view>

#include "platform/win32/bitmap_font.h"
#include "platform/win32/device_context.h"
#include "platform/win32/drawing.h"
#include "platform/win32/edge_bands.h"
#include "platform/win32/raster_coverage.h"
#include "platform/win32/rectangles.h"
#include "platform/win32/system_metrics.h"
#include "platform/win32/text_drawing.h"

namespace qxwin {

// R2_ codes are 1 + a truth table over (pen, target): bit 3 for both set, bit 2 for the pen
// alone, bit 1 for the target alone, bit 0 for neither.
COLORREF MixPen(int rop2, COLORREF pen, COLORREF target) {
    unsigned table = static_cast<unsigned>(rop2 - 1), p = pen, d = target, out = 0;
    if (table & 8) out |= p & d;
    if (table & 4) out |= p & ~d;
    if (table & 2) out |= ~p & d;
    if (table & 1) out |= ~p & ~d;
    return out & 0xFFFFFF;
}

// The third byte of a ROP3 code is a truth table indexed by pattern (4), source (2), target (1).
COLORREF MixRaster(DWORD rop, COLORREF pattern, COLORREF source, COLORREF target) {
    unsigned table = (rop >> 16) & 0xFF, out = 0;
    for (unsigned index = 0; index < 8; ++index) {
        if (!(table & (1u << index))) continue;
        unsigned p = (index & 4) ? pattern : ~pattern, s = (index & 2) ? source : ~source;
        unsigned d = (index & 1) ? target : ~target;
        out |= p & s & d;
    }
    return out & 0xFFFFFF;
}

namespace {

// The picture with the clip of the operation being replayed.
class Canvas {
public:
    Canvas(Image& image, Region clip) : image_(image), clip_(std::move(clip)) {}

    Canvas Clipped(const RECT& rect) const { return Canvas(image_, clip_.Intersect(Region(rect))); }
    bool Reaches(LONG x, LONG y) const { return image_.Inside(x, y) && clip_.Contains(x, y); }
    COLORREF At(LONG x, LONG y) const { return image_.At(x, y); }
    void Put(LONG x, LONG y, COLORREF colour) {
        if (Reaches(x, y)) image_.Set(x, y, colour);
    }
    void Apply(const Coverage& coverage, int rop2) {
        coverage.ForEach([&](LONG x, LONG y, COLORREF colour) {
            if (Reaches(x, y)) image_.Set(x, y, MixPen(rop2, colour, image_.At(x, y)));
        });
    }
    // Every reachable pixel of a rectangle, given to `mix` with its current colour: the
    // rectangle is cut by each rectangle of the clip (they do not overlap) and by the picture,
    // so that no pixel is tested on its own.
    template <typename Mix>
    void ForRect(const RECT& rect, Mix mix) {
        const RECT inPicture = RectIntersection(rect, RECT{0, 0, image_.Width(), image_.Height()});
        for (const RECT& clipped : clip_.Rects()) {
            const RECT part = RectIntersection(inPicture, clipped);
            for (LONG y = part.top; y < part.bottom; ++y)
                for (LONG x = part.left; x < part.right; ++x) image_.Set(x, y, mix(x, y, image_.At(x, y)));
        }
    }

private:
    Image& image_;
    Region clip_;
};

POINT Pixel(const DrawOp& op, POINT logical) {
    return POINT{logical.x + op.State().origin.x, logical.y + op.State().origin.y};
}

std::vector<POINT> PixelPoints(const DrawOp& op) {
    std::vector<POINT> points;
    for (const POINT& p : op.Points()) points.push_back(Pixel(op, p));
    return points;
}

int PenMargin(const DrawOp& op) { return static_cast<int>(std::max<LONG>(1, op.State().pen.lopnWidth.x)); }

void ReplayLines(const DrawOp& op, Canvas& canvas) {
    std::vector<POINT> points = PixelPoints(op);
    Coverage coverage(PointsBox(points, PenMargin(op)));
    if (op.kind == DrawKind::Polygon) AddPolygonFill(coverage, op.State(), points);
    AddPenPolyline(coverage, op.State(), points, op.kind == DrawKind::Polygon);
    canvas.Apply(coverage, op.State().rop2);
}

// Wide pens are drawn inside the shape's box for every pen style.
void ReplayArea(const DrawOp& op, Canvas& canvas) {
    RECT box = PixelRectOf(op);
    ShapeTest shape = op.kind == DrawKind::Ellipse     ? EllipseShape(box)
                      : op.kind == DrawKind::RoundRect ? RoundRectShape(box, op.Corner())
                                                       : RectangleShape(box);
    Coverage coverage(box);
    AddOutlinedShape(coverage, op.State(), box, shape, true);
    canvas.Apply(coverage, op.State().rop2);
}

void ReplayArc(const DrawOp& op, Canvas& canvas) {
    Coverage coverage(PixelRectOf(op));
    std::vector<POINT> radials = PixelPoints(op);
    AddArc(coverage, op.State(), PixelRectOf(op), radials[0], radials[1], op.kind == DrawKind::Pie);
    canvas.Apply(coverage, op.State().rop2);
}

COLORREF PatternAt(const DrawOp& op, LONG x, LONG y) {
    COLORREF colour = 0;
    return BrushColour(op.State(), op.State().brush, x, y, colour) ? colour : 0;
}

void ReplayFill(const DrawOp& op, Canvas& canvas) {
    RECT r = PixelRectOf(op);
    if (op.kind == DrawKind::FrameRect) {
        Coverage frame(r);
        AddBrushRect(frame, op.State(), op.State().brush, r);
        Coverage ring(r);
        frame.ForEach([&](LONG x, LONG y, COLORREF c) {
            if (x == r.left || y == r.top || x == r.right - 1 || y == r.bottom - 1) ring.Set(x, y, c);
        });
        canvas.Apply(ring, R2_COPYPEN);
        return;
    }
    Coverage fill(r);
    AddBrushRect(fill, op.State(), op.State().brush, r);
    canvas.Apply(fill, R2_COPYPEN);
}

void ReplayRaster(const DrawOp& op, Canvas& canvas) {
    DWORD rop = op.kind == DrawKind::InvertRect ? DSTINVERT : op.rop;
    canvas.ForRect(PixelRectOf(op), [&](LONG x, LONG y, COLORREF d) { return MixRaster(rop, PatternAt(op, x, y), 0, d); });
}

// A monochrome source gives the text colour for black and the background colour for white.
COLORREF SourceAt(const DrawOp& op, const RECT& target, LONG x, LONG y) {
    const Image& source = *op.Source();
    LONG sx = (x - target.left) * source.Width() / std::max<LONG>(1, target.right - target.left);
    LONG sy = (y - target.top) * source.Height() / std::max<LONG>(1, target.bottom - target.top);
    if (!source.Inside(sx, sy)) return RGB(255, 255, 255);
    COLORREF c = source.At(sx, sy);
    if (!source.Monochrome()) return c;
    return c == RGB(0, 0, 0) ? op.State().textColor : op.State().bkColor;
}

// Whether a ROP3 code's result depends on the pattern (its truth table differs between the
// halves of pattern set and clear) or on the source.
bool UsesPattern(DWORD rop) { return (((rop >> 16) & 0xF0) >> 4) != ((rop >> 16) & 0x0F); }
bool UsesSource(DWORD rop) { return (((rop >> 16) & 0xCC) >> 2) != ((rop >> 16) & 0x33); }

// The pattern and the source are read only where the code uses them (a brush's colour at each
// pixel of a copy is work for nothing).
void ReplayBlt(const DrawOp& op, Canvas& canvas) {
    RECT target = PixelRectOf(op);
    const bool pattern = UsesPattern(op.rop), source = op.Source() != nullptr && UsesSource(op.rop);
    canvas.ForRect(target, [&](LONG x, LONG y, COLORREF d) {
        return MixRaster(op.rop, pattern ? PatternAt(op, x, y) : 0, source ? SourceAt(op, target, x, y) : 0, d);
    });
}

void ReplayPixel(const DrawOp& op, Canvas& canvas) {
    POINT p = Pixel(op, op.Points()[0]);
    canvas.Put(p.x, p.y, op.Colour());
}

// One run of text with its top left at `at`: the background box when the mode is opaque, the
// glyphs in the text colour, the underline of the font and the one of a prefix mark.
void DrawRun(Canvas& canvas, const DrawState& state, std::string_view text, POINT at, const std::vector<INT>& dx,
             int marked) {
    FontCell cell = FontCellOf(*state.font);
    LONG x = at.x;
    for (size_t i = 0; i < text.size(); ++i) {
        LONG advance = i < dx.size() ? dx[i] : cell.width;
        bool underline = state.font->lfUnderline || static_cast<int>(i) == marked;
        for (int y = 0; y < cell.height; ++y)
            for (int cx = 0; cx < advance; ++cx) {
                bool ink = GlyphInk(static_cast<unsigned char>(text[i]), cell, cx, y) ||
                           (underline && y == std::min(cell.ascent + 1, cell.height - 1) && cx < cell.width) ||
                           (state.font->lfStrikeOut && y == cell.height / 2 && cx < cell.width);
                if (ink)
                    canvas.Put(x + cx, at.y + y, state.textColor);
                else if (state.bkMode == OPAQUE)
                    canvas.Put(x + cx, at.y + y, state.bkColor);
            }
        x += advance;
    }
}

void ReplayText(const DrawOp& op, Canvas& canvas) {
    FontCell cell = FontCellOf(*op.State().font);
    RECT rect = PixelRectOf(op);
    if (op.flags & ETO_OPAQUE) canvas.ForRect(rect, [&](LONG, LONG, COLORREF) { return op.State().bkColor; });
    Canvas target = (op.flags & ETO_CLIPPED) ? canvas.Clipped(rect) : canvas;
    // The characters with advances of their own take those, the rest a cell each.
    const size_t length = op.Text().size();
    const std::vector<INT>& dx = op.Dx();
    const size_t advanced = std::min(length, dx.size());
    int width = static_cast<int>(length - advanced) * cell.width;
    for (size_t i = 0; i < advanced; ++i) width += dx[i];
    RECT box = TextBox(cell, Pixel(op, op.Points()[0]), op.State().textAlign, width);
    DrawRun(target, op.State(), op.Text(), POINT{box.left, box.top}, op.Dx(), -1);
}

void ReplayDrawText(const DrawOp& op, Canvas& canvas) {
    RECT rect = RectOffset(op.rect, op.State().origin.x, op.State().origin.y);
    Canvas target = (op.flags & DT_NOCLIP) ? canvas : canvas.Clipped(rect);
    TextLayout layout = LayoutDrawText(FontCellOf(*op.State().font), op.Text(), rect, op.flags);
    for (const TextLine& line : layout.lines) DrawRun(target, op.State(), line.text, line.origin, {}, line.underline);
}

// Every other pixel of the frame is inverted.
void ReplayFocus(const DrawOp& op, Canvas& canvas) {
    RECT r = PixelRectOf(op);
    canvas.ForRect(r, [&](LONG x, LONG y, COLORREF d) {
        bool frame = x == r.left || y == r.top || x == r.right - 1 || y == r.bottom - 1;
        return frame && (x + y) % 2 == 0 ? d ^ 0xFFFFFF : d;
    });
}

void ReplayEdge(const DrawOp& op, Canvas& canvas) {
    for (const EdgeBand& band : EdgeBandsOf(PixelRectOf(op), op.Edge(), op.flags).bands) {
        COLORREF colour = GetSysColor(band.sysColor);
        canvas.ForRect(band.rect, [&](LONG, LONG, COLORREF) { return colour; });
    }
}

using Replayer = void (*)(const DrawOp&, Canvas&);

const std::map<DrawKind, Replayer>& Replayers() {
    static const std::map<DrawKind, Replayer> kReplayers = {
        {DrawKind::Line, ReplayLines},         {DrawKind::Polyline, ReplayLines},
        {DrawKind::Polygon, ReplayLines},      {DrawKind::Rectangle, ReplayArea},
        {DrawKind::RoundRect, ReplayArea},     {DrawKind::Ellipse, ReplayArea},
        {DrawKind::Arc, ReplayArc},            {DrawKind::Pie, ReplayArc},
        {DrawKind::FillRect, ReplayFill},      {DrawKind::FrameRect, ReplayFill},
        {DrawKind::InvertRect, ReplayRaster},  {DrawKind::PatBlt, ReplayRaster},
        {DrawKind::Blt, ReplayBlt},            {DrawKind::SetPixel, ReplayPixel},
        {DrawKind::Text, ReplayText},          {DrawKind::FormattedText, ReplayDrawText},
        {DrawKind::FocusRect, ReplayFocus},    {DrawKind::Edge, ReplayEdge},
    };
    return kReplayers;
}

}  // namespace

void Replay(const DrawOp& op, Image& image) {
    Canvas canvas(image, op.State().clip);
    Replayers().at(op.kind)(op, canvas);
}

namespace {

RECT TextReach(const DrawOp& op) {
    if (op.flags & ETO_CLIPPED) return PixelRectOf(op);
    FontCell cell = FontCellOf(*op.State().font);
    // The characters with advances of their own take those, the rest a cell each.
    const size_t length = op.Text().size();
    const std::vector<INT>& dx = op.Dx();
    const size_t advanced = std::min(length, dx.size());
    int width = static_cast<int>(length - advanced) * cell.width;
    for (size_t i = 0; i < advanced; ++i) width += dx[i];
    RECT box = TextBox(cell, Pixel(op, op.Points()[0]), op.State().textAlign, width);
    RECT reach{};
    if (!(op.flags & ETO_OPAQUE)) return box;
    RECT opaque = PixelRectOf(op);
    UnionRect(&reach, &box, &opaque);
    return reach;
}

// The truth table an operation mixes the target with: R2_ codes over (pen, target), ROP3 codes
// over (pattern, source, target), the target bit lowest; none for kinds that set pixels outright.
struct MixTable {
    unsigned table;
    unsigned entries;
};

std::optional<MixTable> MixTableOf(const DrawOp& op) {
    switch (op.kind) {
    case DrawKind::Line:
    case DrawKind::Polyline:
    case DrawKind::Polygon:
    case DrawKind::Rectangle:
    case DrawKind::RoundRect:
    case DrawKind::Ellipse:
    case DrawKind::Arc:
    case DrawKind::Pie: return MixTable{static_cast<unsigned>(op.State().rop2 - 1), 4};
    case DrawKind::PatBlt:
    case DrawKind::Blt: return MixTable{(op.rop >> 16) & 0xFF, 8};
    case DrawKind::InvertRect: return MixTable{(DSTINVERT >> 16) & 0xFF, 8};
    default: return std::nullopt;
    }
}

// Whether, for every value of the other bits, the table gives the same for either target bit
// (`same`) or the opposite of the target bit (not `same`).
constexpr bool TargetBitEveryway(const MixTable& mix, bool same) {
    for (unsigned index = 0; index < mix.entries; index += 2)
        if ((((mix.table >> index) & 1) == ((mix.table >> (index + 1)) & 1)) != same) return false;
    return true;
}

constexpr TargetUse TargetUseOfTable(const MixTable& mix) {
    if (TargetBitEveryway(mix, true)) return TargetUse::Ignored;
    return TargetBitEveryway(mix, false) ? TargetUse::Toggled : TargetUse::Mixed;
}

// The answer for each table of `entries` bits (a table reads no bit above them), worked out once.
template <unsigned entries>
constexpr std::array<TargetUse, (1u << entries)> kTargetUses = [] {
    std::array<TargetUse, (1u << entries)> uses{};
    for (unsigned table = 0; table < uses.size(); ++table) uses[table] = TargetUseOfTable(MixTable{table, entries});
    return uses;
}();

}  // namespace

RECT FigureReachOf(const DrawOp& op) {
    switch (op.kind) {
    case DrawKind::Line:
    case DrawKind::Polyline:
    case DrawKind::Polygon: {
        // The box of the points, then moved to pixels: the pixel points' box, with no copy of them.
        const std::vector<POINT>& points = op.Points();
        if (points.empty()) return RECT{0, 0, 0, 0};
        return RectOffset(PointsBox(points, PenMargin(op)), op.State().origin.x, op.State().origin.y);
    }
    case DrawKind::SetPixel: {
        POINT p = Pixel(op, op.Points()[0]);
        return RECT{p.x, p.y, p.x + 1, p.y + 1};
    }
    case DrawKind::Text: return TextReach(op);
    case DrawKind::FormattedText: return (op.flags & DT_NOCLIP) ? op.State().clip.Bounds() : PixelRectOf(op);
    default: return PixelRectOf(op);
    }
}

// Each replayer mixes a pixel once per operation, with colours that depend on the pixel's place
// alone, so a table that flips the target bit XORs the pixel with a value of the operation's
// own. A focus rectangle inverts every other pixel of its frame.
TargetUse TargetUseOfMixingKind(const DrawOp& op) {
    if (op.kind == DrawKind::FocusRect) return TargetUse::Toggled;
    const std::optional<MixTable> mix = MixTableOf(op);
    if (!mix) return TargetUse::Ignored;
    return mix->entries == 4 ? kTargetUses<4>[mix->table & 0xF] : kTargetUses<8>[mix->table & 0xFF];
}

}  // namespace qxwin
