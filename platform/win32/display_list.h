// What device contexts record: every drawing call appends one operation, with the state of
// the device context it used, to the display list of the DC's target (a bitmap, or a window).
// Tests mark a point in a list and ask what was drawn after it; the raster renderer replays
// the operations into pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/win32/compact_text.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/raster_image.h"
#include "platform/win32/region.h"

namespace qxwin {

// A brush as drawing sees it: its LOGBRUSH and, for a pattern brush, a copy of the pattern.
struct Brush {
    LOGBRUSH log{BS_NULL, 0, 0};
    std::shared_ptr<const Image> pattern;
};

// The device-context state an operation used. Coordinates of the operation are logical; a
// logical point plus `origin` is a pixel of the target. `clip` is in pixels of the target.
// `brush` is the brush the operation painted with: the selected one, or the one given to
// FillRect and FrameRect.
inline constexpr LOGFONTA kNoFont{};

// The one kept copy of each font a drawing used: operations point to it rather than carry the
// font (a window's recorded drawing is mostly operations).
const LOGFONTA* KeptFont(const LOGFONTA& font);

struct DrawState {
    LOGPEN pen{};
    Brush brush;
    const LOGFONTA* font = &kNoFont;  // a kept font (or no font at all)
    int rop2 = 0;
    int bkMode = 0;
    COLORREF bkColor = 0;
    COLORREF textColor = 0;
    UINT textAlign = 0;
    POINT origin{};
    Region clip;
};

// The fields of a state where they lie (a device context's own): an operation drawn with the
// state of the one before it is recorded without a copy of them.
struct DrawStateView {
    const LOGPEN& pen;
    const Brush& brush;
    const LOGFONTA* font;
    int rop2;
    int bkMode;
    COLORREF bkColor;
    COLORREF textColor;
    UINT textAlign;
    POINT origin;
    const Region& clip;
};

// The state of an operation drawn with no state of its own.
// Inline: the host and the module each link this library and share one copy.
inline const DrawState kDefaultDrawState{};

// A counted hold on a kept state, one pointer's room: each operation drawn with the state holds
// it, and the state goes with its last hold.
class StateHold {
public:
    StateHold() = default;
    StateHold(const StateHold& other) : kept_(other.kept_) {
        if (kept_ != nullptr) ++kept_->holders;
    }
    StateHold(StateHold&& other) noexcept : kept_(std::exchange(other.kept_, nullptr)) {}
    StateHold& operator=(StateHold other) noexcept {
        std::swap(kept_, other.kept_);
        return *this;
    }
    ~StateHold() {
        if (kept_ != nullptr && --kept_->holders == 0) Forget(kept_);
    }

    const DrawState* get() const { return kept_ != nullptr ? &kept_->state : nullptr; }
    const DrawState* operator->() const { return &kept_->state; }
    const DrawState& operator*() const { return kept_->state; }
    explicit operator bool() const { return kept_ != nullptr; }
    bool operator==(const StateHold& other) const { return kept_ == other.kept_; }

private:
    struct Kept {
        DrawState state;
        size_t hash;
        uint32_t holders;
    };
    static void Forget(Kept* kept);  // takes the state out of the kept ones and deletes it
    template <typename State>
    friend StateHold KeptStateOf(const State& state);
    friend size_t KeptStateCount();
    Kept* kept_ = nullptr;
};

// One kept copy of each state in use: operations drawn with equal states share it (most of a
// window's operations are drawn with a few states), and it goes when no operation holds it.
StateHold KeptState(const DrawState& state);
StateHold KeptState(const DrawStateView& state);
size_t KeptStateCount();  // how many states are kept (for tests of their lifetime)

enum class DrawKind : unsigned char {
    Line,         // points: from, to (the end point is not drawn)
    Polyline,     // points
    Polygon,      // points
    Rectangle,    // rect
    RoundRect,    // rect, corner
    Ellipse,      // rect
    Arc,          // rect, points: start and end radials
    Pie,          // rect, points: start and end radials
    FillRect,     // rect, with state.brush
    FrameRect,    // rect, with state.brush
    InvertRect,   // rect
    PatBlt,       // rect, rop
    Blt,          // rect (destination), source (a copy of the source area), rop; BitBlt and StretchBlt
    SetPixel,     // points: the pixel; colour
    Text,         // points: the reference point; text, flags (ETO_), rect (ETO_ rectangle), dx
    FormattedText,  // DrawText: rect, text, flags (DT_)
    FocusRect,    // rect
    Edge,         // rect, edge (BDR_), flags (BF_)
};

// What only some kinds of operation carry: points and a text, and what fewer still carry (a
// text's advances, a corner, a source) in a part of its own, made when first set.
struct DrawFigures {
    struct Rare {
        std::vector<INT> dx;
        SIZE corner{};
        std::shared_ptr<const Image> source;
    };

    DrawFigures() = default;
    DrawFigures(const DrawFigures& other)
        : points(other.points), text(other.text), rare(other.rare ? std::make_unique<Rare>(*other.rare) : nullptr) {}
    DrawFigures& operator=(const DrawFigures&) = delete;
    Rare& OwnRare() {
        if (!rare) rare = std::make_unique<Rare>();
        return *rare;
    }

    std::vector<POINT> points;
    CompactText text;
    std::unique_ptr<Rare> rare;  // null: none of them
};

// The figures an operation and its copies share: one block with its count of holders (a
// pointer's room in the operation). Changing them goes through Own(), which copies them
// first while another operation holds them.
class SharedFigures {
public:
    SharedFigures() = default;
    SharedFigures(const SharedFigures& other) : block_(other.block_) {
        if (block_ != nullptr) ++block_->holders;
    }
    SharedFigures(SharedFigures&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    SharedFigures& operator=(const SharedFigures& other) {
        SharedFigures copy(other);
        std::swap(block_, copy.block_);
        return *this;
    }
    SharedFigures& operator=(SharedFigures&& other) noexcept {  // the other goes with what this held
        std::swap(block_, other.block_);
        return *this;
    }
    ~SharedFigures() {
        if (block_ != nullptr && --block_->holders == 0) delete block_;
    }
    const DrawFigures* get() const { return block_ != nullptr ? &block_->figures : nullptr; }
    DrawFigures& Own();

private:
    struct Block {
        DrawFigures figures;
        uint32_t holders = 1;
    };
    Block* block_ = nullptr;
};

// One operation: its kind and the figures every kind uses in line, its state through a
// shared pointer and its other figures shared (an operation is copied for replay and shares
// both; a setter on a shared copy makes the figures its own first).
class DrawOp {
public:
    DrawKind kind = DrawKind::Line;
    bool toggles = false;  // it toggles the pixels it reaches (set when recorded)
    RECT rect{};
    DWORD rop = 0;  // PatBlt and Blt; SetPixel keeps its colour and Edge its edge (BDR_) in this place
    UINT flags = 0;

    COLORREF Colour() const { return rop; }
    void SetColour(COLORREF colour) { rop = colour; }
    UINT Edge() const { return rop; }
    void SetEdge(UINT edge) { rop = edge; }

    const DrawState& State() const { return state_ ? *state_ : kDefaultDrawState; }
    const StateHold& SharedState() const { return state_; }
    void SetState(StateHold state) { state_ = std::move(state); }

    const std::vector<POINT>& Points() const;
    SIZE Corner() const;
    std::string_view Text() const;
    const std::vector<INT>& Dx() const;
    const std::shared_ptr<const Image>& Source() const;
    const DrawFigures* Figures() const { return figures_.get(); }  // null when it has none

    void SetPoints(std::vector<POINT> points) { figures_.Own().points = std::move(points); }
    void SetCorner(SIZE corner) { figures_.Own().OwnRare().corner = corner; }
    void SetText(std::string_view text) { figures_.Own().text = text; }
    void SetDx(std::vector<INT> dx) { figures_.Own().OwnRare().dx = std::move(dx); }
    void SetSource(std::shared_ptr<const Image> source) { figures_.Own().OwnRare().source = std::move(source); }

private:
    // Once kept: the ListedOps of every list that hold it, and its slot among the recent ones
    // (in a padding place).
    uint32_t holders_ : 22 = 0;
    uint32_t slot_ : 10 = 0;
    friend class ListedOp;
    StateHold state_;                         // none: the default state
    SharedFigures figures_;                   // none: no figures
};
static_assert(sizeof(DrawOp) == 48, "a kept operation of 48 bytes");

// An operation of a list: when it was drawn, counted across every list, and a counted hold on
// what it draws. Equal drawings (controls of a kind draw the same few operations) hold one
// kept copy of it, whichever lists they are in.
class ListedOp {
public:
    ListedOp(ListedOp&& other) noexcept : sequence_(other.sequence_), op_(std::exchange(other.op_, nullptr)) {}
    ListedOp& operator=(ListedOp&& other) noexcept {
        sequence_ = other.sequence_;
        std::swap(op_, other.op_);
        return *this;
    }
    // In line: most entries that go were moved from and hold nothing.
    ~ListedOp() {
        if (op_ != nullptr) Release(op_);
    }

    static constexpr uint32_t kRecentSlots = 1u << 10;
    static constexpr uint32_t kMostHolders = (1u << 22) - 1;  // a kept operation held this often takes no more

    unsigned long long Sequence() const { return sequence_; }
    const DrawOp& Op() const { return *op_; }
    operator const DrawOp&() const { return *op_; }
    const DrawOp* operator->() const { return op_; }

private:
    friend class DisplayList;
    ListedOp() : sequence_(0), op_(nullptr) {}  // none
    // Takes the kept operation of `redrawn` (an entry drawing just what `op` draws, that goes)
    // without a look-up; without one keeps the operation, or finds an equal one kept.
    ListedOp(unsigned long long sequence, DrawOp&& op, ListedOp&& redrawn);
    static DrawOp* Keep(DrawOp&& op);  // with a hold for the caller
    static void Release(DrawOp* op);    // gives up a hold; the last one's operation goes

    unsigned long long sequence_;
    DrawOp* op_;
};

// The operations recorded for one target, in order. A mark is the sequence of the last
// operation appended before it (0 before any). An operation hides an earlier one when it paints over every pixel the earlier one
// could reach, whatever was there: a fill with a solid brush hides what lay inside its area, and
// an operation that ignores what is under it hides an earlier copy of itself drawn within the
// same clip or a part of it (a frame drawn on every repaint). Hidden operations are dropped, so what a target keeps is bounded by what
// shows, not by how often it was redrawn. Operations drawn with equal states share one kept
// state (the one before's without a look-up).
class PlaceIndex;

class DisplayList {
public:
    DisplayList();
    ~DisplayList();
    DisplayList(const DisplayList&) = delete;
    DisplayList& operator=(const DisplayList&) = delete;

    size_t Mark() const { return lastAppended_; }
    // Records the operation drawn with the state; answers the kept state it was recorded with.
    // An operation that toggles the pixels it reaches (an XOR outline), drawn again with only
    // such operations in between, undoes its first drawing: both go.
    StateHold Append(DrawOp&& op, const DrawStateView& state);
    // A picture was made of what the list holds: what it shows stays, even an operation undone
    // later (the picture is not made again from the start).
    void NoteShown();
    const std::vector<ListedOp>& Ops() const;
    // The operations kept of those appended after the mark.
    std::vector<const DrawOp*> Since(size_t mark, const std::function<bool(const DrawOp&)>& wanted = {}) const;

private:
    // Answers the first dropped entry that drew just what the cover draws (none if no such).
    ListedOp DropHiddenBy(const DrawOp& cover);
    // The places in the list of the operations that may reach pixels of `reach`, ascending, as
    // the place index files them; none when the list is better walked whole (it is short).
    std::optional<std::vector<size_t>> OpsNear(const RECT& reach);
    bool DropUndone(const DrawOp& toggle);
    // Removes the undone operations still in place (in line: there are mostly none).
    void Settle() const {
        if (undoneInRun_ != 0) RemoveUndone();
    }
    void RemoveUndone() const;

    // Reading the list settles it: what was undone goes then (the list is the same to a reader).
    mutable std::vector<ListedOp> ops_;
    unsigned long long lastAppended_ = 0;  // the sequence of the last operation appended
    // Operations from this sequence on may go with their undoing repeat: nothing was drawn on
    // another target since (pictures of many targets interleave their operations) and no
    // picture was made of the list since.
    unsigned long long pairableFrom_ = 0;
    uint32_t toggleRunStart_ = 0;  // the operations from here to the end all toggle
    mutable uint32_t undoneInRun_ = 0;  // the first of them are undone, still in place
    // A long list's operations by the places they reach (none while the list is short).
    std::unique_ptr<PlaceIndex> places_;
};

}  // namespace qxwin
